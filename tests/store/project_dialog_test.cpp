/*
 * Checks the project dialog. A name is typed and checked for Save or for Open, the folder is
 * listed, Save As writes into a chosen folder, and AfterSaveAction decides what happens after a
 * good save. Failed or read-only saves must leave the path, the caption and the diagram unchanged,
 * and the program's own files in the work folder are refused as project names. Each test loads or
 * shows the dialog, sets the folder with FollowProjectFolder, fills Text1 and runs the save or
 * open command. The results are read from host.shown, from c.g and from file bytes. The fixture
 * puts the canvas window first, so a refusal that raises the tool window can be seen.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "state/Context.h"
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

// The template's bytes as text: what BuildProjectText and desarch must hold after a new empty
// diagram is made.
const std::string kEmpty(kEmptyDiagramTemplate.begin(), kEmptyDiagramTemplate.end());

struct DialogTest : ::testing::Test, test::ProgramFixture {
    // With the canvas first, front() == kToolWindow holds only when a check has raised the tool
    // window.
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
    // Save upper-cases the name and appends .TZL ("abc" becomes "ABC.TZL"), while Open keeps the
    // case. A trailing space is dropped in save mode, but a leading one is refused. Save allows 30
    // characters and refuses 31; Open allows 45 and refuses 46. A name with a dot keeps its text
    // and gets no .TZL. Only refusals by the character scan in save mode raise the tool window;
    // the length and dot refusals do not.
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
        // The window order is reset for each case, because a refusal in the previous case may have
        // changed it.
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
    // Only whole names ending in .tzl, in any case, are listed, sorted and spelled as on disk, so
    // "PROGRAM1.TZL.bak" and "c.txt" are left out.
    for (const char* f : {"b.TZL", "a.tzl", "c.txt", "PROGRAM1.TZL.bak"}) std::ofstream(dir.file(f)) << "x";
    LoadProjectDialog(c);
    EXPECT_EQ(c.dialogo.Caption, "Save");
    EXPECT_EQ(c.dialogo.Text1, "Program1.tzl");
    EXPECT_EQ(c.dialogo.Files, (std::vector<std::string>{"a.tzl", "b.TZL"}));
    // Picking entry 0 copies the listed name into the name box as it stands.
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
    // The folder's lower-case letters must survive: the expected path joins the folder as given
    // with the upper-cased name.
    FollowProjectFolder(c, other.folder());
    c.dialogo.Text1 = "demo";
    SaveProjectFromDialog(c);
    EXPECT_EQ(c.g.ProjectPath, other.folder() + "DEMO.TZL");
    EXPECT_EQ(fileBytes(other.file("DEMO.TZL")), chart);
    // 0 because DEMO.TZL was not in the dialog's listing when the save was made.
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
    // DEMO.TZL was written before this dialog was loaded, so the name is now in the listing and
    // the save counts as replacing a file.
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
    // Reset so that the later parts of the test do not carry the end request.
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
    // The folder "gone" does not exist, so the write fails. AfterSaveAction 2 must then not end
    // the program, and the dialog stays loaded.
    FollowProjectFolder(c, dir.folder() + "gone");
    c.dialogo.Text1 = "demo";
    SaveProjectFromDialog(c);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].text, "File not saved");
    EXPECT_EQ(host.shown[0].title, "ERROR");
    EXPECT_FALSE(c.g.ProgramEndRequested);
    EXPECT_TRUE(c.dialogo.Loaded);
}

// A read-only project stays as it was, also when the superuser saves it.
TEST_F(DialogTest, SaveOverAReadOnlyProjectSaysSoAndLeavesIt) {
    c.g.ProjectPath = dir.file("READONLY.TZL");
    { std::ofstream(c.g.ProjectPath, std::ios::binary) << "the project as it was"; }
    // The project file is made read-only. Comparing its bytes and its mode after the save shows
    // that the save neither wrote through the file nor changed its permissions.
    std::filesystem::permissions(c.g.ProjectPath, std::filesystem::perms(0444));
    { K b(c); b.element("2", K::Process, 150350, 800); }
    SaveProjectInPlace(c);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].text, "File not saved");
    EXPECT_EQ(host.shown[0].title, "ERROR");
    EXPECT_EQ(fileBytes(c.g.ProjectPath), "the project as it was");
    EXPECT_EQ(std::filesystem::status(c.g.ProjectPath).permissions(), std::filesystem::perms(0444));
}

// A file that was never written does not name the diagram: the path, the
// caption and the next in-place save stay with the project as it was.
TEST_F(DialogTest, FailedSaveAsLeavesTheProjectNamedAsBefore) {
    { K b(c); b.element("2", K::Process, 150350, 800); }
    const std::string chart = BuildProjectText(c);
    struct Case {
        const char* what;
        bool named;           // the diagram was saved under a name before
        int afterSave;        // what Save As would do after a good save
        const char* folder;   // where the dialog tries to write
        const char* typed;
    };
    // The write fails through a missing folder, a missing nested folder, or a directory named
    // BLOCK.TZL in the way, with each follow-up action.
    const Case cases[] = {
        {"never named, missing folder", false, 9, "gone", "demo"},
        {"named, missing folder", true, 9, "gone", "demo"},
        {"named, exit prompt", true, 2, "gone", "demo.tzl"},
        {"named, new diagram after", true, 5, "gone/deeper", "other.tzl"},
        {"named, a folder in the way", true, 9, "", "BLOCK.TZL"},
    };
    std::filesystem::create_directory(dir.file("BLOCK.TZL"));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        if (k.named) {
            c.g.ProjectPath = dir.file("OLD.TZL");
            ASSERT_TRUE(WriteProjectFile(c));
        } else {
            // A never-named project is PROGRAM1.TZL in the work folder, with the Untitled caption.
            c.g.ProjectPath = c.g.WorkFolder + "PROGRAM1.TZL";
            c.mesa.window.Caption = "Project -> Untitled ";
        }
        // Set to 1 beforehand, so the test can see that a failed save does not reset it.
        c.g.ProjectFileExists = 1;
        const std::string path = c.g.ProjectPath, caption = c.mesa.window.Caption;
        c.g.AfterSaveAction = k.afterSave;
        LoadProjectDialog(c);
        c.dialogo.Visible = true;
        FollowProjectFolder(c, dir.file(k.folder));
        c.dialogo.Text1 = k.typed;
        c.dialogo.Files = {k.typed};  // listed: the save would replace it
        host.shown.clear();
        SaveProjectFromDialog(c);
        ASSERT_EQ(host.shown.size(), 1u);
        EXPECT_EQ(host.shown[0].text, "File not saved");
        EXPECT_EQ(c.g.ProjectPath, path);
        EXPECT_EQ(c.mesa.window.Caption, caption);
        EXPECT_EQ(c.g.ProjectFileExists, 1);
        EXPECT_EQ(IsNeverNamedProject(c), !k.named);
        EXPECT_TRUE(c.dialogo.Loaded);
        EXPECT_FALSE(c.g.ProgramEndRequested);
        EXPECT_EQ(BuildProjectText(c), chart);  // no new diagram either
        CancelProjectDialog(c);
        if (k.named) {
            // The next Save writes the project it always named.
            std::filesystem::remove(dir.file("OLD.TZL"));
            host.shown.clear();
            SaveProjectInPlace(c);
            EXPECT_TRUE(host.shown.empty());
            EXPECT_EQ(fileBytes(dir.file("OLD.TZL")), chart);
        }
    }
}

// The template of every new diagram, the undo snapshot and the work files are
// the program's own: no project is saved over them in the work folder.
TEST_F(DialogTest, ProgramFilesInTheWorkFolderAreNoProjectNames) {
    // The template file is created, so that a save which overwrote it would show up in
    // programFiles().
    std::ofstream(dir.file("inic.lzt"), std::ios::binary) << kEmpty;
    { K b(c); b.element("2", K::Process, 150350, 800); }
    const std::string chart = BuildProjectText(c);
    test::TempDir other;
    // A symlink to the work folder, for reaching it by another path.
    std::filesystem::create_directory_symlink(dir.path(), other.path() / "link");
    auto programFiles = [&] {
        std::vector<std::string> v{fileBytes(dir.file("inic.lzt")), fileBytes(dir.file("desarch"))};
        for (FileNo f : kWorkFileOrder) v.push_back(fileBytes(c.store.path(f)));
        return v;
    };
    struct Case {
        std::string folder, typed;
        bool refused;
    };
    const std::string work = dir.folder(), elsewhere = other.folder();
    // Refusal ignores case ("INIC.LZT", "casoe.dat") and sees through "./" and the symlink.
    // "desarch." and "inic.tzl" are other names, plain "desarch" is saved as DESARCH.TZL, and the
    // same names in another folder are allowed.
    const Case cases[] = {
        {work, "inic.lzt", true},
        {work, "INIC.LZT", true},
        {work, "desarch.", false},  // another file
        {work, "gener.DAT", true},
        {work, "TRABAUX.DAT", true},
        {work, "casoe.dat", true},
        {work + "./", "IF.DAT", true},
        {other.file("link"), "WHILE.DAT", true},  // the work folder by another path
        {work, "inic.tzl", false},
        {work, "desarch", false},  // becomes "DESARCH.TZL"
        {elsewhere, "inic.lzt", false},
        {elsewhere, "gener.DAT", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.folder + " " + k.typed);
        const std::vector<std::string> before = programFiles();
        const std::string path = c.g.ProjectPath;
        c.g.AfterSaveAction = 9;
        LoadProjectDialog(c);
        FollowProjectFolder(c, k.folder);
        c.dialogo.Text1 = k.typed;
        c.g.WindowOrder = {kCanvasWindow, kToolWindow, kMainWindow};
        host.shown.clear();
        SaveProjectFromDialog(c);
        ASSERT_EQ(host.shown.size(), 1u);
        if (k.refused) {
            EXPECT_EQ(host.shown[0].text, "NAME NOT ALLOWED");
            EXPECT_EQ(host.shown[0].title, "ERROR");
            EXPECT_TRUE(c.dialogo.Loaded);
            EXPECT_EQ(c.dialogo.Text1, k.typed);
            // Unlike the character scan in NameCheck, this refusal leaves the canvas in front.
            EXPECT_EQ(c.g.WindowOrder.front(), kCanvasWindow);
            EXPECT_EQ(c.g.ProjectPath, path);
            CancelProjectDialog(c);
        } else {
            EXPECT_EQ(host.shown[0].text, "File saved. ");
            EXPECT_EQ(fileBytes(c.g.ProjectPath), chart);
        }
        // In every case, refused or saved, no program file changed.
        EXPECT_EQ(programFiles(), before);
        EXPECT_EQ(BuildProjectText(c), chart);
    }
    // Opening keeps every name: nothing is written by it.
    ShowOpenProjectDialog(c);
    c.dialogo.Text1 = "inic.lzt";
    // Opening reads and writes nothing, so the check in open mode lets a program file's name
    // through.
    EXPECT_TRUE(CheckProjectName(c, false));
    // A new diagram is still the empty one.
    CancelProjectDialog(c);
    // After all the saves, a new diagram still comes from an untouched template.
    c.g.AfterSaveAction = 5;
    LoadProjectDialog(c);
    FollowProjectFolder(c, other.folder());
    c.dialogo.Text1 = "last";
    SaveProjectFromDialog(c);
    EXPECT_EQ(BuildProjectText(c), kEmpty);
    EXPECT_EQ(fileBytes(dir.file("desarch")), kEmpty);
}

TEST_F(DialogTest, OpenLoadsTheNamedFileAndSaveWritesInPlace) {
    { K b(c); b.element("2", K::While, 150350, 800); }
    const std::string chart = BuildProjectText(c);
    c.g.ProjectPath = dir.file("DEMO.TZL");
    // ProjectPath names a file, so Save writes in place without showing anything.
    SaveProjectInPlace(c);  // named: written in place, nothing asked
    EXPECT_TRUE(host.shown.empty());
    EXPECT_EQ(fileBytes(dir.file("DEMO.TZL")), chart);

    CreateEmptyDiagram(c);
    // CreateEmptyDiagram leaves the diagram never named, so Save shows the dialog as Save As, with
    // AfterSaveAction 9.
    SaveProjectInPlace(c);  // never named: the dialog, as Save As
    EXPECT_TRUE(c.dialogo.Visible);
    EXPECT_EQ(c.g.AfterSaveAction, 9);
    CancelProjectDialog(c);

    ShowOpenProjectDialog(c);
    EXPECT_EQ(c.dialogo.Caption, "Input File");
    EXPECT_TRUE(c.dialogo.OpenVisible);
    c.dialogo.Text1 = "DEMO.TZL";
    // The typed name is joined to the dialog's folder, the project is loaded and the dialog is
    // closed.
    OpenProjectFromDialog(c);
    EXPECT_FALSE(c.dialogo.Loaded);
    EXPECT_EQ(BuildProjectText(c), chart);
    EXPECT_EQ(c.g.ProjectPath, dir.file("DEMO.TZL"));

    // A name that names no file: refused by the loader, the project stays.
    ShowOpenProjectDialog(c);
    c.dialogo.Text1 = "none";
    // No file has this name, so the loader shows its refusal, and the path and the chart stay as
    // they were.
    OpenProjectFromDialog(c);
    EXPECT_EQ(host.shown.back().text, "Can't open the project file");
    EXPECT_EQ(c.g.ProjectPath, dir.file("DEMO.TZL"));
    EXPECT_EQ(BuildProjectText(c), chart);
}
