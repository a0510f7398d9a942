#include <gtest/gtest.h>

#include <string>
#include <type_traits>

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
    EXPECT_EQ(c.scene.TEXTO[0].Text, "Program1" + std::string(22, ' '));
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

namespace {

// Every field of every control of the scene, the counters and the paint order.
std::string sceneText(const Scene& s) {
    std::string o;
    for (const ControlArray* a : {&s.INICIO, &s.trabajo, &s.si, &s.mientras, &s.ini_repe, &s.repite, &s.casos,
                                  &s.OPCION, &s.POR, &s.TEXTO, &s.cajatexto, &s.LINEAS}) {
        o += a->name() + ":";
        for (const Control& k : a->items())
            o += std::to_string(k.Loaded) + std::to_string(k.Visible) + "," + std::to_string(k.Left) + "," +
                 std::to_string(k.Top) + "," + std::to_string(k.Width) + "," + std::to_string(k.Height) + "," +
                 k.Text + "," + k.Picture + "," + k.ToolTipText + "," + std::to_string(k.X1) + "," +
                 std::to_string(k.Y1) + "," + std::to_string(k.X2) + "," + std::to_string(k.Y2) + "," +
                 std::to_string(k.Z) + "," + std::to_string(k.MousePointer) + ";";
    }
    for (int n : {s.INICIOCount, s.trabajoCount, s.siCount, s.mientrasCount, s.ini_repeCount, s.repiteCount,
                  s.casosCount, s.OPCIONCount, s.PORCount, s.TEXTOCount, s.cajatextoCount, s.LINEASCount})
        o += std::to_string(n) + ",";
    return o + std::to_string(s.nextZ);
}

}  // namespace

// The scene is built in the storage it has: over the scene of a larger chart,
// with controls loaded where the new chart loads none and texts in places it
// fills, it comes out as over a clear scene, control for control.
TEST_F(RebuildTest, ABuildOverAnotherChartsSceneIsTheBuildOverAClearOne) {
    {
        K big(c);
        for (int i = 0; i < 12; ++i) {
            const std::string key(1, static_cast<char>('2' + i));
            big.element(key, i % 3 == 0 ? K::Process : i % 3 == 1 ? K::While : K::Repeat, 150350, 800 + 700 * i)
                .text("a long text that does not fit in place " + key);
            big.line(static_cast<float>(i + 1), key, "**", 1, 2, 3, 4);
        }
    }
    rebuild();
    // Some controls the chart does not name, shown by hand.
    c.scene.Load(c.scene.POR, 30);
    c.scene.POR[30].Text = "left over";
    c.scene.Load(c.scene.LINEAS, 40);
    const Scene bigScene = c.scene;

    // A smaller chart in the files, built over the larger chart's scene.
    K small(c);
    small.element("2", K::If, 150350, 800).text("x > 1");
    small.element("21", K::Process, 150750, 1500).text("short");
    small.element("3", K::Repeat, 150350, 2200).closeY(2900);
    small.line(2, "2", "**", 5, 6, 7, 8);
    c.scene = bigScene;
    c.g.ProgramClosed = 0;
    RebuildElementScene(c);
    const std::string inPlace = sceneText(c.scene);

    c.scene = bigScene;
    rebuild();
    EXPECT_EQ(inPlace, sceneText(c.scene));
}

// The records are read in place; each buffer is left as reading every record
// through it would leave it: on the last record read of its file (the
// element's record in its kind file, in the order of "gener.DAT"), the
// position past it, and at the end of the file where the last read found
// nothing.
TEST_F(RebuildTest, EachBufferIsLeftOnTheLastRecordItsReadsFound) {
    K b(c);
    b.element("2", K::If, 150350, 800).text("first");
    b.element("3", K::While, 150350, 1500).text("loop");
    b.element("4", K::If, 150350, 2200).text("second");
    b.element("5", K::For, 150350, 2900).text("f");
    b.element("6", K::For, 150350, 3600).text("g");
    b.element("7", K::Case, 150350, 4300);
    b.element("71", K::Option, 150350, 5000).text("one");
    b.element("8", K::Process, 150350, 5700).text("box");
    b.element("9", K::Process, 150350, 6400).text("other");
    b.element(":", K::Repeat, 150350, 7100);
    b.line(1, "2", "**", 1, 2, 3, 4);
    b.line(2, "3", "**", 1, 2, 3, 4);
    // The second IF's record comes first in its file; the last FOR's record
    // lies past its file's end.
    b.at("4").edit([](ElementRecord& e) { e.RecordNumber = 2; });
    b.at("6").edit([](ElementRecord& e) { e.RecordNumber = 40; });
    c.scene.Clear();
    RebuildElementScene(c);
    WorkFiles& w = c.store;
    auto bytesOf = [](const auto& r) {
        uint8_t b[300];
        r.toBytes(b);
        return std::string(reinterpret_cast<const char*>(b), std::decay_t<decltype(r)>::Length);
    };
    auto record = [&](FileNo f, long n) {
        return std::string(reinterpret_cast<const char*>(w.peek(f, n)), static_cast<size_t>(workFileRecordLength(f)));
    };
    long forRecord = 0;  // the first FOR's: the last read that found one
    for (long n = 1; n <= w.recordCount(F_GENER); ++n) {
        ElementRecord e;
        e.fromBytes(w.peek(F_GENER, n));
        if (e.Key.trimmed() == "5") forRecord = e.RecordNumber;
    }
    ASSERT_GT(forRecord, 0);
    struct Case {
        FileNo file;
        std::string buffer;
        long record;    // the record the buffer holds
        long position;
        bool eof;
    };
    const Case cases[] = {
        {F_GENER, bytesOf(w.ElementBuffer), 1, 2, false},
        {F_IF, bytesOf(w.IfBuffer), 2, 3, false},
        {F_WHILE, bytesOf(w.WhileBuffer), w.recordCount(F_WHILE), w.recordCount(F_WHILE) + 1, false},
        {F_FOR, bytesOf(w.ForBuffer), forRecord, 41, true},
        {F_CASOG, bytesOf(w.CaseBuffer), w.recordCount(F_CASOG), w.recordCount(F_CASOG) + 1, false},
        {F_CASOE, bytesOf(w.CaseOptionBuffer), w.recordCount(F_CASOE), w.recordCount(F_CASOE) + 1, false},
        {F_TRABAJ, bytesOf(w.ProcessBuffer), w.recordCount(F_TRABAJ), w.recordCount(F_TRABAJ) + 1, false},
        {F_REPIT, bytesOf(w.RepeatBuffer), w.recordCount(F_REPIT), w.recordCount(F_REPIT) + 1, false},
        {F_INIFI, bytesOf(w.TerminalBuffer), 1, 2, false},
        {F_LINEA, bytesOf(w.ConnectorBuffer), 2, 4, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(workFileName(k.file));
        EXPECT_EQ(k.buffer, record(k.file, k.record));
        EXPECT_EQ(w.position(k.file), k.position);
        EXPECT_EQ(w.eof(k.file), k.eof);
    }
}
