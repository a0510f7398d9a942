// The refusals of every close in both forms, what follows them, and the two
// guards: a closed structure is left alone, and a close refuses an element of
// another kind without touching any kind record.
#include <functional>

#include "closing/ClosingFixture.h"

namespace tz::test {
namespace {

// One refusal per row: text and title are what the interactive box shows; in the conversion form
// the box shows convPrompt, the one-based line number and the source line, under convTitle.
struct RefusalRow {
    const char* name;
    std::function<void(ChartBuilder&)> build;  // the structure is "2"
    void (*close)(Context&);
    std::string text, title;                   // interactive form
    std::string convTitle, convPrompt;         // conversion form
};

const float X = 150350;
using K = ChartBuilder;

// An open IF as the tenth element of a WHILE body: key "2:".
void tenElementsLastOpen(ChartBuilder& b) {
    b.element("2", K::While, X, 800);
    // '0' + i gives the digits 1 to 9, so the body keys run from "21" to "29"; the tenth key is
    // "2:" because ':' is the character after '9'.
    for (int i = 1; i <= 9; ++i) b.element("2" + std::string(1, static_cast<char>('0' + i)), K::Process, X, 800 + 700.0f * i);
    b.element("2:", K::If, X, 7800);
    // The IF has a box only on its true side and no closing value, so it remains open as the WHILE
    // body's last element.
    b.element("2:11", K::Process, X + 700, 8500);
}

// The prompts are compared exactly, so the spacing in the CASE and IF rows' "Error on line" texts
// is what each close is expected to produce.
const RefusalRow kRows[] = {
    {"WhileEmpty", [](ChartBuilder& b) { b.element("2", K::While, X, 800); }, CloseWhileStructure, "Empty Structure",
     "Error closing WHILE structure", "WHILE Structure is empty", "Error on line:"},
    {"WhileOpenInside", tenElementsLastOpen, CloseWhileStructure, "The internal structure is open",
     "Failed to close WHILE", "Internal Structure is open", "Error on line:"},
    {"ForEmpty", [](ChartBuilder& b) { b.element("2", K::For, X, 800); }, CloseForStructure, "Empty Structure",
     "Error when closing FOR", "The internal structure is empty", "Error on line:"},
    {"ForOpenInside",
     [](ChartBuilder& b) {
         b.element("2", K::For, X, 800);
         b.element("21", K::Process, X, 1500);
         // Because the open REPEAT comes last in the FOR body, the refusal must come from a check
         // of the body's end rather than of its first element.
         b.element("22", K::Repeat, X, 2200);  // open, with a body
         b.element("221", K::Process, X, 2900);
     },
     CloseForStructure, "Internal structure is open", "ERROR", "Internal structure is open", "Error on line:"},
    {"RepeatEmpty", [](ChartBuilder& b) { b.element("2", K::Repeat, X, 800); }, CloseRepeatStructure,
     "Empty structure", "Error Trying to close REPEAT", "Empty structure", "Error on line:"},
    {"RepeatOpenFirst",
     [](ChartBuilder& b) {
         b.element("2", K::Repeat, X, 800);
         // The open element is the body's first, and the REPEAT close must detect it there.
         b.element("21", K::While, X, 1500);  // the body's first element is open
         b.element("211", K::Process, X, 2200);
     },
     CloseRepeatStructure, "The internal structure is open", "Error closing REPEAT", "The internal structure is Open",
     "Error on line:"},
    {"CaseNoOption", [](ChartBuilder& b) { b.element("2", K::Case, X, 800); }, CloseCaseStructure,
     "The structure should have 2 or more branches", "ERROR IN CASE STRUCTURE",
     "The structure should have 2 or more branches", "Error on line :"},
    {"CaseOneOption",
     [](ChartBuilder& b) {
         // One option is present, but BranchCount 1 alone brings the two-branch refusal.
         b.element("2", K::Case, X, 800).caseHead([](CaseRecord& r) { r.BranchCount = 1; });
         b.element("21", K::Option, X - 250, 1450);
         b.element("211", K::Process, X, 1600);
     },
     CloseCaseStructure, "The structure should have 2 or more branches", "ERROR IN CASE STRUCTURE",
     "The structure should have 2 or more branches", "Error on line :"},
    {"CaseOpenDeepInOptionTwo",
     [](ChartBuilder& b) {
         b.element("2", K::Case, X, 800).caseHead([](CaseRecord& r) { r.BranchCount = 2; });
         b.element("21", K::Option, X - 250, 1450);
         b.element("211", K::Process, X, 1600);
         b.element("22", K::Option, X + 450, 1450);
         // closeY marks the WHILE as closed, so the open element the close must find is the IF two
         // levels below the option.
         b.element("221", K::While, X + 700, 1600).closeY(3000);
         b.element("2211", K::If, X + 700, 2300);  // open, two levels down
         b.element("221111", K::Process, X + 1400, 3000);
     },
     CloseCaseStructure, "The internal structure is open", "ERROR IN CASE STRUCTURE", "Internal Structure is Open",
     "Error on line:"},
    {"IfOpenOnElseSide",
     [](ChartBuilder& b) {
         // The true side holds a box, so this IF gets past the empty-true-side check and is
         // refused for the open FOR on its else side.
         b.element("2", K::If, X, 800);
         b.element("211", K::Process, X + 700, 1500);
         b.element("221", K::For, X - 700, 1500);
         b.element("2211", K::Process, X - 700, 2200);
     },
     CloseIfStructure, "The internal structure is open", "ERROR", "The internal structure is open",
     "Error on  line:"},
};

// Named by the row in test output.
void PrintTo(const RefusalRow& row, std::ostream* os) { *os << row.name; }

class Refusals : public ClosingTest, public ::testing::WithParamInterface<RefusalRow> {
protected:
    void SetUp() override {
        ClosingTest::SetUp();
        GetParam().build(*b);
        b->line(1, "1", "2", X, 600, X, 800);
    }
    // Snapshots every stored file and the line count just before the close, so that
    // expectNothingWritten can prove the refusal wrote nothing.
    void closeIt() {
        before = allFiles();
        lines = c.scene.LINEASCount;
        closeAt("2", GetParam().close);
    }
    void expectNothingWritten() {
        EXPECT_EQ(allFiles(), before);
        EXPECT_EQ(c.scene.LINEASCount, lines);
    }
    std::string before;
    int lines = 0;
};

// Interactive form: a single OK box with no icon, nothing stored or drawn, the selection put back
// on "2", the tool window raised, and Converting still "NO".
TEST_P(Refusals, InteractiveFormShowsTheDiagnosis) {
    closeIt();
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].text, GetParam().text);
    EXPECT_EQ(host.shown[0].title, GetParam().title);
    EXPECT_EQ(host.shown[0].buttons, MsgButtons::OK);
    EXPECT_EQ(host.shown[0].icon, MsgIcon::None);
    expectNothingWritten();
    expectSelected("2");
    EXPECT_TRUE(toolWindowRaised());
    EXPECT_EQ(c.g.Converting, "NO");
}

