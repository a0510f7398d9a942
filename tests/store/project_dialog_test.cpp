#include <gtest/gtest.h>

#include <fstream>

#include "core/Context.h"
#include "platform/RecordFile.h"
#include "shell/StartUp.h"
#include "store/Project.h"
#include "store/ProjectDialog.h"
#include "store/Template.h"
#include "support/ChartBuilder.h"
#include "support/ProgramFixture.h"

using namespace tz;
using tz::test::fileBytes;
using K = tz::test::ChartBuilder;

namespace {

const std::string kEmpty(kEmptyDiagramTemplate.begin(), kEmptyDiagramTemplate.end());

struct DialogTest : ::testing::Test, test::ProgramFixture {
    DialogTest() { c.g.WindowOrder = {kCanvasWindow, kToolWindow, kMainWindow}; }
};

}  // namespace

TEST_F(DialogTest, NameCheck) {
    struct Case {
        std::string typed;
        bool save;
        bool accepted;
        std::string box;     // the name box afterwards
        bool toolToFront;    // a refusal by the scan in save mode
    };
    const std::string n30(30, 'a'), n31(31, 'a'), n45(45, 'a'), n46(46, 'a');
    const Case cases[] = {
        {"abc", true, true, "ABC.TZL", false},
        {"abc", false, true, "abc.TZL", false},
        {"abc ", true, true, "ABC.TZL", false},
        {" abc", true, false, " abc", true},
        {" abc", false, false, " abc", false},
        {"a b", true, false, "a b", true},
        {"a*b", true, false, "a*b", true},
        {"a?b", false, false, "a?b", false},
        {n30, true, true, std::string(30, 'A') + ".TZL", false},
        {n31, true, false, n31, false},
        {n45, false, true, n45 + ".TZL", false},
        {n46, false, false, n46, false},
        {"a.b.c", true, false, "a.b.c", false},
        {"a.b", true, true, "a.b", false},
        {"a.b.c.d", true, true, "a.b.c.d", false},
        {"notes.txt", true, true, "notes.txt", false},
        {"", true, false, "", false},
        {"   ", false, false, "   ", false},
        // Names that would reach another folder, or no file at all.
        {"../../x.tzl", true, false, "../../x.tzl", true},
        {"a/b.tzl", false, false, "a/b.tzl", false},
        {"a\\b.tzl", true, false, "a\\b.tzl", true},
        {"c:x.tzl", true, false, "c:x.tzl", true},
        {"a\tb", true, false, "a\tb", true},
    };
    LoadProjectDialog(c);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed + (k.save ? " (save)" : " (open)"));
        c.dialogo.Text1 = k.typed;
        c.g.WindowOrder = {kCanvasWindow, kToolWindow, kMainWindow};
        host.shown.clear();
        EXPECT_EQ(CheckProjectName(c, k.save), k.accepted);
        EXPECT_EQ(c.dialogo.Text1, k.box);
        if (k.accepted) {
            EXPECT_TRUE(host.shown.empty());
        } else {
            ASSERT_EQ(host.shown.size(), 1u);
            EXPECT_EQ(host.shown[0].text, "NAME NOT ALLOWED");
            EXPECT_EQ(host.shown[0].title, "ERROR");
            EXPECT_EQ(host.shown[0].icon, MsgIcon::None);
        }
        EXPECT_EQ(c.g.WindowOrder.front() == kToolWindow, k.toolToFront);
    }
}

TEST_F(DialogTest, FileListMatchesThePatternWithoutRegardToCaseAndKeepsNames) {
    for (const char* f : {"b.TZL", "a.tzl", "c.txt", "PROGRAM1.TZL.bak"}) std::ofstream(dir.file(f)) << "x";
    LoadProjectDialog(c);
    EXPECT_EQ(c.dialogo.Caption, "Save");
    EXPECT_EQ(c.dialogo.Text1, "Program1.tzl");
    EXPECT_EQ(c.dialogo.Files, (std::vector<std::string>{"a.tzl", "b.TZL"}));
    PickProjectFile(c, 0);
    EXPECT_EQ(c.dialogo.Text1, "a.tzl");
}

