// Reading a project text back into records.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "store/ProjectText.h"
#include "store/Records.h"

namespace tz {

long ParsedProject::recordCount(size_t section) const {
    int len = workFileRecordLength(kProjectSections[section].file);
    return static_cast<long>(sections[section].size()) / len;
}

bool ReadNumber(std::string_view text, double& value) {
    std::string s;
    s.reserve(text.size());
    for (char ch : text)
        if (ch != ' ' && ch != '\t' && ch != '\n') s += ch;
    size_t i = 0;
    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') num += '-';
        ++i;
    }
    size_t digits = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') num += s[i++], ++digits;
    if (i < s.size() && s[i] == '.') {
        size_t dot = i++;
        size_t frac = 0;
        std::string f = ".";
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') f += s[i++], ++frac;
        if (frac > 0) num += f, digits += frac;
        else i = dot + 1;
    }
    if (digits == 0) {
        value = 0;
        return true;
    }
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        size_t j = i + 1;
        std::string e = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) e += s[j++];
        size_t ed = 0;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9') e += s[j++], ++ed;
        if (ed > 0) num += e;
    }
    double v = 0;
    auto r = std::from_chars(num.data(), num.data() + num.size(), v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is no number a field can hold.
        // Tell them apart by the decimal magnitude.
        long exp = 0;
        size_t epos = num.find('e');
        if (epos != std::string::npos) exp = std::strtol(num.c_str() + epos + 1, nullptr, 10);
        std::string mant = num.substr(0, epos);
        size_t dot = mant.find('.');
        std::string ip = mant.substr(mant[0] == '-' ? 1 : 0, dot == std::string::npos ? std::string::npos
                                                                    : dot - (mant[0] == '-' ? 1 : 0));
        size_t nz = ip.find_first_not_of('0');
        long mag = nz == std::string::npos ? -1 : static_cast<long>(ip.size() - nz) - 1;
        if (mag + exp < 0) {
            value = 0;
            return true;
        }
        return false;
    }
    if (r.ec != std::errc()) return false;
    value = v;
    return true;
}

namespace {

// Field 1 keeps the bytes of the key range only, and the record mark starts it
// over: blanks, control characters, "-" and (outside the connector lines)
// bytes from 160 on never reach a key.
std::string firstFieldText(std::string_view raw, const SectionSpec& s) {
    const unsigned hi = s.file == F_LINEA ? 255 : 159;
    std::string out;
    for (char ch : raw) {
        unsigned b = static_cast<unsigned char>(ch);
        if (ch == s.mark) out.clear();
        else if (b >= 48 && b <= hi) out += ch;
    }
    return out;
}

bool storeField(const FieldSpec& f, std::string_view text, uint8_t* rec) {
    switch (f.type) {
        case FieldType::Text: {
            size_t a = 0, e = text.size();
            if (!f.keepLeadingBlanks)
                while (a < e && text[a] == ' ') ++a;
            while (e > a && text[e - 1] == ' ') --e;
            size_t n = std::min<size_t>(e - a, f.width);
            std::memcpy(rec + f.offset, text.data() + a, n);
            std::memset(rec + f.offset + n, ' ', f.width - n);
            return true;
        }
        case FieldType::Int16: {
            double v;
            if (!ReadNumber(text, v)) return false;
            double r = std::nearbyint(v);  // a half goes to the even neighbour
            if (r < -32768.0 || r > 32767.0) return false;
            putI16(rec + f.offset, static_cast<int16_t>(r));
            return true;
        }
        case FieldType::Float: {
            double v;
            if (!ReadNumber(text, v)) return false;
            // The largest single is written as "3.402823E+38" and may be read
            // back a little above it; what lies beyond that is no single.
            constexpr double kMax = std::numeric_limits<float>::max();
            if (std::fabs(v) > kMax && std::fabs(v) <= 3.402824e38) v = v < 0 ? -kMax : kMax;
            float x = static_cast<float>(v);
            if (!std::isfinite(x)) return false;
            putF32(rec + f.offset, x);
            return true;
        }
    }
    return false;
}

bool parseRecordItem(std::string_view item, const SectionSpec& s, std::string& section) {
    if (item.find(kSectionEnd) != std::string_view::npos) return false;
    if (item.empty() || item.back() != kFieldEnd) return false;
    int len = workFileRecordLength(s.file);
    // Every carried field is assigned below; the one field the text does not
    // carry (an option's CloseLine) is 0, as on a new option.
    std::string rec(static_cast<size_t>(len), '\0');
    uint8_t* r = reinterpret_cast<uint8_t*>(rec.data());
    size_t start = 0;
    for (int i = 0; i < s.fieldCount; ++i) {
        size_t end = item.find(kFieldEnd, start);
        if (end == std::string_view::npos) return false;
        std::string_view raw = item.substr(start, end - start);
        const FieldSpec& f = s.fields[static_cast<size_t>(i)];
        bool ok = i == 0 ? storeField(f, firstFieldText(raw, s), r) : storeField(f, raw, r);
        if (!ok) return false;
        start = end + 1;
    }
    if (start != item.size()) return false;  // more fields than the section has
    section += rec;
    return true;
}

// What the scene needs of the elements: the start symbol first, and image and
// caption indices from 1 on (index 0 is each array's template).
bool checkElements(const ParsedProject& p) {
    const std::string& g = p.sections[0];
    long n = p.recordCount(0);
    if (n < 1) return false;
    for (long i = 0; i < n; ++i) {
        ElementRecord e;
        e.fromBytes(reinterpret_cast<const uint8_t*>(g.data()) + i * ElementRecord::Length);
        if (i == 0 && (e.Kind != 6 || e.ControlIndex != 1)) return false;
        if (e.Kind >= 2 && e.Kind <= 9) {
            if (e.ControlIndex < 1) return false;
            if (e.Kind != 6 && e.CaptionIndex < 1) return false;
        }
    }
    // Line indices name controls of the scene, which the 16-bit links bound.
    const std::string& l = p.sections[7];
    for (long i = 0; i < p.recordCount(7); ++i) {
        float idx = getF32(reinterpret_cast<const uint8_t*>(l.data()) + i * ConnectorRecord::Length);
        if (idx > 32767.0f) return false;
    }
    return true;
}

}  // namespace

bool ParseProjectText(std::string_view text, ParsedProject& out) {
    for (auto& s : out.sections) s.clear();
    size_t pos = 0, section = 0;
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
        if (!parseRecordItem(item, kProjectSections[section], out.sections[section])) return false;
    }
    return checkElements(out);
}

}  // namespace tz
