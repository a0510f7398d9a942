#pragma once
// A seeded restyler of the code the program generates: it rewrites the plain
// text of a language the ways that language's users write the same program
// (blocks on the head's line, one-line bodies, else-if chains, the other loop
// forms with their conditions rewritten to mean the same, continued lines,
// comments, indentation, letter case, blank lines, line ends). Each variation
// is one small function over the lines; a restyle applies a random choice of
// them, each at random places, so that a seed names the text exactly.
#include <algorithm>
#include <cctype>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace tz::test::restyle {

inline std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

struct Text {
    std::vector<std::string> lines;
    bool lf = false;  // lines end with LF alone instead of CR LF
    char continuation = 0;  // what ends a line continued on the next (FoxPro ";", Visual Basic "_")

    // Whether a line may be put after `before` (none between a continued line and its continuation).
    bool mayFollow(const std::vector<std::string>& out) const {
        if (!continuation || out.empty()) return true;
        const std::string l = Trim(out.back());
        return l.empty() || l.back() != continuation;
    }
};

class Rng {
public:
    explicit Rng(unsigned seed) : g_(seed) {}
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(g_); }
    bool chance(int percent) { return pick(100) < percent; }
    template <class T, size_t N>
    const T& of(const T (&a)[N]) { return a[pick(static_cast<int>(N))]; }

private:
    std::mt19937 g_;
};

struct Variation {
    const char* name;
    std::function<void(Text&, Rng&)> apply;
};

inline std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}
// The trimmed line in lower case.
inline std::string L(const std::string& s) { return Lower(Trim(s)); }
inline bool Starts(const std::string& s, const std::string& p) { return L(s).rfind(p, 0) == 0; }
inline bool Ends(const std::string& s, const std::string& p) {
    const std::string t = L(s);
    return t.size() >= p.size() && t.compare(t.size() - p.size(), p.size(), p) == 0;
}
// Without the trailing ";" (and blanks).
inline std::string NoSemi(const std::string& s) {
    std::string t = Trim(s);
    if (!t.empty() && t.back() == ';') t.pop_back();
    return Trim(t);
}

// The line that closes the block opened at `open`: depth counted by `delta`
// (+1 opens, -1 closes, 0 neither) from that line on. -1 when none.
inline long CloseOf(const std::vector<std::string>& lines, size_t open, const std::function<int(const std::string&)>& delta) {
    int depth = 0;
    for (size_t i = open; i < lines.size(); ++i) {
        depth += delta(lines[i]);
        if (depth == 0) return static_cast<long>(i);
        if (depth < 0) return -1;
    }
    return -1;
}

// ---- Variations every language shares -------------------------------------

inline void Indent(Text& t, Rng& r, const std::function<int(const std::string&)>& delta) {
    const bool tabs = r.chance(40);
    const int width = 2 + r.pick(3);
    int depth = 0;
    for (std::string& l : t.lines) {
        const int d = delta(l);
        if (d < 0) depth = std::max(0, depth + d);
        std::string pad = tabs ? std::string(static_cast<size_t>(depth), '\t') : std::string(static_cast<size_t>(depth * width), ' ');
        if (r.chance(10)) pad += r.chance(50) ? "\t" : " ";
        l = pad + Trim(l);
        if (d > 0) depth += d;
    }
}

inline void TrailingBlanks(Text& t, Rng& r) {
    for (std::string& l : t.lines)
        if (r.chance(20)) l += r.chance(50) ? "  " : "\t";
}

inline void BlankLines(Text& t, Rng& r) {
    std::vector<std::string> out;
    for (const std::string& l : t.lines) {
        if (r.chance(12) && t.mayFollow(out)) out.push_back(r.chance(70) ? "" : "   ");
        out.push_back(l);
    }
    t.lines = out;
}

// Each line in one of upper case, lower case, or as it stands (the letters
// of a string come back upper case either way).
inline void LetterCase(Text& t, Rng& r) {
    for (std::string& l : t.lines) {
        const int how = r.pick(3);
        for (char& c : l)
            if (how == 0) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            else if (how == 1) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
}

inline void LfEnds(Text& t, Rng&) { t.lf = true; }

// Comment lines before random lines, and comments after random lines.
inline void CommentLines(Text& t, Rng& r, const std::vector<std::string>& forms) {
    std::vector<std::string> out;
    for (const std::string& l : t.lines) {
        if (r.chance(12) && t.mayFollow(out))
            out.push_back(forms[static_cast<size_t>(r.pick(static_cast<int>(forms.size())))]);
        out.push_back(l);
    }
    t.lines = out;
}
inline void TrailingComments(Text& t, Rng& r, const std::vector<std::string>& forms,
                             const std::function<bool(const std::string&)>& takes) {
    for (std::string& l : t.lines)
        if (!Trim(l).empty() && takes(l) && r.chance(15))
            l += " " + forms[static_cast<size_t>(r.pick(static_cast<int>(forms.size())))];
}

// The text a restyle gives, and the variations that changed it.
struct Restyled {
    std::string text;
    std::vector<std::string> applied;
};

inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t p; (p = text.find("\r\n", from)) != std::string::npos; from = p + 2) out.push_back(text.substr(from, p - from));
    if (from < text.size()) out.push_back(text.substr(from));
    return out;
}

