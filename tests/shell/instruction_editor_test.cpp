/*
 * Tests the instruction editor of process boxes. It stores each box's text as a 200-character head
 * in the box's F_TRABAJ record, plus the rest in 200-character pieces in F_TRABAUX, each keyed by
 * the element key padded to 55 and numbered from 1. Click selects a box and stores its text,
 * double-click opens the editor bound to that box, and StoreInstructionText or
 * CancelInstructionEdit closes it. When a text shrinks, the records of pieces it no longer needs
 * stay in place as dead "***" pieces and are reused in file order when it grows again.
 * AppendProcessText must leave exactly the bytes that the whole-text writer StoreProcessText
 * leaves.
 */
#include <gtest/gtest.h>

#include "canvas/Captions.h"
#include "shell/CaptionsFixture.h"
#include "canvas/InstructionEditor.h"
#include "insertion/Insertion.h"
#include "store/Project.h"

using namespace tz;
using tz::test::CaptionChart;

namespace {

// Stands in for the editor window and only counts how often it is shown, closed and brought
// forward.
struct FakeEditorView : InstructionEditorView {
    int shown = 0, closed = 0, forward = 0;
    void showEditor() override { ++shown; }
    void closeEditor() override { ++closed; }
    void bringForward() override { ++forward; }
};

// Two process boxes ("2" and "3") and an IF between them.
struct Chart : CaptionChart {
    // Element record numbers returned by add for the two process boxes; the IF's number is not
    // kept.
    long boxA, boxB;
    FakeEditorView view;
    Chart() {
        boxA = add(2, "2", 1, 1, "Instruc");
        add(3, "21", 1, 1, "a > b");
        boxB = add(2, "3", 2, 2, "Instruc");
        // Routes the editor's show, close and bring-forward calls to the counting fake.
        c.formtrab.view = &view;
        c.store.get(F_GENER, 1);
    }
    // The text of n characters: line "k" repeated, CR LF between lines.
    static std::string text(size_t n) {
        std::string s;
        // For n = 10 the loop builds "line0\r\nline1\r\n" (14 characters) and resize cuts it to
        // "line0\r\nlin".
        for (int k = 0; s.size() < n; ++k) s += "line" + std::to_string(k) + "\r\n";
        s.resize(n);
        return s;
    }
    // Types a text into box i through the editor and accepts it.
    void accept(int i, const std::string& t) {
        // The click selects box i, and the double-click binds the editor to it, before the new
        // text is accepted.
        cajatexto_Click(c, i);
        cajatexto_DblClick(c, i);
        c.formtrab.Text1 = t;
        StoreInstructionText(c);
    }
    // Pieces of "TRABAUX.DAT" in file order, record 1 (the blank record) left out.
    struct Piece {
        std::string key;
        int number;
        std::string text;
        bool operator==(const Piece&) const = default;
    };
    std::vector<Piece> pieces() const {
        std::vector<Piece> out;
        // Starts at record 2 because record 1 of F_TRABAUX is the blank record.
        for (long r = 2; r <= c.store.recordCount(F_TRABAUX); ++r) {
            auto p = record<ProcessTextRecord>(F_TRABAUX, r);
            out.push_back({p.Key.str(), p.PieceNumber, p.Text.str()});
        }
        return out;
    }
    std::string head(int element) const {
        // Element 1's head is F_TRABAJ record 2 and element 2's is record 3.
        return record<ProcessRecord>(F_TRABAJ, element == 1 ? 2 : 3).Text.str();
    }
};

std::string pad(std::string s, size_t n) {
    s.resize(n, ' ');
    return s;
}
std::string key(const std::string& k) { return pad(k, 55); }
// Slice p of the text, padded to 200: p = 0 is the head, later values are pieces. For a
// 201-character t, part(t, 1) is its last character plus 199 spaces, and part(t, 2) is 200 spaces.
std::string part(const std::string& t, size_t p) { return pad(p * 200 < t.size() ? t.substr(p * 200, 200) : "", 200); }
// A dead piece: a record kept for a box whose current text no longer reaches it.
const std::string kDead = pad("***", 200);

}  // namespace

