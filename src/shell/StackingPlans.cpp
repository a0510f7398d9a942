#include "shell/StackingPlans.h"

#include <algorithm>

namespace tz {

namespace {

// The requests that put each window out of place just above the one before it.
std::vector<RestackRequest> planInOrder(const std::vector<std::uint32_t>& tops, std::vector<std::uint32_t> stack) {
    const std::uint32_t none = 0;
    const std::uint32_t topmost = stack.empty() ? none : stack.back();
    const auto has = [](const std::vector<std::uint32_t>& v, std::uint32_t w) {
        return std::find(v.begin(), v.end(), w) != v.end();
    };
    // The given windows among those on top, back to front: the bottom one is
    // left out when it is another program's.
    std::vector<std::uint32_t> onTop = stack;
    if (!onTop.empty() && !has(tops, onTop.front())) onTop.erase(onTop.begin());
    // The first windows that stand among them in the order given stay.
    std::size_t inPlace = 0;
    auto from = onTop.begin();
    for (const std::uint32_t top : tops) {
        const auto at = std::find(from, onTop.end(), top);
        if (at == onTop.end()) break;
        from = at + 1;
        ++inPlace;
    }
    std::vector<RestackRequest> requests;
    // Each window out of place goes just above the one before it, the first
    // above the window on top. A window manager that takes a raise for an
    // activation leaves alone a window it raised last: the window before is
    // first put where it stands, which makes it the last raised. A window that
    // stands just above the one before it already is not asked: the window
    // manager would take its owner along.
    for (std::size_t i = inPlace; i < tops.size(); ++i) {
        const std::uint32_t below = i > 0 ? tops[i - 1] : topmost;
        if (below == none || below == tops[i]) continue;
        const auto at = std::find(stack.begin(), stack.end(), below);
        const auto self = std::find(stack.begin(), stack.end(), tops[i]);
        if (at != stack.end() && self != stack.end() && self == at + 1) continue;
        if (i > 0) requests.push_back({i - 1, below});
        requests.push_back({i, below});
        // The stack as the requests leave it.
        if (self != stack.end()) stack.erase(self);
        const auto where = std::find(stack.begin(), stack.end(), below);
        stack.insert(where == stack.end() ? where : where + 1, tops[i]);
    }
    return requests;
}

}  // namespace

std::vector<RestackRequest> PlanRestack(const std::vector<std::uint32_t>& tops, std::vector<std::uint32_t> stack,
                                        const std::vector<bool>& owned) {
    std::vector<RestackRequest> requests = planInOrder(tops, stack);
    const auto isOwned = [&owned](std::size_t i) { return i < owned.size() && owned[i]; };
    // Only a request that raises an owned window can take its owner along (a
    // window asked just above itself stays where it stands).
    const bool ownedRaised = std::any_of(requests.begin(), requests.end(), [&](const RestackRequest& q) {
        return isOwned(q.window) && q.sibling != tops[q.window];
    });
    if (!ownedRaised) return requests;
    requests.clear();
    const auto moveAbove = [&stack](std::uint32_t w, std::uint32_t below) {
        stack.erase(std::remove(stack.begin(), stack.end(), w), stack.end());
        const auto where = std::find(stack.begin(), stack.end(), below);
        stack.insert(where == stack.end() ? where : where + 1, w);
    };
    const auto has = [&tops](std::uint32_t w) { return std::find(tops.begin(), tops.end(), w) != tops.end(); };
    // The highest window of another program's, which the others go above.
    const std::uint32_t other = !stack.empty() && !has(stack.front()) ? stack.front() : 0;
    // The owned windows on top, in their order: each taking its owner and
    // the owner's other windows along leaves them just below it, in their order.
    // The window before is first put where it stands, as below: the window
    // manager may take no request for the window it raised last.
    for (std::size_t i = 0; i < tops.size(); ++i) {
        if (!isOwned(i) || (!stack.empty() && stack.back() == tops[i])) continue;
        const std::uint32_t top = stack.empty() ? tops[i] : stack.back();
        if (i > 0) requests.push_back({i - 1, tops[i - 1]});
        requests.push_back({i, top});
        moveAbove(tops[i], top);
    }
    // The others each just above the window before it, back to front; the
    // first just above another program's window. The window before is first
    // put where it stands, as in the plain plan.
    for (std::size_t i = 0; i < tops.size(); ++i) {
        if (isOwned(i)) continue;
        const std::uint32_t below = i > 0 ? tops[i - 1] : other;
        if (below == 0) continue;
        const auto at = std::find(stack.begin(), stack.end(), below);
        const auto self = std::find(stack.begin(), stack.end(), tops[i]);
        if (at != stack.end() && self != stack.end() && self == at + 1) continue;
        if (i > 0) requests.push_back({i - 1, below});
        requests.push_back({i, below});
        moveAbove(tops[i], below);
    }
    return requests;
}

std::vector<RestackRequest> PlanBelowOwned(const std::vector<std::uint32_t>& raised, const std::vector<int>& owners,
                                           const std::vector<std::uint32_t>& stack) {
    const auto place = [&stack](std::uint32_t w) -> long {
        const auto it = std::find(stack.begin(), stack.end(), w);
        return w == 0 || it == stack.end() ? -1 : it - stack.begin();
    };
    std::vector<RestackRequest> requests;
    for (std::size_t i = 1; i < raised.size() && i < owners.size(); ++i) {
        // Only a window raised after the owner and before the owned window.
        const int owner = owners[i];
        if (owner < 0 || static_cast<std::size_t>(owner) + 1 >= i) continue;
        const long before = place(raised[i - 1]), ownerAt = place(raised[static_cast<std::size_t>(owner)]),
                   owned = place(raised[i]);
        if (before < 0 || ownerAt < 0 || owned < 0) continue;
        if (before < ownerAt && ownerAt < owned) requests.push_back({i - 1, raised[i]});
    }
    return requests;
}

std::vector<RestackRequest> PlanTogether(const std::vector<std::uint32_t>& frames,
                                         const std::vector<std::uint32_t>& stack) {
    // The windows found in the stack, in the order given, and their places.
    std::vector<std::size_t> present;
    std::vector<long> places;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto it = std::find(stack.begin(), stack.end(), frames[i]);
        if (frames[i] == 0 || it == stack.end()) continue;
        present.push_back(i);
        places.push_back(it - stack.begin());
    }
    if (present.size() < 2) return {};
    const auto [lowest, highest] = std::minmax_element(places.begin(), places.end());
    bool otherBetween = false;
    for (long k = *lowest + 1; k < *highest; ++k)
        otherBetween = otherBetween ||
                       std::find(frames.begin(), frames.end(), stack[static_cast<std::size_t>(k)]) == frames.end();
    const std::uint32_t top = stack[static_cast<std::size_t>(*highest)];
    if (!otherBetween && frames[present.back()] == top) return {};
    std::vector<RestackRequest> requests;
    if (frames[present.back()] != top) requests.push_back({present.back(), top});
    for (std::size_t j = present.size() - 1; j-- > 0;) requests.push_back({present[j], frames[present[j + 1]]});
    return requests;
}

