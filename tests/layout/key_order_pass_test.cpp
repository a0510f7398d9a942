// A sideways pass finds the elements it moves in the key order of the element
// file instead of reading every record's key. Both ways must make the same
// pass: random charts made by presses and closes (CASEs nested in IF sides and
// loops, now and then a key damaged as a hand edit would: another element's
// key, leading blanks), then every member over random ranges, prefixes,
// parents and triggers, once each way from the same chart. The files, their
// buffers and positions, the scene and the lookup state must end the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "insertion/ColumnPasses.h"
#include "insertion/Insertion.h"
#include "layout/Shift.h"
#include "canvas/Selection.h"
#include "store/ProjectText.h"
#include "store/Queries.h"
#include "support/Presses.h"
#include "support/ProgramFixture.h"
#include "support/ShiftSelection.h"
#include "support/StoreReads.h"

namespace tz::test {
namespace {

// Two charts made by the same actions, one for each way of reading.
class Twins : public TwinCharts {
public:
    using TwinCharts::TwinCharts;

    template <class Fn>
    void both(Fn&& fn) {
        alike(fn);
    }

    std::vector<ElementRecord> elements() const { return elementsOf(a.c); }

    // Presses at random elements (a CASE head now and then, for a new option)
    // and closes of random structures.
    void grow(int actions) {
        for (int i = 0; i < actions; ++i) {
            const std::vector<ElementRecord> all = elements();
            const ElementRecord& e = all[static_cast<size_t>(pick(static_cast<int>(all.size())))];
            if (pick(8) == 0) {
                both([&](Context& c) { rightPressSymbol(c, e); });
                continue;
            }
            PressDrawnBelow(*this, e);
            a.host.shown.clear();
            b.host.shown.clear();
        }
    }

    // One element's key changed as a hand edit would.
    void damage() {
        const long n = a.c.store.recordCount(F_GENER);
        if (n < 3) return;
        const long at = 2 + pick(static_cast<int>(n - 1));
        const std::vector<ElementRecord> all = elements();
        const std::string other = all[static_cast<size_t>(pick(static_cast<int>(all.size())))].Key.trimmed();
        const bool blanks = pick(2) == 0;
        both([&](Context& c) {
            c.store.get(F_GENER, at);
            c.store.ElementBuffer.Key = blanks ? "  " + c.store.ElementBuffer.Key.trimmed() : other;
            c.store.put(F_GENER, at);
        });
    }

