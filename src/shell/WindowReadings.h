#pragma once
// What the window server's answers mean for the window code: the place a
// window's frame is taken from and the frame its geometry shows, the frames
// the stacking check and the frame placer read, a panel's strut, what the
// window manager offers, the states it gives a window, the windows shown to
// the user, where the keyboard's focus is, and which of the events the
// program reads are the user's presses. The X11 adapter (WindowHintsQt)
// makes the requests and turns the replies into plain values; it hands them
// here (where a reading asks further, through lookups it answers as asked)
// and acts on what comes back. Nothing here knows the window system.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shell/FramePlacing.h"
#include "shell/WindowManagerOffers.h"

namespace tz {

// Where the frame around a shown window is taken from.
enum class FrameSource {
    Told,         // as the window manager tells it (_NET_FRAME_EXTENTS)
    NoFrame,      // none: an X11 screen without a window manager
    NotKnownYet,  // a window manager that tells the frames it draws has not told this one yet
    FrameWindow,  // the window manager's frame window around it, as the window server has it
    Toolkit,      // the frame the toolkit takes the window to have (other window systems)
};
// `x11`: the program speaks to an X11 window server; `told`: the window
// manager tells the window's frame now; `windowManager`: one runs;
// `framesToCome`: it tells the frames it draws.
FrameSource FrameSourceOf(bool x11, bool told, bool windowManager, bool framesToCome);

// A rectangle, in whichever pixels its caller counts.
struct WindowRect {
    int x = 0, y = 0, width = 0, height = 0;
};
// The frame around a client area `client` held at (x, y) in the window
// manager's frame window `frame`, whose own border (twm draws one) is part of
// the frame. Nothing when the frame window does not surround the client area.
std::optional<FrameExtents> FrameInFrameWindow(const WindowRect& frame, int border, const WindowRect& client);
// The frame between a window's outer rectangle and its client area, as the
// toolkit has them: nothing when it takes the window to have no frame, or
// when the outer rectangle does not surround the client area (it can lag
// behind the window's place while the window manager frames the window).
std::optional<FrameExtents> FrameBetween(const WindowRect& outer, const WindowRect& client);

// The edges a panel keeps for itself (_NET_WM_STRUT_PARTIAL): the widths kept
// at the left, right, top and bottom of the root window, then for each edge the
// span along it that the panel covers (left and right: from y to y; top and
// bottom: from x to x). A span left naught (as _NET_WM_STRUT leaves them all)
// is the whole edge.
struct Strut {
    std::uint32_t left = 0, right = 0, top = 0, bottom = 0;
    std::uint32_t leftFrom = 0, leftTo = 0, rightFrom = 0, rightTo = 0;
    std::uint32_t topFrom = 0, topTo = 0, bottomFrom = 0, bottomTo = 0;
    bool operator==(const Strut&) const = default;
};
// A window's strut from its properties' values as read (empty: not read as
// 32-bit values): the twelve of _NET_WM_STRUT_PARTIAL, else the four of
// _NET_WM_STRUT. None for a window not shown, or with neither whole.
std::optional<Strut> StrutRead(bool shown, const std::vector<std::uint32_t>& partial,
                               const std::vector<std::uint32_t>& whole);
// Whether a window id is one of the program's own: the server gives each
// client ids of its own base, under its mask.
bool OwnWindowId(std::uint32_t window, std::uint32_t idBase, std::uint32_t idMask);

// The hidden state the window manager gives the window (_NET_WM_STATE_HIDDEN),
// and whether the window is mapped.
struct HiddenState {
    bool hidden = false;
    bool mapped = false;
};
// From the window's states as read (_NET_WM_STATE), the hidden state's atom
// and whether the window is viewable.
HiddenState HiddenStateRead(const std::vector<std::uint32_t>& states, std::uint32_t hiddenAtom, bool viewable);
// Whether the window manager iconified the window, from its hidden state as
// read (none: the window manager names no hidden state, and the toolkit's
// minimised state is taken as it is): not when it only left the window
// unmapped on a virtual desktop the user left.
bool IconifiedByHiddenState(const std::optional<HiddenState>& s);
// Whether it holds the window iconified while it keeps it mapped (mutter does).
bool IconifiedWhileMapped(const std::optional<HiddenState>& s);
// Whether the window manager's state for the window (WM_STATE, its values as
// read) is the iconic one; nothing before it tells one.
std::optional<bool> IconicByWindowManagerState(const std::vector<std::uint32_t>& values);

// The root's child that holds a window: the window manager's frame, or the
// window itself; nothing when the server cannot tell.
using FrameOf = std::function<std::optional<std::uint32_t>(std::uint32_t)>;

// What the stacking check reads once the window manager has handled the
// raises of the program's windows `ids` (back to front, 0 for one gone): the
// frame of each (0 for one gone), and in `shownFrames` the root's children
// (`rootChildren`, bottom to top) that hold a window the window manager
// manages (`managed`, as it lists them; one the server cannot tell of is
// passed over) and that are viewable: the window manager's own frames may
// stand over the others without being managed, as override-redirect windows do. Nothing, and nothing more asked, when
// one of the windows is shown unframed or not known to the server; nothing
// when the root's children cannot be told.
std::optional<std::vector<std::uint32_t>> RaisedFramesRead(
    const std::vector<std::uint32_t>& ids, const FrameOf& frameOf,
    const std::function<std::vector<std::uint32_t>()>& managed,
    const std::function<std::optional<std::vector<std::uint32_t>>()>& rootChildren,
    const std::function<bool(std::uint32_t)>& viewable, std::vector<std::uint32_t>& shownFrames);

// Where a window stands on the screen as the window system has it: the client
// area's top-left corner, and the outer frame's.
struct StandingPlace {
    ScreenPoint client;
    ScreenPoint outer;
    bool operator==(const StandingPlace&) const = default;
};
// The window server's answers a window's standing place is read from, each
// asked only as far as the reading needs it.
struct PlaceLookups {
    std::function<bool()> mapped;                        // the window is viewable
    std::function<std::optional<ScreenPoint>()> client;  // its client area's corner on the root
    std::function<std::optional<FrameExtents>()> told;   // the frame the window manager tells
    FrameOf frameOf;
    std::function<std::optional<ScreenPoint>(std::uint32_t)> cornerOf;  // a root child's corner
};
// The standing place of `window`, read only while it is mapped (a request
// read before the window manager framed it may be lost): the outer frame is
// the one the window manager tells, or without one its frame window, or
// without a frame (or where the server cannot tell the frame window) the
// client area itself. Nothing when the client area's place, or the frame
// window's, cannot be read.
std::optional<StandingPlace> StandingPlaceRead(std::uint32_t window, const PlaceLookups& ask);

// The frame the window manager tells for a window, from _NET_FRAME_EXTENTS's
// values as read (left, right, top, bottom): none unless all four are there,
// each of a width a frame can have.
std::optional<FrameExtents> ToldFrameRead(const std::vector<std::uint32_t>& values);

// Whether a window's size hints (WM_NORMAL_HINTS, its values as read) name the
// static gravity: the window manager then takes a place asked for the client
// area itself (the frame goes around it), not for the frame's corner.
bool StaticGravityRead(const std::vector<std::uint32_t>& values);

// What the roots tell of the window manager, as read.
struct RootsTold {
    std::vector<std::uint32_t> eventMasks;  // for each screen's root, the events its clients select together
    std::vector<std::uint32_t> check;       // the root's _NET_SUPPORTING_WM_CHECK
    std::vector<std::uint32_t> supported;   // its _NET_SUPPORTED
    std::vector<std::uint32_t> workArea;    // its _NET_WORKAREA
};
// What the window the window manager names as its own tells, as read: its own
// _NET_SUPPORTING_WM_CHECK, and its name (_NET_WM_NAME; empty unless text).
struct CheckWindowTold {
    std::vector<std::uint32_t> check;
    std::string name;
};
// The record of what the window manager offers: one runs when a client
// redirects a root's requests; it follows the standards when the root names
// one window of its own that names itself too (one that has ended leaves its
// property behind, naming a window gone or another), and then offers the
// hints of WindowManagerOffers::hintsAsked() whose atoms (`hintAtoms`, in
// that order) it names as supported, and a work area when it tells one whole.
// `checkWindow` is asked only for a window the root names.
WindowManagerOffers OffersRead(const RootsTold& roots, const std::vector<std::uint32_t>& hintAtoms,
                               const std::function<CheckWindowTold(std::uint32_t)>& checkWindow);

// Whether a window is shown where the user can see it, from its attributes
// as read: viewable, drawn (an input-output window), and not one of the
// override-redirect windows (menus, tips, a window manager's own helpers)
// that stand over everything for a moment.
bool ShownToTheUser(bool viewable, bool overrideRedirect, bool inputOutput);

// Whether the keyboard's focus, on the window `focus` (none: 0), is in
// `window` or a window inside it, never one around it; nothing when the
// server cannot tell a window's parent on the way (`parentOf`: 0 for a
// child of the root).
std::optional<bool> FocusWithin(std::uint32_t window, std::uint32_t focus, const FrameOf& parentOf);

// Whether an event the program reads from the window server is the user's
// press of a pointer button or a key, or a touch: the core protocol's
// presses, and the input extension's (by its major opcode; none: naught),
// which come as generic events of that extension.
bool IsUserPress(std::uint8_t eventKind, std::uint8_t genericExtension, std::uint16_t genericType,
                 std::uint8_t inputOpcode);

}  // namespace tz