TEST(InstructionEditor, HeadAndPiecesForEachLength) {
    for (size_t n : {0u, 199u, 200u, 201u, 400u, 401u, 650u, 1000u}) {
        SCOPED_TRACE(n);
        Chart t;
        const std::string s = Chart::text(n);
        t.accept(1, s);
        EXPECT_EQ(t.c.scene.cajatexto[1].Text, s);
        EXPECT_EQ(t.head(1), part(s, 0));
        std::vector<Chart::Piece> want;
        // A text of 200 or fewer characters has no pieces. Above that, the expected count is n /
        // 200: 401 gives 2 pieces of 200 and 1 characters, but 400 also gives 2, the second all
        // spaces, and 1000 gives 5 with the last blank.
        size_t live = n > 200 ? n / 200 : 0;
        for (size_t p = 1; p <= live; ++p) want.push_back({key("2"), static_cast<int>(p), part(s, p)});
        EXPECT_EQ(t.pieces(), want);
        auto rec = t.record<ProcessRecord>(F_TRABAJ, 2);
        // Fields of the head record other than the text keep the fixture's values across the
        // store.
        EXPECT_EQ(rec.Width, 1234);  // other fields kept
        EXPECT_EQ(rec.ElementRecordNumber, 77);
    }
}

TEST(InstructionEditor, ShortenedAndLengthenedReuseRecordsInFileOrder) {
    Chart t;
    const std::string a650 = Chart::text(650), b450 = Chart::text(450);
    // Pieces of the two boxes alternate in the file.
    t.accept(1, Chart::text(201));
    t.accept(2, Chart::text(201));
    t.accept(1, a650);
    // A: 1 | B: 1 | A: 2, 3
    EXPECT_EQ(t.pieces(), (std::vector<Chart::Piece>{{key("2"), 1, part(a650, 1)},
                                                     {key("3"), 1, part(Chart::text(201), 1)},
                                                     {key("2"), 2, part(a650, 2)},
                                                     {key("2"), 3, part(a650, 3)}}));
    // At 450 characters box A needs only pieces 1 and 2, so its third record stays in place,
    // marked dead.
    t.accept(1, b450);
    EXPECT_EQ(t.pieces(), (std::vector<Chart::Piece>{{key("2"), 1, part(b450, 1)},
                                                     {key("3"), 1, part(Chart::text(201), 1)},
                                                     {key("2"), 2, part(b450, 2)},
                                                     {key("2"), 3, kDead}}));
    const std::string c900 = std::string(900, 'z');
    // At 900 characters box A needs four pieces: the dead third record is revived and a fourth is
    // appended after it.
    t.accept(1, c900);
    EXPECT_EQ(t.pieces(), (std::vector<Chart::Piece>{{key("2"), 1, part(c900, 1)},
                                                     {key("3"), 1, part(Chart::text(201), 1)},
                                                     {key("2"), 2, part(c900, 2)},
                                                     {key("2"), 3, part(c900, 3)},
                                                     {key("2"), 4, part(c900, 4)}}));
    // At exactly 200 characters the text fits the head, so every piece of box A is dead while box
    // B's piece is untouched.
    t.accept(1, Chart::text(200));
    EXPECT_EQ(t.pieces(), (std::vector<Chart::Piece>{{key("2"), 1, kDead},
                                                     {key("3"), 1, part(Chart::text(201), 1)},
                                                     {key("2"), 2, kDead},
                                                     {key("2"), 3, kDead},
                                                     {key("2"), 4, kDead}}));
    EXPECT_EQ(t.head(1), Chart::text(200));
}

TEST(InstructionEditor, ClickStoresTheHeadAndDoubleClickOpensTheEditor) {
    Chart t;
    t.c.scene.cajatexto[2].Text = "y = 2\r\nz = 3";
    // The click copies the box text into the utilities window and stores it as the head. It makes
    // box B current and places the MARCA marker 20 above and 50 left of the box's trabajo shape.
    cajatexto_Click(t.c, 2);
    EXPECT_EQ(t.c.utiles.Text1, "y = 2\r\nz = 3");
    EXPECT_EQ(t.head(2), pad("y = 2\r\nz = 3", 200));
    EXPECT_EQ(t.c.g.CurrentElement, t.boxB);
    EXPECT_EQ(t.c.scene.MARCA.Top, t.c.scene.trabajo[2].Top - 20);
    EXPECT_EQ(t.c.scene.MARCA.Left, t.c.scene.trabajo[2].Left - 50);

    // CurrentElement is reset first to show that the double-click itself does not move it back to
    // box B.
    t.c.g.CurrentElement = 1;
    cajatexto_DblClick(t.c, 2);
    EXPECT_EQ(t.c.g.CurrentElement, 1);
    EXPECT_EQ(t.c.g.SelectionChanged, 1);
    EXPECT_EQ(t.c.g.InstructionEditorOpen, 1);
    EXPECT_EQ(t.view.shown, 1);
    EXPECT_EQ(t.c.formtrab.Text1, "y = 2\r\nz = 3");

    // Two non-ASCII bytes are typed; the expectations below show the stored text carrying "<" and
    // ">" in their place.
    t.c.formtrab.Text1 = "w = \xAB" "1\xBB";
    StoreInstructionText(t.c);
    EXPECT_EQ(t.c.g.InstructionEditorOpen, 0);
    EXPECT_EQ(t.view.closed, 1);
    EXPECT_EQ(t.c.scene.cajatexto[2].Text, "w = <1>");
    EXPECT_EQ(t.head(2), pad("w = <1>", 200));
}

