#pragma once
// The stacking planners of the window code: the requests that stack the
// program's windows, planned from window ids and stacks as numbers. The X11
// adapter (WindowHintsQt) reads what they take and carries out what they
// answer; nothing here knows the window system.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tz {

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

// A window of the program's shown in a frame of the window manager's: its id,
// its frame's, and whether it belongs to another (WM_TRANSIENT_FOR).
struct FramedWindow {
    std::uint32_t client;
    std::uint32_t frame;
    bool owned;
    bool operator==(const FramedWindow&) const = default;
};

// The windows to restack of `clients` (the program's windows' ids, back to
// front, `owned` telling for each whether it belongs to another): those shown
// in a frame of the window manager's. One not shown (iconified, or not mapped
// yet) is left out: it is stacked again as it is mapped, and a window manager
// that takes a raise for an activation takes a raise of an iconified window
// for a request to bring it back. One shown unframed is left out and added
// to `unframed`. `frameOf`: the root's child that holds a window (the window
// itself when unframed); `shown`: whether a frame is shown. Nothing when
// either cannot be told for a window, or two windows share a frame.
std::optional<std::vector<FramedWindow>> FramedShown(
    const std::vector<std::uint32_t>& clients, const std::vector<bool>& owned,
    const std::function<std::optional<std::uint32_t>(std::uint32_t)>& frameOf,
    const std::function<std::optional<bool>(std::uint32_t)>& shown, std::vector<std::uint32_t>& unframed);

// The shown windows on top of the screen, bottom to top, as PlanRestack takes
// its `stack`: walked down from the top of `children` (the root's children,
// bottom to top), the windows of `tops` that stand above every other shown
// window, and the highest of those other windows. `shown` tells whether a
// window is shown (nothing: the server cannot tell; the walk stops there).
// The program's own windows shown unframed (`unframed`) are passed over: taken
// for another program's, the window before them would be asked just above
// them, and a window manager that takes that request for a plain raise would
// bury the windows in front under it (marco frames no undecorated window: a
// help page went under the canvas window).
std::vector<std::uint32_t> WindowsOnTop(const std::vector<std::uint32_t>& children,
                                        const std::vector<std::uint32_t>& tops,
                                        const std::function<std::optional<bool>(std::uint32_t)>& shown,
                                        const std::vector<std::uint32_t>& unframed = {});

// What the window manager left out of place once it has handled the raises of
// the windows `ids` (back to front, 0 for one gone; `owners` as PlanBelowOwned
// takes them): where another program's window stands between them, the
// requests that bring them together (PlanTogether, by `frames`, the windows'
// frames, and `shownFrames`, the managed frames shown, bottom to top, as the
// server has them), each request's sibling given by its window's id; else
// those that put a window raised between an owner and the window it owns
// back below the owned one (PlanBelowOwned, by `stack`, the window manager's
// stacking list). No `frames` (a window shown unframed, or not known to the
// server): they are not brought together.
std::vector<RestackRequest> PlanAfterRaises(const std::vector<std::uint32_t>& ids, const std::vector<int>& owners,
                                            const std::optional<std::vector<std::uint32_t>>& frames,
                                            const std::vector<std::uint32_t>& shownFrames,
                                            const std::vector<std::uint32_t>& stack);

}  // namespace tz