// Applies each variation of `all` that `off` does not name, with an even
// chance, in the order given.
inline Restyled Apply(const std::string& text, unsigned seed, const std::vector<Variation>& all,
                      const std::set<std::string>& off, char continuation) {
    Rng r(seed);
    Text t{SplitLines(text)};
    t.continuation = continuation;
    Restyled out;
    for (const Variation& v : all) {
        const bool use = r.chance(50);
        if (!use || off.count(v.name)) continue;
        const Text before = t;
        v.apply(t, r);
        // Named only where it changed the text.
        if (t.lines != before.lines || t.lf != before.lf) out.applied.push_back(v.name);
    }
    for (const std::string& l : t.lines) out.text += l + (t.lf ? "\n" : "\r\n");
    return out;
}

// ---- Pascal ---------------------------------------------------------------

inline int PascalDepth(const std::string& l) {
    const std::string s = L(l);
    int d = 0;
    if (s == "begin" || s.rfind("begin ", 0) == 0 || Ends(l, " begin") || Ends(l, " of")) d += 1;
    if (s.rfind("end", 0) == 0 && (s.size() == 3 || s[3] == ';' || s[3] == ' ')) d -= 1;
    if (s.rfind("until ", 0) == 0) d -= 1;
    return d;
}
inline bool PascalStatement(const std::string& l) {
    const std::string s = L(l);
    for (const char* k : {"begin", "end", "else", "if ", "while ", "for ", "repeat", "until", "case "})
        if (s.rfind(k, 0) == 0) return false;
    return !s.empty() && s.back() == ';' && s.find(':') == std::string::npos;
}

