/*
 * Turns raw window-system readings (property values, geometry, event codes) into the values the
 * window code decides on, taking everything as arguments or callbacks. A frame comes from a told
 * property, a frame window's geometry, or two rectangles, and any frame with a negative side is
 * rejected. OffersRead builds the WindowManagerOffers record from the root's properties.
 */
#include "shell/WindowReadings.h"

#include <algorithm>

namespace tz {

// Order matters: a told frame wins even off X11, and without X11 the toolkit's frame is used
// before any window-manager test.
FrameSource FrameSourceOf(bool x11, bool told, bool windowManager, bool framesToCome) {
    if (told) return FrameSource::Told;
    if (!x11) return FrameSource::Toolkit;
    if (!windowManager) return FrameSource::NoFrame;
    // A window manager that tells the frames it draws tells this one as it
    // frames the window: till then the frame is not known.
    if (framesToCome) return FrameSource::NotKnownYet;
    return FrameSource::FrameWindow;
}

namespace {
std::optional<FrameExtents> surrounding(const FrameExtents& f) {
    if (f.left < 0 || f.top < 0 || f.right < 0 || f.bottom < 0) return std::nullopt;
    return f;
}
}  // namespace

std::optional<FrameExtents> FrameInFrameWindow(const WindowRect& frame, int border, const WindowRect& client) {
    FrameExtents f;
    // The client's offsets lie inside the frame window's border, so the border adds to each side.
    // A 110x130 frame with border 1 and a 100x100 client at (5,25) gives 6, 26, 6, 6.
    f.left = client.x + border;
    f.top = client.y + border;
    f.right = frame.width - client.x - client.width + border;
    f.bottom = frame.height - client.y - client.height + border;
    return surrounding(f);
}

std::optional<FrameExtents> FrameBetween(const WindowRect& outer, const WindowRect& client) {
    // With the same size as the client, there is nothing between them to measure, so no frame is
    // answered.
    if (outer.width == client.width && outer.height == client.height) return std::nullopt;
    FrameExtents f;
    f.left = client.x - outer.x;
    f.top = client.y - outer.y;
    f.right = outer.x + outer.width - client.x - client.width;
    f.bottom = outer.y + outer.height - client.y - client.height;
    return surrounding(f);
}

std::optional<Strut> StrutRead(bool shown, const std::vector<std::uint32_t>& partial,
                               const std::vector<std::uint32_t>& whole) {
    if (!shown) return std::nullopt;
    // Zero-filled, so a four-value whole strut leaves all eight span values zero, which
    // AreaLeftByStruts takes as the whole edge. The twelve-value partial form is preferred.
    std::uint32_t v[12] = {};
    if (partial.size() == 12) std::copy(partial.begin(), partial.end(), v);
    else if (whole.size() == 4) std::copy(whole.begin(), whole.end(), v);
    else return std::nullopt;
    return Strut{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]};
}

bool OwnWindowId(std::uint32_t window, std::uint32_t idBase, std::uint32_t idMask) {
    // Ids belonging to this client match the base outside the mask. With base 0x4000000 and mask
    // 0x1fffff, 0x4000123 is accepted.
    return (window & ~idMask) == idBase;
}

HiddenState HiddenStateRead(const std::vector<std::uint32_t>& states, std::uint32_t hiddenAtom, bool viewable) {
    return HiddenState{std::find(states.begin(), states.end(), hiddenAtom) != states.end(), viewable};
}

// A state that could not be read counts as iconified here, while IconifiedWhileMapped needs one
// read as both hidden and mapped.
bool IconifiedByHiddenState(const std::optional<HiddenState>& s) { return !s || s->hidden; }

bool IconifiedWhileMapped(const std::optional<HiddenState>& s) { return s && s->hidden && s->mapped; }

std::optional<bool> IconicByWindowManagerState(const std::vector<std::uint32_t>& values) {
    if (values.empty()) return std::nullopt;
    // In the ICCCM's WM_STATE, the first value is the state, and 3 is IconicState.
    constexpr std::uint32_t kIconic = 3;
    return values.front() == kIconic;
}

std::optional<std::vector<std::uint32_t>> RaisedFramesRead(
    const std::vector<std::uint32_t>& ids, const FrameOf& frameOf,
    const std::function<std::vector<std::uint32_t>()>& managed,
    const std::function<std::optional<std::vector<std::uint32_t>>()>& rootChildren,
    const std::function<bool(std::uint32_t)>& viewable, std::vector<std::uint32_t>& shownFrames) {
    std::vector<std::uint32_t> frames;
    for (const std::uint32_t id : ids) {
        // Each nonzero id must have a frame other than itself, or the whole reading fails. A zero
        // id passes through as 0.
        const std::optional<std::uint32_t> top = id ? frameOf(id) : std::nullopt;
        if (id && (!top || *top == id)) return std::nullopt;
        frames.push_back(id ? *top : 0);
    }
    std::vector<std::uint32_t> managedFrames;
    // Managed windows with no frame found are skipped rather than failing the read.
    for (const std::uint32_t w : managed())
        if (const std::optional<std::uint32_t> top = frameOf(w)) managedFrames.push_back(*top);
    const std::optional<std::vector<std::uint32_t>> children = rootChildren();
    if (!children) return std::nullopt;
    // Shown frames are appended in the order rootChildren gives, after whatever shownFrames
    // already holds.
    for (const std::uint32_t child : *children)
        if (std::find(managedFrames.begin(), managedFrames.end(), child) != managedFrames.end() && viewable(child))
            shownFrames.push_back(child);
    return frames;
}

