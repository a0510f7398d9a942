#pragma once
// The program context: every variable the procedures share, grouped by owner.
// Procedures are functions of the context; tests build a fresh one per case.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "state/HelpState.h"
#include "platform/Host.h"
#include "platform/SafeSave.h"
#include "state/ProgramRequests.h"
#include "state/Scene.h"
#include "state/WorkFiles.h"

namespace tz {

// A list box or combo box as the procedures see it.
struct ListModel {
    std::vector<std::string> items;
    int ListIndex = -1;
    bool Enabled = true;
    bool Visible = true;
    void AddItem(const std::string& s) { items.push_back(s); }
    void Clear() { items.clear(); ListIndex = -1; }
    int ListCount() const { return static_cast<int>(items.size()); }
};

// A scroll bar (the canvas steppers).
struct ScrollBar {
    double Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visible = true;
    int Value = 0, Min = 0, Max = 32767, SmallChange = 1, LargeChange = 1;
};

// A window's frame as the procedures set it (twips).
struct WindowFrame {
    double Left = 0, Top = 0, Width = 0, Height = 0;
    bool Visible = false;
    bool Loaded = false;
    int WindowState = 0;  // 0 normal, 1 minimised, 2 maximised
    std::string Caption;
};

// Module-level variables and flags shared across the program.
struct Globals {
    std::string WorkFolder;   // with trailing '/'
    std::string ProjectPath;
    long CurrentElement = 0;
    int ProgramClosed = 0;
    int InstructionEditorOpen = 0;
    int AfterSaveAction = 0;
    int ProjectFileExists = 0;
    int UndoViewSaved = 0;
    int TargetLanguage = 2;
    std::string Converting = "NO";
    int StructureToInsert = 1;
    int SelectionChanged = 0;
    int InnerStructureOpen = 0;
    int32_t SourceLineIndex = 0;  // wide: a pasted text may hold more than 32767 lines
    std::string ConvertFromKey;
    std::string StripInput;
    std::string StripResult;
    std::string ConversionFailed = "NO";
    std::string PaletteResetPending = "SI";
    // --- case options and making room ---
    // The conversion's source lines and its queued follow-on line, which a new
    // CASE option's caption reads and sets.
    std::vector<std::string> SourceLines;
    std::string QueuedLine1;
    // The editor line (1-based, blank lines counted) of each source line, and
    // where the text stops being convertible (0: nowhere) with what to change.
    std::vector<long> SourceLineNumbers;
    // Lines the front end read as plain statements (1): no keyword opens them,
    // whatever their first letters; and whether the line being converted is one.
    std::vector<unsigned char> SourceLineStatements;
    bool CurrentLineIsStatement = false;
    long SourceStopLine = 0;
    std::string SourceStopText, SourceStopMessage;  // the stop line as typed
    // The editor line of source line i (of SourceLineIndex when none is given):
    // its recorded line, else i + 1 (a text without blank lines).
    long EditorLine(long i) const {
        if (i >= 0 && static_cast<size_t>(i) < SourceLineNumbers.size() && SourceLineNumbers[static_cast<size_t>(i)] > 0)
            return SourceLineNumbers[static_cast<size_t>(i)];
        return i + 1;
    }
    long EditorLine() const { return EditorLine(SourceLineIndex); }
    // --- insertion ---
    // --- closing ---
    // --- conversion ---
    std::string CurrentSourceLine;  // the line being converted
    std::string QueuedLine2;        // the follow-on line taken after QueuedLine1
    bool ConversionRunning = false; // a run is under way (its event pump must not start another)
    // --- shell ---
    // Names of the top-level windows, front to back ("UTILES", "MESA", "MENUPRI", ...).
    std::vector<std::string> WindowOrder;
    // --- store ---
    // The canvas view Draw saved with its undo snapshot (restored by Undo when
    // UndoViewSaved is 9).
    float SavedPictureTop = 0, SavedPictureLeft = 0, SavedHScrollTop = 0, SavedHScrollLeft = 0,
          SavedVScrollLeft = 0, SavedVScrollTop = 0;
    // Set when a command ends the program (the dialog's save before exiting);
    // the front ends it once the handler returns.
    bool ProgramEndRequested = false;
};

// --- conversion ---
// What the front does for the conversion's two windows; set by the front.
class ConversionView {
public:
    virtual ~ConversionView() = default;
    // The canvas Picture1 takes the focus; its focus event runs ConvertSourceToChart.
    virtual void focusCanvas() = 0;
    // controlfuente and lineasprocesadas follow their model (visibility, list).
    virtual void syncWindows() = 0;
    // lineasprocesadas is shown modeless and takes the focus.
    virtual void showProcessedLines() = 0;
};

// The canvas window's lookup state: the variables through which the lookups,
// the range queries and the sideways shifts take their inputs and leave their
// results. A procedure that must leave them as it found them holds this part
// of the window's variables whole, so a variable added here is held with the
// rest.
struct LookupState {
    // Lookup exchange.
    std::string SearchKey;
    int16_t Found = 0;
    std::string KindTag;
    std::string KindRecordKey;
    std::string AltKindRecordKey;
    double SearchLineIndex = 0;
    std::string LineOwnerKey;
    // Range queries.
    std::string RangeEnd;
    int LoopCount = 0;
    float RightExtent = 0, LeftExtent = 0;
    std::string SubtreeKey;
    int32_t SubtreeRightX = 0;
    int32_t ChartBottom = 0;
    std::string BranchKey;
    std::string LastBranchElement;
    std::string BranchSide;
    std::string SidePrefixKey;
    // --- shift family ---
    // Inputs of the sideways shifts (the callers set them) and the side saved
    // while a shift asks on which IF side a CASE head stands.
    std::string ShiftStartKey;
    std::string ShiftEndKey;
    std::string ParentKey;
    std::string TriggerKey;
    std::string SavedBranchSide;
    std::string OptionKey;  // an enclosing CASE option's key; the option shifts' input

