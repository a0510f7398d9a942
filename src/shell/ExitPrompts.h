#pragma once
// Leaving the program (File > Exit and closing the main window) and replacing
// the open diagram by another (File > Open): both ask first whether to save.
#include "state/Context.h"

namespace tz {

enum class ExitOutcome {
    EndProgram,   // end now
    KeepRunning,  // nothing happens (Cancel, or a save that failed)
    DialogShown,  // the project dialog is open in save mode; its save ends the program
};

// Asks whether to save a diagram of more than the start symbol: through the
// project dialog for the never-named project, in place for a named one.
ExitOutcome ConfirmExit(Context& c);

enum class OpenOutcome {
    GoOn,         // the open dialog may be shown: nothing to save, saved, or No
    KeepChart,    // nothing happens (Cancel, or a save that failed)
    DialogShown,  // the project dialog is open in save mode; its save turns it to opening
};

// The question of ConfirmExit before File > Open replaces the diagram, with
// the same texts and buttons. Yes on the never-named project shows the project
// dialog in save mode, which turns to opening once the diagram is saved.
OpenOutcome ConfirmOpen(Context& c);

}  // namespace tz