TEST_P(Refusals, ConversionFormShowsTheLineAndStopsTheConversion) {
    c.g.Converting = "SI";
    c.g.SourceLineIndex = 3;
    c.g.CurrentSourceLine = "END";
    closeIt();
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].text, GetParam().convPrompt + " 4 ........[END]");
    EXPECT_EQ(host.shown[0].title, GetParam().convTitle);
    EXPECT_EQ(host.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(c.g.ConversionFailed, "SI");
    EXPECT_EQ(c.g.Converting, "NO");
    expectNothingWritten();
    expectSelected("2");
    EXPECT_TRUE(toolWindowRaised());
}

INSTANTIATE_TEST_SUITE_P(AllCloses, Refusals, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The shown number is the index plus one with no clamp, so index 0 shows 1 and index -1 shows 0;
// any Converting value other than "NO" selects the conversion form.
TEST_F(ClosingTest, ConversionPromptAtLineZeroAndBelowZero) {
    b->element("2", K::While, X, 800);
    c.g.Converting = "SI";
    c.g.CurrentSourceLine = "WEND";
    c.g.SourceLineIndex = 0;
    closeAt("2", CloseWhileStructure);
    c.g.Converting = "X";  // anything but "NO" is the conversion form
    c.g.SourceLineIndex = -1;
    closeAt("2", CloseWhileStructure);
    ASSERT_EQ(host.shown.size(), 2u);
    EXPECT_EQ(host.shown[0].text, "Error on line: 1 ........[WEND]");
    EXPECT_EQ(host.shown[1].text, "Error on line: 0 ........[WEND]");
}

// The IF's refusals each follow their own course.
// During a conversion the box names the line, as the conversion's other stops do.
TEST_F(ClosingTest, IfWithoutTrueSideIsRefusedAndDuringAConversionNamesTheLine) {
    b->element("2", K::If, X, 800);
    // Only the else side holds a box, so the true side is empty.
    b->element("221", K::Process, X - 700, 1500);
    const std::string before = allFiles();
    // In both forms this refusal marks the conversion failed and uses no icon; the two forms only
    // swap which text goes in the box and which goes in the title.
    for (const char* mode : {"NO", "SI"}) {
        host.shown.clear();
        c.g.Converting = mode;
        c.g.ConversionFailed = "NO";
        c.g.SourceLineIndex = 2;
        c.g.CurrentSourceLine = "END IF";
        closeAt("2", CloseIfStructure);
        ASSERT_EQ(host.shown.size(), 1u);
        const bool converting = std::string(mode) == "SI";
        EXPECT_EQ(host.shown[0].text, converting ? "Error on line: 3 ........[END IF]" : "Right side (true) is empty");
        EXPECT_EQ(host.shown[0].title, converting ? "Right side (true) is empty" : "ERROR");
        EXPECT_EQ(host.shown[0].icon, MsgIcon::None);
        EXPECT_EQ(c.g.Converting, "NO");
        EXPECT_EQ(c.g.ConversionFailed, "SI");
        // The frame around the refused IF is 50 larger on each side than the element's image.
        const Control& image = c.scene.si[element("2").ControlIndex];
        EXPECT_EQ(c.scene.MARCA.Top, image.Top - 50);
        EXPECT_EQ(c.scene.MARCA.Left, image.Left - 50);
        EXPECT_EQ(c.scene.MARCA.Width, image.Width + 100);
        EXPECT_EQ(c.scene.MARCA.Height, image.Height + 100);
        EXPECT_TRUE(toolWindowRaised());
        expectSelected("2");
        // Puts the window order back before the next pass, so that pass's toolWindowRaised check
        // sees only its own raise.
        c.g.WindowOrder = {"MESA", "UTILES"};
    }
    EXPECT_EQ(allFiles(), before);
}

// The interactive form puts the selection back on the IF and leaves ConversionFailed alone; the
// conversion form leaves the open WHILE "212" selected and raises nothing.
TEST_F(ClosingTest, IfOpenOnTrueSideDuringAConversionLeavesTheOpenStructureSelected) {
    b->element("2", K::If, X, 800);
    b->element("211", K::Process, X + 700, 1500);
    b->element("212", K::While, X + 700, 2200);
    b->element("2121", K::Process, X + 700, 2900);
    b->select("2");

    closeAt("2", CloseIfStructure);  // interactive: put back
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].text, "The internal structure is open");
    EXPECT_EQ(host.shown[0].title, "ERROR");
    expectSelected("2");
    EXPECT_TRUE(toolWindowRaised());
    EXPECT_EQ(c.g.ConversionFailed, "NO");

    c.g.WindowOrder = {"MESA", "UTILES"};
    c.g.Converting = "SI";
    c.g.SourceLineIndex = 5;
    c.g.CurrentSourceLine = "ENDIF";
    closeAt("2", CloseIfStructure);
    ASSERT_EQ(host.shown.size(), 2u);
    EXPECT_EQ(host.shown[1].text, "Error on line: 6 ........[ENDIF]");
    EXPECT_EQ(host.shown[1].title, "The internal structure is open");
    EXPECT_EQ(selectedKey(), "212");  // no put back
    EXPECT_FALSE(toolWindowRaised());
    EXPECT_EQ(c.g.ConversionFailed, "SI");
    EXPECT_EQ(c.g.Converting, "NO");
}

