/*
 * Chooses the work folder. The program's own folder is used when a probe file can actually be
 * created in it; otherwise the per-user data folder is created if missing and used instead.
 * withSlash gives each returned folder a trailing '/' so file names can be appended directly.
 */
#include "store/WorkFolder.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace tz {

namespace {
std::string withSlash(std::string s) {
    if (s.empty() || s.back() != '/') s += '/';
    return s;
}
}  // namespace

bool IsWritableFolder(const std::string& folder) {
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return false;
    std::string tmpl = withSlash(folder) + ".tz-probe-XXXXXX";
    // mkstemp rewrites the XXXXXX in place, so it needs a writable, null-terminated buffer rather
    // than the string's own storage.
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(name.data());
    return true;
}

std::string PerUserDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    // An unset, empty or relative XDG_DATA_HOME falls back to HOME, and then to /tmp.
    if (xdg && *xdg == '/') base = xdg;
    else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : "/tmp") + "/.local/share";
    }
    return withSlash(base) + "trazalin/";
}

std::string ChooseWorkFolder(const std::string& programFolder) {
    if (IsWritableFolder(programFolder)) return withSlash(programFolder);
    std::string user = PerUserDataFolder();
    std::error_code ec;
    std::filesystem::create_directories(user, ec);
    return user;
}

}  // namespace tz
