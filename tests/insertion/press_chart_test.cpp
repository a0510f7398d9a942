// Charts built press by press from the empty diagram, and what a press leaves
// behind: records, scene, selection, undo snapshot.
#include "insertion/InsertionFixture.h"
#include "store/Project.h"

using namespace tz;
using tz::test::InsertionFixture;

namespace {

struct Placed {
    std::string key;
    float x, y;
    int kind;
};

std::vector<Placed> placedElements(const InsertionFixture& f) {
    std::vector<Placed> out;
    for (long n = 1; n <= f.c.store.recordCount(F_GENER); ++n) {
        ElementRecord e = f.element(n);
        out.push_back({e.Key.trimmed(), e.X, e.Y, e.Kind});
    }
    return out;
}

bool operator==(const Placed& a, const Placed& b) {
    return a.key == b.key && a.x == b.x && a.y == b.y && a.kind == b.kind;
}
void PrintTo(const Placed& p, std::ostream* os) { *os << p.key << " (" << p.x << ", " << p.y << ") kind " << p.kind; }

TEST(PressChart, EveryStructureFromTheEmptyDiagramToTheEndSymbol) {
    InsertionFixture f;
    f.press(1);                        // box "2"
    f.press(2);                        // WHILE "3"
    f.press(1);                        // its body box "31"
    f.markClosed("3", 2800);
    f.select("3");
    f.press(4);                        // IF "4" after the closed WHILE
    f.press(1, 151000, 0);             // true side "411", right of the IF
    f.select("4");
    f.press(1, 150600, 0);             // on the IF's right edge: else side "421"
    f.markClosed("4", 4200);
    f.select("4");
    f.press(3);                        // REPEAT "5"
    f.press(1);                        // its body "51"
    f.markClosed("5", 5800);
    f.select("5");
    f.press(9);                        // FOR "6"
    f.markClosed("6", 7300);
    f.select("6");
    f.press(5);                        // the end symbol "7"

    const std::vector<Placed> expected = {
        {"1", 150350, 100, 6},   {"2", 150350, 800, 2},   {"3", 150350, 1500, 4},  {"31", 150350, 2200, 2},
        {"4", 150350, 2900, 3},  {"411", 151050, 3600, 2}, {"421", 149650, 3600, 2}, {"5", 150350, 4400, 5},
        {"51", 150350, 5100, 2}, {"6", 150350, 6700, 9},  {"7", 149950, 7400, 6},
    };
    EXPECT_EQ(placedElements(f), expected);
    EXPECT_TRUE(f.host.shown.empty());
    EXPECT_EQ(f.c.g.ProgramClosed, 1);

    // After the end symbol every press is answered and changes nothing.
    const std::string snapshot = f.file("desarch"), gener = f.file("gener.DAT");
    f.press(1);
    ASSERT_EQ(f.host.shown.size(), 1u);
    EXPECT_EQ(f.host.shown[0].text, "Closed structure");
    EXPECT_EQ(f.host.shown[0].title, "Trazalin");
    EXPECT_EQ(f.file("desarch"), snapshot);
    EXPECT_EQ(f.file("gener.DAT"), gener);
}

TEST(PressChart, FirstBoxAfterTheStartSymbol) {
    InsertionFixture f;
    f.press(1, 12345, 678);  // the press position does not matter here
    const Scene& sc = f.c.scene;
    ASSERT_EQ(sc.trabajoCount, 1);
    EXPECT_EQ(sc.trabajo[1].Left, 150100);
    EXPECT_EQ(sc.trabajo[1].Top, 800);
    EXPECT_TRUE(sc.trabajo[1].Visible);
    EXPECT_EQ(sc.cajatexto[1].Left, 150150);
    EXPECT_EQ(sc.cajatexto[1].Top, 900);
    EXPECT_EQ(sc.cajatexto[1].Width, 400);
    EXPECT_EQ(sc.cajatexto[1].Height, 150);
    EXPECT_EQ(sc.cajatexto[1].Text, "Instruc");
    EXPECT_TRUE(sc.cajatexto[1].Visible);

    ElementRecord e = f.element(2);
    EXPECT_EQ(e.Key.trimmed(), "2");
    EXPECT_EQ(e.X, 150350);
    EXPECT_EQ(e.Y, 800);
    EXPECT_EQ(e.Kind, 2);
    EXPECT_EQ(e.ControlIndex, 1);
    EXPECT_EQ(e.RecordNumber, 2);
    EXPECT_EQ(e.CaptionIndex, 1);
    EXPECT_EQ(e.Hidden, 0);
    auto p = f.record<ProcessRecord>(F_TRABAJ, 2);
    EXPECT_EQ(p.Key.trimmed(), "2");
    EXPECT_EQ(p.Text.trimmed(), "Instruc");
    EXPECT_EQ(p.InLine, 1);
    EXPECT_EQ(p.OutLine, 0);
    EXPECT_EQ(p.Width, 500);
    EXPECT_EQ(p.Height, 500);
    EXPECT_EQ(p.ElementRecordNumber, 2);

    // The new box is the selection: framed, and the record "gener.DAT" stands after.
    EXPECT_EQ(f.selected(), 2);
    EXPECT_EQ(sc.MARCA.Top, 750);
    EXPECT_EQ(sc.MARCA.Left, 150050);
    EXPECT_EQ(sc.MARCA.Width, 550);
    EXPECT_EQ(sc.MARCA.Height, 550);
    EXPECT_EQ(f.c.g.SelectionChanged, 0);
    EXPECT_EQ(f.c.mesa.ForeColor, 0x800080u);
}

// What each builder loads and writes after the start symbol.
TEST(PressChart, EachBuilderAfterTheStartSymbol) {
    struct Row {
        int code;
        int kind;
        double capTop, capLeft;  // caption offsets from the image
        const char* capText;
        bool capVisible;
        double dT, dL, dW, dH;   // MARCA
    };
    const Row rows[] = {
        {2, 4, 100, 100, "Ask", true, -50, -50, 50, 50},
        {9, 9, 150, 50, "Ask", true, -50, -50, 50, 50},
        {4, 3, 100, 100, "Ask", true, -50, -50, 50, 50},
        {3, 5, 150, 100, "Ask", false, -20, -50, 100, 40},
        {7, 7, 150, 50, "Option", true, -20, -50, 50, 20},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        InsertionFixture f;
        f.press(r.code);
        Scene& sc = f.c.scene;
        ElementRecord e = f.element(2);
        ASSERT_EQ(e.Kind, r.kind);
        EXPECT_EQ(e.Key.trimmed(), "2");
        EXPECT_EQ(e.ControlIndex, 1);
        EXPECT_EQ(e.RecordNumber, 2);
        EXPECT_EQ(e.CaptionIndex, 1);
        const Control& img = (*sc.imageArray(r.kind))[1];
        EXPECT_EQ(img.Left, 150100);
        EXPECT_EQ(img.Top, 800);
        EXPECT_TRUE(img.Visible);
        ASSERT_EQ(sc.TEXTOCount, 1);
        EXPECT_EQ(sc.TEXTO[1].Top, img.Top + r.capTop);
        EXPECT_EQ(sc.TEXTO[1].Left, img.Left + r.capLeft);
        EXPECT_EQ(sc.TEXTO[1].Width, 400);
        EXPECT_EQ(sc.TEXTO[1].Height, 150);
        EXPECT_EQ(sc.TEXTO[1].Text, r.capText);
        EXPECT_EQ(sc.TEXTO[1].Visible, r.capVisible);
        EXPECT_EQ(sc.MARCA.Top, img.Top + r.dT);
        EXPECT_EQ(sc.MARCA.Left, img.Left + r.dL);
        EXPECT_EQ(sc.MARCA.Width, img.Width + r.dW);
        EXPECT_EQ(sc.MARCA.Height, img.Height + r.dH);
        EXPECT_EQ(f.selected(), 2);
        switch (r.kind) {
            case 3:
            case 4:
            case 9: {
                auto k = f.record<ConditionRecord>(r.kind == 3 ? F_IF : r.kind == 4 ? F_WHILE : F_FOR, 2);
                EXPECT_EQ(k.Key.trimmed(), "2");
                EXPECT_EQ(k.Condition.trimmed(), "Ask");
                EXPECT_EQ(k.Width, 500);
                EXPECT_EQ(k.InLine, 1);
                EXPECT_EQ(k.TrueLine + k.FalseLine + k.JoinLine + k.CloseY, 0);
                EXPECT_EQ(k.ElementRecordNumber, 2);
                break;
            }
            case 5: {
                auto k = f.record<RepeatRecord>(F_REPIT, 2);
                EXPECT_EQ(k.UntilCondition.trimmed(), "Ask");
                EXPECT_EQ(k.InLine, 1);
                EXPECT_EQ(k.UntilY, 0);
                EXPECT_EQ(k.ElementRecordNumber, 2);
                // The UNTIL tail waits hidden at the head's index and place.
                EXPECT_TRUE(sc.repite.IsLoaded(1));
                EXPECT_FALSE(sc.repite[1].Visible);
                EXPECT_EQ(sc.repite[1].Left, 150100);
                EXPECT_EQ(sc.repiteCount, 0);
                break;
            }
            case 7: {
                auto k = f.record<CaseRecord>(F_CASOG, 2);
                EXPECT_EQ(k.Selector.trimmed(), "Option");
                EXPECT_EQ(k.BranchCount, 0);
                EXPECT_EQ(k.InLine, 1);
                EXPECT_EQ(k.NextBranchX, 150350);
                EXPECT_EQ(k.Side.str(), "D");
                EXPECT_EQ(k.ElementRecordNumber, 2);
                break;
            }
        }
    }
}

TEST(PressChart, CaseSideFollowsTheNearestIfSide) {
    InsertionFixture f;
    f.press(4);                 // IF "2"
    f.press(7, 150000, 0);      // CASE on its else side
    f.select("2");
    f.press(7, 151000, 0);      // CASE on its true side
    EXPECT_EQ(f.record<CaseRecord>(F_CASOG, 2).Side.str(), "I");
    EXPECT_EQ(f.record<CaseRecord>(F_CASOG, 2).Key.trimmed(), "221");
    EXPECT_EQ(f.record<CaseRecord>(F_CASOG, 3).Side.str(), "D");
}

TEST(PressChart, EndSymbolRecordsAreComplete) {
    InsertionFixture f;
    f.press(1);
    f.press(5);
    ElementRecord e = f.element(3);
    EXPECT_EQ(e.Key.trimmed(), "3");
    EXPECT_EQ(e.X, 149950);
    EXPECT_EQ(e.Y, 1500);
    EXPECT_EQ(e.Kind, 6);
    EXPECT_EQ(e.ControlIndex, 2);
    EXPECT_EQ(e.RecordNumber, 2);
    EXPECT_EQ(e.CaptionIndex, 0);  // not the anchor box's
    EXPECT_EQ(e.Hidden, 0);
    auto t = f.record<TerminalRecord>(F_INIFI, 2);
    EXPECT_EQ(t.Key.trimmed(), "3");
    EXPECT_EQ(t.SymbolType, 0);    // not the start symbol's 1
    EXPECT_EQ(t.Title.str(), std::string(30, ' '));
    EXPECT_EQ(t.Width, 800);
    EXPECT_EQ(t.Height, 450);
    EXPECT_EQ(t.InLine, 2);
    EXPECT_EQ(t.OutLine, 0);
    const Control& img = f.c.scene.INICIO[2];
    EXPECT_EQ(img.Left, 149950);
    EXPECT_EQ(img.Top, 1500);
    EXPECT_EQ(f.c.scene.TEXTOCount, 0);
    EXPECT_EQ(f.c.g.ProgramClosed, 1);
}

TEST(PressChart, EndSymbolWaitsForOpenIfsAndWhilesOnly) {
    {
        InsertionFixture f;  // an open IF far from the anchor
        f.press(4);
        f.press(1, 151000, 0);
        f.press(5);
        ASSERT_EQ(f.host.shown.size(), 1u);
        EXPECT_EQ(f.host.shown[0].text, "Structure IF open");
        EXPECT_EQ(f.host.shown[0].title, "ERROR");
        EXPECT_EQ(f.c.g.ProgramClosed, 0);
        EXPECT_EQ(f.c.store.recordCount(F_INIFI), 1);
        EXPECT_EQ(f.selected(), f.recordOf("211"));
    }
    {
        InsertionFixture f;
        f.press(2);
        f.press(5);
        ASSERT_EQ(f.host.shown.size(), 1u);
        EXPECT_EQ(f.host.shown[0].text, "Structure WHILE open");
    }
    {
        InsertionFixture f;  // an open REPEAT or FOR does not stop it
        f.press(3);
        f.press(9);
        f.press(5);
        EXPECT_TRUE(f.host.shown.empty());
        EXPECT_EQ(f.lastElement().Key.trimmed(), "211");
        EXPECT_EQ(f.c.g.ProgramClosed, 1);
    }
}

TEST(PressChart, EditorGateLeavesEverythingAlone) {
    InsertionFixture f;
    f.press(1);
    const std::string snapshot = f.file("desarch"), gener = f.file("gener.DAT");
    f.c.g.InstructionEditorOpen = 1;
    f.press(2);
    EXPECT_TRUE(f.host.shown.empty());
    EXPECT_EQ(f.file("desarch"), snapshot);
    EXPECT_EQ(f.file("gener.DAT"), gener);
    EXPECT_EQ(f.selected(), 2);
}

TEST(PressChart, RefusedPressKeepsTheChartAndSnapshotsIt) {
    InsertionFixture f;
    f.press(1);  // "2"
    f.press(1);  // "3"
    const std::string before = BuildProjectText(f.c);
    const std::string oldSnapshot = f.file("desarch");
    ASSERT_NE(before, oldSnapshot);
    const std::string gener = f.file("gener.DAT"), lines = f.file("LINEA.DAT");
    const int lineCount = f.c.scene.LINEASCount, boxes = f.c.scene.trabajoCount;
    f.c.mesa.Picture1.Top = -3000;  // scrolled away
    f.c.mesa.Picture1.Left = -150000;
    f.c.utiles.Timer1Enabled = false;

    f.select("2");  // has a next sibling
    f.press(2);

    ASSERT_EQ(f.host.shown.size(), 1u);
    EXPECT_EQ(f.host.shown[0].text, "Illegal Operation");
    EXPECT_EQ(f.host.shown[0].title, "ERROR");
    EXPECT_EQ(f.host.shown[0].buttons, MsgButtons::OK);
    EXPECT_EQ(f.host.shown[0].icon, MsgIcon::None);
    // The snapshot is the chart as it was before the press, byte for byte.
    EXPECT_EQ(f.file("desarch"), before);
    // Nothing was created, the anchor stays selected, the view is back at its start.
    EXPECT_EQ(f.file("gener.DAT"), gener);
    EXPECT_EQ(f.file("LINEA.DAT"), lines);
    EXPECT_EQ(f.c.scene.LINEASCount, lineCount);
    EXPECT_EQ(f.c.scene.trabajoCount, boxes);
    EXPECT_EQ(f.c.scene.mientrasCount, 0);
    EXPECT_EQ(f.selected(), 2);
    EXPECT_EQ(f.c.store.ElementBuffer.Key.trimmed(), "2");
    EXPECT_EQ(f.c.g.CurrentElement, 2);
    EXPECT_EQ(f.c.mesa.Picture1.Top, 0);
    EXPECT_EQ(f.c.mesa.Picture1.Left, -145000);
    EXPECT_TRUE(f.c.utiles.Timer1Enabled);
    EXPECT_EQ(f.c.g.Converting, "NO");
}

// Keys and record numbers that no longer fit are refused before anything is made.
TEST(PressChart, KeysAndNumbersThatWouldNotFitAreRefused) {
    struct Row {
        const char* name;
        std::string anchorKey;
        int anchorKind;
        int code;
        double px;
        bool accepted;
    };
    const std::string k54(54, '1'), k53(53, '1');
    const Row rows[] = {
        {"body of a 54-character WHILE fits 55", k54, 4, 1, 0, true},
        {"true side of a 54-character IF", k54, 3, 1, 151000, false},
        {"else side of a 53-character IF fits 55", k53, 3, 1, 0, true},
        // A structure whose first element's key would not fit could never hold
        // anything, nor be closed.
        {"IF on the else side of a 53-character IF", k53, 3, 4, 0, false},
        {"WHILE in the body of a 54-character WHILE", k54, 4, 2, 0, false},
        {"CASE in the body of a 54-character WHILE", k54, 4, 7, 0, false},
        {"WHILE in the body of a 53-character WHILE holds a 55th", k53, 4, 2, 0, true},
        {"sibling reaching a code the reader drops", "2\x9F", 2, 1, 0, false},
        {"sibling just below the codes the reader drops", "2\x9E", 2, 1, 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        InsertionFixture f;
        auto& b = f.chart();
        b.element(r.anchorKey, r.anchorKind, 150350, 800);
        b.select(r.anchorKey);
        const long before = f.c.store.recordCount(F_GENER);
        const int boxes = f.c.scene.trabajoCount;
        f.press(r.code, r.px, 0);
        if (r.accepted) {
            EXPECT_TRUE(f.host.shown.empty());
            EXPECT_EQ(f.c.store.recordCount(F_GENER), before + 1);
            EXPECT_LE(f.lastElement().Key.trimmed().size(), 55u);
        } else {
            ASSERT_EQ(f.host.shown.size(), 1u);
            EXPECT_EQ(f.host.shown[0].text, "Illegal Operation");
            EXPECT_EQ(f.c.store.recordCount(F_GENER), before);
            EXPECT_EQ(f.c.scene.LINEASCount, 0);
            EXPECT_EQ(f.c.scene.trabajoCount, boxes);
        }
    }
    {
        SCOPED_TRACE("caption index past 16 bits");
        InsertionFixture f;
        f.c.scene.TEXTOCount = 32767;
        f.press(2);
        ASSERT_EQ(f.host.shown.size(), 1u);
        EXPECT_EQ(f.host.shown[0].text, "Illegal Operation");
        EXPECT_EQ(f.c.store.recordCount(F_GENER), 1);
    }
    {
        SCOPED_TRACE("gener.DAT full");
        InsertionFixture f;
        ElementRecord filler;
        filler.Key = "~";
        uint8_t bytes[ElementRecord::Length];
        filler.toBytes(bytes);
        RecordFile& g = f.c.store.file(F_GENER);
        for (long n = 2; n <= 32767; ++n) g.write(n, bytes);
        f.c.store.get(F_GENER, 1);
        f.press(1);
        ASSERT_EQ(f.host.shown.size(), 1u);
        EXPECT_EQ(f.host.shown[0].text, "Illegal Operation");
        EXPECT_EQ(f.c.store.recordCount(F_GENER), 32767);
    }
}

}  // namespace
