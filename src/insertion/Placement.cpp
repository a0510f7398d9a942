// The canvas press and the placement rules: where the new element goes, and
// whether it may go there at all.
#include <bit>
#include <cstdint>
#include <vector>

#include "state/SourceLine.h"
#include "insertion/CaseHead.h"
#include "insertion/Insertion.h"
#include "insertion/InsertionInternal.h"
#include "insertion/Keys.h"
#include "canvas/CanvasView.h"
#include "canvas/Captions.h"
#include "canvas/InstructionEditor.h"
#include "platform/RecordFile.h"
#include "pseudocode/Pseudocode.h"
#include "store/ChartExtent.h"
#include "store/Project.h"
#include "store/ProjectLoad.h"
#include "store/ProjectText.h"
#include "store/Queries.h"

namespace tz {

namespace insertion {

bool LookUp(Context& c, const std::string& key) {
    c.mesa.SearchKey = key;
    FindElementByKey(c);
    return c.mesa.Found == 1;
}

void ReselectAnchor(Context& c) { LookUp(c, c.mesa.InsertionAnchorKey); }

void BringToolWindowToFront(Context& c) { BringToolWindowForward(c); }
void BringEditorToFront(Context& c) { BringInstructionEditorForward(c); }

void Refuse(Context& c, InsertionMode mode, Refusal kind, const std::string& text, std::string_view sourceLine) {
    std::string shown = text, title = "ERROR";
    if (kind == Refusal::ElseExists) {
        const long i = c.g.EditorLine();
        shown = "Error on line: " + std::string(i >= 0 ? " " : "") + std::to_string(i) + "-[" +
                std::string(sourceLine) + "]";
        title = "Trying to open ELSE already exists in another";
    }
    // A conversion's refusal names the line it was converting, as its other stops do.
    if (mode == InsertionMode::Conversion && kind != Refusal::ElseExists)
        ShowLineError(c, text, MsgIcon::None);
    else
        c.host.messageBox(shown, title, MsgButtons::OK, MsgIcon::None);
    ReselectAnchor(c);
    if (kind == Refusal::ElseExists) {
        c.g.Converting = "NO";
        const Control& img = c.scene.si[c.store.ElementBuffer.ControlIndex];
        c.scene.MARCA.Top = img.Top - 50;
        c.scene.MARCA.Left = img.Left - 50;
        c.scene.MARCA.Width = img.Width + 100;
        c.scene.MARCA.Height = img.Height + 100;
    }
    BringToolWindowToFront(c);
    if (mode == InsertionMode::Conversion && kind != Refusal::ClosedEnclosing) c.g.PaletteResetPending = "SI";
    ResetCanvasView(c);
}

bool NoOpenIfOrWhile(Context& c, InsertionMode mode) {
    WorkFiles& s = c.store;
    for (long n = 1; s.get(F_GENER, n); ++n) {
        const ElementRecord& e = s.ElementBuffer;
        if (e.Kind == 3 && s.get(F_IF, e.RecordNumber) && s.IfBuffer.CloseY == 0) {
            Refuse(c, mode, Refusal::Other, "Structure IF open");
            return false;
        }
        if (e.Kind == 4 && s.get(F_WHILE, e.RecordNumber) && s.WhileBuffer.CloseY == 0) {
            Refuse(c, mode, Refusal::Other, "Structure WHILE open");
            return false;
        }
    }
    return true;
}

}  // namespace insertion

using namespace insertion;

namespace {

constexpr long kMaxRecordNumber = 32767;

// The kind file a palette code appends to (0 for codes that build nothing).
FileNo paletteFile(int code) {
    switch (code) {
        case 1: return F_TRABAJ;
        case 2: return F_WHILE;
        case 3: return F_REPIT;
        case 4: return F_IF;
        case 5: return F_INIFI;
        case 7: return F_CASOG;
        case 9: return F_FOR;
        default: return FileNo(0);
    }
}

// Whether every record number and control index the insertion needs still fits
// a 16-bit field: the element (and a new option) in "gener.DAT", the kind
// record, the option's record, the new lines, and the new controls.
bool roomInFiles(Context& c, const ElementRecord& anchor) {
    const WorkFiles& s = c.store;
    bool opensOption = false, openIf = false;
    if (anchor.Kind == 7 || anchor.Kind == 3) {
        if (const uint8_t* p = s.peek(anchor.Kind == 7 ? F_CASOG : F_IF, anchor.RecordNumber)) {
            if (anchor.Kind == 7) {
                CaseRecord r;
                r.fromBytes(p);
                opensOption = r.CloseY == 0;
            } else {
                ConditionRecord r;
                r.fromBytes(p);
                openIf = r.CloseY == 0;
            }
        }
    }
    auto fits = [](long used, long more) { return used + more <= kMaxRecordNumber; };
    const long lines = opensOption ? 4 : openIf ? 2 : 1;
    if (!fits(s.recordCount(F_GENER), opensOption ? 2 : 1) || !fits(s.recordCount(F_LINEA), lines))
        return false;
    if (opensOption && !fits(s.recordCount(F_CASOE), 1)) return false;
    FileNo kf = paletteFile(c.g.StructureToInsert);
    if (kf != 0 && !fits(s.recordCount(kf), 1)) return false;
    const Scene& sc = c.scene;
    for (int counter : {sc.INICIOCount, sc.trabajoCount, sc.siCount, sc.mientrasCount, sc.ini_repeCount,
                        sc.casosCount, sc.OPCIONCount, sc.PORCount, sc.cajatextoCount})
        if (!fits(counter, 1)) return false;
    return fits(sc.TEXTOCount, opensOption ? 2 : 1);
}

// The closing value of the element in ElementBuffer when it is a structure that
// can enclose others (0 for open, for other kinds and for missing records). A
// CASE option answers for its CASE head. byKey reads the record by its key,
// otherwise at the element's record number; both give the same record.
float closingValueOfFound(Context& c, bool byKey) {
    WorkFiles& s = c.store;
    const ElementRecord e = s.ElementBuffer;
    const std::string key = keys::Of(e.Key);
    auto read = [&](FileNo f, const char* tag, const std::string& k, long n) {
        if (byKey) {
            c.mesa.KindTag = tag;
            c.mesa.KindRecordKey = k;
            FindKindRecord(c);
            return c.mesa.Found == 1;
        }
        return s.get(f, n);
    };
    switch (e.Kind) {
        case 3: return read(F_IF, "if", key, e.RecordNumber) ? s.IfBuffer.CloseY : 0;
        case 4: return read(F_WHILE, "wh", key, e.RecordNumber) ? s.WhileBuffer.CloseY : 0;
        case 9: return read(F_FOR, "po", key, e.RecordNumber) ? s.ForBuffer.CloseY : 0;
        case 5: return read(F_REPIT, "re", key, e.RecordNumber) ? s.RepeatBuffer.UntilY : 0;
        case 8: {
            std::string head = keys::Parent(key);
            if (!LookUp(c, head)) return 0;
            return read(F_CASOG, "ca", head, s.ElementBuffer.RecordNumber) ? s.CaseBuffer.CloseY : 0;
        }
        default: return 0;
    }
}

// The enclosing-structure test on key k: only the nearest enclosing structure
// counts. True when k may be placed.
bool enclosingOpen(Context& c, const std::string& k, bool byKey) {
    if (k.size() <= 1) return true;
    std::string parent = keys::Parent(k);
    if (!LookUp(c, parent)) {
        // k lies on an IF side: the IF is two characters up.
        std::string ifKey = keys::Parent(parent);
        if (ifKey.empty() || !LookUp(c, ifKey)) return true;
    }
    return closingValueOfFound(c, byKey) == 0;
}

// Whether every position, line end, closing point and next option column of
// the chart lies within the farthest reach a project file may hold.
// Where a float field of a record lies in its bytes: found once by writing
// the record with a mark in that field.

template <class Rec>
size_t offsetOf(float Rec::*field) {
    Rec r{};
    constexpr float kMark = -1234567.0f;
    r.*field = kMark;
    uint8_t bytes[Rec::Length];
    r.toBytes(bytes);
    for (size_t at = 0; at + 4 <= sizeof bytes; ++at)
        if (getF32(bytes + at) == kMark) return at;
    return 0;
}

bool ChartWithinExtent(const WorkFiles& w) {
    // The fields asked of each file's records, read in place.
    struct Fields {
        FileNo file;
        std::vector<size_t> at;
    };
    static const std::vector<Fields> kFields = {
        {F_GENER, {offsetOf(&ElementRecord::X), offsetOf(&ElementRecord::Y)}},
        {F_LINEA,
         {offsetOf(&ConnectorRecord::X1), offsetOf(&ConnectorRecord::Y1), offsetOf(&ConnectorRecord::X2),
          offsetOf(&ConnectorRecord::Y2)}},
        {F_IF, {offsetOf(&ConditionRecord::CloseY)}},
        {F_WHILE, {offsetOf(&ConditionRecord::CloseY)}},
        {F_FOR, {offsetOf(&ConditionRecord::CloseY)}},
        {F_REPIT, {offsetOf(&RepeatRecord::UntilY)}},
        {F_CASOG, {offsetOf(&CaseRecord::CloseY), offsetOf(&CaseRecord::NextBranchX)}},
        {F_CASOE, {offsetOf(&CaseOptionRecord::CloseY)}},
    };
    for (const Fields& f : kFields) {
        const long n = w.recordCount(f.file);
        const uint8_t* rec = n > 0 ? w.peek(f.file, 1) : nullptr;
        const size_t len = static_cast<size_t>(workFileRecordLength(f.file));
        for (long i = 1; i <= n; ++i, rec += len)
            for (const size_t at : f.at)
                if (!WithinChartExtent(getF32(rec + at))) return false;
    }
    return true;
}

// The records of every work file as a parsed project text holds them.
ParsedProject copyOfChart(const WorkFiles& w) {
    ParsedProject p;
    for (size_t s = 0; s < kProjectSections.size(); ++s) {
        const FileNo f = kProjectSections[s].file;
        const long n = w.recordCount(f);
        if (n > 0)
            p.sections[s].assign(reinterpret_cast<const char*>(w.peek(f, 1)),
                                 static_cast<size_t>(n) * static_cast<size_t>(workFileRecordLength(f)));
    }
    return p;
}

// The chart of `p` in place of the open one, as Undo puts back a snapshot.
void restoreChart(Context& c, const ParsedProject& p) {
    CloseInstructionEditorWithoutStoring(c);
    c.scene.Clear();
    c.store.recreateAll();
    c.g.ProgramClosed = 0;
    FillWorkFiles(c, p);
    RebuildElementScene(c);
    EncodePseudocode(c);
    const long n = c.g.CurrentElement;
    c.store.get(F_GENER, (n >= 1 && n <= c.store.recordCount(F_GENER)) ? n : 1);
}

// Whether a structure of palette code `code` at `key` could ever hold an
// element: the key of its first element must fit. One that could not would
// stay empty, so it could never be closed, nor anything around it.
bool canHoldSomething(int code, const std::string& key) {
    switch (code) {
        case 4: return keys::Fits(key + "11");      // a side's first element
        case 7: return keys::Fits(key + "11");      // an option's first element
        case 2: case 3: case 9: return keys::Fits(key + "1");
        default: return true;
    }
}

bool placeNewElement(Context& c, InsertionMode mode, std::string_view sourceLine, bool& atLimit,
                     bool& recordsFull) {
    WorkFiles& s = c.store;
    Mesa& m = c.mesa;
    const bool press = mode == InsertionMode::Press;

    m.OptionAdded = 0;
    m.InsertionAnchorKey = s.ElementBuffer.Key.str();
    const ElementRecord anchor = s.ElementBuffer;
    if (press) m.AnchorKind = anchor.Kind;
    const std::string K = keys::Of(anchor.Key);
    const float X = anchor.X, Y = anchor.Y;

    auto refuse = [&](Refusal r, const std::string& text = "Illegal Operation") {
        Refuse(c, mode, r, text, sourceLine);
        return false;
    };
    // A key the reader could not keep, or a record number past 16 bits: the
    // press refuses it as a key that cannot be formed; the conversion is told,
    // and stops at the line that asked for the element.
    auto refuseLimit = [&] {
        if (press) return refuse(Refusal::KeyInUse);
        atLimit = true;
        return false;
    };

    if (anchor.Kind == 8) return refuse(Refusal::OptionAnchor, "Type the condition");
    if (anchor.Kind < 2 || anchor.Kind > 9 || K.empty()) return refuse(Refusal::KeyInUse);
    if (!roomInFiles(c, anchor)) {
        recordsFull = true;
        return refuseLimit();
    }
    const int code = c.g.StructureToInsert;

    // The next sibling of K: free, and (for a nested K) inside an open structure.
    auto siblingPlace = [&](bool testEnclosing, bool byKey, bool enclosingOnSibling) {
        if (!keys::SiblingFits(K) || !canHoldSomething(code, keys::NextSibling(K))) return refuseLimit();
        const std::string next = keys::NextSibling(K);
        if (LookUp(c, next)) return refuse(Refusal::KeyInUse);
        if (!enclosingOnSibling) ReselectAnchor(c);
        if (testEnclosing && !enclosingOpen(c, enclosingOnSibling ? next : K, byKey))
            return refuse(byKey ? Refusal::ClosedEnclosing : Refusal::InsideClosed);
        ReselectAnchor(c);
        return true;
    };
    // The first element of a body or side: its key must fit and be free.
    auto childPlace = [&](const std::string& child, Refusal inUse) {
        if (!keys::Fits(child) || !canHoldSomething(code, child)) return refuseLimit();
        if (LookUp(c, child)) return refuse(inUse);
        ReselectAnchor(c);
        return true;
    };
    // Reads the anchor's kind record again by its key (the builders find it in its buffer).
    auto rereadByKey = [&](const char* tag) {
        m.KindTag = tag;
        m.KindRecordKey = m.InsertionAnchorKey;
        FindKindRecord(c);
    };

    switch (anchor.Kind) {
        case 2:
            if (!siblingPlace(true, false, false)) return false;
            m.NewElementX = X;
            m.NewElementY = Y + 700;
            return true;
        case 6:
            if (!siblingPlace(false, false, false)) return false;
            m.NewElementX = X;
            m.NewElementY = Y + 700;
            return true;
        case 3: {
            s.get(F_IF, anchor.RecordNumber);
            if (s.IfBuffer.CloseY == 0) {
                const bool trueSide = m.NewElementX > X + s.IfBuffer.Width / 2.0;
                if (trueSide) {
                    if (!childPlace(K + "11", Refusal::KeyInUse)) return false;
                } else if (!childPlace(K + "21", press ? Refusal::KeyInUse : Refusal::ElseExists)) {
                    return false;
                }
                m.NewElementX = trueSide ? X + 700 : X - 700;
                m.NewElementY = Y + 700;
                return true;
            }
            if (!siblingPlace(true, true, true)) return false;
            m.NewElementX = X;
            rereadByKey("if");
            m.NewElementY = s.IfBuffer.CloseY + 200;
            return true;
        }
        case 4:
        case 9:
        case 5: {
            const char* tag = anchor.Kind == 4 ? "wh" : anchor.Kind == 9 ? "po" : "re";
            auto closing = [&] {
                return anchor.Kind == 4 ? s.WhileBuffer.CloseY
                       : anchor.Kind == 9 ? s.ForBuffer.CloseY
                                          : s.RepeatBuffer.UntilY;
            };
            s.get(anchor.Kind == 4 ? F_WHILE : anchor.Kind == 9 ? F_FOR : F_REPIT, anchor.RecordNumber);
            if (closing() == 0) {
                if (!childPlace(K + "1", Refusal::KeyInUse)) return false;
                m.NewElementX = X;
                rereadByKey(tag);
                m.NewElementY = Y + 700;
                return true;
            }
            if (!siblingPlace(true, true, true)) return false;
            m.NewElementX = X;
            rereadByKey(tag);
            m.NewElementY = closing() + (anchor.Kind == 5 ? 900 : 100);
            return true;
        }
        case 7: {
            s.get(F_CASOG, anchor.RecordNumber);
            m.SearchKey = K;
            if (s.CaseBuffer.CloseY != 0) {
                // The column is the head's own: the enclosing test may have left
                // an outer CASE in CaseBuffer.
                if (!siblingPlace(true, true, true)) return false;
                m.NewElementX = X;
                rereadByKey("ca");
                m.NewElementY = s.CaseBuffer.CloseY + 100;
                return true;
            }
            // An open head: the option's key and its first element's key must fit.
            const int option = s.CaseBuffer.BranchCount + 1;
            if (option < 1 || option > 255 - 48 || !keys::Fits(K + static_cast<char>(48 + option) + "1") ||
                !canHoldSomething(code, K + static_cast<char>(48 + option) + "1"))
                return refuseLimit();
            const bool builds = press ? (code == 1 || code == 2 || code == 3 || code == 4 || code == 5 ||
                                         code == 7 || code == 9)
                                      : (code == 1 || code == 2 || code == 3 || code == 4 || code == 7 || code == 9);
            if (!builds) return false;
            // The end symbol's checks come before any column moves.
            if (press && code == 5) {
                if (!NoOpenIfOrWhile(c, mode)) return false;
                ReselectAnchor(c);
                s.get(F_CASOG, anchor.RecordNumber);
            }
            if (!PlaceAtOpenCaseHead(c, mode)) return refuse(Refusal::KeyInUse);
            return true;
        }
        default:
            return refuse(Refusal::KeyInUse);
    }
}

}  // namespace

PlaceResult PlaceNewElement(Context& c, InsertionMode mode, std::string_view sourceLine) {
    PlaceResult result;
    result.placed = placeNewElement(c, mode, sourceLine, result.atLimit, result.recordsFull);
    return result;
}

void InsertChosenStructure(Context& c, double x, double y) {
    if (c.g.InstructionEditorOpen == 1) {
        BringEditorToFront(c);
        return;
    }
    if (c.g.ProgramClosed == 1) {
        c.host.messageBox("Closed structure", "Trazalin", MsgButtons::OK, MsgIcon::None);
        BringToolWindowToFront(c);
        return;
    }
    // The selected element is the "gener.DAT" record last read or written.
    long selected = c.store.position(F_GENER) - 1;
    if (selected < 1 || selected > c.store.recordCount(F_GENER)) selected = 1;
    c.g.CurrentElement = selected;
    // A snapshot the disk refuses is reported there and leaves Undo with
    // nothing to restore; the insertion goes ahead on the chart in memory.
    WriteUndoSnapshot(c);
    // A chart the project file can hold must stay one: a press that would
    // place anything beyond the farthest coordinate a file may hold is taken
    // back and refused, so that every file the program writes opens again.
    // The chart before the press comes back from the snapshot, or from a copy
    // in memory when the snapshot could not be written.
    const bool within = ChartWithinExtent(c.store);
    ParsedProject before;
    if (within && !c.store.undoSnapshotUsable) before = copyOfChart(c.store);
    c.mesa.NewElementX = x;
    c.mesa.NewElementY = y;
    if (PlaceNewElement(c, InsertionMode::Press)) BuildChosenStructure(c, InsertionMode::Press);
    if (!within || ChartWithinExtent(c.store)) return;
    if (c.store.undoSnapshotUsable) {
        std::string text;
        if (!readWholeFile(c.g.WorkFolder + "desarch", text) || !ParseProjectText(text, before)) return;
    }
    restoreChart(c, before);
    Refuse(c, InsertionMode::Press, Refusal::KeyInUse, "Illegal Operation");
}

}  // namespace tz
