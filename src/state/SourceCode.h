#pragma once
// Reading a line of Java or PHP source as code: what lies in its comments
// (and, for a search for braces or keywords, in its string and character
// literals) is not code. The conversion's classifiers and the REPEAT close,
// which takes a do-loop's condition from its source line, share this scan.
#include <string>
#include <string_view>

namespace tz {

// A Java or PHP line as code alone: the contents of its string and character
// literals (escapes included) and its comments ("//" and "#" in PHP to the end
// of the line, "/* ... */") become blanks, so that a search for a brace meets
// only the braces that open or close a block. Every character keeps its place.
std::string CodeOfLine(std::string_view line, bool hashComments);
// The same for a line that may begin inside a "/* ... */" comment opened on an
// earlier line: inBlockComment tells whether it does, and is left telling
// whether the comment goes on past this line.
std::string CodeOfLine(std::string_view line, bool hashComments, bool& inBlockComment);
// The line with only its comments blanked: literals keep their text, so what
// is left can be shown as the code the user wrote. Every character keeps its place.
std::string LineWithoutComments(std::string_view line, bool hashComments, bool& inBlockComment);

// The other languages whose lines are read as code, each with its own comments
// and literals:
//   FoxPro: "&&" to the end of the line; a line whose first word is "*" or NOTE
//     is all comment, and goes on over the next line when it ends with ";".
//     Literals "...", '...' and [...] (a "[" after a name or a closing bracket
//     is a subscript, not a literal).
//   Visual Basic: "'" to the end of the line; a line whose first word is REM.
//     Literals "..." ("" inside one is a quote).
//   Pascal: "//" to the end of the line, "{ ... }" and "(* ... *)", which may
//     run over lines, each ended only by its own closer. Literals '...' ('' inside
//     one is a quote).
enum class LineLanguage { FoxPro, VisualBasic, Pascal };
// The comment a line begins inside, left open by the lines above it.
enum class OpenComment : unsigned char { None, Brace, ParenStar, NoteGoesOn };
// The line with its comments blanked, literals keeping their text; open tells
// what comment the line begins inside and is left telling what goes on past
// it. Keywords are matched in any letter case. Every character keeps its place.
std::string LineWithoutComments(std::string_view line, LineLanguage language, OpenComment& open);

}  // namespace tz
