#pragma once
// The window policy: minimise and restore of the program's windows, decided
// by the order of the window system's events alone (a window's map and unmap,
// its activation, the user's press or key), over every window the program
// opens (ProgramWindows: what each is, its owner, its place in the stacking).
// One program phase and, for each top-level window, what the window system
// does with it. The front feeds the events in and does what comes back;
// nothing here knows the toolkit.
#include <map>
#include <vector>

#include "shell/ProgramWindows.h"

namespace tz {

class MinimiseRestore {
public:
    // A top-level window, by identity only. A destroyed window must be
    // forgotten (forget) before its address can name another window.
    using Window = const void*;

    enum class Phase {
        Shown,      // the windows are up; each activation is the user's
        Minimised,  // Minimize or the window manager minimised the program
        Restored,   // brought back; until the user's first press or key, the
                    // activation of a window other than the main window is held
    };
    // What the window system does with one window, as the program has seen it.
    enum class Map {
        Hidden,    // not shown, or not seen mapped yet
        Awaited,   // shown by the program, not mapped yet
        Mapped,    // mapped by the window system
        Unmapped,  // unmapped by the window system while the program shows it
                   // (iconified, or its virtual desktop left)
    };
    // What the front does after an event.
    enum class Act {
        None,
        Restack,            // the windows stand in the program's order again
        RestoreProgram,     // the main window's activation brings the program back
        RunActivation,      // the window's own activation runs
        ReclaimActivation,  // the main window asks for the activation back
        RunHeldActivation,  // the held window's activation runs
        MinimiseProgram,    // the whole program minimises, as Minimize does
    };

    explicit MinimiseRestore(Window main) : main_(main) {}

    Phase phase() const { return phase_; }
    Map map(Window w) const;
    bool mapped(Window w) const { return map(w) == Map::Mapped; }
    bool awaited(Window w) const { return map(w) == Map::Awaited; }
    Window held() const { return held_; }
    // Whether the program still waits for the echo of its request to activate the window.
    bool awaitsEcho(Window w) const;
    // How many windows are known; a forgotten window is not.
    std::size_t known() const { return maps_.size(); }

    // The model's windows are minimised or not (checked at every refresh).
    void modelMinimised(bool minimised);
    // The program shows the window: it is stacked in the program's order once mapped.
    void shownByProgram(Window w);
    // The window system maps or unmaps the window (`programShows`: whether the
    // program shows it at that moment).
    Act exposed(Window w, bool mappedNow, bool programShows);
    // The program brought itself back (RestoreProgram was done): the windows
    // it showed again for that, not mapped yet, were shown without the activation.
    void restored();
    // The program asked the window system to activate the window: its next
    // activation is the echo of that request.
    void activationRequested(Window w);
    // The window system activated one of the three windows: RunActivation;
    // Restack for an echo; None for the window that had the focus already (a
    // popup of it closed) or a hold; ReclaimActivation for the first hold of a
    // restore, and for the first of each window the restore showed again.
    Act activated(Window w);
    // The focus went to the window (menus and other popups aside).
    void focused(Window w) { focus_ = w; }
    // Another window than the three took the activation.
    void otherActivated();
    // The user pressed a button or a key in the window.
    Act userInput(Window w);
    // The window manager minimised one of the program's windows.
    Act minimisedByWindowManager(Window w);
    // The program asked the window manager to iconify the window: the next
    // change of the window's state that the window system reports is that iconify.
    void iconifyRequested(Window w);
    // The window system reported a change of the window's state, as the
    // program reads the report (before any later request of its own).
    void stateChangeNoticed(Window w);
    // The window's state as read after such a report: iconified or not, and
    // mapped or not. A window manager that keeps an iconified window mapped
    // (a compositing one) says nothing else when it brings the window back:
    // read after its iconify, a window neither iconified nor unmapped was
    // restored by the user, and the whole program comes back (RestoreProgram).
    Act stateRead(Window w, bool iconic, bool mappedNow);
    // The window is destroyed: nothing of it is kept.
    void forget(Window w);

    // Every window the program opens: shown, hidden, what it is and whose.
    ProgramWindows& windows() { return windows_; }
    const ProgramWindows& windows() const { return windows_; }

private:
    void clearWaits();
    Window main_;
    Phase phase_ = Phase::Shown;
    std::map<Window, Map> maps_;
    std::vector<Window> echoes_;  // windows whose next activation is the program's own request
    Window held_ = nullptr;       // its activation waits for a press or key in it
    Window focus_ = nullptr;      // the window that has the focus, popups aside
    bool reclaimed_ = false;      // this restore asked for the main window's activation back
    std::vector<Window> reshown_;  // windows the restore showed again, not activated by the window manager since
    enum class Iconify { Requested, Done };
    std::map<Window, Iconify> iconifies_;  // the program's iconify requests and whether each was carried out
    bool keepsIconifiedMapped_ = false;    // the window manager was seen to keep an iconified window mapped
    ProgramWindows windows_;
};

}  // namespace tz
