// The Java and PHP front end: the text is read as statements and blocks, not
// lines, and written again one statement a line with every structure in
// braces: "header (c) {", its statements, "}", an else side as "else {" ...
// "}" (an else-if chain as the nested IF/ELSE it means), a do-loop closed by
// "} while not (c);" with the condition it repeats until. Comments stay in
// their place: a comment line as a line, a comment after code on the line
// made from that code.
#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "conversion/FrontEnd.h"
#include "conversion/FrontEndScanner.h"

namespace tz::conv {

namespace {

bool WordChar(char ch) { return NameChar(ch) || ch == '$'; }
bool Blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\f' || ch == '\v'; }

// A plain line that holds a comment alone ("// note", "/* note */", " * note", "# note").
bool IsCommentLine(const std::string& text) {
    const std::string t = TrimBlanksAndTabs(text);
    return t.empty() || t[0] == '#' || t[0] == '*' || t.rfind("//", 0) == 0 || t.rfind("/*", 0) == 0;
}

// One source line: its text, its code (literals and comments blanked, every
// character in its place), and where its code begins and ends.
struct Line {
    std::string text;
    std::string code;
    size_t first = std::string::npos;  // npos: no code on the line
    size_t last = 0;
    bool endsInComment = false;  // a "/* ..." comment goes on over the next line
    long number = 0;             // the editor's line number
};

class BraceFrontEnd {
public:
    BraceFrontEnd(const std::vector<std::string>& raw, bool php) : php_(php) {
        LineReader reader(SyntaxOf(php ? 5 : 4), raw);
        while (!reader.atEnd()) {
            CodeLine scanned = reader.read();
            Line l;
            l.text = std::move(scanned.text);
            l.code = std::move(scanned.code);
            l.endsInComment = scanned.endsInComment;
            l.number = scanned.number;
            size_t a = 0;
            while (a < l.code.size() && Blank(l.code[a])) ++a;
            if (a < l.code.size()) {
                l.first = a;
                size_t b = l.code.size() - 1;
                while (Blank(l.code[b])) --b;
                l.last = b;
            }
            // A PHP heredoc or nowdoc ("<<<END" up to a line "END") holds text
            // over lines that a line's code scan cannot tell from code: the
            // text is read up to it, and the run stops there.
            // A Java text block ('"""' up to the next '"""') is text over lines in the same way.
            size_t heredoc = php ? l.code.find("<<<") : std::string::npos;
            if (!php) {
                for (size_t q = l.text.find("\"\"\""); q != std::string::npos; q = l.text.find("\"\"\"", q + 1))
                    if (q < l.code.size() && l.code[q] == '"') {
                        heredoc = q;
                        break;
                    }
            }
            if (heredoc != std::string::npos) {
                heredocLine_ = l.number;
                l.code.resize(heredoc);
                if (l.first != std::string::npos && l.first >= heredoc) l.first = std::string::npos;
                else if (l.first != std::string::npos) l.last = l.code.find_last_not_of(" \t\r\f\v");
                lines_.push_back(std::move(l));
                break;
            }
            lines_.push_back(std::move(l));
        }
    }

    PlainForm run() {
        if (php_) {
            if (const long n = leavesPhp()) {
                stop(n, "Keep the code in one <?php block, without ?> and HTML between its statements: write the HTML "
                        "with echo");
                return std::move(out_);
            }
        }
        enter(0);
        skip();
        while (!atEnd() && !stopped()) {
            if (peek() == '}') {
                // A brace that no structure of the text opened.
                stop(lineNo(), "This } closes no block: take it out, or open its block above");
                break;
            } else {
                const Cursor at = cursor();
                statement();
                if (standsStill(at)) break;
            }
            skip();
        }
        placeTrailingComments();
        joinLabelsAndStatements();
        if (heredocLine_ > 0 && !stopped()) {
            while (!out_.lines.empty() && out_.lines.back().sourceLine >= heredocLine_) out_.lines.pop_back();
            stop(heredocLine_, php_ ? "Write the text of this heredoc as a quoted string"
                                    : "Write the text of this text block as a quoted string");
        }
        return std::move(out_);
    }

private:
    bool php_;
    std::vector<Line> lines_;
    PlainForm out_;
    size_t li_ = 0;   // the cursor: line and column
    size_t col_ = 0;
    size_t entered_ = static_cast<size_t>(-1);  // the last line whose leading comment was given out
    long heredocLine_ = 0;  // the editor line where a heredoc begins, 0: none
    // Comments after code given out as lines of their own: each one's index
    // in the lines given out, and the index of the line it stands on.
    std::vector<std::pair<size_t, size_t>> trailing_;
    // Labels whose option has its first statement given out: the label's line
    // by index, and its length before a comment (see joinLabelsAndStatements).
    std::vector<std::pair<size_t, size_t>> labels_;
    bool arrowLabel_ = false;  // the label that stopped the run is a "case v ->" label
    int depth_ = 0;  // statements being read, one inside another

