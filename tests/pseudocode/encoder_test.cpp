// The pseudocode listing of charts written straight into the work files: the
// exact lines with their indentation and the key entry of every line.
#include <algorithm>
#include <functional>
#include <random>

#include "PseudocodeFixture.h"
#include "store/Queries.h"
#include "support/Presses.h"
#include "codegen/CodeGen.h"
#include "store/Project.h"

namespace tz::test {
namespace {

// One chart per case: build draws its elements through the builder into the fixture's fresh
// context, and expected is the whole listing EncodePseudocode must give, each line with its key
// entry.
struct ChartCase {
    const char* name;
    std::function<void(ChartBuilder&)> build;
    Listing expected;
};

// Each case runs on its own fixture, so no chart, caption or listing carries over from one case to
// the next.
class EncoderCharts : public PseudocodeTest, public ::testing::WithParamInterface<ChartCase> {};

using K = ChartBuilder;
// The column of the main line; in these charts the true side of an IF sits 700 to the right of it
// and the else side 700 to the left.
constexpr float X = 150350;
// Row 0 is at 100 and each row lies 700 lower, so y(1) = 800, y(2) = 1500 and y(3) = 2200, the
// plain numbers the later tests use.
float y(int row) { return 100 + 700.0f * row; }

const ChartCase kCharts[] = {
    {"StartSymbolOnly", [](ChartBuilder&) {}, {{" Begin P", "1"}}},
    {"ClosedWhileThenEnd",
     [](ChartBuilder& b) {
         // The WHILE closes at row 3, between its body at row 2 and the End at row 4, so its END
         // line comes before End Program.
         b.element("2", K::While, X, y(1)).text("C").closeY(y(3));
         b.element("21", K::Process, X, y(2)).text("A");
         b.element("3", K::End, X, y(4));
     },
     {{" Begin P", "1"}, {"  WHILE C DO ", "2"}, {"    A", "21"}, {"  END (While)", "-1"}, {"  End Program ", "3"}}},
    {"ClosedIfBothSidesLastInChart",
     [](ChartBuilder& b) {
         // Both sides lie below the IF and above its close, and nothing follows, so ELSE and END
         // (If) are the last lines.
         b.element("2", K::If, X, y(1)).text("C").closeY(y(3));
         b.element("211", K::Process, X + 700, y(2)).text("A");
         b.element("221", K::Process, X - 700, y(2)).text("B");
     },
     {{" Begin P", "1"}, {"  IF C", "2"}, {"      A", "211"}, {"    ELSE", "-1"}, {"      B", "221"},
      {"  END (If)", "-1"}}},
    {"ClosedRepeatBySiblingStep",
     [](ChartBuilder& b) {
         // The Repeat head is a "-1" line; the key "2" goes on the Until line that carries the
         // condition.
         b.element("2", K::Repeat, X, y(1)).text("C").closeY(y(3));
         b.element("21", K::Process, X, y(2)).text("A");
         b.element("3", K::Process, X, y(4)).text("B");
     },
     {{" Begin P", "1"}, {"  Repeat ", "-1"}, {"    A", "21"}, {"  Until C", "2"}, {"  B", "3"}}},
    {"NestedWhilesCloseAtTheNextElementsIndentation",
     [](ChartBuilder& b) {
         // The inner WHILE closes at row 4 and the outer at row 5; both END lines take the
         // two-space indentation of "3", the element after them.
         b.element("2", K::While, X, y(1)).text("i < 3").closeY(y(5));
         b.element("21", K::While, X, y(2)).text("j < 3").closeY(y(4));
         b.element("211", K::Process, X, y(3)).text("j = j + 1");
         b.element("3", K::Process, X, y(6)).text("k = 0");
     },
     {{" Begin P", "1"}, {"  WHILE i < 3 DO ", "2"}, {"    WHILE j < 3 DO ", "21"}, {"      j = j + 1", "211"},
      {"  END (While)", "-1"}, {"  END (While)", "-1"}, {"  k = 0", "3"}}},
    {"OpenIfWithElseSideEndsInAscent",
     [](ChartBuilder& b) {
         // Open, yet with an else side, the IF still gets its END (If) before "D".
         b.element("2", K::If, X, y(1)).text("C");
         b.element("211", K::Process, X + 700, y(2)).text("A");
         b.element("221", K::Process, X - 700, y(2)).text("B");
         b.element("3", K::Process, X, y(4)).text("D");
     },
     {{" Begin P", "1"}, {"  IF C", "2"}, {"      A", "211"}, {"    ELSE", "-1"}, {"      B", "221"},
      {"  END (If)", "-1"}, {"  D", "3"}}},
    {"OpenIfWithoutElseSideGetsTheOpenMarker",
     [](ChartBuilder& b) {
         b.element("2", K::If, X, y(1)).text("C");
         b.element("211", K::Process, X + 700, y(2)).text("A");
         b.element("3", K::Process, X, y(4)).text("D");
     },
     {{" Begin P", "1"}, {"  IF C", "2"}, {"      A", "211"}, {"  ???", "-1"}, {"  D", "3"}}},
    {"ClosedIfWithoutElseSide",
     [](ChartBuilder& b) {
         // Closed without an else side: END (If) and no ELSE line.
         b.element("2", K::If, X, y(1)).text("C").closeY(y(3));
         b.element("211", K::Process, X + 700, y(2)).text("A");
         b.element("3", K::Process, X, y(4)).text("D");
     },
     {{" Begin P", "1"}, {"  IF C", "2"}, {"      A", "211"}, {"  END (If)", "-1"}, {"  D", "3"}}},
    {"OpenWhileLastHasNoMarker",
     [](ChartBuilder& b) { b.element("2", K::While, X, y(1)).text("C"); },
     {{" Begin P", "1"}, {"  WHILE C DO ", "2"}}},
    {"BoxLastInsideOpenTopLevelWhile",
     [](ChartBuilder& b) {
         b.element("2", K::While, X, y(1)).text("C");
         b.element("21", K::Process, X, y(2)).text("A");
     },
     {{" Begin P", "1"}, {"  WHILE C DO ", "2"}, {"    A", "21"}, {"  ???", "-1"}}},
    {"TrailingClosingsStopAtTheInnermostOpenStructure",
     [](ChartBuilder& b) {
         b.element("2", K::While, X, y(1)).text("a");  // open: no marker of its own
         b.element("21", K::For, X, y(2)).text("i = 1 TO 3");
         b.element("211", K::While, X, y(3)).text("b").closeY(y(5));
         b.element("2111", K::Process, X, y(4)).text("x");
     },
     {{" Begin P", "1"}, {"  WHILE a DO ", "2"}, {"    FOR i = 1 TO 3 DO ", "21"}, {"      WHILE b DO ", "211"},
      {"        x", "2111"}, {"      END (While)", "-1"}, {"    ???", "-1"}}},
    {"ClosedCaseWithTwoOptions",
     [](ChartBuilder& b) {
         // Options sit 350 either side of the CASE; the first END With is indented like an
         // option's body less two, the last one like the CASE, and END Case repeats the selector.
         b.element("2", K::Case, X, y(1)).text("S").closeY(y(4));
         b.element("21", K::Option, X - 350, y(2)).text("v1");
         b.element("211", K::Process, X - 350, y(3)).text("A");
         b.element("22", K::Option, X + 350, y(2)).text("v2");
         b.element("221", K::Process, X + 350, y(3)).text("B");
         b.element("3", K::Process, X, y(5)).text("D");
     },
     {{" Begin P", "1"}, {"  Case of S DO ", "2"}, {"     With v1", "21"}, {"      A", "211"},
      {"    END With", "-1"}, {"     With v2", "22"}, {"      B", "221"}, {"  END With", "-1"},
      {"  END Case; S", "-1"}, {"  D", "3"}}},
    {"OptionBySiblingStepShowsItsKey",
     [](ChartBuilder& b) {
         // "21" has no body, so "22" is reached by a sibling step and its line shows its key
         // ("With22) :") rather than its text.
         b.element("2", K::Case, X, y(1)).text("S");
         b.element("21", K::Option, X - 350, y(2)).text("v1");
         b.element("22", K::Option, X + 350, y(2)).text("v2");
         b.element("221", K::Process, X + 350, y(3)).text("B");
     },
     {{" Begin P", "1"}, {"  Case of S DO ", "2"}, {"     With v1", "21"}, {"    With22) :", "22"},
      {"      B", "221"}, {"    END With", "-1"}, {"  ???", "-1"}}},
    {"CaseHeadAndForReachedByAscent",
     [](ChartBuilder& b) {
         b.element("2", K::While, X, y(1)).text("w").closeY(y(3));
         b.element("21", K::Process, X, y(2)).text("A");
         b.element("3", K::Case, X, y(4)).text("S");
         b.element("31", K::Option, X, y(5)).text("v");
         b.element("311", K::Process, X, y(6)).text("B");
         b.element("4", K::For, X, y(7)).text("f").closeY(y(9));
         b.element("41", K::Process, X, y(8)).text("C");
     },
     {{" Begin P", "1"}, {"  WHILE w DO ", "2"}, {"    A", "21"}, {"  END (While)", "-1"}, {"  Case of S", "3"},
      {"     With v", "31"}, {"      B", "311"}, {"  END With", "-1"}, {"  ???", "-1"}, {"  FOR f DO ", "4"},
      {"    C", "41"}, {"  END For", "-1"}}},
    {"RepeatByDescentAndOpenRepeatEnded",
     [](ChartBuilder& b) {
         b.element("2", K::While, X, y(1)).text("w").closeY(y(4));
         b.element("21", K::Repeat, X, y(2)).text("r");
         b.element("211", K::Process, X, y(3)).text("A");
         b.element("3", K::Process, X, y(5)).text("B");
     },
     {{" Begin P", "1"}, {"  WHILE w DO ", "2"}, {"    REPEAT ", "-1"}, {"      A", "211"}, {"  ???", "-1"},
      {"  END (While)", "-1"}, {"  B", "3"}}},
    {"ElseSideFirstAfterTheIfGetsElseWhateverItsKind",
     [](ChartBuilder& b) {
         // The else side "221" is itself an IF; ELSE still comes first, and the inner IF's body
         // "22111" is indented ten spaces.
         b.element("2", K::If, X, y(1)).text("a").closeY(y(4));
         b.element("221", K::If, X - 700, y(2)).text("b").closeY(y(3));
         b.element("22111", K::Process, X, y(3)).text("A");
         b.element("3", K::If, X, y(5)).text("c").closeY(y(7));
         b.element("321", K::Process, X - 700, y(6)).text("B");
     },
     {{" Begin P", "1"}, {"  IF a", "2"}, {"    ELSE", "-1"}, {"      IF b", "221"}, {"          A", "22111"},
      {"  END (If)", "-1"}, {"  END (If)", "-1"}, {"  IF c", "3"}, {"    ELSE", "-1"}, {"      B", "321"},
      {"  END (If)", "-1"}}},
    {"TenSiblingsTheTenthEndsInColon",
     [](ChartBuilder& b) {
         // Made from ':' down to '2', so the file order is the reverse of the key order; ':'
         // follows '9' in character order, and y(k - '1') puts "2" on row 1 and ":" on row 9.
         for (char k = ':'; k >= '2'; --k) b.element(std::string(1, k), K::Process, X, y(k - '1')).text(std::string(1, k));
     },
     {{" Begin P", "1"}, {"  2", "2"}, {"  3", "3"}, {"  4", "4"}, {"  5", "5"}, {"  6", "6"}, {"  7", "7"},
      {"  8", "8"}, {"  9", "9"}, {"  :", ":"}}},
    {"EndSymbolInsideARepeatAndBySymbolType",
     [](ChartBuilder& b) {
         // An End inside the open Repeat is listed as End Program; the End given SymbolType 2
         // becomes "Begin3" with a "-1" entry and no indentation.
         b.element("2", K::Repeat, X, y(1)).text("r");
         b.element("21", K::End, X, y(2));
         b.element("3", K::End, X, y(3)).terminal([](TerminalRecord& t) { t.SymbolType = 2; });
     },
     {{" Begin P", "1"}, {"  Repeat ", "-1"}, {"    End Program ", "21"}, {"  ???", "-1"}, {"Begin3", "-1"}}},
    {"ProcessTextSplitsAtEachCr",
     [](ChartBuilder& b) {
         // A trailing CR gives no extra line, an empty line between two CRs gives a line of the
         // indentation only, empty text gives no line at all, and nothing is trimmed.
         b.element("2", K::Process, X, y(1)).text("a\r\nb\r\n");
         b.element("3", K::Process, X, y(2)).text("a\r\n\r\nb");
         b.element("4", K::Process, X, y(3)).text("");
         b.element("5", K::Process, X, y(4)).text("  untrimmed  ");
     },
     {{" Begin P", "1"}, {"  a", "2"}, {"  b", "2"}, {"  a", "3"}, {"  ", "3"}, {"  b", "3"},
      {"    untrimmed  ", "5"}}},
};

// Each case names the program "P" through the first caption, so the first line is " Begin P" with
// entry "1", and no message may be shown.
TEST_P(EncoderCharts, ListsEveryLineWithItsKey) {
    ChartBuilder b(c);
    c.scene.TEXTO[0].Text = "P";
    GetParam().build(b);
    EncodePseudocode(c);
    EXPECT_EQ(listing(), GetParam().expected);
    EXPECT_TRUE(host.shown.empty());
}

// Each test takes the name of its case.
INSTANTIATE_TEST_SUITE_P(Charts, EncoderCharts, ::testing::ValuesIn(kCharts),
                         [](const auto& info) { return std::string(info.param.name); });

// " Begin " joined to " My Program " keeps both blanks, giving two spaces before "My"; the WHILE
// caption is trimmed to "x > 0".
TEST_F(PseudocodeTest, ProgramLineKeepsTheNameUntrimmedAndCaptionsAreTrimmed) {
    ChartBuilder b(c);
    c.scene.TEXTO[0].Text = " My Program ";
    b.element("2", K::While, X, 800).text("  x > 0  ");
    EncodePseudocode(c);
    EXPECT_EQ(listing(), (Listing{{" Begin  My Program ", "1"}, {"  WHILE x > 0 DO ", "2"}}));
}

// The listing shows the instruction box as it is, not the stored record.
TEST_F(PseudocodeTest, ProcessLinesComeFromTheInstructionBox) {
    ChartBuilder b(c);
    auto box = b.element("2", K::Process, X, 800).text("stored");
    // The scene's box text is changed after the record was written, so only a listing read from
    // the box shows "shown".
    c.scene.cajatexto[box.elementRecord().CaptionIndex].Text = "shown";
    EncodePseudocode(c);
    EXPECT_EQ(listing().back(), (std::pair<std::string, std::string>{"  shown", "2"}));
}

// An IF whose true side is empty: the listing shows the ELSE before the else
// side whatever its first element is, and so does the code.
TEST_F(PseudocodeTest, ElseSideBehindAnEmptyTrueSideAgreesWithTheCode) {
    struct Case {
        int kind;
        const char* opening;  // the listing's line for the first element
    };
    const Case cases[] = {
        {K::Process, "      e = 1"}, {K::While, "      WHILE e DO "}, {K::Repeat, "      REPEAT "},
        {K::For, "      FOR e DO "},  {K::Case, "      Case of e DO "}, {K::If, "      IF e"},
    };
    // The IF has no true side ("21…") at all; only "221" lies on the else side, one kind per pass.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.opening);
        ChartBuilder b(c);  // a fresh chart each time
        c.scene.TEXTO[0].Text = "P";
        b.element("2", K::If, X, 800).text("x");
        b.element("221", k.kind, X - 700, 1500).text(k.kind == K::Process ? "e = 1" : "e");
        EncodePseudocode(c);
        const Listing l = listing();
        ASSERT_GE(l.size(), 4u);
        EXPECT_EQ(l[1], (std::pair<std::string, std::string>{"  IF x", "2"}));
        EXPECT_EQ(l[2], (std::pair<std::string, std::string>{"    ELSE", "-1"}));
        EXPECT_EQ(l[3].first, k.opening);

        // The Visual Basic output must likewise put Else on the line right after the IF's head.
        c.g.TargetLanguage = VisualBasic;
        GenerateCode(c);
        const std::vector<std::string>& code = c.menupri.listacod.items;
        auto at = std::find(code.begin(), code.end(), "If x then");
        ASSERT_NE(at, code.end());
        // Checked before at[1] is read, so a head on the last line fails here instead of reading
        // past the end.
        ASSERT_NE(at + 1, code.end());
        EXPECT_EQ(at[1], "Else");
    }
}

// A listing far longer than ten lines per element keeps one entry per line.
TEST_F(PseudocodeTest, LongProcessTextListsEveryLineWithItsEntry) {
    ChartBuilder b(c);
    std::string text;
    // Lines "x0" to "x24", each ended by CRLF: 25 lines plus the program line make 26, and index
    // 25 is "  x24".
    for (int i = 0; i < 25; ++i) text += "x" + std::to_string(i) + "\r\n";
    b.element("2", K::Process, X, 800).text(text);
    EncodePseudocode(c);
    ASSERT_EQ(c.utiles.listacod.ListCount(), 26);
    EXPECT_EQ(c.utiles.PseudocodeLineKeys.size(), 26u);
    EXPECT_EQ(listing()[25], (std::pair<std::string, std::string>{"  x24", "2"}));
    EXPECT_TRUE(host.shown.empty());
}

TEST_F(PseudocodeTest, KeysAreListedInKeyOrderWhateverTheFileOrder) {
    ChartBuilder b(c);
    // "3" is written to the file before "2", yet the listing follows the keys.
    b.element("3", K::Process, X, 1500).text("B");
    b.element("2", K::Process, X, 800).text("A");
    EncodePseudocode(c);
    EXPECT_EQ(listing(), (Listing{{" Begin Program1", "1"}, {"  A", "2"}, {"  B", "3"}}));
}

TEST_F(PseudocodeTest, SelectionIsPutBackAndNothingIsWritten) {
    ChartBuilder b(c);
    b.element("2", K::While, X, 800).text("C").closeY(2200);
    b.element("21", K::Process, X, 1500).text("A");
    b.element("3", K::Process, X, 2900).text("B");
    // The selection's record number, against which the F_GENER position after the run is checked.
    const long selected = b.select("21");
    // The project text taken before and after the run shows that encoding leaves the stored chart
    // unchanged.
    const std::string before = BuildProjectText(c);
    EncodePseudocode(c);
    EXPECT_EQ(c.store.ElementBuffer.Key.trimmed(), "21");
    EXPECT_EQ(c.store.position(F_GENER), selected + 1);
    EXPECT_EQ(BuildProjectText(c), before);
}

TEST_F(PseudocodeTest, RunReplacesTheListingButLeavesItsEnabledState) {
    ChartBuilder b(c);
    c.utiles.listacod.AddItem("old");
    c.utiles.listacod.Enabled = false;
    // Stale items and stale keys alike are replaced by the new listing.
    c.utiles.PseudocodeLineKeys = {"9", "9"};
    EncodePseudocode(c);
    EXPECT_EQ(listing(), (Listing{{" Begin Program1", "1"}}));
    EXPECT_FALSE(c.utiles.listacod.Enabled);
}

// A caption the chart names but the scene lacks: the listing stops with the
// message, the view is reset, and the selection is the one before the run.
TEST_F(PseudocodeTest, MissingCaptionStopsWithTheMessage) {
    ChartBuilder b(c);
    b.element("2", K::Process, X, 800).text("A");
    auto w = b.element("3", K::While, X, 1500).text("C");
    b.select("2");
    // The WHILE's caption is removed from the scene while its record still names it, so encoding
    // fails on "3" after listing "2".
    c.scene.TEXTO.Unload(w.elementRecord().CaptionIndex);
    c.mesa.Picture1.Top = -4000;
    c.mesa.Picture1.Left = -150000;
    c.utiles.Timer1Enabled = false;
    c.g.Converting = "SI";

    EncodePseudocode(c);

    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].text, "Unexpected error when encoding. Check code");
    EXPECT_EQ(host.shown[0].title, "Trazalin stop the process");
    EXPECT_EQ(host.shown[0].buttons, MsgButtons::OK);
    EXPECT_EQ(host.shown[0].icon, MsgIcon::Critical);
    // The lines listed before the failure stay in the listing.
    EXPECT_EQ(listing(), (Listing{{" Begin Program1", "1"}, {"  A", "2"}}));
    // Top goes from -4000 to 0 and Left from -150000 to -145000; the scroll bars, timer and
    // Converting flag get the values shown.
    EXPECT_EQ(c.mesa.Picture1.Top, 0);
    EXPECT_EQ(c.mesa.Picture1.Left, -145000);
    EXPECT_EQ(c.mesa.HScroll1.Top, 480);
    EXPECT_EQ(c.mesa.VScroll1.Left, 154560);
    EXPECT_TRUE(c.utiles.Timer1Enabled);
    EXPECT_EQ(c.g.Converting, "NO");
    EXPECT_EQ(c.store.ElementBuffer.Key.trimmed(), "2");
}

}  // namespace
}  // namespace tz::test

