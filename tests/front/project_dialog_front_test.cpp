// The project dialog through the real windows: saving and opening by it, its
// folder and file lists, refused names, and a whole journey of the File menu.
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "front/FrontProgram.h"
#include "platform/RecordFile.h"
#include "canvas/Captions.h"
#include "shell/Menus.h"
#include "shell/StartUp.h"
#include "store/Project.h"
#include "store/ProjectDialog.h"
#include "shell/ProjectDialogWindow.h"
#include "store/Template.h"

using namespace tz;
using tz::test::FrontProgram;

namespace {

std::string bytesOf(const std::string& path) {
    std::string s;
    if (!readWholeFile(path, s)) return "<missing>";
    return s;
}

const std::string kEmpty(kEmptyDiagramTemplate.begin(), kEmptyDiagramTemplate.end());

front::ProjectDialogWindow* dialog(FrontProgram& p) { return p.f.dialogo(); }

// Types into the name box as the keyboard does, over what it holds.
void typeName(FrontProgram& p, const char* text) {
    QLineEdit* box = dialog(p)->nameBox();
    box->selectAll();
    QTest::keyClicks(box, QString::fromLatin1(text));
}

void clickItem(QListWidget* list, int row) {
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

QStringList entries(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text().trimmed();
    return out;
}

int folderRow(QListWidget* dir1, const std::filesystem::path& folder) {
    for (int i = 0; i < dir1->count(); ++i)
        if (std::filesystem::path(dir1->item(i)->data(Qt::UserRole).toString().toStdString()) == folder) return i;
    return -1;
}

}  // namespace

// Rename the program, Save As "demo", New, Open "DEMO.TZL", Undo, Exit with No.
TEST(ProjectDialogFront, JourneyThroughTheFileMenu) {
    FrontProgram p;
    ASSERT_EQ(p.rc, 0);
    const std::string demo = p.dir.file("DEMO.TZL"), desarch = p.dir.file("desarch");
    p.pressCanvas();
    p.host.inputAnswers = {std::string("Demo")};
    p.f.run([](Context& c) { TEXTO_DblClick(c, 0); });
    ASSERT_EQ(p.host.shown.back().text, "Input Program Name");
    const std::string chart = BuildProjectText(p.c);
    ASSERT_NE(chart.find("Demo"), std::string::npos);
    const std::string snapshotBeforeInsertion = bytesOf(desarch);
    EXPECT_EQ(snapshotBeforeInsertion, kEmpty);

    // Save As "demo" in the work folder.
    p.trigger("AGrabacomo");
    ASSERT_TRUE(dialog(p)->isVisible());
    EXPECT_EQ(dialog(p)->nameBox()->text(), "Program1.tzl");
    EXPECT_EQ(dialog(p)->folderLabel()->text().toStdString() + "/", p.dir.folder());
    typeName(p, "demo");
    EXPECT_EQ(p.c.dialogo.Text1, "demo");
    QTest::mouseClick(dialog(p)->saveButton(), Qt::LeftButton);
    EXPECT_EQ(p.host.shown.back().text, "File saved. ");
    EXPECT_EQ(p.host.shown.back().title, "Trazalin");
    EXPECT_FALSE(dialog(p)->isVisible());
    EXPECT_EQ(bytesOf(demo), chart);
    EXPECT_EQ(p.c.g.ProjectPath, demo);
    EXPECT_EQ(p.f.mesa()->windowTitle().toStdString(), "Project ->" + demo);
    EXPECT_EQ(bytesOf(desarch), kEmpty);  // saving takes no snapshot
    EXPECT_EQ(p.c.store.recordCount(F_GENER), 2);  // the saved diagram stays

    // New.
    p.host.msgAnswers = {MsgResult::Yes};
    p.trigger("A_NUEVO");
    EXPECT_EQ(p.c.store.recordCount(F_GENER), 1);
    EXPECT_EQ(p.c.scene.TEXTO[0].Text, "Program1");
    EXPECT_EQ(bytesOf(desarch), kEmpty);
    EXPECT_EQ(bytesOf(demo), chart);

    // Open "DEMO.TZL", picked in the file list.
    p.trigger("A_ABRIR");
    ASSERT_TRUE(dialog(p)->isVisible());
    EXPECT_EQ(dialog(p)->windowTitle(), "Input File");
    ASSERT_EQ(entries(dialog(p)->fileList()), QStringList{"DEMO.TZL"});
    clickItem(dialog(p)->fileList(), 0);
    EXPECT_EQ(dialog(p)->nameBox()->text(), "DEMO.TZL");
    const size_t boxes = p.host.shown.size();
    QTest::mouseClick(dialog(p)->openButton(), Qt::LeftButton);
    EXPECT_EQ(p.host.shown.size(), boxes);  // nothing asked, nothing refused
    EXPECT_FALSE(dialog(p)->isVisible());
    EXPECT_EQ(p.c.store.recordCount(F_GENER), 2);
    EXPECT_EQ(p.c.scene.trabajoCount, 1);
    EXPECT_EQ(trimBlanks(p.c.scene.TEXTO[0].Text), "Demo");
    EXPECT_EQ(p.c.g.ProjectPath, demo);
    EXPECT_EQ(bytesOf(desarch), chart);  // the snapshot holds the loaded project
    EXPECT_EQ(BuildProjectText(p.c), chart);

    // Undo right after opening shows the same project; the file is untouched.
    p.trigger("DESHACE");
    EXPECT_EQ(p.c.store.recordCount(F_GENER), 2);
    EXPECT_EQ(BuildProjectText(p.c), chart);
    EXPECT_EQ(bytesOf(demo), chart);
    EXPECT_EQ(bytesOf(desarch), chart);
    EXPECT_EQ(p.c.g.ProjectPath, demo);

    // Exit with No: the named prompt, nothing written.
    p.host.msgAnswers = {MsgResult::No};
    p.trigger("A_SALIR");
    EXPECT_EQ(p.host.shown.back().text, "Will it save before exiting?");
    EXPECT_TRUE(p.f.ended());
    EXPECT_EQ(bytesOf(demo), chart);
}

TEST(ProjectDialogFront, FolderListGoesDownAndUpAndTheFileListFollows) {
    FrontProgram p;
    ASSERT_EQ(p.rc, 0);
    const std::filesystem::path work = p.dir.path(), sub = work / "sub";
    std::filesystem::create_directory(sub);
    std::filesystem::create_directory(work / ".hidden");
    std::ofstream(sub / "x.tzl") << "x";
    std::ofstream(sub / "y.txt") << "y";
    std::ofstream(work / "A.TZL") << "a";
    p.trigger("AGrabacomo");
    QListWidget* dir1 = dialog(p)->folderList();
    EXPECT_EQ(entries(dialog(p)->fileList()), QStringList{"A.TZL"});
    // The root and each folder down to the work folder, then its subfolders.
    EXPECT_EQ(dir1->item(0)->text(), "/");
    EXPECT_EQ(folderRow(dir1, work), dir1->currentRow());
    EXPECT_EQ(folderRow(dir1, work / ".hidden"), -1);
    const int subRow = folderRow(dir1, sub);
    ASSERT_GT(subRow, folderRow(dir1, work));

    // A double-click (a click, then the second press as the double-click) goes
    // into the folder.
    dir1->scrollToItem(dir1->item(subRow));
    const QPoint onSub = dir1->visualItemRect(dir1->item(subRow)).center();
    QTest::mouseClick(dir1->viewport(), Qt::LeftButton, {}, onSub);
    QTest::mouseDClick(dir1->viewport(), Qt::LeftButton, {}, onSub);
    QTest::mouseRelease(dir1->viewport(), Qt::LeftButton, {}, onSub);
    QApplication::processEvents();
    EXPECT_EQ(dialog(p)->folderLabel()->text().toStdString(), sub.string());
    EXPECT_EQ(entries(dialog(p)->fileList()), QStringList{"x.tzl"});  // the pattern ignores case
    EXPECT_EQ(folderRow(dir1, sub), dir1->currentRow());

    // Saved there, under the typed name upper-cased; the folder keeps its case.
    typeName(p, "z");
    QTest::mouseClick(dialog(p)->saveButton(), Qt::LeftButton);
    EXPECT_EQ(p.host.shown.back().text, "File saved. ");
    EXPECT_EQ(bytesOf((sub / "Z.TZL").string()), BuildProjectText(p.c));

    // Back up to the work folder through its entry.
    p.trigger("A_ABRIR");
    dir1 = dialog(p)->folderList();
    EXPECT_EQ(dialog(p)->folderLabel()->text().toStdString() + "/", p.dir.folder());  // a fresh load
    p.f.run([&](Context& c) { FollowProjectFolder(c, sub.string()); });
    const int up = folderRow(dir1, work);
    ASSERT_GE(up, 0);
    emit dir1->itemActivated(dir1->item(up));
    QApplication::processEvents();
    EXPECT_EQ(entries(dialog(p)->fileList()), QStringList{"A.TZL"});
}

TEST(ProjectDialogFront, ARefusedNameKeepsTheDialogAndItsText) {
    FrontProgram p;
    ASSERT_EQ(p.rc, 0);
    p.trigger("AGrabacomo");
    for (const char* bad : {"a b", "../x.tzl", "a.b.c", ""}) {
        SCOPED_TRACE(bad);
        typeName(p, bad);
        if (!*bad) QTest::keyClick(dialog(p)->nameBox(), Qt::Key_Backspace);
        const size_t boxes = p.host.shown.size();
        QTest::mouseClick(dialog(p)->saveButton(), Qt::LeftButton);
        ASSERT_EQ(p.host.shown.size(), boxes + 1);
        EXPECT_EQ(p.host.shown.back().text, "NAME NOT ALLOWED");
        EXPECT_EQ(p.host.shown.back().title, "ERROR");
        EXPECT_TRUE(dialog(p)->isVisible());
        EXPECT_EQ(dialog(p)->nameBox()->text(), QString::fromLatin1(bad));
    }
    // A refusal by the character scan brings the tool window forward.
    EXPECT_EQ(p.c.g.WindowOrder.front(), kToolWindow);
    EXPECT_EQ(std::filesystem::directory_iterator(p.dir.path()) == std::filesystem::directory_iterator(), false);
    for (const auto& e : std::filesystem::directory_iterator(p.dir.path()))
        EXPECT_NE(e.path().extension(), ".TZL") << e.path();

    // Cancel closes it and changes nothing.
    QTest::mouseClick(dialog(p)->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(dialog(p)->isVisible());
    EXPECT_EQ(p.c.g.AfterSaveAction, 9);
}

TEST(ProjectDialogFront, SaveBeforeExitingThroughTheDialog) {
    FrontProgram p;
    ASSERT_EQ(p.rc, 0);
    p.pressCanvas();
    // The dialog left open for opening turns to saving when the user asks to save.
    p.trigger("A_ABRIR");
    p.host.msgAnswers = {MsgResult::Yes};
    p.trigger("A_SALIR");
    EXPECT_EQ(p.host.shown.back().text, "Want to save now?");
    ASSERT_TRUE(dialog(p)->isVisible());
    EXPECT_EQ(dialog(p)->windowTitle(), "Save");
    EXPECT_TRUE(dialog(p)->saveButton()->isVisible());
    EXPECT_FALSE(dialog(p)->openButton()->isVisible());
    EXPECT_EQ(p.c.g.AfterSaveAction, 2);

    // Cancel in the dialog: the program goes on, unsaved; a later Exit asks again.
    QTest::mouseClick(dialog(p)->cancelButton(), Qt::LeftButton);
    EXPECT_FALSE(p.f.ended());
    EXPECT_EQ(p.c.g.AfterSaveAction, 2);
    p.host.msgAnswers = {MsgResult::Yes};
    QCloseEvent close;
    QApplication::sendEvent(p.f.menupri(), &close);
    EXPECT_EQ(p.host.shown.back().text, "Want to save now?");
    ASSERT_TRUE(dialog(p)->isVisible());
    typeName(p, "last");
    const std::string chart = BuildProjectText(p.c);
    QTest::mouseClick(dialog(p)->saveButton(), Qt::LeftButton);
    EXPECT_EQ(p.host.shown.back().text, "File saved. ");
    EXPECT_TRUE(p.f.ended());
    EXPECT_EQ(bytesOf(p.dir.file("LAST.TZL")), chart);
}

// Save As through the dialog where it cannot write, and over the program's own
// files: the window keeps its title, and the template still gives New its
// empty diagram.
TEST(ProjectDialogFront, SaveAsThatWritesNothingKeepsTheProjectAndItsFiles) {
    FrontProgram p;
    ASSERT_EQ(p.rc, 0);
    std::ofstream(p.dir.file("inic.lzt"), std::ios::binary) << kEmpty;
    p.pressCanvas();
    const std::string chart = BuildProjectText(p.c);
    const QString title = p.f.mesa()->windowTitle();
    std::filesystem::create_directory(p.dir.file("DEMO.TZL"));  // a folder in the way

    p.trigger("AGrabacomo");
    typeName(p, "demo");
    QTest::mouseClick(dialog(p)->saveButton(), Qt::LeftButton);
    EXPECT_EQ(p.host.shown.back().text, "File not saved");
    EXPECT_EQ(p.f.mesa()->windowTitle(), title);
    EXPECT_EQ(p.c.g.ProjectPath, p.dir.folder() + "PROGRAM1.TZL");
    EXPECT_TRUE(dialog(p)->isVisible());

    for (const char* own : {"inic.lzt", "gener.DAT", "LINEA.DAT"}) {
        SCOPED_TRACE(own);
        const std::string before = bytesOf(p.dir.file(own));
        typeName(p, own);
        QTest::mouseClick(dialog(p)->saveButton(), Qt::LeftButton);
        EXPECT_EQ(p.host.shown.back().text, "NAME NOT ALLOWED");
        EXPECT_TRUE(dialog(p)->isVisible());
        EXPECT_EQ(bytesOf(p.dir.file(own)), before);
    }
    QTest::mouseClick(dialog(p)->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(BuildProjectText(p.c), chart);

    p.host.msgAnswers = {MsgResult::Yes};
    p.trigger("A_NUEVO");
    EXPECT_EQ(BuildProjectText(p.c), kEmpty);
    EXPECT_EQ(bytesOf(p.dir.file("desarch")), kEmpty);
}
