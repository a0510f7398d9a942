// Point lookups and key-range queries over the work files.
//
// Every lookup behaves as a scan that reads the file record by record from
// record 1 and stops at the first match: the match stays in the file's buffer
// with the file positioned after it; a scan that runs off the end leaves end of
// file set, the position one past the failed read, and the buffer holding the
// last record it read. To stay fast on large charts the lookups by key and by
// line index ask the file's index for the first match, the other scans compare
// the raw record bytes in the file's memory copy, and both then read into the
// buffer only the records a scan would leave there, so the end state is
// exactly the same.
#include "store/Queries.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace tz {

namespace {

constexpr size_t kKeyWidth = 55;

std::string_view rawKey(const uint8_t* rec, size_t offset = 0) {
    return std::string_view(reinterpret_cast<const char*>(rec) + offset, kKeyWidth);
}

// A text's first eight characters as one number that orders as they do
// (byte by byte, unsigned); characters past the text's end count as 0.
uint64_t leadingWord(std::string_view t) {
    uint8_t b[8] = {};
    std::memcpy(b, t.data(), std::min<size_t>(8, t.size()));
    uint64_t w;
    std::memcpy(&w, b, 8);
    if constexpr (std::endian::native == std::endian::little) w = __builtin_bswap64(w);
    return w;
}

// Trimmed equality of a stored 55-byte key with an already trimmed key.
bool keyEquals(const uint8_t* rec, size_t offset, std::string_view trimmedKey) {
    const char* k = reinterpret_cast<const char*>(rec) + offset;
    const size_t n = trimmedKey.size();
    if (n > 0 && n <= kKeyWidth && k[0] != ' ') {
        // Usual case, no leading blanks: the key's bytes, then blanks only.
        // Keys of a chart share their first characters: the end of the key
        // tells most of them apart at once.
        if (k[n - 1] != trimmedKey[n - 1] || (n < kKeyWidth && k[n] != ' ')) return false;
        if (std::memcmp(k, trimmedKey.data(), n) != 0) return false;
        for (size_t i = n; i < kKeyWidth; ++i)
            if (k[i] != ' ') return false;
        return true;
    }
    return trimmedView(std::string_view(k, kKeyWidth)) == trimmedKey;
}

long countOf(const WorkFiles& s, FileNo f) { return s.isOpen(f) ? s.recordCount(f) : 0; }

// The end state of a scan of f that read every record and then failed to
// read one more.
void leaveAtEnd(WorkFiles& s, FileNo f) {
    long n = countOf(s, f);
    if (n >= 1) s.get(f, n);
    s.get(f, n + 1);
}

// A scan for the first record of f that the file's index names (0: none).
bool scanTo(WorkFiles& s, FileNo f, long first) {
    if (first >= 1 && s.isOpen(f) && first <= s.recordCount(f)) {
        s.get(f, first);
        return true;
    }
    leaveAtEnd(s, f);
    return false;
}

bool scanForKey(WorkFiles& s, FileNo f, std::string_view trimmedKey) {
    return scanTo(s, f, s.file(f).firstWithKey(trimmedKey));
}

// The element lookup shared by FindElementByKey and FindConvertFromElement.
bool lookupElement(WorkFiles& s, const std::string& key) {
    const std::string_view k = trimmedView(key);
    if (k.empty()) {
        s.get(F_GENER, 1);
        return false;
    }
    return scanForKey(s, F_GENER, k);
}

// The kind file of a two-letter tag; 0 when the tag is none of the eight.
FileNo fileOfTag(const std::string& tag) {
    if (tag == "tr") return F_TRABAJ;
    if (tag == "if") return F_IF;
    if (tag == "wh") return F_WHILE;
    if (tag == "re") return F_REPIT;
    if (tag == "in") return F_INIFI;
    if (tag == "ca") return F_CASOG;
    if (tag == "op") return F_CASOE;
    if (tag == "po") return F_FOR;
    return static_cast<FileNo>(0);
}

void lookupKindRecord(Context& c, const std::string& key) {
    const FileNo f = fileOfTag(c.mesa.KindTag);
    if (f == 0) return;
    c.mesa.Found = scanForKey(c.store, f, trimmedView(key)) ? 1 : 0;
}

// Connector records: LineIndex at 0, OwnerKey at 4.
constexpr size_t kLineIndexAt = 0, kOwnerKeyAt = 4;
// Element records: X at 55, Y at 59, Kind at 63.
constexpr size_t kXAt = 55, kYAt = 59, kKindAt = 63;

// Rounds to the nearest integer, halves to even, kept inside 32 bits.
int32_t roundToInt32(double v) {
    if (std::isnan(v)) return 0;
    double r = std::nearbyint(v);
    if (r >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (r <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(r);
}

std::string withoutLast(std::string_view k) { return std::string(k.substr(0, k.empty() ? 0 : k.size() - 1)); }

}  // namespace

// ---------------------------------------------------------------------------
// Lookups

void FindElementByKey(Context& c) {
    c.mesa.Found = lookupElement(c.store, c.mesa.SearchKey) ? 1 : 0;
}

long PeekElementByKey(const WorkFiles& s, std::string_view key, ElementRecord* out) {
    const std::string_view k = trimmedView(key);
    if (k.empty() || !s.isOpen(F_GENER)) return 0;
    const long i = s.file(F_GENER).firstWithKey(k);
    const uint8_t* rec = i >= 1 ? s.peek(F_GENER, i) : nullptr;
    if (!rec) return 0;
    if (out) out->fromBytes(rec);
    return i;
}

void FindConvertFromElement(Context& c) { lookupElement(c.store, c.g.ConvertFromKey); }

void FindKindRecord(Context& c) { lookupKindRecord(c, c.mesa.KindRecordKey); }

void FindKindRecordByAltKey(Context& c) { lookupKindRecord(c, c.mesa.AltKindRecordKey); }

void FindConnectorByIndex(Context& c) {
    c.mesa.Found = scanTo(c.store, F_LINEA, c.store.file(F_LINEA).firstWithValue(c.mesa.SearchLineIndex)) ? 1 : 0;
}

namespace {
uint64_t ownerHash(std::string_view trimmedOwner) {
    uint64_t h = 14695981039346656037ull;
    for (const char ch : trimmedOwner) {
        h ^= static_cast<unsigned char>(ch);
        h *= 1099511628211ull;
    }
    return h;
}
}  // namespace

LinesByOwner::LinesByOwner(const WorkFiles& s) : keyEpoch_(s.keyEpoch(F_LINEA)) { add(s, 1); }

namespace {
// The owner's characters that the file's key field holds (the rest of the
// owner text lies past it).
constexpr size_t kOwnerInKey = KeyText::width - kOwnerKeyAt;
// A line is grouped by the first characters of its owner without blanks at
// either end, where they lie in the key field: no more than kGroupedBy, from
// no later than the one at kGroupedFrom (so that they end within the key).
constexpr size_t kGroupedBy = 40, kGroupedFrom = kOwnerInKey - kGroupedBy;
// The characters an owner is grouped by (the owner without blanks at either
// end), for a lookup.
std::string_view groupedBy(std::string_view trimmedOwner) {
    std::string_view g = trimmedOwner.substr(0, kGroupedBy);
    while (!g.empty() && g.back() == ' ') g.remove_suffix(1);
    return g;
}
}  // namespace

void LinesByOwner::add(const WorkFiles& s, long from) {
    const long n = countOf(s, F_LINEA);
    if (from > n) return;
    const size_t len = static_cast<size_t>(workFileRecordLength(F_LINEA));
    // Room grows by half again at least, so that lines added a few at a
    // time are not copied whole each time.
    const size_t wanted = static_cast<size_t>(n) * kKeyWidth;
    if (owners_.capacity() < wanted) owners_.reserve(std::max(wanted, owners_.capacity() + owners_.capacity() / 2));
    const uint8_t* rec = s.peek(F_LINEA, from);
    for (long i = from; i <= n; ++i, rec += len) {
        const char* k = reinterpret_cast<const char*>(rec) + kOwnerKeyAt;
        owners_.append(k, kKeyWidth);
        // Each line comes after every line grouped before it: the records
        // of a group stay in file order.
        size_t b = 0;
        while (b < kOwnerInKey && k[b] == ' ') ++b;
        if (b > kGroupedFrom) {
            // Where the owner's first characters reach past the key field (or
            // it has none in it), what it is grouped by depends on its last
            // characters: such lines are looked at for every owner.
            pastKey_.push_back(i);
            continue;
        }
        // The owner's first kGroupedBy characters lie in the key field: with
        // blanks after them, the owner ends there (its last characters are
        // blanks) or it has blanks inside, and either way they start it.
        byOwner_[ownerHash(groupedBy(std::string_view(k + b, kGroupedBy)))].push_back(i);
    }
}

void LinesByOwner::refresh(const WorkFiles& s) {
    const long n = countOf(s, F_LINEA);
    const long held = static_cast<long>(owners_.size() / kKeyWidth);
    bool kept = held <= n;
    const uint64_t keys = s.keyEpoch(F_LINEA);
    // While no record's key field (its index and the owner's first
    // characters) has changed since the owners were compared, each line
    // stays in its group: a group depends on nothing else.
    if (kept && !(keys != 0 && keys == keyEpoch_)) {
        const size_t len = static_cast<size_t>(workFileRecordLength(F_LINEA));
        const uint8_t* rec = n > 0 ? s.peek(F_LINEA, 1) : nullptr;
        for (long i = 1; kept && i <= held; ++i, rec += len)
            kept = std::memcmp(rec + kOwnerKeyAt, owners_.data() + static_cast<size_t>(i - 1) * kKeyWidth, kKeyWidth) ==
                   0;
    }
    keyEpoch_ = keys;
    if (!kept) {
        owners_.clear();
        pastKey_.clear();
        byOwner_.clear();
        add(s, 1);
        return;
    }
    add(s, held + 1);
}

void LinesByOwner::findLineAfterWhile(Context& c) const {
    WorkFiles& s = c.store;
    const float falseLine = s.WhileBuffer.FalseLine;
    const std::string_view owner = trimmedView(c.mesa.LineOwnerKey);
    // The records of the owner's group and those looked at for every owner,
    // taken together in file order: the first that matches is the scan's
    // first match.
    static const std::vector<long> kNone;
    const auto group = byOwner_.find(ownerHash(groupedBy(owner)));
    const std::vector<long>& grouped = group != byOwner_.end() ? group->second : kNone;
    auto g = grouped.begin(), p = pastKey_.begin();
    while (g != grouped.end() || p != pastKey_.end()) {
        const long n = p == pastKey_.end() || (g != grouped.end() && *g < *p) ? *g++ : *p++;
        const uint8_t* rec = s.peek(F_LINEA, n);
        if (rec && getF32(rec + kLineIndexAt) > falseLine && keyEquals(rec, kOwnerKeyAt, owner)) {
            s.get(F_LINEA, n);
            c.mesa.Found = 1;
            return;
        }
    }
    leaveAtEnd(s, F_LINEA);
    c.mesa.Found = 0;
}

void extraeiren(Context& c) {
    const std::string& in = c.g.StripInput;
    size_t i = 0;
    while (i < in.size() && static_cast<unsigned char>(in[i]) <= 32) ++i;
    c.g.StripResult = in.substr(i);
}

// ---------------------------------------------------------------------------
// Range queries and extents

void FindBranchSide(Context& c) {
    Mesa& m = c.mesa;
    WorkFiles& s = c.store;
    m.Found = 1;
    m.SearchKey = "1";
    if (s.ElementBuffer.Key.trimmed().size() <= 1) return;

    // Walk up the key path; the first key that names no element ends it.
    do {
        m.SearchKey = withoutLast(s.ElementBuffer.Key.trimmed());
        FindElementByKey(c);
    } while (m.Found == 1);

    const std::string stem = m.SearchKey;
    if (stem.size() > 1) {
        m.BranchSide = stem.back() == '1' ? "derecha" : "izquierda";
        m.SidePrefixKey = stem;
        m.SearchKey = withoutLast(stem);
        FindElementByKey(c);
        m.SearchKey.clear();
        return;
    }
    // No IF side on the way up: the walk passed the top level, and the lookup of
    // the empty key left the start symbol selected. A missing one-character key
    // ends the same way.
    if (!stem.empty()) {
        m.SearchKey.clear();
        FindElementByKey(c);
    }
}

// Half the width of an element of the kind given, read from its kind record
// into that record's buffer; the start and end symbols and CASE options have
// none of their own and keep the width last found.
float HalfWidthOfKind(WorkFiles& s, int kind, long kindRec, float last) {
    switch (kind) {
        case 2: s.get(F_TRABAJ, kindRec); return s.ProcessBuffer.Width / 2.0f;
        case 3: s.get(F_IF, kindRec); return s.IfBuffer.Width / 2.0f;
        case 4: s.get(F_WHILE, kindRec); return s.WhileBuffer.Width / 2.0f;
        case 5: s.get(F_REPIT, kindRec); return s.RepeatBuffer.Width / 2.0f;
        case 7: s.get(F_CASOG, kindRec); return s.CaseBuffer.Width / 2.0f;
        case 9: s.get(F_FOR, kindRec); return s.ForBuffer.Width / 2.0f;
        default: return last;
    }
}

void FindSubtreeRightX(Context& c) {
    Mesa& m = c.mesa;
    WorkFiles& s = c.store;
    m.SubtreeRightX = 0;
    const std::string_view trimmed = trimmedView(m.SubtreeKey);
    if (trimmed.empty()) return;  // no key, no subtree: nothing is read

    const std::string next = NextSibling(trimmed);
    // Record keys are compared whole, blanks included, with the key padded as a
    // record stores it, so the key's own element lies below the range.
    const std::string low = KeyText(m.SubtreeKey).str();

    // Most keys lie outside the range by their first eight characters, read
    // as one number: below the low end's, or past the next sibling's first
    // (up to eight) characters. The others are compared whole.
    const uint64_t lowWord = leadingWord(low);
    const size_t nextFirst = std::min<size_t>(8, next.size());
    const int past = 64 - 8 * static_cast<int>(nextFirst);  // bits of the number past them
    const uint64_t nextWord = nextFirst > 0 ? leadingWord(next) >> past : 0;

    // The first element in the range sets the edge: the subtree of a chart
    // left of the canvas's edge lies at X below 0.
    std::optional<int32_t> rightX;
    int16_t kindAtRight = 0;
    const long n = countOf(s, F_GENER);
    for (long i = 1; i <= n; ++i) {
        const uint8_t* rec = s.peek(F_GENER, i);
        const std::string_view k = rawKey(rec);
        const uint64_t word = leadingWord(k);
        if (word < lowWord || (nextFirst > 0 && (word >> past) > nextWord)) continue;
        if (!(low < k && k < next)) continue;
        const float x = getF32(rec + kXAt);
        if (!rightX || static_cast<double>(x) >= static_cast<double>(*rightX)) {
            rightX = roundToInt32(x);
            kindAtRight = getI16(rec + kKindAt);
        }
    }
    if (kindAtRight == 3) *rightX += 700;
    m.SubtreeRightX = rightX.value_or(0);
    leaveAtEnd(s, F_GENER);
}

void FindChartBottom(Context& c) {
    WorkFiles& s = c.store;
    const std::string key = s.ElementBuffer.Key.str();
    int32_t bottom = 0;
    const long n = countOf(s, F_GENER);
    for (long i = 1; i <= n; ++i) {
        const float y = getF32(s.peek(F_GENER, i) + kYAt);
        if (static_cast<double>(y) > static_cast<double>(bottom)) bottom = roundToInt32(y);
    }
    c.mesa.ChartBottom = bottom;
    // The lookup reads "gener.DAT" from record 1 again, so it alone decides
    // where the file and its buffer end.
    c.mesa.SearchKey = key;
    FindElementByKey(c);
}

}  // namespace tz
