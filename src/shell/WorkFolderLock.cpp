#include "shell/WorkFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace tz {

WorkFolderLock::Result WorkFolderLock::take(const std::string& folder) {
    release();
    std::string path = folder + kFileName;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Result::NotWritable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int err = errno;
        ::close(fd);
        return err == EWOULDBLOCK ? Result::Busy : Result::NotWritable;
    }
    // The lock file exists, yet the folder may still refuse new files.
    std::string probe = folder + ".trazalin-probe";
    int pfd = ::open(probe.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (pfd < 0) {
        ::close(fd);
        return Result::NotWritable;
    }
    ::close(pfd);
    ::unlink(probe.c_str());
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
