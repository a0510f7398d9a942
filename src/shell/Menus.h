#pragma once
// The main window's menu bar and the small window commands behind it. The
// front builds its menus from MainMenuBar() and runs an item by its name.
#include <string>
#include <vector>

#include "state/Context.h"

namespace tz {

// The project dialog's name in the window order.
inline constexpr const char* kProjectDialog = "DIALOGO";

using MenuCommand = void (*)(Context&);

struct MenuItemDef {
    const char* name;      // A_NUEVO, ...
    const char* caption;
    const char* shortcut;  // Qt's portable text ("Ctrl+N", "F2"); nullptr for none
    MenuCommand run;       // nullptr: the item does nothing (yet)
};

// A menu of the bar with its items, or an item standing on the bar itself
// (no items; `run` is its command).
struct MenuDef {
    const char* name;  // ARCHIVO, ..., vxxx, vminimizar
    const char* caption;
    std::vector<MenuItemDef> items;
    MenuCommand run = nullptr;
};

// The bar from left to right.
const std::vector<MenuDef>& MainMenuBar();

// Runs the item (or the bar item) called `name`; an inert or unknown name does nothing.
void RunMenuItem(Context& c, const std::string& name);
// A menu of the bar is about to open (the click of its title).
void OpenMainMenu(Context& c, const std::string& menuName);

// Windows > Flow chart: the main window back to its strip.
void ShowFlowChartView(Context& c);
// Windows > Minimize, F2 and the bar's "Minimize": MESA, MENUPRI, UTILES minimised.
// The main window's activation puts the three back (LayOutMainWindow).
void MinimizeAllWindows(Context& c);

// File > Exit and the close of the main window: the exit prompts. Sets
// ProgramEndRequested when the program ends; an open project dialog comes forward.
void ExitProgram(Context& c);

// The File commands that show the project dialog bring it forward as well.
// Open asks first, as Exit does, whether to save a diagram of more than the
// start symbol.
void FileOpen(Context& c);
void FileSave(Context& c);
void FileSaveAs(Context& c);

}  // namespace tz
