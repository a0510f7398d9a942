#include "store/ProjectText.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "state/Records.h"

namespace tz {

namespace {
constexpr FieldSpec T(uint16_t off, uint16_t width) { return {FieldType::Text, off, width, false}; }
constexpr FieldSpec P(uint16_t off, uint16_t width) { return {FieldType::Text, off, width, true}; }
constexpr FieldSpec I(uint16_t off) { return {FieldType::Int16, off, 2, false}; }
constexpr FieldSpec F(uint16_t off) { return {FieldType::Float, off, 4, false}; }
}  // namespace

namespace {
// Offsets are those of the record layouts (state/Records.cpp); the order is each
// section's own and differs from the record's in several sections.
constexpr std::array<SectionLayout, 11> kSections = {{
    // gener.DAT: Key, X, Y, Kind, ControlIndex, RecordNumber, Hidden, CaptionIndex
    {F_GENER, '*', 8, {T(0, 55), F(55), F(59), I(63), I(65), I(67), I(69), I(71)}},
    // TRABAJ.DAT: Key, Text, Spare, InLine, Width, Height, OutLine, ElementRecordNumber
    {F_TRABAJ, '*', 8, {T(0, 55), P(55, 200), I(255), F(257), I(265), I(267), F(261), I(269)}},
    // FOR.DAT: Key, Condition, Width, Height, JoinLine, InLine, TrueLine, FalseLine, CloseY, ElementRecordNumber
    {F_FOR, '*', 10, {T(0, 55), T(55, 70), I(125), I(127), F(141), F(129), F(133), F(137), F(145), I(149)}},
    // IF.DAT: the record's own order
    {F_IF, '*', 10, {T(0, 55), T(55, 70), I(125), I(127), F(129), F(133), F(137), F(141), F(145), I(149)}},
    // WHILE.DAT: Key, InLine, TrueLine, FalseLine, JoinLine, Width, Height, CloseY, Condition, ElementRecordNumber
    {F_WHILE, '*', 10, {T(0, 55), F(129), F(133), F(137), F(141), I(125), I(127), F(145), T(55, 70), I(149)}},
    // REPIT.DAT: the record's own order
    {F_REPIT, '*', 11,
     {T(0, 55), F(55), F(59), I(63), I(65), F(67), F(71), F(75), F(79), T(83, 70), I(153)}},
    // INIFI.DAT: Key, SymbolType, Width, Height, InLine, OutLine, Title
    {F_INIFI, '*', 7, {T(0, 55), I(55), I(57), I(59), F(91), F(95), T(61, 30)}},
    // LINEA.DAT: LineIndex, X1, X2, Y1, Y2, Spare, OwnerKey, NextLink
    {F_LINEA, '.', 8, {F(0), F(114), F(122), F(118), F(126), I(130), T(4, 55), T(59, 55)}},
    // CASOG.DAT: Key, Selector, BranchCount, ExitLine, InLine, OutLine, Width, Height, CloseY,
    // ElementRecordNumber, NextBranchX, Side
    {F_CASOG, '*', 12,
     {T(0, 55), T(55, 15), I(70), F(84), F(76), F(80), I(72), I(74), F(88), I(92), F(94), T(98, 1)}},
    // CASOE.DAT: Key, Value, Closed, InLine, OutLine, Width, Height, CloseY, ElementRecordNumber
    // (CloseLine is not carried)
    {F_CASOE, '*', 9, {T(0, 55), T(55, 30), I(85), F(87), F(91), I(99), I(101), F(103), I(107)}},
    // TRABAUX.DAT: Key, Text, PieceNumber
    {F_TRABAUX, '*', 3, {T(0, 55), P(55, 200), I(255)}},
}};
}  // namespace

const std::array<SectionLayout, 11> kProjectSections = kSections;

std::string FormatInt16(int16_t v) {
    char buf[8];
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<int>(v));
    return std::string(buf, r.ptr);
}

std::string FormatFloat(float v) {
    // A work file written by this program holds no such value; a file that does
    // must still give a project text that reads back.
    if (!std::isfinite(v) || v == 0.0f) return "0";
    char buf[32];
    // std::to_chars never looks at the locale: the point is always ".".
    auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v), std::chars_format::general, 7);
    std::string s(buf, r.ptr);
    for (char& ch : s)
        if (ch == 'e') ch = 'E';
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    return s;
}