// Even outside a conversion, an open else side marks the conversion failed and clears Converting.
TEST_F(ClosingTest, IfOpenOnElseSideMarksTheConversionFailedInEitherForm) {
    b->element("2", K::If, X, 800);
    b->element("211", K::Process, X + 700, 1500);
    b->element("221", K::Repeat, X - 700, 1500);
    b->element("2211", K::Process, X - 700, 2200);
    closeAt("2", CloseIfStructure);
    EXPECT_EQ(c.g.ConversionFailed, "SI");
    EXPECT_EQ(c.g.Converting, "NO");
    expectSelected("2");
}

// A closed structure is left as it is: no message, no line, no record.
TEST_F(ClosingTest, ClosingAClosedStructureChangesNothing) {
    // Each kind is closed once, then closed again during a conversion to show that the guard
    // leaves everything untouched.
    struct Row {
        int kind;
        void (*close)(Context&);
    };
    const Row rows[] = {{K::If, CloseIfStructure},
                        {K::While, CloseWhileStructure},
                        {K::For, CloseForStructure},
                        {K::Repeat, CloseRepeatStructure},
                        {K::Case, CloseCaseStructure}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        b = std::make_unique<ChartBuilder>(c);
        host.shown.clear();
        if (row.kind == K::Case) {
            // A CASE needs two options, each with a body, for its first close to succeed.
            b->element("2", K::Case, X, 800).caseHead([](CaseRecord& r) { r.BranchCount = 2; });
            b->element("21", K::Option, X - 250, 1450);
            b->element("211", K::Process, X, 1600);
            b->element("22", K::Option, X + 450, 1450);
            b->element("221", K::Process, X + 700, 1600);
        } else {
            b->element("2", row.kind, X, 800);
            // The IF's body goes on its true side as "211" at X + 700; every other kind takes "21"
            // in its own column.
            b->element(row.kind == K::If ? "211" : "21", K::Process, X + (row.kind == K::If ? 700 : 0), 1500);
        }
        closeAt("2", row.close);
        ASSERT_TRUE(host.shown.empty());
        // The REPEAT's condition is changed after the first close, so the second close is shown to
        // keep it rather than reset it.
        if (row.kind == K::Repeat) {
            // The user's condition, typed after the close.
            c.scene.TEXTO[element("2").CaptionIndex].Text = "X > 3";
            b->at("2").repeat([](RepeatRecord& r) { r.UntilCondition = "X > 3"; });
        }
        const std::string files = allFiles();
        const int lines = c.scene.LINEASCount;
        // Conversion mode is switched on so the checks below can show that the guard neither
        // clears it nor marks it failed.
        c.g.Converting = "SI";
        c.g.ConversionFailed = "NO";
        b->select("2");
        const Control marker = c.scene.MARCA;
        // Called directly after the select, so that only the close itself could change the frame,
        // the files or the flags.
        row.close(c);
        EXPECT_TRUE(host.shown.empty());
        EXPECT_EQ(allFiles(), files);
        EXPECT_EQ(c.scene.LINEASCount, lines);
        EXPECT_EQ(c.scene.MARCA.Top, marker.Top);
        EXPECT_EQ(c.g.Converting, "SI");
        EXPECT_EQ(c.g.ConversionFailed, "NO");
        expectSelected("2");
        if (row.kind == K::Repeat) EXPECT_EQ(c.scene.TEXTO[element("2").CaptionIndex].Text, "X > 3");
        c.g.Converting = "NO";
    }
}