inline std::vector<Variation> PascalVariations() {
    return {
        // else-if chains: an else side that is one IF loses its begin and end.
        {"pascal else if",
         [](Text& t, Rng& r) {
             auto& v = t.lines;
             for (size_t i = 0; i + 2 < v.size(); ++i) {
                 if (L(v[i]) != "else" || L(v[i + 1]) != "begin" || !Starts(v[i + 2], "if ")) continue;
                 const long ifEnd = [&] {
                     // The IF's last line: its true side's end, or its else side's.
                     long e = CloseOf(v, i + 3, PascalDepth);
                     if (e < 0) return -1L;
                     if (static_cast<size_t>(e) + 2 < v.size() && L(v[e]) == "end" && L(v[e + 1]) == "else")
                         e = CloseOf(v, static_cast<size_t>(e) + 2, PascalDepth);
                     return e;
                 }();
                 if (ifEnd < 0 || static_cast<size_t>(ifEnd) + 1 >= v.size() || L(v[ifEnd + 1]) != "end;" ||
                     L(v[ifEnd]) != "end;" || !r.chance(60))
                     continue;
                 v.erase(v.begin() + ifEnd + 1);
                 v[i] = "else " + Trim(v[i + 2]);
                 v.erase(v.begin() + static_cast<long>(i) + 1, v.begin() + static_cast<long>(i) + 3);
             }
         }},
        // One statement in a body without begin and end: on the head's line or
        // the next; an IF with one statement a side on one line.
        {"pascal one-line bodies",
         [](Text& t, Rng& r) {
             auto& v = t.lines;
             for (size_t i = 0; i + 3 < v.size(); ++i) {
                 const bool ifHead = Ends(v[i], " then");
                 const bool loopHead = Ends(v[i], " do") && !Starts(v[i], "repeat");
                 if (!(ifHead || loopHead) || L(v[i + 1]) != "begin" || !PascalStatement(v[i + 2])) continue;
                 if (!r.chance(50)) continue;
                 const bool sameLine = r.chance(50);
                 if (ifHead && L(v[i + 3]) == "end" && i + 6 < v.size() && L(v[i + 4]) == "else" &&
                     L(v[i + 5]) == "begin" && PascalStatement(v[i + 6]) && i + 7 < v.size() && L(v[i + 7]) == "end;") {
                     std::vector<std::string> one =
                         sameLine ? std::vector<std::string>{Trim(v[i]) + " " + NoSemi(v[i + 2]) + " else " + Trim(v[i + 6])}
                                  : std::vector<std::string>{Trim(v[i]), "  " + NoSemi(v[i + 2]), "else", "  " + Trim(v[i + 6])};
                     v.erase(v.begin() + static_cast<long>(i), v.begin() + static_cast<long>(i) + 8);
                     v.insert(v.begin() + static_cast<long>(i), one.begin(), one.end());
                 } else if (L(v[i + 3]) == "end;") {
                     std::vector<std::string> one = sameLine ? std::vector<std::string>{Trim(v[i]) + " " + Trim(v[i + 2])}
                                                             : std::vector<std::string>{Trim(v[i]), "  " + Trim(v[i + 2])};
                     v.erase(v.begin() + static_cast<long>(i), v.begin() + static_cast<long>(i) + 4);
                     v.insert(v.begin() + static_cast<long>(i), one.begin(), one.end());
                 }
             }
         }},
        // One-line CASE labels: "1: x := 1;".
        {"pascal one-line labels",
         [](Text& t, Rng& r) {
             auto& v = t.lines;
             for (size_t i = 0; i + 3 < v.size(); ++i) {
                 const std::string s = Trim(v[i]);
                 if (s.size() < 2 || s.back() != ':' || L(v[i + 1]) != "begin" || !PascalStatement(v[i + 2]) ||
                     L(v[i + 3]) != "end;" || !r.chance(50))
                     continue;
                 v[i] = NoSemi(s.substr(0, s.size() - 1)) + ": " + Trim(v[i + 2]);
                 v.erase(v.begin() + static_cast<long>(i) + 1, v.begin() + static_cast<long>(i) + 4);
             }
         }},
        // "end else begin", "end else", "else begin" on one line.
        {"pascal end else begin",
         [](Text& t, Rng& r) {
             auto& v = t.lines;
             for (size_t i = 0; i + 2 < v.size(); ++i) {
                 if (L(v[i]) != "end" || L(v[i + 1]) != "else" || !r.chance(60)) continue;
                 const bool begin = L(v[i + 2]) == "begin" && r.chance(70);
                 v[i] = "end else" + std::string(begin ? " begin" : "");
                 v.erase(v.begin() + static_cast<long>(i) + 1, v.begin() + static_cast<long>(i) + (begin ? 3 : 2));
             }
         }},
        // K&R: "then begin", "do begin", "1: begin".
        {"pascal begin on the head's line",
         [](Text& t, Rng& r) {
             auto& v = t.lines;
             for (size_t i = 0; i + 1 < v.size(); ++i) {
                 const std::string s = Trim(v[i]);
                 const bool head = Ends(s, " then") || (Ends(s, " do") && !Starts(s, "repeat")) || Ends(s, "else") ||
                                   (!s.empty() && s.back() == ':');
                 if (!head || L(v[i + 1]) != "begin" || !r.chance(60)) continue;
                 v[i] = s + " begin";
                 v.erase(v.begin() + static_cast<long>(i) + 1);
             }
         }},
        // Two statements on one line.
        {"pascal statements on one line",
         [](Text& t, Rng& r) {
             auto& v = t.lines;
             for (size_t i = 0; i + 1 < v.size(); ++i)
                 if (PascalStatement(v[i]) && PascalStatement(v[i + 1]) && r.chance(30)) {
                     v[i] = Trim(v[i]) + " " + Trim(v[i + 1]);
                     v.erase(v.begin() + static_cast<long>(i) + 1);
                 }
         }},
        {"pascal comments",
         [](Text& t, Rng& r) {
             CommentLines(t, r, {"{ a note }", "(* a note *)", "// a note", "{ then begin end }"});
             TrailingComments(t, r, {"{ note }", "(* until end *)", "// if then else"},
                              [](const std::string&) { return true; });
         }},
        {"indentation", [](Text& t, Rng& r) { Indent(t, r, PascalDepth); }},
        {"trailing blanks", TrailingBlanks},
        {"blank lines", BlankLines},
        {"letter case", LetterCase},
        {"LF line ends", LfEnds},
    };
}

// ---- FoxPro ----------------------------------------------------------------

inline int FoxDepth(const std::string& l) {
    std::string s = L(l);
    if (const size_t c = s.find("&&"); c != std::string::npos) s = Trim(s.substr(0, c));
    if (s.rfind("if ", 0) == 0 || s.rfind("do ", 0) == 0 || s.rfind("for ", 0) == 0 || s.rfind("scan", 0) == 0) return 1;
    if (s == "endif" || s == "enddo" || s == "endcase" || s == "endfor" || s == "endscan" || s == "next" ||
        s.rfind("next ", 0) == 0)
        return -1;
    return 0;
}
inline bool FoxStatement(const std::string& l) {
    const std::string s = L(l);
    for (const char* k : {"if ", "else", "end", "do ", "for ", "next", "case ", "otherwise", "exit", "*", "&&", "//"})
        if (s.rfind(k, 0) == 0) return false;
    return s.find(" = ") != std::string::npos;
}

