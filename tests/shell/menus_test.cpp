/*
 * Checks the main menu bar's definition and what running its items does to a started program. The
 * first test flattens MainMenuBar into rows and compares names, captions, shortcuts and whether a
 * handler is set against a table in bar order. The other tests build a program with
 * test::StartedProgram, run items by name through RunMenuItem and inspect window states, the main
 * window's size, the project dialog, the window order, the saved file and the messages the host
 * showed. Replies to message boxes are set in p.host.msgAnswers before the item runs.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/RecordFile.h"
#include "shell/Menus.h"
#include "shell/ShellFixture.h"
#include "shell/StartUp.h"
#include "store/Project.h"
#include "store/ProjectDialog.h"
#include "store/ProjectLoad.h"
#include "support/ChartBuilder.h"

using namespace tz;
using K = tz::test::ChartBuilder;

namespace {

// One bar entry or menu item as the test compares it; wired is true when a handler is set.
struct Row {
    std::string menu, name, caption, shortcut;
    bool wired;
};

std::vector<Row> flatten() {
    std::vector<Row> rows;
    for (const MenuDef& m : MainMenuBar()) {
        // A menu with no items is itself a command on the bar, so it becomes one row with an empty
        // menu name; a menu with items gives rows only for its items.
        if (m.items.empty()) rows.push_back({"", m.name, m.caption, "", m.run != nullptr});
        for (const MenuItemDef& it : m.items)
            rows.push_back({m.name, it.name, it.caption, it.shortcut ? it.shortcut : "", it.run != nullptr});
    }
    return rows;
}

}  // namespace

TEST(Menus, TheBarInOrderWithCaptionsShortcutsAndWhatIsWired) {
    std::vector<std::pair<std::string, std::string>> bar;
    for (const MenuDef& m : MainMenuBar()) bar.emplace_back(m.name, m.caption);
    // Order is part of the check: the pairs must match in the bar's own sequence.
    EXPECT_EQ(bar, (std::vector<std::pair<std::string, std::string>>{{"ARCHIVO", "File"},
                                                                      {"EDITAR", "Edit"},
                                                                      {"VENTANAS", "Windows"},
                                                                      {"L_ESPECIAL", "Language"},
                                                                      {"AYUDA", "Support"},
                                                                      {"vxxx", "-----"},
                                                                      {"vminimizar", "Minimize"}}));
    // Items of later commands (code, languages, help) are listed but wired to nothing yet.
    const std::vector<Row> expected = {
        {"ARCHIVO", "A_NUEVO", "New", "Ctrl+N", true},
        {"ARCHIVO", "A_ABRIR", "Open", "Ctrl+R", true},
        {"ARCHIVO", "A_GRABAR", "Save", "Ctrl+G", true},
        {"ARCHIVO", "AGrabacomo", "Save As", "", true},
        {"ARCHIVO", "nada", "-------------", "", false},
        {"ARCHIVO", "A_SALIR", "Exit", "Ctrl+S", true},
        {"EDITAR", "DESHACE", "Undo", "Ctrl+U", true},
        {"VENTANAS", "VDIAGRAMA", "Flow chart", "", true},
        {"VENTANAS", "VCODIGO", "Code", "", true},
        {"VENTANAS", "Minimiza", "Minimize", "F2", true},
        {"L_ESPECIAL", "EJAVA", "Java", "Ctrl+J", true},
        {"L_ESPECIAL", "EPASCAL", "Pascal/Delphi", "Ctrl+D", true},
        {"L_ESPECIAL", "EFOX", "Visual Fox", "", true},
        {"L_ESPECIAL", "EVISUAL", "Visual Basic/ .net", "", true},
        {"L_ESPECIAL", "Ephp", "php", "", true},
        {"AYUDA", "afayuda", "Help", "", true},
        {"AYUDA", "about", "About Trazalin", "", true},
        {"AYUDA", "ademo", "Demo in Animation Mode", "", true},
        {"", "vxxx", "-----", "", false},
        {"", "vminimizar", "Minimize", "", true},
    };
    const std::vector<Row> rows = flatten();
    // ASSERT on the size first, so the loop below never indexes past either vector.
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(rows[i].menu, expected[i].menu);
        EXPECT_EQ(rows[i].name, expected[i].name);
        EXPECT_EQ(rows[i].caption, expected[i].caption);
        EXPECT_EQ(rows[i].shortcut, expected[i].shortcut);
        EXPECT_EQ(rows[i].wired, expected[i].wired);
    }
}

TEST(Menus, MinimiseAllThenTheMainWindowsActivationRestoresThem) {
    test::StartedProgram p;
    ASSERT_EQ(p.rc, 0);
    // Both entries run in one program, so the second also checks that the restore after the first
    // leaves the windows ready to be minimised again.
    for (const char* item : {"Minimiza", "vminimizar"}) {
        SCOPED_TRACE(item);
        RunMenuItem(p.c, item);
        EXPECT_EQ(p.c.mesa.window.WindowState, kStateMinimised);
        EXPECT_EQ(p.c.menupri.window.WindowState, kStateMinimised);
        EXPECT_EQ(p.c.utiles.window.WindowState, kStateMinimised);
        LayOutMainWindow(p.c);  // restored from the taskbar: the main window is activated
        EXPECT_EQ(p.c.mesa.window.WindowState, kStateNormal);
        EXPECT_EQ(p.c.menupri.window.WindowState, kStateNormal);
        EXPECT_EQ(p.c.utiles.window.WindowState, kStateNormal);
    }
}

TEST(Menus, FlowChartReturnsTheMainWindowToItsStrip) {
    test::StartedProgram p;
    ASSERT_EQ(p.rc, 0);
    RunMenuItem(p.c, "VDIAGRAMA");  // already a strip: unchanged
    // 900 is the main window's strip height; running the item on a strip keeps it.
    EXPECT_EQ(p.c.menupri.window.Height, 900);
    p.c.menupri.window.Height = p.host.screenHeightTwips();  // the code view
    RunMenuItem(p.c, "VDIAGRAMA");
    EXPECT_EQ(p.c.menupri.window.Height, 900);
    // Besides its height, the strip spans the full screen width.
    EXPECT_EQ(p.c.menupri.window.Width, p.host.screenWidthTwips());
}

TEST(Menus, InertItemsChangeNothing) {
    test::StartedProgram p;
    ASSERT_EQ(p.rc, 0);
    { K b(p.c); b.element("2", K::Process, 150350, 800); }
    // The project text and a copy of Globals, both taken after adding an element, are what each
    // inert item must leave unchanged.
    const std::string text = BuildProjectText(p.c);
    const Globals before = p.c.g;
    // An unknown name is included to show that RunMenuItem ignores names not on the bar.
    for (const char* item : {"nada", "vxxx", "no such item"}) {
        SCOPED_TRACE(item);
        RunMenuItem(p.c, item);
        // Opening the AYUDA menu itself must also show no message and load no dialog.
        OpenMainMenu(p.c, "AYUDA");
        EXPECT_TRUE(p.host.shown.empty());
        EXPECT_FALSE(p.c.dialogo.Loaded);
        EXPECT_EQ(p.c.g.TargetLanguage, before.TargetLanguage);
        EXPECT_EQ(p.c.g.WindowOrder, before.WindowOrder);
        EXPECT_EQ(p.c.menupri.window.Height, 900);
        EXPECT_EQ(BuildProjectText(p.c), text);
    }
}

TEST(Menus, ExitEndsOrStaysAndBringsTheDialogForward) {
    struct Case {
        bool named;
        MsgResult answer;
        bool ends;
        bool dialog;
    };
    // Fields are named, answer, ends, dialog; a named case gets a project path, and answer is the
    // reply to Exit's question. Unnamed with Yes keeps the program and shows the project dialog at
    // the front of the window order; any named Yes or any No ends; Cancel stays without the
    // dialog.
    const Case cases[] = {
        {false, MsgResult::Yes, false, true}, {false, MsgResult::No, true, false},
        {false, MsgResult::Cancel, false, false}, {true, MsgResult::Yes, true, false},
        {true, MsgResult::No, true, false},   {true, MsgResult::Cancel, false, false},
    };
    for (const Case& k : cases) {
        // The trace shows named as 0 or 1 and the answer's numeric value.
        SCOPED_TRACE(std::to_string(k.named) + " " + std::to_string(static_cast<int>(k.answer)));
        test::StartedProgram p;
        ASSERT_EQ(p.rc, 0);
        { K b(p.c); b.element("2", K::Process, 150350, 800); }
        if (k.named) p.c.g.ProjectPath = p.dir.file("MINE.TZL");
        // Exactly one reply is queued per case.
        p.host.msgAnswers = {k.answer};
        RunMenuItem(p.c, "A_SALIR");
        EXPECT_EQ(p.c.g.ProgramEndRequested, k.ends);
        EXPECT_EQ(p.c.dialogo.Visible, k.dialog);
        if (k.dialog) EXPECT_EQ(p.c.g.WindowOrder.front(), kProjectDialog);
    }
    // A diagram of the start symbol alone ends without a question.
    test::StartedProgram p;
    RunMenuItem(p.c, "A_SALIR");
    EXPECT_TRUE(p.c.g.ProgramEndRequested);
    EXPECT_TRUE(p.host.shown.empty());
}

TEST(Menus, SaveWritesANamedProjectInPlaceAndAsksForANameOtherwise) {
    test::StartedProgram p;
    ASSERT_EQ(p.rc, 0);
    { K b(p.c); b.element("2", K::Process, 150350, 800); }
    RunMenuItem(p.c, "A_GRABAR");  // never named: the dialog in save mode
    EXPECT_TRUE(p.c.dialogo.Visible);
    EXPECT_TRUE(p.c.dialogo.SaveVisible);
    EXPECT_EQ(p.c.g.AfterSaveAction, 9);
    EXPECT_EQ(p.c.g.WindowOrder.front(), kProjectDialog);
    // Cancelling closes the dialog, so the second half starts without it.
    CancelProjectDialog(p.c);

    p.c.g.ProjectPath = p.dir.file("MINE.TZL");
    // Canvas first in the order, to check that saving in place brings no window forward.
    p.c.g.WindowOrder = {kCanvasWindow, kToolWindow, kMainWindow};
    RunMenuItem(p.c, "A_GRABAR");
    EXPECT_FALSE(p.c.dialogo.Loaded);
    EXPECT_EQ(p.c.g.WindowOrder.front(), kCanvasWindow);
    std::string bytes;
    ASSERT_TRUE(readWholeFile(p.dir.file("MINE.TZL"), bytes));
    // The file must equal BuildProjectText byte for byte, so a save in place writes the same text
    // the project builder produces.
    EXPECT_EQ(bytes, BuildProjectText(p.c));
    EXPECT_TRUE(p.host.shown.empty());
}
