#pragma once
// Saving a whole file so that neither a failure nor a kill at any moment
// loses both its old and its new text.
#include <string>
#include <vector>

namespace tz {

// Writes the text to a temporary file in the same folder and renames it over
// the target, so a failure leaves the old file whole; after the rename the
// folder is synced, so a save that succeeded lasts through a crash. A
// symbolic link is written through: the file it names (at the end of a chain
// of links) is replaced, or made when it is not there, and the link stays.
// A target that exists and is not a regular file (a device, a FIFO, a folder)
// is left alone and the save fails.
// A file the user may not write by its permissions is left as it is and the
// save fails; for the superuser that is a file nobody may write. The new file
// keeps the old one's owner, group and permissions; a new one gets read and
// write for all less the umask. Where the old file cannot be replaced by an
// equal one (it has other names, it belongs to another user or to a group the
// user is not in, or the folder takes no new file) the text is written into
// the file itself, after a whole copy of its old text has been written and
// synced as its save copy (see saveCopyCandidates); the copy is removed once
// the new text is synced, or once a failed write has been put back. The
// temporary file is locked while it is written; temporary files of saves that
// died (no lock on them) are removed from that folder first, and only files
// under the names this program gives them.
// With `durable` false nothing is synced: the file is still replaced whole or
// not at all, but a crash may lose the new text (for copies the program can do
// without, such as the undo snapshot).
bool writeFileAtomically(const std::string& path, const std::string& bytes, bool durable = true);

// The names a save copy of the file at `path` may have, in the order a save
// tries them: hidden files beside the file, then (for a folder that takes no
// new file) files in the user's data folder, under
// $XDG_DATA_HOME/trazalin/copies/ or ~/.local/share/trazalin/copies/.
std::vector<std::string> saveCopyCandidates(const std::string& path);
// The save copies of the file at `path` that saves which did not finish have
// left behind: each holds the whole text the file had before such a save.
std::vector<std::string> leftSaveCopies(const std::string& path);

}  // namespace tz
