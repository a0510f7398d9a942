#pragma once
// What the four front ends read alike: the characters of a name, whole words,
// bracket groups and how deep a text may nest its blocks.
#include <string>
#include <string_view>

namespace tz::conv {

// A letter, a digit or "_" (PHP and Java add "$" to their names themselves).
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
