/*
 * Converts text between single-byte Windows-1252 and UTF-8 in both directions, and checks whether
 * bytes form UTF-8 sequences. The table kHigh is the only place the two code pages differ: bytes
 * below 0x80 and from 0xA0 to 0xFF are the same number as their code point. Both converters go
 * through the same table, so a byte that is decoded and then encoded again comes back as itself.
 * Malformed UTF-8 input becomes '?' rather than failing.
 */
#include "platform/CodePage.h"

#include <cstdint>

namespace tz {
namespace {
// 0x80..0x9F; 0 marks the five unassigned codes, which map to themselves.
const uint16_t kHigh[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                            0x2039, 0x0152, 0, 0x017D, 0, 0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

// Picks the 1- to 4-byte UTF-8 form by the size of the code point; for example 0xE9 gives 0xC0|3 =
// 0xC3, then 0x80|0x29 = 0xA9.
void putUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}
}  // namespace

std::string cp1252ToUtf8(const std::string& bytes) {
    std::string out;
    // Bytes above 0x7F grow to two or three bytes, so a quarter extra is reserved as a guess to
    // spare most regrowth.
    out.reserve(bytes.size() + bytes.size() / 4);
    for (unsigned char c : bytes) {
        uint32_t cp = c;
        // Bytes outside 0x80..0x9F, and the unassigned ones marked 0, keep their own value as the
        // code point.
        if (c >= 0x80 && c <= 0x9F && kHigh[c - 0x80] != 0) cp = kHigh[c - 0x80];
        putUtf8(out, cp);
    }
    return out;
}

std::string utf8ToCp1252(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp;
        int len;
        if (c < 0x80) { cp = c; len = 1; }
        else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; len = 2; }
        else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; len = 3; }
        else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; len = 4; }
        else { out += '?'; ++i; continue; }
        // A sequence cut off by the end of the text gives a single '?' and ends the conversion.
        if (i + static_cast<size_t>(len) > s.size()) { out += '?'; break; }
        bool bad = false;
        for (int k = 1; k < len; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((d & 0xC0) != 0x80) { bad = true; break; }
            cp = (cp << 6) | (d & 0x3F);
        }
        // After a bad continuation byte only the lead byte is consumed, so the following bytes are
        // read again, each as a possible lead byte.
        if (bad) { out += '?'; ++i; continue; }
        i += static_cast<size_t>(len);
        if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF) ) { out += static_cast<char>(cp); continue; }
        char mapped = '?';
        for (int k = 0; k < 32; ++k)
            if (kHigh[k] == cp || (kHigh[k] == 0 && cp == static_cast<uint32_t>(0x80 + k))) { mapped = static_cast<char>(0x80 + k); break; }
        out += mapped;
    }
    return out;
}
// Checks only the lead-byte patterns and that each lead is followed by the right count of
// continuation bytes within the string.
bool isValidUtf8(const std::string& s) {
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0 || i + static_cast<size_t>(len) > s.size()) return false;
        for (int k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0xC0) != 0x80) return false;
        i += static_cast<size_t>(len);
    }
    return true;
}
}  // namespace tz
