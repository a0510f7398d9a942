// Random programs in each language (charts of the round-trip generator, deep
// and CASE-rich, written out by the code generator) converted from the start
// symbol. Every chart a conversion makes saves and opens again as it was.
//
// With TRAZALIN_CONVERT_IDENTITY_OUT set, the hash of each converted chart's
// project text and its last message is written there, one "language seed
// hash" a line, for TRAZALIN_CONVERT_IDENTITY_PROGRAMS programs a language
// from the seed TRAZALIN_CONVERT_IDENTITY_FIRST on, to compare two builds of
// the program over the same programs:
//   TRAZALIN_CONVERT_IDENTITY_OUT=/tmp/a.txt TRAZALIN_CONVERT_IDENTITY_PROGRAMS=500 \
//     core_tests --gtest_filter='ConversionIdentity.*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "codegen/CodeGen.h"
#include "conversion/GeneratedCode.h"
#include "conversion/LanguageFixture.h"
#include "conversion/RandomChart.h"
#include "platform/SafeSave.h"
#include "store/ProjectLoad.h"
#include "store/ProjectText.h"
#include "support/ChartBuilder.h"
#include "support/ProgramFixture.h"

namespace tz::test {
namespace {

long envNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

uint64_t fold(uint64_t h, const std::string& bytes) {
    for (unsigned char b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

// The generator's code of a random chart without the program's first and
// last lines.
std::string programText(int language, uint32_t seed) {
    RandomChartOptions o = OptionsForLanguage(language);
    // Every tenth program nests five deep.
    o.maxDepth = seed % 10 == 0 ? 5 : 3 + static_cast<int>(seed % 2);
    o.maxRun = 3 + static_cast<int>(seed % 2);
    const std::vector<ChartRow> rows = RandomChart(seed, o).make();
    ProgramFixture original(Folder::Bare);
    BuildRowsChart(original.c, rows);
    original.c.store.get(F_GENER, 1);
    return GeneratedBody(original.c, language);
}

TEST(ConversionIdentity, ConvertedChartsSaveAndOpenAgainAsTheyWere) {
    const char* out = std::getenv("TRAZALIN_CONVERT_IDENTITY_OUT");
    const long programs = out ? envNumber("TRAZALIN_CONVERT_IDENTITY_PROGRAMS", 500) : 4;
    const uint32_t first = static_cast<uint32_t>(envNumber("TRAZALIN_CONVERT_IDENTITY_FIRST", 9600000));
    std::ostringstream lines;
    for (int language = 1; language <= 5; ++language)
        for (long i = 0; i < programs; ++i) {
            const uint32_t seed = first + static_cast<uint32_t>(i);
            ProgramFixture f;
            DrawFromStartSymbol(f.c, language, programText(language, seed));
            const std::string text = BuildProjectText(f.c.store);
            uint64_t h = fold(14695981039346656037ull, text);
            if (!f.host.shown.empty()) h = fold(h, f.host.shown.back().text);
            lines << language << " " << seed << " " << std::hex << std::setw(16) << std::setfill('0') << h
                  << std::dec << "\n";
            const std::string file = f.dir.file("CONVERTED.TZL");
            ASSERT_TRUE(writeFileAtomically(file, text));
            ASSERT_TRUE(OpenProject(f.c, file)) << "language " << language << ", seed " << seed;
            EXPECT_EQ(BuildProjectText(f.c.store), text) << "language " << language << ", seed " << seed;
        }
    if (out) {
        std::ofstream o(out, std::ios::binary | std::ios::trunc);
        o << lines.str();
        ASSERT_TRUE(o) << out;
    }
}

}  // namespace
}  // namespace tz::test
