// The structure builders: the new element's controls, its connection, its
// records, room for it where the layout needs it, and its frame.
#include "insertion/Insertion.h"
#include "insertion/InsertionInternal.h"
#include "insertion/KeepApart.h"
#include "insertion/Keys.h"
#include "insertion/MakeRoom.h"
#include "canvas/InstructionEditor.h"
#include "store/Queries.h"

namespace tz {

using namespace insertion;

namespace {

// Added to the image's Top, Left, Width and Height to give MARCA's box. With kNarrow, an image at
// Left 2000 and 500 wide gives Left 1950 and Width 550, so the left edge moves out 50 and the
// right edge stays at 2500; kWide also pushes the right edge 50 further.
struct Offsets {
    double dT, dL, dW, dH;
};
// MARCA around an image.
void frame(Context& c, const Control& img, Offsets o) {
    // Only the single MARCA control is set, so a later call replaces an earlier one; the IF and
    // WHILE builders frame twice, and the second frame is the one that stays.
    Control& mk = c.scene.MARCA;
    mk.Top = img.Top + o.dT;
    mk.Left = img.Left + o.dL;
    mk.Width = img.Width + o.dW;
    mk.Height = img.Height + o.dH;
}
constexpr Offsets kNarrow{-50, -50, 50, 50};
constexpr Offsets kWide{-50, -50, 100, 100};
constexpr Offsets kLow{-20, -50, 100, 40};
constexpr Offsets kCasePress{-20, -50, 50, 20};
constexpr Offsets kCaseConversion{-20, -50, 100, 100};

// Magenta, two pixels: the canvas's drawing pen while a structure is built.
void setPen(Context& c) {
    c.mesa.ForeColor = 0x800080;
    c.mesa.DrawWidth = 2;
}

// Loads the next element of an image array at the new element's place.
Control& loadImage(Context& c, ControlArray& a, int& counter, double left) {
    // The counter is pre-incremented through the reference, so the scene's count ends as the new
    // control's index; callers store that index as the element's ControlIndex.
    ++counter;
    c.scene.Load(a, counter);
    Control& img = a[counter];
    img.Left = left;
    img.Top = c.mesa.NewElementY;
    img.Visible = true;
    return img;
}

// Loads the next caption label (or instruction box) relative to its image.
Control& loadCaption(Context& c, ControlArray& a, int& counter, double top, double left, const std::string& text,
                     bool visible) {
    ++counter;
    c.scene.Load(a, counter);
    Control& cap = a[counter];
    cap.Top = top;
    cap.Left = left;
    cap.Width = 400;
    cap.Height = 150;
    cap.Text = text;
    cap.Visible = visible;
    // Only visible captions are raised; the hidden REPEAT caption keeps its place in the stacking
    // order.
    if (visible) c.scene.BringToFront(cap);
    return cap;
}

// The new element's record, from the buffer the connection left (its key is the new one).
ElementRecord newElement(Context& c, int kind, int controlIndex, FileNo kindFile, int captionIndex) {
    // This copies the buffer that ConnectNewElement left, so it must be called after the
    // connection. RecordNumber is the kind file's count plus one, which is the number the kind
    // record gets when it is appended next; it has to be read before that append.
    ElementRecord e = c.store.ElementBuffer;
    e.X = static_cast<float>(c.mesa.NewElementX);
    e.Y = static_cast<float>(c.mesa.NewElementY);
    e.Kind = static_cast<int16_t>(kind);
    e.ControlIndex = static_cast<int16_t>(controlIndex);
    e.RecordNumber = static_cast<int16_t>(c.store.recordCount(kindFile) + 1);
    e.Hidden = 0;
    e.CaptionIndex = static_cast<int16_t>(captionIndex);
    return e;
}

// Read before the append to F_GENER, so it is the element's own record number there; the kind
// record keeps it as its way back to the element.
int16_t nextElementNumber(Context& c) { return static_cast<int16_t>(c.store.recordCount(F_GENER) + 1); }

// This runs after loadCaption has already counted the new caption. With TEXTOCount 12, the result
// is 12, or 11 when OptionAdded is 1.
int structureCaptionIndex(Context& c) {
    return c.mesa.OptionAdded == 1 ? c.scene.TEXTOCount - 1 : c.scene.TEXTOCount;
}

// Room for an element that opened the second or a later option of an open CASE.
void roomAfterNewOption(Context& c, const std::string& newKey) {
    const CaseRecord& head = c.store.CaseBuffer;
    // TriggerKey takes the new key whenever an option was added, even when no room is made below.
    if (c.mesa.OptionAdded == 1) c.mesa.TriggerKey = newKey;
    // Room is made only when the anchor is a CASE whose head is still open (CloseY 0) and already
    // has more than one branch.
    if (c.mesa.AnchorKind == 7 && head.CloseY == 0 && head.BranchCount > 1) {
        c.mesa.SearchKey = c.mesa.TriggerKey = newKey;
        MakeRoomForInsertion(c);
        // This looks the new element up again after MakeRoomForInsertion, which works through
        // SearchKey and TriggerKey.
        LookUp(c, c.mesa.TriggerKey);
    }
}

ConditionRecord newCondition(const std::string& key, const std::string& text, float inLine, int16_t elementNo) {
    ConditionRecord r;
    r.Key = key;
    r.Condition = text;
    r.Width = 500;
    r.Height = 500;
    r.InLine = inLine;
    // The line links and CloseY start at zero and are filled in as the structure's sides and close
    // are drawn.
    r.TrueLine = r.FalseLine = r.JoinLine = 0;
    r.CloseY = 0;
    r.ElementRecordNumber = elementNo;
    return r;
}

}  // namespace

void BuildChosenStructure(Context& c, InsertionMode mode, std::string_view text) {
    WorkFiles& s = c.store;
    Mesa& m = c.mesa;
    Scene& sc = c.scene;
    // Press mode gives a default caption ("Ask", "Instruc" or "Option"); otherwise the trimmed
    // text given is used.
    const bool press = mode == InsertionMode::Press;
    const double NX = m.NewElementX, NY = m.NewElementY;
    const std::string given = trimBlanks(text);
    const std::string caption = press ? std::string("Ask") : given;

    m.SearchKey = "";
    switch (c.g.StructureToInsert) {
        case 1: {  // process box
            const std::string boxText = press ? std::string("Instruc") : given;
            // NX - 250 is half of the record's 500 width, so the image sits centred on
            // NewElementX; with NX 3000 it gets Left 2750.
            Control& img = loadImage(c, sc.trabajo, sc.trabajoCount, NX - 250);
            loadCaption(c, sc.cajatexto, sc.cajatextoCount, img.Top + 100, img.Left + 50, boxText, true);
            setPen(c);
            // The connection comes after the controls are loaded and the pen is set, and it leaves
            // ElementBuffer holding the new key, which is read next.
            ConnectNewElement(c);
            const std::string key = keys::Of(s.ElementBuffer.Key);
            ProcessRecord r;
            r.Key = key;
            r.Text = boxText;
            r.Spare = 0;
            // InLine records LINEASCount as it stands after the connection.
            r.InLine = static_cast<float>(sc.LINEASCount);
            r.OutLine = 0;
            r.Width = 500;
            r.Height = 500;
            r.ElementRecordNumber = nextElementNumber(c);
            // newElement overwrites ElementBuffer, but the copy keeps the new key. The element
            // record is appended before the kind record.
            s.ElementBuffer = newElement(c, 2, sc.trabajoCount, F_TRABAJ, sc.cajatextoCount);
            s.append(F_GENER);
            s.ProcessBuffer = r;
            s.append(F_TRABAJ);
            // A converted line longer than the head keeps the rest in pieces.
            if (boxText.size() > r.Text.width) StoreProcessPieces(c, r.Key, boxText);
            roomAfterNewOption(c, s.ElementBuffer.Key.str());
            frame(c, sc.trabajo[sc.trabajoCount], press ? kNarrow : kWide);
            break;
        }
        case 2:    // WHILE
        case 9: {  // FOR
            const bool loopWhile = c.g.StructureToInsert == 2;
            ControlArray& arr = loopWhile ? sc.mientras : sc.POR;
            int& counter = loopWhile ? sc.mientrasCount : sc.PORCount;
            Control& img = loadImage(c, arr, counter, NX - 250);
            if (loopWhile)
                loadCaption(c, sc.TEXTO, sc.TEXTOCount, img.Top + 100, img.Left + 100, caption, true);
            else
                loadCaption(c, sc.TEXTO, sc.TEXTOCount, img.Top + 150, img.Left + 50, caption, true);
            // In press mode the image is framed before the connection and framed again at the end.
            if (press) frame(c, img, kNarrow);
            setPen(c);
            ConnectNewElement(c);
            const std::string key = keys::Of(s.ElementBuffer.Key);
            const FileNo f = loopWhile ? F_WHILE : F_FOR;
            ConditionRecord r =
                newCondition(key, caption, static_cast<float>(sc.LINEASCount), nextElementNumber(c));
            s.ElementBuffer = newElement(c, loopWhile ? 4 : 9, counter, f, structureCaptionIndex(c));
            s.append(F_GENER);
            (loopWhile ? s.WhileBuffer : s.ForBuffer) = r;
            s.append(f);
            roomAfterNewOption(c, s.ElementBuffer.Key.str());
            // This reads as (press || loopWhile) ? kNarrow : kWide, so only a converted FOR gets
            // the wide frame.
            frame(c, arr[counter], press || loopWhile ? kNarrow : kWide);
            break;
        }
        case 3: {  // REPEAT: the head shows, the UNTIL tail waits hidden at the same index
            Control& head = loadImage(c, sc.ini_repe, sc.ini_repeCount, NX - 250);
            // The tail is loaded at the head's index and has no count of its own, so the two
            // arrays stay paired by index.
            sc.Load(sc.repite, sc.ini_repeCount);
            Control& tail = sc.repite[sc.ini_repeCount];
            tail.Left = NX - 250;
            tail.Top = NY;
            tail.Visible = false;
            // The caption is placed from the tail and stays hidden, with UNTIL's text also kept as
            // UntilCondition.
            loadCaption(c, sc.TEXTO, sc.TEXTOCount, head.Top + 150, tail.Left + 100, caption, false);
            setPen(c);
            ConnectNewElement(c);
            const std::string key = keys::Of(s.ElementBuffer.Key);
            RepeatRecord r;
            r.Key = key;
            r.InLine = static_cast<float>(sc.LINEASCount);
            r.BodyLine = 0;
            r.Width = 500;
            r.Height = 500;
            r.Spare = 0;
            r.ExitLine = r.CloseLine = r.UntilY = 0;
            r.UntilCondition = caption;
            r.ElementRecordNumber = nextElementNumber(c);
            s.ElementBuffer = newElement(c, 5, sc.ini_repeCount, F_REPIT, structureCaptionIndex(c));
            s.append(F_GENER);
            s.RepeatBuffer = r;
            s.append(F_REPIT);
            roomAfterNewOption(c, s.ElementBuffer.Key.str());
            frame(c, sc.ini_repe[sc.ini_repeCount], kLow);
            break;
        }
        case 4: {  // IF: always makes room
            Control& img = loadImage(c, sc.si, sc.siCount, NX - 250);
            loadCaption(c, sc.TEXTO, sc.TEXTOCount, img.Top + 100, img.Left + 100, caption, true);
            if (press) frame(c, img, kNarrow);
            setPen(c);
            ConnectNewElement(c);
            const std::string key = keys::Of(s.ElementBuffer.Key);
            ConditionRecord r = newCondition(key, caption, static_cast<float>(sc.LINEASCount), nextElementNumber(c));
            s.ElementBuffer = newElement(c, 3, sc.siCount, F_IF, structureCaptionIndex(c));
            s.append(F_GENER);
            s.IfBuffer = r;
            s.append(F_IF);
            // The new IF is the trigger for both the option search and the room-making.
            m.TriggerKey = s.ElementBuffer.Key.str();
            FindEnclosingCaseOption(c);
            // Found 2 from FindEnclosingCaseOption marks the IF as lying inside a CASE option
            // ("S"); any other value gives "N".
            m.InsideOption = m.InsideOptionCopy = m.Found == 2 ? "S" : "N";
            LookUp(c, m.TriggerKey);
            m.SearchKey = m.TriggerKey;
            MakeRoomForInsertion(c);
            // This lookup is needed because the next lines read the new element's CaptionIndex
            // from ElementBuffer.
            LookUp(c, m.TriggerKey);
            sc.BringToFront(sc.si[sc.siCount]);
            sc.BringToFront(sc.TEXTO[s.ElementBuffer.CaptionIndex]);
            frame(c, sc.si[sc.siCount], press ? kNarrow : kWide);
            // The pen is set again after the room-making.
            setPen(c);
            sc.BringToFront(sc.TEXTO[sc.TEXTOCount]);
            break;
        }
        case 7: {  // CASE
            const std::string selector = press ? std::string("Option") : given;
            Control& img = loadImage(c, sc.casos, sc.casosCount, NX - 250);
            loadCaption(c, sc.TEXTO, sc.TEXTOCount, img.Top + 150, img.Left + 50, selector, true);
            setPen(c);
            ConnectNewElement(c);
            const bool anchorCaseOpen = m.AnchorKind == 7 && s.CaseBuffer.CloseY == 0;
            const std::string key = keys::Of(s.ElementBuffer.Key);
            CaseRecord r;
            r.Key = key;
            r.Selector = selector;
            r.BranchCount = 0;
            r.Width = 500;
            r.Height = 500;
            r.InLine = static_cast<float>(sc.LINEASCount);
            r.OutLine = r.ExitLine = r.CloseY = 0;
            r.ElementRecordNumber = nextElementNumber(c);
            r.NextBranchX = static_cast<float>(NX);
            // This is a provisional side. It is replaced once FindBranchSide has run, and the
            // record is rewritten in place.
            r.Side = "D";
            s.ElementBuffer = newElement(c, 7, sc.casosCount, F_CASOG, structureCaptionIndex(c));
            s.append(F_GENER);
            // Counted before the append, so caseNo is the new head's record number, which put uses
            // below.
            const long caseNo = s.recordCount(F_CASOG) + 1;
            s.CaseBuffer = r;
            s.append(F_CASOG);
            // Side: "I" when the nearest IF side above the CASE is an else side.
            m.TriggerKey = m.SearchKey = s.ElementBuffer.Key.str();
            // This is cleared so that a search that finds no IF side leaves "" and the side falls
            // back to "D".
            m.BranchSide = "";
            FindBranchSide(c);
            LookUp(c, m.TriggerKey);
            r.Side = m.BranchSide == "izquierda" ? "I" : "D";
            s.CaseBuffer = r;
            s.put(F_CASOG, caseNo);
            if (anchorCaseOpen) {
                m.SearchKey = m.TriggerKey = s.ElementBuffer.Key.str();
                MakeRoomForInsertion(c);
                LookUp(c, m.TriggerKey);
            }
            frame(c, sc.casos[sc.casosCount], press ? kCasePress : kCaseConversion);
            break;
        }
        case 5: {  // the end symbol closes the program
            // A converted end symbol builds nothing. Because the structure is 5, the steps after
            // the switch are skipped as well.
            if (!press) break;
            // A refused close returns at once, which also skips the press-mode resets below.
            if (!NoOpenIfOrWhile(c, mode)) return;
            ReselectAnchor(c);
            c.g.ProgramClosed = 1;
            Control& img = loadImage(c, sc.INICIO, sc.INICIOCount, NX - 400);
            frame(c, img, kLow);
            setPen(c);
            ConnectNewElement(c);
            const std::string key = keys::Of(s.ElementBuffer.Key);
            TerminalRecord r;
            r.Key = key;
            r.SymbolType = 0;
            r.Width = 800;
            r.Height = 450;
            r.Title = "";
            r.InLine = static_cast<float>(sc.LINEASCount);
            r.OutLine = 0;
            ElementRecord e = newElement(c, 6, sc.INICIOCount, F_INIFI, 0);
            e.X = static_cast<float>(NX - 400);
            s.ElementBuffer = e;
            s.append(F_GENER);
            s.TerminalBuffer = r;
            s.append(F_INIFI);
            break;
        }
        default:
            break;
    }
    // The branches are kept apart after every structure except the end symbol, including an
    // unknown structure number.
    if (c.g.StructureToInsert != 5) KeepBranchesApart(c);
    // Only a press resets SelectionChanged and UndoViewSaved and raises the tool window.
    if (press) {
        c.g.SelectionChanged = 0;
        c.g.UndoViewSaved = 0;
        BringToolWindowToFront(c);
    }
}

}  // namespace tz
