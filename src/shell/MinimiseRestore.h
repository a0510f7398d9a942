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
        Restored,   // brought back; until the user's first press, key or move of
                    // the pointer, the activation of a window other than the
                    // main window is held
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
        ActivateMain,       // the main window asks for the activation (its echo awaited)
        KeepMainActive,     // the main window asks for the activation only if it lacks it
        RaiseFront,         // the front shown window alone is raised, then KeepRaisedAboveOwners
        RestackOnTop,       // the windows are restacked on top of the screen, none raised
        RaiseEach,          // each window is raised, back first, then KeepRaisedAboveOwners
        KeepTogether,       // the windows are asked together in the program's order, none raised
    };
    // What the front does after another window than the three was activated.
    struct Activation {
        Act act = Act::None;
        // The windows are to stand in the program's order again once the
        // events now waiting are handled (restackDue).
        bool restackLater = false;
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
    // Whether each of the main, tool and canvas windows the program shows is mapped.
    bool allShownMapped() const;
    // The program is to come back (RestoreProgram was answered, or the user
    // restored another window than the main window, `byOther`, which only its
    // state told): RestoreProgram, or None when it is not minimised.
    Act restoreBegins(bool byOther);
    // The main window's activation has put the windows back to normal;
    // `othersByActivation`: some came back on a request to activate them (a
    // window manager that keeps iconified windows mapped), and will take the
    // activation as they do. Where the main window was mapped when the restore
    // began and no other window comes back so, it keeps the activation it has
    // (KeepMainActive); else another window's entry restored the program, or
    // others take the activation: the main window asks for it last, whatever
    // the toolkit still takes for the active window (ActivateMain, its echo
    // awaited). The front then carries it out and ends the restore (restored).
    Act restoreActivation(bool othersByActivation);
    // The program brought itself back (RestoreProgram was done): the windows
    // it showed again for that, not mapped yet, were shown without the activation.
    void restored();
    // The program asked the window system to activate the window: its next
    // activation is the echo of that request.
    void activationRequested(Window w);
    // The window system activated one of the three windows: RunActivation;
    // Restack for an echo while a window that belongs to another is shown
    // (the window manager's activation keeps the three in order, but may put
    // the window over such a window); None for any other echo, for the window
    // that had the focus already (a popup of it closed) or a hold;
    // ReclaimActivation for the first hold of a restore, and for the first of
    // each window the restore showed again.
    Act activated(Window w);
    // Another window than the three was activated (popups aside). A window of
    // the program's own that a restore brought back (the instruction editor)
    // is activated like the three (activated): held, and the main window asks
    // for the activation back. Any other ends what the three windows waited
    // for (otherActivated). A window manager may raise a window's owner with
    // it as it activates it (xfwm4 raises the canvas and tool windows over the
    // strip with the instruction editor), and in a restore that activation can
    // come after the program's last restack: for a window that belongs to
    // another, a restack follows (restackLater).
    Activation windowActivated(Window w);
    // The restack that windowActivated asked for is due: Restack while the
    // restore lasts, else None.
    Act restackDue() const { return phase_ == Phase::Restored ? Act::Restack : Act::None; }
    // The program's order of its windows changed: the requests that stack
    // them. `ownersChained`: the windows name each other as owners, back to
    // front, for a window manager that keeps a stacking list of its own and
    // raises a window only with its owner: a raise of the front window raises
    // them all in order (RaiseFront; such a window manager, fluxbox, gives the
    // keyboard to a window it is asked to raise while no window has it, so
    // only the front may ask). Else they are restacked on top of the screen
    // (RestackOnTop), where the window manager takes a raise for a request to
    // activate the window; `restackRefused`: that was asked and could not be
    // done, and each window is raised as usual (RaiseEach).
    Act orderChanged(bool ownersChained, bool restackRefused) const;
    // The front window of those given back to front that the program shows; none without one.
    Window frontShown(const std::vector<Window>& backToFront) const;
    // The focus went to the window (menus and other popups aside).
    void focused(Window w) { focus_ = w; }
    // Another window than the three took the activation.
    void otherActivated();
    // The user pressed a button or a key in the window.
    Act userInput(Window w);
    // The user moved the pointer over one of the program's windows (which a
    // window's map or restack under a still pointer never does): a restore
    // waits no longer for the window manager's activations, so the
    // activation that a click on a window brings before its press runs. A
    // held activation stays held: pointing chooses no window, a press in it does.
    void userPointed();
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
    bool mainMappedAtRestore_ = false;  // the main window was mapped, by its own entry, as the restore began
    bool reclaimed_ = false;      // this restore asked for the main window's activation back
    std::vector<Window> reshown_;  // windows the restore showed again, not activated by the window manager since
    enum class Iconify { Requested, Done };
    std::map<Window, Iconify> iconifies_;  // the program's iconify requests and whether each was carried out
    bool keepsIconifiedMapped_ = false;    // the window manager was seen to keep an iconified window mapped
    ProgramWindows windows_;
};

}  // namespace tz
