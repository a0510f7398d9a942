#pragma once
// Text helpers of the source-to-chart conversion. Positions count from 1, as
// the line rules state them; texts are Windows-1252 bytes.
#include <stdexcept>
#include <string>
#include <string_view>

#include "state/SourceLine.h"  // Str

namespace tz::conv {

// A line rule that cannot be applied (a cut with a negative length, an index
// past the source lines, a 16-bit field overflowing). The driver catches it and
// ends the run with its "Unexpected error on the line" box.
class ConversionRuntimeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// At most k characters of s from position n; "" when n lies past the end.
// Throws ConversionRuntimeError when n < 1 or k < 0.
std::string Mid(std::string_view s, long n, long k);
// s from position n to its end; "" past the end. Throws when n < 1.
std::string From(std::string_view s, long n);
// The first k characters of s (fewer when s is shorter). Throws when k < 0.
std::string Left(std::string_view s, long k);
// Position of the first occurrence of what in s at or after position start, 0 when none.
long Pos(std::string_view s, std::string_view what, long start = 1);
// Position of the last occurrence of what in s, 0 when none.
long LastPos(std::string_view s, std::string_view what);
// True when s holds what anywhere.
bool Holds(std::string_view s, std::string_view what);
// True when s begins with what.
bool Begins(std::string_view s, std::string_view what);
// Blanks (code 32 only) removed from both ends.
std::string TrimBlanks(std::string_view s);
// Upper case, one byte for one byte over Windows-1252 (a length never changes).
std::string Upper(std::string_view s);
// The leading characters of code 32 or less removed.
std::string StripLeadingControls(std::string_view s);
// The line normalised as the driver hands it over: blanks trimmed, upper case,
// leading codes <= 32 removed.
std::string NormaliseLine(std::string_view s);
// "Ends with a colon": the length of its trimmed form equals the position of
// its last colon (an empty text counts).
bool EndsWithColon(std::string_view s);
// The text after the first occurrence of ch, trimmed; the whole text, trimmed,
// when ch does not occur.
std::string TextAfter(std::string_view s, char ch);

}  // namespace tz::conv