    // The line where the text leaves PHP for HTML that the code goes round:
    // HTML before the first "<?php", or anything after a "?>" (HTML, another
    // "<?php", a "<?=" echo). 0: the code stays in one block (or has no tag).
    long leavesPhp() const {
        size_t open = std::string::npos, at = 0;
        for (size_t i = 0; i < lines_.size() && open == std::string::npos; ++i) {
            const size_t p = lines_[i].text.find("<?");
            if (p == std::string::npos) continue;
            open = i;
            at = p;
        }
        if (open == std::string::npos) return 0;
        for (size_t i = 0; i <= open; ++i) {
            const std::string before = i < open ? lines_[i].text : lines_[i].text.substr(0, at);
            if (!TrimBlanksAndTabs(before).empty()) return lines_[i].number;
        }
        for (size_t i = open; i < lines_.size(); ++i) {
            const size_t q = lines_[i].code.find("?>", i == open ? at : 0);
            if (q == std::string::npos) continue;
            for (size_t k = i; k < lines_.size(); ++k) {
                const std::string rest = k == i ? lines_[k].text.substr(q + 2) : lines_[k].text;
                if (!TrimBlanksAndTabs(rest).empty()) return lines_[i].number;
            }
            return 0;
        }
        return 0;
    }

    // A comment after code that was given out before its line's code (a case
    // label, a header whose brace comes later, a block's brace): standing alone
    // it would become a line of the box below or beside it. It goes onto the
    // statement its line gives, and is left out when the line holds only a
    // structure's head, label or braces.
    void placeTrailingComments() {
        if (trailing_.empty()) return;
        std::vector<bool> drop(out_.lines.size(), false);
        for (const auto& [k, on] : trailing_) {
            if (k >= out_.lines.size()) continue;
            const long n = out_.lines[k].sourceLine;
            size_t last = k;
            for (size_t j = k + 1; j < out_.lines.size(); ++j)
                if (out_.lines[j].sourceLine == n && !drop[j]) last = j;
            if (last != k) {
                if (out_.lines[last].statement) out_.lines[last].text += " " + out_.lines[k].text;
                drop[k] = true;
                continue;
            }
            // No line of its own code: a brace or a ";" alone keeps no comment.
            const std::string& code = lines_[on].code;
            drop[k] = code.find_first_not_of(" \t\r\f\v{};") == std::string::npos;
        }
        std::vector<PlainLine> kept;
        std::vector<size_t> at(out_.lines.size());  // where each line kept stands now
        for (size_t j = 0; j < out_.lines.size(); ++j) {
            at[j] = kept.size();
            if (!drop[j]) kept.push_back(std::move(out_.lines[j]));
        }
        out_.lines = std::move(kept);
        for (auto& label : labels_) label.first = at[label.first];
    }

    // ---- output
    bool stopped() const { return out_.stopLine != 0; }
    void stop(long n, const std::string& message) {
        if (stopped()) return;
        out_.stopLine = n;
        out_.stopMessage = message;
    }
    void emit(const std::string& text, long n, bool statement = false) {
        if (!stopped()) out_.lines.push_back({text, n, statement});
    }

    // ---- the cursor
    bool atEnd() const { return li_ >= lines_.size(); }
    using Cursor = std::pair<size_t, size_t>;
    Cursor cursor() const { return {li_, col_}; }
    // Every loop over statements takes something at every step: a statement
    // that took nothing from `at` stops the run at its line (true), so that no
    // text can hold the reading in one place.
    bool standsStill(const Cursor& at) {
        if (stopped()) return true;
        if (cursor() != at) return false;
        stop(lineNo(), "This line cannot be read as a statement here: a structure around it is not written as its "
                       "language writes it");
        return true;
    }
    // The editor line of the cursor; past the end, the last line.
    long lineNo() const { return lines_.empty() ? 1 : lines_[std::min(li_, lines_.size() - 1)].number; }
    char peek() const { return atEnd() ? '\0' : lines_[li_].code[col_]; }

