#pragma once
// Leaving the program: File > Exit and closing the main window.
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

}  // namespace tz
