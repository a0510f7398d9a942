// The scanner the front ends share: each language's literals and comments
// blanked from its syntax, every byte in its place, comments carried over lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/FrontEndScanner.h"

namespace tz::conv {
namespace {

struct Row {
    int lang;
    std::vector<std::string> lines;
    std::vector<std::string> code;  // each line's code
    std::vector<size_t> commentAt;  // where each line's first comment begins
};

TEST(FrontEndScanner, BlanksLiteralsAndCommentsOfEachLanguage) {
    const size_t none = std::string::npos;
    const std::vector<Row> rows = {
        {1, {"s := 'a { b'; { c 'd", "e } x := 'it''s'; // f", "(* g *) y"},
         {"s := '     ';       ", "    x := '     ';     ", "        y"},
         {14, 0, 0}},
        {2, {"x = \"a && b\" && c", "y = a[1] + [lit]", "* note;", "still note", "NOTE x"},
         {"x = \"      \"     ", "y = a[1] + [   ]", "       ", "          ", "      "},
         {13, none, 0, 0, 0}},
        {3, {"x = \"it's \"\"q\"\"\" ' c", "REM all", "Rem: all", "Remark = 1"},
         {"x = \"          \"    ", "       ", "        ", "Remark = 1"},
         {17, 0, 0, none}},
        {4, {"s = \"a /* \\\" b\"; /* c", "d */ t = 'x'; // e"},
         {"s = \"         \";     ", "     t = ' ';     "},
         {17, 0}},
        {5, {"$s = 'a # b'; # c", "$t = \"/*\"; /* d */ $u;"},
         {"$s = '     ';    ", "$t = \"  \";         $u;"},
         {14, 11}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.lang);
        const std::vector<CodeLine> scanned = ScanText(SyntaxOf(row.lang), row.lines);
        ASSERT_EQ(scanned.size(), row.lines.size());
        for (size_t i = 0; i < row.lines.size(); ++i) {
            SCOPED_TRACE(row.lines[i]);
            EXPECT_EQ(scanned[i].code, row.code[i]);
            EXPECT_EQ(scanned[i].commentAt(), row.commentAt[i]);
            EXPECT_EQ(scanned[i].number, static_cast<long>(i) + 1);
            EXPECT_EQ(scanned[i].text, row.lines[i]);
        }
    }
}

// A literal or a comment that the line ends inside: the scan ends with the line.
TEST(FrontEndScanner, UnclosedLiteralsAndCommentsEndWithTheLine) {
    ScanState state;
    EXPECT_EQ(ScanLine(SyntaxOf(4), "s = \"abc\\", state).code, "s = \"    ");
    EXPECT_FALSE(state.inComment());
    EXPECT_EQ(ScanLine(SyntaxOf(1), "x { open", state).code, "x       ");
    EXPECT_TRUE(state.inComment());
    const CodeLine empty = ScanLine(SyntaxOf(1), "", state);
    EXPECT_TRUE(empty.beginsInComment && empty.endsInComment);
    // Only the comment's own closer ends it.
    EXPECT_EQ(ScanLine(SyntaxOf(1), "*) } y", state).code, "     y");
    EXPECT_FALSE(state.inComment());
}

// Lines taken as text (FoxPro's TEXT ... ENDTEXT) are counted as the lines
// read as code are, and leave the comment state as the line above left it.
TEST(FrontEndScanner, LinesTakenAsTextKeepTheCountAndTheCommentState) {
    const std::vector<std::string> raw = {"TEXT", "* a;", "ENDTEXT", "y = 2 && c", "* d;", "e", "f"};
    LineReader reader(SyntaxOf(2), raw);
    EXPECT_EQ(reader.read().number, 1);
    const CodeLine text = reader.takeAsText();
    EXPECT_EQ(text.number, 2);
    EXPECT_EQ(text.code, "* a;");
    EXPECT_TRUE(text.spans.empty());
    EXPECT_EQ(reader.takeAsText().number, 3);
    const CodeLine code = reader.read();
    EXPECT_EQ(code.number, 4);
    EXPECT_FALSE(code.beginsInComment);
    EXPECT_EQ(code.commentAt(), 6u);
    reader.read();
    const CodeLine goesOn = reader.takeAsText();
    EXPECT_TRUE(goesOn.beginsInComment && goesOn.endsInComment);
    const CodeLine last = reader.read();
    EXPECT_EQ(last.number, 7);
    EXPECT_TRUE(last.beginsInComment);
    EXPECT_TRUE(reader.atEnd());
}

}  // namespace
}  // namespace tz::conv
