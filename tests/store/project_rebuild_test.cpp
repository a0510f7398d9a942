#include <gtest/gtest.h>

#include "state/Context.h"
#include "store/Project.h"
#include "store/ProjectLoad.h"
#include "support/ChartBuilder.h"
#include "support/ProgramFixture.h"

using namespace tz;
using K = tz::test::ChartBuilder;

namespace {

struct RebuildTest : ::testing::Test, test::ProgramFixture {
    RebuildTest() : ProgramFixture(test::Folder::Bare) {}
    // The scene as a load clears it, then the rebuild.
    void rebuild() {
        c.scene.Clear();
        c.g.ProgramClosed = 0;
        RebuildElementScene(c);
    }
    void piece(const std::string& key, const std::string& text, int16_t number) {
        c.store.ProcessTextBuffer = K::blankPiece();
        c.store.ProcessTextBuffer.Key = key;
        c.store.ProcessTextBuffer.Text = text;
        c.store.ProcessTextBuffer.PieceNumber = number;
        c.store.append(F_TRABAUX);
    }
};

}  // namespace

TEST_F(RebuildTest, StartSymbolAloneLoadsNothingAndNamesTheProgram) {
    CreateEmptyDiagram(c);
    c.scene.TEXTO[0].Text = "Program1";
    rebuild();
    EXPECT_EQ(c.scene.TEXTO[0].Text, "Begin" + std::string(25, ' '));
    EXPECT_EQ(c.scene.INICIOCount, 1);
    EXPECT_EQ(c.scene.TEXTOCount + c.scene.trabajoCount + c.scene.LINEASCount, 0);
    EXPECT_EQ(c.scene.INICIO.UBound(), 1);
    EXPECT_EQ(c.scene.TEXTO.UBound(), 0);
    EXPECT_EQ(c.store.ElementBuffer.Key.trimmed(), "1");
    EXPECT_EQ(c.store.position(F_GENER), 2);
}

TEST_F(RebuildTest, ProcessTextsJoinTheirLivePiecesInFileOrder) {
    K b(c);
    b.element("2", K::Process, 150350, 800).text("head");
    b.element("3", K::Process, 150350, 1500).text("other");
    piece("2", "first", 1);
    piece("3", "not mine", 1);
    piece("2", "***", 2);   // dead
    piece("2", "   ", 3);   // blank
    piece("2", "x", 4);     // one character is a live piece
    rebuild();
    const std::string pad = std::string(200, ' ');
    EXPECT_EQ(c.scene.cajatexto[1].Text, ("head" + pad).substr(0, 200) + ("first" + pad).substr(0, 200) +
                                             ("x" + pad).substr(0, 200));
    EXPECT_EQ(c.scene.cajatexto[2].Text.size(), 400u);
    EXPECT_EQ(c.scene.cajatexto[1].Left, 150200);
    EXPECT_EQ(c.scene.cajatexto[1].Top, 900);
    EXPECT_EQ(c.scene.cajatexto[1].Width, 350);
    EXPECT_EQ(c.scene.cajatexto[1].Height, 220);
    EXPECT_EQ(c.scene.trabajoCount, 2);
    EXPECT_EQ(c.scene.cajatextoCount, 2);
}

TEST_F(RebuildTest, PlacesCountersAndVisibilityFollowTheRecords) {
    K b(c);
    b.element("2", K::Repeat, 150350, 800);                     // open: head only
    b.element("3", K::Repeat, 150350, 1500).closeY(2900);       // closed
    b.element("4", K::Case, 150350, 3600);
    b.element("41", K::Option, 150350, 4300).text("one");
    b.element("5", K::If, 150350, 5000).hidden();
    b.element("6", K::End, 150000, 5700).hidden();
    // A caption index smaller than an earlier one: TEXTOCount keeps the larger.
    b.at("41").edit([](ElementRecord& e) { e.CaptionIndex = 9; });
    b.at("5").edit([](ElementRecord& e) { e.CaptionIndex = 7; });
    // An element of an unknown kind, and lines without an index.
    c.store.ElementBuffer = K::blankElement();
    c.store.ElementBuffer.Key = "7";
    c.store.ElementBuffer.Kind = 11;
    c.store.append(F_GENER);
    b.line(3, "2", "**", 1, 2, 3, 4);
    b.line(0, "2", "**", 1, 2, 3, 4);
    b.line(-1, "2", "**", 1, 2, 3, 4);
    c.scene.repiteCount = 0;
    rebuild();
    Scene& s = c.scene;

    EXPECT_TRUE(s.ini_repe[1].Visible);
    EXPECT_FALSE(s.repite[1].Visible);
    EXPECT_EQ(s.repite[1].Top, 800);
    EXPECT_FALSE(s.TEXTO[1].Visible);
    EXPECT_EQ(s.repite[2].Top, 2900);
    EXPECT_EQ(s.repite[2].Left, 150100);
    EXPECT_EQ(s.TEXTO[2].Left, 150170);
    EXPECT_EQ(s.TEXTO[2].Top, 3050);
    EXPECT_TRUE(s.TEXTO[2].Visible);
    EXPECT_EQ(s.ini_repeCount, 2);
    EXPECT_EQ(s.repiteCount, 2);

    EXPECT_EQ(s.OPCION[1].Left, 150350);  // an option's X is its Left
    EXPECT_EQ(s.TEXTO[9].Left, 150370);
    EXPECT_EQ(s.TEXTO[9].Top, 4320);
    EXPECT_EQ(s.TEXTO[9].Text.substr(0, 4), "one ");
    EXPECT_EQ(s.TEXTO[9].Text.size(), 30u);

    EXPECT_TRUE(s.si.IsLoaded(1));
    EXPECT_FALSE(s.si[1].Visible);
    EXPECT_FALSE(s.TEXTO[7].Visible);
    EXPECT_TRUE(s.INICIO.IsLoaded(2));
    EXPECT_FALSE(s.INICIO[2].Visible);
    EXPECT_EQ(c.g.ProgramClosed, 0);  // a hidden end symbol does not close the program
    EXPECT_EQ(s.INICIOCount, 2);

    EXPECT_EQ(s.TEXTOCount, 9);
    EXPECT_EQ(s.LINEASCount, 3);
    EXPECT_EQ(s.LINEAS.UBound(), 3);
    EXPECT_TRUE(s.LINEAS[3].Visible);
}

TEST_F(RebuildTest, BrokenIndicesNeverTouchTemplatesOrLoadTwice) {
    K b(c);
    b.element("2", K::If, 150350, 800).text("first");
    b.element("3", K::While, 150350, 1500).text("second");
    b.element("4", K::For, 150350, 2200);
    // The WHILE claims the IF's caption; the FOR's record is past its file's end.
    b.at("3").edit([](ElementRecord& e) { e.CaptionIndex = 1; });
    b.at("4").edit([](ElementRecord& e) { e.RecordNumber = 40; });
    c.store.ForBuffer.Condition = "stale";
    const Control textoTemplate = c.scene.TEXTO[0];
    rebuild();
    EXPECT_EQ(c.scene.TEXTO[1].Text.substr(0, 6), "first ");
    EXPECT_EQ(c.scene.TEXTO[1].Top, 950);  // placed once, by the IF
    EXPECT_EQ(c.scene.TEXTO[3].Text, "");  // no kind record: no stale text
    EXPECT_EQ(c.scene.TEXTO[0].Left, textoTemplate.Left);
    EXPECT_EQ(c.scene.TEXTO[0].Top, textoTemplate.Top);
}
