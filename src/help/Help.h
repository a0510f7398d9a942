#pragma once
// The help menu, its pages and the About box: their design (texts, places,
// colours, fonts, pictures and pointer lines) and the handlers that load, show,
// hide and unload them. Places and sizes are twips; texts are Windows-1252.
#include <cstdint>
#include <string>
#include <vector>

#include "state/Context.h"

namespace tz {

// --- design ---

inline constexpr int32_t kDefaultColour = -1;  // the system's text colour, or no background
inline constexpr int32_t rgb(int r, int g, int b) { return (r << 16) | (g << 8) | b; }

struct FontSpec {
    const char* name = "MS Sans Serif";
    double size = 8.25;
    bool bold = false;
    bool italic = false;
};

enum LabelFlags : int { LabelPlain = 0, LabelFramed = 1, LabelCentred = 2, LabelSizedToText = 4 };

struct LabelSpec {
    const char* name;
    std::string text;
    int left, top, width, height;
    int32_t colour = kDefaultColour;
    FontSpec font{};
    int flags = LabelPlain;
    int32_t back = kDefaultColour;
};

struct ButtonSpec {
    const char* name;
    const char* text;
    int left, top, width, height;
    int32_t face = kDefaultColour;
    FontSpec font{};
};

// The pictures of the help windows; the front draws them.
enum class HelpArt {
    PaletteStrip,        // the tool window's structure palette
    ChartEndingInIf,     // a short chart ending in a selected IF
    ChartWithTrueSide,   // the same chart with an instruction on the IF's true side
    PseudocodeScreens,   // the tool window collapsed and with its code panel, beside the chart
    CodeViewScreen,      // the main window with generated code, the copy button and the language buttons
    ConvertScreen,       // the tool window and the source-text window
    ProgramIcon,         // the program's icon
};

struct PictureSpec {
    const char* name;
    HelpArt art;
    int left, top, width, height;
};

struct LineSpec {
    const char* name;
    int x1, y1, x2, y2;
    int32_t colour;
    int widthPixels = 1;
};

enum class HelpBorder { FixedDialog, FixedTool, SizableNoControlBox };

struct HelpWindowSpec {
    HelpWin id;
    const char* name;
    const char* caption;
    HelpBorder border;
    bool inTaskBar;
    int width, height;
    bool centred;        // otherwise placed at left, top
    int left, top;
    std::vector<LabelSpec> labels;
    std::vector<ButtonSpec> buttons;
    std::vector<PictureSpec> pictures;
    std::vector<LineSpec> lines;
};

// The design of a help window, the About box included (not the tutorial window).
const HelpWindowSpec& HelpWindowDesign(HelpWin w);
const char* HelpWindowName(HelpWin w);

// --- handlers ---

// Support > Help: loads the help menu and shows it modeless.
void ShowHelpMenu(Context& c);
// Topic buttons 1..4 of the help menu: load the topic's page (its load step hides
// the help menu) and show it.
void ShowHelpTopic(Context& c, int topic);
// "Exit" of the help menu: unloads it.
void CloseHelpMenu(Context& c);
// "Back to Help menu" of a page: unloads the page, then shows the help menu,
// loading it again when it was unloaded.
void ReturnToHelpMenu(Context& c, HelpWin page);
// "Next" of the first code page: loads the second (its load step hides the first) and shows it.
void NextCodePage(Context& c);
// "Previous" of the second code page: unloads it and shows the first, loading it again when needed.
void PreviousCodePage(Context& c);
// Support > About Trazalin: loads the About box and shows it modeless.
void ShowAboutBox(Context& c);
// OK of the About box (also Enter and Esc): unloads it.
void CloseAboutBox(Context& c);

// Loading a window that is already loaded does nothing; a first load runs the
// window's load step. Showing loads first, then makes it visible and brings it to the front.
void LoadHelpWindow(Context& c, HelpWin w);
void ShowHelpWindow(Context& c, HelpWin w);
void UnloadHelpWindow(Context& c, HelpWin w);

}  // namespace tz
