/*
 * Splits editor lines into code, literals and comments by a language's syntax. In a copy of each
 * line it blanks comment bytes and literal contents, so later word searches see only code, each
 * byte at its original offset. ScanLine carries a ScanState from one line to the next, so a block
 * comment or a continued comment line can span lines. LineReader owns that state and the 1-based
 * numbering, and ScanText reads every line through one reader. The word helpers work on
 * upper-cased text that has already been blanked.
 */
#include "conversion/FrontEndScanner.h"

#include <algorithm>
#include <cctype>

namespace tz::conv {

bool NameChar(char ch) {
    const auto b = static_cast<unsigned char>(ch);
    // Bytes of 0x80 and above count as name characters, so the bytes of a UTF-8 letter join the
    // word around them.
    return std::isalnum(b) || ch == '_' || b >= 0x80;
}

const CommentSyntax& SyntaxOf(int targetLanguage) {
    using W = CommentSyntax::LineWord;
    // Fields in order: line openers, block pairs, comment-line words, semicolon continuation,
    // quote characters, backslash escapes, doubled quotes, bracket literals. FoxPro, for example,
    // has no block comments and continues a comment line after a trailing ";".
    static const CommentSyntax pascal{{"//"}, {{"{", "}"}, {"(*", "*)"}}, {}, false, "'", false, true, false};
    static const CommentSyntax foxPro{
        {"&&"}, {}, {{"*", W::Anything}, {"NOTE", W::BlankOrEnd}}, true, "\"'", false, false, true};
    static const CommentSyntax visualBasic{{"'"}, {}, {{"REM", W::NoNameChar}}, false, "\"", false, true, false};
    static const CommentSyntax java{{"//"}, {{"/*", "*/"}}, {}, false, "\"'", true, false, false};
    static const CommentSyntax php{{"//", "#"}, {{"/*", "*/"}}, {}, false, "\"'", true, false, false};
    // Any value other than 1 to 4, including 5 and 0, gets the PHP syntax.
    switch (targetLanguage) {
        case 1: return pascal;
        case 2: return foxPro;
        case 3: return visualBasic;
        case 4: return java;
        default: return php;
    }
}

size_t CodeLine::commentAt() const {
    // Spans are pushed in line order, so the first Comment span is the earliest one.
    for (const Span& s : spans)
        if (s.kind == Span::Comment) return s.from;
    return std::string::npos;
}

namespace {

// Whether the line's first word is w (any letter case), followed as `end` allows.
bool FirstWordIs(std::string_view line, const CommentSyntax::LineWord& w) {
    const size_t a = line.find_first_not_of(" \t");
    if (a == std::string_view::npos || line.size() - a < w.word.size()) return false;
    for (size_t k = 0; k < w.word.size(); ++k)
        if (std::toupper(static_cast<unsigned char>(line[a + k])) != static_cast<unsigned char>(w.word[k])) return false;
    const size_t e = a + w.word.size();
    switch (w.end) {
        case CommentSyntax::LineWord::Anything: return true;
        // "REM:" passes this check, while "REMARK" fails it because "A" is a name character.
        case CommentSyntax::LineWord::NoNameChar: return e >= line.size() || !NameChar(line[e]);
        case CommentSyntax::LineWord::BlankOrEnd: return e == line.size() || line[e] == ' ' || line[e] == '\t';
    }
    return false;
}

// substr clamps at the text's end, so an opener that would run past the end does not match.
bool StartsWith(std::string_view text, size_t at, std::string_view s) { return text.substr(at, s.size()) == s; }

}  // namespace

CodeLine ScanLine(const CommentSyntax& syntax, std::string_view text, ScanState& state, long number) {
    CodeLine out;
    out.text = std::string(text);
    out.code = out.text;
    out.number = number;
    out.beginsInComment = state.inComment();
    const size_t n = text.size();
    auto blank = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < n; ++k) out.code[k] = ' ';
    };
    auto comment = [&](size_t from, size_t to) {
        blank(from, to);
        out.spans.push_back({Span::Comment, from, to});
    };
    // A comment line is comment from its first byte to its last.
    bool commentLine = state.commentLineGoesOn;
    // A line following a continued comment line is all comment even when it has no comment word.
    for (const auto& w : syntax.commentLines) commentLine = commentLine || FirstWordIs(text, w);
    if (commentLine) {
        const size_t last = text.find_last_not_of(" \t");
        // Only a ";" as the last non-blank byte keeps the comment going, and only for syntaxes
        // that allow it.
        state.commentLineGoesOn =
            syntax.commentLineGoesOnAfterSemicolon && last != std::string_view::npos && text[last] == ';';
        comment(0, n);
        out.endsInComment = state.inComment();
        return out;
    }
    // The rest of the open block comment from k on, up to its closer or the
    // end of the line; where the code resumes.
    auto blockComment = [&](size_t from, size_t k) {
        // state.blockComment indexes the syntax that opened it, so every line of one text must be
        // scanned with the same syntax.
        const std::string_view closer = syntax.blockComments[static_cast<size_t>(state.blockComment)].second;
        const size_t end = text.find(closer, k);
        // When no closer is found, the comment runs to the line's end and the state stays open for
        // the next line.
        const size_t stop = end == std::string_view::npos ? n : end + closer.size();
        if (end != std::string_view::npos) state.blockComment = -1;
        comment(from, stop);
        return stop;
    };
    // A block comment left open above covers this line from byte 0.
    size_t k = state.blockComment >= 0 ? blockComment(0, 0) : 0;
    // Each step takes at least one byte.
    while (k < n) {
        const char ch = text[k];
        char closer = 0;  // the end of a literal opening here
        if (syntax.quotes.find(ch) != std::string_view::npos) {
            closer = ch;
        } else if (syntax.bracketLiterals && ch == '[') {
            // After a name or a closing bracket "[" is a subscript.
            const size_t b = k == 0 ? std::string_view::npos : text.find_last_not_of(" \t", k - 1);
            // "a[1]" and "f(x)[0]" are subscripts, while "x = [abc]" or a "[" at the line start
            // opens a literal.
            if (b == std::string_view::npos || !(NameChar(text[b]) || text[b] == ']' || text[b] == ')')) closer = ']';
        }
        if (closer) {
            size_t e = k + 1;
            while (e < n) {
                // A backslash skips the byte after it, so an escaped quote does not close the
                // literal.
                if (syntax.backslashEscapes && text[e] == '\\') e += 2;
                else if (text[e] != closer) ++e;
                else if (syntax.doubledQuotes && e + 1 < n && text[e + 1] == closer) e += 2;
                else break;
            }
            // Only the contents are blanked and the quotes are kept. An unclosed literal runs to
            // the end of the line.
            blank(k + 1, e);
            // The span covers both quotes and is clamped to the line when the literal is unclosed.
            out.spans.push_back({Span::Literal, k, std::min(e + 1, n)});
            k = e + 1;
            continue;
        }
        bool lineComment = false;
        // Literals are checked first, so an opener inside a string is not a comment.
        for (std::string_view opener : syntax.lineComments) lineComment = lineComment || StartsWith(text, k, opener);
        if (lineComment) {
            comment(k, n);
            break;
        }
        size_t opened = syntax.blockComments.size();
        // The first matching opener in syntax order wins.
        for (size_t b = 0; b < syntax.blockComments.size() && opened == syntax.blockComments.size(); ++b)
            if (StartsWith(text, k, syntax.blockComments[b].first)) opened = b;
        if (opened < syntax.blockComments.size()) {
            state.blockComment = static_cast<int>(opened);
            // The closer is sought after the opener, so in Pascal "(*)" does not close on its own
            // ")".
            k = blockComment(k, k + syntax.blockComments[opened].first.size());
            continue;
        }
        ++k;
    }
    out.endsInComment = state.inComment();
    return out;
}