    // Entering line i: a line without code is a comment line of its own (or
    // nothing, blank); a comment before a line's code is a line of its own.
    void enter(size_t i) {
        for (li_ = i; li_ < lines_.size(); ++li_) {
            const Line& l = lines_[li_];
            if (l.first == std::string::npos) {
                const std::string t = TrimBlanksAndTabs(l.text);
                if (!t.empty()) emit(t, lineNo());
                continue;
            }
            col_ = l.first;
            if (entered_ != li_) {
                entered_ = li_;
                const std::string before = TrimBlanksAndTabs(l.text.substr(0, l.first));
                if (!before.empty()) emit(before, lineNo());
            }
            return;
        }
    }

    // Leaving the current line: its comment after the code goes onto the line
    // made from its last code, or stands as a line of its own.
    void leave() {
        const Line& l = lines_[li_];
        const std::string after = TrimBlanksAndTabs(l.text.substr(l.last + 1));
        if (!after.empty()) {
            if (!out_.lines.empty() && out_.lines.back().sourceLine == lineNo()) {
                // After a block's "{" or a label's ":" the classifier would read
                // the comment as the first line of the box below: it is left out.
                PlainLine& last = out_.lines.back();
                const char end = last.text.empty() ? ' ' : last.text.back();
                if (last.statement || (end != '{' && end != ':')) last.text += " " + after;
                // A comment that goes on over the lines below stays whole: its
                // first line is a line of its own, as the lines it goes on over are.
                else if (l.endsInComment) emit(after, lineNo());
            } else if (!stopped()) {
                trailing_.push_back({out_.lines.size(), li_});
                emit(after, lineNo());
            }
        }
        enter(li_ + 1);
    }

    // To the next code character.
    void skip() {
        while (!atEnd()) {
            const Line& l = lines_[li_];
            while (col_ <= l.last && Blank(l.code[col_])) ++col_;
            if (col_ <= l.last) return;
            leave();
        }
    }

    // The word at the cursor (after skip), upper-cased; empty when none.
    std::string word() {
        skip();
        if (atEnd()) return std::string();
        const std::string& c = lines_[li_].code;
        size_t e = col_;
        while (e < c.size() && WordChar(c[e])) ++e;
        if (e == col_) return std::string();
        return UpperAscii(c.substr(col_, e - col_));
    }
    void take(const std::string& w) { col_ += w.size(); }

    // The text of line l from `from` (count characters at most) without its
    // comments: a comment inside a condition or a statement written over
    // lines would become part of it ("a > 0 // first && b" comments out the
    // rest once the lines are one). The blanks before a comment go with it.
    static std::string Uncommented(const Line& l, size_t from, size_t count = std::string::npos) {
        const size_t to = std::min(l.text.size(), count == std::string::npos ? l.text.size() : from + count);
        std::string out;
        char quote = 0;
        for (size_t i = from; i < to;) {
            const char code = i < l.code.size() ? l.code[i] : ' ';
            if (quote || !Blank(code)) {
                if (quote && code == quote) quote = 0;
                else if (!quote && (code == '"' || code == '\'')) quote = code;
                out += l.text[i++];
                continue;
            }
            // A run of blanked code: blanks as they are; with a comment in it,
            // the blanks after the comment ("a /* c */ && b" is "a && b").
            size_t e = i, last = std::string::npos;
            for (; e < to && Blank(e < l.code.size() ? l.code[e] : ' '); ++e)
                if (!Blank(l.text[e])) last = e;
            if (last == std::string::npos) {
                out += l.text.substr(i, e - i);
            } else if (last + 1 < e) {
                out += l.text.substr(last + 1, e - last - 1);
            } else if (!out.empty() && !Blank(out.back()) && out.back() != '(' && e < to && l.text[e] != ')' &&
                       l.text[e] != ';' && l.text[e] != ',') {
                out += ' ';  // "a/*c*/b"
            }
            i = e;
        }
        return out;
    }

