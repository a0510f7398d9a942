#include "canvas/InstructionEditor.h"

#include <algorithm>

#include "canvas/Captions.h"
#include "state/WindowOrder.h"
#include "store/BufferHold.h"

namespace tz {

namespace {

// Characters p*200+1 .. p*200+200 of the text (fewer, or none, where it ends).
std::string piece(const std::string& text, long p) {
    size_t from = static_cast<size_t>(p) * kProcessPieceWidth;
    if (from >= text.size()) return {};
    return text.substr(from, kProcessPieceWidth);
}

void frameProcessBox(Context& c) {
    int ci = c.store.ElementBuffer.ControlIndex;
    if (c.scene.trabajo.IsLoaded(ci)) c.scene.Frame(c.scene.trabajo[ci], FrameKind::Selection);
}

void unloadEditor(Context& c) {
    c.formtrab.Loaded = false;
    if (c.formtrab.view) c.formtrab.view->closeEditor();
}

// The editor is loaded but its diagram is gone (the empty diagram clears the
// flag): it closes without writing into the new diagram.
bool editorLostItsDiagram(Context& c) {
    if (c.g.InstructionEditorOpen == 1) return false;
    CloseInstructionEditorWithoutStoring(c);
    return true;
}

}  // namespace

void StoreProcessHead(Context& c, long recordNumber, const std::string& text) {
    if (recordNumber < 1 || !c.store.get(F_TRABAJ, recordNumber)) return;
    c.store.ProcessBuffer.Text = text;
    c.store.put(F_TRABAJ, recordNumber);
}

void StoreProcessPieces(Context& c, const KeyText& key, const std::string& text) {
    WorkFiles& s = c.store;
    const long length = static_cast<long>(text.size());
    const long live = length > static_cast<long>(kProcessPieceWidth) ? length / static_cast<long>(kProcessPieceWidth) : 0;
    if (live > 0) {
        long p = 1;
        for (long r = 1; s.get(F_TRABAUX, r); ++r) {
            if (!(s.ProcessTextBuffer.Key == key)) continue;
            s.ProcessTextBuffer.Text = piece(text, p);
            s.ProcessTextBuffer.PieceNumber = static_cast<int16_t>(p);
            s.put(F_TRABAUX, r);
            ++p;
        }
        for (; p <= live; ++p) {
            s.ProcessTextBuffer.Key = key;
            s.ProcessTextBuffer.Text = piece(text, p);
            s.ProcessTextBuffer.PieceNumber = static_cast<int16_t>(p);
            s.append(F_TRABAUX);
        }
    }
    for (long r = 1; s.get(F_TRABAUX, r); ++r) {
        if (!(s.ProcessTextBuffer.Key == key) || s.ProcessTextBuffer.PieceNumber <= live) continue;
        s.ProcessTextBuffer.Text = "***";
        s.put(F_TRABAUX, r);
    }
}

void StoreProcessText(Context& c, const KeyText& key, long recordNumber, const std::string& text) {
    StoreProcessHead(c, recordNumber, text);
    StoreProcessPieces(c, key, text);
}

namespace {

// The live pieces of a text of this length.
long livePieces(size_t length) { return length > kProcessPieceWidth ? static_cast<long>(length / kProcessPieceWidth) : 0; }

// The records of the box's pieces in file order.
std::vector<long> pieceRecords(Context& c, const KeyText& key) {
    std::vector<long> out;
    for (long r = 1; c.store.get(F_TRABAUX, r); ++r)
        if (c.store.ProcessTextBuffer.Key == key) out.push_back(r);
    return out;
}

}  // namespace

bool AppendProcessText(Context& c, const KeyText& key, long recordNumber, size_t oldLength, const std::string& text,
                       ProcessPieceRecords& known) {
    constexpr long kMaxPieceNumber = 32767;
    const long live = livePieces(text.size());
    if (live > kMaxPieceNumber) return false;
    WorkFiles& s = c.store;
    if (known.key != key.trimmed() || known.length != oldLength || oldLength > text.size()) {
        // Nothing known of this box: the whole text once, as every writer stores it.
        StoreProcessText(c, key, recordNumber, text);
        known.key = key.trimmed();
        known.records = pieceRecords(c, key);
        known.length = text.size();
        return true;
    }
    // The head holds the first piece's width of the text: it changes only while
    // the old text was shorter.
    if (oldLength < kProcessPieceWidth) StoreProcessHead(c, recordNumber, text);
    if (live > 0) {
        // The pieces before the one that held the old end are unchanged; so are
        // the dead ones after the last live piece, once numbered in file order.
        const long oldLive = livePieces(oldLength);
        const long first = oldLive > 0 ? oldLive : 1;
        const long last = oldLive > 0 ? live : std::max<long>(live, static_cast<long>(known.records.size()));
        ProcessTextRecord& b = s.ProcessTextBuffer;
        for (long p = first; p <= last; ++p) {
            b.Key = key;
            b.Text = p <= live ? piece(text, p) : std::string("***");
            b.PieceNumber = static_cast<int16_t>(p);
            if (p <= static_cast<long>(known.records.size())) {
                s.put(F_TRABAUX, known.records[static_cast<size_t>(p - 1)]);
            } else {
                s.append(F_TRABAUX);
                known.records.push_back(s.recordCount(F_TRABAUX));
            }
        }
    }
    known.length = text.size();
    return true;
}

void SelectProcessBox(Context& c, int index) {
    SelectionGuard keep(c);
    bool found = FindCaptionElement(c, index, true);
    const std::string text = c.scene.cajatexto[index].Text;
    c.utiles.Text1 = text;
    if (!found) return;
    keep.release();
    StoreProcessHead(c, c.store.ElementBuffer.RecordNumber, text);
    frameProcessBox(c);
    c.g.CurrentElement = c.store.position(F_GENER) - 1;
}

void OpenInstructionEditor(Context& c, int index) {
    if (c.formtrab.Loaded) editorLostItsDiagram(c);
    if (c.g.InstructionEditorOpen == 1 && c.formtrab.Loaded) {
        // The editor stays bound to the box it was opened for.
        BringInstructionEditorForward(c);
        return;
    }
    SelectionGuard keep(c);
    if (!FindCaptionElement(c, index, true)) return;
    keep.release();
    const ElementRecord e = c.store.ElementBuffer;
    StoreProcessHead(c, e.RecordNumber, c.scene.cajatexto[index].Text);
    frameProcessBox(c);
    c.g.SelectionChanged = 1;
    c.formtrab.EditedKey = e.Key;
    c.formtrab.EditedCaptionIndex = e.CaptionIndex;
    c.formtrab.EditedRecordNumber = e.RecordNumber;
    LoadInstructionEditor(c);
    BringWindowToFront(c, kInstructionEditorWindow);
    if (c.formtrab.view) c.formtrab.view->showEditor();
}

void LoadInstructionEditor(Context& c) {
    c.formtrab.Loaded = true;
    c.g.InstructionEditorOpen = 1;
    c.formtrab.Text1 = c.scene.cajatexto[c.formtrab.EditedCaptionIndex].Text;
}

void StoreInstructionText(Context& c) {
    if (!c.formtrab.Loaded || editorLostItsDiagram(c)) return;
    c.g.InstructionEditorOpen = 0;
    const std::string text = SanitizeTypedText(c.formtrab.Text1);
    c.scene.cajatexto[c.formtrab.EditedCaptionIndex].Text = text;
    unloadEditor(c);
    StoreProcessText(c, c.formtrab.EditedKey, c.formtrab.EditedRecordNumber, text);
    BringToolWindowForward(c);
}

void CancelInstructionEdit(Context& c) {
    if (!c.formtrab.Loaded || editorLostItsDiagram(c)) return;
    c.g.InstructionEditorOpen = 0;
    Control& box = c.scene.cajatexto[c.formtrab.EditedCaptionIndex];
    // A text of up to 200 characters comes back from its stored head; a longer
    // one was never changed by the editor and stays whole.
    if (c.store.get(F_TRABAJ, c.formtrab.EditedRecordNumber) && box.Text.size() <= kProcessPieceWidth)
        box.Text = c.store.ProcessBuffer.Text.str();
    unloadEditor(c);
    BringToolWindowForward(c);
}

void KeepInstructionEditorInFront(Context& c) {
    if (c.g.InstructionEditorOpen != 1) return;
    BringWindowToFront(c, kInstructionEditorWindow);
    if (c.formtrab.view) c.formtrab.view->bringForward();
}

void BringInstructionEditorForward(Context& c) { KeepInstructionEditorInFront(c); }

void CloseInstructionEditorWithoutStoring(Context& c) {
    c.g.InstructionEditorOpen = 0;
    if (c.formtrab.Loaded) unloadEditor(c);
    c.formtrab.Text1.clear();
}

void ShowProcessBoxTip(Context& c, int index) {
    Control& box = c.scene.cajatexto[index];
    box.ToolTipText = box.Text.substr(0, 40);
}

void StoreTypedProcessText(Context& c, int index) {
    Control& box = c.scene.cajatexto[index];
    box.Text = SanitizeTypedText(box.Text);
    // Typing selects nothing: the selection and the process files' buffers and
    // positions are put back afterwards; a buffer that held the selected box's
    // head holds it again as now stored.
    BufferHold keep(c.store, {F_GENER, F_TRABAJ, F_TRABAUX});
    if (!FindCaptionElement(c, index, true)) return;
    const ElementRecord e = c.store.ElementBuffer;
    StoreProcessText(c, e.Key, e.RecordNumber, box.Text);
}

}  // namespace tz
