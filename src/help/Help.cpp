/*
 * Holds the fixed designs of the help menu, its four topic pages, the second code page and the
 * About box, and the handlers that move between these windows. The designs are built once into a
 * table that HelpWindowDesign searches by id. Every handler works through LoadHelpWindow,
 * ShowHelpWindow and UnloadHelpWindow, which keep Loaded, Visible and Raised in the shared
 * Context's per-window state. A window's load step runs only on its first load after an unload. So
 * the hiding of the help menu or of the first code page happens once per load, not on every show.
 */
#include "help/Help.h"

#include "help/Tutorial.h"

namespace tz {

namespace {

// rgb packs colours as red << 16 | green << 8 | blue, so kBlue is 255 and kRed is 0xFF0000. Labels
// and lines that leave their colour out keep kDefaultColour instead.
constexpr int32_t kBlue = rgb(0, 0, 255);
constexpr int32_t kDarkBlue = rgb(0, 0, 192);
constexpr int32_t kGreen = rgb(0, 128, 0);
constexpr int32_t kRed = rgb(255, 0, 0);
constexpr int32_t kDarkRed = rgb(192, 0, 0);
constexpr int32_t kLightRed = rgb(255, 128, 128);
constexpr int32_t kMaroon = rgb(128, 0, 0);
constexpr int32_t kBlack = rgb(0, 0, 0);
constexpr int32_t kTopicFace = rgb(255, 224, 192);

// Empty braces take every FontSpec default: the default face at 8.25 points, neither bold nor
// italic. The specs below name a face and size, and they turn on bold only where a third value is
// given.
constexpr FontSpec kSans825{};
constexpr FontSpec kSans975{"MS Sans Serif", 9.75};
constexpr FontSpec kSans135{"MS Sans Serif", 13.5};
constexpr FontSpec kSans135Bold{"MS Sans Serif", 13.5, true};
constexpr FontSpec kSans12Bold{"MS Sans Serif", 12, true};
constexpr FontSpec kConsolas{"Consolas", 9.75};

// Builds the design table in this order: the help menu, the four topic pages with the second code
// page after the first, and the About box. Each entry lists its fields in order: id, name,
// caption, border, task-bar flag, width, height, centring, left, top, then labels, buttons,
// pictures and lines, with places in twips. A label that leaves out colour, font or flags gets the
// default colour, the default font and LabelPlain.
std::vector<HelpWindowSpec> buildDesigns() {
    std::vector<HelpWindowSpec> v;

    v.push_back({HelpWin::fayuda, "fayuda", "Help. Trazalin 0.6.0", HelpBorder::FixedDialog, false, 8985, 5865, true,
                 0, 0,
                 {{"Label1", "HELP", 1680, 240, 4695, 615, kBlue, {"MS Sans Serif", 18, true}, LabelCentred}},
                 {{"Command1", "Create a new flowchart", 1080, 1440, 6135, 495, kTopicFace, kConsolas},
                  {"Command2", "Generating source code of the flowchart", 1080, 2040, 6130, 495, kTopicFace, kConsolas},
                  {"Command3", "Convert source code in flowchart", 1080, 2640, 6130, 495, kTopicFace, kConsolas},
                  {"Command4", "Council to insert, move and delete structures", 1080, 3240, 6130, 375, kTopicFace,
                   kConsolas},
                  {"Command5", "Exit", 3240, 4320, 1575, 855, rgb(0, 192, 192), kSans135}},
                 {},
                 {}});

    // The pointer lines run from x1, y1 to x2, y2 in the window's twips. They keep the default
    // width of one pixel, since no width is given.
    v.push_back(
        {HelpWin::facrear, "facrear", "Create a new flowchart", HelpBorder::FixedTool, false, 9855, 10260, true, 0, 0,
         {{"Label2", "Create Flowchart", 240, 120, 7095, 495, kDarkRed, kSans135},
          {"Label3", "1.- Select in the toolbar (left), one of the structures with which to work.", 240, 720, 7335, 495,
           kGreen, kSans825},
          {"Label5", "2.- Click on the flow chart at the position where you want to connect the structure.", 240, 1320,
           8055, 375, kGreen, kSans825},
          {"Label6",
           "In case precede a structure \"IF / IF\" must be pressed to the right of the last selected structure"
           " to continue on its true branch, or to the left to continue on its false branch (ELSE).",
           240, 1920, 7935, 855, kGreen, kSans825},
          {"Label8", "If the condition is true.", 5520, 2880, 2175, 375, kBlue, kSans825, LabelFramed},
          {"Label7", "If the condition is false.", 720, 2880, 2055, 255, kBlue, kSans825, LabelFramed | LabelCentred},
          {"Label1",
           "3.-To close any of the structures, you must first verify that the internal structures are closed, "
           "otherwise \"Trazalin\" will indicate that there is an error."
           " Then press the right mouse button on the structure to close.",
           240, 4920, 8895, 735, kGreen, kSans975},
          {"Label4", "Press right mouse button on the structure to close (marked by arrow)", 3240, 5880, 2535, 1095,
           kDarkBlue, kSans825},
          {"Label9",
           "4.-To finish the flowchart choose the program closure structure and give a click at the end of the "
           "flowchart.",
           360, 8640, 8655, 615, kGreen, kSans975}},
         {{"Command1", "Back to Help menu", 3480, 9480, 2295, 495}},
         {{"Image1", HelpArt::PaletteStrip, 9000, -120, 435, 2415},
          {"Image2", HelpArt::ChartEndingInIf, 3240, 2760, 1815, 2040},
          {"Image3", HelpArt::ChartWithTrueSide, 840, 5760, 1335, 2655}},
         {{"Line1", 9120, 600, 7320, 840, kDarkRed},
          {"Line2", 4560, 4560, 6360, 3240, kRed},
          {"Line3", 2040, 3240, 3600, 4560, kRed},
          {"Line4", 3120, 6240, 1560, 7200, kRed}}});

    // Label1 has width and height 0 together with LabelSizedToText, so its text sets its size;
    // Label1 of fconvertir works the same way. Labels 5 and 6 give no colour or font, so they take
    // the defaults.
    v.push_back(
        {HelpWin::fgenerap1, "fgenerap1", "See the code of the flowchart", HelpBorder::SizableNoControlBox, true, 10215,
         9255, true, 0, 0,
         {{"Label1", "See the pseudocode and source code of the flowchart", 840, 120, 0, 0, kMaroon, kSans135Bold,
           LabelSizedToText},
          {"Label2", "Detail bar / Pseudocode", 240, 720, 4695, 375, kDarkBlue, kSans12Bold},
          {"Label3",
           "You can view the pseudocode of the flowchart expanding the toolbar. To do this press  \"Show\" and then "
           "\"encode\". You can also view the full text within text boxes",
           240, 1200, 9735, 735, kGreen, kSans975},
          {"Label4",
           "Clicking on any line in the pseudocode, the flowchart moves to display the selected program element.", 7560,
           1920, 2535, 2655, kGreen, kSans975},
          {"Label5", "Click icon \"Show\" to see detail", 1320, 3000, 1215, 735},
          {"Label6", "Click Encode to see pseudocode", 5640, 4800, 1455, 735},
          {"Label7", "Show the source code according to the programming language", 240, 6480, 8655, 375, kDarkBlue,
           kSans12Bold},
          {"Label8",
           "You can view the code of the flowchart in five different languages, namely PHP, Visual Fox, Visual Basic, "
           "Java and Delphi or Pascal.",
           240, 6960, 9855, 495, kGreen, kSans975},
          {"Label9", "To do this in the \"Windows\" men\xFA, choose \"Code\".", 240, 7560, 7455, 375, kGreen, kSans975},
          {"Label10", "The source code changes instantly when you press on the icon of the desired language", 240,
           7920, 9615, 495, kRed, {"MS Sans Serif", 9.75, true}}},
         {{"Command1", "Back to Help menu", 2640, 8760, 1455, 495}, {"Command2", "Next", 4920, 8760, 1575, 495}},
         {{"Image1", HelpArt::PseudocodeScreens, 240, 1800, 7170, 4065}},
         {{"Line1", 1200, 3600, 600, 4320, kRed}, {"Line2", 5160, 4440, 5640, 5160, kLightRed}}});

    // fgenerap2 is the one page left out of isTopicPage, so its load step hides fgenerap1 instead
    // of the help menu. Label11 is the one label with a background colour; LabelPlain comes before
    // the colour because back follows flags.
    v.push_back(
        {HelpWin::fgenerap2, "fgenerap2", "See the code of the flowchart", HelpBorder::SizableNoControlBox, true, 10215,
         8775, true, 0, 0,
         {{"Label10", "Important: ", 120, 120, 1215, 375, kBlue, {"MS Serif", 12, true}},
          {"Label3",
           " You must remember that the only thing that changes is the code for flow control structures, ie, \"IF\", "
           "\"While\", \"Repeat\", \"For\", \"Case\" and the user must change the code of individual statements.",
           120, 480, 9735, 615, kGreen, kSans975},
          {"Label4", "Ex: If you typed in Visual Basic", 5400, 1320, 4455, 495, kGreen, kSans975},
          {"Label5", "msgbox \"Text in the window\", vbOKOnly, \"Title text\"", 5280, 1920, 5295, 495, kRed,
           {"MS Sans Serif", 8.25, true}},
          {"Label8", "and you change your language to Visual Fox, then that same statement you must replace it by",
           5280, 2400, 4935, 495, kGreen, kSans975},
          {"Label6", "messagebox (\"Text in the window\" , 64, \"title Text\")", 5280, 3120, 4935, 495, kRed,
           {"MS Sans Serif", 8.25, true}},
          {"Label11",
           "The total conversion remains for future versions, although this will do is extremely complex task,"
           " since some instructions exist in some languages and not in others, but it remains possible.",
           5400, 3720, 4575, 1455, kBlue, {"MS Serif", 9.75}, LabelPlain, rgb(255, 192, 192)},
          {"Label1", "Icon programming language", 600, 2760, 1575, 735},
          {"Label2", "Button copy", 3600, 3240, 1215, 495},
          {"Label7", "Export the code obtained", 0, 5880, 4215, 375, kDarkBlue, {"MS Sans Serif", 12, false, true}},
          {"Label9",
           "Once the code is displayed in the flowchart (Entering the Menu Window / Code) can export the same to your "
           "personal development environment by pressing the \"Copy to Clipboard\", where you can freely paste.",
           120, 6360, 9495, 1215, kGreen, kSans975}},
         {{"Command2", "Previous", 2160, 7560, 1575, 495}, {"Command1", "Back to Help menu", 4800, 7560, 1455, 495}},
         {{"Image1", HelpArt::CodeViewScreen, 240, 1320, 4770, 4110}},
         {{"Line1", 1440, 3360, 3000, 4920, kDarkRed}, {"Line2", 4200, 3120, 3720, 1680, kDarkRed}}});

    v.push_back(
        {HelpWin::fconvertir, "fconvertir", "Convert", HelpBorder::FixedDialog, false, 10215, 9255, true, 0, 0,
         {{"Label1", "Convert source code in flowchart", 240, 120, 0, 0, kDarkRed, kSans135Bold, LabelSizedToText},
          {"Label3",
           "This process is performed automatically by \"Trazalin\" in the conversion window."
           " The text can be typed into the edit window or imported from another development environment,"
           " in which case the following steps apply.",
           240, 600, 9735, 735, kDarkBlue, kSans975},
          {"Label8",
           "1.- Copy the source code from your development environment which is normally selected text and then "
           "choosing from the menu Edit / Copy.",
           240, 1440, 9855, 495, kGreen, kSans975},
          {"Label4",
           "2.-Go to work in Trazalin and choose the language in which source code is written."
           " Press the Language icon in the toolbar and then the language, or choose it in the Language menu.",
           240, 2040, 9855, 735, kGreen, kSans975},
          {"Label2", "3.- Press the icon \"Convert\" in the toolbar.", 240, 2880, 9855, 495, kGreen, kSans975},
          {"Label9", "4.- Place the cursor in the edit window and paste the source code (Ctrl + V).", 240, 7560, 9735,
           615, kGreen, kSans975},
          {"Label10", "5.- Finally, Graph button to start the process or exit if you do not do it.", 240, 8160, 9615,
           495, kGreen, kSans975},
          {"Label5", "Convert Icon", 960, 5280, 1335, 375},
          {"Label6", "Convert to flowchart", 4920, 4920, 1695, 495}},
         {{"Command1", "Back to Help menu", 3600, 8760, 1455, 495}},
         {{"Image1", HelpArt::ConvertScreen, 240, 3240, 7560, 4290}},
         {{"Line1", 1440, 5520, 600, 6120, kRed}, {"Line2", 4560, 6720, 5880, 5400, kDarkRed}}});

    v.push_back(
        {HelpWin::fconsejo, "fconsejo", "Council", HelpBorder::FixedDialog, false, 10080, 7830, true, 0, 0,
         {{"Label1", "Council to insert, move and delete structures", 840, 0, 7455, 735, kMaroon, kSans135},
          {"Label2",
           "Because these functions can not be done directly in the flow chart for not being developed, it is "
           "recommended that:",
           480, 960, 9135, 735, kDarkBlue, kSans975},
          {"Label3", "1.-Encode the flowchart", 480, 2160, 6015, 495, kGreen, kSans975},
          {"Label4", "2.-Copy the code obtained in any text editor", 480, 2640, 6015, 495, kGreen, kSans975},
          {"Label5", "3.-Making the necessary changes by adding, inserting or deleting unwanted structures", 480, 3240,
           8655, 735, kGreen, kSans975},
          {"Label7", "4.-Back to Trazalin and create a new flowchart.", 480, 3960, 5895, 615, kGreen, kSans975},
          {"Label8", "5.-From the text editor to copy and paste the new code in the window \"convert\" of Trazalin.",
           480, 4560, 7455, 495, kGreen, kSans975}},
         {{"Command1", "Back to Help Menu", 3720, 5880, 1695, 615}},
         {},
         {}});

    // The About box is the one design that is not centred, so it opens at left 2340, top 1935. Its
    // two lines set widthPixels explicitly.
    v.push_back({HelpWin::frmAbout, "frmAbout", "About Trazalin", HelpBorder::FixedDialog, false, 8415, 5025, false,
                 2340, 1935,
                 {{"lblTitle", "TRAZALIN.Encoder and decoder chart", 2640, 105, 3885, 480, kBlack},
                  {"lblDescription", "Assistant programming flowcharts", 3000, 1035, 3045, 1170, kBlack, kSans975}},
                 {{"cmdOK", "OK", 6120, 2625, 1500, 705}},
                 {{"picIcon", HelpArt::ProgramIcon, 0, -12, 2055, 2085}},
                 // The etched separator: a white line two pixels wide beneath a grey one.
                 {{"Line1(white)", 105, 2460, 5654, 2460, rgb(255, 255, 255), 2},
                  {"Line1", 90, 2445, 5654, 2445, rgb(128, 128, 128), 1}}});
    return v;
}

// Lists the four pages reached from the help menu's topic buttons; loading any of them hides the
// help menu.
bool isTopicPage(HelpWin w) {
    return w == HelpWin::facrear || w == HelpWin::fgenerap1 || w == HelpWin::fconvertir || w == HelpWin::fconsejo;
}

}  // namespace

// Finds a design by linear search in a table that is built on the first call and kept for the
// program's life, so the returned references stay valid. An id with no entry, such as animacio or
// Count, gets the first entry, which is the help menu's design.
const HelpWindowSpec& HelpWindowDesign(HelpWin w) {
    static const std::vector<HelpWindowSpec> designs = buildDesigns();
    for (const HelpWindowSpec& d : designs)
        if (d.id == w) return d;
    return designs.front();
}

// Maps each id to the same name its design carries. Count is not a window and gives an empty
// string, as does any value outside the enum. The switch has no default case, so the compiler can
// warn when an enumerator is added without a name.
const char* HelpWindowName(HelpWin w) {
    switch (w) {
        case HelpWin::fayuda: return "fayuda";
        case HelpWin::facrear: return "facrear";
        case HelpWin::fgenerap1: return "fgenerap1";
        case HelpWin::fgenerap2: return "fgenerap2";
        case HelpWin::fconvertir: return "fconvertir";
        case HelpWin::fconsejo: return "fconsejo";
        case HelpWin::frmAbout: return "frmAbout";
        case HelpWin::animacio: return "animacio";
        case HelpWin::Count: break;
    }
    return "";
}

// Loaded is set before the load steps, and a window that is already loaded returns at once. So
// showing a page again while it is still loaded does not hide the help menu a second time. A fresh
// load leaves the window hidden until ShowHelpWindow makes it visible.
void LoadHelpWindow(Context& c, HelpWin w) {
    HelpWindowState& s = c.help[w];
    if (s.Loaded) return;
    s.Loaded = true;
    s.Visible = false;
    // The load steps.
    if (isTopicPage(w)) c.help[HelpWin::fayuda].Visible = false;  // HideHelpMenu
    // Loading the second code page hides the first but leaves it loaded. PreviousCodePage can then
    // show it again without running its load step.
    if (w == HelpWin::fgenerap2) c.help[HelpWin::fgenerap1].Visible = false;  // HideFirstCodePage
    // The tutorial window's model lives in c.help.animacio rather than in a design of this file.
    // Its first load hands that model to SetTutorialDesignState.
    if (w == HelpWin::animacio) SetTutorialDesignState(c.help.animacio);
}

// Raised grows by one on every call, whether or not the window was already visible.
void ShowHelpWindow(Context& c, HelpWin w) {
    LoadHelpWindow(c, w);
    HelpWindowState& s = c.help[w];
    s.Visible = true;
    ++s.Raised;
}

// Unloading clears only this window's flags and runs no step on other windows. So a help menu
// hidden by a topic page stays hidden until ReturnToHelpMenu or ShowHelpMenu shows it. The
// tutorial's model is replaced by a default one, so its next load starts from scratch.
void UnloadHelpWindow(Context& c, HelpWin w) {
    HelpWindowState& s = c.help[w];
    s.Loaded = false;
    s.Visible = false;
    if (w == HelpWin::animacio) c.help.animacio = AnimacioModel{};
}

void ShowHelpMenu(Context& c) { ShowHelpWindow(c, HelpWin::fayuda); }

// Topic numbers run from 1 to 4 and index pages after one is subtracted, so topic 3 gives
// pages[2], which is fconvertir. Any other number, such as 0 or 5, does nothing.
void ShowHelpTopic(Context& c, int topic) {
    static const HelpWin pages[] = {HelpWin::facrear, HelpWin::fgenerap1, HelpWin::fconvertir, HelpWin::fconsejo};
    if (topic < 1 || topic > 4) return;
    ShowHelpWindow(c, pages[topic - 1]);
}

void CloseHelpMenu(Context& c) { UnloadHelpWindow(c, HelpWin::fayuda); }

// The page is unloaded before the menu is shown. If the menu is still loaded and only hidden by
// the page's load step, ShowHelpWindow skips its load and just makes it visible. If Exit unloaded
// the menu, it is loaded again first.
void ReturnToHelpMenu(Context& c, HelpWin page) {
    UnloadHelpWindow(c, page);
    ShowHelpWindow(c, HelpWin::fayuda);
}

// fgenerap1 stays loaded; fgenerap2's first load only hides it.
void NextCodePage(Context& c) { ShowHelpWindow(c, HelpWin::fgenerap2); }

// fgenerap1 stayed loaded while hidden, so showing it runs no load step. The help menu, already
// hidden, is left as it is.
void PreviousCodePage(Context& c) {
    UnloadHelpWindow(c, HelpWin::fgenerap2);
    ShowHelpWindow(c, HelpWin::fgenerap1);
}

void ShowAboutBox(Context& c) { ShowHelpWindow(c, HelpWin::frmAbout); }

// The About box is unloaded rather than hidden, so a later ShowAboutBox loads it afresh.
void CloseAboutBox(Context& c) { UnloadHelpWindow(c, HelpWin::frmAbout); }

}  // namespace tz
