#pragma once
// The pure planners of the window code: the requests that stack the program's
// windows, and the work area the panels leave. They take window ids and
// stacks as numbers and answer requests; the X11 adapter (WindowHintsQt) reads
// what they take and carries out what they answer.
#include <QMargins>
#include <QRect>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tz::front {

// The window server's pixels in the toolkit's, at `ratio` of the one to the
// other (2 at scale 2 or 192 dpi): the edges are rounded each on its own, so
// that rectangles that meet on the server meet in the toolkit's units too. At
// ratio 1 they are the same.
QMargins LogicalMargins(const QMargins& device, double ratio);
QRect LogicalRect(const QRect& device, double ratio);
// The toolkit's pixels in the window server's.
QRect DeviceRect(const QRect& logical, double ratio);

// A request that the window at `window` of the windows restacked goes just
// above the frame `sibling`.
struct RestackRequest {
    std::size_t window;
    std::uint32_t sibling;
    bool operator==(const RestackRequest&) const = default;
};

// The requests that stack `tops` (the windows' frames, back to front) on top:
// `stack` holds the shown frames from the highest window of another program
// up, bottom to top (without one, from the bottom of the screen). The windows
// that stand in place already are not asked. `owned` tells, for each of
// `tops`, whether the window belongs to another (WM_TRANSIENT_FOR): a window
// manager may raise its owner along with it, and the owner's other windows
// (xfwm4 does), so that a window put between an owned window and its owner
// would end below them all; when an owned window is to be raised, the owned
// windows go on top first, in their order, and the others then go each just
// above the window before it.
std::vector<RestackRequest> PlanRestack(const std::vector<std::uint32_t>& tops, std::vector<std::uint32_t> stack,
                                        const std::vector<bool>& owned = {});

// Where a window manager raised an owner together with a window it owns (KWin
// does), over a window raised between them: the requests that put each such
// window (its place in `raised`) just below the owned window (`sibling`).
// `raised`: the windows' ids, back to front, as they were raised (0 for one
// gone); `owners`: for each, the place in `raised` of the window that owns it,
// or -1; `stack`: the managed windows, bottom to top, as the window manager
// tells them once it has handled the raises.
std::vector<RestackRequest> PlanBelowOwned(const std::vector<std::uint32_t>& raised, const std::vector<int>& owners,
                                           const std::vector<std::uint32_t>& stack);

// Where a window manager raised only some of the windows (fluxbox raises the
// clicked window and those it owns, and refuses the others' raise), so that
// another program's window stands between them once it has handled the
// raises, or one of them over the front one: the requests that put the front
// window just below the highest of them (`sibling`: that window's frame), and
// then each window just below the one after it, front to back. They end
// together where the highest stood, in the order given. Nothing when the
// front one stands highest with no other window between them.
// `frames`: the windows' frames, back to front, as they were raised (0 for one
// gone); `stack`: the shown frames, bottom to top, as the server has them once
// the window manager has handled the raises.
std::vector<RestackRequest> PlanTogether(const std::vector<std::uint32_t>& frames,
                                         const std::vector<std::uint32_t>& stack);

// The edges a panel keeps for itself (_NET_WM_STRUT_PARTIAL): the widths kept
// at the left, right, top and bottom of the root window, then for each edge the
// span along it that the panel covers (left and right: from y to y; top and
// bottom: from x to x). A span left naught (as _NET_WM_STRUT leaves them all)
// is the whole edge.
struct Strut {
    std::uint32_t left = 0, right = 0, top = 0, bottom = 0;
    std::uint32_t leftFrom = 0, leftTo = 0, rightFrom = 0, rightTo = 0;
    std::uint32_t topFrom = 0, topTo = 0, bottomFrom = 0, bottomTo = 0;
};

// The part of `screen` (in root-window coordinates, the root `root` large)
// that the panels' struts leave to windows: an edge's strut narrows each
// screen its span reaches. The root and the struts are in the window server's
// pixels; the screen and the area in the toolkit's, at `ratio` server pixels
// to one.
QRect AreaLeftByStruts(const QRect& screen, const QSize& root, const std::vector<Strut>& struts, double ratio = 1);

}  // namespace tz::front
