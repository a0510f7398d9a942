#pragma once
// What the four front ends read alike: a line's literals and comments, the
// code left when they are blanked, the editor's line numbers, the characters
// of a name, whole words, bracket groups and how deep a text may nest its
// blocks.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tz::conv {

// How a language writes its comments and literals.
struct CommentSyntax {
    // A comment to the end of the line: "//", "#", "&&", "'".
    std::vector<std::string_view> lineComments;
    // A comment from its opener to its own closer, over lines if need be.
    std::vector<std::pair<std::string_view, std::string_view>> blockComments;
    // A line whose first word (from its first character that is no blank or
    // tab) is one of these is all comment: "*", "NOTE", "REM".
    struct LineWord {
        std::string_view word;
        enum End { Anything, NoNameChar, BlankOrEnd } end;  // what may follow the word
    };
    std::vector<LineWord> commentLines;
    bool commentLineGoesOnAfterSemicolon = false;  // a comment line ending in ";" goes on below
    // The characters that open a literal, each closed by the same character.
    std::string_view quotes;
    bool backslashEscapes = false;  // "\"" inside a literal is a quote of its text
    bool doubledQuotes = false;     // "''" inside a literal is a quote of its text
    bool bracketLiterals = false;   // "[...]" is a literal unless a name or a bracket is before it
};
// The syntax of TargetLanguage 1..5 (Pascal, FoxPro, Visual Basic, Java, PHP).
const CommentSyntax& SyntaxOf(int targetLanguage);

// A literal or a comment of a line: its bytes [from, to).
struct Span {
    enum Kind { Literal, Comment } kind;
    size_t from = 0, to = 0;
};

// What a line leaves open for the next: a block comment (its index in the
// syntax), or a comment line that goes on.
struct ScanState {
    int blockComment = -1;
    bool commentLineGoesOn = false;
    bool inComment() const { return blockComment >= 0 || commentLineGoesOn; }
};

// One editor line read as code.
struct CodeLine {
    std::string text;         // as typed
    std::string code;         // comments and the contents of literals blanked, quotes kept; every byte in its place
    std::vector<Span> spans;  // its literals and comments, in order
    long number = 0;          // the editor's line number, 1-based
    bool beginsInComment = false;
    bool endsInComment = false;
    // Where the first comment begins; npos when none.
    size_t commentAt() const;
};

// The line read as code, from the state the lines above left (updated for the line below).
CodeLine ScanLine(const CommentSyntax& syntax, std::string_view text, ScanState& state, long number = 0);
// Every line of an editor text, numbered as the editor numbers them.
std::vector<CodeLine> ScanText(const CommentSyntax& syntax, const std::vector<std::string>& raw);

// An editor text read one line after the other, each numbered as the editor
// numbers it: the one count of lines every front end reads by.
class LineReader {
public:
    LineReader(const CommentSyntax& syntax, const std::vector<std::string>& raw) : syntax_(syntax), raw_(raw) {}
    bool atEnd() const { return next_ >= raw_.size(); }
    // The next line read as code, from the state the lines above left.
    CodeLine read();
    // The next line taken as text that is no code (FoxPro's TEXT ... ENDTEXT):
    // its code is its text, and the state the lines above left goes on past it.
    CodeLine takeAsText();

private:
    const CommentSyntax& syntax_;
    const std::vector<std::string>& raw_;
    size_t next_ = 0;
    ScanState state_;
};

// A letter, a digit, "_" or a byte of a letter beyond ASCII ("año", "größe"):
// a keyword with such a byte against it is another word (PHP and Java add "$"
// to their names themselves).
bool NameChar(char ch);
// The ASCII letters of s lower-cased.
std::string LowerAscii(std::string s);
// The name at `from` in s (its name characters), upper-cased; "" when none begins there.
std::string WordAt(std::string_view s, size_t from);
// Whether the word (upper case) stands at p in the upper-cased text as a whole word.
bool WholeWordAt(std::string_view upper, std::string_view word, size_t p);
// Position of the word (upper case) in the upper-cased text as a whole word,
// at or after `from`; npos when it is not there.
size_t FindWholeWord(std::string_view upper, std::string_view word, size_t from = 0);
// The name with its article: "an If", "a For".
std::string WithArticle(const std::string& name);
// Whether code (literals and comments already blanked) is one group of
// parentheses from its first character to its last.
bool WholeParenGroup(std::string_view code);

// Blocks nested inside blocks deeper than this stop the run at the line of
// the first one too deep; a chart holds 27 levels, so no text that converts
// comes near it, and a front end that reads a block inside a block by one
// call more never runs out of stack.
constexpr int kMaxNesting = 500;
std::string NestingStopMessage();

// Counts one level of nesting for as long as it lives.
class NestingGuard {
public:
    explicit NestingGuard(int& depth) : depth_(depth) { ++depth_; }
    ~NestingGuard() { --depth_; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;

private:
    int& depth_;
};

}  // namespace tz::conv
