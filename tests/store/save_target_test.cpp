// What a save replaces: the file a path names, through symbolic links, with
// the permissions it had.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <vector>

#include "platform/RecordFile.h"
#include "platform/SafeSave.h"
#include "support/ProgramFixture.h"
#include "support/WriteFaults.h"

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
    for (const mode_t mode : {0600u, 0640u, 0604u, 0755u, 0200u}) {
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

namespace {

struct User {
    uid_t uid;
    gid_t gid;
    std::vector<gid_t> groups;  // supplementary
};
constexpr uid_t kRoot = 0, kNobody = 65534, kOther = 12345;
constexpr gid_t kNogroup = 65534, kOthers = 12345, kTeam = 23456;

// Runs `save` in a child process as that user: 1 when it saved, 0 when it
// did not, anything else when the child could not become the user.
int savedAs(const User& u, const std::function<bool()>& save) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (u.uid != kRoot &&
            (::setgroups(u.groups.size(), u.groups.data()) != 0 || ::setgid(u.gid) != 0 || ::setuid(u.uid) != 0))
            ::_exit(3);
        ::_exit(save() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> s;
    for (const auto& e : fs::directory_iterator(folder)) s.insert(e.path().filename().string());
    return s;
}

}  // namespace

// A copy written without a sync (the undo snapshot) replaces the old file
// whole, with its permissions, and leaves no other file in the folder.
TEST(SaveTarget, AnUnsyncedCopyReplacesTheOldFileWholeAndLeavesNothingElse) {
    test::TempDir dir;
    const fs::path p = dir.path() / "desarch";
    for (const mode_t mode : {0600u, 0644u, 0200u}) {
        SCOPED_TRACE(mode);
        put(p, std::string(70000, 'o'));
        fs::permissions(p, fs::perms(mode));
        for (const std::string& text : {std::string(100000, 'n'), std::string("short"), std::string()}) {
            ASSERT_TRUE(writeFileAtomically(p.string(), text, false));
            EXPECT_EQ(fileBytes(p.string()), text);
            EXPECT_EQ(modeOf(p), mode);
            EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"desarch"});
        }
        fs::remove(p);
    }
    ASSERT_TRUE(writeFileAtomically(p.string(), "first", false));
    EXPECT_EQ(fileBytes(p.string()), "first");
    EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"desarch"});
}

// A save respects the file it replaces. A file the user may not write by its
// permissions (read-only, also for the superuser; another user's) stays as it
// was and the save fails. A saved file keeps its owner, group and permissions:
// where a new file renamed over it could not have them, or it has a second
// name, or the folder takes no new file, the text is written into the file
// itself.
TEST(SaveTarget, ASaveKeepsTheFileItReplacesAsItWas) {
    if (::geteuid() != 0) GTEST_SKIP() << "gives files to other users, which only the superuser can";
    const User root{kRoot, 0, {}}, nobody{kNobody, kNogroup, {}}, nobodyInTeam{kNobody, kNogroup, {kTeam}};
    struct Case {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t owner;
        gid_t group;
        mode_t mode;
        bool secondName;  // the file has another name in the folder
        User saver;
        bool saved;
        bool inPlace;  // the same file afterwards, not a new one under its name
    };
    const Case cases[] = {
        {"their own file", 0755, kNobody, kNobody, kNogroup, 0640, false, nobody, true, false},
        {"their own read-only file", 0755, kNobody, kNobody, kNogroup, 0444, false, nobody, false, false},
        {"a read-only file, saved by the superuser", 0755, kRoot, kNobody, kNogroup, 0444, false, root, false, false},
        {"another user's file, folder all may write", 0777, kRoot, kOther, kOthers, 0644, false, nobody, false, false},
        {"another user's file, sticky folder", 01777, kRoot, kOther, kOthers, 0644, false, nobody, false, false},
        {"another user's file all may write, sticky folder", 01777, kRoot, kOther, kOthers, 0666, false, nobody, true,
         true},
        {"another user's file of their group", 0777, kRoot, kOther, kTeam, 0664, false, nobodyInTeam, true, true},
        {"their own file of a secondary group", 0755, kNobody, kNobody, kTeam, 0640, false, nobodyInTeam, true, false},
        {"their own file of a group they left", 0755, kNobody, kNobody, kTeam, 0644, false, nobody, true, true},
        {"a user's file, saved by the superuser", 0755, kNobody, kNobody, kTeam, 0640, false, root, true, false},
        {"their own file in a folder they cannot write", 0555, kNobody, kNobody, kNogroup, 0644, false, nobody, true,
         true},
        {"their own file with a second name", 0755, kNobody, kNobody, kNogroup, 0644, true, nobody, true, true},
    };
    test::TempDir dir;
    fs::permissions(dir.path(), fs::perms(0755));
    // A folder that takes no new file keeps a save's copy of the old text in
    // the user's data folder.
    const fs::path data = dir.path() / "data";
    fs::create_directory(data);
    fs::permissions(data, fs::perms(0777));
    struct DataHome {
        explicit DataHome(const fs::path& p) { ::setenv("XDG_DATA_HOME", p.c_str(), 1); }
        ~DataHome() { ::unsetenv("XDG_DATA_HOME"); }
    } dataHome(data);
    int n = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const fs::path folder = dir.path() / std::to_string(++n);
        fs::create_directory(folder);
        const fs::path p = folder / "P.TZL", also = folder / "ALSO.TZL";
        put(p, "old");
        ASSERT_EQ(::chown(p.c_str(), k.owner, k.group), 0);
        ASSERT_EQ(::chmod(p.c_str(), k.mode), 0);
        if (k.secondName) fs::create_hard_link(p, also);
        ASSERT_EQ(::chown(folder.c_str(), k.folderOwner, k.folderOwner == kRoot ? 0 : kNogroup), 0);
        ASSERT_EQ(::chmod(folder.c_str(), k.folderMode), 0);
        const std::set<std::string> names = namesIn(folder);
        struct stat before {};
        ASSERT_EQ(::stat(p.c_str(), &before), 0);

        const std::string text = std::string("new text of ") + k.what;
        EXPECT_EQ(savedAs(k.saver, [&] { return writeFileAtomically(p.string(), text); }), k.saved ? 1 : 0);

        struct stat after {};
        ASSERT_EQ(::stat(p.c_str(), &after), 0);
        EXPECT_EQ(fileBytes(p.string()), k.saved ? text : "old");
        EXPECT_EQ(after.st_uid, k.owner);
        EXPECT_EQ(after.st_gid, k.group);
        EXPECT_EQ(after.st_mode & 07777, k.mode);
        EXPECT_EQ(after.st_ino == before.st_ino, !k.saved || k.inPlace);
        if (k.secondName) EXPECT_EQ(fileBytes(also.string()), fileBytes(p.string()));
        EXPECT_EQ(namesIn(folder), names);  // no temporary file left behind
    }
}

