/*
 * ask and moved share one list of waiters and one awaited place, and only the place of the latest
 * question releases them all.
 */
#include "shell/WindowManagerEcho.h"

#include <algorithm>
#include <utility>

namespace tz {

int WindowManagerEcho::ask(const void* context, std::function<void()> done) {
    const auto same = [context](const Waiting& w) { return w.context == context; };
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), same), waiting_.end());
    waiting_.push_back({context, std::move(done)});
    // The counter runs through 1000 places. The first question answers -101, the thousandth -100,
    // and the next -101 again.
    asked_ = (asked_ + 1) % kPlaces;
    awaitedX_ = kMarkerX - asked_;
    return awaitedX_;
}

std::vector<std::function<void()>> WindowManagerEcho::moved(int x) {
    std::vector<std::function<void()>> run;
    if (x != awaitedX_ || waiting_.empty()) return run;
    for (Waiting& w : std::exchange(waiting_, {})) run.push_back(std::move(w.done));
    return run;
}

}  // namespace tz
