/*
 * Builds the lines of generated source for the parts of a chart in the target language, chosen by
 * an int from the Language enum (1 Delphi to 5 PHP). Each function appends whole lines to the
 * caller's Lines and never clears it, so a program is built by calling them in reading order:
 * header, then openings, process text, else and closings as the structures nest, then the program
 * end. Java and PHP share one form throughout, and a language outside 1..5 adds nothing.
 */
#include "codegen/CodeTexts.h"

#include <cstring>
#include <string_view>

#include "codegen/CodeGen.h"
#include "state/Records.h"

namespace tz::codegen {

namespace {

bool javaLike(int lang) { return lang == Java || lang == Php; }

// The text without the blanks (code 32) at its end, passed eight at a time
// through the long runs that pad a field.
std::string_view withoutTrailingBlanks(std::string_view s) {
    static constexpr char kEight[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    // e is the length kept: for "ab" and 11 blanks (13 characters) the eight-at-a-time pass takes
    // e to 5, then the single pass to 2.
    size_t e = s.size();
    while (e >= 8 && std::memcmp(s.data() + e - 8, kEight, 8) == 0) e -= 8;
    while (e > 0 && s[e - 1] == ' ') --e;
    return s.substr(0, e);
}

// The lines go in the order given, so a construct of several lines, such as an If and its Begin,
// stays in reading order.
void add(Lines& out, std::initializer_list<std::string> lines) {
    for (const std::string& l : lines) out.push_back(l);
}

}  // namespace

// The Delphi Begin and the two Java/PHP braces opened here are closed by ProgramEndLines.
void HeaderLines(int lang, const std::string& n, Lines& out) {
    if (lang == Delphi) add(out, {"Program " + trimBlanks(n) + ";", "Begin"});
    if (lang == FoxPro) add(out, {"Function(" + trimBlanks(n) + ")"});
    if (lang == VisualBasic) add(out, {"Sub " + trimBlanks(n) + "()"});
    // Java and PHP take the name as it stands, blanks included.
    if (javaLike(lang)) add(out, {"Class " + n + "{", "      public static void main (String args[]) {"});
}

void ProcessLines(int lang, const std::string& t, Lines& out) {
    // Each line of the process text becomes one line of code, ended by ";" in Delphi, Java and
    // PHP.
    if (lang < Delphi || lang > Php) return;
    const bool terminated = lang == Delphi || javaLike(lang);
    // The ";" is added even to an empty piece, so a blank line of the text becomes ";" in those
    // languages.
    auto write = [&](std::string_view piece) {
        const std::string_view kept = withoutTrailingBlanks(piece);
        std::string line;
        line.reserve(kept.size() + 1);
        line.append(kept);
        if (terminated) line += ";";
        out.push_back(std::move(line));
    };
    // A line ends at CR LF, at a CR alone or at an LF alone. The blanks that
    // pad the text hold no line end, so the search stops before them.
    const std::string_view text(t);
    // end is the length before the padding; pieces themselves are still cut from the whole text.
    const size_t end = withoutTrailingBlanks(text).size();
    size_t from = 0;
    for (size_t i = 0; i < end; ++i) {
        const char ch = text[i];
        if (ch != '\r' && ch != '\n') continue;
        write(text.substr(from, i - from));
        // CR LF is one line end: its LF is skipped. For "a\r\nb", i stops at 1, "a" is written, i
        // moves to 2 and from to 3, and "b" is written after the loop.
        if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        // A text that ends on its line end leaves from at its size, so "a\n" gives one line while
        // "a\n  " gives a second, empty one.
        from = i + 1;
    }
    // A last piece counts by its length before trimming: blanks alone still make a line.
    if (from < text.size()) write(text.substr(from));
}

void OpeningLines(int lang, int kind, Form form, const std::string& c, Lines& out) {
    // The form changes only a few texts: the Java/PHP parentheses, a trailing blank in the Delphi
    // FOR, and the capital of the VB "Select case".
    const bool ascent = form == Form::Ascent;
    const bool descent = form == Form::Descent;
    // Java and PHP put blanks inside the parentheses after an ascent.
    auto paren = [&](const char* word) {
        // With the ascent form, word "If " and c "x>1" this gives "If ( x>1 ) {".
        return ascent ? std::string(word) + "( " + c + " ) {" : std::string(word) + "(" + c + ") {";
    };
    switch (kind) {
        case 3:  // IF
            if (lang == Delphi) add(out, {"If " + c + " then", "Begin"});
            if (lang == FoxPro) add(out, {"If " + c});
            if (lang == VisualBasic) add(out, {"If " + c + " then"});
            if (javaLike(lang)) add(out, {paren("If ")});
            break;
        case 4:  // WHILE
            if (lang == Delphi) add(out, {"While " + c + " Do ", "Begin"});
            if (lang == FoxPro) add(out, {"Do while " + c});
            if (lang == VisualBasic) add(out, {"Do while " + c});
            if (javaLike(lang)) add(out, {paren("While ")});
            break;
        // A REPEAT opens with no condition; its condition comes with Closing::Until.
        case 5:  // REPEAT
            if (lang == Delphi) add(out, {"Repeat ", "Begin"});
            // FoxPro loops forever here and leaves by the If, Exit do, Endif, Enddo that the Until
            // closing writes.
            if (lang == FoxPro) add(out, {"Do While .T.  "});
            if (lang == VisualBasic) add(out, {"Do  "});
            if (javaLike(lang)) add(out, {"Do { "});
            break;
        case 9:  // FOR
            if (lang == Delphi) {
                if (descent) add(out, {"For " + c + " do ", "Begin "});
                else add(out, {"For " + c + " do", "Begin"});
            }
            if (lang == FoxPro) add(out, {"For " + c});
            if (lang == VisualBasic) add(out, {"For " + c});
            if (javaLike(lang)) add(out, {paren("For ")});
            break;
        case 7:  // CASE head
            if (lang == Delphi) add(out, {"Case " + c + " Of"});
            if (lang == FoxPro) add(out, {"Do case " + c});
            if (lang == VisualBasic) add(out, {(descent ? "Select case " : "select case ") + c});
            if (javaLike(lang)) add(out, {paren("Switch ")});
            break;
        case 8:  // CASE option
            if (lang == Delphi) add(out, {c + " :", "Begin"});
            if (lang == FoxPro) add(out, {"case " + c});
            if (lang == VisualBasic) add(out, {"case " + c});
            if (javaLike(lang)) add(out, {"case " + c + " :"});
            break;
        default: break;
    }
}

void ProgramEndLines(int lang, Lines& out) {
    if (lang == Delphi) add(out, {"End.  { end program }"});
    if (lang == FoxPro) add(out, {"Return nil"});
    if (lang == VisualBasic) add(out, {"End"});
    if (javaLike(lang)) add(out, {"       }", "    }"});
}

void ElseLines(int lang, Form form, Lines& out) {
    // In Delphi the Else ends the IF's Begin block and opens another, which the IF's closing End
    // ends.
    if (lang == Delphi) add(out, {"   end", "Else", "   Begin"});
    if (lang == FoxPro || lang == VisualBasic) add(out, {"Else"});
    if (javaLike(lang)) {
        if (form == Form::Ascent) add(out, {" }", "Else { "});
        else add(out, {"  }", "Else {"});
    }
}

void ClosingLines(int lang, Closing which, const std::string& c, Lines& out) {
    if (lang < Delphi || lang > Php) return;
    // i picks the text for the language from each five-text list below, so every list keeps
    // Delphi, FoxPro, VB, Java, PHP in that order.
    const int i = lang - 1;  // Delphi, FoxPro, VB, Java, PHP
    auto one = [&](std::initializer_list<const char*> texts) { out.emplace_back(texts.begin()[i]); };
    switch (which) {
        case Closing::EndIfAtSide: one({"End;", "Endif", "End If", " }  // end if", " }  // end if"}); break;
        case Closing::EndIfAtElement: one({"End;", "Endif", "End If", " }  // end if ", " }  // end if "}); break;
        case Closing::WhileEnd: one({"End;", "Enddo", "loop", " }; // end while ", " }; // end while "}); break;
        case Closing::Until:
            if (lang == Delphi) add(out, {"Until " + c});
            if (lang == FoxPro) add(out, {"If " + c, "Exit do", "Endif", "Enddo"});
            if (lang == VisualBasic) add(out, {"Loop Until " + c});
            // Java and PHP have no until loop: the loop runs while the condition is not met, as
            // the UNTIL does.
            if (javaLike(lang)) add(out, {"} while not ( " + c + " ) ; // end repeat "});
            break;
        case Closing::ForEnd:
            one({"End; ", "Next ", "Next ' input var here", " } // end for", " } //  end for"});
            break;
        case Closing::ForEndTrailing:
            // The comment is Spanish here; the text is Windows-1252 ("í" is 0xED).
            one({"End; ", "Next ", "Next ' Entrar variable aqu\xED", " } // end for", " } //  end for"});
            break;
        case Closing::CaseEnd:
            one({"End; ", "EndCase ", "End select ", " } // end switch", " } //  end switch"});
            break;
        case Closing::BranchEnd: one({"End;", " // case branch end", " ' case branch end", "break;", "break;"}); break;
    }
}

}  // namespace tz::codegen
