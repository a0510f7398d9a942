// What the disk refuses: work files, the undo snapshot, and saves that die.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "conversion/Driver.h"
#include "state/Context.h"
#include "platform/RecordFile.h"
#include "platform/SafeSave.h"
#include "store/Project.h"
#include "store/ProjectLoad.h"
#include "support/ChartBuilder.h"
#include "support/Presses.h"
#include "support/ProgramFixture.h"
#include "support/WriteFaults.h"

using namespace tz;
using tz::test::fileBytes;
using K = tz::test::ChartBuilder;

namespace {

const char kWorkFileBox[] = "The work file ";
const char kUndoCopyBox[] =
    "The undo copy could not be written to the work folder, so Undo cannot take back this change.";

std::vector<std::string> workFilesOnDisk(const Context& c) {
    std::vector<std::string> v;
    for (FileNo f : kWorkFileOrder) v.push_back(fileBytes(c.store.path(f)));
    return v;
}

struct FailureTest : ::testing::Test, test::ProgramFixture {
    // A process box under the last element, by a press on the canvas.
    void pressBox() {
        c.store.get(F_GENER, c.store.recordCount(F_GENER));
        test::pressCanvas(c, 1, 150350, 0);
    }
    int boxesStartingWith(const std::string& start) const {
        int n = 0;
        for (const auto& b : host.shown) n += b.text.rfind(start, 0) == 0;
        return n;
    }
};

std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> s;
    for (const auto& e : std::filesystem::directory_iterator(folder)) s.insert(e.path().filename().string());
    return s;
}

}  // namespace

// A small disk fills up while the chart grows: the user hears of it once, the
// chart goes on in memory and a save to a disk with room writes all of it;
// the next write puts the work files back whole, and a later failure is told
// again.
TEST_F(FailureTest, WorkFileWriteErrorsAreToldOnceAndNothingIsLost) {
    test::ProgramFixture reference;  // the same presses on a disk with room
    for (int i = 0; i < 12; ++i) test::pressCanvas(reference.c, 1, 150350, 0);
    {
        test::FileSizeLimit small(1500);  // TRABAJ.DAT outgrows it at the fifth box
        for (int i = 0; i < 12; ++i) pressBox();
    }
    ASSERT_EQ(boxesStartingWith(kWorkFileBox), 1);
    for (const auto& b : host.shown) {
        if (b.text.rfind(kWorkFileBox, 0) != 0) continue;
        EXPECT_EQ(b.text, "The work file TRABAJ.DAT could not be written. The chart is kept in memory; save it "
                          "with Save As to a disk that has room.");
        EXPECT_EQ(b.title, "ERROR");
        EXPECT_EQ(b.icon, MsgIcon::Critical);
    }
    EXPECT_NE(workFilesOnDisk(c), workFilesOnDisk(reference.c));  // cut short on disk

    c.g.ProjectPath = dir.file("SAVED.TZL");
    ASSERT_TRUE(WriteProjectFile(c));
    EXPECT_EQ(fileBytes(c.g.ProjectPath), BuildProjectText(reference.c));

    pressBox();
    test::pressCanvas(reference.c, 1, 150350, 0);
    EXPECT_EQ(workFilesOnDisk(c), workFilesOnDisk(reference.c));
    EXPECT_TRUE(c.store.allInStep());

    {
        test::FileSizeLimit small(1500);
        pressBox();
    }
    EXPECT_EQ(boxesStartingWith(kWorkFileBox), 2);
}