    // The text from the cursor to the ")" that closes the "(" at it, possibly
    // over several lines (joined by a blank). Empty when no "(" is there.
    std::string parenGroup() {
        skip();
        if (peek() != '(') return std::string();
        std::string text;
        int depth = 0;
        while (!atEnd()) {
            const Line& l = lines_[li_];
            const size_t from = col_;
            for (; col_ <= l.last; ++col_) {
                const char ch = l.code[col_];
                if (ch == '(') ++depth;
                else if (ch == ')' && --depth == 0) {
                    ++col_;
                    return text + Uncommented(l, from, col_ - from);
                }
            }
            text += TrimBlanksAndTabs(Uncommented(l, from, l.last + 1 - from)) + " ";
            leave();
            skip();
        }
        return TrimBlanksAndTabs(text);
    }

    // A statement from the cursor: to its ";" (outside parentheses and the
    // braces of an initializer), or to the end of its line when no parenthesis
    // is left open there, or up to a brace of a block. `opensBlock` tells
    // whether it stopped before a "{" that opens a block.
    std::string statementText(bool& opensBlock) {
        opensBlock = false;
        std::string text;
        int parens = 0, braces = 0;
        // An assignment or a return before the brace: the brace belongs to the
        // value ("$f = function ($x) {", "Runnable r = () -> {", "= match ($y) {").
        bool value = UpperAscii(word()) == "RETURN";
        while (!atEnd()) {
            const Line& l = lines_[li_];
            const size_t from = col_;
            for (; col_ <= l.last; ++col_) {
                const char ch = l.code[col_];
                if (ch == '=' && parens == 0 && braces == 0) {
                    const char before = col_ > 0 ? l.code[col_ - 1] : ' ';
                    const char after = col_ + 1 < l.code.size() ? l.code[col_ + 1] : ' ';
                    if (before != '=' && before != '!' && before != '<' && before != '>' && after != '=' && after != '>')
                        value = true;
                }
                if (ch == '(') ++parens;
                else if (ch == ')') --parens;
                else if (ch == '{') {
                    if (parens > 0 || braces > 0 || value || initializerBrace(l, col_)) {
                        ++braces;
                    } else {
                        opensBlock = true;
                        return text + TrimBlanksAndTabs(l.text.substr(from, col_ - from));
                    }
                } else if (ch == '}') {
                    if (braces == 0) return text + TrimBlanksAndTabs(l.text.substr(from, col_ - from));
                    --braces;
                } else if (ch == ';' && parens <= 0 && braces == 0) {
                    ++col_;
                    return text + TrimBlanksAndTabs(l.text.substr(from, col_ - from));
                }
            }
            if (parens <= 0 && braces == 0 && !continuesBelow())
                return text + TrimBlanksAndTabs(l.text.substr(from, l.last + 1 - from));
            // The statement goes on over the next line: this line's comments stay out of it.
            text += TrimBlanksAndTabs(Uncommented(l, from, l.last + 1 - from));
            text += " ";
            leave();
            skip();
        }
        return text;
    }

    // Whether a statement without its ";" at the end of the cursor's line goes
    // on over the next line of code: the line ends with an operator, or the
    // next begins with one ("? a", ": b", ".append(x)", "&& c", "->m()",
    // "> b", but not PHP's opening tag "<?").
    bool continuesBelow() const {
        const Line& l = lines_[li_];
        if (l.first == std::string::npos) return false;
        const std::string& c = l.code;
        const char end = c[l.last];
        const char before = l.last > l.first ? c[l.last - 1] : ' ';
        if (php_ && end == '>' && before == '?') return false;  // "?>" ends the code
        if ((end == '+' || end == '-') && before == end) return false;  // "i++"
        if (std::string("+-*/%&|^=?,.<>!").find(end) != std::string::npos) return true;
        for (size_t k = li_ + 1; k < lines_.size(); ++k) {
            const Line& n = lines_[k];
            if (n.first == std::string::npos) continue;
            const char a = n.code[n.first];
            const char b = n.first + 1 < n.code.size() ? n.code[n.first + 1] : ' ';
            if (a == '-') return b == '>';
            if (a == '+') return b != '+';
            if (a == '<') return b != '?';
            return std::string("?:.*/%&|^=>").find(a) != std::string::npos;
        }
        return false;
    }

    // A "{" after "=", ",", "(", "[" or "]" opens an initializer, not a block.
    static bool initializerBrace(const Line& l, size_t at) {
        size_t k = at;
        while (k > 0 && Blank(l.code[k - 1])) --k;
        if (k == 0) return false;
        const char before = l.code[k - 1];
        return before == '=' || before == ',' || before == '(' || before == '[' || before == ']';
    }