inline std::vector<Variation> FoxProVariations() {
    return {
        {"foxpro THEN",
         [](Text& t, Rng& r) {
             for (std::string& l : t.lines)
                 if (Starts(l, "if ") && r.chance(60)) l = Trim(l) + (r.chance(50) ? " THEN" : " then");
         }},
        {"foxpro ENDFOR",
         [](Text& t, Rng& r) {
             for (std::string& l : t.lines)
                 if (L(l) == "next" && r.chance(60)) l = "ENDFOR";
         }},
        // Keywords cut to four letters or more, as FoxPro reads them: "ENDI", "DO WHIL", "OTHE".
        {"foxpro short keywords",
         [](Text& t, Rng& r) {
             for (std::string& l : t.lines) {
                 const size_t at = l.find_first_not_of(" \t");
                 if (at == std::string::npos || !r.chance(50)) continue;
                 const std::string s = L(l.substr(at));
                 for (const char* k : {"endif", "enddo", "endcase", "endfor", "endscan", "otherwise", "do while "}) {
                     const std::string key = k;
                     const bool exact = key.back() != ' ';
                     if (exact ? s != key && s.rfind(key + " ", 0) != 0 : s.rfind(key, 0) != 0) continue;
                     // "do while " keeps its "do ": the word cut is "while".
                     const size_t from = exact ? 0 : 3, word = exact ? key.size() : 5;
                     const size_t keep = 4 + r.pick(static_cast<int>(word - 4));
                     l.erase(at + from + keep, word - keep);
                     break;
                 }
             }
         }},
        // A statement or condition continued on the next line with ";".
        {"foxpro continuation",
         [](Text& t, Rng& r) {
             auto& v = t.lines;
             for (size_t i = 0; i < v.size(); ++i) {
                 const std::string s = Trim(v[i]);
                 if (!(FoxStatement(s) || Starts(s, "if ") || Starts(s, "do while ")) || s.find('"') != std::string::npos ||
                     !r.chance(25))
                     continue;
                 const size_t at = s.rfind(' ');
                 if (at == std::string::npos || at < 3) continue;
                 v[i] = s.substr(0, at) + " ;";
                 v.insert(v.begin() + static_cast<long>(i) + 1, "   " + s.substr(at + 1));
                 ++i;
             }
         }},
        {"foxpro comments",
         [](Text& t, Rng& r) {
             CommentLines(t, r, {"* a note", "*if then endif", "&& a note", "NOTE a note"});
             TrailingComments(t, r, {"&& note", "&& endif"}, [](const std::string& l) { return Trim(l).back() != ';'; });
         }},
        {"indentation", [](Text& t, Rng& r) { Indent(t, r, FoxDepth); }},
        {"trailing blanks", TrailingBlanks},
        {"blank lines", BlankLines},
        {"letter case", LetterCase},
        {"LF line ends", LfEnds},
    };
}

// ---- Visual Basic ---------------------------------------------------------

inline bool VbBlockIf(const std::string& l) { return Starts(l, "if ") && Ends(l, " then"); }
inline int VbDepth(const std::string& l) {
    std::string s = L(l);
    if (const size_t c = s.find(" '"); c != std::string::npos) s = Trim(s.substr(0, c));
    // "For i = 1 To 3: s = s + i: Next" opens and closes; "Next j, i" closes two.
    if (s.rfind("for ", 0) == 0 && (Ends(s, ": next") || s.find(": next ") != std::string::npos)) return 0;
    if (s.rfind("next ", 0) == 0 && s.find(',') != std::string::npos)
        return -1 - static_cast<int>(std::count(s.begin(), s.end(), ','));
    if (VbBlockIf(l) || s == "do" || s.rfind("do ", 0) == 0 || s.rfind("for ", 0) == 0 || s.rfind("select ", 0) == 0 ||
        s.rfind("while ", 0) == 0)
        return 1;
    if (s.rfind("end if", 0) == 0 || s.rfind("end select", 0) == 0 || s == "loop" || s.rfind("loop ", 0) == 0 ||
        s == "next" || s.rfind("next ", 0) == 0 || s == "wend")
        return -1;
    return 0;
}
inline bool VbStatement(const std::string& l) {
    const std::string s = L(l);
    for (const char* k : {"if ", "else", "end", "do", "for ", "next", "case", "select", "loop", "while ", "wend", "'", "exit"})
        if (s.rfind(k, 0) == 0) return false;
    return s.find(" = ") != std::string::npos;
}