    bool operator==(const LookupState&) const = default;
};

// Variables of the canvas window MESA, its lookup state among them.
struct Mesa : LookupState {
    LookupState& lookupState() { return *this; }

    WindowFrame window;
    int DrawWidth = 2;
    uint32_t ForeColor = 0x008000;  // RGB
    Control Picture1;               // the canvas surface
    ScrollBar HScroll1, VScroll1;
    int LastVScrollValue = 0, LastHScrollValue = 0;
    double NewElementX = 150350, NewElementY = 100;

    // --- case options and making room ---
    std::string PreviousBranchSide;  // the side before an option level re-evaluated it
    int WidenStep = 1;               // 2 once a CASE path widened a true side by 1400
    // --- insertion ---
    int OptionAdded = 0;               // 1 when the connection opened a CASE option
    int AnchorKind = 0;                // kind of the element the new one attaches to
    std::string InsertionAnchorKey;    // the anchor's whole 55-character key, kept at the press
    std::string InsideOption = "N";    // "S" when the structure lies inside an option of another CASE
    std::string InsideOptionCopy = "N";
    std::string KeyChar;               // last character of the key arithmetic
    std::string EnclosingKind;         // tag of the structure enclosing the current element
    // --- closing ---
    // --- conversion ---
    // What the line classifiers and the conversion driver exchange per line
    // (see conversion/Classifiers.h for who reads and sets what).
    std::string LineClass;               // class token of the line ("IF", "WH", ..., "Trabaj")
    std::string NewElementNeeded = "NO"; // "SI": build an element for this line
    std::string ProcessBoxOpen = "N";    // "S" after an instruction line
    std::string ConditionText;           // condition or header cut from the line
    bool UntilCaptionCut = false;        // a REPEAT's closing cut its UNTIL condition to its record
    std::string ElsePending = "N";       // "S": the next element goes to the current IF's else side
    std::string CaseLabelState = "N";    // the Pascal CASE-label state (N, S, E, X, C)
    float BranchClickX = 0;              // the side column chosen for the next element at an IF
    bool BranchChosen = false;           // BranchClickX holds a choice not yet used (any X, even negative)
    std::string LineStartKey;            // current key before the classifier ran (55 characters)
    std::string AnchorKey;               // the anchor's key kept for an insertion (55 characters)
    // The process box this run opened last, which instruction lines append to.
    std::string OpenBoxKey;              // trimmed key, "" when the run opened none
    long OpenBoxRecord = 0;              // its record number in "TRABAJ.DAT"
    int OpenBoxCaption = 0;              // its cajatexto index
    // The comments that may run over lines: "/* ... */" in Java and PHP, "{ ... }" and
    // "(* ... *)" in Pascal, a FoxPro note ending with ";".
    unsigned char CommentScanKind = 0;   // FoxPro, VB, Pascal: which comment that is (an OpenComment)
    bool LineBeginsInComment = false;    // the line being classified begins inside one
    long CommentScanEntry = 0;           // the source entry whose start CommentScanOpen tells
    bool CommentScanOpen = false;        // that entry begins inside a comment
    // Java and PHP structure the text's lines spread over more than the two queued lines hold.
    std::vector<std::string> QueuedAfter;      // follow-on lines taken, in order, after QueuedLine2
    std::vector<std::string> ElseIfKeys;       // IFs opened by "else if": each closes with the IF it is the else side of
    std::vector<std::string> CaseHeadComments; // comment lines between a switch's head and its first label
    bool LabelLineBefore = false;              // the line before was a CASE label (its option takes a comment)
    int HeldCommentsQueued = 0;                // of the queued lines, how many first ones are those comments
    bool LineIsHeldComment = false;            // the line being classified is one of them: comment, whatever it holds
    // The source-text window controlfuente and the processed-lines window lineasprocesadas.
    WindowFrame controlfuente;
    std::string controlfuenteText;       // Text1: the pasted source, CR LF between lines
    WindowFrame lineasprocesadas;
    ListModel listaprocesadas;
    ConversionView* conversionView = nullptr;
    // --- shell ---
    int MousePointer = 0;  // pointer of the window itself (outside the canvas)
};

// Variables of the tool window UTILES.
struct Utiles {
    WindowFrame window;
    ListModel listacod;  // the code panel
    ListModel letras, tamletra;
    bool Timer1Enabled = false;
    int ButtonAnimationFrame = 0;
    double LastPanValue = 0;
    std::vector<std::string> PseudocodeLineKeys;
    // The listings made last (pseudocode/Encoder.cpp), each with every value
    // of the chart it was made from and the reads it left: the one shown and
    // the one shown when the last undo snapshot was taken, so that a chart
    // Undo puts back is listed without the walk.
    struct MadeListing {
        std::vector<std::string> lines, lineKeys;
        std::string madeFrom;
        LastReads reads{};
        bool whole = false;  // made to its end, not stopped by a failure
    };
    struct MadeListings {
        MadeListing slot[2];
        int shown = -1, ofSnapshot = -1;  // slot indexes, -1 for none
        long snapshot = 0;                // snapshotsTaken as the listing last looked
        std::string scratch;              // the values read for the listing asked now
    };
    MadeListings madeListings;
    // --- palette ---
    // Image1 .. Image8 (index 0 unused): file name of the bitmap shown ("" = design picture).
    struct PaletteImage {
        std::string Picture;
        bool Visible = true;
    };
    PaletteImage Image[9];
    // --- pseudocode ---
    // The code panel: its pan bar, the listing's place in its frame (twips),
    // the Show/Hide picture buttons and their animation timers.
    ScrollBar HScroll1{720, 4080, 2070, 228, true, 0, 0, 32767, 1, 1};
    double listacodLeft = 45, listacodWidth = 2130;
    bool Timer2Enabled = false, Timer3Enabled = false;
    bool ampliarVisible = true, comprimirVisible = true;
    std::string ampliarPicture, comprimirPicture;  // frame picture shown ("" = design picture)
    // --- codegen ---
    std::string btnopclenguajePicture;  // Language button's picture file ("" = design picture)
    // --- captions ---
    std::string Text1;  // "Selected Text": a copy of the clicked caption or instruction
    // --- shell ---
    std::string lx, ly;            // pointer readout
    std::string letrasText;        // the edit text of the font-name combo
    std::string listacodFontName;  // font of the code panel's list
    int listacodFontSize = 0;
};

// Variables of the main window MENUPRI.
struct Menupri {
    WindowFrame window;
    ListModel listacod;  // the generated code
    // --- menus ---
    // --- codegen ---
    ListModel LISTA2;                              // hidden list, cleared with the code
    std::string ilenguajePicture;                  // logo file name ("" = design picture)
    std::string tlenguajeCaption = "FoxPro/Visual Fox";  // the caption of the language in force (2 at start)
    // --- store ---
    std::string MenuSearchKey;  // the main window's own key lookup
    int16_t MenuKeyFound = 0;
};

// --- captions ---
// What the front does for the instruction editor window; set by the front's window.
class InstructionEditorView {
public:
    virtual ~InstructionEditorView() = default;
    virtual void showEditor() = 0;     // show modeless with formtrab.Text1
    virtual void closeEditor() = 0;    // unload
    virtual void bringForward() = 0;   // to the front, focus on Accept
};

// The instruction editor formtrab: its text and the process box it edits.
struct FormTrab {
    bool Loaded = false;
    std::string Text1;             // stored form: Windows-1252, CR LF between lines
    KeyText EditedKey;             // the edited box: key, caption index, record number
    int16_t EditedCaptionIndex = 0;
    int16_t EditedRecordNumber = 0;
    InstructionEditorView* view = nullptr;
};

// --- store ---
// The project-file dialog DIALOGO as the procedures see it; the front draws it.
struct Dialogo {
    bool Loaded = false;
    bool Visible = false;
    std::string Caption;           // "Save", "Input File" or "Open File"
    std::string Text1;             // the name box
    std::string Folder;            // Dir1's and File1's path, shown by Label2
    std::string Pattern;           // File1's pattern, matched without regard to case
    std::vector<std::string> Files;  // File1: the folder's files that match
    bool SaveVisible = true;       // B_ACEPTAR (save mode)
    bool OpenVisible = false;      // CARGA (open mode)
};

struct Context {
    // `answers` are what the store's requests do in this program (see
    // state/ProgramRequests.h); the program passes the shell's ProgramAnswers().
    Context(Host& h, ProgramRequests answers) : host(h), requests(std::move(answers)) {
        store.reportWriteErrorsTo(&h);
    }
    Host& host;
    ProgramRequests requests;
    WorkFiles store;
    Scene scene;
    Globals g;
    Mesa mesa;
    Utiles utiles;
    Menupri menupri;
    FormTrab formtrab;  // --- captions ---
    Dialogo dialogo;  // --- store ---
    ProjectInUse projectInUse;  // the mark on the project open here
    WindowFrame lenguajefuente;  // --- codegen --- the source-language picker
    HelpState help;     // --- help ---
};

}  // namespace tz
