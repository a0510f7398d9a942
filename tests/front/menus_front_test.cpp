// The main window's menus through the real windows: each entry reaches its
// command, the window commands, and the exit prompts from File > Exit and from
// closing the main window.
#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <functional>

#include "front/FrontProgram.h"
#include "shell/FrontUnitsQt.h"
#include "shell/Menus.h"
#include "shell/StartUp.h"
#include "shell/UtilesWindow.h"
#include "shell/ProjectDialogWindow.h"

using namespace tz;
using tz::test::FrontProgram;

namespace {

// The same window serves both saving and opening, so its visibility alone tells whether a command
// opened it.
bool dialogShows(FrontProgram& p) { return p.f.dialogo()->isVisible(); }

}  // namespace

// Every item of MainMenuBar must exist as an action on the main window, found by its name. An item
// with a null shortcut must have an empty key sequence. WindowShortcut makes each shortcut fire
// only while the main window is active.
TEST(MenusFront, EveryEntryCarriesItsCaptionAndShortcut) {
    FrontProgram p;
    ASSERT_EQ(p.rc, 0);
    for (const MenuDef& m : MainMenuBar())
        for (const MenuItemDef& it : m.items) {
            SCOPED_TRACE(it.name);
            QAction* a = p.f.menupri()->action(QString::fromLatin1(it.name));
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->text().toStdString(), it.caption);
            EXPECT_EQ(a->shortcut(), it.shortcut ? QKeySequence(QString::fromLatin1(it.shortcut)) : QKeySequence());
            EXPECT_EQ(a->shortcutContext(), Qt::WindowShortcut);
        }
    // A_NUEVO is checked before it is triggered, and triggering it must leave it checked.
    QAction* nuevo = p.f.menupri()->action("A_NUEVO");
    p.trigger("A_NUEVO");
    EXPECT_TRUE(nuevo->isChecked());  // the check mark never changes
}

// Each case gets a fresh program, so one command's effects never reach the next. The before step
// sets up the program, the entry is triggered, and the check step looks at the result.
TEST(MenusFront, EachEntryReachesItsCommand) {
    struct Case {
        const char* item;
        std::function<void(FrontProgram&)> before;
        std::function<void(FrontProgram&)> check;
    };
    auto none = [](FrontProgram&) {};
    // Pressing the bare canvas inserts one element, giving 2 element records: the start symbol and
    // the box.
    auto addBox = [](FrontProgram& p) {
        p.pressCanvas();
        ASSERT_EQ(p.c.store.recordCount(F_GENER), 2);
    };
    // Save and Save As both open the dialog in save mode, with only the save button shown, and
    // both leave AfterSaveAction at 9.
    auto saveDialog = [](FrontProgram& p) {
        EXPECT_TRUE(dialogShows(p));
        EXPECT_EQ(p.f.dialogo()->windowTitle(), "Save");
        EXPECT_TRUE(p.f.dialogo()->saveButton()->isVisible());
        EXPECT_FALSE(p.f.dialogo()->openButton()->isVisible());
        EXPECT_EQ(p.c.g.AfterSaveAction, 9);
    };
    // Both minimise entries minimise the canvas and the main window and hide the tool window. A
    // WindowActivate sent to the main window must then restore all three, both in the model's
    // window states and in the real widgets.
    auto minimised = [](FrontProgram& p) {
        EXPECT_EQ(p.c.mesa.window.WindowState, kStateMinimised);
        EXPECT_EQ(p.c.menupri.window.WindowState, kStateMinimised);
        EXPECT_EQ(p.c.utiles.window.WindowState, kStateMinimised);
        EXPECT_TRUE(p.f.mesa()->isMinimized());
        EXPECT_TRUE(p.f.menupri()->isMinimized());
        EXPECT_FALSE(p.f.utiles()->isVisible());
        // Restored from the taskbar: the main window's activation brings all three back.
        QEvent activate(QEvent::WindowActivate);
        QApplication::sendEvent(p.f.menupri(), &activate);
        EXPECT_EQ(p.c.mesa.window.WindowState, kStateNormal);
        EXPECT_EQ(p.c.utiles.window.WindowState, kStateNormal);
        EXPECT_FALSE(p.f.mesa()->isMinimized());
        EXPECT_FALSE(p.f.menupri()->isMinimized());
        EXPECT_TRUE(p.f.utiles()->isVisible());
    };
    const Case cases[] = {
        {"A_NUEVO", addBox,
         [](FrontProgram& p) {
             // New with a box on the canvas shows its message, whose text starts with a blank.
             // Afterwards only the start symbol's record is left.
             ASSERT_FALSE(p.host.shown.empty());
             EXPECT_EQ(p.host.shown[0].text, " New flowchart");
             EXPECT_EQ(p.c.store.recordCount(F_GENER), 1);
             EXPECT_EQ(p.c.scene.trabajoCount, 0);
         }},
        {"A_ABRIR", none,
         [](FrontProgram& p) {
             EXPECT_TRUE(dialogShows(p));
             EXPECT_EQ(p.f.dialogo()->windowTitle(), "Input File");
             EXPECT_TRUE(p.f.dialogo()->openButton()->isVisible());
             EXPECT_FALSE(p.f.dialogo()->saveButton()->isVisible());
         }},
        {"A_GRABAR", none, saveDialog},
        {"AGrabacomo", none, saveDialog},
        {"A_SALIR", none, [](FrontProgram& p) { EXPECT_TRUE(p.f.ended()); }},
        {"DESHACE", addBox,
         [](FrontProgram& p) {
             // Undo right after one insertion goes back to the start symbol alone, and shows no
             // message.
             EXPECT_EQ(p.c.store.recordCount(F_GENER), 1);
             EXPECT_EQ(p.c.scene.trabajoCount, 0);
             EXPECT_TRUE(p.host.shown.empty());
         }},
        {"VDIAGRAMA",
         [](FrontProgram& p) {
             // The main window is first stretched to the screen's height, so the command can be
             // seen to set it back to 900 twips, in the model and in the frame's pixels.
             p.c.menupri.window.Height = p.host.screenHeightTwips();
             p.f.refresh();
         },
         [](FrontProgram& p) {
             EXPECT_EQ(p.c.menupri.window.Height, 900);
             EXPECT_EQ(p.f.menupri()->frameGeometry().height(), front::px(900));
         }},
        {"Minimiza", none, minimised},
        {"vminimizar", none, minimised},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.item);
        FrontProgram p;
        ASSERT_EQ(p.rc, 0);
        k.before(p);
        p.trigger(k.item);
        // Lets queued window events, such as state changes, arrive before the check.
        QApplication::processEvents();
        k.check(p);
    }
}

