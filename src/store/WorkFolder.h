#pragma once
// The work folder: where the work files, the snapshot and "inic.lzt" live.
#include <string>

namespace tz {

// The program's own folder when files can be created in it; otherwise the
// per-user data folder (created when missing). Always ends with '/'.
std::string ChooseWorkFolder(const std::string& programFolder);

// $XDG_DATA_HOME/trazalin/, or ~/.local/share/trazalin/ (with trailing '/').
std::string PerUserDataFolder();

// True when a file can be created in the folder (tried, not guessed).
bool IsWritableFolder(const std::string& folder);

}  // namespace tz
