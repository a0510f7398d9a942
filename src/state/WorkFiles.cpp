#include "state/WorkFiles.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace tz {

namespace {

// The records a file grown to n records makes room for: the next power of
// four. A conversion appends thousands of records one at a time; so the
// file's bytes move to new memory a few times only (each move copies all of
// them, onto pages the system must first hand over).
long roomFor(long n) {
    long room = 64;
    while (room < n) room *= 4;
    return room;
}

// A record's leading key without blanks at either end. The padding is
// passed eight blanks at a time: a sideways pass asks for the key of every
// kind record it finds.
std::string_view elementKeyView(const uint8_t* rec) {
    static constexpr uint8_t kBlanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    size_t b = 0, e = KeyText::width;
    while (e >= 8 && std::memcmp(rec + e - 8, kBlanks, 8) == 0) e -= 8;
    while (b < e && rec[b] == ' ') ++b;
    while (e > b && rec[e - 1] == ' ') --e;
    return std::string_view(reinterpret_cast<const char*>(rec) + b, e - b);
}

// Tops of -0 and +0 are one entry of the tops, kept as the first of them in
// the file holds it, as a build from the whole file keeps it.
void settleZeroTop(std::map<float, long>& tops, const RecordFile& file) {
    const auto zero = tops.find(0.0f);
    if (zero == tops.end()) return;
    const long count = file.recordCount();
    for (long n = 1; n <= count; ++n) {
        const float top = getF32(file.peek(n) + kElementYAt);
        if (top != 0) continue;
        if (std::signbit(top) != std::signbit(zero->first)) {
            const long holders = zero->second;
            tops.erase(zero);
            tops.emplace(top, holders);
        }
        return;
    }
}

}  // namespace

const char* workFileName(FileNo f) {
    switch (f) {
        case F_GENER: return "gener.DAT";
        case F_TRABAJ: return "TRABAJ.DAT";
        case F_IF: return "IF.DAT";
        case F_WHILE: return "WHILE.DAT";
        case F_REPIT: return "REPIT.DAT";
        case F_INIFI: return "INIFI.DAT";
        case F_CASOG: return "CASOG.DAT";
        case F_CASOE: return "CASOE.DAT";
        case F_LINEA: return "LINEA.DAT";
        case F_FOR: return "FOR.DAT";
        case F_TRABAUX: return "TRABAUX.DAT";
    }
    return "";
}

int workFileRecordLength(FileNo f) {
    switch (f) {
        case F_GENER: return ElementRecord::Length;
        case F_TRABAJ: return ProcessRecord::Length;
        case F_IF:
        case F_WHILE:
        case F_FOR: return ConditionRecord::Length;
        case F_REPIT: return RepeatRecord::Length;
        case F_INIFI: return TerminalRecord::Length;
        case F_CASOG: return CaseRecord::Length;
        case F_CASOE: return CaseOptionRecord::Length;
        case F_LINEA: return ConnectorRecord::Length;
        case F_TRABAUX: return ProcessTextRecord::Length;
    }
    return 0;
}

int kindFile(int kind) {
    switch (kind) {
        case 2: return F_TRABAJ;
        case 3: return F_IF;
        case 4: return F_WHILE;
        case 5: return F_REPIT;
        case 6: return F_INIFI;
        case 7: return F_CASOG;
        case 8: return F_CASOE;
        case 9: return F_FOR;
        default: return 0;
    }
}

WorkFiles::WorkFiles() {
    for (RecordFile& f : files_) f.setObserver(this);
    // The lookups by key and by line index go through an index of each file.
    for (FileNo f : {F_GENER, F_TRABAJ, F_IF, F_WHILE, F_REPIT, F_INIFI, F_CASOG, F_CASOE, F_FOR})
        files_[f].indexBy(RecordFile::Leading::Key55);
    files_[F_LINEA].indexBy(RecordFile::Leading::Float32);
}

