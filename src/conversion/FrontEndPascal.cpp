// The Pascal front end: a small parser of statements that writes each
// structure in the block form the classifier reads, one statement a line:
//   if c then / begin / ... / end / else / begin / ... / end;
//   while c do / begin / ... / end;      for h do / begin / ... / end;
//   repeat / ... / until c               case e of / v : / begin / ... / end; / else / begin / ... / end; / end;
// So "end else begin", "else if" chains, one-line bodies and one-line case
// labels all reach the classifier in that form. Simple statements keep their
// text as typed and are marked statements; comments alone on their lines pass
// as typed, a comment after code stays on that code's line.
#include <algorithm>
#include <cctype>
#include <string_view>
#include <map>

#include "conversion/ConversionText.h"
#include "conversion/FrontEnd.h"
#include "conversion/FrontEndScanner.h"

namespace tz::conv {

namespace {

struct Token {
    enum Kind { Word, Text, Sign, Comment } kind;
    std::string up;    // upper-cased text (a sign or a word)
    size_t line = 0;   // 0-based raw line where it starts
    size_t from = 0;   // first byte on that line
    size_t to = 0;     // one past its last byte, on endLine
    size_t endLine = 0;
};

std::string Lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

std::vector<Token> Lex(const std::vector<std::string>& raw, const std::vector<CodeLine>& lines) {
    std::vector<Token> out;
    for (size_t l = 0; l < lines.size(); ++l) {
        const std::string& s = raw[l];
        const std::vector<Span>& spans = lines[l].spans;
        size_t i = 0, next = 0;  // the byte, and the next literal or comment
        // A comment goes on from the line above: it ends on this line, or below.
        if (lines[l].beginsInComment && !spans.empty() && !out.empty() && out.back().kind == Token::Comment) {
            out.back().endLine = l;
            out.back().to = spans[0].to;
            i = spans[0].to;
            next = 1;
        }
        // Each step takes at least one byte.
        while (i < s.size()) {
            if (next < spans.size() && spans[next].from == i) {
                const Span& sp = spans[next++];
                if (sp.kind == Span::Comment) out.push_back({Token::Comment, "", l, i, sp.to, l});
                else out.push_back({Token::Text, s.substr(i, sp.to - i), l, i, sp.to, l});
                i = std::max(sp.to, i + 1);
                continue;
            }
            const char ch = s[i];
            if (ch == ' ' || ch == '\t' || ch == '\r') {
                ++i;
                continue;
            }
            if (NameChar(ch)) {
                size_t k = i;
                while (k < s.size() && NameChar(s[k])) ++k;
                out.push_back({Token::Word, Upper(s.substr(i, k - i)), l, i, k, l});
                i = k;
                continue;
            }
            const std::string two = s.substr(i, 2);
            const size_t n = two == ":=" || two == "<=" || two == ">=" || two == "<>" || two == ".." ? 2 : 1;
            out.push_back({Token::Sign, s.substr(i, n), l, i, i + n, l});
            i += n;
        }
    }
    return out;
}

class Parser {
public:
    Parser(const std::vector<std::string>& raw, std::vector<Token> all, bool unendedComment)
        : raw_(raw), unendedComment_(unendedComment) {
        for (Token& t : all) (t.kind == Token::Comment ? comments_ : toks_).push_back(std::move(t));
    }

    PlainForm run() {
        while (p_ < toks_.size() && !stopped()) topLevel();
        stopAtConditionalDirective();
        stopAtUnendedComment();
        placeComments();
        return std::move(out_);
    }

private:
    const std::vector<std::string>& raw_;
    std::vector<Token> toks_, comments_;
    size_t p_ = 0;
    int caseLabels_ = 0;  // CASE labels whose statement is being read, one inside another
    int depth_ = 0;       // statements being read, one inside another
    bool mainOpen_ = false;  // the program's BEGIN is read, its END not yet
    bool unendedComment_ = false;  // the last comment runs to the end of the text
    PlainForm out_;

    bool stopped() const { return out_.stopLine > 0; }

