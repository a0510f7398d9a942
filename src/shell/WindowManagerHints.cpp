/*
 * These are pure rewrites of hint values. Each function takes the toolkit's values by value and
 * returns the edited copy for the caller to write back. PlanOwnerChain learns the current owners
 * only through the callback it is given.
 */
#include "shell/WindowManagerHints.h"

#include <algorithm>

namespace tz {

namespace {

constexpr std::uint32_t kHasFunctions = 1, kHasDecorations = 2;
constexpr std::uint32_t kFuncAll = 1, kFuncMinimise = 8;
constexpr std::uint32_t kDecorAll = 1, kDecorEvery = 0x7e, kDecorMinimise = 0x20;
// Border, resize handles, title: what a window has when its hints name no decorations.
constexpr std::uint32_t kDecorTitled = 0x02 | 0x04 | 0x08;

bool has(const std::vector<std::uint32_t>& v, std::uint32_t a) { return std::find(v.begin(), v.end(), a) != v.end(); }

}  // namespace

std::optional<MotifHints> MinimisableWithoutButton(MotifHints v) {
    std::uint32_t& flags = v[0];
    std::uint32_t& functions = v[1];
    std::uint32_t& decorations = v[2];
    if (!(flags & kHasFunctions)) return std::nullopt;
    // When the all bit is set, the functions listed are the ones withheld, so removing minimise
    // from the list allows it. Otherwise minimise is added.
    if (functions & kFuncAll) functions &= ~kFuncMinimise;  // "all but these"
    else functions |= kFuncMinimise;
    if (!(flags & kHasDecorations)) decorations = kDecorTitled;
    else if (decorations & kDecorAll) decorations = kDecorEvery & ~decorations;
    decorations &= ~kDecorMinimise;
    flags |= kHasDecorations;
    return v;
}

std::vector<std::uint32_t> OrdinaryWindowTypes(std::vector<std::uint32_t> types, std::uint32_t utility,
                                               std::uint32_t normal) {
    types.erase(std::remove(types.begin(), types.end(), utility), types.end());
    if (!has(types, normal)) types.push_back(normal);
    return types;
}

std::vector<std::uint32_t> WithStates(std::vector<std::uint32_t> states, const std::vector<std::uint32_t>& added) {
    for (const std::uint32_t a : added)
        if (a && !has(states, a)) states.push_back(a);
    return states;
}

std::vector<OwnerChange> PlanOwnerChain(const std::vector<std::uint32_t>& chain,
                                        const std::function<std::uint32_t(std::uint32_t)>& ownerOf) {
    std::vector<OwnerChange> changes;
    if (chain.empty()) return changes;
    // The back window loses its owner only when that owner stands in the chain, where keeping it
    // could close a loop. An owner outside the chain is kept.
    if (has(chain, ownerOf(chain.front()))) changes.push_back({chain.front(), 0});
    for (std::size_t i = 1; i < chain.size(); ++i)
        if (ownerOf(chain[i]) != chain[i - 1]) changes.push_back({chain[i], chain[i - 1]});
    return changes;
}

}  // namespace tz
