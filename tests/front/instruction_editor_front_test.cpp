#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QKeyEvent>
#include <QTest>

#include "front/FrontProgram.h"
#include "canvas/Captions.h"
#include "shell/CaptionsFixture.h"
#include "shell/InstructionEditorInPlaceQt.h"
#include "shell/InstructionEditorWindow.h"
#include "shell/UtilesWindow.h"

using namespace tz;
using tz::test::ensureApp;

namespace {
// Types the text key by key, as the user would.
void type(QWidget* w, const QString& text) {
    for (QChar ch : text) {
        int key = ch == QChar('\n') ? Qt::Key_Return : Qt::Key_unknown;
        QString t = ch == QChar('\n') ? QString("\r") : QString(ch);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, t);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, t);
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

// A box pressed in on the bare canvas and its text opened in the editor, the
// user's last input that press; the editor once it is the active window.
InstructionEditorWindow* editorOpenedFromCanvas(test::DesktopProgram& p) {
    QTest::mouseClick(p.canvas(), Qt::LeftButton, {}, QPoint(front::px(153350), front::px(4000)));
    if (p.c.scene.cajatextoCount != 1) return nullptr;
    cajatexto_DblClick(p.c, 1);
    InstructionEditorWindow* editor = p.f.formtrab();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == editor; }) ? editor : nullptr;
}
}  // namespace

TEST(InstructionEditorFront, TwoTypedLinesAreStoredWithCrLf) {
    ensureApp();
    tz::test::CaptionChart t;
    t.add(2, "2", 1, 1, "Instruc");
    QWidget mesa;
    InstructionEditorWindow editor(t.c, &mesa);
    int refreshed = -1;
    QObject::connect(&editor, &InstructionEditorWindow::boxTextChanged, [&](int i) { refreshed = i; });

    cajatexto_Click(t.c, 1);
    cajatexto_DblClick(t.c, 1);
    ASSERT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.windowTitle(), "Code");
    EXPECT_EQ(editor.textBox()->toPlainText(), "Instruc");

    editor.textBox()->clear();
    type(editor.textBox(), QString::fromUtf8("a = 1\nb = \u00e9"));
    editor.acceptButton()->click();

    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(t.c.g.InstructionEditorOpen, 0);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(t.c.scene.cajatexto[1].Text, "a = 1\r\nb = \xE9");
    std::string head = t.record<ProcessRecord>(F_TRABAJ, 2).Text.str();
    EXPECT_EQ(head.substr(0, 12), "a = 1\r\nb = \xE9");
    EXPECT_EQ(head.find_first_not_of(' ', 12), std::string::npos);
}

TEST(InstructionEditorFront, CancelShowsTheStoredHeadAgain) {
    ensureApp();
    tz::test::CaptionChart t;
    t.add(2, "2", 1, 1, "x\r\ny");
    QWidget mesa;
    InstructionEditorWindow editor(t.c, &mesa);
    cajatexto_DblClick(t.c, 1);
    EXPECT_EQ(editor.textBox()->toPlainText(), "x\ny");
    type(editor.textBox(), "zzz");
    editor.cancelButton()->click();
    EXPECT_FALSE(editor.isVisible());
    EXPECT_EQ(t.c.scene.cajatexto[1].Text.substr(0, 4), "x\r\ny");
    EXPECT_EQ(t.c.scene.cajatexto[1].Text.size(), 200u);
}

