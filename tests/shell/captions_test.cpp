/*
 * Tests the caption labels of chart elements against a small chart written straight into the work
 * files. A click on a label selects the element whose caption it is and copies its text into
 * Text1; a double-click asks for new text through the host's input box, writes it into the owner's
 * record cut to that record's field and shows it on the label. The start and end symbols lead to
 * the program-name dialogue, which replaces blanks after asking and stores the name in the start's
 * title record. Host answers are queued before each call, and host.shown keeps every box
 * displayed.
 */
#include <gtest/gtest.h>

#include "canvas/Captions.h"
#include "shell/CaptionsFixture.h"

using namespace tz;
using tz::test::CaptionChart;

namespace {

// The exact prompt and title the condition input box must show, blanks included.
const std::string kConditionPrompt = "       Input condition     ";
const std::string kConditionTitle = "\xA1 program line !";

// The chart of these tests: a process box whose box index (1) equals the IF's
// caption index, so the owner search must pass it over.
struct Chart : CaptionChart {
    // Record numbers in gener.DAT of the elements added. Every image sits at control index 1
    // except the end symbol's at 2, and captions run from 1 to 6; the kind records the tests read
    // back are number 2 in each kind file.
    long box, ifEl, whileEl, repeatEl, caseEl, optionEl, forEl, endEl;
    Chart() {
        box = add(2, "2", 1, 1, "x = 1");
        ifEl = add(3, "3", 1, 1, "a > b");
        whileEl = add(4, "4", 1, 2, "Ask");
        repeatEl = add(5, "5", 1, 3, "done");
        caseEl = add(7, "6", 1, 4, "sel");
        optionEl = add(8, "61", 1, 5, "Option");
        forEl = add(9, "7", 1, 6, "i = 1 to 9");
        endEl = add(6, "8", 2, 0, "");
        // Reading record 1 again leaves the buffer and the read position on the start symbol,
        // where each test begins.
        c.store.get(F_GENER, 1);
    }
    // Both readers peek at the record without moving buffers or positions; keptField returns
    // Width, which add set to 1234, to show the write kept the fields besides the caption.
    std::string field(int kind, long rec) const {
        switch (kind) {
            case 3: return record<ConditionRecord>(F_IF, rec).Condition.str();
            case 4: return record<ConditionRecord>(F_WHILE, rec).Condition.str();
            case 9: return record<ConditionRecord>(F_FOR, rec).Condition.str();
            case 5: return record<RepeatRecord>(F_REPIT, rec).UntilCondition.str();
            case 7: return record<CaseRecord>(F_CASOG, rec).Selector.str();
            case 8: return record<CaseOptionRecord>(F_CASOE, rec).Value.str();
            default: return {};
        }
    }
    int16_t keptField(int kind, long rec) const {
        switch (kind) {
            case 3: return record<ConditionRecord>(F_IF, rec).Width;
            case 4: return record<ConditionRecord>(F_WHILE, rec).Width;
            case 9: return record<ConditionRecord>(F_FOR, rec).Width;
            case 5: return record<RepeatRecord>(F_REPIT, rec).Width;
            case 7: return record<CaseRecord>(F_CASOG, rec).Width;
            case 8: return record<CaseOptionRecord>(F_CASOE, rec).Width;
            default: return 0;
        }
    }
    // The REPEAT is framed by its UNTIL symbol in repite, which add placed at Top 3000.
    const Control& image(int kind) {
        if (kind == 5) return c.scene.repite[1];
        return (*c.scene.imageArray(kind))[1];
    }
};

// Also cuts a longer string to n, matching the fixed-width record fields.
std::string pad(std::string s, size_t n) {
    s.resize(n, ' ');
    return s;
}

}  // namespace

