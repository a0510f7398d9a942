// The FoxPro front end: continued lines (a ";" ending the code) become one
// line, blanks and tabs after a line are left out, an IF's optional THEN is
// left out, "IF(" gets its blank, and a line whose first word is no structure
// word is marked a statement, so that "otherwiseFlag = .T." or "FORMAT" stays
// a statement. A CASE with nothing under it keeps its option with an empty
// comment: the chart has no empty option, and leaving it out would send its
// values to the next option. A SCAN with a clause, a routine and a TRY around
// a structure stop the run at their line.
#include <cctype>

#include "conversion/ConversionText.h"
#include "conversion/FrontEnd.h"
#include "conversion/FrontEndScanner.h"

namespace tz::conv {

namespace {

// The first word of the code, upper-cased, and where the code after it starts.
std::string FirstWord(const std::string& code, size_t& after) {
    size_t a = code.find_first_not_of(" \t");
    if (a == std::string::npos) {
        after = code.size();
        return std::string();
    }
    size_t b = a;
    while (b < code.size() && NameChar(code[b])) ++b;
    if (b == a) b = a + 1;  // a sign ("*", "=") is a word of its own
    after = b;
    return Upper(code.substr(a, b - a));
}

// w is word, or a FoxPro abbreviation of it (at least four letters).
bool IsWord(const std::string& w, const std::string& word) {
    return w == word || (w.size() >= 4 && w.size() < word.size() && word.compare(0, w.size(), w) == 0);
}

// Whether the code's first word opens, continues or closes a structure.
bool OpensOrClosesAStructure(const std::string& code) {
    size_t after = 0;
    const std::string w = FirstWord(code, after);
    if (w == "IF" || w == "FOR" || w == "CASE" || w == "ELSE" || w == "NEXT" || w == "SCAN") return true;
    if (w == "DO") {
        size_t after2 = 0;
        const std::string w2 = FirstWord(code.substr(after), after2);
        return w2 == "CASE" || IsWord(w2, "WHILE");
    }
    return IsWord(w, "OTHERWISE") || IsWord(w, "ENDIF") || IsWord(w, "ENDDO") || IsWord(w, "ENDCASE") ||
           IsWord(w, "ENDFOR") || IsWord(w, "ENDSCAN");
}

// The first word of the code as a keyword, "" for a statement or a blank line.
std::string Keyword(const std::string& code) {
    size_t after = 0;
    const std::string w = FirstWord(code, after);
    if (IsWord(w, "OTHERWISE")) return "OTHERWISE";
    if (IsWord(w, "ENDCASE")) return "ENDCASE";
    if (w == "CASE" || w == "IF") return w;
    if (w == "DO") {
        size_t after2 = 0;
        if (FirstWord(code.substr(after), after2) == "CASE") return "DO CASE";
    }
    return std::string();
}

// The keyword an abbreviated structure word stands for ("ENDI" for ENDIF), "" when w is none.
std::string FullKeyword(const std::string& w) {
    for (const char* k : {"OTHERWISE", "ENDIF", "ENDDO", "ENDCASE", "ENDFOR", "ENDSCAN", "WHILE"})
        if (w != k && IsWord(w, k)) return k;
    return std::string();
}

// The structure word that opens the code written in full, and the word after
// DO: the classifiers know the keywords by their whole names.
void SpellOutKeywords(std::string& text, std::string& code) {
    size_t after = 0;
    const std::string w = FirstWord(code, after);
    size_t at = code.find_first_not_of(" \t");
    std::string full = w == "DO" ? std::string() : FullKeyword(w);
    if (w == "DO") {
        size_t after2 = 0;
        const std::string w2 = FirstWord(code.substr(after), after2);
        if (w2 != "WHILE" && IsWord(w2, "WHILE")) {
            at = code.find_first_not_of(" \t", after);
            after = after + after2;
            full = "WHILE";
        }
    }
    if (full.empty() || at == std::string::npos) return;
    text.replace(at, after - at, full);
    code.replace(at, after - at, full);
}

// A structure word with a sign against it ("CASE{", "OTHERWISE<") gets its
// blank: the classifiers know a keyword by the blank after it.
void BlankAfterKeywords(std::string& text, std::string& code) {
    if (!OpensOrClosesAStructure(code)) return;
    size_t after = 0;
    const std::string w = FirstWord(code, after);
    if (w == "DO") {
        size_t after2 = 0;
        FirstWord(code.substr(after), after2);
        after += after2;
    }
    if (after >= code.size() || code[after] == ' ' || code[after] == '\t') return;
    text.insert(after, " ");
    code.insert(after, " ");
}

std::string TrimRight(std::string s) {
    s.erase(s.find_last_not_of(" \t") + 1);
    return s;
}

// The structures open at a line, innermost last, each with the line that
// opened it: a word that divides or ends a structure must find its own
// structure innermost, or the run stops at its line.
class Structures {
public:
    // The line's structure word (code, keywords spelled out): true when it fits
    // the structures open; false with the stop's message when it does not.
    bool take(const std::string& code, long n, std::string& message) {
        size_t after = 0;
        const std::string w = FirstWord(code, after);
        std::string w2;
        if (w == "DO") {
            size_t after2 = 0;
            w2 = FirstWord(code.substr(after), after2);
        }
        if (w == "IF") return push("IF", n);
        if (w == "DO" && w2 == "WHILE") return push("DO WHILE", n);
        if (w == "DO" && w2 == "CASE") return push("DO CASE", n);
        if (w == "FOR") return push("FOR", n);
        if (w == "SCAN") return push("SCAN", n);
        // A word that divides or ends a structure stands alone on its line.
        if ((w == "ELSE" || w == "OTHERWISE") && !TrimBlanksAndTabs(code.substr(after)).empty())
            return refuse("Write " + w + " on a line of its own: what follows it is no part of it", message);
        if (w == "CASE" && TrimBlanksAndTabs(code.substr(after)).empty())
            return refuse("Write the condition of this CASE after it", message);
        if (w == "ELSE") {
            if (!within("IF", w, message)) return false;
            if (open_.empty()) return true;
            if (open_.back().divided) return refuse("This ELSE follows the ELSE of the IF on line " +
                                                        std::to_string(open_.back().line) + ": an IF has one ELSE",
                                                    message);
            open_.back().divided = true;
            return true;
        }
        // A label belongs to the DO CASE around it: with none open it labels
        // nothing, and no box may hold it.
        if ((w == "CASE" || w == "OTHERWISE") && open_.empty())
            return refuse("This " + w + " stands outside a DO CASE: write DO CASE above it", message);
        if (w == "CASE" || w == "OTHERWISE") return within("DO CASE", w, message);
        if (w == "ENDIF") return close("IF", w, message);
        if (w == "ENDDO") return close("DO WHILE", w, message);
        if (w == "ENDCASE") return close("DO CASE", w, message);
        if (w == "ENDFOR" || w == "NEXT") return close("FOR", w, message);
        if (w == "ENDSCAN") return close("SCAN", w, message);
        return true;
    }

private:
    struct Open {
        std::string opener;
        long line;
        bool divided = false;  // an IF past its ELSE
    };
    std::vector<Open> open_;

