// Reading a project text back into records.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <vector>

#include "store/ChartExtent.h"
#include "store/KeyOrder.h"
#include "store/KeyTree.h"
#include "store/RecordBytes.h"
#include "store/ProjectText.h"
#include "state/Records.h"

namespace tz {

long ParsedProject::recordCount(size_t section) const {
    int len = workFileRecordLength(kProjectSections[section].file);
    return static_cast<long>(sections[section].size()) / len;
}

namespace {

// A number text taken apart: the value is ±digits × 10^scale, where the digits
// have neither leading nor trailing zeros (none at all: the value is 0).
struct Decimal {
    bool negative = false;
    std::string digits;
    long long scale = 0;
    // The power of ten of the first digit: the value lies in [10^m, 10^(m+1)).
    long long magnitude() const { return scale + static_cast<long long>(digits.size()) - 1; }
};

// Blanks, tabs and line feeds are skipped wherever they stand; then a sign,
// digits, a "." with digits and an exponent; the first character that cannot
// continue the number ends it. However many digits the text or its exponent
// has, nothing overflows: an exponent beyond any field stays beyond it.
Decimal takeApart(std::string_view text) {
    std::string s;
    s.reserve(text.size());
    for (char ch : text)
        if (ch != ' ' && ch != '\t' && ch != '\n') s += ch;
    auto digit = [&](size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; };
    Decimal d;
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) d.negative = s[i++] == '-';
    std::string all;
    size_t count = 0;
    while (digit(i)) all += s[i++], ++count;
    long long fraction = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (digit(i)) all += s[i++], ++fraction, ++count;
    }
    if (count == 0) return Decimal{};  // no number at all
    long long exponent = 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        size_t j = i + 1;
        bool minus = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) minus = s[j++] == '-';
        constexpr long long kFar = 1'000'000'000'000'000LL;  // far beyond every field, and no overflow
        while (digit(j)) {
            if (exponent < kFar) exponent = exponent * 10 + (s[j] - '0');
            ++j;
        }
        if (minus) exponent = -exponent;
    }
    const size_t first = all.find_first_not_of('0');
    if (first == std::string::npos) {
        d.digits.clear();  // zero, with its sign
        return d;
    }
    const size_t last = all.find_last_not_of('0');
    d.digits = all.substr(first, last + 1 - first);
    d.scale = exponent - fraction + static_cast<long long>(all.size() - 1 - last);
    return d;
}

// The digits in the form std::from_chars reads, for a value whose magnitude
// lies within a few hundred powers of ten.
std::string plainText(const Decimal& d) {
    return (d.negative ? "-" : "") + d.digits + "e" + std::to_string(d.scale);
}

bool toDouble(const Decimal& d, double& value) {
    const double zero = d.negative ? -0.0 : 0.0;
    if (d.digits.empty() || d.magnitude() < -400) {
        value = zero;  // below the smallest double: 0
        return true;
    }
    if (d.magnitude() > 400) return false;
    const std::string t = plainText(d);
    double v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        if (d.magnitude() < 0) {
            value = zero;
            return true;
        }
        return false;
    }
    if (r.ec != std::errc()) return false;
    value = v;
    return true;
}

