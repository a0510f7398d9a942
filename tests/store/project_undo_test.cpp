/*
 * Exercises the project-level operations around a chart built through the fixture's folder:
 * WriteUndoSnapshot followed by UndoLastChange, saving with WriteProjectFile and reopening with
 * OpenProject, and StartNewDiagram with its confirmation dialog. The diagram state is compared as
 * the text BuildProjectText builds from the work files. The tests also check the fields of c.g,
 * the window caption and the scene controls that each operation leaves behind.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "state/Context.h"
#include "platform/RecordFile.h"
#include "store/Project.h"
#include "store/ProjectLoad.h"
#include "store/Template.h"
#include "support/ChartBuilder.h"
#include "support/ProgramFixture.h"
#include "support/Presses.h"
#include "codegen/CodeGen.h"

using namespace tz;
using tz::test::fileBytes;
using K = tz::test::ChartBuilder;

namespace {

// The bytes of the empty-diagram template as a string, so it can be compared with the diagram
// text.
const std::string kEmpty(kEmptyDiagramTemplate.begin(), kEmptyDiagramTemplate.end());

struct UndoTest : ::testing::Test, test::ProgramFixture {
    std::string diagram() { return BuildProjectText(c); }
};

}  // namespace

TEST_F(UndoTest, UndoTakesBackAnInsertionAndNeverTouchesTheProjectFile) {
    {
        K b(c);
        b.element("2", K::Process, 150350, 800).text("a = 1");
        b.line(1, "1", "**", 150350, 600, 150350, 800);
    }
    c.g.ProjectPath = dir.file("MINE.TZL");
    ASSERT_TRUE(WriteProjectFile(c));
    const std::string saved = fileBytes(c.g.ProjectPath);
    const std::string before = diagram();
    // The element selected when the snapshot is taken is the one Undo selects again, which is why
    // ElementBuffer ends on key "2".
    c.g.CurrentElement = 2;
    ASSERT_TRUE(WriteUndoSnapshot(c));
    // The change: a second box.
    c.store.ElementBuffer = K::blankElement();
    c.store.ElementBuffer.Key = "3";
    c.store.ElementBuffer.Kind = 2;
    c.store.ElementBuffer.ControlIndex = 2;
    c.store.ElementBuffer.CaptionIndex = 2;
    c.store.ElementBuffer.RecordNumber = 2;
    c.store.append(F_GENER);
    c.store.ProcessBuffer = K::blankProcess();
    c.store.ProcessBuffer.Key = "3";
    c.store.append(F_TRABAJ);
    ASSERT_NE(diagram(), before);

    // A second Undo must give the same diagram, the project file must keep the bytes it was saved
    // with, and "desarch" must hold the snapshot.
    for (int time = 0; time < 2; ++time) {  // a second Undo gives the same diagram
        UndoLastChange(c);
        EXPECT_EQ(diagram(), before);
        EXPECT_EQ(c.g.ProjectPath, dir.file("MINE.TZL"));
        EXPECT_EQ(fileBytes(c.g.ProjectPath), saved);
        EXPECT_EQ(fileBytes(dir.file("desarch")), before);
        EXPECT_EQ(c.store.ElementBuffer.Key.trimmed(), "2");
        EXPECT_EQ(c.mesa.window.Caption, "Project ->" + dir.file("MINE.TZL"));
        EXPECT_EQ(c.g.SelectionChanged, 1);
        EXPECT_TRUE(c.scene.trabajo[1].Visible);
        EXPECT_FALSE(c.scene.trabajo.IsLoaded(2));
    }
}

TEST_F(UndoTest, UndoRestoresTheViewDrawSavedOnlyOnce) {
    // A nonzero UndoViewSaved makes Undo restore the six saved positions and then clear the flag.
    // Because of that, the second Undo leaves Picture1.Top at the 0 set by hand.
    c.g.UndoViewSaved = 9;
    c.g.SavedPictureTop = -700;
    c.g.SavedPictureLeft = -146000;
    c.g.SavedHScrollTop = 1180;
    c.g.SavedHScrollLeft = 155000;
    c.g.SavedVScrollLeft = 155240;
    c.g.SavedVScrollTop = 940;
    UndoLastChange(c);
    EXPECT_EQ(c.mesa.Picture1.Top, -700);
    EXPECT_EQ(c.mesa.Picture1.Left, -146000);
    EXPECT_EQ(c.mesa.HScroll1.Top, 1180);
    EXPECT_EQ(c.mesa.HScroll1.Left, 155000);
    EXPECT_EQ(c.mesa.VScroll1.Left, 155240);
    EXPECT_EQ(c.mesa.VScroll1.Top, 940);
    EXPECT_EQ(c.g.UndoViewSaved, 0);
    c.mesa.Picture1.Top = 0;
    UndoLastChange(c);
    EXPECT_EQ(c.mesa.Picture1.Top, 0);
}

TEST_F(UndoTest, UndoAfterALoadGivesTheLoadedProjectAgain) {
    {
        K b(c);
        b.element("2", K::While, 150350, 800).text("w");
    }
    c.g.ProjectPath = dir.file("P.TZL");
    ASSERT_TRUE(WriteProjectFile(c));
    const std::string project = fileBytes(c.g.ProjectPath);
    CreateEmptyDiagram(c);
    ASSERT_TRUE(OpenProject(c, dir.file("P.TZL")));
    { K::Element e = K(c).element("9", K::If, 1, 1); (void)e; }  // anything else
    UndoLastChange(c);
    EXPECT_EQ(diagram(), project);
    EXPECT_EQ(trimRight(c.scene.TEXTO[1].Text), "w");
}

TEST_F(UndoTest, NewAsksOnlyForARealDiagramAndNoKeepsEverything) {
    {
        K b(c);
        b.element("2", K::Process, 150350, 800);
        b.element("3", K::End, 150000, 1500);
    }
    c.g.ProjectPath = dir.file("NAMED.TZL");
    c.g.AfterSaveAction = 9;
    c.g.ProjectFileExists = 1;
    const std::string before = diagram();

    // Answering No to the dialog keeps the diagram, AfterSaveAction and ProjectFileExists as they
    // were, and ProgramClosed reads 1.
    host.msgAnswers = {MsgResult::No};
    StartNewDiagram(c);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].text, " New flowchart");
    EXPECT_EQ(host.shown[0].title, "Caution.!");
    EXPECT_EQ(host.shown[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(host.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(diagram(), before);
    EXPECT_EQ(c.g.AfterSaveAction, 9);
    EXPECT_EQ(c.g.ProjectFileExists, 1);
    EXPECT_EQ(c.g.ProgramClosed, 1);

    // Answering Yes empties the diagram and sets AfterSaveAction to 5 and the path to PROGRAM1.TZL
    // in the folder, but leaves CurrentElement at 3. NAMED.TZL stays empty.
    host.msgAnswers = {MsgResult::Yes};
    c.g.CurrentElement = 3;
    c.utiles.listacod.AddItem("old listing");
    StartNewDiagram(c);
    EXPECT_EQ(diagram(), kEmpty);
    EXPECT_EQ(c.g.ProgramClosed, 0);
    EXPECT_EQ(c.g.ProjectFileExists, 0);
    EXPECT_EQ(c.g.AfterSaveAction, 5);
    EXPECT_EQ(c.g.CurrentElement, 3);
    EXPECT_EQ(c.g.ProjectPath, dir.folder() + "PROGRAM1.TZL");
    EXPECT_EQ(c.mesa.window.Caption, "Project -> Untitled ");
    EXPECT_EQ(c.scene.TEXTO[0].Text, "Program1");
    EXPECT_FALSE(c.scene.INICIO.IsLoaded(2));
    EXPECT_FALSE(c.scene.trabajo.IsLoaded(1));
    // New lists the new chart at once; the list stays disabled until Encode.
    EXPECT_EQ(c.utiles.listacod.items, std::vector<std::string>{" Begin Program1"});
    EXPECT_EQ(fileBytes(dir.file("NAMED.TZL")), "");  // never written
    // Undo right after New: the empty diagram, not the discarded one.
    UndoLastChange(c);
    EXPECT_EQ(diagram(), kEmpty);
}

TEST_F(UndoTest, NewOnTheStartSymbolAloneAsksNothingAndStillRecreates) {
    // A loaded project that holds only the start symbol, after a Save As.
    c.g.ProjectPath = dir.file("ONLY.TZL");
    ASSERT_TRUE(WriteProjectFile(c));
    ASSERT_TRUE(OpenProject(c, dir.file("ONLY.TZL")));
    c.g.AfterSaveAction = 9;
    // With only the start symbol in the project, no dialog is shown and AfterSaveAction stays 9,
    // yet the path and the diagram are still reset.
    StartNewDiagram(c);
    EXPECT_TRUE(host.shown.empty());
    EXPECT_EQ(c.g.ProjectPath, dir.folder() + "PROGRAM1.TZL");
    EXPECT_EQ(c.g.AfterSaveAction, 9);
    EXPECT_EQ(diagram(), kEmpty);
}

// The program's name shown and written before an insertion is the name after
// Undo, and after a save and a reopen; the generated code reads it.
TEST_F(UndoTest, UndoKeepsTheProgramsName) {
    ASSERT_EQ(c.scene.TEXTO[0].Text, "Program1");
    // Pressing the canvas with tool 1 adds one element record, which Undo then removes.
    test::pressCanvas(c, 1, 146000, 4000);  // one process box
    ASSERT_EQ(c.store.recordCount(F_GENER), 2);
    UndoLastChange(c);
    ASSERT_EQ(c.store.recordCount(F_GENER), 1);
    EXPECT_EQ(trimBlanks(c.scene.TEXTO[0].Text), "Program1");
    // Language 2 is chosen so that the first generated line carries the program's name.
    c.g.TargetLanguage = 2;
    SwitchToDelphiAndGenerate(c);
    ASSERT_FALSE(c.menupri.listacod.items.empty());
    EXPECT_EQ(c.menupri.listacod.items[0], "Program Program1;");

    c.g.ProjectPath = dir.file("NAME.TZL");
    ASSERT_TRUE(WriteProjectFile(c));
    ASSERT_TRUE(OpenProject(c, dir.file("NAME.TZL")));
    EXPECT_EQ(trimBlanks(c.scene.TEXTO[0].Text), "Program1");
}

// A file written before, whose start symbol holds the title "Begin", opens as
// it did: the title is the program's name.
TEST_F(UndoTest, AFormerTemplateTitleStillOpensAsItDid) {
    std::string former = kEmpty;
    const size_t at = former.find("Program1");
    ASSERT_NE(at, std::string::npos);
    // "Begin" is 3 characters shorter than "Program1". The item header starts 21 bytes before the
    // title, so its third byte, the low byte of the item length, drops by 3.
    former.replace(at, 8, "Begin");
    former[at - 21 + 2] = static_cast<char>(former[at - 21 + 2] - 3);  // the item's length
    ASSERT_TRUE(IsFormerEmptyDiagramTemplate(former));
    std::ofstream(dir.file("OLD.TZL"), std::ios::binary) << former;
    ASSERT_TRUE(OpenProject(c, dir.file("OLD.TZL")));
    EXPECT_EQ(trimBlanks(c.scene.TEXTO[0].Text), "Begin");
    // The file text comes back byte for byte, and the former title is kept as the name.
    EXPECT_EQ(diagram(), former);
}
