/*
 * Builds the offers record from what the root tells and keeps each window's frame in a map. A
 * missing key means not read yet, while a stored empty optional means the window manager tells
 * none.
 */
#include "shell/WindowManagerOffers.h"

#include <algorithm>

namespace tz {

WindowManagerOffers WindowManagerOffers::from(bool running, const std::string* standardName,
                                              const std::vector<std::string>& supported, bool workAreaTold) {
    WindowManagerOffers o;
    o.running = running;
    o.standard = standardName != nullptr;
    // Without a standard window manager, the name, every hint flag and workArea stay empty or
    // false, whatever was passed.
    if (!o.standard) return o;
    o.name = *standardName;
    const auto has = [&supported](const char* hint) {
        return std::find(supported.begin(), supported.end(), hint) != supported.end();
    };
    o.frameExtents = has("_NET_FRAME_EXTENTS");
    o.restack = has("_NET_RESTACK_WINDOW");
    o.stackingList = has("_NET_CLIENT_LIST_STACKING");
    o.hiddenState = has("_NET_WM_STATE_HIDDEN");
    o.keepAbove = has("_NET_WM_STATE_ABOVE");
    o.workArea = workAreaTold;
    return o;
}

const std::optional<FrameExtents>* ToldFrames::known(std::uint32_t window) const {
    const auto it = frames_.find(window);
    return it == frames_.end() ? nullptr : &it->second;
}

void ToldFrames::read(std::uint32_t window, std::optional<FrameExtents> frame) { frames_[window] = frame; }

// Erasing the entry, rather than storing nullopt, makes known answer null, so the frame is read
// again.
void ToldFrames::changed(std::uint32_t window) { frames_.erase(window); }

const std::vector<std::string>& WindowManagerOffers::hintsAsked() {
    // OffersRead pairs these names with the atoms it is handed by position.
    static const std::vector<std::string> hints = {"_NET_FRAME_EXTENTS", "_NET_RESTACK_WINDOW",
                                                   "_NET_CLIENT_LIST_STACKING", "_NET_WM_STATE_HIDDEN",
                                                   "_NET_WM_STATE_ABOVE"};
    return hints;
}

}  // namespace tz
