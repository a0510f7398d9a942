// Undo from the records kept in memory with the last snapshot.
//
// Reading "desarch" again costs a parse of the whole text, a rebuild of every
// work file and of their indexes. When "desarch" still holds the text the last
// snapshot wrote, the records it was made of are at hand, and for a record
// whose every field reads back as it was written (whole numbers, texts
// without leading blanks or the marks of the text) the record that reading
// the text gives is the record itself, with the bytes the text does not carry
// set to zero. That is worked out again only for the records that changed
// since Undo last needed it (each snapshot lists them). Then the files get only the records that differ, and the rest goes
// as a load of the file: the same records, buffers, positions, scene and
// listing. Anything else is left to the reading of the file.
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "platform/RecordFile.h"
#include "store/Project.h"
#include "state/ProgramRequests.h"
#include "store/ProjectLoad.h"
#include "store/ProjectText.h"

namespace tz {

namespace {

bool allowed = true;
long restored = 0;

constexpr char kBlank = ' ';

bool isMark(unsigned char b) {
    return b == static_cast<unsigned char>(kFieldEnd) || b == static_cast<unsigned char>(kSectionEnd);
}

// Whether a field reads back from its text as the bytes it has.
bool readsBack(const SectionLayout& s, int i, const uint8_t* rec) {
    const FieldSpec& f = s.fields[static_cast<size_t>(i)];
    switch (f.type) {
        case FieldType::Int16: return true;
        case FieldType::Float: {
            const float v = getF32(rec + f.offset);
            // Whole numbers below 10^7 are written with all their digits; a
            // zero is written without its sign; the first field loses a "-".
            if (!std::isfinite(v) || v != std::trunc(v) || std::fabs(v) >= 1e7f) return false;
            if (v == 0) return !std::signbit(v);
            return i != 0 || v > 0;
        }
        case FieldType::Text: {
            const uint8_t* t = rec + f.offset;
            size_t e = f.width;
            static constexpr uint8_t kBlanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
            while (e >= 8 && std::memcmp(t + e - 8, kBlanks, 8) == 0) e -= 8;
            while (e > 0 && t[e - 1] == kBlank) --e;
            if (e == 0) return true;  // all blanks
            if (!f.keepLeadingBlanks && t[0] == kBlank) return false;
            if (i == 0) {
                // The first field keeps the bytes of the key range only.
                const unsigned hi = s.file == F_LINEA ? 255 : 159;
                for (size_t a = 0; a < e; ++a)
                    if (t[a] < 48 || t[a] > hi || isMark(t[a])) return false;
                return true;
            }
            return !std::memchr(t, static_cast<unsigned char>(kFieldEnd), e) &&
                   !std::memchr(t, static_cast<unsigned char>(kSectionEnd), e);
        }
    }
    return false;
}

// The bytes of a section's records that its text does not carry, as
// (offset, count) runs.
std::vector<std::pair<size_t, size_t>> notCarried(const SectionLayout& s) {
    std::vector<bool> carried(static_cast<size_t>(workFileRecordLength(s.file)), false);
    for (int i = 0; i < s.fieldCount; ++i) {
        const FieldSpec& f = s.fields[static_cast<size_t>(i)];
        const size_t width = f.type == FieldType::Text ? f.width : f.type == FieldType::Int16 ? 2 : 4;
        for (size_t b = f.offset; b < f.offset + width && b < carried.size(); ++b) carried[b] = true;
    }
    std::vector<std::pair<size_t, size_t>> runs;
    for (size_t b = 0; b < carried.size(); ++b) {
        if (carried[b]) continue;
        if (!runs.empty() && runs.back().first + runs.back().second == b) ++runs.back().second;
        else runs.emplace_back(b, 1);
    }
    return runs;
}

// The record that reading the item of record `rec` of section `section` of
// a project text gives, into `out` (as long as the record); false when it
// might give another.
bool RecordOfItem(size_t section, const uint8_t* rec, uint8_t* out) {
    static const std::vector<std::vector<std::pair<size_t, size_t>>> gaps = [] {
        std::vector<std::vector<std::pair<size_t, size_t>>> g;
        for (const SectionLayout& s : kProjectSections) g.push_back(notCarried(s));
        return g;
    }();
    const SectionLayout& s = kProjectSections[section];
    std::memcpy(out, rec, static_cast<size_t>(workFileRecordLength(s.file)));
    for (const auto& [offset, count] : gaps[section]) std::memset(out + offset, 0, count);
    for (int i = 0; i < s.fieldCount; ++i)
        if (!readsBack(s, i, rec)) return false;
    return true;
}

bool filesReady(Context& c) {
    const WorkFiles& w = c.store;
    if (!c.g.WorkFolder.empty() && w.folder != c.g.WorkFolder) return false;
    for (FileNo f : kWorkFileOrder)
        if (!w.isOpen(f)) return false;
    return w.allInStep();
}

}  // namespace

void AllowUndoFromMemory(bool allow) { allowed = allow; }
long UndosFromMemory() { return restored; }

bool UndoFromMemory(Context& c) {
    const WorkFiles::SnapshotMemo& memo = c.store.snapshotMemo;
    if (!allowed || !memo.textIsSnapshot || !filesReady(c)) return false;
    // "desarch" must still be what the snapshot wrote.
    std::string text;
    if (!readWholeFile(c.g.WorkFolder + "desarch", text) || text != memo.text) return false;
    // The records reading the text would give, kept with the snapshot's
    // items (store/ProjectWriter.cpp), lent to a parsed project while the
    // check and the refill read them.
    WorkFiles::SnapshotMemo& kept = c.store.snapshotMemo;
    for (size_t s = 0; s < kept.sections.size(); ++s) {
        WorkFiles::SnapshotMemo::Section& m = kept.sections[s];
        const size_t len = static_cast<size_t>(workFileRecordLength(kProjectSections[s].file));
        if (m.read.size() != m.records.size() || m.readsBack.size() * len != m.records.size()) return false;
        uint8_t* const flags = m.readsBack.data();
        const size_t count = m.readsBack.size();
        // An empty section has no flags to look through (and maybe no storage).
        for (auto* f = count ? static_cast<uint8_t*>(std::memchr(flags, 2, count)) : nullptr; f;
             f = static_cast<uint8_t*>(std::memchr(f + 1, 2, count - static_cast<size_t>(f + 1 - flags)))) {
            const size_t at = static_cast<size_t>(f - flags) * len;
            const bool back = RecordOfItem(s, reinterpret_cast<const uint8_t*>(m.records.data()) + at,
                                           reinterpret_cast<uint8_t*>(m.read.data()) + at);
            *f = back ? 1 : 0;
            m.readsOtherwise += back ? 0 : 1;
        }
        if (m.readsOtherwise != 0) return false;
    }
    struct Lent {
        WorkFiles::SnapshotMemo& memo;
        ParsedProject parsed;
        explicit Lent(WorkFiles::SnapshotMemo& m) : memo(m) { swap(); }
        ~Lent() { swap(); }
        void swap() {
            for (size_t s = 0; s < parsed.sections.size(); ++s) parsed.sections[s].swap(memo.sections[s].read);
        }
    };
    if (!ParsedProjectHoldsChart(Lent(kept).parsed)) return false;

    // As the loading of the file: the open diagram is replaced, and an
    // instruction editor still open on it closes without storing.
    c.requests.closeInstructionEditorWithoutStoring(c);
    // The scene is built again in place (RebuildElementScene), as after a clear.
    c.g.ProgramClosed = 0;
    RefillWorkFiles(c, Lent(kept).parsed);
    ShowLoadedChart(c);
    ++restored;
    return true;
}

}  // namespace tz