// The 90-letter answer is cut to each field's width: 70 for conditions, 15 for the CASE selector
// and 30 for an option value, the same on the label and in the record.
TEST(Captions, EachOwnerKindStoresItsCaptionCutToItsField) {
    struct Case { int kind; int label; size_t width; };
    const Case cases[] = {{3, 1, 70}, {4, 2, 70}, {5, 3, 70}, {7, 4, 15}, {8, 5, 30}, {9, 6, 70}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.kind);
        Chart t;
        const std::string old = t.c.scene.TEXTO[k.label].Text;
        std::string answer;
        for (int i = 0; i < 90; ++i) answer += static_cast<char>('a' + i % 26);
        t.host.inputAnswers.push_back(answer);
        t.c.g.CurrentElement = 1;

        TEXTO_Click(t.c, k.label);
        TEXTO_DblClick(t.c, k.label);

        ASSERT_EQ(t.host.shown.size(), 1u);
        EXPECT_EQ(t.host.shown[0].text, kConditionPrompt);
        EXPECT_EQ(t.host.shown[0].title, kConditionTitle);
        EXPECT_EQ(t.host.shown[0].defaultText, old);
        // The label shows what the record holds.
        EXPECT_EQ(t.c.scene.TEXTO[k.label].Text, answer.substr(0, k.width));
        long rec = t.c.store.ElementBuffer.RecordNumber;
        EXPECT_EQ(t.c.store.ElementBuffer.Kind, k.kind);
        EXPECT_EQ(t.field(k.kind, rec), answer.substr(0, k.width));
        EXPECT_EQ(t.keptField(k.kind, rec), 1234);
        const Control& img = t.image(k.kind);
        EXPECT_EQ(t.c.scene.MARCA.Top, img.Top - 20);
        EXPECT_EQ(t.c.scene.MARCA.Left, img.Left - 50);
        EXPECT_EQ(t.c.scene.MARCA.Width, img.Width + 100);
        EXPECT_EQ(t.c.scene.MARCA.Height, img.Height + 40);
        EXPECT_EQ(t.c.g.SelectionChanged, 1);
        // The double-click makes the owner current: CurrentElement equals the record just read,
        // one below the read position.
        EXPECT_EQ(t.c.store.position(F_GENER) - 1, t.c.g.CurrentElement);
    }
}

// Both an empty answer and a cancelled box (nullopt) keep the label and overwrite the stale record
// text with the label's, padded to 70.
TEST(Captions, EmptyAnswerOrCancelKeepsTheCaptionAndRewritesTheRecord) {
    for (std::optional<std::string> answer : {std::optional<std::string>(""), std::optional<std::string>()}) {
        Chart t;
        // The record drifted from the label: the double-click writes the label back.
        t.c.store.get(F_WHILE, 2);
        t.c.store.WhileBuffer.Condition = "stale";
        t.c.store.put(F_WHILE, 2);
        t.host.inputAnswers.push_back(answer);
        TEXTO_DblClick(t.c, 2);
        EXPECT_EQ(t.c.scene.TEXTO[2].Text, "Ask");
        EXPECT_EQ(t.field(4, 2), pad("Ask", 70));
    }
}

// The two separator bytes become < and > before the text reaches either the label or the IF's
// record.
TEST(Captions, SeparatorCharactersBecomeAnglesInLabelAndRecord) {
    Chart t;
    t.host.inputAnswers.push_back("a \xAB b \xBB c");
    TEXTO_DblClick(t.c, 1);
    EXPECT_EQ(t.c.scene.TEXTO[1].Text, "a < b > c");
    EXPECT_EQ(t.field(3, 2), pad("a < b > c", 70));
}

// A click alone selects and frames but leaves SelectionChanged at 0, where the double-click's
// write sets it to 1. Label 0 selects the start symbol, record 1, and copies the program name.
TEST(Captions, ClickSelectsTheOwnerAndCopiesTheCaption) {
    Chart t;
    TEXTO_Click(t.c, 3);  // the caption of a closed REPEAT frames its UNTIL tail
    EXPECT_EQ(t.c.utiles.Text1, "done");
    EXPECT_EQ(t.c.g.CurrentElement, t.repeatEl);
    EXPECT_EQ(t.c.store.ElementBuffer.Key.trimmed(), "5");
    EXPECT_EQ(t.c.store.position(F_GENER), t.repeatEl + 1);
    EXPECT_EQ(t.c.scene.MARCA.Top, t.c.scene.repite[1].Top - 20);
    EXPECT_EQ(t.c.g.SelectionChanged, 0);

    TEXTO_Click(t.c, 0);
    EXPECT_EQ(t.c.g.CurrentElement, 1);
    EXPECT_EQ(t.c.utiles.Text1, "Program1");
    EXPECT_EQ(t.c.scene.MARCA.Left, 150050);
}

