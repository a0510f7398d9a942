// The work files' index of the element records (keys in order, greatest top)
// answers what a read of the whole "gener.DAT" would, through rewrites that
// change a key or keep it, appends, writes past the end, reopening the files
// and recreating them.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "state/WorkFiles.h"
#include "support/TempDir.h"

namespace tz::test {
namespace {

ElementKeyOrder scannedOrder(const WorkFiles& w) {
    ElementKeyOrder order;
    for (long n = 1; n <= w.recordCount(F_GENER); ++n) {
        ElementRecord e;
        e.fromBytes(w.peek(F_GENER, n));
        order[e.Key.trimmed()].push_back(n);
    }
    return order;
}

std::optional<float> scannedGreatestY(const WorkFiles& w) {
    std::optional<float> y;
    for (long n = 1; n <= w.recordCount(F_GENER); ++n) {
        ElementRecord e;
        e.fromBytes(w.peek(F_GENER, n));
        if (!std::isnan(e.Y) && (!y || e.Y > *y)) y = e.Y;
    }
    return y;
}

TEST(ElementOrder, AgreesWithAReadOfTheWholeFile) {
    TempDir dir;
    WorkFiles w;
    w.folder = dir.folder();
    w.recreateAll();
    auto check = [&](const std::string& step) {
        ASSERT_EQ(w.elementsByKey(), scannedOrder(w)) << step;
        float y = 0;
        const std::optional<float> want = scannedGreatestY(w);
        ASSERT_EQ(w.greatestElementY(y), want.has_value()) << step;
        if (want) ASSERT_EQ(y, *want) << step;
    };
    check("empty");
    const std::vector<std::string> keys = {"1", "2", "21", " 21", "211", "2a", "3", "", "\xE9"};
    const std::vector<float> ys = {100, 800, 800, -5, 0, -0.0f, 1e30f, std::nanf(""), 15000};
    std::mt19937 rng(7);
    for (int i = 0; i < 800; ++i) {
        const long count = w.recordCount(F_GENER);
        // Mostly rewrites and appends, now and then a write a few past the end.
        const long n = 1 + static_cast<long>(rng() % static_cast<uint32_t>(count + (i % 23 == 0 ? 4 : 2)));
        w.ElementBuffer = ElementRecord{};
        w.ElementBuffer.Key = keys[rng() % keys.size()];
        w.ElementBuffer.Y = ys[rng() % ys.size()];
        w.ElementBuffer.X = static_cast<float>(rng() % 1000);
        w.put(F_GENER, n);
        check("write " + std::to_string(i) + " at " + std::to_string(n));
        if (i % 97 == 96) {
            w.closeAll();
            check("closed");
            w.openAll();
            check("reopened");
        }
    }
    ASSERT_GT(w.recordCount(F_GENER), 20);
    w.recreateAll();
    check("recreated");
    EXPECT_TRUE(w.elementsByKey().empty());
}

}  // namespace
}  // namespace tz::test
