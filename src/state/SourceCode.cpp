#include "state/SourceCode.h"

#include <cctype>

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

bool IsNameCharacter(char ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '_';
}

// The first word of the line, from its first non-blank character, equals word
// (any letter case) and ends there (a blank, a tab or the end of the line).
bool FirstWordIs(std::string_view line, std::string_view word) {
    const size_t a = line.find_first_not_of(" \t");
    if (a == std::string_view::npos || line.size() - a < word.size()) return false;
    for (size_t k = 0; k < word.size(); ++k)
        if (static_cast<char>(std::toupper(static_cast<unsigned char>(line[a + k]))) != word[k]) return false;
    const size_t e = a + word.size();
    return e == line.size() || line[e] == ' ' || line[e] == '\t';
}

// A FoxPro comment line ending with ";" goes on over the next line.
bool EndsWithSemicolon(std::string_view line) {
    const size_t e = line.find_last_not_of(" \t");
    return e != std::string_view::npos && line[e] == ';';
}

}  // namespace

std::string LineWithoutComments(std::string_view line, LineLanguage language, OpenComment& open) {
    std::string code(line);
    const size_t n = code.size();
    auto blank = [&](size_t from, size_t to) {
        for (size_t k = from; k < to && k < n; ++k) code[k] = ' ';
    };
    auto blankAll = [&] {
        blank(0, n);
        return code;
    };
    // A FoxPro note or a Visual Basic REM line is all comment.
    if (language == LineLanguage::FoxPro) {
        const size_t a = line.find_first_not_of(" \t");
        const bool note = open == OpenComment::NoteGoesOn || (a != std::string_view::npos && line[a] == '*') ||
                          FirstWordIs(line, "NOTE");
        if (note) {
            open = EndsWithSemicolon(line) ? OpenComment::NoteGoesOn : OpenComment::None;
            return blankAll();
        }
    } else if (language == LineLanguage::VisualBasic && FirstWordIs(line, "REM")) {
        return blankAll();
    }
    // The rest of a Pascal block comment from k on, up to its own closer or the
    // end of the line. Returns where the code resumes.
    auto blankComment = [&](size_t k) {
        const char* closer = open == OpenComment::Brace ? "}" : "*)";
        const size_t end = code.find(closer, k);
        const size_t stop = end == std::string::npos ? n : end + std::char_traits<char>::length(closer);
        if (end != std::string::npos) open = OpenComment::None;
        blank(k, stop);
        return stop;
    };
    size_t k = open == OpenComment::Brace || open == OpenComment::ParenStar ? blankComment(0) : 0;
    for (; k < n; ++k) {
        const char ch = code[k];
        char closer = 0;  // the end of a literal opening here
        switch (language) {
            case LineLanguage::FoxPro:
                if (ch == '"' || ch == '\'') closer = ch;
                else if (ch == '[') {
                    const size_t b = k == 0 ? std::string::npos : code.find_last_not_of(" \t", k - 1);
                    if (b == std::string::npos || !(IsNameCharacter(code[b]) || code[b] == ']' || code[b] == ')'))
                        closer = ']';
                }
                break;
            case LineLanguage::VisualBasic:
                if (ch == '"') closer = ch;
                break;
            case LineLanguage::Pascal:
                if (ch == '\'') closer = ch;
                break;
        }
        if (closer) {
            // A doubled quote inside a literal is one quote: the scan simply
            // meets a literal that ends and one that starts at once.
            const size_t e = code.find(closer, k + 1);
            k = e == std::string::npos ? n : e;
            continue;
        }
        const char next = k + 1 < n ? code[k + 1] : '\0';
        const bool lineComment = (language == LineLanguage::FoxPro && ch == '&' && next == '&') ||
                                 (language == LineLanguage::VisualBasic && ch == '\'') ||
                                 (language == LineLanguage::Pascal && ch == '/' && next == '/');
        if (lineComment) {
            blank(k, n);
            break;
        }
        if (language == LineLanguage::Pascal && (ch == '{' || (ch == '(' && next == '*'))) {
            open = ch == '{' ? OpenComment::Brace : OpenComment::ParenStar;
            const size_t opener = ch == '{' ? 1 : 2;
            blank(k, k + opener);
            k = blankComment(k + opener) - 1;
        }
    }
    return code;
}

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