// No element has caption index 9, so click and double-click only copy the label's text to Text1;
// the CASE head stays selected and no box appears.
TEST(Captions, LabelWithoutOwnerOnlyShowsItsCaption) {
    Chart t;
    t.c.scene.Load(t.c.scene.TEXTO, 9);
    t.c.scene.TEXTO[9].Text = "orphan";
    TEXTO_Click(t.c, 4);  // select the CASE head first
    const ElementRecord before = t.c.store.ElementBuffer;
    const Control marca = t.c.scene.MARCA;
    const long cur = t.c.g.CurrentElement;

    TEXTO_Click(t.c, 9);
    TEXTO_DblClick(t.c, 9);
    EXPECT_EQ(t.c.utiles.Text1, "orphan");
    EXPECT_EQ(t.c.store.ElementBuffer, before);
    EXPECT_EQ(t.c.store.position(F_GENER), t.caseEl + 1);
    EXPECT_EQ(t.c.scene.MARCA.Top, marca.Top);
    EXPECT_EQ(t.c.g.CurrentElement, cur);
    EXPECT_TRUE(t.host.shown.empty());
}

// The tooltip is read from the label's current Text on each move, not kept from the first.
TEST(Captions, TooltipFollowsTheCaption) {
    Chart t;
    TEXTO_MouseMove(t.c, 2);
    EXPECT_EQ(t.c.scene.TEXTO[2].ToolTipText, "Ask");
    t.c.scene.TEXTO[2].Text = "k < 3";
    TEXTO_MouseMove(t.c, 2);
    EXPECT_EQ(t.c.scene.TEXTO[2].ToolTipText, "k < 3");
}

