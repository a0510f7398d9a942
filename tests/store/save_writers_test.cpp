// One project, one writer, and save copies that tell the truth: two programs
// saving one project at once never mix their texts; a save copy is named only
// once it is whole; Open names the copies left beside a project, removes the
// needless ones, and says when another copy of the program has it open.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/RecordFile.h"
#include "platform/SafeSave.h"
#include "store/Project.h"
#include "store/ProjectLoad.h"
#include "support/ChartBuilder.h"
#include "support/ProgramFixture.h"

using namespace tz;
using tz::test::fileBytes;
namespace fs = std::filesystem;

namespace {

void put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary | std::ios::trunc) << text; }

std::string textOf(char fill, size_t size) {
    std::string s(size, fill);
    for (size_t i = 0; i < size; i += 97) s[i] = '\n';
    return s;
}

// A child process that runs `body` once every write end of the pipe
// `go` is closed: the parent closes its own to start the children at once.
pid_t startWaitingChild(const int go[2], const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(go[1]);
        const int ready = go[0];
        char b;
        (void)::read(ready, &b, 1);
        ::_exit(body());
    }
    return pid;
}

int exitOf(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

// Two programs save one project written in place (it has a second name) at
// the same moment, a long text and a short one: each pair leaves one text
// whole, or one save refused and the other's text whole; no copy stays.
// TRAZALIN_SAVE_PAIRS sets the number of pairs.
TEST(SaveWriters, TwoProgramsSavingOneProjectInPlaceNeverMixTheirTexts) {
    const char* asked = std::getenv("TRAZALIN_SAVE_PAIRS");
    const int pairs = asked ? std::max(1, std::atoi(asked)) : 100;
    test::TempDir dir;
    const fs::path p = dir.path() / "P.TZL";
    const std::string old = textOf('o', 200000), longText = textOf('l', 800000), shortText = textOf('s', 300000);
    put(p, old);
    fs::create_hard_link(p, dir.path() / "ALSO.TZL");
    int longLast = 0, shortLast = 0, refused = 0;
    for (int pair = 0; pair < pairs; ++pair) {
        SCOPED_TRACE(pair);
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        auto save = [&](const std::string& text) {
            return [&p, text] { return writeFileAtomically(p.string(), text) ? 0 : 1; };
        };
        const pid_t a = startWaitingChild(go, save(longText));
        const pid_t b = startWaitingChild(go, save(shortText));
        ::close(go[0]);
        ::close(go[1]);  // both go
        const int ra = exitOf(a), rb = exitOf(b);
        ASSERT_LE(ra, 1);
        ASSERT_LE(rb, 1);
        const std::string left = fileBytes(p.string());
        const bool isLong = left == longText, isShort = left == shortText;
        ASSERT_TRUE(isLong || isShort) << left.size() << " bytes, neither text whole";
        if (ra != 0 || rb != 0) {
            ++refused;
            EXPECT_TRUE(ra == 0 ? isLong : isShort);
        }
        (isLong ? longLast : shortLast)++;
        EXPECT_TRUE(leftSaveCopies(p.string()).empty());
        EXPECT_EQ(fs::hard_link_count(p), 2u);
    }
    std::printf("%d pairs: the long text last %d, the short text last %d, %d with one save refused\n", pairs,
                longLast, shortLast, refused);
}

// A save killed while it writes its copy leaves no copy under a copy's name:
// the file keeps its old text and nothing claims to hold it.
TEST(SaveWriters, ACopyIsNamedOnlyOnceItIsWhole) {
    test::TempDir dir;
    const fs::path p = dir.path() / "P.TZL";
    const std::string old = textOf('o', 50000);
    put(p, old);
    fs::create_hard_link(p, dir.path() / "ALSO.TZL");
    for (double part : {0.0, 0.5}) {
        const pid_t child = ::fork();
        if (child == 0) {
            setWriteFaultHook([&](const std::string& path) {
                const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW);
                if (fd >= 0 && ::pwrite(fd, old.data(), static_cast<size_t>(part * old.size()), 0) < 0) ::_exit(2);
                ::raise(SIGKILL);
                return 0;
            });
            writeFileAtomically(p.string(), "new");
            ::_exit(1);
        }
        ASSERT_EQ(exitOf(child), 128 + SIGKILL);
        EXPECT_EQ(fileBytes(p.string()), old);
        EXPECT_TRUE(leftSaveCopies(p.string()).empty());
    }
    // The dead save's temporary file goes with the next save.
    EXPECT_TRUE(writeFileAtomically(p.string(), "new"));
    int names = 0;
    for (const auto& e : fs::directory_iterator(dir.path())) names += e.is_regular_file() ? 1 : 0;
    EXPECT_EQ(names, 2);
}

namespace {

struct OpenCopiesTest : ::testing::Test, test::ProgramFixture {
    fs::path p;
    std::string older, newer;
    void SetUp() override {
        p = dir.path() / "P.TZL";
        c.g.ProjectPath = p.string();
        ASSERT_TRUE(WriteProjectFile(c));
        older = fileBytes(p.string());
        {
            test::ChartBuilder b(c);
            b.element("2", test::ChartBuilder::Process, 150350, 800).text("a new box");
        }
        newer = BuildProjectText(c);
        put(p, newer);
        host.shown.clear();
    }
    std::string copyName(int n = 1) {
        const std::string first = saveCopyCandidates(p.string()).at(0);
        return n == 1 ? first : first + "-" + std::to_string(n);
    }
};

}  // namespace

