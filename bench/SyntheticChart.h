#pragma once
// A large synthetic chart for the benchmarks: loops, IFs and process boxes in
// reading order, with connector lines and some long process texts, written
// straight into the work files by the test chart builder.
//
//   tz::bench::SyntheticProgram big;      // context, work folder, chart
//   run(big.c); ... big.lastKey ...
// or, over a context of your own:
//   std::string last = tz::bench::buildSyntheticChart(c, 5000);
#include <string>

#include "state/Context.h"
#include "support/ChartBuilder.h"
#include "support/ProgramFixture.h"

namespace tz::bench {

// Builds a chart of `records` element records (the start symbol included) and
// returns the key of the last one, which is also the last in "gener.DAT".
inline std::string buildSyntheticChart(Context& c, int records = 5000) {
    using K = test::ChartBuilder;
    test::ChartBuilder b(c);
    const int heads[] = {K::While, K::For, K::Repeat, K::If};
    const float x = 150350;
    float y = 100;
    float line = 0;
    std::string prev = "1";
    std::string last = "1";
    int made = 1;
    auto connect = [&](const std::string& key, float top) {
        line += 1;
        b.line(line, prev, key, x, top - 200, x, top);
        prev = key;
    };
    for (int g = 0; made < records; ++g) {
        const std::string head(1, static_cast<char>('2' + g));
        const int kind = heads[g % 4];
        y += 700;
        auto h = b.element(head, kind, x, y).text("i < " + std::to_string(g)).inLine(line + 1);
        connect(head, y);
        ++made;
        last = head;
        const std::string stem = head + (kind == K::If ? "1" : "");
        for (int j = 0; j < 99 && made < records; ++j) {
            const std::string key = stem + static_cast<char>('1' + j);
            y += 700;
            const float bx = kind == K::If ? x + 700 : x;
            std::string text = "total = total + item" + std::to_string(j);
            if (j % 10 == 9) text += std::string(250, '.');  // continues in a piece
            b.element(key, K::Process, bx, y).text(text).inLine(line + 1);
            connect(key, y);
            ++made;
            last = key;
        }
        h.closeY(y + 700);
        y += 700;
    }
    return last;
}

// A context over a fresh work folder holding a synthetic chart; `lastKey` is
// the key of its last element.
struct SyntheticProgram : test::ProgramFixture {
    std::string lastKey;
    explicit SyntheticProgram(int records = 5000) : ProgramFixture(test::Folder::Bare) {
        lastKey = buildSyntheticChart(c, records);
    }
};

}  // namespace tz::bench
