#pragma once
// What the store asks of the parts of the program above it: the windows, the
// instruction editor, the canvas and the pseudocode listing. A chart that is
// opened, undone or replaced by a new one leaves the editor closed, the listing
// re-encoded and the canvas grown to it; the project dialog brings the tool
// window forward. The store declares these procedures here, where its own code
// can see them, and the shell and the listing define them; so the store's
// includes point only down, and a store procedure reads in one place what it
// expects of the layers above.
#include <string>

#include "state/Context.h"

namespace tz {

// Names of the three windows in WindowOrder.
inline constexpr const char* kMainWindow = "MENUPRI";
inline constexpr const char* kToolWindow = "UTILES";
inline constexpr const char* kCanvasWindow = "MESA";

// The diagram is being replaced (New, Open, Undo): the editor closes without
// storing anything, and InstructionEditorOpen becomes 0. (The shell's editor.)
void CloseInstructionEditorWithoutStoring(Context& c);

// The canvas's growth to the chart (the shell's canvas view; the rule is told
// where it is defined).
void GrowCanvasToChart(Context& c);

// Load of the canvas window: its design state, then the empty diagram. (The
// shell's start-up.)
void LoadCanvasWindow(Context& c);

// Moves the window to the front of WindowOrder (raise without activating).
void BringWindowToFront(Context& c, const std::string& name);

// Lists the whole chart as pseudocode in the tool window's code panel (the
// listing; its contract is told where it is defined).
void EncodePseudocode(Context& c);

}  // namespace tz
