// Taking back the element inserted last.
//
// Right after an insertion the undo snapshot holds the diagram as it was before
// it, so the records are taken back from the snapshot, exactly: the element's
// records, its connector records and every link the insertion set. Where the
// insertion may also have moved other elements (an IF, a CASE, an option, the
// end symbol), or the change came from a conversion, the whole snapshot is
// loaded instead. The start symbol is never removed.
#include <algorithm>

#include "platform/RecordFile.h"
#include "store/Project.h"
#include "store/ProjectLoad.h"
#include "store/ProjectText.h"

namespace tz {

void FindElementByKeyInMenu(Context& c) {
    WorkFiles& w = c.store;
    c.menupri.MenuKeyFound = 0;
    const std::string key = trimBlanks(c.menupri.MenuSearchKey);
    bool more = w.get(F_GENER, 1);
    while (more) {
        if (w.ElementBuffer.Key.trimmed() == key) {
            c.menupri.MenuKeyFound = 1;
            return;
        }
        more = w.getNext(F_GENER);
    }
}

namespace {

bool lookUp(Context& c, const std::string& key) {
    c.menupri.MenuSearchKey = key;
    FindElementByKeyInMenu(c);
    return c.menupri.MenuKeyFound == 1;
}

void hide(ControlArray& a, int i) {
    if (i > a.lowest() && a.IsLoaded(i)) a[i].Visible = false;
}

// The snapshot is the diagram right before the element in ElementBuffer was
// appended: its element records are today's without the last one.
bool snapshotPrecedesLastElement(Context& c, const ParsedProject& snap) {
    const WorkFiles& w = c.store;
    const long n = w.recordCount(F_GENER);
    if (n < 2 || snap.recordCount(0) != n - 1) return false;
    ElementRecord last;
    last.fromBytes(w.peek(F_GENER, n));
    if (!(last == w.ElementBuffer)) return false;
    const std::string& g = snap.sections[0];
    return std::equal(g.begin(), g.end(), reinterpret_cast<const char*>(w.peek(F_GENER, 1)));
}

}  // namespace

void RemoveLastStructure(Context& c) {
    if (c.g.SelectionChanged != 0) {
        c.g.SelectionChanged = 1;
        return;
    }
    c.g.SelectionChanged = 1;
    if (c.g.UndoViewSaved != 0) {
        // The last change was a conversion: its snapshot comes back whole,
        // without the view that Undo would restore.
        LoadUndoSnapshot(c);
        c.g.UndoViewSaved = 0;
        c.g.SelectionChanged = 1;
        return;
    }

    const ElementRecord removed = c.store.ElementBuffer;
    std::string k = removed.Key.trimmed();
    k = k.substr(0, k.find(' '));
    if (k.empty() || k == "1" || (removed.Kind == 6 && removed.ControlIndex < 2)) return;  // the start symbol stays

    std::string text;
    ParsedProject snap;
    if (!c.store.undoSnapshotUsable || !readWholeFile(c.g.WorkFolder + "desarch", text) ||
        !ParseProjectText(text, snap) || !snapshotPrecedesLastElement(c, snap))
        return;  // not right after an insertion: nothing to take back

    // Where S, the element that becomes current, is, and whether this is a case
    // the records alone can take back.
    std::string s;
    bool exact = removed.Kind == 2 || removed.Kind == 4 || removed.Kind == 5 || removed.Kind == 9;
    if (exact) {
        std::string sibling = k;
        sibling.back() = static_cast<char>(sibling.back() - 1);
        std::string parent = k.substr(0, k.size() - 1);
        if (lookUp(c, sibling)) {
            s = sibling;
        } else if (lookUp(c, parent)) {
            const int pk = c.store.ElementBuffer.Kind;
            if (pk == 4 || pk == 5 || pk == 9) s = parent;  // the first element of a body
            else exact = false;                            // an option's element, or an option
        } else if (k.size() >= 3) {
            s = k.substr(0, k.size() - 2);  // the first element of an IF side
        } else {
            exact = false;
        }
    }
    if (!exact) {
        LoadUndoSnapshot(c);
        return;
    }

    // Hide the element's controls and the lines the insertion drew; the
    // counters keep their values, so the next insertion loads above them.
    Scene& sc = c.scene;
    switch (removed.Kind) {
        case 2: hide(sc.trabajo, removed.ControlIndex); hide(sc.cajatexto, removed.CaptionIndex); break;
        case 4: hide(sc.mientras, removed.ControlIndex); hide(sc.TEXTO, removed.CaptionIndex); break;
        case 5:
            hide(sc.ini_repe, removed.ControlIndex);
            hide(sc.repite, removed.ControlIndex);
            hide(sc.TEXTO, removed.CaptionIndex);
            break;
        case 9: hide(sc.POR, removed.ControlIndex); hide(sc.TEXTO, removed.CaptionIndex); break;
        default: break;
    }
    const long keptLines = snap.recordCount(7);
    for (long i = keptLines + 1; i <= c.store.recordCount(F_LINEA); ++i) {
        ConnectorRecord l;
        l.fromBytes(c.store.peek(F_LINEA, i));
        if (l.LineIndex > 0) hide(sc.LINEAS, static_cast<int>(l.LineIndex + 0.5f));
    }

    // The records as they were before the insertion.
    c.store.recreateAll();
    FillWorkFiles(c, snap);

    if (lookUp(c, s)) FrameSelectedElement(c);
}

}  // namespace tz
