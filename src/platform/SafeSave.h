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
// While it writes, the save holds an exclusive advisory lock (flock) on the
// file, so that a save by another program waits until this one has ended and
// the two never interleave; a save that has waited 10 seconds gives up
// (errno EWOULDBLOCK) and changes nothing.
// With `durable` false nothing is synced: the file is still replaced whole or
// not at all, but a crash may lose the new text (for copies the program can do
// without, such as the undo snapshot).
// While files are held in memory (useMemoryFiles in platform/RecordFile.h)
// the new text takes the name whole; the write fault hook is asked as on
// disk, for the write (a refusal changes nothing) and for the folder's sync.
bool writeFileAtomically(const std::string& path, const std::string& bytes, bool durable = true);

// The first name a save copy of the file at `path` takes in each place, in
// the order a save tries them: a hidden file beside the file, then (for a
// folder that takes no new file) a file in the user's data folder, under
// $XDG_DATA_HOME/trazalin/copies/ or ~/.local/share/trazalin/copies/. Where
// that name is taken, "-2", "-3" ... follow it. A long file name is cut (with
// a mark of the whole) so that every copy's name fits its folder's limit.
std::vector<std::string> saveCopyCandidates(const std::string& path);
// The save copies of the file at `path` that saves which did not finish have
// left behind: each holds the whole text the file had before such a save.
std::vector<std::string> leftSaveCopies(const std::string& path);
// Removes the copies that hold nothing the file lacks: those whose text is the
// file's own, and empty ones. Returns how many went.
int removeNeedlessSaveCopies(const std::string& path);

// A mark on a project file that this program has it open, which other copies
// of the program see when they open it: an advisory shared lock (an open file
// description's record lock) on a byte far beyond any text, which neither
// stops nor slows a save. A save that renames a new file over the name leaves
// the mark on the old file: the saving program marks the new one again.
class ProjectInUse {
public:
    ProjectInUse() = default;
    ProjectInUse(const ProjectInUse&) = delete;
    ProjectInUse& operator=(const ProjectInUse&) = delete;
    ~ProjectInUse() { release(); }
    // Marks the file at `path` (the mark of another file goes); true when
    // another program's mark was on it already.
    bool mark(const std::string& path);
    void release();

private:
    static constexpr long long kMarkAt = 1LL << 62;
    int fd_ = -1;
};

}  // namespace tz
