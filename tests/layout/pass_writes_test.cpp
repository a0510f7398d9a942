// What a pass leaves for a reader that follows the work files' writes: each
// record it rewrites, once, in the order of its first write, however many
// there are and however often the list is handed over.
#include <string>
#include <utility>
#include <vector>

#include "layout/ShiftFixture.h"

namespace tz::test {
namespace {

using K = ChartBuilder;

class PassWrites : public ShiftTest {};

// A column of boxes, each with its out line, moved pass after pass, the list
// handed over after each: many more records than a list holds at its start.
TEST_F(PassWrites, EveryRecordMovedIsHandedOverOnceInOrder) {
    const int boxes = 300;
    for (int i = 1; i <= boxes; ++i) {
        const std::string key = "2" + std::to_string(1000 + i);
        b->element(key, K::Process, 10000, 800.0f + 10.0f * static_cast<float>(i)).process([i](ProcessRecord& r) {
            r.OutLine = static_cast<float>(i);
        });
        line(i, key, "");
    }
    std::vector<std::pair<int, long>> expected;
    for (int i = 1; i <= boxes; ++i) {
        expected.emplace_back(F_GENER, 1 + i);  // record 1 is the start symbol
        expected.emplace_back(F_LINEA, i);
    }
    WorkFiles& s = c.store;
    const uint64_t list = s.followWrites();
    std::vector<WorkFiles::WrittenRecord> handed;
    for (const Member& m : {member("ShiftRangeRight700"), member("ShiftRangeLeft700"), member("ShiftRangeRight700")}) {
        SCOPED_TRACE(m.name);
        setInputs("2", "3", "", "");
        m.run(c);
        ASSERT_TRUE(s.writtenSince(list, handed));
        std::vector<std::pair<int, long>> got;
        for (const WorkFiles::WrittenRecord& w : handed) got.emplace_back(w.file, w.record);
        EXPECT_EQ(got, expected);
    }
    // Nothing written since the last handing over: nothing handed.
    ASSERT_TRUE(s.writtenSince(list, handed));
    EXPECT_TRUE(handed.empty());
}

}  // namespace
}  // namespace tz::test
