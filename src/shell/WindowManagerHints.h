#pragma once
// What the program writes in its windows' hints for the window manager, worked
// out from what the toolkit wrote there: the values alone. The X11 adapter
// (WindowHintsQt) reads the hints, writes back what comes out and names the
// atoms by their numbers; nothing here knows the window system.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tz {

// The Motif hints (_MOTIF_WM_HINTS): flags, functions, decorations, input
// mode, status.
using MotifHints = std::array<std::uint32_t, 5>;

// The hints that let the window manager minimise the window, by the program
// and by its own lists and keys, while the window shows no minimise button:
// minimising among the functions, and the decorations named, without the
// minimise button, so that the window manager derives none from the
// functions. Nothing to write when the hints name no functions: every
// function is allowed already.
std::optional<MotifHints> MinimisableWithoutButton(MotifHints hints);

// A window's types (_NET_WM_WINDOW_TYPE) as an ordinary window's: the utility
// type gone, the normal type there, the others kept in their order.
std::vector<std::uint32_t> OrdinaryWindowTypes(std::vector<std::uint32_t> types, std::uint32_t utility,
                                               std::uint32_t normal);

// A window's states (_NET_WM_STATE) with each of `added` there (0: an atom
// not known, left out), the others kept in their order.
std::vector<std::uint32_t> WithStates(std::vector<std::uint32_t> states, const std::vector<std::uint32_t>& added);

// A change of the window a window names as its owner (WM_TRANSIENT_FOR); an
// owner 0 names none.
struct OwnerChange {
    std::uint32_t window;
    std::uint32_t owner;
    bool operator==(const OwnerChange&) const = default;
};

// The changes that chain the windows, given back to front, each naming the
// one before it as its owner, and the back one none of them (it would close
// a loop, having stood higher in an order before): none of them then ever
// ends in a loop. A window found naming its owner already is left alone.
// `ownerOf`: the window a window names now (0: none).
std::vector<OwnerChange> PlanOwnerChain(const std::vector<std::uint32_t>& backToFront,
                                        const std::function<std::uint32_t(std::uint32_t)>& ownerOf);

}  // namespace tz
