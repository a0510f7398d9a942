// The Visual Basic front end: continuation lines joined, one-line Ifs and
// Else/ElseIf with statements on their line opened into block form, ElseIf
// chains as nested If/Else, Do/Loop with While or Until at either end put as
// a WHILE (condition at the top) or a REPEAT until a condition, labels of a
// Select Case with statements on their line or none at all, statements
// divided by ":" one a line, and "Next j, i" as the Next of each loop.
#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "conversion/FrontEnd.h"
#include "conversion/FrontEndScanner.h"

namespace tz::conv {

namespace {

// A line of code split from its comment: the code, the same with the text of
// its string literals blanked (every character in its place), and the comment
// ("'" or REM to the end of the line), if any.
struct Split {
    std::string code;
    std::string mask;
    std::string comment;
};

Split SplitOf(const CodeLine& scanned) {
    const std::string& line = scanned.text;
    const size_t k = std::min(scanned.commentAt(), line.size());
    Split s;
    s.code = line.substr(0, k);
    s.mask = scanned.code.substr(0, k);
    if (k < line.size()) s.comment = TrimBlanksAndTabs(line.substr(k));
    return s;
}

// A line of code alone (no comment of a line above goes on over it in Visual Basic).
Split SplitLine(const std::string& line) {
    ScanState state;
    return SplitOf(ScanLine(SyntaxOf(3), line, state));
}

// Position of the word (upper case) in the upper-cased mask, as a whole word,
// at or after `from`; npos when it is not there.
size_t FindWord(const std::string& mask, const std::string& word, size_t from = 0) {
    return FindWholeWord(UpperAscii(mask), word, from);
}

// The first word of a line of code, upper-cased.
std::string FirstWord(const std::string& code) {
    const std::string t = TrimBlanksAndTabs(code);
    size_t e = 0;
    while (e < t.size() && NameChar(t[e])) ++e;
    return UpperAscii(t.substr(0, e));
}

// The text after the first word, trimmed.
std::string AfterFirstWord(const std::string& code) {
    const std::string t = TrimBlanksAndTabs(code);
    size_t e = 0;
    while (e < t.size() && NameChar(t[e])) ++e;
    return TrimBlanksAndTabs(t.substr(e));
}

// Whether the text is one group of parentheses, from its first character to its last.
bool WholeGroup(const std::string& t) { return WholeParenGroup(SplitLine(t).mask); }

// A name, or a call: "done", "rs.EOF", "IsEmpty(x)".
bool SimpleName(const std::string& t) {
    size_t k = 0;
    while (k < t.size() && (NameChar(t[k]) || t[k] == '.')) ++k;
    return k > 0 && (k == t.size() || WholeGroup(t.substr(k)));
}

// The condition that holds when `c` does not: Not taken off a condition that
// has it in front of all of it, else put in front.
std::string Negated(const std::string& condition) {
    const std::string c = TrimBlanksAndTabs(condition);
    if (FirstWord(c) == "NOT") {
        const std::string rest = AfterFirstWord(c);
        if (WholeGroup(rest)) return TrimBlanksAndTabs(rest.substr(1, rest.size() - 2));
        if (SimpleName(rest)) return rest;
    }
    return "Not (" + c + ")";
}

// The code split at the ":" that end its statements outside literals (not
// the ":=" of a named argument), each trimmed. With ifTakesTheRest, a part
// that begins with If takes the rest of the line: the statements after it
// are that one-line If's.
std::vector<std::string> Statements(const std::string& code, bool ifTakesTheRest = false) {
    const std::string mask = SplitLine(code).mask;
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t k = 0; k <= mask.size(); ++k) {
        if (k < mask.size() && (mask[k] != ':' || (k + 1 < mask.size() && mask[k + 1] == '='))) continue;
        const std::string part = TrimBlanksAndTabs(code.substr(from, k - from));
        if (ifTakesTheRest && FirstWord(part) == "IF") {
            out.push_back(TrimBlanksAndTabs(code.substr(from)));
            return out;
        }
        if (!part.empty()) out.push_back(part);
        from = k + 1;
    }
    return out;
}

// A structure line with one blank after its keywords, as the classifier reads
// them ("End\tIf", "Loop  Until x" are "End If", "Loop Until x"); any other
// line as it is.
std::string Canonical(const std::string& code) {
    const std::string t = TrimBlanksAndTabs(code);
    const std::string w = FirstWord(t);
    static const char* const kLeading[] = {"IF", "END", "DO", "LOOP", "SELECT", "CASE", "FOR", "NEXT", "WHILE", "WEND", "ELSE"};
    bool leading = false;
    for (const char* k : kLeading) leading = leading || w == k;
    if (!leading) return t;
    std::string head = t.substr(0, w.size());
    std::string rest = AfterFirstWord(t);
    const std::string w2 = FirstWord(rest);
    if ((w == "END" || w == "DO" || w == "LOOP" || w == "SELECT") &&
        (w2 == "IF" || w2 == "SELECT" || w2 == "WHILE" || w2 == "UNTIL" || w2 == "CASE")) {
        head += " " + TrimBlanksAndTabs(rest).substr(0, w2.size());
        rest = AfterFirstWord(rest);
    }
    return rest.empty() ? head : head + " " + rest;
}

// A line whose first word may open, divide or close a structure; any other
// line is a statement, whatever its first letters ("LoopCount = 1").
bool OpensOrCloses(const std::string& line) {
    static const char* const kWords[] = {"IF", "ELSEIF", "ELSE", "END", "DO", "LOOP", "SELECT",
                                         "CASE", "FOR", "NEXT", "WHILE", "WEND"};
    const std::string w = FirstWord(line);
    // Only End If, End Select and End While end a structure. End alone ends
    // the program: a statement, as "End With" and "End Type" are.
    if (w == "END") {
        const std::string w2 = FirstWord(AfterFirstWord(line));
        return w2 == "IF" || w2 == "SELECT" || w2 == "WHILE";
    }
    for (const char* k : kWords)
        if (w == k) return true;
    return false;
}

// A line that opens or ends a Sub, Function or Property: "Private Sub X()", "End Function".
bool RoutineLine(const std::string& line) {
    std::string w = FirstWord(line);
    std::string rest = AfterFirstWord(line);
    if (w == "END") return RoutineLine(rest) && AfterFirstWord(rest).empty();
    if (w == "PUBLIC" || w == "PRIVATE" || w == "FRIEND" || w == "STATIC") {
        w = FirstWord(rest);
        rest = AfterFirstWord(rest);
    }
    return w == "SUB" || w == "FUNCTION" || w == "PROPERTY";
}

enum class Block { If, Do, Select, While, For };

struct Frame {
    Block kind;
    long line;
    int elseIfs = 0;       // If: each ElseIf opened an If of its own inside an Else
    bool elseSeen = false; // If: past its Else
    bool bare = false;     // Do: no While or Until on its line
    bool labelEmpty = false;  // Select: the last Case label has no statement yet
    long labelLine = 0;
};

class VisualBasicFrontEnd {
public:
    explicit VisualBasicFrontEnd(const std::vector<std::string>& raw) : lines_(ScanText(SyntaxOf(3), raw)) {
        // The names a GoTo, GoSub or Resume jumps to: "Retry: n = n + 1" is
        // the line label Retry and a statement, not a call of Retry.
        for (const CodeLine& l : lines_) {
            const std::string mask = UpperAscii(SplitOf(l).mask);
            for (const char* jump : {"GOTO", "GOSUB", "RESUME"})
                for (size_t p = FindWord(mask, jump); p != std::string::npos; p = FindWord(mask, jump, p + 1)) {
                    const std::string target = FirstWord(mask.substr(p + std::string(jump).size()));
                    if (!target.empty() && target != "NEXT") labels_.insert(target);
                }
        }
    }

