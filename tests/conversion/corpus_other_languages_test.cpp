// The corpus of FoxPro, Visual Basic and Pascal programs written as people
// write them, comments in every natural place, each beside the same program
// without its comments (NAME.plain.EXT): both convert to the same chart. A
// line that holds only a comment is a line of box text; where no statement
// follows it in its row it is a box of its own, which the plain program has
// not: the table says how many such boxes each program makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "conversion/OtherLanguagesOracle.h"

namespace tz::test {
namespace {

namespace fs = std::filesystem;

struct Corpus {
    const char* folder;
    const char* extension;
    int language;
};

const Corpus kCorpora[] = {
    {"foxpro", ".prg", 2},
    {"vb", ".bas", 3},
    {"pascal", ".pas", 1},
};

// The programs whose comment lines make boxes of their own, and how many.
// Each is a comment line
// right before a structure, at the start of a body or after a closing.
const std::map<std::string, int> kCommentBoxes = {
    {"foxpro/01_invoice_totals.prg", 1}, {"foxpro/02_grade_case.prg", 1}, {"foxpro/03_nested_loops.prg", 1},
    {"foxpro/07_string_parse.prg", 1},   {"vb/01_sum_list.bas", 1},       {"vb/02_grade_select.bas", 1},
    {"vb/04_guess_game.bas", 1},         {"pascal/01_average.pas", 1},    {"pascal/04_bubble.pas", 1},
    {"pascal/06_temperature.pas", 1},
};

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(CorpusOtherLanguages, EveryProgramConvertsToTheChartOfItsPlainForm) {
    int programs = 0;
    for (const Corpus& corpus : kCorpora) {
        const fs::path folder = CorpusDir(corpus.folder);
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder)) {
            const fs::path p = entry.path();
            if (p.extension() == corpus.extension && p.stem().extension() != ".plain") files.push_back(p);
        }
        std::sort(files.begin(), files.end());
        EXPECT_GE(files.size(), 8u) << corpus.folder;
        for (const fs::path& p : files) {
            const std::string name = std::string(corpus.folder) + "/" + p.filename().string();
            SCOPED_TRACE(name);
            ++programs;
            fs::path plainPath = p;
            plainPath.replace_extension(std::string(".plain") + corpus.extension);
            ASSERT_TRUE(fs::exists(plainPath));
            const ConvertedText commented = ConvertText(corpus.language, ReadText(p), true);
            const ConvertedText plain = ConvertText(corpus.language, ReadText(plainPath), false);
            ASSERT_EQ(plain.boxes, (std::vector<std::string>{"Trazalin: Conversion Completed"}));
            EXPECT_EQ(commented.boxes, plain.boxes);
            EXPECT_EQ(commented.chart, plain.chart);
            const auto boxes = kCommentBoxes.find(name);
            EXPECT_EQ(commented.commentBoxes, boxes == kCommentBoxes.end() ? 0 : boxes->second);
        }
    }
    EXPECT_GE(programs, 24);
}

}  // namespace
}  // namespace tz::test
