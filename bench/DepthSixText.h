#pragma once
// The generator's code of random charts six levels deep in a language, about
// a given number of lines: the texts the conversion is timed with, in the core
// and through the program's windows alike.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "conversion/GeneratedCode.h"
#include "conversion/RandomChart.h"
#include "support/ChartBuilder.h"
#include "support/ProgramFixture.h"

namespace tz::bench {

inline int lineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// About `lines` lines of `language`: the chart (of the seeds 1 to 3000) whose
// code comes nearest to the lines still wanted, then, where one chart is not
// enough (a chart six deep writes at most about 9,500 lines), the code of
// another after it. The same texts on every run.
inline std::string DepthSixText(int language, int lines) {
    static std::map<std::pair<int, int>, std::string> made;
    if (const auto it = made.find({language, lines}); it != made.end()) return it->second;
    tz::test::RandomChartOptions o = tz::test::OptionsForLanguage(language);
    o.maxDepth = 6;
    auto codeOf = [&](unsigned seed) {
        tz::test::ProgramFixture f(tz::test::Folder::Bare);
        tz::test::BuildRowsChart(f.c, tz::test::RandomChart(seed, o).make());
        f.c.store.get(tz::F_GENER, 1);
        return tz::test::GeneratedBody(f.c, language);
    };
    // The code's lines told from the chart's rows, by the lines a row gave in
    // the charts written out so far.
    std::map<size_t, unsigned> seedOfRows;  // rows -> the first seed of that size
    for (unsigned seed = 1; seed <= 3000; ++seed) seedOfRows.emplace(tz::test::RandomChart(seed, o).make().size(), seed);
    double linesPerRow = 2;
    std::string text;
    while (lineCount(text) < lines * 0.95) {
        const double wanted = lines - lineCount(text);
        std::string code;
        for (int round = 0; round < 2; ++round) {
            const double rows = wanted / linesPerRow;
            auto best = seedOfRows.begin();
            for (auto it = seedOfRows.begin(); it != seedOfRows.end(); ++it)
                if (std::abs(static_cast<double>(it->first) - rows) < std::abs(static_cast<double>(best->first) - rows))
                    best = it;
            code = codeOf(best->second);
            linesPerRow = static_cast<double>(lineCount(code)) / static_cast<double>(best->first);
        }
        text += code;
    }
    return made[{language, lines}] = text;
}

}  // namespace tz::bench
