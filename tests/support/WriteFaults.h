#pragma once
// Writes that the disk refuses, for as long as the guard lives: every write of
// a file whose name is listed fails with the given error (all files when the
// list is empty). The work files keep their records in memory meanwhile.
//
//   { test::WriteFaults full({"desarch"}); ... }   // "desarch" cannot be written
#include <cerrno>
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

}  // namespace tz::test
