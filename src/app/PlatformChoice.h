#pragma once
// Which of the toolkit's window-system platforms the program asks for.
#include <optional>
#include <string>

namespace tz {

// The windows stand where the program places them, side by side, the strip
// across the top: X11 lets a client place its windows, Wayland does not. Under
// a Wayland session (`waylandDisplay` set) the program runs on its X server
// (XWayland) when there is one (`display` set), also where the session names
// Wayland for every program (`platform`: QT_QPA_PLATFORM, "wayland" or
// "wayland;xcb"); any other platform named stands, and with none named an X
// display is taken. Nothing: the toolkit's own choice.
inline std::optional<std::string> ChooseWindowPlatform(const std::string& platform, const std::string& display,
                                                       const std::string& waylandDisplay) {
    if (display.empty()) return std::nullopt;
    if (platform.empty() || (!waylandDisplay.empty() && platform.rfind("wayland", 0) == 0)) return std::string("xcb");
    return std::nullopt;
}

}  // namespace tz
