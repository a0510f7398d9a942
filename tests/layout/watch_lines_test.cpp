// A watch told of a line may change the lines under the pass: a chain goes
// on over the lines as the watch left them, moving in place as reading
// every record does.
#include "layout/ShiftFixture.h"
#include "support/StoreReads.h"

namespace tz::test {
namespace {

using K = ChartBuilder;

class WatchLines : public ShiftTest {};

// The box's out line leads on to line 12, which the watch draws when it is
// told of the out line.
TEST_F(WatchLines, ALineTheWatchDrawsIsFollowed) {
    struct Drawing : shift::LineWatch {
        Context* c = nullptr;
        void before(double, long) override {
            if (c->store.recordCount(F_LINEA) == 2) c->store.appendConnector(12, 5000, 900, 5000, 1000, "2", "");
        }
    } watch;
    for (const bool inPlace : {true, false}) {
        SCOPED_TRACE(inPlace ? "moved in place" : "read into the buffers");
        b = std::make_unique<ChartBuilder>(c);
        b->element("2", K::Process, 10000, 800).process([](ProcessRecord& r) { r.OutLine = 10; });
        line(10, "2", "**12");
        line(20, "9", "");
        setInputs("2", "3", "", "");
        watch.c = &c;
        shift::WatchLines(&watch);
        shift::MoveInPlace(inPlace);
        ShiftRangeRight700(c);
        shift::MoveInPlace(true);
        shift::WatchLines(nullptr);
        const ConnectorRecord drawn = peekRecord<ConnectorRecord>(c.store, F_LINEA, 3);
        EXPECT_EQ(drawn.LineIndex, 12);
        EXPECT_EQ(drawn.X1, 5700);
        EXPECT_EQ(drawn.X2, 5700);
        EXPECT_EQ(peekRecord<ConnectorRecord>(c.store, F_LINEA, 1).X1, 30000 + 100 + 700);
    }
}

}  // namespace
}  // namespace tz::test