// Each close refuses an element of another kind with its own first refusal.
TEST_F(ClosingTest, CloseOnAnElementOfAnotherKindTakesItsFirstRefusal) {
    // Each close meets an element of a kind it does not handle and gives its own first refusal
    // (empty body, or too few branches) instead of reading the wrong kind's record.
    struct Row {
        void (*close)(Context&);
        int wrongKind;
        std::string text, title, convTitle;
    };
    const Row rows[] = {
        {CloseForStructure, K::While, "Empty Structure", "Error when closing FOR", "The internal structure is empty"},
        {CloseWhileStructure, K::For, "Empty Structure", "Error closing WHILE structure", "WHILE Structure is empty"},
        {CloseRepeatStructure, K::While, "Empty structure", "Error Trying to close REPEAT", "Empty structure"},
        {CloseCaseStructure, K::If, "The structure should have 2 or more branches", "ERROR IN CASE STRUCTURE",
         "The structure should have 2 or more branches"},
        {CloseIfStructure, K::Case, "Right side (true) is empty", "ERROR", "Right side (true) is empty"},
    };
    for (const Row& row : rows) {
        for (const char* mode : {"NO", "SI"}) {
            SCOPED_TRACE(row.title + " " + mode);
            b = std::make_unique<ChartBuilder>(c);
            host.shown.clear();
            // A structure whose body K & "1" and K & "11" both exist.
            auto wrong = b->element("2", row.wrongKind, X, 800);
            // BranchCount 2 is set for the CASE element only, so the IF close meets a CASE that
            // would otherwise pass a branch count check.
            if (row.wrongKind == K::Case) wrong.caseHead([](CaseRecord& r) { r.BranchCount = 2; });
            b->element("21", K::Option, X - 250, 1450);
            b->element("211", K::Process, X, 1600);
            b->element("22", K::Option, X + 450, 1450);
            b->element("221", K::Process, X + 700, 1600);
            const std::string files = allFiles();
            c.g.Converting = mode;
            c.g.SourceLineIndex = 2;
            c.g.CurrentSourceLine = "NEXT";
            closeAt("2", row.close);
            ASSERT_EQ(host.shown.size(), 1u);
            const bool interactive = std::string(mode) == "NO";
            if (interactive) {
                EXPECT_EQ(host.shown[0].text, row.text);
                EXPECT_EQ(host.shown[0].title, row.title);
            } else {
                EXPECT_EQ(host.shown[0].title, row.convTitle);
                EXPECT_EQ(c.g.ConversionFailed, "SI");
            }
            EXPECT_EQ(allFiles(), files);
            // No line was ever drawn in this test, so the count must still be zero.
            EXPECT_EQ(c.scene.LINEASCount, 0);
            expectSelected("2");
            // Only the IF close draws the wide frame, here around the CASE element's image in
            // casos.
            if (row.close == CloseIfStructure) {  // the wide frame around the element's own image
                const Control& image = c.scene.casos[element("2").ControlIndex];
                EXPECT_EQ(c.scene.MARCA.Left, image.Left - 50);
                EXPECT_EQ(c.scene.MARCA.Width, image.Width + 100);
            }
            c.g.Converting = "NO";
            c.g.ConversionFailed = "NO";
        }
    }
}

}  // namespace
}  // namespace tz::test