TEST_F(DialogTest, SaveAsWritesIntoTheChosenFolderAndFollowsAfterSaveAction) {
    { K b(c); b.element("2", K::Process, 150350, 800); }
    const std::string chart = BuildProjectText(c);
    test::TempDir other;  // a folder whose name has lower-case letters
    ShowSaveProjectDialog(c);
    EXPECT_EQ(c.g.AfterSaveAction, 9);
    EXPECT_TRUE(c.dialogo.Visible);
    FollowProjectFolder(c, other.folder());
    c.dialogo.Text1 = "demo";
    SaveProjectFromDialog(c);
    EXPECT_EQ(c.g.ProjectPath, other.folder() + "DEMO.TZL");
    EXPECT_EQ(fileBytes(other.file("DEMO.TZL")), chart);
    EXPECT_EQ(c.g.ProjectFileExists, 0);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].text, "File saved. ");
    EXPECT_EQ(host.shown[0].title, "Trazalin");
    EXPECT_FALSE(c.dialogo.Loaded);
    EXPECT_EQ(BuildProjectText(c), chart);  // 9: the saved diagram stays
    EXPECT_FALSE(IsNeverNamedProject(c));

    // Saved again under a listed name: the file is known to exist.
    ShowSaveProjectDialog(c);
    FollowProjectFolder(c, other.folder());
    c.dialogo.Text1 = "demo.tzl";
    SaveProjectFromDialog(c);
    EXPECT_EQ(c.g.ProjectFileExists, 1);

    // 1: the dialog turns to opening, with a name that joins the folder once.
    c.g.AfterSaveAction = 1;
    LoadProjectDialog(c);
    FollowProjectFolder(c, other.folder());
    c.dialogo.Text1 = "x";
    SaveProjectFromDialog(c);
    EXPECT_TRUE(c.dialogo.Loaded);
    EXPECT_EQ(c.dialogo.Caption, "Open File");
    EXPECT_TRUE(c.dialogo.OpenVisible);
    EXPECT_FALSE(c.dialogo.SaveVisible);
    EXPECT_EQ(c.dialogo.Text1, "program1.tzl");
    EXPECT_EQ(c.g.AfterSaveAction, 0);
    CancelProjectDialog(c);

    // 2: the program ends after the save.
    c.g.AfterSaveAction = 2;
    LoadProjectDialog(c);
    FollowProjectFolder(c, other.folder());
    c.dialogo.Text1 = "y";
    SaveProjectFromDialog(c);
    EXPECT_TRUE(c.g.ProgramEndRequested);
    c.g.ProgramEndRequested = false;

    // Any other value: a new empty diagram.
    c.g.AfterSaveAction = 5;
    LoadProjectDialog(c);
    FollowProjectFolder(c, other.folder());
    c.dialogo.Text1 = "z";
    SaveProjectFromDialog(c);
    EXPECT_EQ(fileBytes(other.file("Z.TZL")), chart);
    EXPECT_EQ(BuildProjectText(c), kEmpty);
    EXPECT_TRUE(IsNeverNamedProject(c));
    EXPECT_EQ(fileBytes(dir.file("desarch")), kEmpty);
}

TEST_F(DialogTest, FailedSaveSaysSoAndDoesNothingAfter) {
    { K b(c); b.element("2", K::Process, 150350, 800); }
    c.g.AfterSaveAction = 2;
    LoadProjectDialog(c);
    FollowProjectFolder(c, dir.folder() + "gone");
    c.dialogo.Text1 = "demo";
    SaveProjectFromDialog(c);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].text, "File not saved");
    EXPECT_EQ(host.shown[0].title, "ERROR");
    EXPECT_FALSE(c.g.ProgramEndRequested);
    EXPECT_TRUE(c.dialogo.Loaded);
}

TEST_F(DialogTest, OpenLoadsTheNamedFileAndSaveWritesInPlace) {
    { K b(c); b.element("2", K::While, 150350, 800); }
    const std::string chart = BuildProjectText(c);
    c.g.ProjectPath = dir.file("DEMO.TZL");
    SaveProjectInPlace(c);  // named: written in place, nothing asked
    EXPECT_TRUE(host.shown.empty());
    EXPECT_EQ(fileBytes(dir.file("DEMO.TZL")), chart);

    CreateEmptyDiagram(c);
    SaveProjectInPlace(c);  // never named: the dialog, as Save As
    EXPECT_TRUE(c.dialogo.Visible);
    EXPECT_EQ(c.g.AfterSaveAction, 9);
    CancelProjectDialog(c);

    ShowOpenProjectDialog(c);
    EXPECT_EQ(c.dialogo.Caption, "Input File");
    EXPECT_TRUE(c.dialogo.OpenVisible);
    c.dialogo.Text1 = "DEMO.TZL";
    OpenProjectFromDialog(c);
    EXPECT_FALSE(c.dialogo.Loaded);
    EXPECT_EQ(BuildProjectText(c), chart);
    EXPECT_EQ(c.g.ProjectPath, dir.file("DEMO.TZL"));

    // A name that names no file: refused by the loader, the project stays.
    ShowOpenProjectDialog(c);
    c.dialogo.Text1 = "none";
    OpenProjectFromDialog(c);
    EXPECT_EQ(host.shown.back().text, "Can't open the project file");
    EXPECT_EQ(c.g.ProjectPath, dir.file("DEMO.TZL"));
    EXPECT_EQ(BuildProjectText(c), chart);
}