    // A key of the chart, maybe changed: one level deeper, its next sibling,
    // padded with blanks, or none.
    std::string someKey() {
        const std::vector<ElementRecord> all = elements();
        std::string k = all[static_cast<size_t>(pick(static_cast<int>(all.size())))].Key.trimmed();
        switch (pick(6)) {
            case 0: return k + "1";
            case 1: return NextSibling(k);
            case 2: return KeyText(k).str();
            case 3: return pick(4) == 0 ? std::string() : k.substr(0, k.size() / 2);
            default: return k;
        }
    }
};

void expectSame(Context& fast, Context& plain, const std::string& what) {
    const passes::PassState x = passes::Take(fast), y = passes::Take(plain);
    EXPECT_TRUE(x.positions == y.positions) << what << ": the positions differ";
    EXPECT_TRUE(x.bytes == y.bytes) << what << ": the records or buffers differ";
    EXPECT_EQ(x.where, y.where) << what;
    EXPECT_TRUE(x.controls == y.controls) << what << ": the scene differs";
    EXPECT_TRUE(x.lookup == y.lookup) << what << ": the lookup state differs";
}

// Links as the records hold them: 55 characters, blanks to the end. The
// blanks that pad a link are passed over at once; a digit after a long run of
// blanks still counts.
TEST(KeyOrderPass, LinksPaddedWithBlanksReadAsBefore) {
    auto padded = [](std::string t) { return t.append(55 - t.size(), ' '); };
    const struct Row {
        std::string text;
        double number;
    } rows[] = {
        {padded("**12"), 12},
        {padded("** 1 2"), 12},
        {padded("**"), 0},
        {padded("**" + std::string(40, ' ') + "7"), 7},
        {padded("**3" + std::string(44, ' ') + "4"), 34},
        {"**" + std::string(8, ' '), 0},
        {"**" + std::string(7, ' ') + "5", 5},
        {padded("**-3"), -3},
    };
    for (const Row& r : rows) EXPECT_EQ(shift::LinkNumber(r.text), r.number) << "[" << r.text << "]";
}

TEST(KeyOrderPass, MovesWhatReadingEveryKeyMoves) {
    int passesRun = 0;
    for (uint32_t seed = 9700001; seed < 9700001 + 24; ++seed) {
        Twins t(seed);
        t.grow(40 + t.pick(80));
        for (int d = t.pick(3); d > 0; --d) t.damage();
        for (int trial = 0; trial < 30; ++trial) {
            const SideShift move = kSideShifts[t.pick(7)];
            const ShiftSelection selection = ShiftSelection::drawn(t);
            t.both([&](Context& c) {
                selection.applyTo(c);
            });
            shift::ReadSelectionInKeyOrder(true);
            move(t.a.c);
            shift::ReadSelectionInKeyOrder(false);
            move(t.b.c);
            shift::ReadSelectionInKeyOrder(true);
            ++passesRun;
            const std::string what = "seed " + std::to_string(seed) + ", trial " + std::to_string(trial);
            expectSame(t.a.c, t.b.c, what);
            ASSERT_EQ(BuildProjectText(t.a.c.store), BuildProjectText(t.b.c.store)) << what;
            if (::testing::Test::HasFailure()) return;
        }
    }
    EXPECT_GT(passesRun, 0);
}

// A watch told of the lines a pass moves may change anything, the keys the
// pass selects by too: the pass then reads the rest of the file as reading
// every key does. Here the watch narrows a wide range to end at a key of the
// chart as soon as it is told of a line.
TEST(KeyOrderPass, KeysTheWatchChangesAreFollowed) {
    struct Narrowing : shift::LineWatch {
        Context* c = nullptr;
        std::string end;
        long told = 0;
        void before(double, long) override {
            ++told;
            c->mesa.ShiftEndKey = end;
        }
    } watch;
    for (uint32_t seed = 9700301; seed < 9700301 + 12; ++seed) {
        Twins t(seed);
        t.grow(40 + t.pick(40));
        for (int trial = 0; trial < 12; ++trial) {
            const SideShift move = kSideShifts[t.pick(7)];
            ShiftSelection selection = ShiftSelection::drawn(t);
            selection.start = "";
            selection.end = "z";
            watch.end = t.someKey();
            t.both([&](Context& c) { selection.applyTo(c); });
            shift::WatchLines(&watch);
            watch.c = &t.a.c;
            move(t.a.c);
            watch.c = &t.b.c;
            shift::ReadSelectionInKeyOrder(false);
            move(t.b.c);
            shift::ReadSelectionInKeyOrder(true);
            shift::WatchLines(nullptr);
            const std::string what = "seed " + std::to_string(seed) + ", trial " + std::to_string(trial);
            expectSame(t.a.c, t.b.c, what);
            ASSERT_EQ(BuildProjectText(t.a.c.store), BuildProjectText(t.b.c.store)) << what;
            if (::testing::Test::HasFailure()) return;
        }
    }
    EXPECT_GT(watch.told, 0);
}

// A watch that only reads is told of the same lines, in the same order and
// by the same records, as one that may change anything, with the record's
// bytes and the canvas line as they stand, and the passes leave the same:
// every member over random ranges of random charts, each way.
TEST(KeyOrderPass, AWatchThatOnlyReadsIsToldWhatAnyWatchIsTold) {
    struct Noting : shift::LineReader {
        Context* c = nullptr;
        std::vector<std::pair<double, long>> told;
        long wrong = 0;  // lines told with bytes or a canvas line other than their own
        void before(double index, long record) override { told.emplace_back(index, record); }
        void seen(size_t whole, long record, const uint8_t* bytes, const Control* shown) override {
            told.emplace_back(static_cast<double>(whole), record);
            const ControlArray& lines = c->scene.LINEAS;
            const Control* own = lines.IsLoaded(static_cast<int>(whole)) ? &lines.items()[whole] : nullptr;
            if (bytes != c->store.peek(F_LINEA, record) || shown != own) ++wrong;
        }
    } plain, reading;
    size_t seen = 0;
    for (uint32_t seed = 9700501; seed < 9700501 + 8; ++seed) {
        Twins t(seed);
        t.grow(40 + t.pick(40));
        for (int trial = 0; trial < 12; ++trial) {
            const SideShift move = kSideShifts[t.pick(7)];
            const ShiftSelection selection = ShiftSelection::drawn(t);
            t.both([&](Context& c) { selection.applyTo(c); });
            plain.told.clear();
            reading.told.clear();
            shift::WatchLines(&plain);
            move(t.a.c);
            reading.c = &t.b.c;
            shift::WatchLinesReading(&reading);
            move(t.b.c);
            shift::WatchLines(nullptr);
            const std::string what = "seed " + std::to_string(seed) + ", trial " + std::to_string(trial);
            ASSERT_EQ(plain.told, reading.told) << what;
            ASSERT_EQ(reading.wrong, 0) << what;
            seen += plain.told.size();
            expectSame(t.a.c, t.b.c, what);
            ASSERT_EQ(BuildProjectText(t.a.c.store), BuildProjectText(t.b.c.store)) << what;
            if (::testing::Test::HasFailure()) return;
        }
    }
    EXPECT_GT(seen, 0u);
}

// A pass asked for twice in a row (a new IF makes room twice over) is made
// once with twice the step where that leaves what the two passes leave: the
// same random charts and passes, made both ways, and every CASE head's record
// moved behind its options' now and then, where the two must not be merged,
// and now and then positions that are not whole numbers.
TEST(KeyOrderPass, RepeatedPassesMadeAtOnceLeaveWhatTheyLeaveOneByOne) {
    int merged = 0;
    for (uint32_t seed = 9800001; seed < 9800001 + 24; ++seed) {
        Twins t(seed);
        t.grow(40 + t.pick(80));
        for (int d = t.pick(3); d > 0; --d) t.damage();
        if (t.pick(2) == 0) {
            // Each CASE head's record trades places with its last option's,
            // kind records and all, as a project written in another order reads.
            const std::vector<ElementRecord> all = t.elements();
            for (size_t h = 0; h < all.size(); ++h) {
                if (all[h].Kind != 7) continue;
                const std::string head = all[h].Key.trimmed();
                for (size_t o = all.size(); o-- > h + 1;) {
                    if (all[o].Kind != 8 || all[o].Key.trimmed().substr(0, head.size()) != head ||
                        all[o].Key.trimmed().size() != head.size() + 1)
                        continue;
                    t.both([&](Context& c) {
                        const long hr = static_cast<long>(h) + 1, orr = static_cast<long>(o) + 1;
                        c.store.get(F_GENER, hr);
                        const ElementRecord headRecord = c.store.ElementBuffer;
                        c.store.get(F_GENER, orr);
                        c.store.put(F_GENER, hr);
                        c.store.ElementBuffer = headRecord;
                        c.store.put(F_GENER, orr);
                        c.store.get(F_CASOG, headRecord.RecordNumber);
                        c.store.CaseBuffer.ElementRecordNumber = static_cast<int16_t>(orr);
                        c.store.put(F_CASOG, headRecord.RecordNumber);
                        c.store.get(F_CASOE, all[o].RecordNumber);
                        c.store.CaseOptionBuffer.ElementRecordNumber = static_cast<int16_t>(hr);
                        c.store.put(F_CASOE, all[o].RecordNumber);
                    });
                    break;
                }
            }
        }
        if (t.pick(2) == 0) {
            // Every sideways position off the whole number, as a hand-edited
            // project may hold them, and near the left edge, where a step added
            // twice often rounds otherwise than twice the step added once.
            const auto fraction = [](long n) { return -199.92f - 3.7f * static_cast<float>(n % 50); };
            t.both([&](Context& c) {
                for (long r = 1; r <= c.store.recordCount(F_GENER); ++r) {
                    c.store.get(F_GENER, r);
                    c.store.ElementBuffer.X = fraction(r);
                    c.store.put(F_GENER, r);
                }
                for (long r = 1; r <= c.store.recordCount(F_LINEA); ++r) {
                    c.store.get(F_LINEA, r);
                    c.store.ConnectorBuffer.X1 = fraction(r + 7);
                    c.store.ConnectorBuffer.X2 = fraction(r + 3);
                    c.store.put(F_LINEA, r);
                }
                long n = 0;
                for (ControlArray* a : {&c.scene.si, &c.scene.casos, &c.scene.TEXTO, &c.scene.LINEAS})
                    for (Control& k : a->items()) {
                        k.Left = fraction(++n);
                        k.X1 = fraction(++n);
                    }
            });
        }
        for (int trial = 0; trial < 30; ++trial) {
            const SideShift move = kSideShifts[t.pick(7)];
            const ShiftSelection selection = ShiftSelection::drawn(t);
            t.both([&](Context& c) { selection.applyTo(c); });
            {
                shift::RepeatedPasses twice(2);
                move(t.a.c);
            }
            move(t.b.c);
            move(t.b.c);
            ++merged;
            const std::string what = "seed " + std::to_string(seed) + ", trial " + std::to_string(trial);
            expectSame(t.a.c, t.b.c, what);
            ASSERT_EQ(BuildProjectText(t.a.c.store), BuildProjectText(t.b.c.store)) << what;
            if (::testing::Test::HasFailure()) return;
        }
    }
    EXPECT_GT(merged, 0);
}

}  // namespace
}  // namespace tz::test
