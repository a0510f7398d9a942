/*
 * Implements the 1-based cuts and searches used by the line rules over std::string_view: each
 * converts a position by subtracting one before calling substr or find, and turns npos into 0.
 * Positions below their allowed range throw ConversionRuntimeError, which ends the run through the
 * driver. NormaliseLine chains three of the helpers in a fixed order.
 */
#include "conversion/ConversionText.h"

namespace tz::conv {

std::string Mid(std::string_view s, long n, long k) {
    if (n < 1 || k < 0) throw ConversionRuntimeError("invalid cut of a line");
    // Checked before substr, which would throw std::out_of_range for a start past the end; n equal
    // to the size still yields the last character, as in Mid("ELSE", 4, 1) giving "E".
    if (static_cast<size_t>(n) > s.size()) return {};
    return std::string(s.substr(static_cast<size_t>(n - 1), static_cast<size_t>(k)));
}

std::string From(std::string_view s, long n) {
    if (n < 1) throw ConversionRuntimeError("invalid cut of a line");
    if (static_cast<size_t>(n) > s.size()) return {};
    return std::string(s.substr(static_cast<size_t>(n - 1)));
}

std::string Left(std::string_view s, long k) {
    if (k < 0) throw ConversionRuntimeError("invalid cut of a line");
    return std::string(s.substr(0, static_cast<size_t>(k)));
}

long Pos(std::string_view s, std::string_view what, long start) {
    if (start < 1) start = 1;
    // For example, Pos("LOOP UNTIL", "UNTI", 4) searches from index 3, finds index 5 and returns
    // 6.
    if (static_cast<size_t>(start) > s.size() + 1) return 0;
    size_t p = s.find(what, static_cast<size_t>(start - 1));
    return p == std::string_view::npos ? 0 : static_cast<long>(p) + 1;
}

long LastPos(std::string_view s, std::string_view what) {
    size_t p = s.rfind(what);
    return p == std::string_view::npos ? 0 : static_cast<long>(p) + 1;
}

bool Holds(std::string_view s, std::string_view what) { return s.find(what) != std::string_view::npos; }

bool Begins(std::string_view s, std::string_view what) { return s.substr(0, what.size()) == what; }

std::string TrimBlanks(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && s[a] == ' ') ++a;
    while (b > a && s[b - 1] == ' ') --b;
    return std::string(s.substr(a, b - a));
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& ch : out) {
        unsigned char u = static_cast<unsigned char>(ch);
        // Each case maps one byte to one byte, so indexes into the result match the input.
        if (u >= 'a' && u <= 'z')
            u = static_cast<unsigned char>(u - 32);
        else if (u >= 0xE0 && u <= 0xFE && u != 0xF7)
            u = static_cast<unsigned char>(u - 0x20);
        else if (u == 0x9A)
            u = 0x8A;
        else if (u == 0x9C)
            u = 0x8C;
        else if (u == 0x9E)
            u = 0x8E;
        else if (u == 0xFF)
            u = 0x9F;
        ch = static_cast<char>(u);
    }
    return out;
}

std::string StripLeadingControls(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) <= 32) ++i;
    return std::string(s.substr(i));
}

// Trimming runs before the control strip, so a line that starts with a tab loses the tab and every
// blank or control after it.
std::string NormaliseLine(std::string_view s) { return StripLeadingControls(Upper(TrimBlanks(s))); }

bool EndsWithColon(std::string_view s) { return static_cast<long>(TrimBlanks(s).size()) == LastPos(s, ":"); }

std::string TextAfter(std::string_view s, char ch) {
    size_t p = s.find(ch);
    if (p == std::string_view::npos) return TrimBlanks(s);
    return TrimBlanks(s.substr(p + 1));
}

}  // namespace tz::conv
