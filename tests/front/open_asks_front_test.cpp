// File > Open through the real windows asks, as Exit does, before it replaces
// a diagram of more than the start symbol: each answer, for the never-named
// project and for a named one.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>

#include "front/FrontProgram.h"
#include "platform/RecordFile.h"
#include "canvas/Captions.h"
#include "store/Project.h"
#include "shell/ProjectDialogWindow.h"

using namespace tz;
using tz::test::FrontProgram;

namespace {

// A file that cannot be read gives a marker text instead, so a comparison with a project's text
// fails rather than passing on an empty string.
std::string bytesOf(const std::string& path) {
    std::string s;
    if (!readWholeFile(path, s)) return "<missing>";
    return s;
}

front::ProjectDialogWindow* dialog(FrontProgram& p) { return p.f.dialogo(); }

// Selecting everything first makes the typed keys replace the name the dialog suggests.
void typeName(FrontProgram& p, const char* text) {
    QLineEdit* box = dialog(p)->nameBox();
    box->selectAll();
    QTest::keyClicks(box, QString::fromLatin1(text));
}

// A project of one box beside the work files, to be opened.
std::string writeOtherProject(FrontProgram& p) {
    // The box is inserted only to produce a one-box project text. That text is written straight to
    // OTHER.TZL, and New, answered Yes, then clears the canvas back to the start symbol.
    p.pressCanvas();
    const std::string other = BuildProjectText(p.c);
    std::ofstream(p.dir.file("OTHER.TZL"), std::ios::binary) << other;
    p.host.msgAnswers = {MsgResult::Yes};
    p.trigger("A_NUEVO");
    return other;
}

// Opens OTHER.TZL through the dialog shown in open mode.
void openOther(FrontProgram& p) {
    // Asserts that the dialog is in open mode before typing, so a dialog left in save mode fails
    // here and not later.
    ASSERT_TRUE(dialog(p)->isVisible());
    ASSERT_TRUE(dialog(p)->openButton()->isVisible());
    typeName(p, "OTHER.TZL");
    QTest::mouseClick(dialog(p)->openButton(), Qt::LeftButton);
}

}  // namespace

// For each answer, two boxes make the diagram more than the start symbol, so Open must ask. The
// project text is taken first, so a change can be detected.
TEST(OpenAsksFront, NeverNamedChart) {
    for (MsgResult answer : {MsgResult::Yes, MsgResult::No, MsgResult::Cancel}) {
        SCOPED_TRACE(static_cast<int>(answer));
        FrontProgram p;
        ASSERT_EQ(p.rc, 0);
        const std::string other = writeOtherProject(p);
        p.pressCanvas();
        p.pressCanvas();
        const std::string chart = BuildProjectText(p.c);
        // Counting the messages shown so far lets the test require exactly one new message: the
        // question.
        const size_t before = p.host.shown.size();
        p.host.msgAnswers = {answer};
        p.trigger("A_ABRIR");
        ASSERT_EQ(p.host.shown.size(), before + 1);
        EXPECT_EQ(p.host.shown.back().text, "Want to save now?");
        EXPECT_EQ(p.host.shown.back().title, "Trazalin");
        EXPECT_EQ(p.host.shown.back().buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(p.host.shown.back().icon, MsgIcon::Critical);
        if (answer == MsgResult::Cancel) {
            // dialog(p) is checked before use, since the dialog may not have been made yet.
            EXPECT_FALSE(dialog(p) && dialog(p)->isVisible());
            EXPECT_EQ(BuildProjectText(p.c), chart);
            continue;
        }
        // Yes goes through the save dialog first. The diagram is still the old one after saving,
        // and the same dialog then switches to opening.
        if (answer == MsgResult::Yes) {
            // The dialog saves first; once saved it turns to opening.
            ASSERT_TRUE(dialog(p)->isVisible());
            EXPECT_EQ(dialog(p)->windowTitle(), "Save");
            EXPECT_TRUE(dialog(p)->saveButton()->isVisible());
            typeName(p, "mine");
            QTest::mouseClick(dialog(p)->saveButton(), Qt::LeftButton);
            EXPECT_EQ(p.host.shown.back().text, "File saved. ");
            EXPECT_EQ(bytesOf(p.dir.file("MINE.TZL")), chart);
            EXPECT_EQ(BuildProjectText(p.c), chart);  // nothing replaced yet
            EXPECT_EQ(dialog(p)->windowTitle(), "Open File");
        }
        // Both Yes and No end by opening OTHER.TZL, which replaces the diagram and becomes the
        // project path.
        openOther(p);
        EXPECT_FALSE(dialog(p)->isVisible());
        EXPECT_EQ(BuildProjectText(p.c), other);
        EXPECT_EQ(p.c.g.ProjectPath, p.dir.file("OTHER.TZL"));
    }
}

// A chart saved as NAMED.TZL and then renamed to "Edited" through the input box, so its text
// differs from the saved file.
TEST(OpenAsksFront, NamedChart) {
    for (MsgResult answer : {MsgResult::Yes, MsgResult::No, MsgResult::Cancel}) {
        SCOPED_TRACE(static_cast<int>(answer));
        FrontProgram p;
        ASSERT_EQ(p.rc, 0);
        const std::string other = writeOtherProject(p);
        // A named chart, saved, then edited.
        p.pressCanvas();
        p.trigger("AGrabacomo");
        typeName(p, "named");
        QTest::mouseClick(dialog(p)->saveButton(), Qt::LeftButton);
        const std::string named = p.dir.file("NAMED.TZL"), saved = bytesOf(named);
        p.host.inputAnswers = {std::string("Edited")};
        p.f.run([](Context& c) { TEXTO_DblClick(c, 0); });  // the program renamed
        const std::string edited = BuildProjectText(p.c);
        // Without this difference the test could not tell whether Yes wrote the file.
        ASSERT_NE(edited, saved);

        p.host.msgAnswers = {answer};
        p.trigger("A_ABRIR");
        EXPECT_EQ(p.host.shown.back().text, "Will it save before exiting?");
        EXPECT_EQ(p.host.shown.back().title, "Exit Trazalin");
        EXPECT_EQ(p.host.shown.back().buttons, MsgButtons::YesNoCancel);
        if (answer == MsgResult::Cancel) {
            EXPECT_FALSE(dialog(p) && dialog(p)->isVisible());
            EXPECT_EQ(BuildProjectText(p.c), edited);
            EXPECT_EQ(bytesOf(named), saved);
            continue;
        }
        // Yes writes the edited chart over the named file without a dialog; No leaves the saved
        // bytes.
        EXPECT_EQ(bytesOf(named), answer == MsgResult::Yes ? edited : saved);
        openOther(p);
        EXPECT_EQ(BuildProjectText(p.c), other);
    }
}

// A diagram of the start symbol alone is replaced without a question.
TEST(OpenAsksFront, NothingAskedForTheStartSymbolAlone) {
    FrontProgram p;
    ASSERT_EQ(p.rc, 0);
    const std::string other = writeOtherProject(p);
    const size_t before = p.host.shown.size();
    p.trigger("A_ABRIR");
    // No new message: the dialog opens directly.
    EXPECT_EQ(p.host.shown.size(), before);
    openOther(p);
    EXPECT_EQ(BuildProjectText(p.c), other);
}