bool WorkFiles::open(FileNo f) {
    listsCannotTell();
    keysMayChange(f);
    const bool opened = files_[f].open(path(f), workFileRecordLength(f));
    if (f == F_GENER) reindexElements();
    return opened;
}
void WorkFiles::openAll() {
    for (FileNo f : kWorkFileOrder) open(f);
}
void WorkFiles::close(FileNo f) {
    listsCannotTell();
    keysMayChange(f);
    files_[f].close();
    if (f == F_GENER) reindexElements();
}
void WorkFiles::closeAll() {
    for (FileNo f : kWorkFileOrder) close(f);
}
bool WorkFiles::remove(FileNo f) { return deleteFile(path(f)); }

void WorkFiles::recreateAll() {
    closeAll();
    listsCannotTell();
    reach_ = ChartReach{};
    for (FileNo f : kWorkFileOrder) {
        remove(f);
        files_[f].create(path(f), workFileRecordLength(f));
        keysMayChange(f);
    }
    reindexElements();
    if (allInStep()) writeErrorTold_ = false;
}

void WorkFiles::beginRefill() { reach_ = ChartReach{}; }

bool WorkFiles::refill(FileNo f, const uint8_t* bytes, size_t size) {
    listsCannotTell();
    keysMayChange(f);
    RecordFile& file = files_[f];
    const size_t len = static_cast<size_t>(workFileRecordLength(f));
    for (size_t off = 0; off + len <= size; off += len) noteWritten(f, bytes + off);
    // The element indexes change by the records that change: a refill with
    // the chart as it was a step ago rewrites a handful of them.
    std::vector<long> differ;
    const bool elements = f == F_GENER && file.isOpen();
    const long before = elements ? recordCount(f) : 0, after = static_cast<long>(size / len);
    if (elements) {
        for (long n = 1; n <= before; ++n)
            if (n > after || std::memcmp(peek(f, n), bytes + static_cast<size_t>(n - 1) * len, len) != 0) {
                unindexElement(n, true, true);
                if (n <= after) differ.push_back(n);
            }
        for (long n = before + 1; n <= after; ++n) differ.push_back(n);
    }
    const bool ok = file.assign(bytes, size);
    file.rewind();
    if (elements) {
        for (const long n : differ) indexElement(n, true, true);
        settleZeroTop(elementYs_, file);
    } else if (f == F_GENER) {
        reindexElements();
    }
    if (allInStep()) writeErrorTold_ = false;
    return ok;
}

bool WorkFiles::allInStep() const {
    for (FileNo f : kWorkFileOrder)
        if (files_[f].isOpen() && !files_[f].inStep()) return false;
    return true;
}

void WorkFiles::diskWriteFailed(const RecordFile& file, int error) {
    if (writeErrorTold_ || !dialogs_) return;
    writeErrorTold_ = true;
    const std::string name = std::filesystem::path(file.path()).filename().string();
    std::string why = ".";
    if (error == ENOSPC || error == EDQUOT) why = ": the disk is full.";
    else if (error == EACCES || error == EPERM || error == EROFS) why = ": writing there is not allowed.";
    dialogs_->messageBox("The work file " + name + " could not be written" + why +
                             " The chart is kept in memory; save it with Save As to a disk that has room.",
                         "ERROR", MsgButtons::OK, MsgIcon::Critical);
}

void WorkFiles::diskBackInStep(const RecordFile&) {
    if (allInStep()) writeErrorTold_ = false;
}

void WorkFiles::bufferToBytes(FileNo f, uint8_t* o) const {
    switch (f) {
        case F_GENER: ElementBuffer.toBytes(o); break;
        case F_TRABAJ: ProcessBuffer.toBytes(o); break;
        case F_IF: IfBuffer.toBytes(o); break;
        case F_WHILE: WhileBuffer.toBytes(o); break;
        case F_REPIT: RepeatBuffer.toBytes(o); break;
        case F_INIFI: TerminalBuffer.toBytes(o); break;
        case F_CASOG: CaseBuffer.toBytes(o); break;
        case F_CASOE: CaseOptionBuffer.toBytes(o); break;
        case F_LINEA: ConnectorBuffer.toBytes(o); break;
        case F_FOR: ForBuffer.toBytes(o); break;
        case F_TRABAUX: ProcessTextBuffer.toBytes(o); break;
    }
}