CodeLine LineReader::read() {
    const size_t i = next_++;
    return ScanLine(syntax_, raw_[i], state_, static_cast<long>(i) + 1);
}

CodeLine LineReader::takeAsText() {
    const size_t i = next_++;
    CodeLine out;
    out.text = raw_[i];
    out.code = out.text;
    out.number = static_cast<long>(i) + 1;
    // The scan state is left untouched, so a comment open above this line is still open below it.
    out.beginsInComment = out.endsInComment = state_.inComment();
    return out;
}

std::vector<CodeLine> ScanText(const CommentSyntax& syntax, const std::vector<std::string>& raw) {
    std::vector<CodeLine> out;
    out.reserve(raw.size());
    LineReader reader(syntax, raw);
    while (!reader.atEnd()) out.push_back(reader.read());
    return out;
}

std::string LowerAscii(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

std::string WordAt(std::string_view s, size_t from) {
    std::string w;
    for (size_t e = from; e < s.size() && NameChar(s[e]); ++e)
        w += static_cast<char>(std::toupper(static_cast<unsigned char>(s[e])));
    return w;
}

bool WholeWordAt(std::string_view upper, std::string_view word, size_t p) {
    // The comparison is case-sensitive, so both arguments must already be upper-cased.
    if (p > upper.size() || upper.substr(p, word.size()) != word) return false;
    const bool before = p == 0 || !NameChar(upper[p - 1]);
    const bool after = p + word.size() >= upper.size() || !NameChar(upper[p + word.size()]);
    return before && after;
}

size_t FindWholeWord(std::string_view upper, std::string_view word, size_t from) {
    if (word.empty()) return std::string_view::npos;
    // The search resumes at p + 1, so in "XIF IF" the embedded match at 1 is rejected and the one
    // at 4 is found.
    for (size_t p = upper.find(word, from); p != std::string_view::npos; p = upper.find(word, p + 1))
        if (WholeWordAt(upper, word, p)) return p;
    return std::string_view::npos;
}

bool WholeParenGroup(std::string_view code) {
    if (code.size() < 2 || code.front() != '(' || code.back() != ')') return false;
    int depth = 0;
    for (size_t k = 0; k < code.size(); ++k) {
        if (code[k] == '(') ++depth;
        else if (code[k] == ')' && --depth == 0 && k + 1 < code.size()) return false;
    }
    return depth == 0;
}

std::string WithArticle(const std::string& name) {
    // The article depends only on whether the first letter is a vowel, so an empty name gets "a ".
    const char first = name.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return (std::string("AEIOU").find(first) != std::string::npos ? "an " : "a ") + name;
}

std::string NestingStopMessage() {
    return "Blocks nest here more than " + std::to_string(kMaxNesting) +
           " deep: a chart holds 27 levels of structures inside structures";
}

}  // namespace tz::conv