inline std::vector<Variation> VisualBasicVariations() {
    return {
        {"vb ElseIf",
         [](Text& t, Rng& r) {
             auto& v = t.lines;
             for (size_t i = 0; i + 1 < v.size(); ++i) {
                 if (L(v[i]) != "else" || !VbBlockIf(v[i + 1])) continue;
                 const long inner = CloseOf(v, i + 1, VbDepth);
                 if (inner < 0 || static_cast<size_t>(inner) + 1 >= v.size() || !Starts(v[inner + 1], "end if") ||
                     !r.chance(60))
                     continue;
                 v.erase(v.begin() + inner + 1);
                 v[i] = "ElseIf " + Trim(v[i + 1]).substr(3);
                 v.erase(v.begin() + static_cast<long>(i) + 1);
             }
         }},
        // A one-statement IF on one line, with one statement on its else side too.
        {"vb one-line If",
         [](Text& t, Rng& r) {
             auto& v = t.lines;
             for (size_t i = 0; i + 2 < v.size(); ++i) {
                 if (!VbBlockIf(v[i]) || !VbStatement(v[i + 1]) || !r.chance(50)) continue;
                 if (Starts(v[i + 2], "end if")) {
                     v[i] = Trim(v[i]) + " " + Trim(v[i + 1]);
                     v.erase(v.begin() + static_cast<long>(i) + 1, v.begin() + static_cast<long>(i) + 3);
                 } else if (i + 4 < v.size() && L(v[i + 2]) == "else" && VbStatement(v[i + 3]) && Starts(v[i + 4], "end if")) {
                     v[i] = Trim(v[i]) + " " + Trim(v[i + 1]) + " Else " + Trim(v[i + 3]);
                     v.erase(v.begin() + static_cast<long>(i) + 1, v.begin() + static_cast<long>(i) + 5);
                 }
             }
         }},
        // A loop of one statement on one line: "For i = 1 To 3: s = s + i: Next".
        {"vb one-line For",
         [](Text& t, Rng& r) {
             auto& v = t.lines;
             for (size_t i = 0; i + 2 < v.size(); ++i) {
                 if (!Starts(v[i], "for ") || !VbStatement(v[i + 1]) || !Starts(v[i + 2], "next") || !r.chance(40))
                     continue;
                 v[i] = Trim(v[i]) + ": " + Trim(v[i + 1]) + ": " + Trim(v[i + 2]);
                 v.erase(v.begin() + static_cast<long>(i) + 1, v.begin() + static_cast<long>(i) + 3);
             }
         }},
        // Statements divided by ":" on one line.
        {"vb statements on one line",
         [](Text& t, Rng& r) {
             auto& v = t.lines;
             for (size_t i = 0; i + 1 < v.size(); ++i)
                 if (VbStatement(v[i]) && VbStatement(v[i + 1]) && r.chance(30)) {
                     v[i] = Trim(v[i]) + ": " + Trim(v[i + 1]);
                     v.erase(v.begin() + static_cast<long>(i) + 1);
                 }
         }},
        // A Next with its loop's variable, and the Nexts of two loops that end
        // together as one: "Next j, i".
        {"vb Next names",
         [](Text& t, Rng& r) {
             auto& v = t.lines;
             std::vector<std::string> names;  // the variables of the loops open, innermost last
             const auto nameOf = [](const std::string& forLine) {
                 const std::string s = Trim(forLine).substr(4);
                 return Trim(s.substr(0, s.find('=')));
             };
             const auto bareNext = [](const std::string& l) {
                 std::string s = L(l);
                 if (const size_t q = s.find('\''); q != std::string::npos) s = Trim(s.substr(0, q));
                 return s == "next";
             };
             for (size_t i = 0; i < v.size(); ++i) {
                 if (Starts(v[i], "for ")) {
                     if (L(v[i]).find(": next") == std::string::npos) names.push_back(nameOf(v[i]));
                     continue;
                 }
                 if (!bareNext(v[i]) || names.empty()) continue;
                 const std::string inner = names.back();
                 names.pop_back();
                 if (i + 1 < v.size() && bareNext(v[i + 1]) && !names.empty() && r.chance(50)) {
                     v[i] = "Next " + inner + ", " + names.back();
                     names.pop_back();
                     v.erase(v.begin() + static_cast<long>(i) + 1);
                 } else if (r.chance(50)) {
                     v[i] = "Next " + inner;
                 }
             }
         }},
        // "Loop Until c" as "Loop While Not (c)".
        {"vb Loop While",
         [](Text& t, Rng& r) {
             for (std::string& l : t.lines)
                 if (Starts(l, "loop until ") && r.chance(60)) l = "Loop While Not (" + Trim(Trim(l).substr(11)) + ")";
         }},
        // "Do While c" as "Do Until Not (c)".
        {"vb Do Until",
         [](Text& t, Rng& r) {
             for (std::string& l : t.lines)
                 if (Starts(l, "do while ") && r.chance(60)) l = "Do Until Not (" + Trim(Trim(l).substr(9)) + ")";
         }},
        // "Do While c ... Loop" as "While c ... Wend".
        {"vb While Wend",
         [](Text& t, Rng& r) {
             auto& v = t.lines;
             for (size_t i = 0; i < v.size(); ++i) {
                 if (!Starts(v[i], "do while ") || !r.chance(50)) continue;
                 const long end = CloseOf(v, i, VbDepth);
                 if (end < 0 || L(v[end]) != "loop") continue;
                 v[i] = "While " + Trim(Trim(v[i]).substr(9));
                 v[end] = "Wend";
             }
         }},
        // A statement or an IF's head continued on the next line with " _".
        {"vb continuation",
         [](Text& t, Rng& r) {
             auto& v = t.lines;
             for (size_t i = 0; i < v.size(); ++i) {
                 const std::string s = Trim(v[i]);
                 if (!(VbStatement(s) || VbBlockIf(s)) || s.find('"') != std::string::npos || !r.chance(25)) continue;
                 const size_t at = s.find(' ', s.find(' ') + 1);
                 if (at == std::string::npos) continue;
                 v[i] = s.substr(0, at) + " _";
                 v.insert(v.begin() + static_cast<long>(i) + 1, "    " + s.substr(at + 1));
                 ++i;
             }
         }},
        {"vb comments",
         [](Text& t, Rng& r) {
             CommentLines(t, r, {"' a note", "Rem a note", "' If x Then End If"});
             TrailingComments(t, r, {"' note", "' Then Else End If"},
                              [](const std::string& l) { return Trim(l).back() != '_'; });
         }},
        {"indentation", [](Text& t, Rng& r) { Indent(t, r, VbDepth); }},
        {"trailing blanks", TrailingBlanks},
        {"blank lines", BlankLines},
        {"letter case", LetterCase},
        {"LF line ends", LfEnds},
    };
}

