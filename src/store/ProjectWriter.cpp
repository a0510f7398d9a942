// The project writers: the project file and the undo snapshot.
#include <algorithm>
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
    ++c.store.snapshotsTaken;
    const bool ok = writeFileAtomically(c.g.WorkFolder + "desarch", text, false);
    if (!ok && c.store.undoSnapshotUsable)
        c.host.messageBox(
            "The undo copy could not be written to the work folder, so Undo cannot take back this change.",
            "Trazalin", MsgButtons::OK, MsgIcon::Exclamation);
    c.store.undoSnapshotUsable = ok;
    return ok;
}

namespace {

// Makes the memo's text the project text of the work files, as
// BuildProjectText gives it: the items of the records that are byte for byte
// what they were at the last snapshot are copied from its text, a run at a
// time, and only the others are built again.
void buildSnapshotText(WorkFiles& w) {
    WorkFiles::SnapshotMemo& memo = w.snapshotMemo;
    std::string& out = memo.spare;
    out.clear();
    out.reserve(memo.text.size() + memo.text.size() / 8 + 4096);
    for (size_t s = 0; s < kProjectSections.size(); ++s) {
        const SectionLayout& section = kProjectSections[s];
        WorkFiles::SnapshotMemo::Section& m = memo.sections[s];
        const size_t len = static_cast<size_t>(workFileRecordLength(section.file));
        const size_t n = static_cast<size_t>(std::max(0L, w.recordCount(section.file)));
        size_t held = m.records.size() / len;
        if (m.starts.size() != held + 1) {
            m.records.clear();
            held = 0;
        }
        // What reading the items gives back is worked out again, when Undo
        // needs it, for the records that changed (store/UndoMemory.cpp).
        for (size_t k = n; k < m.readsBack.size(); ++k) m.readsOtherwise -= m.readsBack[k] == 0;
        m.readsBack.resize(n, 1);
        m.read.resize(n * len);
        // The records of a work file lie back to back in memory.
        const uint8_t* now = n > 0 ? w.peek(section.file, 1) : nullptr;
        uint8_t* was = reinterpret_cast<uint8_t*>(m.records.data());
        const size_t same = std::min(n, held);
        std::vector<size_t>& starts = memo.spareStarts;
        starts.resize(n + 1);
        for (size_t i = 0; i < n;) {
            if (i < same && std::memcmp(now + i * len, was + i * len, len) == 0) {
                // A run of records as they were: their items as they were.
                constexpr size_t kBlock = 16;
                size_t j = i + 1;
                while (j < same) {
                    if (j + kBlock <= same && std::memcmp(now + j * len, was + j * len, kBlock * len) == 0) j += kBlock;
                    else if (std::memcmp(now + j * len, was + j * len, len) == 0) ++j;
                    else break;
                }
                const size_t from = m.starts[i], at = out.size();
                for (size_t k = i; k < j; ++k) starts[k] = at + (m.starts[k] - from);
                out.append(memo.text, from, m.starts[j] - from);
                i = j;
                continue;
            }
            starts[i] = out.size();
            char item[kRecordItemRoom];
            out.append(item, WriteRecordItem(item, section, now + i * len));
            if (i < held) std::memcpy(was + i * len, now + i * len, len);
            if (m.readsBack[i] != 2) {
                m.readsOtherwise -= m.readsBack[i] == 0;
                m.readsBack[i] = 2;
            }
            ++i;
        }
        starts[n] = out.size();
        AppendSectionEndItem(out);
        if (n < held) m.records.resize(n * len);
        else if (n > held) m.records.append(reinterpret_cast<const char*>(now) + held * len, (n - held) * len);
        m.starts.swap(starts);
    }
    memo.text.swap(out);
}

}  // namespace

bool WriteUndoSnapshot(Context& c) {
    SelectionGuard held(c);
    buildSnapshotText(c.store);
    const bool ok = ReplaceUndoSnapshot(c, c.store.snapshotMemo.text);
    c.store.snapshotMemo.textIsSnapshot = ok;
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
    // A file renamed over the name is a new one: the program marks it as open.
    if (ok) c.projectInUse.mark(c.g.ProjectPath);
    SetProjectCaption(c);
    leaveLastRecordsInBuffers(c);
    reselect(c, held);
    return ok;
}

void TellOfSaveCopies(Context& c, const std::string& path) {
    removeNeedlessSaveCopies(path);
    const std::vector<std::string> copies = leftSaveCopies(path);
    if (copies.empty()) return;
    std::string text = copies.size() == 1
                           ? "A save of this project that did not finish kept the project as it was before, in:\n"
                           : "Saves of this project that did not finish kept the project as it was before each, in:\n";
    for (const std::string& copy : copies) text += copy + "\n";
    c.host.messageBox(text, "Trazalin", MsgButtons::OK, MsgIcon::Exclamation);
}

void MarkOpenedProject(Context& c, const std::string& path) {
    if (!c.projectInUse.mark(path)) return;
    c.host.messageBox("This project is open in another copy of Trazalin as well: what one of them saves replaces "
                      "what the other saved.",
                      "Trazalin", MsgButtons::OK, MsgIcon::Exclamation);
}

}  // namespace tz
