#include "core/SourceCode.h"

namespace tz {

namespace {

std::string Scan(std::string_view line, bool hashComments, bool& inBlockComment, bool blankLiterals) {
    std::string code(line);
    const size_t n = code.size();
    auto blank = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < n; ++k) code[k] = ' ';
    };
    // The rest of a block comment, from k on: blanked up to its "*/", or to the
    // end of the line when it goes on below. Returns where the code resumes.
    auto blankComment = [&](size_t k) {
        const size_t end = code.find("*/", k);
        inBlockComment = end == std::string::npos;
        const size_t stop = inBlockComment ? n : end + 2;
        blank(k, stop);
        return stop;
    };
    size_t k = inBlockComment ? blankComment(0) : 0;
    for (; k < n; ++k) {
        const char ch = code[k];
        if (ch == '"' || ch == '\'') {
            // The literal's contents up to its closing quote; a backslash takes the next character along.
            size_t e = k + 1;
            while (e < n && code[e] != ch) e += code[e] == '\\' ? 2 : 1;
            if (blankLiterals) blank(k + 1, e);
            k = e;
        } else if ((ch == '/' && k + 1 < n && code[k + 1] == '/') || (ch == '#' && hashComments)) {
            blank(k, n);
            break;
        } else if (ch == '/' && k + 1 < n && code[k + 1] == '*') {
            code[k] = code[k + 1] = ' ';
            k = blankComment(k + 2) - 1;
        }
    }
    return code;
}

}  // namespace

std::string CodeOfLine(std::string_view line, bool hashComments, bool& inBlockComment) {
    return Scan(line, hashComments, inBlockComment, true);
}

std::string CodeOfLine(std::string_view line, bool hashComments) {
    bool inBlockComment = false;
    return CodeOfLine(line, hashComments, inBlockComment);
}

std::string LineWithoutComments(std::string_view line, bool hashComments, bool& inBlockComment) {
    return Scan(line, hashComments, inBlockComment, false);
}

}  // namespace tz
