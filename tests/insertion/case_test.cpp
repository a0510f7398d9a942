// New CASE options: the option's controls, records and lines, its caption, and
// the choice of its column at an open CASE head.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "insertion/CaseHead.h"
#include "insertion/CaseOption.h"
#include "insertion/RoomChecks.h"
#include "support/ChartBuilder.h"

namespace tz::test {
namespace {

using CaseOptions = RoomChart;

TEST_F(CaseOptions, FirstOptionOfAMainColumnCase) {
    press("1", Box);
    press("2", Box);
    press("3", Case);
    ASSERT_EQ(el("4").Y, 2200);
    press("4", Box);

    const ElementRecord option = el("41");
    // The option's column is M - 700, and its image starts 250 further left: M - 700 - 250 = M -
    // 950.
    EXPECT_EQ(option.X, M - 950);  // the image's left edge
    EXPECT_EQ(option.Y, 2850);
    EXPECT_EQ(option.Kind, 8);
    EXPECT_EQ(col("411"), M - 700);
    // The first element sits 750 below the option's top (2850 + 750 = 3600), in the option's
    // column.
    EXPECT_EQ(el("411").Y, 3600);
    const CaseRecord head = caseOf("4");
    EXPECT_EQ(head.BranchCount, 1);
    EXPECT_EQ(head.OutLine, 4);
    EXPECT_EQ(head.NextBranchX, M);

    struct L { double index, x1, y1, x2, y2; const char *owner, *next; };
    for (const L& l : {L{4, M, 2700, M, 2750, "4", "**5"}, L{5, M, 2750, M - 700, 2750, "**4", "**6"},
                       L{6, M - 700, 2750, M - 700, 2850, "**5", "**7"},
                       L{7, M - 700, 3350, M - 700, 3550, "41", "411"}}) {
        SCOPED_TRACE(l.index);
        const ConnectorRecord r = line(l.index);
        EXPECT_EQ(r.X1, l.x1);
        EXPECT_EQ(r.Y1, l.y1);
        EXPECT_EQ(r.X2, l.x2);
        EXPECT_EQ(r.Y2, l.y2);
        EXPECT_EQ(r.OwnerKey.trimmed(), l.owner);
        EXPECT_EQ(r.NextLink.trimmed(), l.next);
    }
    const CaseOptionRecord o = optionOf("41");
    EXPECT_EQ(o.Value.trimmed(), "Ask 1");
    EXPECT_EQ(o.InLine, 6);
    EXPECT_EQ(o.OutLine, 7);
    EXPECT_EQ(o.ElementRecordNumber, 5);
    const Control& image = c.scene.OPCION[option.ControlIndex];
    EXPECT_EQ(image.Left, M - 950);
    EXPECT_EQ(image.Top, 2850);
    const Control& label = c.scene.TEXTO[option.CaptionIndex];
    EXPECT_EQ(label.Text, "Ask 1");
    // The caption is inset 50 twips right of and below the image (M - 900 against M - 950, 2900
    // against 2850).
    EXPECT_EQ(label.Left, M - 900);
    EXPECT_EQ(label.Top, 2900);
    EXPECT_EQ(label.Width, 400);
    EXPECT_EQ(label.Height, 250);
    EXPECT_TRUE(label.Visible);
    expectSound();
}

// Each step lists the columns of options "41" to "4n" after the n-th Box press at head "4", and
// the head's NextBranchX after it. Earlier options move on every press, so each press checks all
// columns again rather than only the new one.
TEST_F(CaseOptions, MainColumnOptionsAreRecentredPressByPress) {
    press("1", Box);
    press("2", Box);
    press("3", Case);
    struct Step { std::vector<double> columns; double next; };
    const std::vector<Step> steps{
        {{M - 700}, M},
        {{M, M + 700}, M + 700},
        {{M - 700, M, M + 700}, M + 700},
        {{M - 1400, M - 700, M, M + 700}, M + 700},
        {{M - 700, M, M + 700, M + 1400, M + 2100}, M + 2100},
    };
    for (size_t p = 0; p < steps.size(); ++p) {
        SCOPED_TRACE("press " + std::to_string(p + 1));
        press("4", Box);
        std::vector<double> columns;
        // Every option's first element must share its option's column and stay at Y 3600, however
        // often the option moves.
        for (size_t i = 1; i <= p + 1; ++i) {
            const std::string o = "4" + std::to_string(i);
            columns.push_back(col(o));
            EXPECT_EQ(col(o + "1"), col(o));
            EXPECT_EQ(el(o + "1").Y, 3600);
        }
        EXPECT_EQ(columns, steps[p].columns);
        EXPECT_EQ(caseOf("4").NextBranchX, steps[p].next);
        expectSound();
    }
    // Five more presses bring the count to ten. Keys are built from the character code 48 plus the
    // option number (see the 18-option test), so option 10 is "4:" and its first element is "4:1".
    options("4", 5);
    EXPECT_TRUE(has("4:"));  // the tenth option
    EXPECT_TRUE(has("4:1"));
    EXPECT_EQ(caseOf("4").BranchCount, 10);
    expectSound();
}

TEST_F(CaseOptions, IfAsTheFirstElementOfAnOption) {
    press("1", Case);
    press("2", If);
    // The option's column makes room twice to the right for the IF.
    EXPECT_EQ(col("21"), M + 700);
    EXPECT_EQ(col("211"), M + 700);
    EXPECT_EQ(el("211").Y, 2200);
    // The IF's label index is one below the newest TEXTO slot, so the option's caption was added
    // after the IF.
    EXPECT_EQ(el("211").CaptionIndex, c.scene.TEXTOCount - 1);  // the option's label came after
    expectSound();

    // A second option splits the two options one column each side of M, and the IF's option keeps
    // its first element in its own column.
    press("2", Box);
    EXPECT_EQ(col("21"), M - 700);
    EXPECT_EQ(col("211"), M - 700);
    EXPECT_EQ(col("22"), M + 700);
    EXPECT_EQ(col("221"), M + 700);
    expectSound();

    // Pressing both sides of the IF afterwards must still leave a sound chart.
    press("211", Box, 'T');
    press("211", Box, 'F');
    expectSound();
}

// The CASE stands on the true side of IF "2", so its head "211" starts at M + 700 with Side "D".
TEST_F(CaseOptions, CaseOnATrueSideStepsLeftThenTheSideWidens) {
    press("1", If);
    press("2", Case, 'T');
    EXPECT_EQ(col("211"), M + 700);
    EXPECT_EQ(caseOf("211").Side.str(), "D");
    press("211", Box);
    EXPECT_EQ(col("2111"), M + 700);  // in the head's own column
    const ConnectorRecord cross = line(optionOf("2111").InLine - 1);
    EXPECT_EQ(cross.X1, cross.X2);  // drawn, with no length
    expectSound();

    press("211", Box);
    // The head and the true side step one column left, the options are placed
    // side by side, and the true side then widens by 700.
    EXPECT_EQ(col("211"), M + 700);
    EXPECT_EQ(col("2111"), M + 700);
    EXPECT_EQ(col("21111"), M + 700);
    EXPECT_EQ(col("2112"), M + 1400);
    EXPECT_EQ(col("21121"), M + 1400);
    // The IF's true line still ends at the head's column after the second option is added.
    EXPECT_EQ(line(ifOf("2").TrueLine).X2, M + 700);
    EXPECT_EQ(caseOf("211").NextBranchX, M + 1400);
    expectSound();
}

// The inner CASE "211" gets three options before the outer CASE "2" gains its second and third.
// This checks that work on the outer head leaves the inner options intact.
TEST_F(CaseOptions, CaseInsideAnOptionOfAnotherCase) {
    press("1", Case);
    press("2", Case);  // option 21 holds CASE 211
    EXPECT_EQ(col("21"), M);  // a CASE in a new option makes room to the right
    EXPECT_EQ(col("211"), M);
    options("211", 3);
    // The main-column placement counts the head: the second option goes right
    // of the head's column, not into it.
    options("2", 1);
    EXPECT_EQ(col("21"), M - 700);
    EXPECT_EQ(col("22"), M + 700);
    EXPECT_EQ(caseOf("2").NextBranchX, M + 700);
    options("2", 1);
    // Every option, inner and outer, must end up with a first element.
    for (const char* k : {"2111", "2112", "2113", "22", "23"}) EXPECT_TRUE(has(std::string(k) + "1")) << k;
    expectSound();
}

// An eighteenth option makes the middle one the tenth, whose key ends in ":".
TEST_F(CaseOptions, MiddleOptionIsFoundByItsOwnKey) {
    ChartBuilder b(c);
    using K = ChartBuilder;
    b.element("2", K::If, M, 800).condition([](ConditionRecord& r) { r.TrueLine = 1; });
    b.line(1, "2", "**2", M + 250, 1050, M + 700, 1050);
    b.line(2, "**1", "**", M + 700, 1050, M + 700, 1500);
    b.element("211", K::Case, M + 700, 1500).caseHead([](CaseRecord& r) {
        r.BranchCount = 18;
        r.Side = "D";
        r.NextBranchX = M + 700;
    });
    for (int i = 1; i <= 18; ++i) {
        const std::string o = "211" + std::string(1, static_cast<char>(48 + i));
        // Option i stands at column M + 700 * (i - 8). So option 8 is at M, and option 10 (key
        // "211:") is at M + 1400, one column right of the head. Each image starts 250 left of its
        // column.
        const float x = static_cast<float>(M + 700 * (i - 8));
        b.element(o, K::Option, x - 250, 2150);
        b.element(o + "1", K::Process, x, 2900);
    }
    // The head is selected by its key and its CASE record is loaded into the buffer, then
    // PlaceAtOpenCaseHead is called directly instead of through a press.
    c.mesa.SearchKey = "211";
    FindElementByKey(c);
    c.store.get(F_CASOG, c.store.ElementBuffer.RecordNumber);
    c.g.StructureToInsert = Box;
    ASSERT_TRUE(PlaceAtOpenCaseHead(c, InsertionMode::Press));
    // Option ":" stands one column right of the head: the true side moves right.
    EXPECT_EQ(col("211"), M + 1400);
    EXPECT_EQ(line(1).X2, M + 1400);
    EXPECT_EQ(line(2).X1, M + 1400);
    // The new element's Y is 2900, the Y of the options' first elements.
    EXPECT_EQ(c.mesa.NewElementY, 2900);
}

// Each case sets the language number, the Converting flag, the current source line index and the
// source lines. It also gives the option number passed in, the caption expected back and the
// expected QueuedLine1.
struct CaptionCase {
    const char* name;
    int language;
    std::string converting;
    int index;
    std::vector<std::string> lines;
    int option;
    std::string caption;
    std::string queued;
};

// The case prints as its name in gtest output instead of as raw bytes.
void PrintTo(const CaptionCase& t, std::ostream* os) { *os << t.name; }

class OptionCaptions : public RoomChart, public ::testing::WithParamInterface<CaptionCase> {};

// The test sets every global CaseOptionCaption reads, then checks both its result and the line it
// may queue.
TEST_P(OptionCaptions, FollowTheLanguageRules) {
    const CaptionCase& t = GetParam();
    c.g.TargetLanguage = t.language;
    c.g.Converting = t.converting;
    c.g.SourceLineIndex = static_cast<int16_t>(t.index);
    c.g.SourceLines = t.lines;
    EXPECT_EQ(CaseOptionCaption(c, t.option), t.caption);
    EXPECT_EQ(c.g.QueuedLine1, t.queued);
}

// With Converting "NO", or at source index 0, the caption is "Ask" plus the option number. Label
// lines starting with CASE keep the text after CASE, leading blank included. Delphi rows keep the
// text before the colon with no blank. A line with no label gives "DEFAULT" or "ELSE". A BEGIN
// line sends the caption back to the line before it. Only the Delphi row without a colon queues
// "END;".
INSTANTIATE_TEST_SUITE_P(
    Rules, OptionCaptions,
    ::testing::Values(
        // A press on the canvas asks, even with a conversion's lines left behind.
        CaptionCase{"Press", 4, "NO", 1, {"SWITCH (X) {", "CASE 1:"}, 2, "Ask 2", ""},
        CaptionCase{"FirstLine", 4, "SI", 0, {"CASE 1:"}, 1, "Ask 1", ""},
        CaptionCase{"JavaDefault", 4, "SI", 1, {"SWITCH (X) {", "DEFAULT:"}, 1, "DEFAULT", ""},
        CaptionCase{"JavaCase", 4, "SI", 1, {"SWITCH (X) {", "CASE 1:"}, 1, " 1", ""},
        CaptionCase{"JavaColonFifth", 5, "SI", 1, {"SWITCH ($X) {", "CASE:"}, 1, "", ""},
        CaptionCase{"JavaStatementAfterCase", 4, "SI", 2, {"SWITCH (X) {", "CASE 7:", "Y = 1;"}, 1, " 7", ""},
        CaptionCase{"JavaStatementAlone", 4, "SI", 1, {"SWITCH (X) {", "Y = 1;"}, 1, "DEFAULT", ""},
        CaptionCase{"JavaNoColon", 4, "SI", 1, {"SWITCH (X) {", "CASE 12"}, 1, " 12", ""},
        CaptionCase{"PhpNoColonBefore", 5, "SI", 2, {"SWITCH ($X) {", "CASE 3", "$Y = 1;"}, 1, " 3", ""},
        CaptionCase{"DelphiElse", 1, "SI", 1, {"CASE X OF", "ELSE Y := 1;"}, 3, "ELSE", ""},
        CaptionCase{"DelphiColon", 1, "SI", 1, {"CASE X OF", "1: Y := 2;"}, 1, "1", ""},
        CaptionCase{"DelphiNoColon", 1, "SI", 1, {"CASE X OF", "2"}, 1, "2", "END;"},
        CaptionCase{"FoxPro", 2, "SI", 2, {"DO CASE", "CASE X = 1", "Y = 2"}, 1, " X = 1", ""},
        CaptionCase{"VisualBasic", 3, "SI", 2, {"SELECT CASE X", "CASE 5", "Y = 1"}, 1, " 5", ""},
        CaptionCase{"BeginFirstLine", 1, "SI", 1, {"1: BEGIN", "Y := 2;"}, 1, "1: BEGIN", ""},
        CaptionCase{"BeginInBasicLabel", 3, "SI", 1, {"CASE BEGINX", "Y = 2"}, 1, " BEGINX", ""},
        CaptionCase{"BeginAfterElse", 1, "SI", 2, {"ELSE", "BEGIN", "Y := 2;"}, 2, "ELSE", ""},
        CaptionCase{"BeginAfterLabel", 1, "SI", 3, {"CASE X OF", "3:", "BEGIN", "Y := 2;"}, 1, "3", ""},
        CaptionCase{"BeginAfterNoColon", 1, "SI", 3, {"CASE X OF", "3", "BEGIN", "Y := 2;"}, 1, "3", ""}),
    [](const ::testing::TestParamInfo<CaptionCase>& i) { return std::string(i.param.name); });

// During a conversion an option line lacking its colon still makes a whole
// option, whose stored value is its caption (in every language).
TEST_F(CaseOptions, ConversionOptionsAreWholeAndKeepTheirCaption) {
    // Each row converts one option at CASE head "2". The source index points at the last line, the
    // anchor is element "2" with AnchorKind 7, and the option is placed and then built with its
    // body.
    press("1", Case);
    struct Row { int language; std::vector<std::string> lines; std::string caption; };
    const std::vector<Row> rows{{4, {"SWITCH (X) {", "CASE 1"}, " 1"}, {2, {"DO CASE", "CASE X = 2", "Y = 3"}, " X = 2"}};
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.caption);
        ++n;
        c.g.TargetLanguage = r.language;
        c.g.Converting = "SI";
        c.g.SourceLines = r.lines;
        c.g.SourceLineIndex = static_cast<int16_t>(r.lines.size() - 1);
        c.g.StructureToInsert = Box;
        c.mesa.SearchKey = "2";
        FindElementByKey(c);
        c.mesa.AnchorKind = 7;
        ASSERT_TRUE(PlaceNewElement(c, InsertionMode::Conversion));
        BuildChosenStructure(c, InsertionMode::Conversion, "Y = 3");
        const std::string o = "2" + std::to_string(n);
        ASSERT_TRUE(has(o + "1"));
        // The stored option value is the caption without blanks, while the on-screen label keeps
        // the leading blank.
        EXPECT_EQ(optionOf(o).Value.trimmed(), trimBlanks(r.caption));
        EXPECT_EQ(c.scene.TEXTO[el(o).CaptionIndex].Text, r.caption);
        EXPECT_EQ(caseOf("2").BranchCount, n);
    }
    EXPECT_EQ(c.store.recordCount(F_CASOE), 3);  // the blank record 1 and the two options
    expectSound();
}

