// The closes read a body's extents and loop counts from the elements of its
// key range alone; what they read, and the buffers and file positions they
// leave, are those of the store's queries that read the whole file. Checked on
// random charts whose records lie out of key order, at every structure.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <type_traits>

#include "closing/ClosingFramework.h"
#include "conversion/RandomChart.h"
#include "store/Queries.h"
#include "support/ChartBuilder.h"
#include "support/ProgramFixture.h"
#include "support/QueryOracles.h"

namespace tz::test {
namespace {

void build(Context& c, std::vector<ChartRow> rows, unsigned seed) {
    std::mt19937 rng(seed);
    std::shuffle(rows.begin(), rows.end(), rng);
    ChartBuilder b(c);
    for (const ChartRow& r : rows) {
        const float x = 150350 + 700.0f * static_cast<float>(rng() % 9) - 2800;
        b.element(r.key, r.kind, x, 800 + 700.0f * static_cast<float>(rng() % 40))
            .text(r.text)
            .width(300 + static_cast<int>(rng() % 6) * 100);
    }
}

// Everything a query may leave behind.
std::string state(Context& c) {
    WorkFiles& s = c.store;
    std::string out = std::to_string(c.mesa.LeftExtent) + " " + std::to_string(c.mesa.RightExtent) + " " +
                      std::to_string(c.mesa.LoopCount) + "|";
    for (FileNo f : kWorkFileOrder)
        out += std::to_string(s.position(f)) + (s.eof(f) ? "e " : " ");
    uint8_t bytes[300];
    auto add = [&](auto& record) {
        record.toBytes(bytes);
        out.append(reinterpret_cast<const char*>(bytes), std::decay_t<decltype(record)>::Length);
    };
    add(s.ElementBuffer), add(s.ProcessBuffer), add(s.IfBuffer), add(s.WhileBuffer), add(s.RepeatBuffer);
    add(s.CaseBuffer), add(s.ForBuffer);
    return out;
}

TEST(BodyQueries, AgreeWithTheWholeFileQueries) {
    using Query = void (*)(Context&);
    const std::pair<Query, Query> queries[] = {{FindLeftExtent, closing::BodyLeftExtent},
                                               {FindRightExtent, closing::BodyRightExtent},
                                               {CountLoopsInRange, closing::CountBodyLoops},
                                               {CountForsInRange, closing::CountBodyFors}};
    int structures = 0;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        RandomChartOptions o;
        o.maxDepth = 4;
        const std::vector<ChartRow> rows = RandomChart(seed, o).make();
        ProgramFixture whole(Folder::Bare), body(Folder::Bare);
        build(whole.c, rows, seed);
        build(body.c, rows, seed);
        for (const ChartRow& r : rows) {
            if (r.kind == 2 || r.kind == 8) continue;
            ++structures;
            // The body's range, and ranges that are empty or hold the whole chart.
            for (const std::string& end : {NextSibling(r.key), r.key, std::string("9")}) {
                for (const auto& [storeQuery, closeQuery] : queries) {
                    for (ProgramFixture* f : {&whole, &body}) {
                        f->c.mesa.SearchKey = r.key;
                        FindElementByKey(f->c);
                        f->c.mesa.RangeEnd = end;
                    }
                    storeQuery(whole.c);
                    closeQuery(body.c);
                    ASSERT_EQ(state(body.c), state(whole.c)) << "seed " << seed << ", key " << r.key << " to " << end;
                }
            }
        }
    }
    EXPECT_GT(structures, 100);
}

}  // namespace
}  // namespace tz::test