std::optional<std::vector<FramedWindow>> FramedShown(
    const std::vector<std::uint32_t>& clients, const std::vector<bool>& owned,
    const std::function<std::optional<std::uint32_t>(std::uint32_t)>& frameOf,
    const std::function<std::optional<bool>(std::uint32_t)>& shown, std::vector<std::uint32_t>& unframed) {
    std::vector<FramedWindow> framed;
    std::vector<std::uint32_t> frames;
    for (std::size_t i = 0; i < clients.size(); ++i) {
        const std::optional<std::uint32_t> frame = frameOf(clients[i]);
        if (!frame || std::find(frames.begin(), frames.end(), *frame) != frames.end()) return std::nullopt;
        const std::optional<bool> isShown = shown(*frame);
        if (!isShown) return std::nullopt;
        if (!*isShown) continue;
        if (*frame == clients[i]) {
            unframed.push_back(clients[i]);
            continue;
        }
        frames.push_back(*frame);
        framed.push_back({clients[i], *frame, i < owned.size() && owned[i]});
    }
    return framed;
}

std::vector<std::uint32_t> WindowsOnTop(const std::vector<std::uint32_t>& children,
                                        const std::vector<std::uint32_t>& tops,
                                        const std::function<std::optional<bool>(std::uint32_t)>& shown,
                                        const std::vector<std::uint32_t>& unframed) {
    std::vector<std::uint32_t> onTop;  // front first
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (std::find(tops.begin(), tops.end(), *it) != tops.end()) {
            onTop.push_back(*it);
            continue;
        }
        if (std::find(unframed.begin(), unframed.end(), *it) != unframed.end()) continue;
        const std::optional<bool> isShown = shown(*it);
        if (!isShown || *isShown) {
            if (isShown) onTop.push_back(*it);  // the window the others go above
            break;
        }
    }
    return std::vector<std::uint32_t>(onTop.rbegin(), onTop.rend());
}

std::vector<RestackRequest> PlanAfterRaises(const std::vector<std::uint32_t>& ids, const std::vector<int>& owners,
                                            const std::optional<std::vector<std::uint32_t>>& frames,
                                            const std::vector<std::uint32_t>& shownFrames,
                                            const std::vector<std::uint32_t>& stack) {
    std::vector<RestackRequest> requests;
    if (frames) {
        requests = PlanTogether(*frames, shownFrames);
        for (RestackRequest& q : requests) {
            const auto at = std::find(frames->begin(), frames->end(), q.sibling);
            q.sibling = at == frames->end() || static_cast<std::size_t>(at - frames->begin()) >= ids.size()
                            ? 0
                            : ids[static_cast<std::size_t>(at - frames->begin())];
        }
    }
    if (requests.empty()) requests = PlanBelowOwned(ids, owners, stack);
    return requests;
}

}  // namespace tz