    PlainForm run() {
        for (size_t i = 0; i < lines_.size() && !stopped(); ++i) {
            const long n = lines_[i].number;
            Split s = SplitOf(lines_[i]);
            // A line ending in " _" goes on on the next line: one line, the first's number.
            while (EndsContinued(s.code) && i + 1 < lines_.size()) {
                std::string code = TrimBlanksAndTabs(s.code);
                code.pop_back();
                Split next = SplitOf(lines_[++i]);
                s.code = TrimBlanksAndTabs(code) + " " + TrimBlanksAndTabs(next.code);
                s.comment = next.comment;
            }
            s.mask = SplitLine(s.code).mask;
            if (TrimBlanksAndTabs(s.code).empty()) {
                if (!TrimBlanksAndTabs(lines_[i].text).empty() && !s.comment.empty())
                    emitComment(TrimBlanksAndTabs(lines_[i].text), n);
                continue;
            }
            // A line number or a numeric label ("10 For i = 1 To 3", "20: x = 1")
            // names the line for a GoTo: the line is its statement alone.
            const std::string code = WithoutLineNumber(TrimBlanksAndTabs(s.code));
            if (code.empty()) continue;
            // #If builds one of its branches; the chart would run them all, one
            // after the other. #Const selects nothing and stays a statement.
            if (code[0] == '#') {
                const std::string directive = FirstWord(code.substr(1));
                if (directive == "IF" || directive == "ELSEIF" || directive == "ELSE" || directive == "ENDIF" ||
                    (directive == "END" && FirstWord(AfterFirstWord(code.substr(1))) == "IF")) {
                    stop(n, "Keep the branch that is built and take out the #If, #Else and #End If lines around it: "
                            "the chart would run every branch, one after the other");
                    break;
                }
            }
            logicalLine(code, s.comment, n);
        }
        return std::move(out_);
    }

private:
    const std::vector<CodeLine> lines_;
    PlainForm out_;
    std::vector<Frame> frames_;
    std::set<std::string> labels_;  // upper-cased
    int tryDepth_ = 0;  // Try blocks open, the outermost begun on tryLine_
    int depth_ = 0;     // statements of one line read one inside another (ElseIf, one-line Ifs)
    long tryLine_ = 0;