// The nearest single to the exact value (not through a double, which could
// round twice). The largest single is written as "3.402823E+38" and may be read
// back a little above it; what lies beyond "3.402824E+38" is no single.
bool toFloat(const Decimal& d, float& value) {
    const float zero = d.negative ? -0.0f : 0.0f;
    if (d.digits.empty() || d.magnitude() < -50) {
        value = zero;  // below the smallest single: 0
        return true;
    }
    if (d.magnitude() > 38) return false;
    double wide;
    if (!toDouble(d, wide)) return false;
    constexpr double kMax = std::numeric_limits<float>::max();
    if (std::fabs(wide) > kMax) {
        if (std::fabs(wide) > 3.402824e38) return false;
        value = d.negative ? -std::numeric_limits<float>::max() : std::numeric_limits<float>::max();
        return true;
    }
    const std::string t = plainText(d);
    float v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (r.ec == std::errc::result_out_of_range) v = zero;  // below the smallest single
    else if (r.ec != std::errc() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

// The exact value rounded to the nearest integer, a half to the even
// neighbour; false outside 16 bits.
bool toInt16(const Decimal& d, int16_t& value) {
    if (d.digits.empty()) {
        value = 0;
        return true;
    }
    const long long n = static_cast<long long>(d.digits.size());
    const long long whole = n + d.scale;  // digits before the point
    if (whole > 5) return false;          // 100000 or more
    long long v = 0;
    for (long long i = 0; i < whole; ++i) v = v * 10 + (i < n ? d.digits[static_cast<size_t>(i)] - '0' : 0);
    if (whole >= 0 && whole < n) {
        // The first digit after the point decides; the digits carry no
        // trailing zeros, so any digit after it lies above the half.
        const int next = d.digits[static_cast<size_t>(whole)] - '0';
        const bool more = whole + 1 < n;
        if (next > 5 || (next == 5 && (more || v % 2 == 1))) ++v;
    }
    if (d.negative) v = -v;
    if (v < -32768 || v > 32767) return false;
    value = static_cast<int16_t>(v);
    return true;
}

}  // namespace

bool ReadNumber(std::string_view text, double& value) { return toDouble(takeApart(text), value); }

namespace {

// Field 1 keeps the bytes of the key range only, and the record mark starts it
// over: blanks, control characters, "-" and (outside the connector lines)
// bytes from 160 on never reach a key.
// `out` is the caller's, so that its room serves every record.
std::string_view firstFieldText(std::string_view raw, const SectionLayout& s, std::string& out) {
    const unsigned hi = s.file == F_LINEA ? 255 : 159;
    out.clear();
    for (char ch : raw) {
        unsigned b = static_cast<unsigned char>(ch);
        if (ch == s.mark) out.clear();
        else if (b >= 48 && b <= hi) out += ch;
    }
    return out;
}

// A number written as a plain whole number (blanks around it, a "-" and at
// most seven digits, not zero) is read at once: it has the same value in every
// field. Any other text takes the full reading.
bool plainWholeNumber(std::string_view text, long& value) {
    size_t a = 0, e = text.size();
    while (a < e && text[a] == ' ') ++a;
    while (e > a && text[e - 1] == ' ') --e;
    const bool minus = a < e && text[a] == '-';
    if (minus) ++a;
    if (a == e || e - a > 7) return false;
    long v = 0;
    for (size_t i = a; i < e; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
    }
    if (v == 0) return false;  // a zero keeps its sign
    value = minus ? -v : v;
    return true;
}

// The text of a line index after the record mark: digits alone, at most five.
bool plainLineIndex(std::string_view raw, char mark) {
    const size_t at = raw.rfind(mark);
    const std::string_view digits = at == std::string_view::npos ? raw : raw.substr(at + 1);
    if (digits.empty() || digits.size() > 5) return false;
    for (char ch : digits)
        if (ch < '0' || ch > '9') return false;
    return true;
}

bool storeField(const FieldSpec& f, std::string_view text, uint8_t* rec) {
    long whole;
    if (f.type != FieldType::Text && plainWholeNumber(text, whole)) {
        if (f.type == FieldType::Float) {
            putF32(rec + f.offset, static_cast<float>(whole));  // exact below 2^24
            return true;
        }
        if (whole < -32768 || whole > 32767) return false;
        putI16(rec + f.offset, static_cast<int16_t>(whole));
        return true;
    }
    switch (f.type) {
        case FieldType::Text: {
            // Trailing blanks go (eight at a time through long runs); leading
            // ones unless the field keeps them.
            const std::string_view kept = TrimmedView(text);
            size_t a = f.keepLeadingBlanks ? 0 : static_cast<size_t>(kept.data() - text.data());
            size_t e = kept.empty() ? (f.keepLeadingBlanks ? 0 : a) : static_cast<size_t>(kept.data() - text.data()) + kept.size();
            size_t n = std::min<size_t>(e - a, f.width);
            std::memcpy(rec + f.offset, text.data() + a, n);
            std::memset(rec + f.offset + n, ' ', f.width - n);
            return true;
        }
        case FieldType::Int16: {
            int16_t v;
            if (!toInt16(takeApart(text), v)) return false;
            putI16(rec + f.offset, v);
            return true;
        }
        case FieldType::Float: {
            float x;
            if (!toFloat(takeApart(text), x)) return false;
            putF32(rec + f.offset, x);
            return true;
        }
    }
    return false;
}

bool parseRecordItem(std::string_view item, const SectionLayout& s, std::string& section, std::string& scratch) {
    if (item.find(kSectionEnd) != std::string_view::npos) return false;
    if (item.empty() || item.back() != kFieldEnd) return false;
    int len = workFileRecordLength(s.file);
    // Every carried field is assigned below; the one field the text does not
    // carry (an option's CloseLine) is 0 here, and the loading finds it again
    // from the option's closing lines.
    const size_t at = section.size();
    section.resize(at + static_cast<size_t>(len), '\0');
    uint8_t* r = reinterpret_cast<uint8_t*>(section.data() + at);
    size_t start = 0;
    for (int i = 0; i < s.fieldCount; ++i) {
        size_t end = item.find(kFieldEnd, start);
        if (end == std::string_view::npos) return false;
        std::string_view raw = item.substr(start, end - start);
        const FieldSpec& f = s.fields[static_cast<size_t>(i)];
        // A connector's line index is written as a plain whole number: a text
        // that only turns into one once the key rule drops its other bytes
        // ("2.5", "-3", "1E+01", " 1 2") is refused, not read as another index.
        if (i == 0 && s.file == F_LINEA && !plainLineIndex(raw, s.mark)) return false;
        bool ok = i == 0 ? storeField(f, firstFieldText(raw, s, scratch), r) : storeField(f, raw, r);
        if (!ok) return false;
        start = end + 1;
    }
    return start == item.size();  // no more fields than the section has
}

// The section of work file f in a project text (past the last for no work file).
size_t sectionOf(int f) {
    size_t s = 0;
    while (s < kProjectSections.size() && kProjectSections[s].file != f) ++s;
    return s;
}

// The number of records of work file f in the parsed text.
long recordsOf(const ParsedProject& p, int f) {
    const size_t s = sectionOf(f);
    return s < kProjectSections.size() ? p.recordCount(s) : 0;
}

// The highest index of the file's connector lines (0 when it holds none). The
// reader drops a "-" from the index's text, so no index is below 0.
float highestLineIndex(const ParsedProject& p) {
    const size_t s = sectionOf(F_LINEA);
    const auto* bytes = reinterpret_cast<const uint8_t*>(p.sections[s].data());
    float highest = 0;
    for (long i = 0; i < p.recordCount(s); ++i) highest = std::max(highest, getF32(bytes + i * ConnectorRecord::Length));
    return highest;
}

// Each image and each caption of the scene belongs to one element: no two
// elements share an index of one control array, and every index lies within
// the number of elements that use that array, as the presses give them out
// (one more for each new element). Indices beyond it would set a counter the
// next press cannot go on from.
bool checkControlIndices(const uint8_t* g, long n) {
    // The arrays: the images of each kind (a REPEAT's tail shares its head's
    // index), the start and end symbols, the process boxes, the captions.
    enum { kBoxes = 10, kCaptions = 11, kArrays = 12 };
    std::vector<int> indices[kArrays];
    for (long i = 0; i < n; ++i) {
        const uint8_t* e = g + i * ElementRecord::Length;
        const int kind = getI16(e + bytes::element::Kind);
        indices[kind].push_back(getI16(e + bytes::element::ControlIndex));
        if (kind == 2) indices[kBoxes].push_back(getI16(e + bytes::element::CaptionIndex));
        else if (kind != 6) indices[kCaptions].push_back(getI16(e + bytes::element::CaptionIndex));
    }
    for (std::vector<int>& v : indices) {
        std::sort(v.begin(), v.end());
        if (std::adjacent_find(v.begin(), v.end()) != v.end()) return false;
        if (!v.empty() && v.back() > static_cast<int>(v.size())) return false;
    }
    return true;
}

// No two connector records hold one line index: each draws its own line.
bool checkLineIndicesUnique(const ParsedProject& p) {
    const size_t s = sectionOf(F_LINEA);
    const auto* bytes = reinterpret_cast<const uint8_t*>(p.sections[s].data());
    std::vector<float> seen;
    seen.reserve(static_cast<size_t>(p.recordCount(s)));
    for (long i = 0; i < p.recordCount(s); ++i) {
        const float v = getF32(bytes + i * ConnectorRecord::Length);
        if (v > 0) seen.push_back(v);
    }
    std::sort(seen.begin(), seen.end());
    return std::adjacent_find(seen.begin(), seen.end()) == seen.end();
}

// What the scene needs of the elements, and that the parts of the text agree:
// the start symbol first; every element of a known kind, with its record
// inside its kind file; and image and caption indices from 1 on (index 0 is
// each array's template). The keys are checked apart (store/KeyTree.h).
bool checkElements(const ParsedProject& p, float highestLine) {
    const auto* g = reinterpret_cast<const uint8_t*>(p.sections[0].data());
    long n = p.recordCount(0);
    if (n < 1) return false;
    long kindRecords[10] = {};
    for (int k = 0; k < 10; ++k)
        if (const int f = kindFile(k)) kindRecords[k] = recordsOf(p, f);
    for (long i = 0; i < n; ++i) {
        const uint8_t* e = g + i * ElementRecord::Length;
        const int kind = getI16(e + bytes::element::Kind);
        const int control = getI16(e + bytes::element::ControlIndex);
        if (i == 0 && (kind != 6 || control != 1)) return false;
        if (kind < 0 || kind >= 10 || kindFile(kind) == 0) return false;
        const int number = getI16(e + bytes::element::RecordNumber);
        if (number < 1 || number > kindRecords[kind]) return false;
        if (control < 1) return false;
        if (kind != 6 && getI16(e + bytes::element::CaptionIndex) < 1) return false;
    }
    // Line indices name controls of the scene, which the 16-bit links bound.
    return highestLine <= 32767.0f && checkControlIndices(g, n);
}

// Whether the float at each of `offsets` in every record of work file f in
// the parsed text passes `ok`.
template <class Ok>
bool everyField(const ParsedProject& p, int f, std::initializer_list<size_t> offsets, Ok&& ok) {
    const size_t s = sectionOf(f);
    if (s == kProjectSections.size()) return true;
    const auto* bytes = reinterpret_cast<const uint8_t*>(p.sections[s].data());
    const size_t len = static_cast<size_t>(workFileRecordLength(kProjectSections[s].file));
    const long n = p.recordCount(s);
    for (long i = 0; i < n; ++i) {
        const uint8_t* r = bytes + static_cast<size_t>(i) * len;
        for (const size_t at : offsets)
            if (!ok(getF32(r + at))) return false;
    }
    return true;
}

// Every field that names a connector line names one the file holds, or none
// (0): the presses and the moving take these fields as indices of the scene's
// lines, so a value beyond them, or between two of them, comes from a file
// damaged or edited by hand. The lines' own indices are whole numbers too.
bool checkLineFields(const ParsedProject& p, float highest) {
    auto line = [highest](float v) { return v >= 0.0f && v <= highest && v == std::floor(v); };
    namespace b = bytes;
    const auto condition = {b::condition::InLine, b::condition::TrueLine, b::condition::FalseLine,
                            b::condition::JoinLine};
    return everyField(p, F_LINEA, {b::line::LineIndex}, line) &&
           everyField(p, F_TRABAJ, {b::process::InLine, b::process::OutLine}, line) &&
           everyField(p, F_IF, condition, line) && everyField(p, F_WHILE, condition, line) &&
           everyField(p, F_FOR, condition, line) &&
           everyField(p, F_REPIT, {b::repeat::InLine, b::repeat::BodyLine, b::repeat::ExitLine, b::repeat::CloseLine},
                      line) &&
           everyField(p, F_INIFI, {b::terminal::InLine, b::terminal::OutLine}, line) &&
           everyField(p, F_CASOG, {b::caseHead::InLine, b::caseHead::OutLine, b::caseHead::ExitLine}, line) &&
           everyField(p, F_CASOE, {b::option::InLine, b::option::OutLine}, line);
}

// Every position, line end and closing point lies within the farthest reach of
// a chart the program makes (store/ChartExtent.h): a coordinate beyond it, or
// one that is not a number, comes from a file damaged or edited by hand.
bool checkCoordinates(const ParsedProject& p) {
    auto within = [](float v) { return WithinChartExtent(v); };
    namespace b = bytes;
    return everyField(p, F_GENER, {b::element::X, b::element::Y}, within) &&
           everyField(p, F_LINEA, {b::line::X1, b::line::X2, b::line::Y1, b::line::Y2}, within) &&
           everyField(p, F_IF, {b::condition::CloseY}, within) &&
           everyField(p, F_WHILE, {b::condition::CloseY}, within) &&
           everyField(p, F_FOR, {b::condition::CloseY}, within) &&
           everyField(p, F_REPIT, {b::repeat::UntilY}, within) &&
           everyField(p, F_CASOG, {b::caseHead::CloseY, b::caseHead::NextBranchX}, within) &&
           everyField(p, F_CASOE, {b::option::CloseY}, within);
}

}  // namespace

// Room in each section for the records the text holds, counted from the
// items' headers alone, so that the records are copied in once.
static void reserveSections(std::string_view text, ParsedProject& out) {
    size_t pos = 0, section = 0, items = 0;
    while (section < kProjectSections.size() && text.size() - pos >= 4) {
        const auto* h = reinterpret_cast<const uint8_t*>(text.data() + pos);
        const size_t len = static_cast<size_t>(h[2] | (h[3] << 8));
        if (len > text.size() - pos - 4) break;
        if (len == 1 && text[pos + 4] == kSectionEnd) {
            out.sections[section].reserve(items * static_cast<size_t>(workFileRecordLength(kProjectSections[section].file)));
            ++section;
            items = 0;
        } else {
            ++items;
        }
        pos += 4 + len;
    }
}

bool ParseProjectText(std::string_view text, ParsedProject& out) {
    for (auto& s : out.sections) s.clear();
    reserveSections(text, out);
    size_t pos = 0, section = 0;
    std::string scratch;
    while (section < kProjectSections.size()) {
        if (pos == text.size()) {
            // The text may stop right after the last record of the last section.
            if (section == kProjectSections.size() - 1) break;
            return false;
        }
        if (text.size() - pos < 4) return false;
        const auto* h = reinterpret_cast<const uint8_t*>(text.data() + pos);
        if (h[0] != kItemTag || h[1] != 0) return false;
        size_t len = static_cast<size_t>(h[2] | (h[3] << 8));
        pos += 4;
        if (len > text.size() - pos) return false;
        std::string_view item = text.substr(pos, len);
        pos += len;
        if (item.size() == 1 && item[0] == kSectionEnd) {
            ++section;
            continue;
        }
        if (!parseRecordItem(item, kProjectSections[section], out.sections[section], scratch)) return false;
    }
    return ParsedProjectHoldsChart(out);
}

bool ParsedProjectHoldsChart(const ParsedProject& p) {
    const float highestLine = highestLineIndex(p);
    return checkElements(p, highestLine) && KeysFormChartTree(p) && checkCoordinates(p) &&
           checkLineFields(p, highestLine) && checkLineIndicesUnique(p);
}

}  // namespace tz