    // ---- statements
    void statement() {
        skip();
        if (atEnd() || stopped()) return;
        const long n = lineNo();
        // Blocks inside blocks far deeper than a chart holds: the run stops
        // here rather than reading on one call deeper for each.
        const NestingGuard guard(depth_);
        if (depth_ > kMaxNesting) return stop(n, NestingStopMessage());
        const char ch = peek();
        if (ch == '{') {  // a block of its own: its statements
            ++col_;
            block();
            closeBrace();
            return;
        }
        if (ch == ';') {  // an empty statement
            ++col_;
            return;
        }
        const std::string w = word();
        if (w == "IF") return ifStatement(n, w);
        if (w == "WHILE") return loop(n, w, "while", "ENDWHILE");
        // foreach is PHP's; in Java "forEach" is a name like any other.
        if (w == "FOR" || (php_ && w == "FOREACH")) return loop(n, w, "for", w == "FOR" ? "ENDFOR" : "ENDFOREACH");
        if (w == "DO") return doLoop(n, w);
        if (w == "ELSEIF") return stop(n, "This elseif follows no if: write if (condition) before it");
        // A word that divides or ends a structure where a statement begins.
        if (w == "ELSE") return stop(n, "This else follows no if: an else comes right after the if's statement or block");
        if (w == "CASE" || w == "DEFAULT")
            return stop(n, "This " + LowerAscii(w) + " label stands outside a switch: write it between the switch's braces");
        if (php_ && (w == "ENDIF" || w == "ENDWHILE" || w == "ENDFOR" || w == "ENDFOREACH" || w == "ENDSWITCH"))
            return stop(n, "This " + LowerAscii(w) + " ends no block opened with \":\": take it out, or open its block above");
        if (w == "SWITCH") return switchStatement(n, w);
        plainStatement();
    }

    void plainStatement() {
        const long n = lineNo();
        bool opensBlock = false;
        const std::string text = statementText(opensBlock);
        // No statement begins with "<" or ">" (the signs "«" and "»" are read
        // as), but for PHP's opening tag: "else»" is no else with a statement
        // after it.
        if (!opensBlock && !text.empty() && (text[0] == '>' || (text[0] == '<' && text.rfind("<?", 0) != 0)))
            return stop(n, std::string("No statement begins with \"") + text[0] +
                               "\": take the sign out, or write what it compares whole");
        if (!opensBlock) {
            // A statement opens nothing, whatever its first letters ("whileCount++;").
            if (!text.empty()) emit(text, n, true);
            else if (peek() != '}' && !atEnd()) ++col_;  // nothing taken: never stand still
            return;
        }
        // A block that is no structure of the chart (a class, a method, a
        // try): its braces would close the chart's structures, and its
        // statements would land in the flow as if they ran in order.
        std::string first = text.substr(0, text.find_first_of(" \t("));
        for (char& ch : first) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        if (text.empty() || first == "else") {
            // No if before it: written as it stands, for the classifier to tell.
            ++col_;
            emit(text.empty() ? "{" : text + " {", n, !text.empty());
            block();
            if (peek() == '}') {
                const long m = lineNo();
                ++col_;
                emit("}", m);
            }
            return;
        }
        if (first == "try" || first == "catch" || first == "finally")
            return stop(n, "Write the statements of this " + first +
                               " on their own: the chart has no try, catch or finally block");
        // Blocks that hold statements of the flow: a lock, a static initializer, a namespace.
        if (first == "synchronized" || first == "namespace" || first == "declare" || text == "static")
            return stop(n, "Write the statements of this " + first + " block on their own, without its braces: the "
                                                                       "chart has no " + first + " block");
        stop(n, "Convert the statements inside this " + std::string(php_ ? "function" : "method") +
                    " on their own, without the lines that open and close it and its class");
    }

    // Statements up to the "}" that ends the block (left at the cursor), or
    // up to one of the words that end an alternative-syntax block.
    void block(const std::vector<std::string>& endWords = {}) {
        for (skip(); !atEnd() && !stopped(); skip()) {
            if (endWords.empty()) {
                if (peek() == '}') return;
            } else {
                const std::string w = word();
                for (const std::string& e : endWords)
                    if (w == e) return;
                if (peek() == '}') {
                    stop(lineNo(), "This } closes no block: the block opened with \":\" above ends with its " +
                                       LowerAscii(endWords.back()) + ";");
                    return;
                }
            }
            const Cursor at = cursor();
            statement();
            if (standsStill(at)) return;
        }
    }