// The program name through label 0 (label route) and through a start or end
// symbol (symbol route).
TEST(Captions, ProgramNameDialogue) {
    const std::string labelBlank = "The space will be replaced by (_) ";
    const std::string symbolBlank = "The space will be replaced by the character LowLine (_) ";
    const std::string old = "Program1";
    // Rows trace the name's rules: each inner blank asks one OK/Cancel question and becomes _ on
    // OK; Cancel at any question, or of the input box, keeps the old name. TEXTO(0) shows the name
    // cut or padded to 20, the title pads it to 30, and trailing blanks drop without asking. A
    // blank at position 22 lies past the cut: the label route never asks, the symbol route asks
    // once.
    struct Case {
        const char* name;
        bool label;          // label 0, else the end symbol
        std::optional<std::string> answer;
        std::vector<MsgResult> blankAnswers;
        int prompts;
        std::string caption;  // expected TEXTO(0)
        std::string title;    // expected title, 30 characters
    };
    const std::string twentyFive = "abcdefghijklmnopqrstuvwxy";
    const std::string blankAt22 = "abcdefghijklmnopqrstu vw";
    const Case cases[] = {
        {"inner blank OK", true, "abc def", {MsgResult::OK}, 1, pad("abc_def", 20), pad("abc_def", 30)},
        {"inner blank Cancel", true, "abc def", {MsgResult::Cancel}, 1, old, pad(old, 30)},
        {"symbol inner blank OK", false, "abc def", {MsgResult::OK}, 1, pad("abc_def", 20), pad("abc_def", 30)},
        {"symbol inner blank Cancel", false, "abc def", {MsgResult::Cancel}, 1, old, pad(old, 30)},
        {"two blanks, Cancel at second", true, "a b c", {MsgResult::OK, MsgResult::Cancel}, 2, old, pad(old, 30)},
        {"25 characters", true, twentyFive, {}, 0, twentyFive.substr(0, 20), pad(twentyFive.substr(0, 20), 30)},
        {"symbol blank at 22 OK", false, blankAt22, {MsgResult::OK}, 1, blankAt22.substr(0, 20),
         pad(blankAt22.substr(0, 20), 30)},
        {"symbol blank at 22 Cancel", false, blankAt22, {MsgResult::Cancel}, 1, old, pad(old, 30)},
        {"label blank at 22", true, blankAt22, {}, 0, blankAt22.substr(0, 20), pad(blankAt22.substr(0, 20), 30)},
        {"empty answer", true, "", {}, 0, pad("", 20), pad("", 30)},
        {"symbol empty answer", false, "", {}, 0, pad("", 20), pad("", 30)},
        {"trailing blanks", true, "ab   ", {}, 0, pad("ab", 20), pad("ab", 30)},
        {"leading blank", false, " ab", {MsgResult::OK}, 1, pad("_ab", 20), pad("_ab", 30)},
        {"separators", true, "a\xAB" "b\xBB", {}, 0, pad("a<b>", 20), pad("a<b>", 30)},
        {"Cancel input box", true, std::nullopt, {}, 0, old, pad(old, 30)},
        {"symbol Cancel input box", false, std::nullopt, {}, 0, old, pad(old, 30)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Chart t;
        // A nullopt answer stands for cancelling the input box; msgAnswers answers the blank
        // questions in order.
        t.host.inputAnswers.push_back(k.answer);
        for (MsgResult r : k.blankAnswers) t.host.msgAnswers.push_back(r);
        if (k.label) {
            TEXTO_Click(t.c, 0);
            TEXTO_DblClick(t.c, 0);
        } else {
            INICIO_DblClick(t.c, 2);
        }
        ASSERT_GE(t.host.shown.size(), 1u);
        const auto& input = t.host.shown[0];
        EXPECT_EQ(input.kind, "input");
        EXPECT_EQ(input.text, k.label ? "Input Program Name" : "Ingrese el nombre del programa ");
        EXPECT_EQ(input.title, k.label ? "\xA1 Attention !" : "\xA1 Atenci\xF3n !");
        EXPECT_EQ(input.defaultText, old);
        ASSERT_EQ(static_cast<int>(t.host.shown.size()), 1 + k.prompts);
        for (int i = 1; i <= k.prompts; ++i) {
            EXPECT_EQ(t.host.shown[i].text, k.label ? labelBlank : symbolBlank);
            EXPECT_EQ(t.host.shown[i].title, "Caution");
            EXPECT_EQ(t.host.shown[i].buttons, MsgButtons::OKCancel);
            EXPECT_EQ(t.host.shown[i].icon, MsgIcon::Information);
        }
        EXPECT_EQ(t.c.scene.TEXTO[0].Text, k.caption);
        // The name is stored in record 1 of the start and end file, with Width 500, whichever
        // symbol was pressed.
        EXPECT_EQ(t.record<TerminalRecord>(F_INIFI, 1).Title.str(), k.title);
        EXPECT_EQ(t.record<TerminalRecord>(F_INIFI, 1).Width, 500);
        EXPECT_EQ(t.c.g.SelectionChanged, 1);
    }
}

// A double-click on symbol 1 renames without moving the frame or the selection left by the WHILE's
// caption.
TEST(Captions, SymbolRouteLeavesTheMarkerAndTheSelection) {
    Chart t;
    TEXTO_Click(t.c, 2);
    const Control marca = t.c.scene.MARCA;
    t.host.inputAnswers.push_back("demo");
    INICIO_DblClick(t.c, 1);
    EXPECT_EQ(t.c.scene.TEXTO[0].Text, pad("demo", 20));
    EXPECT_EQ(t.c.scene.MARCA.Top, marca.Top);
    EXPECT_EQ(t.c.store.ElementBuffer.Key.trimmed(), "4");
    // End symbol's own record is not the title record.
    EXPECT_EQ(t.record<TerminalRecord>(F_INIFI, 2).Title.trimmed(), "End");
}
