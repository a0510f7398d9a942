#pragma once
// Start-up of the program and the layout of its three windows: the main window
// strip MENUPRI, the tool window UTILES and the canvas window MESA.
#include <string>

#include "state/Context.h"
#include "state/WindowOrder.h"

namespace tz {

// What the store's requests do in the whole program (state/ProgramRequests.h):
// the shell's procedures and the listing below. Whoever builds a context for
// the program passes these to it.
ProgramRequests ProgramAnswers();

// Load of the canvas window: its design state, then the empty diagram.
void LoadCanvasWindow(Context& c);

// Window state values of WindowFrame::WindowState.
inline constexpr int kStateNormal = 0;
inline constexpr int kStateMinimised = 1;

// The frame of a window by name; nullptr for a window the context does not hold.
WindowFrame* WindowByName(Context& c, const std::string& name);
// Sets a window's state, only when it differs (restoring a window may activate it).
void SetWindowState(Context& c, const std::string& name, int state);

// The whole start: the main window's load, then showing it. The program folder
// (with or without a trailing '/') becomes the work folder. Returns 0 when the
// program runs, 1 when it must end at once: the work folder cannot be written,
// or another copy already works in it (one message box says which). `lock`
// receives the lock on the work folder, to be released at the end.
class WorkFolderLock;
int StartProgram(Context& c, const std::string& programFolder, WorkFolderLock& lock);

// The main window's load: defaults, then loading and showing UTILES and MESA.
// False when the work folder cannot be taken (see StartProgram).
bool InitializeMainWindow(Context& c, const std::string& programFolder, WorkFolderLock& lock);
// Activation of the main window: all three windows normal, MENUPRI a strip.
void LayOutMainWindow(Context& c);
// Load of the tool window: place, palette preselection, font lists.
void SetUpToolWindow(Context& c);
// Activation of the tool window.
void ActivateToolWindow(Context& c);

// The code panel's font handlers (the clicks of letras and tamletra).
void SetPseudocodeFont(Context& c);
void SetPseudocodeFontSize(Context& c);

// Orders font names as the sorted font list shows them: by letters without
// regard to case, then by their bytes.
bool FontNameLess(const std::string& a, const std::string& b);

}  // namespace tz