std::optional<StandingPlace> StandingPlaceRead(std::uint32_t window, const PlaceLookups& ask) {
    if (!ask.mapped()) return std::nullopt;
    const std::optional<ScreenPoint> client = ask.client();
    if (!client) return std::nullopt;
    StandingPlace at{*client, *client};
    // A told frame gives the outer corner by subtraction. Failing that, the frame window's corner
    // is read, and with neither, outer stays the client corner. A client at (100,80) told left 4
    // and top 24 gives (96,56).
    if (const std::optional<FrameExtents> told = ask.told()) {
        at.outer = ScreenPoint{client->x - told->left, client->y - told->top};
    } else if (const std::optional<std::uint32_t> frame = ask.frameOf(window); frame && *frame != window) {
        const std::optional<ScreenPoint> corner = ask.cornerOf(*frame);
        if (!corner) return std::nullopt;
        at.outer = *corner;
    }
    return at;
}

std::optional<FrameExtents> ToldFrameRead(const std::vector<std::uint32_t>& values) {
    if (values.size() != 4) return std::nullopt;
    // Values of 10000 or more are not taken as a frame, which also keeps the int casts below from
    // going negative.
    if (!std::all_of(values.begin(), values.end(), [](std::uint32_t n) { return n < 10000; })) return std::nullopt;
    return FrameExtents{static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
                        static_cast<int>(values[3])};
}

bool StaticGravityRead(const std::vector<std::uint32_t>& values) {
    // The flag that names a gravity, where the gravity stands among the
    // hints' 18 values, and the static gravity.
    constexpr std::uint32_t kHasGravity = 1u << 9;
    constexpr std::size_t kGravityField = 17;
    constexpr std::uint32_t kStaticGravity = 10;
    return values.size() > kGravityField && (values[0] & kHasGravity) && values[kGravityField] == kStaticGravity;
}

WindowManagerOffers OffersRead(const RootsTold& roots, const std::vector<std::uint32_t>& hintAtoms,
                               const std::function<CheckWindowTold(std::uint32_t)>& checkWindow) {
    // SubstructureRedirect in X's event masks: any root with a client selecting it counts as a
    // running window manager.
    constexpr std::uint32_t kSubstructureRedirect = 1u << 20;
    const bool running = std::any_of(roots.eventMasks.begin(), roots.eventMasks.end(),
                                     [](std::uint32_t mask) { return (mask & kSubstructureRedirect) != 0; });
    std::optional<std::string> name;
    // The check window counts only if the root names exactly one nonzero window and that window
    // names itself back. Otherwise name stays empty and the record is not standard.
    if (roots.check.size() == 1 && roots.check.front() != 0) {
        const std::uint32_t own = roots.check.front();
        CheckWindowTold told = checkWindow(own);
        if (told.check.size() == 1 && told.check.front() == own) name = std::move(told.name);
    }
    std::vector<std::string> hints;
    const std::vector<std::string>& asked = WindowManagerOffers::hintsAsked();
    // Atoms match hintsAsked by position, so a shorter hintAtoms leaves the later hints
    // unsupported.
    for (std::size_t i = 0; i < asked.size() && i < hintAtoms.size(); ++i)
        if (std::find(roots.supported.begin(), roots.supported.end(), hintAtoms[i]) != roots.supported.end())
            hints.push_back(asked[i]);
    // A work area counts when the root's property holds at least one rectangle's four values.
    return WindowManagerOffers::from(running, name ? &*name : nullptr, hints, roots.workArea.size() >= 4);
}

bool ShownToTheUser(bool viewable, bool overrideRedirect, bool inputOutput) {
    return viewable && !overrideRedirect && inputOutput;
}

std::optional<bool> FocusWithin(std::uint32_t window, std::uint32_t focus, const FrameOf& parentOf) {
    std::uint32_t w = focus;
    // Walks up from the focus at most 16 levels. Reaching 0 or the depth limit gives false, and a
    // failed parent lookup gives no answer.
    for (int depth = 0; depth < 16 && w != 0; ++depth) {
        if (w == window) return true;
        const std::optional<std::uint32_t> parent = parentOf(w);
        if (!parent) return std::nullopt;
        w = *parent;
    }
    return false;
}

bool IsUserPress(std::uint8_t eventKind, std::uint8_t genericExtension, std::uint16_t genericType,
                 std::uint8_t inputOpcode) {
    // The core protocol's KeyPress and ButtonPress; a generic event.
    constexpr std::uint8_t kKeyPress = 2, kButtonPress = 4, kGeneric = 35;
    // The input extension's XI_KeyPress, XI_ButtonPress and XI_TouchBegin.
    constexpr std::uint16_t kXiKeyPress = 2, kXiButtonPress = 4, kXiTouchBegin = 18;
    if (eventKind == kKeyPress || eventKind == kButtonPress) return true;
    // A generic event counts only when it belongs to the input extension, and an opcode of 0 is
    // taken as no extension.
    if (eventKind != kGeneric || !inputOpcode || genericExtension != inputOpcode) return false;
    return genericType == kXiKeyPress || genericType == kXiButtonPress || genericType == kXiTouchBegin;
}

}  // namespace tz