// A file written in place that the disk stops part-way is put back as it was;
// the save fails in any case, and the copy of the old text is removed. Only
// when putting it back fails too does the file keep the part of the new text
// written over the old, and the copy stays.
TEST(SaveTarget, AnInPlaceSaveThatFailsPartWayPutsTheOldBytesBack) {
    const std::string old(3000, 'o'), text(9000, 'n');
    struct Case {
        const char* what;
        bool limit;        // the file-size limit stops the write at 6000 bytes
        int failFromCall;  // the disk refuses the file's writes from this one on (0: never)
        std::string left;
        bool copyLeft;
    };
    const Case cases[] = {
        {"refused before the first byte", false, 1, old, false},
        {"stopped part-way", true, 0, old, false},
        {"stopped part-way, and the old bytes cannot go back", true, 2, text.substr(0, 6000), true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        test::TempDir dir;
        const fs::path p = dir.path() / "P.TZL", also = dir.path() / "ALSO.TZL";
        put(p, old);
        fs::create_hard_link(p, also);  // written in place to keep both names
        int calls = 0;
        setWriteFaultHook([&](const std::string& path) {
            if (path != p.string()) return 0;
            return k.failFromCall && ++calls >= k.failFromCall ? EIO : 0;
        });
        bool saved;
        if (k.limit) {
            test::FileSizeLimit small(6000);
            saved = writeFileAtomically(p.string(), text);
        } else {
            saved = writeFileAtomically(p.string(), text);
        }
        setWriteFaultHook({});
        EXPECT_FALSE(saved);
        EXPECT_EQ(fileBytes(p.string()), k.left);
        EXPECT_EQ(fileBytes(also.string()), k.left);
        std::set<std::string> names{"P.TZL", "ALSO.TZL"};
        if (k.copyLeft) {
            ASSERT_EQ(leftSaveCopies(p.string()).size(), 1u);
            EXPECT_EQ(fileBytes(leftSaveCopies(p.string())[0]), old);
            names.insert(".P.TZL.trazalin-copy");
        }
        EXPECT_EQ(namesIn(dir.path()), names);
    }
}

// After the rename the folder is synced, so a save reported done lasts
// through a crash; a folder that cannot be synced fails the save.
TEST(SaveTarget, TheFolderIsSyncedAfterTheRename) {
    test::TempDir dir;
    const fs::path p = dir.path() / "P.TZL";
    put(p, "old");
    std::vector<std::pair<std::string, std::string>> asked;  // path, the file's text at that moment
    int folderError = 0;
    setWriteFaultHook([&](const std::string& path) {
        asked.emplace_back(path, fileBytes(p.string()));
        return path == dir.path().string() ? folderError : 0;
    });
    EXPECT_TRUE(writeFileAtomically(p.string(), "new"));
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), std::make_pair(dir.path().string(), std::string("new")));

    folderError = EIO;
    EXPECT_FALSE(writeFileAtomically(p.string(), "newer"));
    setWriteFaultHook({});
}