    bool push(const char* opener, long n) {
        open_.push_back({opener, n});
        return true;
    }
    static bool refuse(const std::string& text, std::string& message) {
        message = text;
        return false;
    }
    static std::string closerOf(const std::string& opener) {
        if (opener == "IF") return "ENDIF";
        if (opener == "DO WHILE") return "ENDDO";
        if (opener == "DO CASE") return "ENDCASE";
        if (opener == "FOR") return "ENDFOR";
        return "ENDSCAN";
    }
    // The structure innermost is `opener`; else the message says which one
    // is. With none open the classifier tells the line what it closes.
    bool within(const char* opener, const std::string& w, std::string& message) const {
        if (open_.empty() || open_.back().opener == opener) return true;
        {
            const Open& o = open_.back();
            message = "This " + w + " belongs to " + WithArticle(opener) + ", but the " + o.opener + " of line " +
                      std::to_string(o.line) + " is still open: end it with " + closerOf(o.opener) + " first";
        }
        return false;
    }
    bool close(const char* opener, const std::string& w, std::string& message) {
        if (!within(opener, w, message)) return false;
        if (!open_.empty()) open_.pop_back();
        return true;
    }
};

}  // namespace

PlainForm PlainFormFoxPro(const std::vector<std::string>& raw) {
    PlainForm out;
    LineReader reader(SyntaxOf(2), raw);
    // Whether the last CASE label has had a statement yet, and where it stands.
    bool labelOpen = false;
    long labelLine = 0;
    bool inText = false;  // between TEXT and ENDTEXT: lines of text, not code
    int tryDepth = 0;     // TRY blocks open, the outermost begun on tryLine
    long tryLine = 0;
    Structures structures;
    while (!reader.atEnd()) {
        if (inText) {
            const CodeLine l = reader.takeAsText();
            size_t after = 0;
            const std::string w = FirstWord(l.text, after);
            inText = !IsWord(w, "ENDTEXT");
            if (!TrimBlanks(l.text).empty()) out.lines.push_back({TrimRight(l.text), l.number, true});
            continue;
        }
        const CodeLine scanned = reader.read();
        const bool startsInComment = scanned.beginsInComment;
        bool endsInComment = scanned.endsInComment;
        std::string text = scanned.text;
        std::string code = scanned.code;
        const long first = scanned.number;
        // A ";" that ends the code continues the line on the next one.
        while (!startsInComment && !endsInComment && !reader.atEnd()) {
            const size_t last = code.find_last_not_of(" \t");
            if (last == std::string::npos || code[last] != ';') break;
            const CodeLine next = reader.read();
            endsInComment = next.endsInComment;
            const size_t from = next.text.find_first_not_of(" \t");
            text = TrimRight(text.substr(0, last)) + " " + (from == std::string::npos ? "" : next.text.substr(from));
            code = TrimRight(code.substr(0, last)) + " " + (from == std::string::npos ? "" : next.code.substr(from));
        }
        if (TrimBlanks(text).empty()) continue;
        // Blanks and tabs after a line mean nothing: none reaches a condition or a keyword.
        text = TrimRight(text);
        code = TrimRight(code);
        PlainLine line{text, first, false};
        const bool comment = startsInComment || TrimBlanks(code).find_first_not_of('\t') == std::string::npos;
        if (!comment) {
            // #IF, #IFDEF and #IFNDEF build one of their branches; the chart
            // would run them all, one after the other. #DEFINE and #INCLUDE
            // select nothing and stay statements.
            {
                const size_t hash = code.find_first_not_of(" \t");
                if (code[hash] == '#') {
                    size_t after = 0;
                    const std::string directive = FirstWord(code.substr(hash + 1), after);
                    if (directive == "IF" || directive == "IFDEF" || directive == "IFNDEF" || directive == "ELIF" ||
                        directive == "ELSE" || directive == "ENDIF") {
                        out.stopLine = line.sourceLine;
                        out.stopMessage = "Keep the branch that is built and take out the #IF, #ELSE and #ENDIF "
                                          "lines around it: the chart would run every branch, one after the other";
                        return out;
                    }
                }
            }
            {
                size_t after = 0;
                if (FirstWord(code, after) == "TEXT") inText = true;
            }
            SpellOutKeywords(text, code);
            BlankAfterKeywords(text, code);
            line.text = text;
            const std::string keyword = Keyword(code);
            line.statement = !OpensOrClosesAStructure(code);
            // A structure word out of its place is no statement to draw.
            if (std::string message; !line.statement && !structures.take(code, first, message)) {
                out.stopLine = first;
                out.stopMessage = message;
                return out;
            }
            // A SCAN with a scope, FOR or WHILE clause walks the records the
            // clause picks: no loop of the chart means that, so the run stops
            // at its line rather than drawing another loop.
            size_t after = 0;
            const std::string opening = FirstWord(code, after);
            if (opening == "SCAN" && !TrimBlanksAndTabs(code.substr(after)).empty()) {
                out.stopLine = line.sourceLine;
                out.stopMessage =
                    "Write this SCAN as DO WHILE .NOT. EOF() ... SKIP ... ENDDO, a FOR condition as an IF inside";
                return out;
            }
            // A routine's body would land in the main program's flow as if it
            // ran there, after the RETURN that ends the program.
            if (IsWord(opening, "PROCEDURE") || IsWord(opening, "FUNCTION")) {
                out.stopLine = line.sourceLine;
                out.stopMessage = "Convert the statements of this " + std::string(IsWord(opening, "PROCEDURE") ? "procedure" : "function") +
                                  " on their own, and the main program without it: the chart holds one routine";
                return out;
            }
            // A TRY over statements alone is text of one box, as typed. Around a
            // structure it would be cut into boxes, and the statements of its
            // CATCH would then run every time, after the structure.
            if (opening == "TRY") {
                if (tryDepth++ == 0) tryLine = line.sourceLine;
            } else if (opening == "ENDTRY") {
                if (tryDepth > 0) --tryDepth;
            } else if (tryDepth > 0 && !line.statement) {
                out.stopLine = tryLine;
                out.stopMessage = "Write the statements of this TRY on their own, without TRY, CATCH and ENDTRY: the "
                                  "chart has no block that runs only on an error";
                while (!out.lines.empty() && out.lines.back().sourceLine >= tryLine) out.lines.pop_back();
                return out;
            }
            if (keyword == "IF") {
                // "IF(": the condition needs its blank; a THEN ending the code is no part of it.
                const size_t at = code.find_first_not_of(" \t") + 2;
                if (at < code.size() && code[at] == '(') {
                    text.insert(at, " ");
                    code.insert(at, " ");
                }
                const size_t end = code.find_last_not_of(" \t");
                if (end != std::string::npos && end >= 4 && Upper(code.substr(end - 3, 4)) == "THEN" &&
                    !NameChar(code[end - 4]) && end - 3 > at)
                    text = TrimRight(text.substr(0, end - 3)) + text.substr(end + 1);
                line.text = text;
            }
            if (keyword == "CASE" || keyword == "OTHERWISE" || keyword == "ENDCASE") {
                // A label with nothing under it keeps its option, filled with an
                // empty comment, so its values never go to the next option.
                if (labelOpen) out.lines.push_back({"*", labelLine, false});
                labelOpen = keyword != "ENDCASE";
                labelLine = first;
            } else {
                labelOpen = false;
            }
        } else {
            labelOpen = false;  // a comment under a label fills its option
        }
        out.lines.push_back(line);
    }
    return out;
}

}  // namespace tz::conv