    bool stopped() const { return out_.stopLine != 0; }

    static std::string WithoutLineNumber(const std::string& code) {
        size_t e = 0;
        while (e < code.size() && std::isdigit(static_cast<unsigned char>(code[e]))) ++e;
        if (e == 0 || (e < code.size() && code[e] != ' ' && code[e] != '\t' && code[e] != ':')) return code;
        if (e < code.size() && code[e] == ':') ++e;
        return TrimBlanksAndTabs(code.substr(e));
    }

    static bool EndsContinued(const std::string& code) {
        const std::string t = TrimBlanksAndTabs(code);
        if (t.empty() || t.back() != '_') return false;
        return t.size() == 1 || t[t.size() - 2] == ' ' || t[t.size() - 2] == '\t';
    }

    void stop(long n, const std::string& message) {
        if (stopped()) return;
        out_.stopLine = n;
        out_.stopMessage = message;
    }

    Frame* top() { return frames_.empty() ? nullptr : &frames_.back(); }

    // A comment line: under a Case label it is the label's first line, as a statement would be.
    void emitComment(const std::string& text, long n) {
        labelTaken();
        out_.lines.push_back({text, n});
    }

    // A line under a Case label, at any depth: the label's option is not empty.
    void labelTaken() {
        for (auto f = frames_.rbegin(); f != frames_.rend(); ++f)
            if (f->kind == Block::Select) {
                f->labelEmpty = false;
                return;
            }
    }

    // A line of code: it is a statement of the label above it, if any.
    void emit(const std::string& text, long n, const std::string& comment = std::string()) {
        labelTaken();
        const std::string line = Canonical(text);
        out_.lines.push_back({comment.empty() ? line : line + " " + comment, n, !OpensOrCloses(line)});
    }

    // A label with nothing under it before the next label or the end: an
    // option of its own that does nothing, kept with an empty comment.
    void closeEmptyLabel() {
        Frame* f = top();
        if (!f || f->kind != Block::Select || !f->labelEmpty) return;
        out_.lines.push_back({"'", f->labelLine});
        f->labelEmpty = false;
    }

    void pop(Block kind) {
        if (Frame* f = top(); f && f->kind == kind) frames_.pop_back();
    }

    static const char* OpenerOf(Block kind) {
        switch (kind) {
            case Block::If: return "If";
            case Block::Do: return "Do";
            case Block::Select: return "Select Case";
            case Block::While: return "While";
            case Block::For: return "For";
        }
        return "";
    }
    static const char* CloserOf(Block kind) {
        switch (kind) {
            case Block::If: return "End If";
            case Block::Do: return "Loop";
            case Block::Select: return "End Select";
            case Block::While: return "Wend";
            case Block::For: return "Next";
        }
        return "";
    }

    // A word that divides or ends a structure (`what`, as written) finds its
    // own kind of structure innermost; else the run stops at its line (false).
    // With none open the classifier tells the line what it closes.
    bool within(Block kind, const std::string& what, long n) {
        if (!top() || top()->kind == kind) return true;
        {
            const Frame& f = *top();
            stop(n, "This " + what + " belongs to " + WithArticle(OpenerOf(kind)) + ", but the " + OpenerOf(f.kind) +
                        " of line " + std::to_string(f.line) + " is still open: end it with " + CloserOf(f.kind) +
                        " first");
        }
        return false;
    }