void WorkFiles::bytesToBuffer(FileNo f, const uint8_t* o) {
    switch (f) {
        case F_GENER: ElementBuffer.fromBytes(o); break;
        case F_TRABAJ: ProcessBuffer.fromBytes(o); break;
        case F_IF: IfBuffer.fromBytes(o); break;
        case F_WHILE: WhileBuffer.fromBytes(o); break;
        case F_REPIT: RepeatBuffer.fromBytes(o); break;
        case F_INIFI: TerminalBuffer.fromBytes(o); break;
        case F_CASOG: CaseBuffer.fromBytes(o); break;
        case F_CASOE: CaseOptionBuffer.fromBytes(o); break;
        case F_LINEA: ConnectorBuffer.fromBytes(o); break;
        case F_FOR: ForBuffer.fromBytes(o); break;
        case F_TRABAUX: ProcessTextBuffer.fromBytes(o); break;
    }
}

bool WorkFiles::get(FileNo f, long n) {
    uint8_t tmp[300];
    if (!files_[f].read(n, tmp)) return false;
    bytesToBuffer(f, tmp);
    return true;
}
bool WorkFiles::getNext(FileNo f) { return get(f, position(f)); }

long WorkFiles::firstWithKey(FileNo f, std::string_view trimmedKey, long likely) {
    const RecordFile& file = files_[f];
    std::vector<uint64_t>& at = firstOfKeyAt_[f];
    if (likely >= 1 && static_cast<size_t>(likely) < at.size() && at[static_cast<size_t>(likely)] == keyEpoch_[f] &&
        keyEpoch_[f] != 0) {
        const uint8_t* rec = file.peek(likely);
        if (rec && elementKeyView(rec) == trimmedKey) return likely;
    }
    const long first = file.firstWithKey(trimmedKey);
    if (first >= 1 && first < (1L << 24)) {
        if (static_cast<size_t>(first) >= at.size()) at.resize(static_cast<size_t>(first) + 1 + at.size() / 2, 0);
        at[static_cast<size_t>(first)] = keyEpoch_[f];
    }
    return first;
}

bool WorkFiles::put(FileNo f, long n) {
    uint8_t tmp[300];
    bufferToBytes(f, tmp);
    return putBytes(f, n, tmp);
}

bool WorkFiles::putSideways(FileNo f, long n, const uint8_t* bytes) {
    // Only where neither the key nor an element's Y changes do the indexes
    // hold as they are; any other write is made as putBytes makes it.
    const uint8_t* now = n >= 1 && n <= recordCount(f) ? peek(f, n) : nullptr;
    if (!now || std::memcmp(now, bytes, KeyText::width) != 0 ||
        (f == F_GENER && std::memcmp(now + kElementYAt, bytes + kElementYAt, 4) != 0))
        return putBytes(f, n, bytes);
    noteWritten(f, bytes);
    listWrite(f, n);
    return files_[f].writeSideways(n, bytes);
}

bool WorkFiles::putFloatsCopied(FileNo f, long n, size_t at1, float v1, size_t at2, float v2) {
    uint8_t bytes[300] = {};
    const size_t length = std::min(static_cast<size_t>(workFileRecordLength(f)), sizeof bytes);
    if (const uint8_t* now = peek(f, n)) std::memcpy(bytes, now, length);
    if (at1 <= length && length - at1 >= 4) putF32(bytes + at1, v1);
    if (at2 <= length && length - at2 >= 4) putF32(bytes + at2, v2);
    return putSideways(f, n, bytes);
}

