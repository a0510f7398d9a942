#include "shell/WorkFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace tz {

namespace {

// Whether the folder takes a new file: one of the program's own is made and
// removed again. It is made only under a name no file or link has, so no file
// of the user's is ever opened, emptied or removed; when the first name is
// taken another is tried.
bool folderTakesNewFiles(const std::string& folder) {
    const std::string base = folder + ".trazalin-probe";
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string probe =
            attempt == 0 ? base : base + "-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        int fd = ::open(probe.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return false;
        // Removed only while the name still leads to the file made here.
        struct stat made {}, now {};
        if (::fstat(fd, &made) == 0 && ::lstat(probe.c_str(), &now) == 0 && made.st_dev == now.st_dev &&
            made.st_ino == now.st_ino)
            ::unlink(probe.c_str());
        ::close(fd);
        return true;
    }
    return false;
}

}  // namespace

WorkFolderLock::Result WorkFolderLock::take(const std::string& folder) {
    release();
    std::string path = folder + kFileName;
    // A link under the lock's name is never followed: it could make or open
    // a file anywhere.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return Result::NotWritable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        return err == EWOULDBLOCK ? Result::Busy : Result::NotWritable;
    }
    // The lock file exists, yet the folder may still refuse new files.
    if (!folderTakesNewFiles(folder)) {
        ::close(fd);
        return Result::NotWritable;
    }
    fd_ = fd;
    return Result::Taken;
}

void WorkFolderLock::release() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
    }
}

}  // namespace tz