    // Conditional compilation ({$IFDEF X} ... {$ELSE} ... {$ENDIF}) builds one
    // of its branches; the chart would run them all, one after the other. The
    // run stops at the first such directive, unless it stopped above it. Other
    // directives ({$R *.res}, {$mode objfpc}) select nothing and stay comments.
    void stopAtConditionalDirective() {
        static const char* const words[] = {"IF", "IFDEF", "IFNDEF", "IFOPT", "ELSE", "ELSEIF", "ENDIF", "IFEND"};
        for (const Token& c : comments_) {
            const std::string& text = raw_[c.line];
            const size_t open = text[c.from] == '{' ? c.from + 1 : c.from + 2;
            if (open >= text.size() || text[open] != '$') continue;
            size_t e = open + 1;
            while (e < text.size() && NameChar(text[e])) ++e;
            const std::string word = Upper(text.substr(open + 1, e - open - 1));
            bool conditional = false;
            for (const char* w : words) conditional = conditional || word == w;
            if (!conditional) continue;
            const long line = static_cast<long>(c.line) + 1;
            if (stopped() && out_.stopLine <= line) return;
            out_.stopLine = line;
            out_.stopMessage = "Keep the branch that is built and take out the {$IF...}, {$ELSE} and {$ENDIF} directives "
                               "around it: the chart would run every branch, one after the other";
            while (!out_.lines.empty() && out_.lines.back().sourceLine >= line) out_.lines.pop_back();
            return;
        }
    }
    // A comment that never ends takes in all the code below its opener: the
    // run stops at its first line.
    void stopAtUnendedComment() {
        if (!unendedComment_ || comments_.empty()) return;
        const Token& c = comments_.back();
        const long line = static_cast<long>(c.line) + 1;
        if (stopped() && out_.stopLine <= line) return;
        out_.stopLine = line;
        out_.stopMessage = std::string("This comment has no end: close it with ") +
                           (raw_[c.line][c.from] == '{' ? "}" : "*)") + " where it ends";
        while (!out_.lines.empty() && out_.lines.back().sourceLine >= line) out_.lines.pop_back();
    }
    bool atEnd() const { return p_ >= toks_.size(); }
    bool is(const char* word, size_t k) const { return k < toks_.size() && toks_[k].up == word; }
    bool is(const char* word) const { return is(word, p_); }
    // The words and signs that end a simple statement without belonging to it.
    bool endsStatement() const { return atEnd() || is("END") || is("ELSE") || is("UNTIL") || is(";"); }

    void stop(size_t k, const std::string& message) {
        if (stopped()) return;
        const size_t line = k < toks_.size() ? toks_[k].line : (toks_.empty() ? 0 : toks_.back().line);
        out_.stopLine = static_cast<long>(line) + 1;
        out_.stopMessage = message;
        while (!out_.lines.empty() && out_.lines.back().sourceLine >= out_.stopLine) out_.lines.pop_back();
        p_ = toks_.size();
    }

    // The source text of tokens a..b (b included), a line's pieces joined by a blank.
    std::string slice(size_t a, size_t b) const {
        std::string text;
        for (size_t k = a; k <= b;) {
            const size_t line = toks_[k].line;
            size_t e = k;
            while (e + 1 <= b && toks_[e + 1].line == line) ++e;
            if (!text.empty()) text += ' ';
            text += raw_[line].substr(toks_[k].from, toks_[e].to - toks_[k].from);
            k = e + 1;
        }
        return text;
    }
    // A structure's head, tokens a..b: its keyword (token a) and a blank
    // before what follows it, also where nothing parts them ("until(done)").
    std::string head(size_t a, size_t b) const {
        if (a >= b || toks_[a + 1].line != toks_[a].line || toks_[a + 1].from != toks_[a].to) return slice(a, b);
        return slice(a, a) + " " + slice(a + 1, b);
    }
    void emit(const std::string& text, size_t tokenAt, bool statement = false) {
        const size_t k = std::min(tokenAt, toks_.empty() ? 0 : toks_.size() - 1);
        const long line = toks_.empty() ? 1 : static_cast<long>(toks_[k].line) + 1;
        out_.lines.push_back({text, line, statement});
    }

    // Tokens from p_ up to the word `until` (not taken); false when it never comes.
    bool upTo(const char* word, size_t& last) {
        int depth = 0;
        for (size_t k = p_; k < toks_.size(); ++k) {
            const std::string& u = toks_[k].up;
            if (u == "(" || u == "[") ++depth;
            if (u == ")" || u == "]") --depth;
            if (depth <= 0 && toks_[k].kind == Token::Word && u == word) {
                last = k;
                return true;
            }
            if (depth <= 0 && (u == ";" || u == "BEGIN" || u == "END")) return false;
        }
        return false;
    }

