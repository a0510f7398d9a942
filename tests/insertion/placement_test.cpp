// The placement rules: for each kind of anchor, open or closed, with the next
// place free or taken, the new key and place or the refusal.
#include <functional>

#include "insertion/InsertionFixture.h"

using namespace tz;
using tz::test::ChartBuilder;
using tz::test::InsertionFixture;
using K = tz::test::ChartBuilder;

namespace {

struct Row {
    const char* name;
    std::function<void(ChartBuilder&)> chart;
    const char* anchor;
    double px;
    // Accepted: the new key and place. Refused: the text.
    const char* key;
    float x, y;
    const char* refusal;
};

const Row kRows[] = {
    {"start symbol", [](ChartBuilder&) {}, "1", 0, "2", 150350, 800, nullptr},
    {"start symbol with a next element", [](ChartBuilder& b) { b.element("2", K::Process, 150350, 800); }, "1", 0,
     nullptr, 0, 0, "Illegal Operation"},
    {"box", [](ChartBuilder& b) { b.element("2", K::Process, 150350, 800); }, "2", 0, "3", 150350, 1500, nullptr},
    {"box with a next sibling",
     [](ChartBuilder& b) {
         b.element("2", K::Process, 150350, 800);
         b.element("3", K::Process, 150350, 1500);
     },
     "2", 0, nullptr, 0, 0, "Illegal Operation"},
    {"box ending in 9 gets ':'", [](ChartBuilder& b) { b.element("9", K::Process, 150350, 800); }, "9", 0, ":",
     150350, 1500, nullptr},
    {"open IF, press right of its edge", [](ChartBuilder& b) { b.element("2", K::If, 150350, 800); }, "2", 150601,
     "211", 151050, 1500, nullptr},
    {"open IF, press on its right edge", [](ChartBuilder& b) { b.element("2", K::If, 150350, 800); }, "2", 150600,
     "221", 149650, 1500, nullptr},
    {"open IF, a wider IF moves the edge", [](ChartBuilder& b) { b.element("2", K::If, 150350, 800).width(600); },
     "2", 150601, "221", 149650, 1500, nullptr},
    {"open IF, true side taken",
     [](ChartBuilder& b) {
         b.element("2", K::If, 150350, 800);
         b.element("211", K::Process, 151050, 1500);
     },
     "2", 151000, nullptr, 0, 0, "Illegal Operation"},
    {"open IF, true side taken, else side free",
     [](ChartBuilder& b) {
         b.element("2", K::If, 150350, 800);
         b.element("211", K::Process, 151050, 1500);
     },
     "2", 0, "221", 149650, 1500, nullptr},
    {"closed IF", [](ChartBuilder& b) { b.element("2", K::If, 150350, 800).closeY(3000); }, "2", 0, "3", 150350,
     3200, nullptr},
    {"closed IF with a next sibling",
     [](ChartBuilder& b) {
         b.element("2", K::If, 150350, 800).closeY(3000);
         b.element("3", K::Process, 150350, 3200);
     },
     "2", 0, nullptr, 0, 0, "Illegal Operation"},
    {"open WHILE", [](ChartBuilder& b) { b.element("2", K::While, 150350, 800); }, "2", 0, "21", 150350, 1500,
     nullptr},
    {"open WHILE with a body",
     [](ChartBuilder& b) {
         b.element("2", K::While, 150350, 800);
         b.element("21", K::Process, 150350, 1500);
     },
     "2", 0, nullptr, 0, 0, "Illegal Operation"},
    {"closed WHILE", [](ChartBuilder& b) { b.element("2", K::While, 150350, 800).closeY(2500); }, "2", 0, "3",
     150350, 2600, nullptr},
    {"open FOR", [](ChartBuilder& b) { b.element("2", K::For, 150350, 800); }, "2", 0, "21", 150350, 1500, nullptr},
    {"closed FOR", [](ChartBuilder& b) { b.element("2", K::For, 150350, 800).closeY(2500); }, "2", 0, "3", 150350,
     2600, nullptr},
    {"open REPEAT", [](ChartBuilder& b) { b.element("2", K::Repeat, 150350, 800); }, "2", 0, "21", 150350, 1500,
     nullptr},
    {"closed REPEAT", [](ChartBuilder& b) { b.element("2", K::Repeat, 150350, 800).closeY(2200); }, "2", 0, "3",
     150350, 3100, nullptr},
    {"closed REPEAT with a next sibling",
     [](ChartBuilder& b) {
         b.element("2", K::Repeat, 150350, 800).closeY(2200);
         b.element("3", K::Process, 150350, 3100);
     },
     "2", 0, nullptr, 0, 0, "Illegal Operation"},
    {"closed CASE", [](ChartBuilder& b) { b.element("2", K::Case, 150350, 800).closeY(4000); }, "2", 0, "3", 150350,
     4100, nullptr},
    {"closed CASE in an option of an open CASE keeps its own column",
     [](ChartBuilder& b) {
         b.element("2", K::Case, 150350, 800);
         b.element("21", K::Option, 150800, 1450);
         b.element("211", K::Case, 151050, 2200).closeY(4000);
     },
     "211", 0, "212", 151050, 4100, nullptr},
    {"CASE option", [](ChartBuilder& b) {
         b.element("2", K::Case, 150350, 800);
         b.element("21", K::Option, 150100, 1450);
     },
     "21", 0, nullptr, 0, 0, "Type the condition"},
    // The enclosing-structure test: only the nearest enclosing structure counts.
    {"last box of an open WHILE body",
     [](ChartBuilder& b) {
         b.element("2", K::While, 150350, 800);
         b.element("21", K::Process, 150350, 1500);
     },
     "21", 0, "22", 150350, 2200, nullptr},
    {"last box of a closed WHILE body",
     [](ChartBuilder& b) {
         b.element("2", K::While, 150350, 800).closeY(2600);
         b.element("21", K::Process, 150350, 1500);
     },
     "21", 0, nullptr, 0, 0, "Illegal Operation"},
    {"last box of a closed FOR body",
     [](ChartBuilder& b) {
         b.element("2", K::For, 150350, 800).closeY(2600);
         b.element("21", K::Process, 150350, 1500);
     },
     "21", 0, nullptr, 0, 0, "Illegal Operation"},
    {"last box of a closed REPEAT body",
     [](ChartBuilder& b) {
         b.element("2", K::Repeat, 150350, 800).closeY(2200);
         b.element("21", K::Process, 150350, 1500);
     },
     "21", 0, nullptr, 0, 0, "Illegal Operation"},
    {"last box on the true side of an open IF",
     [](ChartBuilder& b) {
         b.element("2", K::If, 150350, 800);
         b.element("211", K::Process, 151050, 1500);
     },
     "211", 0, "212", 151050, 2200, nullptr},
    {"last box on the else side of a closed IF",
     [](ChartBuilder& b) {
         b.element("2", K::If, 150350, 800).closeY(3000);
         b.element("221", K::Process, 149650, 1500);
     },
     "221", 0, nullptr, 0, 0, "Illegal Operation"},
    {"last box of an option of a closed CASE",
     [](ChartBuilder& b) {
         b.element("2", K::Case, 150350, 800).closeY(4000);
         b.element("21", K::Option, 150100, 1450);
         b.element("211", K::Process, 150350, 2200);
     },
     "211", 0, nullptr, 0, 0, "Illegal Operation"},
    {"last box of an option of an open CASE",
     [](ChartBuilder& b) {
         b.element("2", K::Case, 150350, 800);
         b.element("21", K::Option, 150100, 1450);
         b.element("211", K::Process, 150350, 2200);
     },
     "211", 0, "212", 150350, 2900, nullptr},
    {"closed WHILE in an open WHILE",
     [](ChartBuilder& b) {
         b.element("2", K::While, 150350, 800);
         b.element("21", K::While, 150350, 1500).closeY(2500);
     },
     "21", 0, "22", 150350, 2600, nullptr},
    {"closed WHILE in a closed WHILE",
     [](ChartBuilder& b) {
         b.element("2", K::While, 150350, 800).closeY(3500);
         b.element("21", K::While, 150350, 1500).closeY(2500);
     },
     "21", 0, nullptr, 0, 0, "Illegal Operation"},
    {"closed IF on the true side of a closed IF",
     [](ChartBuilder& b) {
         b.element("2", K::If, 150350, 800).closeY(5000);
         b.element("211", K::If, 151050, 1500).closeY(3000);
     },
     "211", 0, nullptr, 0, 0, "Illegal Operation"},
    {"closed box in an open WHILE in a closed WHILE: only the nearest counts",
     [](ChartBuilder& b) {
         b.element("2", K::While, 150350, 800).closeY(5000);
         b.element("21", K::While, 150350, 1500);
         b.element("211", K::Process, 150350, 2200);
     },
     "211", 0, "212", 150350, 2900, nullptr},
};

TEST(Placement, RulesByAnchor) {
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.name);
        InsertionFixture f;
        ChartBuilder& b = f.chart();
        r.chart(b);
        const long anchorRecord = b.select(r.anchor);
        const long before = f.c.store.recordCount(F_GENER);
        f.press(1, r.px, 99999);
        if (r.refusal) {
            ASSERT_EQ(f.host.shown.size(), 1u);
            EXPECT_EQ(f.host.shown[0].text, r.refusal);
            EXPECT_EQ(f.host.shown[0].title, "ERROR");
            EXPECT_EQ(f.c.store.recordCount(F_GENER), before);
            EXPECT_EQ(f.selected(), anchorRecord);
            EXPECT_EQ(f.c.mesa.Picture1.Left, -145000);
        } else {
            ASSERT_TRUE(f.host.shown.empty()) << f.host.shown[0].text;
            ASSERT_EQ(f.c.store.recordCount(F_GENER), before + 1);
            ElementRecord e = f.lastElement();
            EXPECT_EQ(e.Key.trimmed(), r.key);
            EXPECT_EQ(e.X, r.x);
            EXPECT_EQ(e.Y, r.y);
            EXPECT_EQ(f.selected(), before + 1);
            EXPECT_EQ(f.c.mesa.AnchorKind, f.element(anchorRecord).Kind);
        }
    }
}

// At an open CASE head the end symbol's check runs before any column moves.
TEST(Placement, EndSymbolAtOpenCaseHeadIsCheckedFirst) {
    InsertionFixture f;
    ChartBuilder& b = f.chart();
    b.element("2", K::If, 150350, 800);
    b.element("211", K::Case, 151050, 1500);
    b.select("211");
    const std::string gener = f.file("gener.DAT"), cases = f.file("CASOG.DAT");
    f.press(5);
    ASSERT_EQ(f.host.shown.size(), 1u);
    EXPECT_EQ(f.host.shown[0].text, "Structure IF open");
    EXPECT_EQ(f.file("gener.DAT"), gener);
    EXPECT_EQ(f.file("CASOG.DAT"), cases);
    EXPECT_EQ(f.c.g.ProgramClosed, 0);
    EXPECT_EQ(f.selected(), b.recordOf("211"));
}

}  // namespace