    // A line of code: its statements, divided by ":", one at a time
    // ("For c = 1 To 4: s = s + c: Next c"), the comment with the last. An If,
    // an ElseIf, an Else and a Case label read their own ":" parts.
    void logicalLine(const std::string& code, const std::string& comment, long n) {
        const std::string word = FirstWord(code);
        if (word == "IF" || word == "ELSEIF" || word == "ELSE" || word == "CASE") return line(code, comment, n);
        std::vector<std::string> parts = Statements(code, true);
        if (parts.size() <= 1) return line(code, comment, n);
        if (labels_.count(UpperAscii(parts.front())) && FirstWord(parts.front()).size() == parts.front().size())
            parts.front() += ":";
        for (size_t k = 0; k < parts.size() && !stopped(); ++k) line(parts[k], k + 1 == parts.size() ? comment : "", n);
    }

    // One statement of code (trimmed), its comment and its editor line.
    void line(const std::string& typed, const std::string& comment, long n) {
        const NestingGuard guard(depth_);
        if (depth_ > kMaxNesting) return stop(n, NestingStopMessage());
        // The editor writes End If as EndIf.
        const std::string code = FirstWord(typed) == "ENDIF" ? "End If" + typed.substr(5) : typed;
        const std::string word = FirstWord(code);
        const std::string rest = AfterFirstWord(code);
        const std::string mask = SplitLine(code).mask;
        // The chart holds the statements of one routine: a routine's own
        // lines would become boxes in its flow, and End Sub close a structure.
        if (RoutineLine(code))
            return stop(n, "Convert the statements inside this Sub or Function on their own, without its " +
                               std::string("first and End lines"));
        // A With block has no form in the chart, and a Type or Enum declares
        // for the module, not in the flow: both stop at their line.
        {
            std::string w = word, r = rest;
            if (w == "PUBLIC" || w == "PRIVATE") {
                w = FirstWord(r);
                r = AfterFirstWord(r);
            }
            if (w == "WITH" && word == "WITH")
                return stop(n, "Write the object in full on each line instead of With ... End With: the chart has no "
                               "With block");
            if ((w == "TYPE" || w == "ENUM") && !FirstWord(r).empty() && AfterFirstWord(r).empty())
                return stop(n, "Declare this Type or Enum in a module of its own: it declares for the module, not a "
                               "statement of the flow");
        }
        // A Try over statements alone is text of one box, as typed. Around a
        // structure it would be cut into boxes, and the statements of its
        // Catch would then run every time, after the structure.
        if (word == "TRY" && rest.empty()) {
            if (tryDepth_++ == 0) tryLine_ = n;
        } else if (word == "END" && FirstWord(rest) == "TRY") {
            if (tryDepth_ > 0) --tryDepth_;
        } else if (tryDepth_ > 0 && OpensOrCloses(code)) {
            while (!out_.lines.empty() && out_.lines.back().sourceLine >= tryLine_) out_.lines.pop_back();
            return stop(tryLine_, "Write the statements of this Try on their own, without Try, Catch and End Try: the "
                                  "chart has no block that runs only on an error");
        }
        if (word == "IF") return ifLine(code, mask, comment, n);
        if (word == "ELSEIF") return elseIfLine(code, mask, comment, n);
        if (word == "ELSE") return elseLine(rest, comment, n);
        if (word == "END") {
            const std::string what = FirstWord(rest);
            if ((what == "IF" || what == "SELECT" || what == "WHILE") &&
                !within(what == "IF" ? Block::If : what == "SELECT" ? Block::Select : Block::While,
                        what == "IF" ? "End If" : what == "SELECT" ? "End Select" : "End While", n))
                return;
            if (what == "IF") {
                int count = 1;
                if (Frame* f = top(); f && f->kind == Block::If) count += f->elseIfs;
                pop(Block::If);
                for (int k = 0; k < count; ++k) emit(code, n, k + 1 == count ? comment : std::string());
                return;
            }
            if (what == "SELECT") {
                closeEmptyLabel();
                pop(Block::Select);
            } else if (what == "WHILE") {
                pop(Block::While);
            }
            return emit(code, n, comment);
        }
        if (word == "DO") return doLine(rest, code, comment, n);
        if (word == "LOOP") return loopLine(rest, code, comment, n);
        if (word == "WHILE") {
            frames_.push_back({Block::While, n});
            return emit(code, n, comment);
        }
        if (word == "WEND") {
            if (!within(Block::While, "Wend", n)) return;
            pop(Block::While);
            return emit(code, n, comment);
        }
        if (word == "FOR") {
            frames_.push_back({Block::For, n});
            return emit(code, n, comment);
        }
        if (word == "NEXT") {
            // "Next j, i" closes the inner loop and then the one around it.
            const std::vector<std::string> names = Names(rest);
            if (names.size() <= 1) {
                if (!within(Block::For, "Next", n)) return;
                pop(Block::For);
                return emit(code, n, comment);
            }
            for (size_t k = 0; k < names.size(); ++k) {
                if (!within(Block::For, "Next", n)) return;
                pop(Block::For);
                emit("Next " + names[k], n, k + 1 == names.size() ? comment : std::string());
            }
            return;
        }
        if (word == "SELECT") {
            emit(code, n, comment);
            Frame f{Block::Select, n};
            frames_.push_back(f);
            return;
        }
        if (word == "CASE") return caseLine(code, comment, n);
        emit(code, n, comment);
    }