TEST(InstructionEditor, EditorStaysBoundToItsBox) {
    Chart t;
    t.accept(1, "first");
    cajatexto_Click(t.c, 1);
    cajatexto_DblClick(t.c, 1);
    // Other clicks while the editor is open: a selection, a second double-click.
    cajatexto_Click(t.c, 2);
    cajatexto_DblClick(t.c, 2);
    EXPECT_EQ(t.view.shown, 2);
    EXPECT_EQ(t.view.forward, 1);
    EXPECT_EQ(t.c.store.ElementBuffer.Key.trimmed(), "3");
    t.c.formtrab.Text1 = Chart::text(300);
    StoreInstructionText(t.c);
    EXPECT_EQ(t.c.scene.cajatexto[1].Text, Chart::text(300));
    EXPECT_EQ(t.c.scene.cajatexto[2].Text, "Instruc");
    EXPECT_EQ(t.head(1), part(Chart::text(300), 0));
    EXPECT_EQ(t.head(2), pad("Instruc", 200));
    EXPECT_EQ(t.pieces(), (std::vector<Chart::Piece>{{key("2"), 1, part(Chart::text(300), 1)}}));
}

TEST(InstructionEditor, CancelPutsBackTheStoredHead) {
    Chart t;
    t.c.scene.cajatexto[1].Text = "a = 1";
    cajatexto_Click(t.c, 1);
    cajatexto_DblClick(t.c, 1);
    t.c.formtrab.Text1 = "changed";
    // Cancel puts the stored head back into the box, padded to 200 characters, and writes no
    // pieces.
    CancelInstructionEdit(t.c);
    EXPECT_EQ(t.c.g.InstructionEditorOpen, 0);
    EXPECT_EQ(t.view.closed, 1);
    EXPECT_EQ(t.c.scene.cajatexto[1].Text, pad("a = 1", 200));
    EXPECT_EQ(t.head(1), pad("a = 1", 200));
    EXPECT_TRUE(t.pieces().empty());
    // Closed: a later Accept stores nothing.
    t.c.formtrab.Text1 = "late";
    StoreInstructionText(t.c);
    EXPECT_EQ(t.head(1), pad("a = 1", 200));

    // A text longer than 200 characters stays whole.
    const std::string long500 = Chart::text(500);
    // After a 500-character text is stored, a cancelled edit restores the whole text rather than
    // just its 200-character head.
    t.accept(1, long500);
    cajatexto_DblClick(t.c, 1);
    t.c.formtrab.Text1 = "short";
    CancelInstructionEdit(t.c);
    EXPECT_EQ(t.c.scene.cajatexto[1].Text, long500);
}

TEST(InstructionEditor, CanvasPressWhileOpenOnlyBringsTheEditorForward) {
    Chart t;
    cajatexto_DblClick(t.c, 1);
    const long elements = t.c.store.recordCount(F_GENER);
    // While the editor is open, a canvas press adds no element; it only brings the editor forward
    // and puts formtrab first in the window order.
    InsertChosenStructure(t.c, 150350, 5000);
    EXPECT_EQ(t.view.forward, 1);
    EXPECT_EQ(t.c.g.WindowOrder.front(), "formtrab");
    EXPECT_EQ(t.c.store.recordCount(F_GENER), elements);
    StoreInstructionText(t.c);
    // After the editor closes, UTILES is first again and a second press brings nothing forward.
    EXPECT_EQ(t.c.g.WindowOrder.front(), "UTILES");
    InsertChosenStructure(t.c, 150350, 5000);
    EXPECT_EQ(t.view.forward, 1);
}

