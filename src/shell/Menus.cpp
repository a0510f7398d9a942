/*
 * The main menu bar is kept here as a table of menus and items, each item naming its command
 * function, along with the File, Windows and Exit commands behind it. RunMenuItem finds an item by
 * name in that table and runs its command. The File commands that can show the project dialog
 * bring it forward afterwards. Opening the Support menu preloads the tutorial.
 */
#include "shell/Menus.h"

#include "codegen/CodeGen.h"
#include "help/Help.h"
#include "help/Tutorial.h"
#include "shell/ExitPrompts.h"
#include "shell/StartUp.h"
#include "store/ProjectDialog.h"
#include "store/ProjectLoad.h"

namespace tz {

namespace {

// Brings the dialog forward only if it is already visible; otherwise nothing happens.
void bringDialogForward(Context& c) {
    if (c.dialogo.Visible) BringWindowToFront(c, kProjectDialog);
}

}  // namespace

// The table is built once, on the first call, and every later call returns the same object. An
// entry whose command is nullptr is inert.
const std::vector<MenuDef>& MainMenuBar() {
    // Items wired to nothing get their commands from the code generator, the
    // converter and the help pages.
    static const std::vector<MenuDef> bar = {
        {"ARCHIVO", "File",
         {{"A_NUEVO", "New", "Ctrl+N", StartNewDiagram},
          {"A_ABRIR", "Open", "Ctrl+R", FileOpen},
          {"A_GRABAR", "Save", "Ctrl+G", FileSave},
          {"AGrabacomo", "Save As", nullptr, FileSaveAs},
          {"nada", "-------------", nullptr, nullptr},
          {"A_SALIR", "Exit", "Ctrl+S", ExitProgram}}},
        {"EDITAR", "Edit", {{"DESHACE", "Undo", "Ctrl+U", UndoLastChange}}},
        {"VENTANAS", "Windows",
         {{"VDIAGRAMA", "Flow chart", nullptr, ShowFlowChartView},
          {"VCODIGO", "Code", nullptr, GenerateCode},
          {"Minimiza", "Minimize", "F2", MinimizeAllWindows}}},
        {"L_ESPECIAL", "Language",
         {{"EJAVA", "Java", "Ctrl+J", SelectJavaLanguage},
          {"EPASCAL", "Pascal/Delphi", "Ctrl+D", SelectDelphiLanguage},
          {"EFOX", "Visual Fox", nullptr, SelectFoxProLanguage},
          {"EVISUAL", "Visual Basic/ .net", nullptr, SelectVisualBasicLanguage},
          {"Ephp", "php", nullptr, SelectPhpLanguage}}},
        {"AYUDA", "Support",
         {{"afayuda", "Help", nullptr, ShowHelpMenu},
          {"about", "About Trazalin", nullptr, ShowAboutBox},
          // The tutorial's way in, under its window's caption.
          {"ademo", "Demo in Animation Mode", nullptr, ShowTutorial}}},
        {"vxxx", "-----", {}, nullptr},
        {"vminimizar", "Minimize", {}, MinimizeAllWindows},
    };
    return bar;
}

// A bar entry matches by its own name only when it has no items. For example, "vminimizar" runs
// MinimizeAllWindows, but "ARCHIVO" has items, so only those items are checked. The first match
// wins, and an unknown name leaves the loop with nothing run.
void RunMenuItem(Context& c, const std::string& name) {
    for (const MenuDef& m : MainMenuBar()) {
        if (m.items.empty() && name == m.name) {
            if (m.run) m.run(c);
            return;
        }
        for (const MenuItemDef& it : m.items)
            if (name == it.name) {
                if (it.run) it.run(c);
                return;
            }
    }
}

void OpenMainMenu(Context& c, const std::string& menuName) {
    // Opening "Support" loads the tutorial window, hidden.
    if (menuName == "AYUDA") PreloadTutorial(c);
}

void ShowFlowChartView(Context& c) { c.menupri.window.Height = 900; }

void MinimizeAllWindows(Context& c) {
    SetWindowState(c, kCanvasWindow, kStateMinimised);
    SetWindowState(c, kMainWindow, kStateMinimised);
    SetWindowState(c, kToolWindow, kStateMinimised);
}

void ExitProgram(Context& c) {
    switch (ConfirmExit(c)) {
        case ExitOutcome::EndProgram: c.g.ProgramEndRequested = true; break;
        case ExitOutcome::DialogShown: bringDialogForward(c); break;
        case ExitOutcome::KeepRunning: break;
    }
}

// KeepChart returns before the dialog is brought forward. GoOn and DialogShown both reach
// bringDialogForward.
void FileOpen(Context& c) {
    // The open diagram is replaced by the one opened: the user may save it first.
    switch (ConfirmOpen(c)) {
        case OpenOutcome::GoOn: ShowOpenProjectDialog(c); break;
        case OpenOutcome::DialogShown: break;
        case OpenOutcome::KeepChart: return;
    }
    bringDialogForward(c);
}

void FileSave(Context& c) {
    // This is read before the save, because the save itself may change what it reports.
    const bool throughDialog = IsNeverNamedProject(c);
    SaveProjectInPlace(c);
    if (throughDialog) bringDialogForward(c);
}

void FileSaveAs(Context& c) {
    ShowSaveProjectDialog(c);
    bringDialogForward(c);
}

}  // namespace tz
