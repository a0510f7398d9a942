// Saves written into the file itself keep a whole copy of the old text until
// the new one is on the disk; a save or an open takes only regular files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <vector>
#include <string>

#include "platform/RecordFile.h"
#include "platform/SafeSave.h"
#include "store/ProjectLoad.h"
#include "support/ChartBuilder.h"
#include "support/ProgramFixture.h"

using namespace tz;
using tz::test::fileBytes;
namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;

void put(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> s;
    for (const auto& e : fs::directory_iterator(folder)) s.insert(e.path().filename().string());
    return s;
}

// XDG_DATA_HOME set to a folder of the test's while it lives.
struct DataHome {
    fs::path path;
    std::string old;
    bool had;
    explicit DataHome(const fs::path& p) : path(p) {
        fs::create_directories(p);
        fs::permissions(p, fs::perms(0777));
        const char* was = std::getenv("XDG_DATA_HOME");
        had = was != nullptr;
        if (had) old = was;
        ::setenv("XDG_DATA_HOME", p.c_str(), 1);
    }
    ~DataHome() {
        if (had) ::setenv("XDG_DATA_HOME", old.c_str(), 1);
        else ::unsetenv("XDG_DATA_HOME");
    }
};

// How a save is made to write into the file itself.
enum class InPlace {
    SecondName,  // the file has a second name; the copy goes beside it
    ClosedFolder,  // the folder takes no new file; the copy goes to the data folder
};

// A folder with the project P.TZL holding `old`, set up so that a save writes
// into the file itself. For a closed folder the saver must not be the
// superuser: a child that saves becomes nobody first (see becomeSaver).
struct InPlaceProject {
    fs::path folder, project;
    InPlace how;
    InPlaceProject(const fs::path& root, InPlace how, const std::string& old) : how(how) {
        folder = root / (how == InPlace::SecondName ? "linked" : "closed");
        fs::create_directories(folder);
        project = folder / "P.TZL";
        put(project, old);
        if (how == InPlace::SecondName) {
            fs::create_hard_link(project, folder / "ALSO.TZL");
            return;
        }
        if (::geteuid() == 0) {
            EXPECT_EQ(::chown(project.c_str(), kNobody, kNogroup), 0);
            EXPECT_EQ(::chown(folder.c_str(), kNobody, kNogroup), 0);
        }
        fs::permissions(folder, fs::perms(0555));
    }
    ~InPlaceProject() {
        std::error_code ec;
        fs::permissions(folder, fs::perms(0755), ec);
    }
    // In a child process: the user who saves.
    bool becomeSaver() const {
        if (how != InPlace::ClosedFolder || ::geteuid() != 0) return true;
        return ::setgroups(0, nullptr) == 0 && ::setgid(kNogroup) == 0 && ::setuid(kNobody) == 0;
    }
};

// Runs `body` in a child process; its exit status, or 128 + the signal that ended it.
template <class Body>
int inChild(Body&& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Old and new texts that differ in every byte and in length.
std::string textOf(char fill, size_t size) {
    std::string s(size, fill);
    for (size_t i = 0; i < size; i += 97) s[i] = '\n';
    return s;
}

}  // namespace

