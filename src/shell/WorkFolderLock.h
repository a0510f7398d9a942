#pragma once
// A lock file in the work folder, so that a second copy of the program never
// recreates the work files of a copy already running there.
#include <string>

namespace tz {

class WorkFolderLock {
public:
    enum class Result { Taken, Busy, NotWritable };
    WorkFolderLock() = default;
    ~WorkFolderLock() { release(); }
    WorkFolderLock(const WorkFolderLock&) = delete;
    WorkFolderLock& operator=(const WorkFolderLock&) = delete;

    // Takes the lock on `folder` (with trailing '/'). Busy when another holder
    // has it; NotWritable when no lock file can be made there.
    Result take(const std::string& folder);
    void release();
    bool held() const { return fd_ >= 0; }

    static constexpr const char* kFileName = "trazalin.lock";

private:
    int fd_ = -1;
};

}  // namespace tz
