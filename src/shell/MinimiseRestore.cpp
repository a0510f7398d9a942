#include "shell/MinimiseRestore.h"

#include <algorithm>

namespace tz {

MinimiseRestore::Map MinimiseRestore::map(Window w) const {
    const auto it = maps_.find(w);
    return it == maps_.end() ? Map::Hidden : it->second;
}

bool MinimiseRestore::awaitsEcho(Window w) const {
    return std::find(echoes_.begin(), echoes_.end(), w) != echoes_.end();
}

void MinimiseRestore::modelMinimised(bool minimised) {
    if (minimised && phase_ != Phase::Minimised) {
        phase_ = Phase::Minimised;
        // A minimised window is not the active one: its next activation is a change.
        focus_ = nullptr;
        held_ = nullptr;
    } else if (!minimised && phase_ == Phase::Minimised) {
        // The main window's activation ran without a restore (no window
        // manager iconified anything).
        phase_ = Phase::Shown;
        iconifies_.clear();
    }
}

void MinimiseRestore::shownByProgram(Window w) { maps_[w] = Map::Awaited; }

MinimiseRestore::Act MinimiseRestore::exposed(Window w, bool mappedNow, bool programShows) {
    Map& m = maps_[w];
    if (!mappedNow) {
        // A window the program showed again stays awaited through the unmap
        // of its earlier showing.
        if (m != Map::Awaited || !programShows) m = programShows ? Map::Unmapped : Map::Hidden;
        return Act::None;
    }
    const Map before = m;
    m = Map::Mapped;
    // A window the program itself showed (at start-up, in a restore) is
    // mapped: the window manager stacks a window it maps in its own way. Any
    // other map (a virtual desktop entered again) keeps its stacking.
    if (before == Map::Awaited) return Act::Restack;
    // The window manager mapped again a window it had iconified while the
    // program is minimised: the user restored it from its taskbar entry or
    // window list. Whichever window that is, the whole program comes back.
    if (before == Map::Unmapped && phase_ == Phase::Minimised) return Act::RestoreProgram;
    // Back on the program's desktop, the window manager maps the windows again
    // and may stack them in an order of its own (fluxbox does, at times): once
    // they are all back, they are asked together in the program's order, none
    // raised, under whatever window the user has in front.
    if (before == Map::Unmapped && phase_ == Phase::Shown && allShownMapped()) return Act::KeepTogether;
    return Act::None;
}

bool MinimiseRestore::allShownMapped() const {
    const std::vector<Window> three = windows_.shownThree();
    return std::all_of(three.begin(), three.end(), [this](Window w) { return mapped(w); });
}

MinimiseRestore::Act MinimiseRestore::restoreBegins(bool byOther) {
    if (phase_ != Phase::Minimised) return Act::None;
    mainMappedAtRestore_ = mapped(main_) && !byOther;
    return Act::RestoreProgram;
}

MinimiseRestore::Act MinimiseRestore::restoreActivation(bool othersByActivation) {
    const bool keep = mainMappedAtRestore_ && !othersByActivation;
    if (!keep) activationRequested(main_);
    return keep ? Act::KeepMainActive : Act::ActivateMain;
}

void MinimiseRestore::restored() {
    phase_ = Phase::Restored;
    iconifies_.clear();
    held_ = nullptr;
    reclaimed_ = false;
    // The windows the restore showed again, not mapped yet.
    reshown_.clear();
    for (const auto& [w, m] : maps_)
        if (m == Map::Awaited) reshown_.push_back(w);
}

void MinimiseRestore::activationRequested(Window w) {
    if (std::find(echoes_.begin(), echoes_.end(), w) == echoes_.end()) echoes_.push_back(w);
}

MinimiseRestore::Act MinimiseRestore::activated(Window w) {
    // The activation came back from a menu or another popup of the window.
    if (w == focus_) return Act::None;
    if (!echoes_.empty()) {
        const auto it = std::find(echoes_.begin(), echoes_.end(), w);
        if (it != echoes_.end()) {
            // The window manager stacks the window it activates in its own
            // way (KWin raises it over the windows the program's others own):
            // while such a window is shown, the windows stand in the
            // program's order again. An echo that comes after a minimise
            // raises nothing, which would bring a window back.
            echoes_.erase(it);
            return phase_ != Phase::Minimised && !windows_.shownOwned().empty() ? Act::Restack : Act::None;
        }
        // Only the very next activations can be echoes.
        echoes_.clear();
    }
    held_ = nullptr;
    if (phase_ == Phase::Restored && w != main_) {
        // The window manager may activate a window as a restore maps it
        // again, or this is the user's click on it, whose press follows: the
        // window's activation waits for that press. The main window asks for
        // the activation back once, so that a restore leaves it active; and
        // once more from each window the restore showed again without its
        // activation, which a window manager may activate anyway as it maps
        // it (fluxbox does, after the window whose entry the user chose).
        held_ = w;
        const auto reshown = std::find(reshown_.begin(), reshown_.end(), w);
        const bool wasReshown = reshown != reshown_.end();
        if (wasReshown) reshown_.erase(reshown);
        if (reclaimed_ && !wasReshown) return Act::None;
        reclaimed_ = true;
        return Act::ReclaimActivation;
    }
    return Act::RunActivation;
}

MinimiseRestore::Activation MinimiseRestore::windowActivated(Window w) {
    Activation a;
    const bool own = windows_.belongsToProgram(w);
    if (phase_ == Phase::Restored && own) a.act = activated(w);
    else otherActivated();
    a.restackLater = phase_ == Phase::Restored && own && windows_.kind(w) == ProgramWindows::Kind::Owned;
    return a;
}

MinimiseRestore::Act MinimiseRestore::orderChanged(bool ownersChained, bool restackRefused) const {
    if (ownersChained) return Act::RaiseFront;
    return restackRefused ? Act::RaiseEach : Act::RestackOnTop;
}

MinimiseRestore::Window MinimiseRestore::frontShown(const std::vector<Window>& backToFront) const {
    const auto front = std::find_if(backToFront.rbegin(), backToFront.rend(),
                                    [this](Window w) { return windows_.isShown(w); });
    return front == backToFront.rend() ? nullptr : *front;
}

void MinimiseRestore::clearWaits() {
    echoes_.clear();
    held_ = nullptr;
    if (phase_ == Phase::Restored) phase_ = Phase::Shown;
}

void MinimiseRestore::otherActivated() { clearWaits(); }

MinimiseRestore::Act MinimiseRestore::userInput(Window w) {
    // The user's own input ends what a restore waited for. A press or key in
    // a window whose activation was held shows that the activation was the user's.
    const Act act = held_ && held_ == w ? Act::RunHeldActivation : Act::None;
    held_ = nullptr;
    if (phase_ == Phase::Restored) phase_ = Phase::Shown;
    return act;
}

void MinimiseRestore::userPointed() {
    if (phase_ == Phase::Restored) phase_ = Phase::Shown;
}

MinimiseRestore::Act MinimiseRestore::minimisedByWindowManager(Window w) {
    // A minimised report for a window the program has shown and that is not
    // mapped yet can be stale (a restore under way).
    if (phase_ == Phase::Minimised || map(w) == Map::Awaited) return Act::None;
    return Act::MinimiseProgram;
}

void MinimiseRestore::iconifyRequested(Window w) { iconifies_[w] = Iconify::Requested; }

void MinimiseRestore::stateChangeNoticed(Window w) {
    const auto it = iconifies_.find(w);
    if (it != iconifies_.end()) it->second = Iconify::Done;
}

MinimiseRestore::Act MinimiseRestore::stateRead(Window w, bool iconic, bool mappedNow) {
    if (iconic) {
        if (mappedNow) keepsIconifiedMapped_ = true;
        return Act::None;
    }
    // Before its iconify was carried out, a window not iconified is merely
    // not iconified yet. Where the window manager unmaps an iconified window,
    // its map tells the restore (exposed).
    const auto it = iconifies_.find(w);
    if (it == iconifies_.end() || it->second != Iconify::Done || !mappedNow || !keepsIconifiedMapped_ ||
        phase_ != Phase::Minimised)
        return Act::None;
    return Act::RestoreProgram;
}

void MinimiseRestore::forget(Window w) {
    maps_.erase(w);
    iconifies_.erase(w);
    echoes_.erase(std::remove(echoes_.begin(), echoes_.end(), w), echoes_.end());
    reshown_.erase(std::remove(reshown_.begin(), reshown_.end(), w), reshown_.end());
    if (held_ == w) held_ = nullptr;
    if (focus_ == w) focus_ = nullptr;
    windows_.forget(w);
}

}  // namespace tz
