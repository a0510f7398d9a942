#pragma once
// The X11 adapter: the only code that speaks to the window server (xcb). What
// the program tells an X11 window manager about a window beyond what Qt's
// window flags can say, what it reads back of the windows' places, frames and
// states, and the requests that stack them. What the window manager offers,
// and the frames it tells around the program's windows, are read once into a
// record (WindowManagerOffers), kept current by the changes the window server
// tells, and every function here branches on that record. The decisions are
// plain C++ beside it: where a frame is asked to (FramePlacing), which
// requests stack the windows (StackingPlans, WindowPlansQt), when the window
// manager has handled the requests (WindowManagerEcho), the hints written
// for it (WindowManagerHints), and what the server's replies and events mean
// (WindowReadings: a frame's source and widths, the frames the stacking check
// and the frame placer read, a panel's strut, the window manager's offers, a
// window's hidden and iconic states, the windows shown, the keyboard's focus,
// the user's presses); this file reads what they take and carries out what
// they answer.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "shell/WindowManagerOffers.h"
#include "shell/WindowPlansQt.h"

class QObject;
class QWidget;

namespace tz::front {

// The window can be minimised, by the program and by the window manager's own
// lists and keys, though it shows no minimise button: Qt ties the two
// together, and a window manager that honours the Motif hints refuses to
// iconify a window whose hints leave minimising out. Applied every time the
// window is shown, before the window manager maps it. Does nothing on other
// window systems.
void AllowMinimiseWithoutButton(QWidget* window);

// The window is one its owner keeps (the palette beside the canvas): it stands
// in front of its owner and comes and goes with it, with no entry of its own in
// a taskbar or pager, as an ordinary window rather than a utility window. A
// window manager may hide a utility window whenever its owner is not the
// active window (KWin does), and the program's other windows are active as
// often as its owner. Applied every time the window is shown, before the
// window manager maps it. Does nothing on other window systems.
void ShowAsOwnedWindow(QWidget* window);

// Every window of the program that a window manager manages names the main
// window as its client leader, the main window itself included: the program's
// windows are one application, led by a window the window manager knows. A
// tiling window manager floats a window led by another of its windows, as it
// does a program's secondary windows, rather than tiling it over the screen.
// Written as each window is shown, before the window manager maps it; the main
// window is shown first. Does nothing on other window systems.
void LeadByMainWindow(QWidget* main);

// Whether an X11 window manager runs on the program's screen (a client
// redirects the root window's requests), under the window-system standards or
// not. False without one and on other window systems.
bool WindowManagerRunning();

// Whether the window manager stacks its floating windows by the keyboard
// focus alone and takes no request to raise or restack one (it names neither
// a restack request nor a state that keeps a window above the others): a
// window the user clicks covers the others, whatever the program asks. The
// program's windows then keep beside each other rather than over each other.
// False on other window systems.
bool StacksByFocusAlone();

// What the window manager running offers, as the program's record of it has
// it now (read once, and again when the root window tells of a change).
// Nothing on other window systems.
std::optional<WindowManagerOffers> CurrentWindowManagerOffers();

// Whether the keyboard's focus is in the window now, as the window server has
// it (the toolkit learns of it later). Nothing on other window systems.
std::optional<bool> HasInputFocus(const QWidget* window);

// Whether a pointer button is held down now, as the window system tells it
// (a window manager's grab hides it from the program's own events). False
// on other window systems.
bool PointerButtonDown();

// The frame the window manager has put around the window, as it tells it
// (_NET_FRAME_EXTENTS); nothing while it has not framed the window, without a
// window manager, or on other window systems.
std::optional<QMargins> FrameExtentsOf(const QWidget* window);

// The frame around a shown window as far as it is known: as the window manager
// tells it (_NET_FRAME_EXTENTS); none on an X11 screen without a window
// manager; not known yet under a window manager that tells frames but has not
// told this one; else, on X11, the frame window the window manager has put
// around it as the window server has it now (none while it has not framed
// the window); on other window systems, the frame the toolkit takes the
// window to have, when it takes one.
std::optional<QMargins> FrameAround(const QWidget* window);

// The size of the window's client area as the window system has it. A window
// manager may keep a window larger than the program asked without telling the
// toolkit, which then takes the size asked for the window's. Nothing until the
// window manager first maps the window (it may not have read the size asked
// yet), and on other window systems.
std::optional<QSize> ClientSizeOf(const QWidget* window);

// The window's client area on the screen as the window server has it now (the
// toolkit's own idea of its place can lag behind a window manager's frame).
// Nothing until the window is mapped, and on other window systems.
std::optional<QRect> ClientAreaOf(const QWidget* window);

// Whether the window manager running tells the frames it puts around windows
// (_NET_FRAME_EXTENTS): a window it has not framed yet will have its frame told.
// False without one, under one that tells none, and on other window systems.
bool FrameExtentsToCome();

// `changed` runs, after the event that tells it, each time the window manager
// sets the window's frame extents, for as long as the window lives.
void WatchFrameExtents(QWidget* window, std::function<void()> changed);

// Keeps the window's outer frame (the window manager's frame included) with
// its top-left corner at the place `place` gives, as the window system has the
// frame rather than as the toolkit takes it: a window manager may keep a
// window elsewhere than asked without the toolkit learning of it (a request
// it read before it framed the window, a place of its own choosing, a frame
// it told only later). Each time the window manager maps the window, moves or
// resizes it or tells its frame (_NET_FRAME_EXTENTS), the frame's place on the
// screen is read back; while the window has not yet been found at the place
// asked since that place or the frame last changed, a window found elsewhere
// is asked there again, a few times at most for each place it is found at (the
// events that show it there may be the answers to earlier requests, read
// before the window manager read this one), and again after each time the
// window manager maps it (it places a window as it maps it, and may drop a
// request it read before: mutter does): a window manager that keeps it
// elsewhere is not asked without end, and a window the user moves once it has
// stood in place stays where the user put it. A window without a frame, which
// the user cannot move, is asked back whenever it is found elsewhere (a few
// times at each place). `changed` runs after each of those
// events, once the toolkit has read it. Does nothing on other window systems.
void KeepFramePlaced(QWidget* window, std::function<QPoint()> place, std::function<void()> changed = {});

// The window's place (KeepFramePlaced) is read back again, after the events
// now waiting: what it depends on may have changed without the window system
// telling anything of the window's own.
void CheckFramePlace(QWidget* window);

// Stacks the windows, given back to front, on top of every other shown window
// of the screen in that order, without activating any of them, under a window
// manager that takes a raise for a request to activate the window; leaves
// alone those that stand so already, and those not shown (iconified, not
// mapped yet). False when the windows are to be raised as usual: without such
// a window manager, and on other window systems.
bool RestackOnTop(const std::vector<QWidget*>& backToFront);

// Under fluxbox, each of the shown windows, given back to front, names the one
// before it as its owner (WM_TRANSIENT_FOR), and the back one names none of
// them. fluxbox keeps a stacking list of its own: it carries out the standard
// restack request on the screen alone, its next restack brings its own order
// back, and it raises a window only with its owner and the windows the owner
// has, in the order they last had the keyboard. A chain of owners is the one
// order its list cannot lose: whichever of the windows it raises, it raises
// the back one and then each window over the one it belongs to. Asked again
// whenever a window is shown or hidden, or the order changes; a window found
// naming its owner already is left alone. True when the windows are chained
// so: a raise of the front window then raises them all, in order. Nothing
// under other window managers (they keep to the requests, and some take an
// owned window off their taskbars), and on other window systems.
bool ChainOwners(const std::vector<QWidget*>& backToFront);

// The windows, given back to front, have just been raised in that order, each
// as usual. A window manager may raise a window's owner with a window it owns
// (KWin does): the owner then stands over a window raised after it and
// before the owned one (the strip, raised between the canvas window and the
// instruction editor). Once the window manager has handled the raises, such a
// window found below the owner is asked just below the owned window with the
// standard restack request (_NET_RESTACK_WINDOW), which raises neither; a
// window manager that raised the windows as asked is asked nothing (the
// stack as it stood before the raises are handled is not read: some take the
// request for a plain lowering to the bottom). Where the window manager
// raised only some of them, with another program's window left between them
// or the front one not in front, they are asked together with the same
// request. Does nothing where the
// window manager tells no stacking or offers no restack request, and on other
// window systems.
void KeepRaisedAboveOwners(const std::vector<QWidget*>& backToFront);

// Runs `done` once the window manager has handled the requests the program
// made so far (a later call for the same `context` replaces it; nothing runs
// once `context` is gone). False, and nothing runs, without a window manager
// that follows the window-system standards, and on other window systems.
bool AfterWindowManager(QWidget* window, QObject* context, std::function<void()> done);

// The part of the screen (the rectangle it takes on the desktop) that the
// panels shown leave to windows, under a window manager that tells no work
// area of its own (_NET_WORKAREA; awesome keeps its bar by its strut alone).
// Nothing when the window manager tells one, and on other window systems.
// `screen` is in the toolkit's pixels, at `ratio` server pixels to one.
std::optional<QRect> WorkAreaByStruts(const QRect& screen, double ratio = 1);

// Whether the window manager has iconified the window, which the toolkit
// reports minimised: not when it only left the window unmapped on a virtual
// desktop the user left, which some window managers mark as iconic too
// (WM_STATE) while they give the hidden state (_NET_WM_STATE_HIDDEN) to an
// iconified window alone. True under a window manager that names no hidden
// state, and on other window systems.
bool IconifiedByWindowManager(const QWidget* window);

// Whether the window manager holds the window iconified while it keeps it
// mapped (mutter does, for its previews): mapping it again is then no request
// to bring it back, an activation request is. False wherever the window
// manager names no hidden state, and on other window systems.
bool HeldIconifiedWhileMapped(const QWidget* window);

// `changed` runs, after the event that tells it, each time the window manager
// changes the window's states (_NET_WM_STATE), for as long as the window lives.
void WatchWindowStates(QWidget* window, std::function<void()> changed);

// The window's state as the window manager keeps it (WM_STATE): iconified or
// not, and whether the window is mapped. Nothing before the window manager
// first tells it, and on other window systems.
struct WindowManagerState {
    bool iconic;
    bool mapped;
};
std::optional<WindowManagerState> WindowManagerStateOf(const QWidget* window);

// Each time the window manager changes the window's state (WM_STATE), for as
// long as the window lives: `noticed` as the program reads the event, before
// any request the program makes after it; `changed` after the event. Asked
// again, the new pair replaces the one before.
void WatchWindowManagerState(QWidget* window, std::function<void()> noticed, std::function<void()> changed);

// From now on, whether the user presses a pointer button or a key in one of
// the program's windows is noted as the program reads the window system's
// events, before the toolkit delivers them. Does nothing on other window
// systems.
void WatchUserPresses();
// Whether the user has pressed a pointer button or a key in one of the
// program's windows since WatchUserPresses, as far as the program has read the
// window system's events (a press read before an event the program handles
// now is counted, though the toolkit may not have delivered it yet). False on
// other window systems.
bool UserPressedYet();

// `then` runs once the program has read an event the server stamped with its
// time after this call: a request made then carries a time later than
// anything the user did before it (a window manager refuses a request to
// activate a window that carries an earlier time than the user's last
// action). False, and nothing runs, where the window system has no such time.
bool AfterServerTime(QWidget* window, std::function<void()> then);

}  // namespace tz::front