    // Outside every structure: the program's BEGIN and END pass as typed; a
    // block inside it is a statement.
    void topLevel() {
        if (is("BEGIN") && !mainOpen_) {
            size_t e = p_;
            if (e + 1 < toks_.size() && toks_[e + 1].line == toks_[e].line && toks_[e + 1].up == ";") ++e;
            emit(slice(p_, e), p_);
            p_ = e + 1;
            mainOpen_ = true;
            return;
        }
        if (is("END")) {
            const size_t a = p_;
            size_t e = p_;
            const bool programEnd = is(".", e + 1);
            if (e + 1 < toks_.size() && toks_[e + 1].line == toks_[e].line &&
                (toks_[e + 1].up == ";" || toks_[e + 1].up == "."))
                ++e;
            p_ = e + 1;
            if (!programEnd) {
                if (!mainOpen_) return stop(a, "This END closes no BEGIN: take it out, or open its block above");
                mainOpen_ = false;
                // The program's END without its ".": it ends the program all the same.
                if (!atEnd())
                    stop(a, "This END closes the program's BEGIN, yet statements follow it: end the program with "
                            "END. after its last statement");
                return;
            }
            // The program's "end." ends it: no box of the chart holds it, and
            // nothing may follow it.
            if (!atEnd())
                stop(p_, "The program ends with END. above this line: take out what follows it, or move it above END.");
            return;
        }
        if (is(";")) {
            ++p_;
            return;
        }
        // A routine's body would land in the main program's flow as if it ran there.
        if (is("PROCEDURE") || is("FUNCTION") || is("CONSTRUCTOR") || is("DESTRUCTOR"))
            return stop(p_, "Convert the statements of this " + Lower(toks_[p_].up) +
                                " on their own, and the main program without it: the chart holds one routine");
        statement();
    }

    // A statement and the ";" after it.
    void statement() {
        if (atEnd() || stopped()) return;
        const size_t before = p_;
        const NestingGuard guard(depth_);
        if (depth_ > kMaxNesting) return stop(p_, NestingStopMessage());
        if (is("IF")) ifStatement();
        else if (is("WHILE")) loopStatement("DO");
        else if (is("FOR")) loopStatement("DO");
        else if (is("REPEAT")) repeatStatement();
        else if (is("CASE")) caseStatement();
        else if (is("BEGIN")) compound();
        else if (is("WITH")) withStatement();
        // The statements of an EXCEPT run only when the TRY's fail: in the
        // chart's flow they would run every time.
        else if (is("TRY") && !is(":=", p_ + 1) && !is("(", p_ + 1) && !is("[", p_ + 1) && !is(".", p_ + 1))
            return stop(p_, "Write the statements of this TRY on their own, without TRY, EXCEPT, FINALLY and their "
                            "END: the chart has no block that runs only on an error");
        else if (is(";")) { /* an empty statement */ }
        // OTHERWISE divides a CASE's options: outside them it begins no statement.
        else if (is("OTHERWISE") && caseLabels_ == 0)
            return stop(p_, "Unexpected OTHERWISE: no CASE open here takes it");
        else simple();
        if (is(";")) ++p_;
        else if (p_ == before && !stopped()) stop(p_, "Unexpected " + toks_[p_].up + ": no structure open here takes it");
    }

    // BEGIN statements END: the statements alone (the structure around writes the block).
    void compound() {
        const size_t at = p_++;
        while (!atEnd() && !is("END") && !stopped()) {
            if (is("ELSE") || is("UNTIL")) return stop(p_, "Unexpected " + toks_[p_].up + ": the block begun above is not ended");
            statement();
        }
        if (atEnd()) return stop(at, "BEGIN without its END");
        ++p_;  // END
    }

    // The body of a structure: a BEGIN block or one statement, written between begin and end.
    void body() {
        if (is("BEGIN")) compound();
        else if (!is(";") && !endsStatement()) statement();
        else if (is(";")) { /* empty */ }
    }