// After one box, these entries must change nothing: no message or dialog, the program still
// running, both records kept, and the height and target language at their start values.
TEST(MenusFront, InertEntriesDoNothing) {
    FrontProgram p;
    ASSERT_EQ(p.rc, 0);
    p.pressCanvas();
    for (const char* item : {"nada", "vxxx"}) {
        SCOPED_TRACE(item);
        p.trigger(item);
        EXPECT_TRUE(p.host.shown.empty());
        EXPECT_FALSE(dialogShows(p));
        EXPECT_FALSE(p.f.ended());
        EXPECT_EQ(p.c.store.recordCount(F_GENER), 2);
        EXPECT_EQ(p.c.menupri.window.Height, 900);
        EXPECT_EQ(p.c.g.TargetLanguage, 2);
    }
    // Opening the Support menu shows nothing and keeps the program as it was.
    emit p.f.menupri()->menu("AYUDA")->aboutToShow();
    EXPECT_TRUE(p.host.shown.empty());
}

TEST(MenusFront, ExitPromptsFromFileExitAndFromClosingTheMainWindow) {
    struct Case {
        bool named;
        MsgResult answer;
        const char* prompt;
        bool ends;
        bool dialog;
    };
    // With an unnamed project, Yes opens the save dialog and the program goes on. With a named
    // one, Yes writes the file and ends the program. Cancel never ends it.
    const Case cases[] = {
        {false, MsgResult::Yes, "Want to save now?", false, true},
        {false, MsgResult::No, "Want to save now?", true, false},
        {false, MsgResult::Cancel, "Want to save now?", false, false},
        {true, MsgResult::Yes, "Will it save before exiting?", true, false},
        {true, MsgResult::No, "Will it save before exiting?", true, false},
        {true, MsgResult::Cancel, "Will it save before exiting?", false, false},
    };
    // Every case is run twice, once by closing the main window and once by File > Exit, each time
    // with a fresh program holding one box.
    for (bool byClose : {false, true})
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.prompt) + " answer " + std::to_string(static_cast<int>(k.answer)) +
                         (byClose ? " by closing" : " by File > Exit"));
            FrontProgram p;
            ASSERT_EQ(p.rc, 0);
            p.pressCanvas();
            const std::string path = p.dir.file("MINE.TZL");
            // Setting ProjectPath alone makes the project named, so the other prompt and title are
            // shown.
            if (k.named) p.c.g.ProjectPath = path;
            // The host gives this answer to the next message box.
            p.host.msgAnswers = {k.answer};
            if (byClose) {
                QCloseEvent close;
                QApplication::sendEvent(p.f.menupri(), &close);
                // The close event stays ignored even in the cases that end the program.
                EXPECT_FALSE(close.isAccepted());  // the window closes only with the program
            } else {
                p.trigger("A_SALIR");
            }
            ASSERT_EQ(p.host.shown.size(), 1u);
            EXPECT_EQ(p.host.shown[0].text, k.prompt);
            EXPECT_EQ(p.host.shown[0].title, k.named ? "Exit Trazalin" : "Trazalin");
            EXPECT_EQ(p.host.shown[0].buttons, MsgButtons::YesNoCancel);
            EXPECT_EQ(p.host.shown[0].icon, MsgIcon::Critical);
            EXPECT_EQ(p.f.ended(), k.ends);
            EXPECT_EQ(dialogShows(p), k.dialog);
            // The file exists only for a named project answered Yes, because an unnamed Yes goes
            // to the dialog and writes nothing yet.
            EXPECT_EQ(QFile::exists(QString::fromStdString(path)), k.named && k.answer == MsgResult::Yes);
            if (!k.ends) {
                EXPECT_TRUE(p.f.menupri()->isVisible());
                EXPECT_TRUE(p.f.mesa()->isVisible());
                EXPECT_TRUE(p.f.utiles()->isVisible());
                EXPECT_EQ(p.c.store.recordCount(F_GENER), 2);
            }
        }
}