    void closeBrace() {
        skip();
        if (peek() == '}') ++col_;
    }

    // The statements of a structure after its header: a block in braces or a
    // single statement, whose end "}" is given out here, or an
    // alternative-syntax block after ":" up to one of endWords, which the
    // caller ends. True for the alternative syntax.
    bool body(const std::vector<std::string>& endWords) {
        skip();
        if (peek() == '{') {
            ++col_;
            block();
            skip();
            if (peek() == '}') {
                const long n = lineNo();
                ++col_;
                emit("}", n);
            }
            return false;
        }
        if (php_ && peek() == ':') {
            ++col_;
            block(endWords);
            return true;
        }
        statement();
        emit("}", lastLine());
        return false;
    }

    // The editor line of the last code the cursor passed.
    long lastLine() const { return out_.lines.empty() ? lineNo() : out_.lines.back().sourceLine; }

    // An "endif;"-like word and its ";".
    long endWord(const std::string& w, long n) {
        if (word() != w) {
            std::string lower = w;
            for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            stop(n, "The block opened with \":\" on this line needs its " + lower + "; to end it");
            return n;
        }
        const long at = lineNo();
        take(w);
        skip();
        if (peek() == ';') ++col_;
        return at;
    }

    // The header's condition; a header without one is a statement as it stands.
    bool header(const std::string& w, std::string& condition) {
        take(w);
        condition = parenGroup();
        return !condition.empty();
    }

    void ifStatement(long n, const std::string& w) {
        std::string condition;
        if (!header(w, condition)) return noCondition(n, w);
        // "if (c)" and at once its else: the true side has no statement.
        if (word() == "ELSE") return stop(n, EmptyTrueSideMessage());
        emit("if " + condition + " {", n);
        const bool alt = body({"ELSEIF", "ELSE", "ENDIF"});
        ifTail(alt, n);
    }

    // A header without its parentheses: no structure can be told from it.
    void noCondition(long n, const std::string& w) {
        std::string lower = w;
        for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        stop(n, "Write the condition of this " + lower + " in parentheses");
    }

    // After an IF's true side: its else side, an else-if chain as IFs nested
    // in else sides, and its end.
    void ifTail(bool alt, long n) {
        const std::string w = word();
        const long m = lineNo();
        const bool elseIf = w == "ELSEIF" || (w == "ELSE" && WordAfter(li_, col_ + w.size()) == "IF");
        if (!elseIf && w != "ELSE") {
            if (alt) {
                emit("}", endWord("ENDIF", n));
            }
            return;
        }
        if (alt) emit("}", m);
        take(w);
        emit("else {", m);
        if (elseIf) {
            if (w == "ELSE") take(word());
            const std::string condition = parenGroup();
            if (condition.empty()) {
                stop(m, "Write the condition of this else if in parentheses");
                return;
            }
            emit("if " + condition + " {", m);
            const bool innerAlt = body({"ELSEIF", "ELSE", "ENDIF"});
            if (alt != innerAlt) {
                stop(m, "Write every part of this if with braces, or every part with \":\" and endif;");
                return;
            }
            ifTail(alt, m);
            emit("}", lastLine());
            return;
        }
        if (!alt) {
            body({});
            return;
        }
        skip();
        if (peek() != ':') {
            stop(m, "Write this else with \":\", as the if it belongs to");
            return;
        }
        ++col_;
        block({"ENDIF"});
        emit("}", endWord("ENDIF", n));
    }

    // The word that follows position (li, col) past blanks, comment lines and
    // comments, upper-cased; the cursor and the output stay as they are.
    std::string WordAfter(size_t li, size_t col) const {
        for (; li < lines_.size(); ++li, col = 0) {
            const Line& l = lines_[li];
            if (l.first == std::string::npos) continue;
            if (col < l.first) col = l.first;
            while (col <= l.last && Blank(l.code[col])) ++col;
            if (col > l.last) continue;
            size_t e = col;
            while (e < l.code.size() && WordChar(l.code[e])) ++e;
            return UpperAscii(l.code.substr(col, e - col));
        }
        return std::string();
    }

    void loop(long n, const std::string& w, const char* keyword, const std::string& endAlt) {
        std::string condition;
        if (!header(w, condition)) return noCondition(n, w);
        emit(std::string(keyword) + " " + condition + " {", n);
        if (body({endAlt})) {
            emit("}", endWord(endAlt, n));
        }
    }