    void simple() {
        const size_t a = p_;
        int depth = 0;
        while (!atEnd()) {
            const std::string& u = toks_[p_].up;
            if (u == "(" || u == "[") ++depth;
            if (u == ")" || u == "]") --depth;
            // A record type is one declaration: its fields and its END belong to it.
            if (depth <= 0 && toks_[p_].kind == Token::Word && (u == "RECORD" || u == "OBJECT")) {
                int nest = 0;
                do {
                    const std::string& w = toks_[p_].up;
                    if (toks_[p_].kind == Token::Word && (w == "RECORD" || w == "OBJECT")) ++nest;
                    if (toks_[p_].kind == Token::Word && w == "END") --nest;
                    ++p_;
                } while (!atEnd() && nest > 0);
                if (nest > 0) return stop(a, "This record type has no END");
                continue;
            }
            if (depth <= 0 && (u == ";" || u == "END" || u == "ELSE" || u == "UNTIL")) break;
            // A label's last statement needs no ";" before the CASE's OTHERWISE.
            if (depth <= 0 && caseLabels_ > 0 && u == "OTHERWISE" && toks_[p_].kind == Token::Word) break;
            if (depth <= 0 && toks_[p_].kind == Token::Word && p_ > a &&
                (u == "IF" || u == "WHILE" || u == "FOR" || u == "REPEAT" || u == "CASE" || u == "BEGIN"))
                return stop(p_, "A statement must end with ; before " + u);
            ++p_;
        }
        if (p_ == a) return;
        const bool semicolon = is(";");
        // One statement a line, each ended by its ";" (one before an ELSE or END has none).
        emit(semicolon ? slice(a, p_) : slice(a, p_ - 1) + ";", a, true);
    }

    // WITH r DO one simple statement stays one statement; a WITH over a block
    // or a structure has no form in the chart.
    void withStatement() {
        const size_t a = p_;
        size_t d = 0;
        if (!upTo("DO", d)) return stop(a, "WITH without its DO: write WITH record DO");
        static const char* const opens[] = {"BEGIN", "IF", "WHILE", "FOR", "REPEAT", "CASE", "WITH"};
        for (const char* w : opens)
            if (is(w, d + 1))
                return stop(a, "Write the fields in full (record.field) and take out this WITH: the chart has no WITH "
                               "around a block or a structure");
        simple();
    }

    void ifStatement() {
        const size_t a = p_;
        size_t then = 0;
        if (!upTo("THEN", then)) return stop(a, "IF without its THEN: write IF condition THEN");
        emit(head(a, then), a);
        p_ = then + 1;
        emit("begin", then);
        body();
        if (stopped()) return;
        if (is("ELSE")) {
            // No "end" line before the else: the classifier reads the ELSE as the
            // true side's end, and an "end" after a true side that ends in a
            // structure would become a box of its own.
            const size_t e = p_++;
            emit("else", e);
            emit("begin", e);
            body();
            if (stopped()) return;
        }
        emit("end;", p_ > 0 ? p_ - 1 : 0);
    }

    void loopStatement(const char* word) {
        const size_t a = p_;
        size_t d = 0;
        if (!upTo(word, d)) return stop(a, toks_[a].up + " without its DO: write " + toks_[a].up + " ... DO");
        emit(head(a, d), a);
        p_ = d + 1;
        emit("begin", d);
        body();
        if (stopped()) return;
        emit("end;", p_ > 0 ? p_ - 1 : 0);
    }

    void repeatStatement() {
        const size_t a = p_++;
        emit(slice(a, a), a);
        // "repeat begin ... end until c", and "repeat begin ... until c" as the chart's code writes it.
        bool block = false;
        if (is("BEGIN")) {
            block = true;
            ++p_;
        }
        while (!atEnd() && !is("UNTIL") && !stopped()) {
            if (block && is("END") && (is("UNTIL", p_ + 1) || (is(";", p_ + 1) && is("UNTIL", p_ + 2)))) {
                p_ += is(";", p_ + 1) ? 2 : 1;
                break;
            }
            if (is("END") || is("ELSE")) return stop(p_, "Unexpected " + toks_[p_].up + ": the REPEAT above has no UNTIL yet");
            statement();
        }
        if (stopped()) return;
        if (atEnd()) return stop(a, "REPEAT without its UNTIL");
        const size_t u = p_;
        int depth = 0;
        while (!atEnd()) {
            const std::string& x = toks_[p_].up;
            if (depth <= 0 && p_ > u + 1 && untilEndsAtLineBreak(p_)) break;
            if (x == "(" || x == "[") ++depth;
            if (x == ")" || x == "]") --depth;
            if (depth <= 0 && (x == ";" || x == "END" || x == "ELSE" || x == "UNTIL") && p_ > u) break;
            ++p_;
        }
        if (p_ == u + 1) return stop(u, "Write the condition of this UNTIL after it");
        emit(head(u, p_ - 1), u);
    }

