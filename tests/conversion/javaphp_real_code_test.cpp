// Java and PHP as people write it: K&R braces with "} else {", comments
// between the lines of a structure, statements with their own braces, and a
// structure's statement on the structure's line. Each text converts to the
// same chart as the same program written plainly (Allman braces, no
// comments), and a whole corpus of such programs is held to that.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "conversion/ChartOracle.h"
#include "conversion/Driver.h"
#include "state/SourceCode.h"
#include "store/Project.h"
#include "support/ProgramFixture.h"

namespace tz::test {
namespace {

constexpr int Java = 4, Php = 5;

struct Converted {
    std::map<std::string, ChartElement> chart;
    std::vector<std::string> boxes;  // "title|text" of every box shown
    bool completed = false;
};

// The lines converted from the start symbol of a new diagram.
Converted Convert(int language, const std::vector<std::string>& lines) {
    ProgramFixture f(Folder::Bare);
    CreateEmptyDiagram(f.c);
    f.c.g.TargetLanguage = language;
    f.c.g.SourceLines = lines;
    f.c.mesa.SearchKey = "1";
    FindElementByKey(f.c);
    f.c.g.Converting = "SI";
    ConvertSourceToChart(f.c);
    Converted out;
    out.chart = ChartOf(f.c);
    for (const ShownBox& b : f.host.shown) out.boxes.push_back(b.title + "|" + b.text);
    out.completed = !f.host.shown.empty() && f.host.shown.back().text == "Conversion Completed" &&
                    f.c.g.ConversionFailed == "NO";
    return out;
}

// A box text without its Java or PHP comments, line by line.
CommentStripper JavaPhpComments(int language) {
    return [php = language == Php](const std::string& text) {
        std::string out;
        bool inComment = false;
        size_t from = 0;
        for (;;) {
            const size_t end = text.find("\r\n", from);
            std::string line = LineWithoutComments(text.substr(from, end - from), php, inComment);
            const size_t a = line.find_first_not_of(" \t");
            if (a != std::string::npos) {
                line = line.substr(a, line.find_last_not_of(" \t") - a + 1);
                out += (out.empty() ? "" : "\r\n") + line;
            }
            if (end == std::string::npos) break;
            from = end + 2;
        }
        return out;
    };
}

std::string LastBox(const Converted& r) { return r.boxes.empty() ? "" : r.boxes.back(); }

// The oracle: both convert to the end, and to the same chart once comments are
// taken out of the text's chart.
void ExpectSameChartAsPlain(int language, const std::vector<std::string>& text, const std::vector<std::string>& plain) {
    const Converted written = Convert(language, text);
    const Converted plainRun = Convert(language, plain);
    ASSERT_TRUE(plainRun.completed) << LastBox(plainRun);
    EXPECT_TRUE(written.completed) << LastBox(written);
    EXPECT_EQ(DescribeChart(WithoutComments(written.chart, JavaPhpComments(language))), DescribeChart(plainRun.chart));
}

struct Pair {
    const char* name;
    std::vector<int> languages;
    std::vector<std::string> text;
    std::vector<std::string> plain;
};

TEST(JavaPhpRealCode, TextsConvertAsTheirPlainForm) {
    const Pair pairs[] = {
        // A brace before "else" on its own line ends the true side of the IF
        // that the ELSE belongs to; a brace alone ends the structure it closes.
        {"} else { after an inner IF",
         {Java, Php},
         {"if (a > 0) {", "if (b > 0) {", "x = 1;", "}", "} else {", "x = 3;", "}", "y = 1;"},
         {"if (a > 0)", "{", "if (b > 0)", "{", "x = 1;", "}", "}", "else", "{", "x = 3;", "}", "y = 1;"}},
        {"} else { after an inner IF with its own } else {",
         {Java, Php},
         {"if (a > 0) {", "if (b > 0) {", "x = 1;", "} else {", "x = 2;", "}", "} else {", "x = 3;", "}", "y = 1;"},
         {"if (a > 0)", "{", "if (b > 0)", "{", "x = 1;", "}", "else", "{", "x = 2;", "}", "}", "else", "{", "x = 3;",
          "}", "y = 1;"}},
        {"} else { after an inner FOR",
         {Java, Php},
         {"if (a > 0) {", "for (i = 0; i < 3; i++) {", "s += i;", "}", "} else {", "s = 0;", "}", "y = 1;"},
         {"if (a > 0)", "{", "for (i = 0; i < 3; i++)", "{", "s += i;", "}", "}", "else", "{", "s = 0;", "}", "y = 1;"}},
        {"} else { after an inner WHILE",
         {Java, Php},
         {"if (a > 0) {", "while (a > 5) {", "a--;", "}", "} else {", "a = 0;", "}", "y = 1;"},
         {"if (a > 0)", "{", "while (a > 5)", "{", "a--;", "}", "}", "else", "{", "a = 0;", "}", "y = 1;"}},
        {"} else { after an inner switch",
         {Java, Php},
         {"if (a > 0) {", "switch (k) {", "case 1:", "x = 1;", "break;", "default:", "x = 2;", "}", "} else {",
          "x = 3;", "}", "y = 1;"},
         {"if (a > 0)", "{", "switch (k)", "{", "case 1:", "x = 1;", "break;", "default:", "x = 2;", "}", "}", "else",
          "{", "x = 3;", "}", "y = 1;"}},
        {"else if chain",
         {Java, Php},
         {"if (a > 0) {", "x = 1;", "} else if (a < 0) {", "x = 2;", "} else if (b > 0) {", "x = 3;", "} else {",
          "x = 4;", "}", "y = 1;"},
         {"if (a > 0)", "{", "x = 1;", "}", "else", "{", "if (a < 0)", "{", "x = 2;", "}", "else", "{", "if (b > 0)",
          "{", "x = 3;", "}", "else", "{", "x = 4;", "}", "}", "}", "y = 1;"}},
        {"else if without a last else, in a loop",
         {Java, Php},
         {"while (n > 0) {", "if (n > 9) {", "n -= 9;", "}", "else if (n > 4) {", "n -= 4;", "}", "n--;", "}"},
         {"while (n > 0)", "{", "if (n > 9)", "{", "n -= 9;", "}", "else", "{", "if (n > 4)", "{", "n -= 4;", "}", "}",
          "n--;", "}"}},
        // A comment between the lines of one structure changes nothing.
        {"comment between } and else",
         {Java, Php},
         {"if (a) {", "x = 1;", "}", "// otherwise", "else {", "x = 2;", "}"},
         {"if (a)", "{", "x = 1;", "}", "else", "{", "x = 2;", "}"}},
        {"line comment between a switch's head and its first case",
         {Java, Php},
         {"switch (k) {", "// by kind", "case 1:", "x = 1;", "break;", "default:", "x = 2;", "}"},
         {"switch (k)", "{", "case 1:", "x = 1;", "break;", "default:", "x = 2;", "}"}},
        {"block comments between a switch's head and its first case",
         {Java, Php},
         {"switch (k) {", "/* by kind */", "/* two lines", "of it */", "case 1: x = 1;", "break;", "default:",
          "x = 2;", "}"},
         {"switch (k)", "{", "case 1:", "x = 1;", "break;", "default:", "x = 2;", "}"}},
        {"block comment with code in it between a switch's head and its first case",
         {Java, Php},
         {"switch (k) {", "/* not yet:", "if (a) {", "} */", "case 1:", "x = 1;", "break;", "default:", "x = 2;", "}"},
         {"switch (k)", "{", "case 1:", "x = 1;", "break;", "default:", "x = 2;", "}"}},
        {"comment between a switch's head and a first case holding a loop",
         {Java, Php},
         {"switch (k) { // by kind", "// the first", "case 1:", "while (x < 3) {", "x++;", "}", "break;", "default:",
          "x = 2;", "}"},
         {"switch (k)", "{", "case 1:", "while (x < 3)", "{", "x++;", "}", "break;", "default:", "x = 2;", "}"}},
        {"comment between a do-loop's } and its while",
         {Java, Php},
         {"do {", "i++;", "}", "// until three", "while (i < 3);", "y = 1;"},
         {"do", "{", "i++;", "}", "while (i < 3);", "y = 1;"}},
        {"block comment over lines between a do-loop's } and its while",
         {Java, Php},
         {"do {", "i++;", "}", "/* until", "three */", "while (i < 3);", "y = 1;"},
         {"do", "{", "i++;", "}", "while (i < 3);", "y = 1;"}},
        // A block comment opened after a brace, an ELSE, a label or a
        // do-loop's end and continued below is text of its own, whole.
        {"block comment continued after }",
         {Java, Php},
         {"while (a) {", "x = 1;", "} /* end of the loop,", "more text } */", "y = 2;"},
         {"while (a)", "{", "x = 1;", "}", "y = 2;"}},
        {"block comment continued after } else {",
         {Java, Php},
         {"if (a) {", "x = 1;", "} else { /* the other side,", "still the comment } */", "x = 3;", "}"},
         {"if (a)", "{", "x = 1;", "}", "else", "{", "x = 3;", "}"}},
        {"block comment continued after case 1:",
         {Java, Php},
         {"switch (k) {", "case 1: /* one,", "more } */", "x = 1;", "break;", "default:", "x = 2;", "}"},
         {"switch (k)", "{", "case 1:", "x = 1;", "break;", "default:", "x = 2;", "}"}},
        {"block comment continued after } while (c);",
         {Java, Php},
         {"do {", "i++;", "} while (i < 3); /* loop done,", "more } */", "y = 1;"},
         {"do", "{", "i++;", "}", "while (i < 3);", "y = 1;"}},
        // A statement whose braces open and close on its line is a statement.
        {"array initialisers",
         {Java},
         {"int[] v = {4, 8, 15};", "int[][] m = {{1, 2}, {3, 4}};", "while (i < 3) {", "s += v[i];",
          "int[] w = {i, i};", "}"},
         {"int[] v = {4, 8, 15};", "int[][] m = {{1, 2}, {3, 4}};", "while (i < 3)", "{", "s += v[i];",
          "int[] w = {i, i};", "}"}},
        {"names that begin with do and else",
         {Java},
         {"double[] d = {1.5, 2.5};", "if (a) {", "elseCount = 1;", "}", "doubled = 2;"},
         {"double[] d = {1.5, 2.5};", "if (a)", "{", "elseCount = 1;", "}", "doubled = 2;"}},
        {"array initialiser first in a body and a PHP short array",
         {Java, Php},
         {"if (a) {", "$v = {1, 2};", "x = 1;", "}", "$w = [1, 2]; $u = {3};"},
         {"if (a)", "{", "$v = {1, 2};", "x = 1;", "}", "$w = [1, 2]; $u = {3};"}},
        // A structure's statement on its line is its body.
        {"IF with its statement on its line",
         {Java, Php},
         {"for (i = 0; i < n; i++) {", "if (v[i] < min) min = v[i];", "s += v[i];", "}", "y = 1;"},
         {"for (i = 0; i < n; i++)", "{", "if (v[i] < min)", "{", "min = v[i];", "}", "s += v[i];", "}", "y = 1;"}},
        {"IF and ELSE with their statements on their lines",
         {Java, Php},
         {"if ($x > 0) $y = 1;", "else $y = f($x);", "$z = 2;"},
         {"if ($x > 0)", "{", "$y = 1;", "}", "else", "{", "$y = f($x);", "}", "$z = 2;"}},
        {"IF whose condition and statement hold parentheses",
         {Java, Php},
         {"if (f(a) > (b)) x = g(1); // set it", "y = 1;"},
         {"if (f(a) > (b))", "{", "x = g(1);", "}", "y = 1;"}},
        {"IF and else-if on one line, braced and not",
         {Java, Php},
         {"if (a) { y = 1; } else if (b) x = 2;", "z = 1;"},
         {"if (a)", "{", "y = 1;", "}", "else", "{", "if (b)", "{", "x = 2;", "}", "}", "z = 1;"}},
        {"IF, ELSE, WHILE and FOR with their statements on the line below",
         {Java, Php},
         {"if (a > 0)", "x = 1;", "else // the rest", "/* none */", "x = 2;", "while (f(i) < 3) // count", "i++;",
          "for (j = 0; j < 3; j++)", "s += j;", "if (b)", "{", "y = 1;", "}", "z = 1;"},
         {"if (a > 0)", "{", "x = 1;", "}", "else", "{", "x = 2;", "}", "while (f(i) < 3)", "{", "i++;", "}",
          "for (j = 0; j < 3; j++)", "{", "s += j;", "}", "if (b)", "{", "y = 1;", "}", "z = 1;"}},
        {"WHILE and FOR with their statements on their lines",
         {Java, Php},
         {"while (f(i) < 3) i++;", "for (j = 0; j < 3; j++) s += j;", "y = 1;"},
         {"while (f(i) < 3)", "{", "i++;", "}", "for (j = 0; j < 3; j++)", "{", "s += j;", "}", "y = 1;"}},
    };
    for (const Pair& p : pairs)
        for (int language : p.languages) {
            SCOPED_TRACE(std::string(p.name) + ", language " + std::to_string(language));
            ExpectSameChartAsPlain(language, p.text, p.plain);
        }
}

// A statement whose braces open and close on its line is kept as text, first
// in a body or after other statements.
TEST(JavaPhpRealCode, StatementsWithTheirOwnBracesAreKept) {
    const Converted r = Convert(Java, {"int[] v = {4, 8, 15};", "int[][] m = {{1, 2}, {3, 4}};", "while (a) {",
                                       "int[] w = {1};", "}"});
    EXPECT_TRUE(r.completed) << LastBox(r);
    EXPECT_EQ(DescribeChart(r.chart),
              (std::vector<std::string>{"1 6 []", "2 2 [INT[] V = {4, 8, 15}; / INT[][] M = {{1, 2}, {3, 4}};]",
                                        "3 4 [(A)] closed", "31 2 [INT[] W = {1};]"}));
}

// However many comment lines wait for a switch's first label, all of them
// come after it, and the run ends as it would without them.
TEST(JavaPhpRealCode, ManyCommentLinesBeforeTheFirstCase) {
    std::vector<std::string> text = {"switch (k) {"};
    for (int n = 0; n < 300; ++n) text.push_back("// note " + std::to_string(n));
    for (const char* l : {"case 1: x = 1;", "break;", "default:", "x = 2;", "}", "y = 1;"}) text.push_back(l);
    ExpectSameChartAsPlain(Java, text, {"switch (k)", "{", "case 1: x = 1;", "break;", "default:", "x = 2;", "}", "y = 1;"});
    const Converted r = Convert(Java, text);
    ASSERT_TRUE(r.chart.count("211"));
    EXPECT_EQ(r.chart.at("211").text.substr(0, 18), "// NOTE 0\r\n// NOTE");
}

// A structure whose statement on its line is itself a structure stops the run
// at that line: nothing of it is lost in a chart told complete.
TEST(JavaPhpRealCode, NestedStatementOnAStructuresLineStopsAtIt) {
    const std::vector<std::vector<std::string>> texts = {
        {"x = 1;", "if (a) while (b) b--;", "y = 1;"},
        {"x = 1;", "for (i = 0; i < 3; i++) if (v[i] > 0) n++;", "y = 1;"},
        {"x = 1;", "if (a) y = 1; else y = 2;", "y = 1;"},
        {"x = 1;", "while (a) do x++; while (x < 3);", "y = 1;"},
        {"x = 1;", "if (a)", "while (b) b--;", "y = 1;"},
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text[1]);
        const Converted r = Convert(Java, text);
        EXPECT_FALSE(r.completed);
        ASSERT_FALSE(r.boxes.empty());
        const std::string shown = r.boxes.back();
        EXPECT_EQ(shown.substr(0, shown.find('|')), text[2] == "y = 1;"
                                                        ? "Write the statement of the structure on a line of its own"
                                                        : "Write the statements of the structure between braces");
        EXPECT_NE(shown.find("[" + std::string(1, static_cast<char>(std::toupper(text[1][0])))), std::string::npos) << shown;
    }
}

// Inside a block comment, lines that read like an ELSE, a label or a header are
// text: they neither move the chart to an else side, nor take a CASE, nor ask
// whether a doubtful header is meant.
TEST(JavaPhpRealCode, CommentLinesAreNeverKeywords) {
    for (int language : {Java, Php}) {
        SCOPED_TRACE(language);
        const Converted r =
            Convert(language, {"if (a) {", "x = 1;", "/*", "else {", "default:", "case 2:", "while (b) {",
                               "switch (k) {", "*/", "x = 2;", "}", "y = 1;"});
        EXPECT_TRUE(r.completed) << LastBox(r);
        EXPECT_EQ(r.boxes.size(), 1u) << r.boxes.front();
        EXPECT_EQ(DescribeChart(r.chart),
                  (std::vector<std::string>{"1 6 []", "2 3 [(A)] closed",
                                            "211 2 [X = 1; / /* / ELSE { / DEFAULT: / CASE 2: / WHILE (B) { / "
                                            "SWITCH (K) { / */ / X = 2;]",
                                            "3 2 [Y = 1;]"}));
    }
}

// ---- the corpus: every program converts to the chart of its plain form

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
        lines.push_back(l);
    }
    // Compacted as the source-text window does: the non-blank lines first.
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l.find_first_not_of(' ') != std::string::npos) out.push_back(l);
    out.resize(lines.size());
    return out;
}

TEST(JavaPhpRealCode, CorpusConvertsAsItsPlainForms) {
    int programs = 0;
    for (const auto& [dir, language, ext] : {std::tuple{"java", Java, ".java"}, std::tuple{"php", Php, ".php"}}) {
        for (const auto& entry : std::filesystem::directory_iterator(CorpusDir(dir))) {
            const std::filesystem::path file = entry.path();
            const std::string name = file.filename().string();
            if (file.extension() != ext || name.find(".plain.") != std::string::npos) continue;
            std::filesystem::path plain = file;
            plain.replace_extension(std::string(".plain") + ext);
            SCOPED_TRACE(name);
            ASSERT_TRUE(std::filesystem::exists(plain)) << plain;
            ExpectSameChartAsPlain(language, ReadLines(file), ReadLines(plain));
            ++programs;
        }
    }
    EXPECT_GT(programs, 0);
}

}  // namespace
}  // namespace tz::test