namespace {
// The text of a number, written at `p`; the end of what was written.
[[gnu::always_inline]] inline char* writeInteger(char* p, long v) {
    // Two digits at a time, for the numbers a chart is made of.
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    if (v < 0) {
        if (v <= -100000000) return std::to_chars(p, p + 24, v).ptr;
        *p++ = '-';
        v = -v;
    } else if (v >= 100000000) {
        return std::to_chars(p, p + 24, v).ptr;
    }
    unsigned u = static_cast<unsigned>(v);
    const int digits = u < 10         ? 1
                       : u < 100      ? 2
                       : u < 1000     ? 3
                       : u < 10000    ? 4
                       : u < 100000   ? 5
                       : u < 1000000  ? 6
                       : u < 10000000 ? 7
                                      : 8;
    char* e = p + digits;
    char* q = e;
    while (u >= 100) {
        const unsigned pair = (u % 100) * 2;
        u /= 100;
        *--q = kPairs[pair + 1];
        *--q = kPairs[pair];
    }
    if (u >= 10) {
        *--q = kPairs[u * 2 + 1];
        *--q = kPairs[u * 2];
    } else {
        *--q = static_cast<char>('0' + u);
    }
    return e;
}
char* writeFloat(char* p, float v) {
    // Positions and line indexes are whole numbers below 1E+07 nearly always:
    // seven significant digits write them as they are. (Neither a NaN nor an
    // infinity is below 1E+07; a zero of either sign is "0".)
    if (std::fabs(v) < 1e7f) {
        const long whole = static_cast<long>(v);
        if (whole != 0 && static_cast<float>(whole) == v) return writeInteger(p, whole);
    }
    const std::string s = FormatFloat(v);
    std::memcpy(p, s.data(), s.size());
    return p + s.size();
}

[[gnu::always_inline]] inline char* writeField(char* p, const FieldSpec& f, const uint8_t* rec) {
    switch (f.type) {
        case FieldType::Int16: return writeInteger(p, getI16(rec + f.offset));
        case FieldType::Float: return writeFloat(p, getF32(rec + f.offset));
        case FieldType::Text: {
            const char* t = reinterpret_cast<const char*>(rec + f.offset);
            size_t a = 0, e = f.width;
            if (!f.keepLeadingBlanks)
                while (a < e && t[a] == ' ') ++a;
            // Most of a field is the blanks that fill it out: eight at a time.
            constexpr uint64_t kBlanks = 0x2020202020202020ull;
            for (uint64_t word; e >= a + 8; e -= 8) {
                std::memcpy(&word, t + e - 8, 8);
                if (word != kBlanks) break;
            }
            while (e > a && t[e - 1] == ' ') --e;
            std::memcpy(p, t + a, e - a);
            return p + (e - a);
        }
    }
    return p;
}

// The most a field's text can take: a text its width, a number 13 characters
// ("-1.234568E+07").
constexpr size_t fieldRoom(const FieldSpec& f) { return f.type == FieldType::Text ? f.width : 13; }
}  // namespace

void AppendFieldText(std::string& out, const FieldSpec& f, const uint8_t* rec) {
    char buf[kRecordItemRoom];
    out.append(buf, writeField(buf, f, rec));
}

char* WriteRecordItem(char* out, const SectionLayout& s, const uint8_t* rec) {
    char* p = out + 4;
    *p++ = s.mark;
    for (int i = 0; i < s.fieldCount; ++i) {
        p = writeField(p, s.fields[static_cast<size_t>(i)], rec);
        *p++ = kFieldEnd;
    }
    // The longest record item (a process record: 55 + 200 texts, six numbers)
    // stays far below the 16-bit length.
    const size_t len = static_cast<size_t>(p - out) - 4;
    out[0] = static_cast<char>(kItemTag & 0xFF);
    out[1] = static_cast<char>(kItemTag >> 8);
    out[2] = static_cast<char>(len & 0xFF);
    out[3] = static_cast<char>((len >> 8) & 0xFF);
    return p;
}

void AppendRecordItem(std::string& out, const SectionLayout& s, const uint8_t* rec) {
    char buf[kRecordItemRoom];
    out.append(buf, WriteRecordItem(buf, s, rec));
}

void AppendSectionEndItem(std::string& out) {
    out.append({static_cast<char>(kItemTag & 0xFF), static_cast<char>(kItemTag >> 8), 1, 0, kSectionEnd});
}

namespace {
constexpr size_t longestRecordItem() {
    size_t longest = 0;
    for (const SectionLayout& s : kSections) {
        size_t item = 5;
        for (int i = 0; i < s.fieldCount; ++i) item += fieldRoom(s.fields[static_cast<size_t>(i)]) + 1;
        longest = item > longest ? item : longest;
    }
    return longest;
}
static_assert(longestRecordItem() <= kRecordItemRoom, "a record item may not fit kRecordItemRoom");
}  // namespace

std::string BuildProjectText(const WorkFiles& w) {
    std::string out;
    // Room for the whole text at once: no record item is longer than its
    // header, its texts and 13 characters and a mark for each number.
    size_t room = 64;
    for (const SectionLayout& s : kProjectSections) {
        size_t item = 5;
        for (int i = 0; i < s.fieldCount; ++i) {
            const FieldSpec& f = s.fields[static_cast<size_t>(i)];
            item += (f.type == FieldType::Text ? f.width : 13) + 1;
        }
        room += item * static_cast<size_t>(w.recordCount(s.file)) + 5;
    }
    out.reserve(room);
    for (const SectionLayout& s : kProjectSections) {
        long n = w.recordCount(s.file);
        for (long i = 1; i <= n; ++i) AppendRecordItem(out, s, w.peek(s.file, i));
        AppendSectionEndItem(out);
    }
    return out;
}

}  // namespace tz
