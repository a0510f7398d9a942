#pragma once
// Writes that the disk refuses, for as long as a guard lives.
//
// WriteFaults: every write of a file whose name is listed fails with the given
// error (all files when the list is empty), through the record-file layer.
//   { test::WriteFaults full({"desarch"}); ... }   // "desarch" cannot be written
// FileSizeLimit: the kernel refuses every write past `limit` bytes of a file,
// as on a small disk.
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/RecordFile.h"

namespace tz::test {

class WriteFaults {
public:
    explicit WriteFaults(std::vector<std::string> names = {}, int error = ENOSPC) : names_(std::move(names)) {
        setWriteFaultHook([this, error](const std::string& path) {
            const std::string name = std::filesystem::path(path).filename().string();
            bool hit = names_.empty();
            for (const std::string& n : names_) hit = hit || n == name;
            if (hit) ++refused;
            return hit ? error : 0;
        });
    }
    ~WriteFaults() { setWriteFaultHook({}); }
    WriteFaults(const WriteFaults&) = delete;
    WriteFaults& operator=(const WriteFaults&) = delete;

    int refused = 0;  // writes refused so far

private:
    std::vector<std::string> names_;
};

struct FileSizeLimit {
    rlimit old{};
    void (*oldHandler)(int);
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &old);
        oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit l = old;
        l.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &l);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
};

}  // namespace tz::test