    // "do ... while (c);": a REPEAT until the condition does not hold.
    void doLoop(long n, const std::string& w) {
        take(w);
        emit("do {", n);
        skip();
        long end = n;  // where the block ends: its while belongs there
        if (peek() == '{') {
            ++col_;
            block();
            skip();
            end = atEnd() ? end : lineNo();
            closeBrace();
        } else {
            statement();
            end = lastLine();
        }
        const std::string next = word();
        const long m = lineNo();
        if (next != "WHILE") {
            stop(end, "End this do block with while (condition);");
            return;
        }
        take(next);
        // The program's own form, "while not (c)", repeats until c.
        const bool negated = word() == "NOT";
        if (negated) take("NOT");
        const std::string condition = parenGroup();
        if (condition.empty()) {
            stop(m, "Write the condition of this while in parentheses");
            return;
        }
        skip();
        if (peek() == ';') ++col_;
        emit("} while not " + (negated ? condition : UntilOf(condition)) + ";", m);
    }

    // The condition a loop that goes on while `group` holds repeats until,
    // in parentheses: a negation taken off, or put on.
    static std::string UntilOf(const std::string& group) {
        std::string inner = TrimBlanksAndTabs(group.substr(1, group.size() - 2));
        if (!inner.empty() && inner[0] == '!' && (inner.size() < 2 || inner[1] != '=')) {
            const std::string operand = TrimBlanksAndTabs(inner.substr(1));
            if (WholeGroup(operand)) return operand;
            // A name or a call: "done", "it.hasNext()", "$q->isEmpty()".
            size_t k = 0;
            while (k < operand.size() && (WordChar(operand[k]) || operand[k] == '.' ||
                                          (operand[k] == '-' && k + 1 < operand.size() && operand[k + 1] == '>') ||
                                          (operand[k] == '>' && k > 0 && operand[k - 1] == '-')))
                ++k;
            if (k > 0 && (k == operand.size() || WholeGroup(operand.substr(k)))) return "(" + operand + ")";
        }
        return "(!" + group + ")";
    }

    static bool WholeGroup(const std::string& t) {
        ScanState state;
        return WholeParenGroup(ScanLine(SyntaxOf(4), t, state).code);
    }

    void switchStatement(long n, const std::string& w) {
        std::string condition;
        if (!header(w, condition)) return noCondition(n, w);
        emit("switch " + condition + " {", n);
        skip();
        bool alt = false;
        if (peek() == '{') {
            ++col_;
        } else if (php_ && peek() == ':') {
            ++col_;
            alt = true;
        } else {
            stop(n, "Write the cases of this switch between braces");
            return;
        }
        bool labelOpen = false;  // a label given out has no statement yet
        long labelLine = 0;
        size_t labelAt = 0, labelSize = 0;  // the label's plain line, and its length before a comment
        bool jumps = false;  // the last statement of the option leaves the switch (break, return, ...)
        for (skip(); !atEnd() && !stopped(); skip()) {
            const std::string l = word();
            if (alt ? l == "ENDSWITCH" : peek() == '}') break;
            if (alt && peek() == '}')
                return stop(lineNo(), "This } closes no block: the switch opened with \":\" ends with endswitch;");
            if (l == "CASE" || l == "DEFAULT") {
                if (labelOpen) emit("//", labelLine);  // the label above has nothing to do
                // An option whose last statement does not leave the switch runs
                // on into this one; the chart's options never do.
                if (labelLine > 0 && !labelOpen && !jumps)
                    return stop(lineNo(), "The case above runs on into this one: end it with break;");
                labelLine = lineNo();
                labels();
                labelOpen = true;
                labelAt = out_.lines.size() - 1;
                labelSize = stopped() ? 0 : out_.lines.back().text.size();
                continue;
            }
            if (labelLine == 0)
                return stop(lineNo(), "This statement stands before the first case label of the switch: write a case "
                                      "label above it");
            const size_t before = out_.lines.size();
            const auto leaving = [this](const std::string& w) {
                return w == "BREAK" || w == "RETURN" || w == "THROW" || w == "CONTINUE" ||
                       (php_ && (w == "EXIT" || w == "DIE"));
            };
            // "case 1: { int t = f(); x = t; break; }": the block's last statement leaves.
            const bool block = peek() == '{';
            const bool leaves = leaving(l);
            const Cursor at = cursor();
            statement();
            if (standsStill(at)) return;
            if (out_.lines.size() == before) continue;
            if (block) {
                // The block's last line of code: comment lines after it are no statement.
                size_t k = out_.lines.size();
                while (k > before + 1 && IsCommentLine(out_.lines[k - 1].text)) --k;
                const PlainLine& last = out_.lines[k - 1];
                std::string w;
                for (char ch : TrimBlanksAndTabs(last.text)) {
                    if (!WordChar(ch)) break;
                    w += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
                }
                jumps = last.statement && leaving(w);
            } else {
                jumps = leaves;
            }
            if (labelOpen && !stopped()) labels_.push_back({labelAt, labelSize});
            labelOpen = false;
        }
        // The text ends inside the switch: its options cannot be told apart.
        if (atEnd() && !stopped())
            return stop(n, alt ? "This switch has no endswitch; to end it" : "This switch has no } to end it");
        if (labelOpen) emit("//", labelLine);
        long end = lineNo();
        if (alt) end = endWord("ENDSWITCH", n);
        else closeBrace();
        emit("}", end);
    }