// ---- Java and PHP ------------------------------------------------------------

// The braces a line opens less those it closes, outside strings and comments
// (a line that starts with "*" is taken for the middle of a block comment).
inline int BraceDepth(const std::string& l) {
    int d = 0;
    bool str = false;
    if (Starts(l, "*")) return 0;
    for (size_t i = 0; i < l.size(); ++i) {
        const char c = l[i];
        if (c == '"') str = !str;
        if (str) continue;
        if (c == '/' && i + 1 < l.size() && l[i + 1] == '/') break;
        if (c == '#') break;
        if (c == '/' && i + 1 < l.size() && l[i + 1] == '*') {
            const size_t e = l.find("*/", i + 2);
            if (e == std::string::npos) break;
            i = e + 1;
            continue;
        }
        if (c == '{') ++d;
        if (c == '}') --d;
    }
    return d;
}
inline bool CStatement(const std::string& l) {
    const std::string s = L(l);
    for (const char* k : {"if", "else", "while", "for", "do", "switch", "case", "break", "}", "{", "//", "/*", "#"})
        if (s.rfind(k, 0) == 0) return false;
    return !s.empty() && s.back() == ';';
}
// A block head that ends with its opening brace: "If ( c ) {", "Else {".
inline bool OpensBlock(const std::string& l) {
    const std::string s = L(l);
    return Ends(l, "{") && s.size() > 1 &&
           (s.rfind("if", 0) == 0 || s.rfind("while", 0) == 0 || s.rfind("for", 0) == 0 || s.rfind("else", 0) == 0);
}
// "}" with the generator's comment after it, or ";" between.
inline bool ClosesBlock(const std::string& l) {
    std::string s = L(l);
    const size_t c = s.find("//");
    if (c != std::string::npos) s = Trim(s.substr(0, c));
    return s == "}" || s == "};";
}

