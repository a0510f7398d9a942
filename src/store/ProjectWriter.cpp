// The project writers: the project file and the undo snapshot.
#include <cstring>
#include <string>
#include <vector>

#include "platform/RecordFile.h"
#include "platform/SafeSave.h"
#include "store/BufferHold.h"
#include "store/Project.h"
#include "store/ProjectText.h"

namespace tz {

namespace {

// When CurrentElement names no record the selection stays the element that
// was selected when the write started, as a record of "gener.DAT": the one the
// buffer was read from when that still carries its key, else the first record
// with that key, else the start symbol. The frame does not move.
void selectHeldElement(Context& c) {
    WorkFiles& w = c.store;
    long count = w.recordCount(F_GENER);
    if (count < 1) return;
    const long record = w.position(F_GENER) - 1;
    const std::string key = w.ElementBuffer.Key.trimmed();
    long pick = 0;
    if (record >= 1 && record <= count) {
        ElementRecord r;
        r.fromBytes(w.peek(F_GENER, record));
        if (r.Key.trimmed() == key) pick = record;
    }
    for (long i = 1; pick == 0 && i <= count; ++i) {
        ElementRecord r;
        r.fromBytes(w.peek(F_GENER, i));
        if (r.Key.trimmed() == key) pick = i;
    }
    w.get(F_GENER, pick == 0 ? 1 : pick);
}

// The writers used to walk every file through its shared buffer; callers rely
// on each buffer holding the last record of its file afterwards.
void leaveLastRecordsInBuffers(Context& c) {
    for (FileNo f : kWorkFileOrder) {
        long n = c.store.recordCount(f);
        if (n > 0) c.store.get(f, n);
    }
}

void reselect(Context& c, SelectionGuard& held) {
    long n = c.g.CurrentElement;
    if (n < 1 || n > c.store.recordCount(F_GENER)) {
        held.restore();
        selectHeldElement(c);
        return;
    }
    held.release();
    c.store.get(F_GENER, n);
    FrameSelectedElement(c);
}

}  // namespace

Control* ElementImage(Context& c, int kind, int index) {
    ControlArray* a = nullptr;
    switch (kind) {
        case 2: a = &c.scene.trabajo; break;
        case 3: a = &c.scene.si; break;
        case 4: a = &c.scene.mientras; break;
        case 5: a = &c.scene.repite; break;
        case 6: a = &c.scene.INICIO; break;
        case 7: a = &c.scene.casos; break;
        case 9: a = &c.scene.POR; break;
        default: return nullptr;  // a CASE option keeps the frame where it is
    }
    if (!a->IsLoaded(index)) return nullptr;
    return &(*a)[index];
}

void FrameSelectedElement(Context& c) {
    const ElementRecord& e = c.store.ElementBuffer;
    if (Control* img = ElementImage(c, e.Kind, e.ControlIndex)) c.scene.Frame(*img, FrameKind::Selection);
}

void SetProjectCaption(Context& c) { c.mesa.window.Caption = "Project ->" + c.g.ProjectPath; }

std::string BuildProjectText(Context& c) { return BuildProjectText(c.store); }

bool ReplaceUndoSnapshot(Context& c, const std::string& text) {
    // The snapshot serves Undo only: it is not synced, so a crash can lose the
    // Undo history but never the project, and a press costs no wait for the disk.
    c.store.snapshotMemo.textIsSnapshot = false;
    const bool ok = writeFileAtomically(c.g.WorkFolder + "desarch", text, false);
    if (!ok && c.store.undoSnapshotUsable)
        c.host.messageBox(
            "The undo copy could not be written to the work folder, so Undo cannot take back this change.",
            "Trazalin", MsgButtons::OK, MsgIcon::Exclamation);
    c.store.undoSnapshotUsable = ok;
    return ok;
}

namespace {

// The project text of the work files, as BuildProjectText gives it, with the
// item of every record that is byte for byte what it was at the last
// snapshot taken from the memo instead of built again.
std::string snapshotText(WorkFiles& w) {
    WorkFiles::SnapshotMemo& memo = w.snapshotMemo;
    size_t size = 0;
    for (size_t s = 0; s < kProjectSections.size(); ++s) {
        const SectionLayout& section = kProjectSections[s];
        WorkFiles::SnapshotMemo::Section& m = memo.sections[s];
        const size_t len = static_cast<size_t>(workFileRecordLength(section.file));
        const long n = w.recordCount(section.file);
        const size_t held = m.records.size() / len;
        m.items.resize(static_cast<size_t>(n));
        // What reading the items gives back is worked out again, when Undo
        // needs it, for the records that changed (store/UndoMemory.cpp).
        for (size_t k = static_cast<size_t>(n); k < m.readsBack.size(); ++k) m.readsOtherwise -= m.readsBack[k] == 0;
        m.readsBack.resize(static_cast<size_t>(n), 1);
        m.read.resize(static_cast<size_t>(n) * len);
        for (long i = 1; i <= n; ++i) {
            const uint8_t* rec = w.peek(section.file, i);
            const size_t k = static_cast<size_t>(i - 1);
            if (k < held && std::memcmp(m.records.data() + k * len, rec, len) == 0) continue;
            m.items[k].clear();
            AppendRecordItem(m.items[k], section, rec);
            if (m.readsBack[k] == 2) continue;
            m.readsOtherwise -= m.readsBack[k] == 0;
            m.readsBack[k] = 2;
        }
        if (n > 0) m.records.assign(reinterpret_cast<const char*>(w.peek(section.file, 1)), static_cast<size_t>(n) * len);
        else m.records.clear();
        for (const std::string& item : m.items) size += item.size();
        size += 5;
    }
    std::string out;
    out.reserve(size);
    for (const WorkFiles::SnapshotMemo::Section& m : memo.sections) {
        for (const std::string& item : m.items) out += item;
        AppendSectionEndItem(out);
    }
    return out;
}

}  // namespace

bool WriteUndoSnapshot(Context& c) {
    SelectionGuard held(c);
    std::string text = snapshotText(c.store);
    bool ok = ReplaceUndoSnapshot(c, text);
    if (ok) {
        c.store.snapshotMemo.text = std::move(text);
        c.store.snapshotMemo.textIsSnapshot = true;
    }
    leaveLastRecordsInBuffers(c);
    reselect(c, held);
    SetProjectCaption(c);
    return ok;
}

bool WriteProjectFile(Context& c) {
    SelectionGuard held(c);
    std::string text = BuildProjectText(c.store);
    // Replaced as a whole: the file is exactly the new text, and a write that
    // fails leaves the old file as it was.
    bool ok = writeFileAtomically(c.g.ProjectPath, text);
    SetProjectCaption(c);
    leaveLastRecordsInBuffers(c);
    reselect(c, held);
    return ok;
}

void TellOfSaveCopies(Context& c, const std::string& path) {
    const std::vector<std::string> copies = leftSaveCopies(path);
    if (copies.empty()) return;
    std::string text = copies.size() == 1
                           ? "A save of this project that did not finish kept the project as it was before, in:\n"
                           : "Saves of this project that did not finish kept the project as it was before each, in:\n";
    for (const std::string& copy : copies) text += copy + "\n";
    c.host.messageBox(text, "Trazalin", MsgButtons::OK, MsgIcon::Exclamation);
}

}  // namespace tz
