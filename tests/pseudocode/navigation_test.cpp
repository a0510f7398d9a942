// A press on a listed line: the element it lists becomes the selection, comes
// into view and is framed; lines that list no element answer with a message.
#include "PseudocodeFixture.h"
#include "canvas/CanvasView.h"

namespace tz::test {
namespace {

// Drives GoToListedElement through the listing: listKeys makes line i lead to keys[i], and
// pressLine selects a line by ListIndex before calling it. view and marca return copies, so a test
// can hold the state from before a press and compare it afterwards.
class Navigation : public PseudocodeTest {
protected:
    void SetUp() override {
        b = std::make_unique<ChartBuilder>(c);
        ResetCanvasView(c);  // Top 0, Left -145000
    }
    // A listing whose line i leads to keys[i].
    void listKeys(const std::vector<std::string>& keys) {
        c.utiles.listacod.Clear();
        for (const std::string& k : keys) c.utiles.listacod.AddItem("line " + k);
        // The key table runs parallel to the items; a test that appends an item afterwards leaves
        // that line with no key entry.
        c.utiles.PseudocodeLineKeys = keys;
    }
    void pressLine(int i) {
        // GoToListedElement reads the line from ListIndex, so -1 (no line selected) and indices
        // past the key table both reach it.
        c.utiles.listacod.ListIndex = i;
        GoToListedElement(c);
    }
    struct View {
        double top, left, vTop, vLeft, hTop, hLeft;
        bool operator==(const View&) const = default;
    };
    View view() const {
        const Mesa& m = c.mesa;
        return {m.Picture1.Top, m.Picture1.Left, m.VScroll1.Top, m.VScroll1.Left, m.HScroll1.Top, m.HScroll1.Left};
    }
    Control marca() const { return c.scene.MARCA; }
    std::unique_ptr<ChartBuilder> b;
};

bool sameFrame(const Control& a, const Control& b) {
    return a.Top == b.Top && a.Left == b.Left && a.Width == b.Width && a.Height == b.Height;
}

// Key 1 is the start symbol. MARCA keeps 50 twips on each side of the image and 20 above and below
// it. Store position 2 is one past record 1, the record the press read.
TEST_F(Navigation, ProgramLineFramesTheStartSymbolWithoutMovingTheView) {
    listKeys({"1"});
    const View before = view();
    pressLine(0);
    const Control& start = c.scene.INICIO[1];
    EXPECT_EQ(c.scene.MARCA.Top, start.Top - 20);
    EXPECT_EQ(c.scene.MARCA.Left, start.Left - 50);
    EXPECT_EQ(c.scene.MARCA.Width, start.Width + 100);
    EXPECT_EQ(c.scene.MARCA.Height, start.Height + 40);
    EXPECT_EQ(view(), before);
    EXPECT_EQ(c.store.ElementBuffer.Key.trimmed(), "1");
    EXPECT_EQ(c.store.position(F_GENER), 2);
    EXPECT_TRUE(host.shown.empty());
}

// The press reads the element into the buffer and frames it, yet CurrentElement stays at 2: a
// listed line selects an element without making it current.
TEST_F(Navigation, ListedElementBecomesTheSelectionButNotTheCurrentElement) {
    b->element("2", K::Process, X, 800).text("A");
    auto w = b->element("3", K::While, X, 1500).text("C");
    c.g.CurrentElement = 2;
    listKeys({"1", "2", "3"});
    pressLine(2);
    EXPECT_EQ(c.store.ElementBuffer.Key.trimmed(), "3");
    EXPECT_EQ(c.store.position(F_GENER), w.record() + 1);
    EXPECT_EQ(c.g.CurrentElement, 2);
    EXPECT_EQ(c.utiles.listacod.ListIndex, 2);
    const Control& img = c.scene.mientras[w.elementRecord().ControlIndex];
    EXPECT_EQ(c.scene.MARCA.Top, img.Top - 20);
    EXPECT_EQ(c.scene.MARCA.Left, img.Left - 50);
    EXPECT_EQ(c.scene.MARCA.Width, img.Width + 100);
    EXPECT_EQ(c.scene.MARCA.Height, img.Height + 40);
}

// Lines that lead nowhere leave everything as it was.
TEST_F(Navigation, NoSelectionOrLineWithoutElementChangesNothing) {
    b->element("2", K::Process, X, 30000).text("A");
    b->select("1");
    listKeys({"1", "-1", " -1 ", "9"});
    c.utiles.listacod.AddItem("");  // the empty line Encode appends, without an entry
    const View v = view();
    const Control m = marca();

    // No selected line, and a line past the key table, both return without a message.
    pressLine(-1);
    EXPECT_TRUE(host.shown.empty());
    pressLine(4);
    EXPECT_TRUE(host.shown.empty());
    pressLine(3);  // a key no record carries
    EXPECT_TRUE(host.shown.empty());

    for (int line : {1, 2}) {
        host.shown.clear();
        pressLine(line);
        ASSERT_EQ(host.shown.size(), 1u);
        EXPECT_EQ(host.shown[0].text, "Select a structure");
        EXPECT_EQ(host.shown[0].title, "Attention");
        EXPECT_EQ(host.shown[0].buttons, MsgButtons::OK);
        EXPECT_EQ(host.shown[0].icon, MsgIcon::None);
    }
    // After all the presses the view, frame, buffer and read position are still those left by
    // select("1").
    EXPECT_EQ(view(), v);
    EXPECT_TRUE(sameFrame(marca(), m));
    EXPECT_EQ(c.store.ElementBuffer.Key.trimmed(), "1");
    EXPECT_EQ(c.store.position(F_GENER), 2);
}

// The view moves only along the direction in which the element is out of view;
// bounds are inclusive. The test screen is 11520 twips high (0.8 x = 9216).
struct ViewCase {
    const char* name;
    double top, left;  // Picture1 before
    float x, y;        // the element
    double wantTop, wantLeft;
    double wantVTop, wantVLeft, wantHTop, wantHLeft;  // -1: as before
};

class NavigationView : public Navigation, public ::testing::WithParamInterface<ViewCase> {};

// With Left -145000 the view spans x 145000 to 157000 and, from Top -5000, y 5000 to 14216 (5000 +
// 9216). A vertical move puts the element 1000 below the view's top: y 20000 gives Top -19000, y
// 100 gives Top 900. A horizontal move puts it 5000 from the left: x 170000 gives Left -165000.
// The vertical bar's top then sits at y - 868 and the horizontal bar's at y - 628; their lefts at
// x + 4228 and x + 4000.
const ViewCase kViews[] = {
    {"InView", 0, -145000, 150350, 100, 0, -145000, -1, -1, -1, -1},
    {"TopAndLeftBoundsInclusive", -5000, -145000, 145000, 5000, -5000, -145000, -1, -1, -1, -1},
    {"BottomAndRightBoundsInclusive", -5000, -145000, 157000, 14216, -5000, -145000, -1, -1, -1, -1},
    {"BelowTheView", 0, -145000, 150350, 20000, -19000, -145000, 19132, -1, 19372, -1},
    {"JustBelowTheView", -5000, -145000, 150350, 14217, 1000 - 14217, -145000, 14217 - 868, -1, 14217 - 628, -1},
    {"RightOfTheView", 0, -145000, 170000, 100, 0, -165000, -1, 174228, -1, 174000},
    {"LeftOfTheView", 0, -145000, 144999, 100, 0, 5000 - 144999, -1, 144999 + 4228, -1, 144999 + 4000},
    {"AboveTheViewLeavesABandOnTop", -5000, -145000, 150350, 100, 900, -145000, -768, -1, -528, -1},
    {"BothDirections", 0, -145000, 170000, 20000, -19000, -165000, 19132, 174228, 19372, 174000},
};

TEST_P(NavigationView, MovesTheCanvasOnlyWhenOutOfView) {
    const ViewCase& v = GetParam();
    auto e = b->element("2", K::Process, v.x, v.y).text("A");
    c.mesa.Picture1.Top = v.top;
    c.mesa.Picture1.Left = v.left;
    const View before = view();
    listKeys({"1", "2"});
    pressLine(1);
    const View after = view();
    EXPECT_EQ(after.top, v.wantTop);
    EXPECT_EQ(after.left, v.wantLeft);
    // A -1 in the case means the bar must keep the position it had before the press.
    EXPECT_EQ(after.vTop, v.wantVTop == -1 ? before.vTop : v.wantVTop);
    EXPECT_EQ(after.vLeft, v.wantVLeft == -1 ? before.vLeft : v.wantVLeft);
    EXPECT_EQ(after.hTop, v.wantHTop == -1 ? before.hTop : v.wantHTop);
    EXPECT_EQ(after.hLeft, v.wantHLeft == -1 ? before.hLeft : v.wantHLeft);
    // Only the frame's corner is checked here; its size rule is covered by the tests above.
    const Control& img = c.scene.trabajo[e.elementRecord().ControlIndex];
    EXPECT_EQ(c.scene.MARCA.Top, img.Top - 20);
    EXPECT_EQ(c.scene.MARCA.Left, img.Left - 50);
}

INSTANTIATE_TEST_SUITE_P(Views, NavigationView, ::testing::ValuesIn(kViews),
                         [](const auto& info) { return std::string(info.param.name); });

// The Until line carries the REPEAT's key and frames its UNTIL symbol; the
// REPEAT's opening line leads nowhere.
TEST_F(Navigation, UntilLineFramesTheUntilSymbol) {
    // closeY puts the UNTIL symbol at 2200, apart from the head at 800, so the frame's Top shows
    // which of the two symbols the Until line chose.
    auto r = b->element("2", K::Repeat, X, 800).text("C").closeY(2200);
    b->element("21", K::Process, X, 1500).text("A");
    EncodePseudocode(c);
    ASSERT_EQ(listing(), (Listing{{" Begin Program1", "1"}, {"  Repeat ", "-1"}, {"    A", "21"}, {"  Until C", "2"}}));
    pressLine(3);
    const Control& tail = c.scene.repite[r.elementRecord().ControlIndex];
    ASSERT_EQ(tail.Top, 2200);
    EXPECT_EQ(c.scene.MARCA.Top, tail.Top - 20);
    EXPECT_EQ(c.scene.MARCA.Left, tail.Left - 50);
    EXPECT_EQ(c.store.ElementBuffer.Key.trimmed(), "2");
    pressLine(1);
    EXPECT_EQ(host.shown.size(), 1u);
}

}  // namespace
}  // namespace tz::test
