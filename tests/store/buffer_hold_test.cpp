// Scoped holds on the record buffers and file positions.
#include <gtest/gtest.h>

#include "store/BufferHold.h"
#include "support/ChartBuilder.h"
#include "support/ProgramFixture.h"

namespace tz::test {
namespace {

// Fixture over a bare work folder that adds the element records "2", "3" and "4" through the
// builder; the tests expect each record's number to match its key. A `get` of record n leaves the
// file position at n + 1: get 3 gives 4, get 50 gives 51.
struct BufferHoldTest : ::testing::Test, ProgramFixture {
    BufferHoldTest() : ProgramFixture(Folder::Bare), b(c) {
        b.element("2", ChartBuilder::Process, 150350, 800);
        b.element("3", ChartBuilder::While, 150350, 1500);
        b.element("4", ChartBuilder::Process, 150350, 2200);
    }
    ChartBuilder b;
    WorkFiles& s = c.store;

    // What a held scope does: reads and rewrites other records, and "3" in place.
    void work() {
        // Reads record 3, rewrites it with X = 999, then moves both held buffers and both file
        // positions away with other reads.
        s.get(F_GENER, 3);
        s.ElementBuffer.X = 999;
        s.put(F_GENER, 3);
        s.get(F_GENER, 2);
        s.get(F_WHILE, 1);
    }
};

// Each case sets the element buffer up before the hold and gives the X and the "gener.DAT"
// position expected once the hold ends. If the buffer still matched record 3, the record is read
// again and X is 999 as `work` wrote it. If the buffer was edited or left by a failed read, the
// buffer comes back unchanged, with X 5 or 150350.
TEST_F(BufferHoldTest, TheRecordABufferHeldIsReadAgainAnyOtherBufferComesBackAsItWas) {
    struct Case {
        const char* what;
        void (*before)(WorkFiles&);
        float x;        // X in ElementBuffer afterwards
        long position;  // of "gener.DAT" afterwards
    } cases[] = {
        {"the buffer holds record 3", [](WorkFiles& w) { w.get(F_GENER, 3); }, 999, 4},
        {"the buffer was changed after the read",
         [](WorkFiles& w) {
             w.get(F_GENER, 3);
             w.ElementBuffer.X = 5;
         },
         5, 4},
        {"a read past the end", [](WorkFiles& w) {
             w.get(F_GENER, 3);
             w.get(F_GENER, 50);
         }, 150350, 51},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // `work` leaves 999 in record 3 itself, so each case first writes 150350 back.
        b.at("3").edit([](ElementRecord& r) { r.X = 150350; });
        k.before(s);
        // The WHILE file is not held, so `work`'s read of record 1 should leave it at position 2
        // with a blank key.
        s.get(F_WHILE, 2);
        {
            BufferHold hold(s, {F_GENER});
            work();
        }
        EXPECT_EQ(s.ElementBuffer.Key.trimmed(), "3");
        EXPECT_EQ(s.ElementBuffer.X, k.x);
        EXPECT_EQ(s.position(F_GENER), k.position);
        // A file not held keeps what the scope left.
        EXPECT_EQ(s.position(F_WHILE), 2);
        EXPECT_EQ(s.WhileBuffer.Key.trimmed(), "");
    }
}

// After `release` nothing is put back: the buffer keeps record "2" from `work`'s last read, at
// position 3.
TEST_F(BufferHoldTest, ReleasedOrRestoredOnceTheHoldLetsGo) {
    s.get(F_GENER, 4);
    {
        BufferHold hold(s, {F_GENER, F_WHILE});
        work();
        hold.release();
    }
    EXPECT_EQ(s.ElementBuffer.Key.trimmed(), "2");
    EXPECT_EQ(s.position(F_GENER), 3);

    s.get(F_GENER, 4);
    {
        // `restore` puts record "4" back at once, and the scope's end does not restore it a second
        // time: the read of record 1 that follows is what remains.
        SelectionGuard hold(c);
        work();
        hold.restore();
        EXPECT_EQ(s.ElementBuffer.Key.trimmed(), "4");
        s.get(F_GENER, 1);
    }
    EXPECT_EQ(s.ElementBuffer.Key.trimmed(), "1");
}

}  // namespace
}  // namespace tz::test