// Open names a copy left beside a project it opens: a whole earlier text, as
// an in-place save cut short leaves it (the new text, the old one's tail after
// it, the copy of the old text).
TEST_F(OpenCopiesTest, OpenNamesACopyLeftBesideAProjectItOpens) {
    // The shorter text written over the longer one, cut short before the file was cut to its length.
    ASSERT_LT(older.size(), newer.size());
    put(p, older + newer.substr(older.size()));
    put(copyName(), newer);
    ASSERT_TRUE(OpenProject(c, p.string()));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_NE(host.shown[0].text.find(copyName()), std::string::npos) << host.shown[0].text;
    EXPECT_EQ(BuildProjectText(c), older);
    EXPECT_TRUE(fs::exists(copyName()));
}

// A copy that holds the file's own text, or nothing, is removed at Open and
// not named; a copy that holds another text stays and is named.
TEST_F(OpenCopiesTest, NeedlessCopiesGoAtOpen) {
    put(copyName(), newer);
    put(copyName(2), "");
    put(copyName(3), older);
    ASSERT_TRUE(OpenProject(c, p.string()));
    EXPECT_FALSE(fs::exists(copyName()));
    EXPECT_FALSE(fs::exists(copyName(2)));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_NE(host.shown[0].text.find(copyName(3)), std::string::npos);
    EXPECT_EQ(host.shown[0].text.find(copyName() + "\n"), std::string::npos);

    fs::remove(copyName(3));
    host.shown.clear();
    ASSERT_TRUE(OpenProject(c, p.string()));
    EXPECT_TRUE(host.shown.empty());
}

// With many copies in place an in-place save still makes its own and
// succeeds; a project named with 250 characters gets copies whose names fit.
TEST(SaveWriters, ManyCopiesOrALongNameNeverFailASave) {
    test::TempDir dir;
    for (const std::string name : {std::string("P.TZL"), std::string(246, 'n') + ".TZL"}) {
        SCOPED_TRACE(name.size());
        const fs::path p = dir.path() / name;
        put(p, "old");
        fs::create_hard_link(p, dir.path() / ("L" + std::to_string(name.size())));
        const std::string first = saveCopyCandidates(p.string()).at(0);
        EXPECT_LE(fs::path(first).filename().string().size() + 6, 255u);
        for (int n = 1; n <= 45; ++n) put(n == 1 ? first : first + "-" + std::to_string(n), "copy " + std::to_string(n));
        ASSERT_EQ(leftSaveCopies(p.string()).size(), 45u);
        // A copy made and then removed by the save: the folder ends as it began.
        std::string copyAtWrite;
        setWriteFaultHook([&](const std::string& path) {
            if (path == p.string())
                for (const std::string& c : leftSaveCopies(p.string()))
                    if (fileBytes(c) == "old") copyAtWrite = c;
            return 0;
        });
        EXPECT_TRUE(writeFileAtomically(p.string(), "new"));
        setWriteFaultHook(nullptr);
        EXPECT_EQ(fileBytes(p.string()), "new");
        EXPECT_FALSE(copyAtWrite.empty());
        EXPECT_LE(fs::path(copyAtWrite).filename().string().size(), 255u);
        EXPECT_EQ(leftSaveCopies(p.string()).size(), 45u);
        // A rename save of the long name as well.
        fs::remove(dir.path() / ("L" + std::to_string(name.size())));
        EXPECT_TRUE(writeFileAtomically(p.string(), "newer"));
        EXPECT_EQ(fileBytes(p.string()), "newer");
    }
}

// Open tells the user when another copy of the program has the project open,
// and stops telling once that program has let it go.
TEST_F(OpenCopiesTest, OpenSaysWhenAnotherProgramHasTheProjectOpen) {
    int held[2], release[2];
    ASSERT_EQ(::pipe(held), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The parent's end of each pipe closes here, so that the parent's
        // close of its write end is the end of the child's read.
        ::close(release[1]);
        ::close(held[0]);
        ProjectInUse mark;
        mark.mark(p.string());
        (void)::write(held[1], "x", 1);
        char b;
        (void)::read(release[0], &b, 1);
        ::_exit(0);
    }
    ::close(release[0]);
    ::close(held[1]);
    char b;
    ASSERT_EQ(::read(held[0], &b, 1), 1);
    ASSERT_TRUE(OpenProject(c, p.string()));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].text.rfind("This project is open in another copy of Trazalin", 0), 0u);
    // This program's own mark is no other's.
    host.shown.clear();
    ASSERT_TRUE(OpenProject(c, p.string()));
    EXPECT_EQ(host.shown.size(), 1u);
    ::close(release[1]);
    EXPECT_EQ(exitOf(other), 0);
    host.shown.clear();
    ASSERT_TRUE(OpenProject(c, p.string()));
    EXPECT_TRUE(host.shown.empty());
}