// A CASE with two options on an IF's true side is set up. A press of End at its head is refused,
// with the project text and the head control's Left left as they were.
TEST_F(CaseOptions, ARefusedEndSymbolMovesNothing) {
    press("1", If);
    press("2", Case, 'T');
    press("211", Box);
    press("211", Box);
    const std::string before = BuildProjectText(c);
    const double headLeft = c.scene.casos[el("211").ControlIndex].Left;

    press("211", End);
    ASSERT_NE(host.last(), nullptr);
    EXPECT_EQ(host.last()->text, "Structure IF open");
    EXPECT_EQ(BuildProjectText(c), before);
    EXPECT_EQ(c.scene.casos[el("211").ControlIndex].Left, headLeft);
    EXPECT_EQ(c.g.ProgramClosed, 0);

    press("211", 8);  // no such palette code
    EXPECT_EQ(BuildProjectText(c), before);
    EXPECT_EQ(c.scene.casos[el("211").ControlIndex].Left, headLeft);
}

// In the main column with nothing open, End at the CASE head sets ProgramClosed and still adds
// option "22" with its first element "221".
TEST_F(CaseOptions, EndSymbolOpensAnOptionWhenNothingIsOpen) {
    press("1", Case);
    press("2", Box);
    press("2", End);
    EXPECT_EQ(c.g.ProgramClosed, 1);
    EXPECT_TRUE(has("22"));
    EXPECT_TRUE(has("221"));
}

}  // namespace
}  // namespace tz::test