namespace tz::test {
namespace {

// The listing taken in the work files' key order is the one a sort of the
// keys gives: on charts made by seeded presses (nested structures, CASE
// options), and on one with a key twice and a key with a blank inside, which
// the listing sorts itself.
TEST_F(PseudocodeTest, KeyOrderOfTheWorkFilesListsAsTheSortDoes) {
    // While one lives, listing in key order is turned off so the listing sorts the keys; its
    // destructor turns it back on at the end of each scope.
    struct Sorted {
        Sorted() { AllowListingInKeyOrder(false); }
        ~Sorted() { AllowListingInKeyOrder(true); }
    };
    // Encodes once in key order, keeps the listing, the buffer and the F_GENER position, then
    // encodes again sorted and requires all three to match.
    auto both = [&] {
        EncodePseudocode(c);
        const Listing inKeyOrder = listing();
        const ElementRecord buffer = c.store.ElementBuffer;
        const long position = c.store.position(F_GENER);
        Sorted sorted;
        EncodePseudocode(c);
        EXPECT_EQ(listing(), inKeyOrder);
        EXPECT_TRUE(c.store.ElementBuffer == buffer);
        EXPECT_EQ(c.store.position(F_GENER), position);
    };
    ChartBuilder b(c);
    c.scene.TEXTO[0].Text = "P";
    // The press codes drawn for each press; 7, 4 and 1 appear twice, so they are drawn twice as
    // often as 2, 3 and 9.
    static constexpr int kCodes[] = {7, 7, 4, 4, 1, 1, 2, 3, 9};
    // One chart grown in three rounds, listed after each.
    std::vector<std::string> keys{"1"};
    // Three rounds of 150 presses grow one chart; keys keeps every key made so far, so later
    // rounds also press on elements from earlier ones.
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        for (int i = 0; i < 150; ++i) {
            const std::string key = keys[rng() % keys.size()];
            ElementRecord e;
            // A key that no element has is skipped.
            if (!PeekElementByKey(c.store, key, &e)) continue;
            clickElement(c, key);
            const long before = c.store.recordCount(F_GENER);
            // The press lands 400 to the right or the left of the chosen element and 100 below its
            // top.
            pressCanvas(c, kCodes[rng() % 9], rng() % 2 ? e.X + 400 : e.X - 400, e.Y + 100);
            // Only a press that added a record adds a key, read from the element buffer after the
            // press.
            if (c.store.recordCount(F_GENER) > before) keys.push_back(c.store.ElementBuffer.Key.trimmed());
        }
        // The list keeps growing: over 60 keys after round 1, 120 after round 2 and 180 after
        // round 3.
        EXPECT_GT(keys.size(), 60u * seed);
        both();
    }
    // A second element with key "3", which the sorted listing must order the same as the work
    // files do.
    b.element("3", K::Process, X, 9000).text("again");
    both();
    // A key with a blank inside, the last case compared.
    b.element("3 1", K::Process, X, 9500).text("blank inside");
    both();
}

}  // namespace
}  // namespace tz::test