TEST(InstructionEditor, ReplacingTheDiagramClosesTheEditorWithoutStoring) {
    Chart t;
    cajatexto_DblClick(t.c, 1);
    t.c.formtrab.Text1 = "never stored";
    // Closing without storing drops the typed text, and the Store and Cancel calls after it change
    // neither the box nor its head.
    CloseInstructionEditorWithoutStoring(t.c);
    EXPECT_EQ(t.c.g.InstructionEditorOpen, 0);
    EXPECT_EQ(t.view.closed, 1);
    StoreInstructionText(t.c);
    CancelInstructionEdit(t.c);
    EXPECT_EQ(t.c.scene.cajatexto[1].Text, "Instruc");
    EXPECT_EQ(t.head(1), pad("Instruc", 200));
    // The press gate and the lost focus bring nothing forward once closed.
    KeepInstructionEditorInFront(t.c);
    EXPECT_EQ(t.view.forward, 0);
}

TEST(InstructionEditor, NewDiagramUnderAnOpenEditorGetsNothingFromIt) {
    Chart t;
    cajatexto_DblClick(t.c, 2);
    // A new diagram closes the open editor. Setting formtrab.Loaded afterwards imitates an editor
    // still open, yet the following store only closes it again and leaves both files at their
    // single blank record.
    CreateEmptyDiagram(t.c);
    EXPECT_EQ(t.view.closed, 1);
    // Even an editor the new diagram did not close stores nothing into it.
    t.c.formtrab.Loaded = true;
    t.c.formtrab.Text1 = Chart::text(900);
    StoreInstructionText(t.c);
    EXPECT_EQ(t.view.closed, 2);
    EXPECT_FALSE(t.c.formtrab.Loaded);
    EXPECT_EQ(t.c.store.recordCount(F_TRABAJ), 1);
    EXPECT_EQ(t.c.store.recordCount(F_TRABAUX), 1);
    EXPECT_EQ(t.record<ProcessRecord>(F_TRABAJ, 1).Text.trimmed(), "");
}

TEST(InstructionEditor, TextTypedInPlaceIsStoredWholeWithoutMovingTheSelection) {
    Chart t;
    // Selecting the IF first shows that typing into box B below neither changes the element
    // buffer, its file position nor CurrentElement.
    TEXTO_Click(t.c, 1);  // the IF is selected
    const ElementRecord selected = t.c.store.ElementBuffer;
    const long position = t.c.store.position(F_GENER);
    t.c.g.CurrentElement = 3;

    const std::string long650 = Chart::text(650);
    t.c.scene.cajatexto[2].Text = long650;
    // Typed text is stored whole at once: 650 characters give the head plus three pieces keyed
    // "3".
    cajatexto_Change(t.c, 2);
    EXPECT_EQ(t.head(2), part(long650, 0));
    EXPECT_EQ(t.pieces(), (std::vector<Chart::Piece>{{key("3"), 1, part(long650, 1)},
                                                     {key("3"), 2, part(long650, 2)},
                                                     {key("3"), 3, part(long650, 3)}}));
    EXPECT_EQ(t.c.store.ElementBuffer, selected);
    EXPECT_EQ(t.c.store.position(F_GENER), position);
    EXPECT_EQ(t.c.g.CurrentElement, 3);

    // Shortened in place: the old tail is dead, so joining the head and the live
    // pieces gives the new text and nothing of the old one.
    const std::string short250 = "\xAB" + Chart::text(249);
    t.c.scene.cajatexto[2].Text = short250;
    cajatexto_Change(t.c, 2);
    const std::string stored = "<" + Chart::text(249);
    EXPECT_EQ(t.c.scene.cajatexto[2].Text, stored);
    std::string joined = t.head(2);
    for (const auto& p : t.pieces())
        if (p.key == key("3") && p.text != kDead) joined += p.text;
    EXPECT_EQ(joined, pad(stored, 400));
}

TEST(InstructionEditor, TypingKeepsTheSelectedBoxHeadInItsBuffer) {
    Chart t;
    // While box A is selected, ProcessBuffer keeps A's record, updated by typing into A and left
    // alone by typing into box B, whose text goes only to its own head.
    cajatexto_Click(t.c, 1);  // box A selected: ProcessBuffer holds its record
    t.c.scene.cajatexto[1].Text = "typed";
    cajatexto_Change(t.c, 1);
    EXPECT_EQ(t.c.store.ProcessBuffer.Key.trimmed(), "2");
    EXPECT_EQ(t.c.store.ProcessBuffer.Text.str(), pad("typed", 200));
    t.c.scene.cajatexto[2].Text = "other";
    cajatexto_Change(t.c, 2);
    EXPECT_EQ(t.c.store.ProcessBuffer.Key.trimmed(), "2");
    EXPECT_EQ(t.head(2), pad("other", 200));
}

