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
    // After a refill or a reopening a top of 0 keeps the sign of the first
    // zero in the file, as a build from the whole file gives it.
    auto check = [&](const std::string& step, bool zeroSign = false) {
        ASSERT_EQ(w.elementsByKey(), scannedOrder(w)) << step;
        float y = 0;
        const std::optional<float> want = scannedGreatestY(w);
        ASSERT_EQ(w.greatestElementY(y), want.has_value()) << step;
        if (want) ASSERT_EQ(y, *want) << step;
        if (want && zeroSign) ASSERT_EQ(std::signbit(y), std::signbit(*want)) << step;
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
            check("reopened", true);
        }
        if (i % 41 == 40) {
            // The file refilled as an Undo does: a few records changed, the
            // file cut short or grown.
            const size_t len = static_cast<size_t>(workFileRecordLength(F_GENER));
            std::vector<uint8_t> bytes(w.peek(F_GENER, 1), w.peek(F_GENER, 1) + w.length(F_GENER));
            bytes.resize(bytes.size() / len * len);
            const size_t records = bytes.size() / len;
            const size_t cut = records > 3 ? records - rng() % 3 : records;
            bytes.resize((cut + rng() % 3) * len);
            for (int k = 0; k < 4 && !bytes.empty(); ++k) {
                ElementRecord e;
                e.Key = keys[rng() % keys.size()];
                e.Y = ys[rng() % ys.size()];
                e.toBytes(bytes.data() + (rng() % (bytes.size() / len)) * len);
            }
            w.beginRefill();
            w.refill(F_GENER, bytes.data(), bytes.size());
            check("refilled " + std::to_string(i), true);
        }
    }
    ASSERT_GT(w.recordCount(F_GENER), 20);
    w.recreateAll();
    check("recreated");
    EXPECT_TRUE(w.elementsByKey().empty());
}

}  // namespace
}  // namespace tz::test