// A project opened on a full disk is whole in memory and saves whole.
TEST_F(FailureTest, ProjectOpenedOnAFullDiskStillSavesWhole) {
    for (int i = 0; i < 5; ++i) pressBox();
    const std::string chart = BuildProjectText(c);
    c.g.ProjectPath = dir.file("FIVE.TZL");
    ASSERT_TRUE(WriteProjectFile(c));
    CreateEmptyDiagram(c);
    {
        test::WriteFaults full;
        ASSERT_TRUE(OpenProject(c, dir.file("FIVE.TZL")));
        EXPECT_GT(full.refused, 11);
    }
    ASSERT_EQ(boxesStartingWith(kWorkFileBox), 1);
    EXPECT_EQ(host.shown.back().text, "The work file gener.DAT could not be written: the disk is full. The chart is "
                                      "kept in memory; save it with Save As to a disk that has room.");
    EXPECT_EQ(BuildProjectText(c), chart);
    c.g.ProjectPath = dir.file("AGAIN.TZL");
    ASSERT_TRUE(WriteProjectFile(c));
    EXPECT_EQ(fileBytes(c.g.ProjectPath), chart);
}

// When "desarch" cannot be written, whichever change wrote it, the user is
// told once and Undo restores nothing rather than an older diagram; the next
// snapshot that is written makes Undo take back the last step again.
TEST_F(FailureTest, AFailedUndoCopyNeverBringsBackAnOlderDiagram) {
    test::ProgramFixture other;  // holds a project to open
    test::pressCanvas(other.c, 1, 150350, 0);
    other.c.g.ProjectPath = dir.file("OTHER.TZL");
    ASSERT_TRUE(WriteProjectFile(other.c));

    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"a press", [&] { pressBox(); }},
        {"Draw", [&] {
             c.mesa.controlfuenteText = "x = 1";
             StartConversion(c);
             c.g.Converting = "NO";
         }},
        {"an open", [&] { ASSERT_TRUE(OpenProject(c, dir.file("OTHER.TZL"))); }},
    };
    for (const Change& k : changes) {
        SCOPED_TRACE(k.what);
        CreateEmptyDiagram(c);
        pressBox();  // the snapshot now holds the empty diagram
        host.shown.clear();
        {
            test::WriteFaults full({"desarch"});
            k.make();
            pressBox();  // a second failure in a row is not told again
        }
        EXPECT_EQ(boxesStartingWith(kUndoCopyBox), 1);
        const std::string now = BuildProjectText(c);
        host.shown.clear();
        UndoLastChange(c);
        EXPECT_EQ(BuildProjectText(c), now);
        EXPECT_TRUE(host.shown.empty());

        pressBox();  // written again: Undo takes back this press
        UndoLastChange(c);
        EXPECT_EQ(BuildProjectText(c), now);
        EXPECT_GT(c.store.recordCount(F_GENER), 2);
        {
            test::WriteFaults full({"desarch"});
            pressBox();
        }
        EXPECT_EQ(boxesStartingWith(kUndoCopyBox), 1);  // a new failure is told again
    }
}

// A save killed at any moment leaves the project file whole, old or new; what
// it leaves of its temporary file goes with the next save into the folder, and
// the user's own files there stay. Some saves are held while they write, so
// that kills surely land inside a save; the others die at a random moment.
TEST_F(FailureTest, ASaveKilledAtAnyMomentLeavesNothingBehindTheNextSave) {
    {
        K b(c);
        for (int i = 0; i < 2000; ++i)
            b.element("2" + std::to_string(i), K::Process, 150350, 800).text(std::string(399, 'a' + i % 26));
    }
    const std::filesystem::path folder = dir.path() / "projects";
    std::filesystem::create_directory(folder);
    c.g.ProjectPath = (folder / "BIG.TZL").string();
    std::ofstream(folder / ".tz-backup", std::ios::binary) << "the user's own";
    const std::set<std::string> kept = {"BIG.TZL", ".tz-backup"};
    const std::string old = "an older project";
    const std::string big = BuildProjectText(c);
    ASSERT_GT(big.size(), 900000u);

    std::mt19937 random(18);
    int leftovers = 0;
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        std::ofstream(c.g.ProjectPath, std::ios::binary | std::ios::trunc) << old;
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            close(ready[0]);
            if (round % 3 == 0) {
                setWriteFaultHook([&](const std::string& path) {
                    if (path == c.g.ProjectPath && write(ready[1], "x", 1) == 1) pause();
                    return 0;
                });
            } else if (write(ready[1], "x", 1) != 1) {
                _exit(1);
            }
            for (;;) WriteProjectFile(c);  // saves until it is killed
        }
        close(ready[1]);
        char x;
        ASSERT_EQ(read(ready[0], &x, 1), 1);
        close(ready[0]);
        if (round % 3 != 0) usleep(std::uniform_int_distribution<useconds_t>(0, 40000)(random));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);

        const std::string project = fileBytes(c.g.ProjectPath);
        EXPECT_TRUE(project == old || project == big) << project.size();
        leftovers += namesIn(folder).size() > kept.size();
        ASSERT_TRUE(WriteProjectFile(c));
        EXPECT_EQ(namesIn(folder), kept);
        EXPECT_EQ(fileBytes(c.g.ProjectPath), big);
    }
    EXPECT_GE(leftovers, 4);  // the held saves did leave theirs
    EXPECT_EQ(fileBytes((folder / ".tz-backup").string()), "the user's own");
}