    // An option's first line names it when it begins like a label: a
    // statement such as "caseNo = 1;" or "defaultValue = 0;" right after its
    // label goes onto the label's line ("case 1: caseNo = 1;"), so that the
    // label alone names the option. A comment after the label follows them.
    // It runs once the comments after code are in their places: a comment
    // left out or moved onto its statement ("{ // note" above the statement)
    // no longer stands between them, and the classifier reads the lines as
    // they are here.
    void joinLabelsAndStatements() {
        // From the last label up: a line taken out leaves the labels above in place.
        std::sort(labels_.begin(), labels_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (const auto& [labelAt, labelSize] : labels_) {
            if (labelAt + 1 >= out_.lines.size()) continue;
            const PlainLine& first = out_.lines[labelAt + 1];
            const std::string head = UpperAscii(first.text.substr(0, 4));
            if (!first.statement || (head != "CASE" && head != "DEFA")) continue;
            PlainLine& label = out_.lines[labelAt];
            label.text = label.text.substr(0, labelSize) + " " + first.text + label.text.substr(labelSize);
            out_.lines.erase(out_.lines.begin() + static_cast<long>(labelAt) + 1);
        }
    }

    // Labels that follow each other with no statement between are one option:
    // "case 2: case 3:" is "case 2, 3:"; with default among them, the default.
    void labels() {
        const long n = lineNo();
        std::vector<std::string> values;
        bool isDefault = false;
        for (std::string l = word(); l == "CASE" || l == "DEFAULT"; l = word()) {
            take(l);
            std::string value;
            const long at = lineNo();
            if (!labelValue(value)) {
                stop(at, arrowLabel_ ? "Write this case as \"case value:\" with its statements and a break; after them: "
                                       "an arrow label has no form in the chart"
                                     : "End this case label with \":\"");
                return;
            }
            if (l == "DEFAULT") isDefault = true;
            else values.push_back(value);
        }
        if (isDefault) return emit("default:", n);
        std::string joined;
        for (const std::string& v : values) joined += (joined.empty() ? "" : ", ") + v;
        emit("case " + joined + ":", n);
    }

    // The value of a label up to its ":" (or ";", which some write), on its line.
    bool labelValue(std::string& value) {
        skip();
        if (atEnd()) return false;  // the text ends after the word
        const Line& l = lines_[li_];
        const size_t from = col_;
        int depth = 0;
        for (; col_ <= l.last; ++col_) {
            const char ch = l.code[col_];
            if (ch == '(' || ch == '[') ++depth;
            else if (ch == ')' || ch == ']') --depth;
            else if (depth == 0 && ch == '-' && col_ + 1 <= l.last && l.code[col_ + 1] == '>') {
                arrowLabel_ = true;  // "case 1 -> x = 2;"
                return false;
            } else if (depth == 0 && (ch == ':' || ch == ';')) {
                if (ch == ':' && col_ + 1 <= l.last && l.code[col_ + 1] == ':') {
                    ++col_;
                    continue;
                }
                value = TrimBlanksAndTabs(l.text.substr(from, col_ - from));
                ++col_;
                return true;
            }
        }
        return false;
    }
};

}  // namespace

PlainForm PlainFormJava(const std::vector<std::string>& raw) { return BraceFrontEnd(raw, false).run(); }
PlainForm PlainFormPhp(const std::vector<std::string>& raw) { return BraceFrontEnd(raw, true).run(); }

}  // namespace tz::conv