TEST(InstructionEditor, TooltipIsTheFirstFortyCharactersAtThePress) {
    Chart t;
    EXPECT_EQ(t.c.scene.cajatexto[1].ToolTipText, "");
    t.c.scene.cajatexto[1].Text = std::string(30, 'a') + std::string(30, 'b');
    // The tooltip is set only at a press: 30 'a' and 30 'b' become the first 40 characters, and it
    // keeps that value after the text changes until the next press.
    cajatexto_MouseDown(t.c, 1);
    EXPECT_EQ(t.c.scene.cajatexto[1].ToolTipText, std::string(30, 'a') + std::string(10, 'b'));
    t.c.scene.cajatexto[1].Text = "short";
    EXPECT_EQ(t.c.scene.cajatexto[1].ToolTipText.size(), 40u);
    cajatexto_MouseDown(t.c, 1);
    EXPECT_EQ(t.c.scene.cajatexto[1].ToolTipText, "short");
}

TEST(InstructionEditor, BoxWithoutElementOnlyShowsItsText) {
    Chart t;
    // Box 7 is loaded with no element behind it, so its click, double-click and change only show
    // its text and leave selection and editor state alone.
    t.c.scene.Load(t.c.scene.cajatexto, 7);
    t.c.scene.cajatexto[7].Text = "lost";
    cajatexto_Click(t.c, 1);
    const ElementRecord before = t.c.store.ElementBuffer;
    const long cur = t.c.g.CurrentElement;
    cajatexto_Click(t.c, 7);
    cajatexto_DblClick(t.c, 7);
    cajatexto_Change(t.c, 7);
    EXPECT_EQ(t.c.utiles.Text1, "lost");
    EXPECT_EQ(t.c.store.ElementBuffer, before);
    EXPECT_EQ(t.c.g.CurrentElement, cur);
    EXPECT_EQ(t.c.g.InstructionEditorOpen, 0);
    EXPECT_EQ(t.view.shown, 0);
}

// An append writes only what changes, and leaves the files byte for byte as
// the whole-text writer does: across the head's and the pieces' boundaries,
// over dead pieces of an earlier longer text, with another box's pieces in
// between, and after a text it knows nothing of.
TEST(InstructionEditor, AppendLeavesTheRecordsOfTheWholeTextWriter) {
    // Both charts get the same history so that their files start identical.
    Chart whole, append;
    for (Chart* t : {&whole, &append}) {
        t->accept(1, Chart::text(650));
        t->accept(2, Chart::text(201));
        t->accept(1, Chart::text(30));  // box 1: three dead pieces, box 2's piece among them
    }
    // Reads every record of a file as its raw fixed-length bytes, including the blank record 1.
    auto bytes = [](Chart& t, FileNo f) {
        std::vector<std::string> out;
        for (long r = 1; r <= t.c.store.recordCount(f); ++r)
            out.emplace_back(reinterpret_cast<const char*>(t.c.store.peek(f, r)), t.c.store.file(f).recordLength());
        return out;
    };
    KeyText k;
    k = "2";
    // Piece records the append writer keeps between calls; the same object is passed to every
    // append.
    ProcessPieceRecords known;
    std::string text = Chart::text(30);
    // Additions that end just before, on and just after the 200 boundaries.
    const size_t adds[] = {169, 1, 1, 198, 1, 1, 7, 391, 2, 0, 1000, 13};
    for (size_t step = 0; step < std::size(adds); ++step) {
        SCOPED_TRACE("length " + std::to_string(text.size() + adds[step]));
        const size_t old = text.size();
        // The lengths run 199, 200, 201, 399, 400, 401, 408, 799, 801, 801, 1801 and 1814, each
        // step filled with its own letter.
        text += std::string(adds[step], static_cast<char>('a' + step));
        if (step == 8) known = {};  // a writer that kept nothing finds the pieces again
        StoreProcessText(whole.c, k, 2, text);
        // The append writer gets the previous length so it writes only from there, and must still
        // match the whole-text writer's bytes.
        ASSERT_TRUE(AppendProcessText(append.c, k, 2, old, text, known));
        EXPECT_EQ(bytes(append, F_TRABAJ), bytes(whole, F_TRABAJ));
        EXPECT_EQ(bytes(append, F_TRABAUX), bytes(whole, F_TRABAUX));
    }
    // A text beyond what a piece number holds is refused, nothing written.
    const auto before = bytes(append, F_TRABAUX);
    const std::string huge(200 * 32768, 'h');
    EXPECT_FALSE(AppendProcessText(append.c, k, 2, text.size(), huge, known));
    EXPECT_EQ(bytes(append, F_TRABAUX), before);
}
