/*
 * Sets up the program's windows in the model at start-up. StartProgram runs InitializeMainWindow,
 * which fills the main window and global settings, takes the work-folder lock, then sets up the
 * tool window and the canvas window and shows them. Only after that is the main window shown and
 * laid out. WindowByName maps the three window names to their frames in Context. The tool window's
 * font and size lists feed SetPseudocodeFont and SetPseudocodeFontSize, which copy the selected
 * entry into the pseudocode settings.
 */
#include "shell/StartUp.h"

#include <algorithm>
#include <cctype>

#include "platform/CodePage.h"
#include "pseudocode/Pseudocode.h"
#include "canvas/CanvasView.h"
#include "closing/Closing.h"
#include "canvas/InstructionEditor.h"
#include "shell/Palette.h"
#include "shell/WorkFolderLock.h"
#include "store/Project.h"
#include "state/Records.h"

namespace tz {

// Fills ten hooks of ProgramRequests, each with the routine that serves it.
ProgramRequests ProgramAnswers() {
    ProgramRequests r;
    r.closeInstructionEditorWithoutStoring = CloseInstructionEditorWithoutStoring;
    r.growCanvasToChart = GrowCanvasToChart;
    r.loadCanvasWindow = LoadCanvasWindow;
    r.bringWindowToFront = BringWindowToFront;
    r.encodePseudocode = EncodePseudocode;
    r.closeCaseStructure = CloseCaseStructure;
    r.closeIfStructure = CloseIfStructure;
    r.closeRepeatStructure = CloseRepeatStructure;
    r.closeWhileStructure = CloseWhileStructure;
    r.closeForStructure = CloseForStructure;
    return r;
}

// Gives null for any other name, so callers that take a name from outside must check the result.
WindowFrame* WindowByName(Context& c, const std::string& name) {
    if (name == kMainWindow) return &c.menupri.window;
    if (name == kToolWindow) return &c.utiles.window;
    if (name == kCanvasWindow) return &c.mesa.window;
    return nullptr;
}

void SetWindowState(Context& c, const std::string& name, int state) {
    // Writes nothing for an unknown name or an unchanged state.
    if (WindowFrame* w = WindowByName(c, name); w && w->WindowState != state) w->WindowState = state;
}

namespace {

// Showing a window makes it visible and the active one; its activation handler runs.
void showWindow(Context& c, const char* name) {
    // Dereferences without a check, so it takes only the three known names. Visibility is set
    // before activation, so the window is shown as it comes to the front.
    WindowByName(c, name)->Visible = true;
    BringWindowToFront(c, name);
}

// "/w" becomes "/w/", "/w/" stays as it is, and an empty folder becomes "/".
std::string withSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

}  // namespace

// Returns 1 when set-up fails and 0 otherwise. The main window is shown after the tool and canvas
// windows.
int StartProgram(Context& c, const std::string& programFolder, WorkFolderLock& lock) {
    if (!InitializeMainWindow(c, programFolder, lock)) return 1;
    showWindow(c, kMainWindow);
    LayOutMainWindow(c);
    return 0;
}

bool InitializeMainWindow(Context& c, const std::string& programFolder, WorkFolderLock& lock) {
    c.menupri.window.Loaded = true;
    c.menupri.window.Caption = "TRAZALIN";
    c.menupri.window.Left = 20;
    c.menupri.window.Top = 0;
    c.g.TargetLanguage = 2;
    c.g.ProgramClosed = 0;
    c.g.InnerStructureOpen = 0;
    c.g.Converting = "NO";
    // The store and the globals share the same slash-ended folder.
    c.g.WorkFolder = withSlash(programFolder);
    c.store.folder = c.g.WorkFolder;

    // The work files are recreated below: make sure the folder is ours alone.
    switch (lock.take(c.g.WorkFolder)) {
        case WorkFolderLock::Result::Taken: break;
        case WorkFolderLock::Result::Busy:
            c.host.messageBox("Trazalin is already running in this folder:\r\n" + utf8ToCp1252(c.g.WorkFolder) +
                                  "\r\nUse the window that is open.",
                              "Trazalin", MsgButtons::OK, MsgIcon::Exclamation);
            // Returns before any other window is set up, so a refused folder leaves only the main
            // window's fields filled.
            return false;
        case WorkFolderLock::Result::NotWritable:
            c.host.messageBox("Trazalin cannot write its work files in this folder:\r\n" +
                                  utf8ToCp1252(c.g.WorkFolder),
                              "Trazalin", MsgButtons::OK, MsgIcon::Critical);
            return false;
    }

    // The tool window is set up before the canvas is loaded. It is shown and activated before the
    // canvas is shown, so the canvas becomes active last.
    SetUpToolWindow(c);
    LoadCanvasWindow(c);
    showWindow(c, kToolWindow);
    ActivateToolWindow(c);
    showWindow(c, kCanvasWindow);
    FitCanvasWindow(c);
    c.g.SourceLineIndex = 0;
    return true;
}

void LayOutMainWindow(Context& c) {
    SetWindowState(c, kCanvasWindow, kStateNormal);
    SetWindowState(c, kToolWindow, kStateNormal);
    SetWindowState(c, kMainWindow, kStateNormal);
    c.menupri.window.Width = c.host.screenWidthTwips();
    c.menupri.window.Height = 900;
}

// Compares with ASCII letters folded to lower case, shorter first on an equal prefix. Names equal
// but for case fall back to a byte compare, so "Arial" comes before "arial" (65 < 97), which keeps
// the order strict.
bool FontNameLess(const std::string& a, const std::string& b) {
    auto lower = [](unsigned char ch) { return static_cast<unsigned char>(ch >= 'A' && ch <= 'Z' ? ch + 32 : ch); };
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        unsigned char x = lower(static_cast<unsigned char>(a[i])), y = lower(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

void SetUpToolWindow(Context& c) {
    Utiles& u = c.utiles;
    u.window.Loaded = true;
    u.window.Caption.clear();
    u.window.Width = 2865;
    u.Timer1Enabled = true;  // runs from the window's creation
    for (auto& img : u.Image) img = Utiles::PaletteImage{};
    u.window.Left = 40;
    u.window.Top = 950;
    c.g.StructureToInsert = 1;
    LoadPalettePicture(c, 1, "TRABAJOR.BMP");
    u.window.Height = c.host.screenHeightTwips() - 1000;
    u.LastPanValue = 0;

    u.letras.Clear();
    for (const std::string& name : c.host.fontNames()) {
        // upper_bound keeps letras sorted and puts a name after any equal ones.
        auto at = std::upper_bound(u.letras.items.begin(), u.letras.items.end(), name, FontNameLess);
        u.letras.items.insert(at, name);
    }
    u.tamletra.Clear();
    // The sizes carry a leading blank, which SetPseudocodeFontSize trims before reading the
    // number.
    for (const char* size : {" 6", " 7", " 8", " 9", " 10", " 11", " 12"}) u.tamletra.AddItem(size);

    // With no fonts the name is left untouched. Otherwise the first entry is chosen, unless an
    // entry trimmed to "MS Serif" exists.
    if (u.letras.ListCount() > 0) {
        u.letras.ListIndex = 0;
        for (int i = 0; i < u.letras.ListCount(); ++i)
            if (trimBlanks(u.letras.items[static_cast<size_t>(i)]) == "MS Serif") {
                u.letras.ListIndex = i;
                break;
            }
        SetPseudocodeFont(c);
    }
    u.tamletra.ListIndex = 0;
    SetPseudocodeFontSize(c);
    u.letrasText = "Ms Serif";
}

void ActivateToolWindow(Context& c) { c.utiles.ButtonAnimationFrame = 0; }

void LoadCanvasWindow(Context& c) {
    Mesa& m = c.mesa;
    m.window.Loaded = true;
    m.window.Caption = "Project -> Untitled ";
    m.MousePointer = PointerDefault;
    // The canvas and its steppers as designed.
    m.Picture1 = Control{};
    m.Picture1.Loaded = true;
    m.Picture1.Visible = true;
    m.Picture1.Top = 36;
    m.Picture1.Left = -145000;
    m.Picture1.Width = 245700;
    m.Picture1.Height = 9000;
    m.HScroll1 = ScrollBar{153720, 480, 720, 240, true, 0, -32767, 32767, 1, 1};
    m.VScroll1 = ScrollBar{153960, 240, 285, 744, true, 0, -30000, 32767, 1, 1};
    m.LastHScrollValue = 0;
    m.LastVScrollValue = 0;
    CreateEmptyDiagram(c);
}

void SetPseudocodeFont(Context& c) {
    const ListModel& l = c.utiles.letras;
    // An out-of-range index, such as -1, leaves the name unchanged.
    if (l.ListIndex < 0 || l.ListIndex >= l.ListCount()) return;
    c.utiles.listacodFontName = l.items[static_cast<size_t>(l.ListIndex)];
}

void SetPseudocodeFontSize(Context& c) {
    const ListModel& l = c.utiles.tamletra;
    if (l.ListIndex < 0 || l.ListIndex >= l.ListCount()) return;
    std::string t = trimBlanks(l.items[static_cast<size_t>(l.ListIndex)]);
    int size = 0;
    // Reads the leading digits: " 10" is trimmed to "10", giving 1*10+0 = 10. A text with no
    // leading digit gives 0 and keeps the old size.
    for (char ch : t) {
        if (ch < '0' || ch > '9') break;
        size = size * 10 + (ch - '0');
    }
    if (size > 0) c.utiles.listacodFontSize = size;
}

}  // namespace tz
