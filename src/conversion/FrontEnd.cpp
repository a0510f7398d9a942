// The choice of the front end by language, and the plain form of a text read
// line by line as typed.
#include "conversion/FrontEnd.h"

#include <cctype>

#include "canvas/Captions.h"
#include "conversion/ConversionText.h"
#include "conversion/FrontEndScanner.h"

namespace tz::conv {

PlainForm PlainFormAsTyped(const std::vector<std::string>& raw) {
    PlainForm out;
    for (size_t i = 0; i < raw.size(); ++i)
        if (!TrimBlanks(raw[i]).empty()) out.lines.push_back({raw[i], static_cast<long>(i) + 1});
    return out;
}

std::string TrimBlanksAndTabs(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return std::string();
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

std::string UpperAscii(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

std::string EmptyTrueSideMessage() {
    return "Give this IF a statement where its condition holds, or write the condition negated over the other "
           "side's statements: the chart has no IF with an empty true side";
}

namespace {

// The first word of a line, upper-cased ("" when it begins with a sign).
std::string FirstWordOf(const std::string& line) {
    const std::string t = TrimBlanksAndTabs(line);
    size_t e = 0;
    while (e < t.size() && NameChar(t[e])) ++e;
    return UpperAscii(t.substr(0, e));
}

// Whether plain line i heads an IF whose true side has no line at all: the
// next lines end the side ("else", "end") at once.
bool EmptyTrueSide(const std::vector<PlainLine>& v, size_t i, int language) {
    const PlainLine& head = v[i];
    if (head.statement || FirstWordOf(head.text) != "IF" || i + 1 >= v.size()) return false;
    const std::string next = UpperAscii(TrimBlanksAndTabs(v[i + 1].text));
    const std::string w = FirstWordOf(next);
    switch (language) {
        case 1: {  // if c then / begin / (else | end;)
            if (next != "BEGIN" || i + 2 >= v.size()) return false;
            const std::string after = UpperAscii(TrimBlanksAndTabs(v[i + 2].text));
            return after == "ELSE" || after == "END" || after == "END;";
        }
        case 2: return !v[i + 1].statement && (w == "ELSE" || w == "ENDIF");
        case 3: return !v[i + 1].statement && (w == "ELSE" || w == "ELSEIF" || next.rfind("END IF", 0) == 0);
        case 4:
        case 5: {
            const std::string h = TrimBlanksAndTabs(head.text);
            return !h.empty() && h.back() == '{' && next == "}";
        }
        default: return false;
    }
}

}  // namespace

PlainForm ToPlainForm(int targetLanguage, const std::vector<std::string>& typed) {
    if (targetLanguage < 1 || targetLanguage > 5) return PlainFormAsTyped(typed);
    // A control character (a stray byte, a form feed) is a blank to every
    // language: the run drops those a line begins with, so a word after one
    // must be read as the word it is ("\x16else" is an else). "«" and "»"
    // are read as the "<" and ">" that a box keeps of them, as of typed text.
    std::vector<std::string> raw = typed;
    for (std::string& line : raw) {
        line = SanitizeTypedText(std::move(line));
        for (char& ch : line)
            if (static_cast<unsigned char>(ch) < 32 && ch != '\t') ch = ' ';
    }
    PlainForm out;
    switch (targetLanguage) {
        case 1: out = PlainFormPascal(raw); break;
        case 2: out = PlainFormFoxPro(raw); break;
        case 3: out = PlainFormVisualBasic(raw); break;
        case 4: out = PlainFormJava(raw); break;
        default: out = PlainFormPhp(raw); break;
    }
    // Nothing on the stop's line or after it is converted.
    if (out.stopLine > 0)
        while (!out.lines.empty() && out.lines.back().sourceLine >= out.stopLine) out.lines.pop_back();
    // The chart has no IF without a statement on its true side: the run
    // stops at the IF's line (the closing would refuse it with no line).
    for (size_t i = 0; i < out.lines.size(); ++i) {
        if (out.stopLine > 0 && out.lines[i].sourceLine >= out.stopLine) break;
        if (!EmptyTrueSide(out.lines, i, targetLanguage)) continue;
        out.stopLine = out.lines[i].sourceLine;
        out.stopMessage = EmptyTrueSideMessage();
        while (!out.lines.empty() && out.lines.back().sourceLine >= out.stopLine) out.lines.pop_back();
        break;
    }
    return out;
}

}  // namespace tz::conv