bool WorkFiles::putSideways(FileNo f, long n) {
    uint8_t tmp[300];
    bufferToBytes(f, tmp);
    return putSideways(f, n, tmp);
}

bool WorkFiles::putBytes(FileNo f, long n, const uint8_t* bytes) {
    noteWritten(f, bytes);
    listWrite(f, n);
    // A record written past the end comes after every record there is, and
    // so is the first of no key that another record holds already.
    if (n >= 1 && n <= recordCount(f) && std::memcmp(peek(f, n), bytes, KeyText::width) != 0) keysMayChange(f);
    if (n == recordCount(f) + 1) files_[f].reserve(roomFor(n));
    if (f != F_GENER) return files_[f].write(n, bytes);
    const long before = recordCount(F_GENER);
    // A rewrite moves the record in the index only where its key or its Y
    // changes: the layout's many rewrites of X cost nothing more here.
    bool keyChanges = false, yChanges = false;
    if (n >= 1 && n <= before) {
        const uint8_t* old = peek(F_GENER, n);
        keyChanges = std::memcmp(old, bytes, KeyText::width) != 0;
        yChanges = std::memcmp(old + kElementYAt, bytes + kElementYAt, 4) != 0;
        unindexElement(n, keyChanges, yChanges);
    }
    const bool written = files_[f].write(n, bytes);
    if (n >= 1 && n <= before) indexElement(n, keyChanges, yChanges);
    // Records a write past the end added: its own, and those it made of the
    // bytes between.
    for (long i = before + 1; i <= recordCount(F_GENER); ++i) indexElement(i, true, true);
    return written;
}

namespace {

std::string elementKeyOf(const uint8_t* rec) {
    size_t b = 0, e = KeyText::width;
    while (b < e && rec[b] == ' ') ++b;
    while (e > b && rec[e - 1] == ' ') --e;
    return std::string(reinterpret_cast<const char*>(rec) + b, e - b);
}

}  // namespace

void WorkFiles::indexElement(long n, bool key, bool y) {
    if (!key && !y) return;
    const uint8_t* rec = peek(F_GENER, n);
    if (!rec) return;
    if (key) {
        std::vector<long>& at = elementKeys_[elementKeyOf(rec)];
        at.insert(std::upper_bound(at.begin(), at.end(), n), n);
    }
    const float top = getF32(rec + kElementYAt);
    if (y && !std::isnan(top)) ++elementYs_[top];
}

void WorkFiles::unindexElement(long n, bool key, bool y) {
    if (!key && !y) return;
    const uint8_t* rec = peek(F_GENER, n);
    if (!rec) return;
    if (key) {
        if (const auto it = elementKeys_.find(elementKeyOf(rec)); it != elementKeys_.end()) {
            std::vector<long>& at = it->second;
            const auto pos = std::lower_bound(at.begin(), at.end(), n);
            if (pos != at.end() && *pos == n) at.erase(pos);
            if (at.empty()) elementKeys_.erase(it);
        }
    }
    const float top = getF32(rec + kElementYAt);
    if (!y || std::isnan(top)) return;
    if (const auto it = elementYs_.find(top); it != elementYs_.end() && --it->second == 0) elementYs_.erase(it);
}