// The name a save gives its temporary file in the folder, seen while it writes.
std::string temporaryNameOfASave(const test::TempDir& dir) {
    std::string name;
    const std::set<std::string> before = namesIn(dir.path());
    setWriteFaultHook([&](const std::string&) {
        for (const std::string& n : namesIn(dir.path()))
            if (!before.count(n) && n != "NAMED.TZL") name = n;
        return 0;
    });
    const bool saved = writeFileAtomically(dir.file("NAMED.TZL"), "x");
    setWriteFaultHook({});
    deleteFile(dir.file("NAMED.TZL"));
    EXPECT_TRUE(saved && !name.empty());
    return name;
}

// Another save into the same folder is running while this one cleans up: its
// temporary file is locked, and it stays; a dead save's goes. Files the program
// did not make stay, whatever their names look like.
TEST(SaveTemporaryFiles, OnlyDeadSavesLeftoversAreRemoved) {
    test::TempDir dir;
    auto put = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir.file(name), std::ios::binary) << text;
    };
    const std::string dead = temporaryNameOfASave(dir);
    std::string unchecked = dead;  // the program's name with a check that does not hold
    unchecked.back() = unchecked.back() == 'a' ? 'b' : 'a';
    const std::set<std::string> users = {".tz-backup",           ".tz-dead01", ".tz-a_b-cd",
                                         ".tz-toolong7",         unchecked,    ".trazalin-save-0123456789.abcdef",
                                         ".trazalin-save-backup"};
    for (const std::string& n : users) put(n, "the user's own " + n);
    put(dead, "a dead save's half");
    put("P.TZL", "old");

    std::string running;
    bool nested = false;
    const std::set<std::string> before = namesIn(dir.path());
    setWriteFaultHook([&](const std::string&) {
        if (nested) return 0;
        nested = true;
        for (const std::string& n : namesIn(dir.path()))
            if (!before.count(n)) running = n;
        EXPECT_TRUE(writeFileAtomically(dir.file("Q.TZL"), "another save"));
        EXPECT_TRUE(fileExists(dir.file(running))) << running;
        EXPECT_FALSE(fileExists(dir.file(dead)));
        return 0;
    });
    const bool saved = writeFileAtomically(dir.file("P.TZL"), "new");
    setWriteFaultHook({});
    ASSERT_TRUE(saved);
    ASSERT_FALSE(running.empty());

    std::set<std::string> expected = users;
    expected.insert({"P.TZL", "Q.TZL"});
    EXPECT_EQ(namesIn(dir.path()), expected);
    for (const std::string& n : users) EXPECT_EQ(fileBytes(dir.file(n)), "the user's own " + n);
    EXPECT_EQ(fileBytes(dir.file("P.TZL")), "new");
    EXPECT_EQ(fileBytes(dir.file("Q.TZL")), "another save");
}
