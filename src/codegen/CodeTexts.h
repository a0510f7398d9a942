#pragma once
// The statement texts of the five target languages. Each function appends the
// lines of one construct; a language outside 1..5 appends nothing.
#include <string>
#include <vector>

namespace tz::codegen {

using Lines = std::vector<std::string>;

// Where the walk writes an opening: after going down into a structure, on the
// same level, or after coming back up.
enum class Form { Descent, Sibling, Ascent };

enum class Closing {
    EndIfAtSide,     // an IF with an else side, left through its side level
    EndIfAtElement,  // an IF without an else side; every IF after the last element
    WhileEnd,
    Until,           // c is the REPEAT's condition
    ForEnd,          // while walking
    ForEndTrailing,  // after the last element
    CaseEnd,
    BranchEnd,       // a CASE option
};

inline constexpr const char* kOpenMarker = "???";

void HeaderLines(int lang, const std::string& programName, Lines& out);
// An instruction text cut into lines at its line breaks.
void ProcessLines(int lang, const std::string& text, Lines& out);
// Opening of an IF, WHILE, REPEAT, CASE head, CASE option or FOR (by kind).
void OpeningLines(int lang, int kind, Form form, const std::string& c, Lines& out);
void ProgramEndLines(int lang, Lines& out);
void ElseLines(int lang, Form form, Lines& out);
void ClosingLines(int lang, Closing which, const std::string& c, Lines& out);

}  // namespace tz::codegen