    // The names of "j, i", each trimmed.
    static std::vector<std::string> Names(const std::string& list) {
        std::vector<std::string> out;
        size_t from = 0;
        for (size_t k = 0; k <= list.size(); ++k) {
            if (k < list.size() && list[k] != ',') continue;
            out.push_back(TrimBlanksAndTabs(list.substr(from, k - from)));
            from = k + 1;
        }
        return out;
    }

    // The position of THEN as a word outside literals, npos when none.
    static size_t ThenAt(const std::string& mask) { return FindWord(mask, "THEN"); }

    void ifLine(const std::string& code, const std::string& mask, const std::string& comment, long n) {
        const size_t then = ThenAt(mask);
        if (then == std::string::npos) {
            stop(n, "Add Then at the end of the If");
            return;
        }
        const std::string head = "If " + TrimBlanksAndTabs(code.substr(2, then - 2)) + " Then";
        const std::string body = TrimBlanksAndTabs(code.substr(then + 4));
        if (body.empty()) {
            frames_.push_back({Block::If, n});
            return emit(head, n, comment);
        }
        oneLineIf(head, body, comment, n);
    }

    // "If c Then a: b Else d": the block form, its statements one a line.
    void oneLineIf(const std::string& head, const std::string& body, const std::string& comment, long n) {
        emit(head, n, comment);
        const std::string bodyMask = SplitLine(body).mask;
        // A one-line If inside the true side takes the rest of the line, its Else too.
        if (FirstWord(body) == "IF") {
            if (!nestedOneLineIf(body, n)) return;
        } else {
            const size_t elseAt = FindWord(bodyMask, "ELSE");
            const std::string yes = elseAt == std::string::npos ? body : TrimBlanksAndTabs(body.substr(0, elseAt));
            if (!simpleStatements(yes, n)) return;
            if (elseAt != std::string::npos) {
                emit("Else", n);
                const std::string no = TrimBlanksAndTabs(body.substr(elseAt + 4));
                if (FirstWord(no) == "IF") {
                    if (!nestedOneLineIf(no, n)) return;
                } else if (!simpleStatements(no, n)) {
                    return;
                }
            }
        }
        emit("End If", n);
    }

    bool nestedOneLineIf(const std::string& code, long n) {
        const NestingGuard guard(depth_);
        if (depth_ > kMaxNesting) {
            stop(n, NestingStopMessage());
            return false;
        }
        const std::string mask = SplitLine(code).mask;
        const size_t then = ThenAt(mask);
        const std::string body = then == std::string::npos ? std::string() : TrimBlanksAndTabs(code.substr(then + 4));
        if (body.empty()) {
            stop(n, "Write the If inside this one-line If on lines of its own, with its End If");
            return false;
        }
        oneLineIf("If " + TrimBlanksAndTabs(code.substr(2, then - 2)) + " Then", body, std::string(), n);
        return !stopped();
    }

    // The statements of a one-line If's side, one a line; a structure among
    // them stops the run at the line.
    bool simpleStatements(const std::string& text, long n) {
        for (const std::string& s : Statements(text)) {
            const std::string w = FirstWord(s);
            const bool opensOrCloses = w == "IF" || w == "ELSEIF" || w == "ELSE" || w == "DO" || w == "LOOP" ||
                                       w == "WHILE" || w == "WEND" || w == "FOR" || w == "NEXT" || w == "SELECT" ||
                                       w == "CASE" || (w == "END" && !AfterFirstWord(s).empty());
            if (opensOrCloses) {
                stop(n, "Write this If on lines of its own, ending with End If: a one-line If holds only simple "
                        "statements");
                return false;
            }
            emit(s, n);
        }
        return true;
    }

