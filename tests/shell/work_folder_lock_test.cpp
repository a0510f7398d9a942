#include <gtest/gtest.h>

#include <filesystem>

#include "shell/WorkFolderLock.h"
#include "support/TempDir.h"

using namespace tz;
namespace fs = std::filesystem;

// A lock file that is a link, dangling or not, is never followed: nothing is
// made or opened where it points, and the work folder counts as not writable.
TEST(WorkFolderLockFile, ALinkUnderTheLocksNameIsNotFollowed) {
    test::TempDir dir, elsewhere;
    const fs::path target = elsewhere.path() / "made-by-the-lock";
    fs::create_symlink(target, dir.path() / WorkFolderLock::kFileName);
    WorkFolderLock lock;
    EXPECT_EQ(lock.take(dir.folder()), WorkFolderLock::Result::NotWritable);
    EXPECT_FALSE(fs::exists(fs::symlink_status(target)));
    EXPECT_TRUE(fs::is_symlink(dir.path() / WorkFolderLock::kFileName));
}