inline std::vector<Variation> CVariations(bool php) {
    std::vector<Variation> v = {
        // "} else if (c) {": an else side that is one IF loses its braces.
        {"else if",
         [php](Text& t, Rng& r) {
             auto& v = t.lines;
             for (size_t i = 0; i + 1 < v.size(); ++i) {
                 // An IF head, not a statement on a name that begins with "if" ("ifCount = 1;").
                 if (L(v[i]) != "else {" || !(Starts(v[i + 1], "if ") || Starts(v[i + 1], "if("))) continue;
                 long inner = CloseOf(v, i + 1, BraceDepth);
                 if (inner < 0) continue;
                 if (static_cast<size_t>(inner) + 1 < v.size() && L(v[inner + 1]) == "else {")
                     inner = CloseOf(v, static_cast<size_t>(inner) + 1, BraceDepth);
                 if (inner < 0 || static_cast<size_t>(inner) + 1 >= v.size() || !ClosesBlock(v[inner + 1]) || !r.chance(60))
                     continue;
                 v.erase(v.begin() + inner + 1);
                 v[i] = std::string(php && r.chance(50) ? "elseif" : "else if") + " " + Trim(Trim(v[i + 1]).substr(2));
                 v.erase(v.begin() + static_cast<long>(i) + 1);
             }
         }},
        // A block of one statement on one line: "while (c) { i++; }".
        {"one-line blocks",
         [](Text& t, Rng& r) {
             auto& v = t.lines;
             for (size_t i = 0; i + 2 < v.size(); ++i) {
                 if (!OpensBlock(v[i]) || Starts(v[i], "do") || !CStatement(v[i + 1]) || !ClosesBlock(v[i + 2]) ||
                     !r.chance(40))
                     continue;
                 v[i] = Trim(v[i]) + " " + Trim(v[i + 1]) + " }";
                 v.erase(v.begin() + static_cast<long>(i) + 1, v.begin() + static_cast<long>(i) + 3);
             }
         }},
        // A body of one statement without braces: "if (c) x = 1;" or on the
        // line after its head.
        {"bodies without braces",
         [](Text& t, Rng& r) {
             auto& v = t.lines;
             for (size_t i = 0; i + 2 < v.size(); ++i) {
                 if (!OpensBlock(v[i]) || !CStatement(v[i + 1]) || !ClosesBlock(v[i + 2]) || !r.chance(40)) continue;
                 // An "else:" after it would be this IF's (the alternative syntax's else of an outer IF).
                 if (i + 3 < v.size() && L(v[i + 3]) == "else:") continue;
                 const std::string head = Trim(Trim(v[i]).substr(0, Trim(v[i]).size() - 1));
                 std::vector<std::string> one = r.chance(50) ? std::vector<std::string>{head + " " + Trim(v[i + 1])}
                                                             : std::vector<std::string>{head, "    " + Trim(v[i + 1])};
                 v.erase(v.begin() + static_cast<long>(i), v.begin() + static_cast<long>(i) + 3);
                 v.insert(v.begin() + static_cast<long>(i), one.begin(), one.end());
             }
         }},
        // A do-loop of one statement without braces: "do x++; while (c);".
        {"do without braces",
         [](Text& t, Rng& r) {
             auto& v = t.lines;
             for (size_t i = 0; i + 2 < v.size(); ++i) {
                 if (!Starts(v[i], "do") || !Ends(v[i], "{") || !CStatement(v[i + 1]) || !Starts(v[i + 2], "} while") ||
                     !r.chance(50))
                     continue;
                 v[i] = "do " + Trim(v[i + 1]) + " " + Trim(Trim(v[i + 2]).substr(1));
                 v.erase(v.begin() + static_cast<long>(i) + 1, v.begin() + static_cast<long>(i) + 3);
             }
         }},
        // The generator's "} while not ( c ) ;" as people write it: "} while (!( c ));".
        {"do-while condition",
         [](Text& t, Rng& r) {
             for (std::string& l : t.lines) {
                 std::string s = Trim(l);
                 const size_t comment = s.find("//");
                 if (comment != std::string::npos) s = Trim(s.substr(0, comment));
                 if (!Starts(s, "} while not") || !r.chance(60)) continue;
                 std::string group = NoSemi(s.substr(L(s).find("not") + 3));
                 if (group.size() < 2 || group.front() != '(' || group.back() != ')') continue;
                 l = "} while (!" + group + ");";
             }
         }},
        // A statement over two lines, broken at an operator that ends the
        // first or begins the second: "n = n +" / "    3;", "n = a" / "    * b;".
        {"statements over lines",
         [](Text& t, Rng& r) {
             auto& v = t.lines;
             for (size_t i = 0; i < v.size(); ++i) {
                 if (!CStatement(v[i]) || !r.chance(30)) continue;
                 const std::string s = Trim(v[i]);
                 size_t at = s.find(" + ");
                 if (at == std::string::npos) at = s.find(" * ");
                 if (at == std::string::npos || s.find('"') != std::string::npos) continue;
                 const bool operatorFirst = r.chance(50);
                 const std::string a = operatorFirst ? s.substr(0, at) : s.substr(0, at + 2);
                 const std::string b = operatorFirst ? s.substr(at + 1) : s.substr(at + 3);
                 v[i] = a;
                 v.insert(v.begin() + static_cast<long>(i) + 1, "        " + b);
                 ++i;
             }
         }},
        // An option's statements in a block of their own: "case 1 : {" ... "break;" "}".
        {"case blocks",
         [](Text& t, Rng& r) {
             auto& v = t.lines;
             for (size_t i = 0; i < v.size(); ++i) {
                 if (!Starts(v[i], "case ") || !Ends(v[i], ":") || !r.chance(40)) continue;
                 int depth = 0;
                 size_t end = 0;
                 for (size_t k = i + 1; k < v.size(); ++k) {
                     if (depth == 0 && (Starts(v[k], "case ") || Starts(v[k], "default") || Starts(v[k], "}"))) break;
                     if (depth == 0 && L(v[k]) == "break;") {
                         end = k;
                         break;
                     }
                     depth += BraceDepth(v[k]);
                 }
                 if (end == 0) continue;
                 v[i] = Trim(v[i]) + " {";
                 if (r.chance(50)) v[end] = Trim(v[end]) + " }";
                 else v.insert(v.begin() + static_cast<long>(end) + 1, "}");
             }
         }},
        // "}" and "Else {" on one line.
        {"} else {",
         [](Text& t, Rng& r) {
             auto& v = t.lines;
             for (size_t i = 0; i + 1 < v.size(); ++i) {
                 if (!ClosesBlock(v[i]) || !Starts(v[i + 1], "else") || Ends(v[i + 1], ":") || !r.chance(60)) continue;
                 v[i] = "} " + Trim(v[i + 1]);
                 v.erase(v.begin() + static_cast<long>(i) + 1);
             }
         }},
        // Allman: the opening brace on a line of its own, at times after a tab.
        {"Allman braces",
         [](Text& t, Rng& r) {
             auto& v = t.lines;
             for (size_t i = 0; i < v.size(); ++i) {
                 const std::string s = Trim(v[i]);
                 if (s.size() < 2 || s.back() != '{' || s.front() == '}' || !r.chance(50)) continue;
                 v[i] = Trim(s.substr(0, s.size() - 1));
                 v.insert(v.begin() + static_cast<long>(i) + 1, r.chance(30) ? "\t{" : "{");
                 ++i;
             }
         }},
        {"comments",
         [php](Text& t, Rng& r) {
             std::vector<std::string> lines = {"// a note", "/* a note */", "// if (x) { }", "/* while } */"};
             if (php) lines.push_back("# a note");
             CommentLines(t, r, lines);
             std::vector<std::string> trailing = {"// note", "/* note */", "// } else {"};
             if (php) trailing.push_back("# note");
             TrailingComments(t, r, trailing, [](const std::string& l) { return l.find("//") == std::string::npos; });
         }},
        // A comment inside a header's parentheses: a block comment, or a line
        // comment with the rest of the header on the next line.
        {"comments in conditions",
         [php](Text& t, Rng& r) {
             auto& v = t.lines;
             for (size_t i = 0; i < v.size(); ++i) {
                 const std::string s = Trim(v[i]);
                 bool head = false;
                 for (const char* h : {"if (", "while (", "} while (", "for (", "foreach (", "switch (", "else if (", "} else if ("})
                     head = head || Starts(s, h);
                 if (!head || !r.chance(30)) continue;
                 // Each keeps the header's text: a comment goes with the blanks before it.
                 const size_t open = s.find('(');
                 if (r.chance(50)) {
                     v[i] = s.substr(0, open + 1) + "/* note */" + s.substr(open + 1);
                     continue;
                 }
                 // A line comment where the header has a blank, the rest on the next line.
                 const size_t at = s.find(' ', open);
                 if (at == std::string::npos || s.find('"') < at || s.find('\'') < at) continue;
                 v[i] = s.substr(0, at) + (php && r.chance(30) ? " # note" : " // note");
                 v.insert(v.begin() + static_cast<long>(i) + 1, "    " + s.substr(at + 1));
                 ++i;
             }
         }},
        {"block comments",
         [](Text& t, Rng& r) {
             std::vector<std::string> out;
             for (const std::string& l : t.lines) {
                 if (r.chance(6) && t.mayFollow(out)) {
                     out.push_back("/*");
                     out.push_back(" * a note: if (x) {");
                     out.push_back(" */");
                 }
                 out.push_back(l);
             }
             t.lines = out;
         }},
        {"indentation", [](Text& t, Rng& r) { Indent(t, r, BraceDepth); }},
        {"trailing blanks", TrailingBlanks},
        {"blank lines", BlankLines},
        {"letter case", LetterCase},
        {"LF line ends", LfEnds},
    };
    if (php) {
        // The alternative syntax of an IF: "if (c): ... else: ... endif;".
        v.insert(v.begin() + 2, Variation{"php alternative if", [](Text& t, Rng& r) {
                                              auto& v = t.lines;
                                              for (size_t i = 0; i < v.size(); ++i) {
                                                  if (!Starts(v[i], "if") || !Ends(v[i], "{") || !r.chance(50)) continue;
                                                  const long close = CloseOf(v, i, BraceDepth);
                                                  if (close < 0 || !ClosesBlock(v[close])) continue;
                                                  long end = close;
                                                  const bool hasElse = static_cast<size_t>(close) + 1 < v.size() &&
                                                                       L(v[close + 1]) == "else {";
                                                  if (hasElse) {
                                                      end = CloseOf(v, static_cast<size_t>(close) + 1, BraceDepth);
                                                      if (end < 0 || !ClosesBlock(v[end])) continue;
                                                  } else if (static_cast<size_t>(close) + 1 < v.size() &&
                                                             Starts(v[close + 1], "else")) {
                                                      continue;  // an else-if chain goes on
                                                  }

                                                  // An IF inside the true side would take the "else:" for its own.
                                                  bool innerIf = false;
                                                  for (long k = static_cast<long>(i) + 1; hasElse && k < close; ++k)
                                                      innerIf = innerIf || Starts(v[k], "if") || Starts(v[k], "else");
                                                  if (innerIf) continue;
                                                  const std::string s = Trim(v[i]);
                                                  v[i] = Trim(s.substr(0, s.size() - 1)) + ":";
                                                  v[end] = "endif;";
                                                  if (hasElse) {
                                                      v[close + 1] = "else:";
                                                      v.erase(v.begin() + close);
                                                  }
                                              }
                                          }});
        // The alternative syntax of a WHILE: "while (c): ... endwhile;".
        v.insert(v.begin() + 2, Variation{"php alternative syntax", [](Text& t, Rng& r) {
                                              auto& v = t.lines;
                                              for (size_t i = 0; i < v.size(); ++i) {
                                                  if (!Starts(v[i], "while") || !Ends(v[i], "{") || !r.chance(50)) continue;
                                                  const long end = CloseOf(v, i, BraceDepth);
                                                  if (end < 0 || !ClosesBlock(v[end])) continue;
                                                  const std::string s = Trim(v[i]);
                                                  v[i] = Trim(s.substr(0, s.size() - 1)) + ":";
                                                  v[end] = "endwhile;";
                                              }
                                          }});
    }
    return v;
}

// What ends a continued line in the language (0: none).
inline char ContinuationOf(int language) { return language == 2 ? ';' : language == 3 ? '_' : 0; }

inline std::vector<Variation> VariationsOf(int language) {
    switch (language) {
        case 1: return PascalVariations();
        case 2: return FoxProVariations();
        case 3: return VisualBasicVariations();
        case 4: return CVariations(false);
        default: return CVariations(true);
    }
}

}  // namespace tz::test::restyle