    // An UNTIL's condition written without its ";" (as the chart's own code
    // writes it) ends with its line, unless the line break falls inside the
    // expression: the line ends with an operator, or the next begins with one.
    bool untilEndsAtLineBreak(size_t k) const {
        if (toks_[k].line == toks_[k - 1].line) return false;
        static const char* const joins[] = {"AND", "OR", "XOR", "NOT", "DIV", "MOD", "IN", "=", "<", ">", "<=",
                                            ">=", "<>", "+", "-", "*", "/", "(", "[", ",", ")", "]", "."};
        for (const char* w : joins) {
            if (toks_[k - 1].up == w && std::string_view(w) != ")" && std::string_view(w) != "]") return false;
            if (toks_[k].up == w && std::string_view(w) != "(" && std::string_view(w) != "NOT" &&
                std::string_view(w) != "-" && std::string_view(w) != "+")
                return false;
        }
        return true;
    }

    void caseStatement() {
        const size_t a = p_;
        size_t of = 0;
        if (!upTo("OF", of)) return stop(a, "CASE without its OF: write CASE selector OF");
        emit(head(a, of), a);
        p_ = of + 1;
        for (;;) {
            if (stopped()) return;
            if (atEnd()) return stop(a, "CASE without its END");
            if (is(";")) {
                ++p_;
                continue;
            }
            if (is("END")) {
                emit("end;", p_++);
                return;
            }
            if (is("ELSE") || is("OTHERWISE")) {
                const size_t e = p_++;
                emit("else", e);
                emit("begin", e);
                const int labels = caseLabels_;
                caseLabels_ = 0;  // an OTHERWISE in here is another CASE's
                while (!atEnd() && !is("END") && !stopped()) statement();
                caseLabels_ = labels;
                if (stopped()) return;
                emit("end;", p_ - 1);
                continue;
            }
            // The label: up to its ":" (a ":=" is no label's colon).
            const size_t l = p_;
            while (!atEnd() && !is(":") && !is(";") && !is("END")) ++p_;
            if (!is(":")) return stop(l, "A CASE label must end with :");
            emit(slice(l, p_ - 1) + ":", l);
            const size_t colon = p_++;
            emit("begin", colon);
            const size_t before = out_.lines.size();
            ++caseLabels_;
            body();
            --caseLabels_;
            if (stopped()) return;
            // A label with no statement keeps its option, filled with an empty
            // comment: the chart has no empty option, and leaving it out would
            // send its values to another option.
            if (out_.lines.size() == before) emit("{ }", colon);
            emit("end;", p_ > 0 ? p_ - 1 : 0);
        }
    }

    // Comments alone on their lines go in as typed before the first line below
    // them; a comment after code joins the last plain line of its code's line.
    void placeComments() {
        std::map<long, size_t> lastOfLine;  // editor line -> last plain line holding its code
        for (size_t n = 0; n < out_.lines.size(); ++n) lastOfLine[out_.lines[n].sourceLine] = n;
        std::vector<bool> codeOnLine(raw_.size(), false);
        for (const Token& t : toks_) codeOnLine[t.line] = true;
        std::vector<PlainLine> alone;
        std::vector<bool> taken(raw_.size(), false);  // comment lines already put in
        for (const Token& c : comments_) {
            const long line = static_cast<long>(c.line) + 1;
            if (out_.stopLine > 0 && line >= out_.stopLine) break;
            if (codeOnLine[c.line] && c.endLine == c.line) {
                const std::string text = raw_[c.line].substr(c.from, c.to - c.from);
                // A line whose code gives no plain line of its own ("end", a
                // block's "begin") is a structure's: standing alone, its comment
                // would become a line of the box below it, so it is left out.
                if (lastOfLine.count(line)) out_.lines[lastOfLine[line]].text += " " + text;
                continue;
            }
            for (size_t l = c.line; l <= c.endLine; ++l)
                if (!codeOnLine[l] && !taken[l] && !TrimBlanks(raw_[l]).empty()) {
                    taken[l] = true;
                    alone.push_back({raw_[l], static_cast<long>(l) + 1, false});
                }
        }
        if (alone.empty()) return;
        std::vector<PlainLine> merged;
        size_t a = 0;
        for (const PlainLine& l : out_.lines) {
            while (a < alone.size() && alone[a].sourceLine < l.sourceLine) merged.push_back(alone[a++]);
            merged.push_back(l);
        }
        while (a < alone.size()) merged.push_back(alone[a++]);
        out_.lines = std::move(merged);
    }
};

}  // namespace

PlainForm PlainFormPascal(const std::vector<std::string>& raw) {
    const std::vector<CodeLine> lines = ScanText(SyntaxOf(1), raw);
    return Parser(raw, Lex(raw, lines), !lines.empty() && lines.back().endsInComment).run();
}

}  // namespace tz::conv