// A save into the file itself first writes the old text whole as the file's
// save copy, and removes it once the new text is on the disk: beside the file
// when the folder takes new files, else in the user's data folder.
TEST(SaveCopy, AnInPlaceSaveCopiesTheOldTextFirstAndRemovesTheCopyAfter) {
    test::TempDir dir;
    fs::permissions(dir.path(), fs::perms(0755));
    DataHome data(dir.path() / "data");
    const std::string old = textOf('o', 5000), text = textOf('n', 3000);
    for (InPlace how : {InPlace::SecondName, InPlace::ClosedFolder}) {
        SCOPED_TRACE(how == InPlace::SecondName ? "second name" : "closed folder");
        InPlaceProject p(dir.path(), how, old);
        const std::set<std::string> names = namesIn(p.folder);
        const int result = inChild([&] {
            if (!p.becomeSaver()) return 3;
            std::string copyAtWrite;  // the copy's text when the file is written
            setWriteFaultHook([&](const std::string& path) {
                if (path == p.project.string()) {
                    const std::vector<std::string> copies = leftSaveCopies(path);
                    copyAtWrite = copies.size() == 1 ? fileBytes(copies[0]) : "";
                }
                return 0;
            });
            const bool saved = writeFileAtomically(p.project.string(), text);
            return saved && copyAtWrite == old ? 0 : 1;
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(fileBytes(p.project.string()), text);
        EXPECT_TRUE(leftSaveCopies(p.project.string()).empty());
        EXPECT_EQ(namesIn(p.folder), names);
    }
}

// A save the kernel stops at the file-size limit fails as a full disk does:
// the program lives on, the old text stays, and neither a temporary file nor
// a copy is left. A fresh program has the signal's default action (the end of
// the program), as the child here has.
TEST(SaveCopy, AFileSizeLimitFailsTheSaveAndKeepsTheOldText) {
    test::TempDir dir;
    const std::string old = textOf('o', 3000), text = textOf('n', 9000);
    for (bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "in place" : "renamed");
        const fs::path folder = dir.path() / (inPlace ? "in-place" : "renamed");
        fs::create_directories(folder);
        const fs::path p = folder / "P.TZL";
        put(p, old);
        if (inPlace) fs::create_hard_link(p, folder / "ALSO.TZL");
        const std::set<std::string> names = namesIn(folder);
        const int result = inChild([&] {
            ::signal(SIGXFSZ, SIG_DFL);
            rlimit l{};
            ::getrlimit(RLIMIT_FSIZE, &l);
            l.rlim_cur = 6000;
            ::setrlimit(RLIMIT_FSIZE, &l);
            return writeFileAtomically(p.string(), text) ? 0 : errno == EFBIG ? 1 : 2;
        });
        EXPECT_EQ(result, 1);
        EXPECT_EQ(fileBytes(p.string()), old);
        EXPECT_EQ(namesIn(folder), names);
    }
}

// A save to a name that is not a regular file (a FIFO, a device, either
// through a link, a folder) fails and leaves it as it was.
TEST(SaveCopy, ASaveRefusesATargetThatIsNotARegularFile) {
    test::TempDir dir;
    const fs::path fifo = dir.path() / "FIFO.TZL", node = dir.path() / "NODE.TZL", folder = dir.path() / "DIR.TZL";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directory(folder);
    fs::create_symlink(fifo, dir.path() / "TO-FIFO.TZL");
    std::vector<fs::path> targets = {fifo, dir.path() / "TO-FIFO.TZL", folder};
    if (::mknod(node.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) {  // the superuser's own null device
        fs::create_symlink(node, dir.path() / "TO-NODE.TZL");
        targets.push_back(node);
        targets.push_back(dir.path() / "TO-NODE.TZL");
    }
    const std::set<std::string> names = namesIn(dir.path());
    for (const fs::path& p : targets) {
        SCOPED_TRACE(p.filename().string());
        const fs::file_type before = fs::status(p).type();
        EXPECT_FALSE(writeFileAtomically(p.string(), "new"));
        EXPECT_EQ(fs::status(p).type(), before);
        EXPECT_EQ(namesIn(dir.path()), names);
    }
}

// Opening takes only regular files: a FIFO is refused at once (nobody writes
// to it), as is a device or a folder.
TEST(SaveCopy, OpenRefusesWhatIsNotARegularFile) {
    struct OpenTest : test::ProgramFixture {};
    OpenTest t;
    const fs::path fifo = t.dir.path() / "FIFO.TZL", folder = t.dir.path() / "DIR.TZL";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directory(folder);
    for (const std::string& p : {fifo.string(), std::string("/dev/zero"), folder.string()}) {
        SCOPED_TRACE(p);
        t.host.shown.clear();
        EXPECT_FALSE(OpenProject(t.c, p));
        ASSERT_EQ(t.host.shown.size(), 1u);
        EXPECT_EQ(t.host.shown[0].text, "Can't open the project file");
    }
}

// A save killed while it writes into the file itself leaves the file or its
// copy holding the old text whole; Open of the damaged file says where the
// copy is, and the copy opens as the project it was.
TEST(SaveCopy, OpenOfAProjectDamagedByAKilledSaveTellsWhereItsCopyIs) {
    struct OpenTest : test::ProgramFixture {};
    OpenTest t;
    const fs::path folder = t.dir.path() / "projects";
    fs::create_directory(folder);
    const fs::path p = folder / "P.TZL";
    t.c.g.ProjectPath = p.string();
    ASSERT_TRUE(WriteProjectFile(t.c));
    const std::string old = fileBytes(p.string());
    fs::create_hard_link(p, folder / "ALSO.TZL");
    {
        test::ChartBuilder b(t.c);
        b.element("2", test::ChartBuilder::Process, 150350, 800).text("a new box");
    }
    const int result = inChild([&] {
        setWriteFaultHook([&](const std::string& path) {
            if (path == p.string()) {
                // The kernel took part of the new text when the kill came.
                const int fd = ::open(path.c_str(), O_WRONLY);
                const std::string text = BuildProjectText(t.c);
                if (fd < 0 || ::pwrite(fd, text.data(), text.size() / 2, 0) < 0) ::_exit(2);
                ::raise(SIGKILL);
            }
            return 0;
        });
        WriteProjectFile(t.c);
        return 1;
    });
    ASSERT_EQ(result, 128 + SIGKILL);
    const std::vector<std::string> copies = leftSaveCopies(p.string());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(fileBytes(copies[0]), old);

    t.host.shown.clear();
    EXPECT_FALSE(OpenProject(t.c, p.string()));
    ASSERT_EQ(t.host.shown.size(), 2u);
    EXPECT_EQ(t.host.shown[0].text, "Can't open the project file");
    EXPECT_NE(t.host.shown[1].text.find(copies[0]), std::string::npos) << t.host.shown[1].text;
    EXPECT_TRUE(OpenProject(t.c, copies[0]));

    // A project that opens says nothing of copies.
    t.host.shown.clear();
    fs::remove(copies[0]);
    put(p, old);
    EXPECT_TRUE(OpenProject(t.c, p.string()));
    EXPECT_TRUE(t.host.shown.empty());
}

// Saves written into the file itself, each killed (SIGKILL) at a random point:
// before the copy is written or part-way through it, before its folder is
// synced, part-way through the file's own write, or before the copy's removal
// is synced. Every kill leaves the old or the new text whole in the file, or
// the old text whole in its copy. TRAZALIN_SAVE_KILLS sets the kills per mode.
TEST(SaveCopy, InPlaceSavesKilledAtRandomPointsLeaveAWholeText) {
    const char* asked = std::getenv("TRAZALIN_SAVE_KILLS");
    const int kills = asked ? std::max(1, std::atoi(asked)) : 30;
    test::TempDir dir;
    fs::permissions(dir.path(), fs::perms(0755));
    DataHome data(dir.path() / "data");
    const std::string old = textOf('o', 30000), text = textOf('n', 20000);
    std::mt19937 random(38);
    for (InPlace how : {InPlace::SecondName, InPlace::ClosedFolder}) {
        const char* mode = how == InPlace::SecondName ? "second name" : "closed folder";
        SCOPED_TRACE(mode);
        InPlaceProject p(dir.path(), how, old);
        const std::string project = p.project.string();
        int whole = 0, fromCopy = 0, killed = 0;
        for (int round = 0; round < kills; ++round) {
            SCOPED_TRACE(round);
            // The fourth ask is the sync after the copy's removal; after it the
            // save ends, so every round is a kill.
            const int at = std::uniform_int_distribution<int>(1, 4)(random);
            const double part = std::uniform_real_distribution<double>(0, 1)(random);
            const int result = inChild([&] {
                if (!p.becomeSaver()) return 3;
                int asks = 0;
                setWriteFaultHook([&](const std::string& path) {
                    if (++asks < at) return 0;
                    // Part of what this write was to put there reached the disk.
                    const std::string& bytes = path == project ? text : old;
                    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW);
                    if (fd >= 0) {
                        const size_t n = static_cast<size_t>(part * static_cast<double>(bytes.size()));
                        if (::pwrite(fd, bytes.data(), n, 0) < 0) ::_exit(2);
                        ::fsync(fd);
                    }
                    ::raise(SIGKILL);
                    return 0;
                });
                writeFileAtomically(project, text);
                return 1;
            });
            ASSERT_EQ(result, 128 + SIGKILL);
            ++killed;
            const std::string left = fileBytes(project);
            const std::vector<std::string> copies = leftSaveCopies(project);
            bool copyHoldsOld = false;
            for (const std::string& c : copies) copyHoldsOld = copyHoldsOld || fileBytes(c) == old;
            if (left == old || left == text) ++whole;
            else if (copyHoldsOld) ++fromCopy;
            else ADD_FAILURE() << "neither text whole at ask " << at << ", " << left.size() << " bytes left";
            // The next round starts from the old text again, with no copy.
            put(p.project, old);
            for (const std::string& c : copies) fs::remove(c);
        }
        std::printf("%s: %d kills, %d left the file whole, %d left it damaged with the old text in its copy\n",
                    mode, killed, whole, fromCopy);
        EXPECT_GT(fromCopy, 0);
    }
}
