// What a save replaces: the file a path names, through symbolic links, with
// the permissions it had.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include "platform/RecordFile.h"
#include "support/ProgramFixture.h"

using namespace tz;
using tz::test::fileBytes;
namespace fs = std::filesystem;

namespace {

mode_t modeOf(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

void put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// While it lives, new files get `mask` taken from their permissions.
struct Umask {
    mode_t old;
    explicit Umask(mode_t mask) : old(::umask(mask)) {}
    ~Umask() { ::umask(old); }
};

}  // namespace

// A save through a link, or a chain of them, writes the file the last link
// names: the links stay links, the new text is in the file, and the temporary
// file was made beside it. A link to a file that is not there yet makes it.
TEST(SaveTarget, ASaveThroughALinkWritesTheFileTheLinkNames) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, std::string>> links;  // link, what it holds
        const char* saved;                                       // the path saved to
        bool existed;
    };
    test::TempDir dir;
    const fs::path real = dir.path() / "real";
    const Case cases[] = {
        {"a link to another folder", {{"P.TZL", "real/P.TZL"}}, "P.TZL", true},
        {"a chain of links", {{"A.TZL", "B.TZL"}, {"B.TZL", (real / "P.TZL").string()}}, "A.TZL", true},
        {"a link to a file not made yet", {{"N.TZL", "real/../real/NEW.TZL"}}, "N.TZL", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        fs::remove_all(real);
        fs::create_directory(real);
        const fs::path target = real / (k.existed ? "P.TZL" : "NEW.TZL");
        if (k.existed) {
            put(target, "old");
            fs::permissions(target, fs::perms(0640));
        }
        for (const auto& [link, to] : k.links) fs::create_symlink(to, dir.path() / link);

        std::set<std::string> madeIn;  // folders where the save's temporary file was
        setWriteFaultHook([&](const std::string&) {
            for (const fs::path& folder : {dir.path(), real})
                for (const auto& e : fs::directory_iterator(folder))
                    if (e.path().filename().string().rfind(".trazalin-save-", 0) == 0) madeIn.insert(folder.string());
            return 0;
        });
        const bool saved = writeFileAtomically((dir.path() / k.saved).string(), "new");
        setWriteFaultHook({});
        ASSERT_TRUE(saved);

        EXPECT_EQ(fileBytes(target.string()), "new");
        EXPECT_EQ(madeIn, std::set<std::string>{real.string()});
        if (k.existed) EXPECT_EQ(modeOf(target), 0640u);
        for (const auto& [link, to] : k.links) {
            ASSERT_TRUE(fs::is_symlink(dir.path() / link)) << link;
            EXPECT_EQ(fs::read_symlink(dir.path() / link).string(), to);
            fs::remove(dir.path() / link);
        }
    }

    // Links that lead round in a circle name no file: the save fails and
    // changes nothing.
    fs::create_symlink("Y.TZL", dir.path() / "X.TZL");
    fs::create_symlink("X.TZL", dir.path() / "Y.TZL");
    EXPECT_FALSE(writeFileAtomically(dir.file("X.TZL"), "new"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "X.TZL"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "Y.TZL"));
}

// The saved file keeps the permissions of the file it replaces; a new one gets
// read and write for all less the umask.
TEST(SaveTarget, TheSavedFileKeepsItsPermissions) {
    test::TempDir dir;
    for (const mode_t mode : {0600u, 0640u, 0604u, 0755u, 0444u}) {
        SCOPED_TRACE(mode);
        const fs::path p = dir.path() / "P.TZL";
        put(p, "old");
        fs::permissions(p, fs::perms(mode));
        ASSERT_TRUE(writeFileAtomically(p.string(), "new"));
        EXPECT_EQ(fileBytes(p.string()), "new");
        EXPECT_EQ(modeOf(p), mode);
        fs::remove(p);
    }
    for (const mode_t mask : {022u, 077u, 027u}) {
        SCOPED_TRACE(mask);
        const fs::path p = dir.path() / "NEW.TZL";
        {
            Umask held(mask);
            ASSERT_TRUE(writeFileAtomically(p.string(), "new"));
        }
        EXPECT_EQ(modeOf(p), 0666u & ~mask);
        fs::remove(p);
    }
}