void WorkFiles::reindexElements() {
    elementKeys_.clear();
    elementYs_.clear();
    const long count = recordCount(F_GENER);
    // Built in one go: the records sorted by key (file order kept among equal
    // keys) and by top, then each map filled from its smallest entry on.
    std::vector<std::pair<std::string_view, long>> keys;
    std::vector<float> tops;
    keys.reserve(static_cast<size_t>(count));
    tops.reserve(static_cast<size_t>(count));
    for (long n = 1; n <= count; ++n) {
        const uint8_t* rec = peek(F_GENER, n);
        if (!rec) break;
        size_t b = 0, e = KeyText::width;
        while (b < e && rec[b] == ' ') ++b;
        while (e > b && rec[e - 1] == ' ') --e;
        keys.emplace_back(std::string_view(reinterpret_cast<const char*>(rec) + b, e - b), n);
        const float top = getF32(rec + kElementYAt);
        if (!std::isnan(top)) tops.push_back(top);
    }
    std::sort(keys.begin(), keys.end());
    for (size_t i = 0; i < keys.size();) {
        size_t j = i + 1;
        while (j < keys.size() && keys[j].first == keys[i].first) ++j;
        std::vector<long> at;
        at.reserve(j - i);
        for (size_t k = i; k < j; ++k) at.push_back(keys[k].second);
        elementKeys_.emplace_hint(elementKeys_.end(), std::string(keys[i].first), std::move(at));
        i = j;
    }
    // -0 and +0 are one top, kept as the first of them in the file.
    std::stable_sort(tops.begin(), tops.end());
    for (size_t i = 0; i < tops.size();) {
        size_t j = i + 1;
        while (j < tops.size() && tops[j] == tops[i]) ++j;
        elementYs_.emplace_hint(elementYs_.end(), tops[i], static_cast<long>(j - i));
        i = j;
    }
}

void WorkFiles::WriteList::nextRound() {
    writes = 0;
    if (++round != 0) return;
    // Every mark is of an earlier round once the count comes round again.
    for (std::vector<uint32_t>& in : listedIn) std::fill(in.begin(), in.end(), 0);
    round = 1;
}

void WorkFiles::listWriteRare(FileNo f, long n) {
    WriteList& l = writes_;
    // A list nobody takes does not grow without end.
    if (l.writes >= kMostWrites) {
        listsCannotTell();
        return;
    }
    ++l.writes;
    if (n >= 1 && n < kMarkedUpTo) {
        std::vector<uint32_t>& in = l.listedIn[f];
        const size_t at = static_cast<size_t>(n);
        if (at < in.size() && in[at] == l.round) return;
        if (at >= in.size()) in.resize(at + 1 + at / 2, 0);
        in[at] = l.round;
    }
    listAppend(f, n);
}

void WorkFiles::listAppend(FileNo f, long n) {
    WriteList& l = writes_;
    // A few records more at a time: the vector handed over comes back
    // empty, and is not cleared afresh in one long stretch.
    if (l.listed == l.records.size()) l.records.resize(l.listed + 64);
    l.records[l.listed++] = {f, n};
}

uint64_t WorkFiles::followWrites() {
    static std::atomic<uint64_t> lists{0};
    writes_.number = ++lists;
    writes_.whole = false;
    writes_.records.clear();
    writes_.listed = 0;
    writes_.nextRound();
    return writes_.number;
}

void WorkFiles::stopFollowingWrites() {
    writes_.number = 0;
    writes_.whole = false;
    writes_.records = {};
    writes_.listed = 0;
    writes_.nextRound();
}

bool WorkFiles::writtenSince(uint64_t list, std::vector<WrittenRecord>& out) {
    out.clear();
    if (list == 0 || list != writes_.number || writes_.whole) return false;
    writes_.records.resize(writes_.listed);
    out.swap(writes_.records);
    writes_.listed = 0;
    writes_.nextRound();
    return true;
}

bool WorkFiles::greatestElementY(float& y) const {
    if (elementYs_.empty()) return false;
    y = elementYs_.rbegin()->first;
    return true;
}

bool WorkFiles::putNext(FileNo f) { return put(f, position(f)); }

bool WorkFiles::appendConnector(int lineIndex, double x1, double y1, double x2, double y2, const std::string& owner,
                                const std::string& next) {
    ConnectorRecord& r = ConnectorBuffer;
    r.LineIndex = static_cast<float>(lineIndex);
    r.OwnerKey = owner;
    r.NextLink = next;
    r.X1 = static_cast<float>(x1);
    r.Y1 = static_cast<float>(y1);
    r.X2 = static_cast<float>(x2);
    r.Y2 = static_cast<float>(y2);
    r.Spare = 0;
    return append(F_LINEA);
}

}  // namespace tz