TEST(InstructionEditorFront, TypingInPlaceStoresEveryChange) {
    ensureApp();
    tz::test::CaptionChart t;
    t.add(2, "2", 1, 1, "Instruc");
    t.c.scene.cajatexto[1].Left = 3000;
    t.c.scene.cajatexto[1].Top = 1500;
    t.c.store.get(F_GENER, 1);
    QWidget canvas;
    canvas.resize(800, 600);
    int refreshes = 0;
    InPlaceInstructionBox box(t.c, &canvas, [&] { ++refreshes; });
    canvas.show();

    box.edit(1);
    ASSERT_TRUE(box.isVisible());
    EXPECT_EQ(box.geometry(), QRect(200, 100, 27, 10));
    EXPECT_EQ(box.toPlainText(), "Instruc");
    EXPECT_EQ(t.record<ProcessRecord>(F_TRABAJ, 2).Text.trimmed(), "Instruc");
    EXPECT_EQ(box.textCursor().position(), 0);

    box.moveCursor(QTextCursor::End);
    type(&box, QString::fromUtf8("\n\u00abx\u00bb"));
    EXPECT_EQ(t.c.scene.cajatexto[1].Text, "Instruc\r\n<x>");
    EXPECT_EQ(box.toPlainText(), "Instruc\n<x>");
    EXPECT_EQ(t.record<ProcessRecord>(F_TRABAJ, 2).Text.trimmed(), "Instruc\r\n<x>");
    EXPECT_GT(refreshes, 0);
    // Typing selected nothing.
    EXPECT_EQ(t.c.store.ElementBuffer.Key.trimmed(), "1");

    // A text the program sets is shown, not stored.
    t.c.scene.cajatexto[1].Text = "set by the program";
    box.syncFromModel();
    EXPECT_EQ(box.toPlainText(), "set by the program");
    EXPECT_EQ(t.record<ProcessRecord>(F_TRABAJ, 2).Text.trimmed(), "Instruc\r\n<x>");
}

// A loaded text fills its stored field with blanks: opening the box shows it
// from its first line and column, wherever the box was left before.
TEST(InstructionEditorFront, TheInPlaceBoxOpensOnTheStartOfItsText) {
    ensureApp();
    tz::test::CaptionChart t;
    const std::string padded = std::string("x = 1\r\ny = 2").append(200 - 12, ' ');
    t.add(2, "2", 1, 1, padded);
    t.add(2, "3", 2, 2, padded);
    t.c.scene.cajatexto[1].Left = t.c.scene.cajatexto[2].Left = 3000;
    t.c.scene.cajatexto[1].Top = t.c.scene.cajatexto[2].Top = 1500;
    QWidget canvas;
    canvas.resize(800, 600);
    InPlaceInstructionBox box(t.c, &canvas, [] {});
    canvas.show();
    for (int index : {1, 2}) {
        box.edit(index);
        ASSERT_EQ(box.boxIndex(), index);
        ASSERT_TRUE(box.isVisible()) << index;
        EXPECT_EQ(box.textCursor().position(), 0) << index;
        EXPECT_EQ(box.horizontalScrollBar()->value(), 0) << index;
        EXPECT_EQ(box.verticalScrollBar()->value(), 0) << index;
        EXPECT_EQ(box.cursorRect().topLeft(), QPoint(0, 0)) << index;
        box.moveCursor(QTextCursor::End);  // as typing at the end of the field leaves it
    }
}

// Through the running program: a process box inserted by a press on the canvas,
// double-clicked, two lines typed in the editor and accepted.
TEST(InstructionEditorFront, DoubleClickTypeTwoLinesAccept) {
    test::DesktopProgram p;
    ASSERT_EQ(p.rc, 0);
    Context& c = p.c;
    front::Front& f = p.f;
    front::CanvasWidget* canvas = f.mesa()->canvas();

    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(front::px(150350), front::px(3000)));
    ASSERT_EQ(c.scene.cajatextoCount, 1);
    const Control& box = c.scene.cajatexto[1];
    const QPoint onBox(front::px(box.Left + box.Width / 2), front::px(box.Top + box.Height / 2));

    QTest::mouseClick(canvas, Qt::LeftButton, {}, onBox);
    InPlaceInstructionBox* inPlace = canvas->inPlaceBox();
    ASSERT_TRUE(inPlace->isVisible());
    EXPECT_EQ(f.utiles()->text1()->toPlainText(), QString::fromStdString(box.Text));
    QTest::mouseDClick(inPlace->viewport(), Qt::LeftButton, {}, inPlace->viewport()->rect().center());
    InstructionEditorWindow* editor = f.formtrab();
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(c.g.InstructionEditorOpen, 1);

    editor->textBox()->selectAll();
    QTest::keyClicks(editor->textBox(), "x = 1");
    QTest::keyClick(editor->textBox(), Qt::Key_Return);
    QTest::keyClicks(editor->textBox(), "y = 2");
    QTest::mouseClick(editor->acceptButton(), Qt::LeftButton);

    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(c.g.InstructionEditorOpen, 0);
    EXPECT_EQ(c.scene.cajatexto[1].Text, "x = 1\r\ny = 2");
    c.store.get(F_GENER, 2);
    ASSERT_EQ(c.store.ElementBuffer.Kind, 2);
    c.store.get(F_TRABAJ, c.store.ElementBuffer.RecordNumber);
    EXPECT_EQ(c.store.ProcessBuffer.Text.trimmed(), "x = 1\r\ny = 2");
    f.endProgram();
}