    // ElseIf c Then: an Else whose statement is an If, closed with the If it belongs to.
    void elseIfLine(const std::string& code, const std::string& mask, const std::string& comment, long n) {
        Frame* f = top();
        if (!f || f->kind != Block::If) {
            stop(n, "ElseIf without its If: write If ... Then on a line of its own before it");
            return;
        }
        if (f->elseSeen) {
            stop(n, "This ElseIf follows the Else of the If on line " + std::to_string(f->line) +
                        ": the Else is the If's last part");
            return;
        }
        const size_t then = ThenAt(mask);
        if (then == std::string::npos) {
            stop(n, "Add Then at the end of the ElseIf");
            return;
        }
        ++f->elseIfs;
        emit("Else", n);
        emit("If " + TrimBlanksAndTabs(code.substr(6, then - 6)) + " Then", n, comment);
        for (const std::string& s : Statements(TrimBlanksAndTabs(code.substr(then + 4)))) line(s, std::string(), n);
    }

    // Else, and statements written after it on its line.
    void elseLine(const std::string& rest, const std::string& comment, long n) {
        if (!within(Block::If, "Else", n)) return;
        if (top() && top()->elseSeen) {
            stop(n, "This Else follows the Else of the If on line " + std::to_string(top()->line) +
                        ": an If has one Else");
            return;
        }
        if (top()) top()->elseSeen = true;
        if (rest.empty()) return emit("Else", n, comment);
        emit("Else", n);
        const std::vector<std::string> parts = Statements(rest);
        for (size_t k = 0; k < parts.size() && !stopped(); ++k) line(parts[k], k + 1 == parts.size() ? comment : "", n);
    }

    void doLine(const std::string& rest, const std::string& code, const std::string& comment, long n) {
        Frame f{Block::Do, n};
        const std::string word = FirstWord(rest);
        if (rest.empty()) {
            f.bare = true;
            frames_.push_back(f);
            return emit("Do", n, comment);
        }
        frames_.push_back(f);
        if (word == "WHILE") return emit(code, n, comment);
        if (word == "UNTIL") return emit("Do While " + Negated(AfterFirstWord(rest)), n, comment);
        frames_.pop_back();
        emit(code, n, comment);
    }

    void loopLine(const std::string& rest, const std::string& code, const std::string& comment, long n) {
        const std::string word = FirstWord(rest);
        if (!rest.empty() && word != "WHILE" && word != "UNTIL")
            return stop(n, "Write Loop alone, or Loop While or Loop Until with its condition");
        if (!within(Block::Do, "Loop", n)) return;
        Frame* f = top();
        if (!f) return emit(code, n, comment);
        const bool bare = f->bare;
        frames_.pop_back();
        if (rest.empty()) return emit(bare ? "Loop Until False" : code, n, comment);
        if (!bare) {
            stop(n, "A Do with While or Until on its line ends with a Loop alone: write the condition on the Do or on "
                    "the Loop, not on both");
            return;
        }
        const std::string condition = AfterFirstWord(rest);
        emit("Loop Until " + (word == "UNTIL" ? condition : Negated(condition)), n, comment);
    }

    // Case labels: "Case 1: x = 1" is the label and its statement; a label
    // with nothing under it keeps its option.
    void caseLine(const std::string& code, const std::string& comment, long n) {
        // A label belongs to the Select Case around it: with none open it
        // labels nothing, and no box may hold it.
        if (!top()) return stop(n, "This Case stands outside a Select Case: write Select Case above it");
        if (!within(Block::Select, "Case", n)) return;
        Frame* f = top();
        closeEmptyLabel();
        const std::vector<std::string> parts = Statements(code);
        const std::string label = parts.empty() ? code : parts.front();
        if (AfterFirstWord(label).empty()) return stop(n, "Write the value of this Case after it, or Case Else");
        emit(label, n, parts.size() > 1 ? std::string() : comment);
        f = top();
        f->labelEmpty = true;
        f->labelLine = n;
        for (size_t k = 1; k < parts.size() && !stopped(); ++k) line(parts[k], k + 1 == parts.size() ? comment : "", n);
    }
};

}  // namespace

PlainForm PlainFormVisualBasic(const std::vector<std::string>& raw) { return VisualBasicFrontEnd(raw).run(); }

}  // namespace tz::conv
