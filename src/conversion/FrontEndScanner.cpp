#include "conversion/FrontEndScanner.h"

#include <cctype>

namespace tz::conv {

bool NameChar(char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; }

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
    if (p > upper.size() || upper.substr(p, word.size()) != word) return false;
    const bool before = p == 0 || !NameChar(upper[p - 1]);
    const bool after = p + word.size() >= upper.size() || !NameChar(upper[p + word.size()]);
    return before && after;
}

size_t FindWholeWord(std::string_view upper, std::string_view word, size_t from) {
    if (word.empty()) return std::string_view::npos;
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
    const char first = name.empty() ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return (std::string("AEIOU").find(first) != std::string::npos ? "an " : "a ") + name;
}

std::string NestingStopMessage() {
    return "Blocks nest here more than " + std::to_string(kMaxNesting) +
           " deep: a chart holds 27 levels of structures inside structures";
}

}  // namespace tz::conv