// With the editor open, a press on the canvas (which the window manager has made
// the active window) gives the editor the keyboard with the focus on Accept:
// Return then accepts what was typed.
TEST(InstructionEditorFront, APressOnTheCanvasGivesTheEditorTheKeyboard) {
    test::DesktopProgram p;
    ASSERT_EQ(p.rc, 0);
    Context& c = p.c;
    front::CanvasWidget* canvas = p.canvas();
    const QPoint bare(front::px(153350), front::px(4000));
    QTest::mouseClick(canvas, Qt::LeftButton, {}, bare);
    ASSERT_EQ(c.scene.cajatextoCount, 1);
    cajatexto_DblClick(c, 1);
    InstructionEditorWindow* editor = p.f.formtrab();
    ASSERT_TRUE(editor->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == editor; }));
    editor->textBox()->selectAll();
    QTest::keyClicks(editor->textBox(), "x = 1");

    // Another window of the program takes the activation, as the canvas
    // window does when the window manager activates it for the press.
    p.f.mesa()->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == p.f.mesa(); }));
    const long records = c.store.length(F_GENER);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, bare);
    EXPECT_EQ(c.store.length(F_GENER), records) << "the press inserted";
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == editor; }))
        << "the keyboard stays with the window the press was made on";
    EXPECT_EQ(QApplication::focusWidget(), editor->acceptButton());

    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(c.g.InstructionEditorOpen, 0);
    EXPECT_EQ(c.scene.cajatexto[1].Text, "x = 1");
    p.f.endProgram();
}

// The window manager takes the activation from the editor for a moment as it
// opens, or the user goes to another window and comes back without a press
// on the canvas: what is typed afterwards goes on into the text, not onto
// Accept (whose space would accept the text half typed).
TEST(InstructionEditorFront, TypingGoesOnIntoTheTextWhenTheActivationComesBack) {
    test::DesktopProgram p;
    ASSERT_EQ(p.rc, 0);
    Context& c = p.c;
    InstructionEditorWindow* editor = editorOpenedFromCanvas(p);
    ASSERT_NE(editor, nullptr);
    editor->textBox()->selectAll();
    QTest::keyClicks(editor->textBox(), "total");
    p.f.mesa()->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == p.f.mesa(); }));
    EXPECT_TRUE(editor->isVisible());
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == editor; }));
    EXPECT_EQ(QApplication::focusWidget(), editor->textBox());
    QTest::keyClicks(QApplication::focusWidget(), " = 42");
    EXPECT_TRUE(editor->isVisible());
    QTest::mouseClick(editor->acceptButton(), Qt::LeftButton);
    EXPECT_EQ(c.scene.cajatexto[1].Text, "total = 42");
    p.f.endProgram();
}

// The window manager focuses the pressed canvas window only after it has
// carried out the editor's request for the activation (fluxbox on a busy
// machine): the editor asks again, and what the user types goes into its text.
TEST(InstructionEditorFront, TheEditorTakesTheKeyboardBackFromTheLateFocusOfThePressedCanvas) {
    test::DesktopProgram p;
    ASSERT_EQ(p.rc, 0);
    Context& c = p.c;
    InstructionEditorWindow* editor = editorOpenedFromCanvas(p);
    ASSERT_NE(editor, nullptr);
    // Seen before the program's own filters see it.
    struct Seen : QObject {
        QWidget* window;
        bool activated = false;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (o == window && e->type() == QEvent::WindowActivate) activated = true;
            return false;
        }
    } seen;
    seen.window = p.f.mesa();
    qApp->installEventFilter(&seen);
    p.f.mesa()->activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.activated; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == editor; }))
        << "the editor asks for the keyboard again";
    qApp->removeEventFilter(&seen);
    EXPECT_EQ(QApplication::focusWidget(), editor->textBox());
    editor->textBox()->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), "total = 42");
    QTest::mouseClick(editor->acceptButton(), Qt::LeftButton);
    EXPECT_EQ(c.scene.cajatexto[1].Text, "total = 42");
    p.f.endProgram();
}
