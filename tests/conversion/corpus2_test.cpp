// A second corpus of programs written the way each language's textbooks and
// users write them (blocks on the head's line, one-line bodies, else-if
// chains, the other loop forms, continued lines, comments, letter case), each
// beside the same program written plainly (NAME.plain.EXT: one statement a
// line, block forms, no comments): both convert to the same chart, comments
// taken out. The programs still open are listed with their reason; each of
// them must stop at a line rather than complete over another chart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "conversion/ChartOracle.h"
#include "conversion/CommentStrippers.h"
#include "conversion/LanguageFixture.h"
#include "support/SourceFolder.h"

namespace tz::test {
namespace {

namespace fs = std::filesystem;

struct Corpus {
    const char* folder;
    const char* extension;
    int language;
};

const Corpus kCorpora[] = {
    {"pascal", ".pas", 1}, {"foxpro", ".prg", 2}, {"vb", ".bas", 3}, {"java", ".java", 4}, {"php", ".php", 5},
};

// Programs not converted to their plain form's chart yet: whether they stop
// at a line (as they must) or still complete over another chart (a fault
// known and named here until it is mended), and why.
enum class Today { Stops, WrongChart };
struct Open {
    Today today;
    const char* why;
};
const std::map<std::string, Open> kOpen = {
};

// Programs that hold a form no chart means: both texts stop at the line that
// holds it (each its own line), with the message that says what to change.
struct Stop {
    long line, plainLine;
    const char* message;
};
const std::map<std::string, Stop> kStops = {
    {"pascal/17_shop_with.pas", {15, 11, "Write the fields in full (record.field) and take out this WITH"}},
    {"pascal/26_debug_directives.pas", {15, 14, "Keep the branch that is built and take out the {$IF...}"}},
    {"vb/15_with_block.bas", {7, 9, "Write the object in full on each line instead of With ... End With"}},
    {"vb/16_sub_main.bas", {1, 1, "Convert the statements inside this Sub or Function on their own"}},
    {"vb/23_function.bas", {4, 1, "Convert the statements inside this Sub or Function on their own"}},
    {"java/19_class_main.java", {1, 1, "Convert the statements inside this method on their own"}},
    {"java/21_try_catch.java", {4, 5, "Write the statements of this try on their own"}},
    {"java/22_annotations.java", {10, 14, "WHILE Structure is empty"}},
    {"php/13_html_table.php", {1, 1, "Keep the code in one <?php block"}},
    {"php/15_alt_syntax_nested.php", {1, 1, "Keep the code in one <?php block"}},
    {"php/19_function_def.php", {2, 2, "Convert the statements inside this function on their own"}},
    {"foxpro/01_stock_reorder.prg", {9, 5, "Write this SCAN as DO WHILE .NOT. EOF()"}},
    {"foxpro/05_invoice_lines.prg", {9, 5, "Write this SCAN as DO WHILE .NOT. EOF()"}},
    {"foxpro/24_procedure_file.prg", {8, 6, "Convert the statements of this function on their own"}},
    {"foxpro/30_lowercase_try.prg", {8, 7, "Write the statements of this TRY on their own"}},
    {"java/26_two_index_for.java", {19, 30, "The structure should have 2 or more branches"}},
    {"php/29_short_echo_tags.php", {4, 4, "Keep the code in one <?php block"}},
    {"php/30_else_if_heredoc.php", {18, 31, "Write the text of this heredoc as a quoted string"}},
};

// Whether a stop's message names the editor line (the closings write "Error on line :").
bool NamesLine(const std::string& shown, long line) {
    const std::string n = std::to_string(line) + " ";
    return shown.find("Error on line: " + n) != std::string::npos || shown.find("Error on line : " + n) != std::string::npos;
}

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
    return WithCrLf(text);
}

struct Result {
    std::string last;  // the last box shown
    std::vector<std::string> chart;
};

Result Convert(int language, const std::string& text) {
    ProgramFixture f;
    DrawFromStartSymbol(f.c, language, text);
    Result r;
    if (!f.host.shown.empty()) r.last = f.host.shown.back().title + ": " + f.host.shown.back().text;
    r.chart = DescribeChart(WithoutComments(ChartOf(f.c), CommentStripperOf(language)));
    // TRAZALIN_CORPUS_CHART=1: every box shown and the chart, to read a failure by.
    if (std::getenv("TRAZALIN_CORPUS_CHART")) {
        for (const auto& box : f.host.shown) std::cout << "  box " << box.title << ": " << box.text << "\n";
        for (const std::string& row : r.chart) std::cout << "  " << row << "\n";
    }
    return r;
}

TEST(Corpus2, EveryProgramConvertsToTheChartOfItsPlainForm) {
    const std::string completed = "Trazalin: Conversion Completed";
    for (const Corpus& corpus : kCorpora) {
        const fs::path folder = SourceFolderOf(__FILE__) / "corpus2" / corpus.folder;
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const fs::path p = entry.path();
            if (p.extension() == corpus.extension && p.stem().extension() != ".plain") files.push_back(p);
        }
        std::sort(files.begin(), files.end());
        EXPECT_GE(files.size(), 12u) << corpus.folder;
        for (const fs::path& p : files) {
            const std::string name = std::string(corpus.folder) + "/" + p.filename().string();
            SCOPED_TRACE(name);
            fs::path plainPath = p;
            plainPath.replace_extension(std::string(".plain") + corpus.extension);
            ASSERT_TRUE(fs::exists(plainPath));
            const Result plain = Convert(corpus.language, ReadText(plainPath));
            const Result styled = Convert(corpus.language, ReadText(p));
            const bool same = styled.last == plain.last && styled.chart == plain.chart;
            if (std::getenv("TRAZALIN_CORPUS_SHOW"))
                std::cout << "SHOW " << name << " | " << plain.last << " | " << styled.last << " | "
                          << (same ? "same" : "differs") << "\n";
            if (const auto stop = kStops.find(name); stop != kStops.end()) {
                const std::string& message = stop->second.message;
                EXPECT_EQ(styled.last.rfind(message, 0), 0u) << styled.last;
                EXPECT_TRUE(NamesLine(styled.last, stop->second.line)) << styled.last;
                EXPECT_EQ(plain.last.rfind(message, 0), 0u) << plain.last;
                EXPECT_TRUE(NamesLine(plain.last, stop->second.plainLine)) << plain.last;
                continue;
            }
            const auto open = kOpen.find(name);
            if (open == kOpen.end()) {
                EXPECT_EQ(plain.last, completed) << "the plain form";
                EXPECT_EQ(styled.last, plain.last);
                EXPECT_EQ(styled.chart, plain.chart);
                continue;
            }
            // Still open: it stops at a line, or (mended since) converts right.
            std::cout << name << ": " << (same ? "converts right now" : styled.last) << " (open: " << open->second.why
                      << ")\n";
            if (!same && open->second.today == Today::Stops) EXPECT_NE(styled.last, completed) << "completed over another chart";
        }
    }
}

}  // namespace
}  // namespace tz::test
