// A sideways pass moves boxes, IFs, loops and REPEATs in the records' bytes
// and leaves its reads pending until something may look at the buffers; it
// must end exactly where reading every record into its buffer ends. Twin
// charts made by the same presses (CASEs nested in IF sides and loops, new
// options at CASE heads), now and then damaged as a hand edit would (a kind
// record's key, a line's index, an element's key), then every member over
// random ranges and whole presses, once each way: the files, their buffers
// and positions, the scene and the lookup state must end the same.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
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

// Runs fn on `a` moving in place and on `b` reading every record.
struct InPlaceAndRead {
    ProgramFixture a, b;
    template <class Fn>
    void both(Fn&& fn) {
        shift::MoveInPlace(true);
        fn(a.c);
        shift::MoveInPlace(false);
        fn(b.c);
        shift::MoveInPlace(true);
        a.host.shown.clear();
        b.host.shown.clear();
    }
};

class Twins : public InPlaceAndRead, public SeededDraws {
public:
    explicit Twins(uint32_t seed) : SeededDraws(seed) {}
    std::vector<ElementRecord> elements() const { return elementsOf(a.c); }

    // A press below a random element, a CASE head one time in three.
    void press() {
        const std::vector<ElementRecord> all = elements();
        std::vector<size_t> heads;
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].Kind == 7) heads.push_back(i);
        const size_t at = !heads.empty() && pick(3) == 0 ? heads[static_cast<size_t>(pick(static_cast<int>(heads.size())))]
                                                         : static_cast<size_t>(pick(static_cast<int>(all.size())));
        PressDrawnBelow(*this, all[at]);
    }

    // One record changed as a hand edit would: a kind record's key (its
    // element's lookup then fails), a line's index (a chain then ends early
    // or finds another line) or an element's key.
    void damage() {
        const int which = pick(3);
        const FileNo f = which == 0 ? static_cast<FileNo>(kindFile(2 + pick(8))) : which == 1 ? F_LINEA : F_GENER;
        const long n = a.c.store.recordCount(f);
        if (n < 2) return;
        const long at = 2 + pick(static_cast<int>(n - 1));
        const float index = static_cast<float>(pick(2) ? 1 + pick(static_cast<int>(n)) : -pick(3));
        both([&](Context& c) {
            WorkFiles& s = c.store;
            s.get(f, at);
            if (f == F_LINEA) s.ConnectorBuffer.LineIndex = index;
            else if (f == F_GENER) s.ElementBuffer.Key = "  " + s.ElementBuffer.Key.trimmed();
            else {
                uint8_t rec[300];
                std::memcpy(rec, s.peek(f, at), static_cast<size_t>(workFileRecordLength(f)));
                rec[0] = 'x';
                s.putBytes(f, at, rec);
                return;
            }
            s.put(f, at);
        });
    }

    // A line drawn at random given the owner of a closed WHILE drawn at
    // random, where its index lies past the WHILE's false line: the line
    // that ends the WHILE's false path may then be another. The file keeps
    // its count.
    void giveWhileOwner() {
        std::vector<long> closed;
        for (long r = 1; r <= a.c.store.recordCount(F_WHILE); ++r) {
            ConditionRecord w;
            w.fromBytes(a.c.store.peek(F_WHILE, r));
            if (w.JoinLine > 0) closed.push_back(r);
        }
        if (closed.empty()) return;
        ConditionRecord w;
        w.fromBytes(a.c.store.peek(F_WHILE, closed[static_cast<size_t>(pick(static_cast<int>(closed.size())))]));
        std::vector<long> later;
        for (long r = 1; r <= a.c.store.recordCount(F_LINEA); ++r) {
            ConnectorRecord line;
            line.fromBytes(a.c.store.peek(F_LINEA, r));
            if (line.LineIndex > w.FalseLine) later.push_back(r);
        }
        if (later.empty()) return;
        const long at = later[static_cast<size_t>(pick(static_cast<int>(later.size())))];
        both([&](Context& c) {
            c.store.get(F_LINEA, at);
            c.store.ConnectorBuffer.OwnerKey = w.Key.str();
            c.store.put(F_LINEA, at);
        });
    }

    // A line drawn at random given another link: another line's index, with
    // the mark or without it, or nothing; one time in three in its owner
    // text instead (a CASE option's entry line names its segment there).
    // The file keeps its count.
    void relink() {
        const long n = a.c.store.recordCount(F_LINEA);
        if (n < 2) return;
        const long at = 1 + pick(static_cast<int>(n));
        ConnectorRecord other;
        other.fromBytes(a.c.store.peek(F_LINEA, 1 + pick(static_cast<int>(n))));
        const std::string number = std::to_string(static_cast<long>(other.LineIndex));
        const int form = pick(3);
        const std::string link = form == 0 ? "**" + number : form == 1 ? "  " + number : std::string();
        const bool owner = pick(3) == 0;
        both([&](Context& c) {
            c.store.get(F_LINEA, at);
            (owner ? c.store.ConnectorBuffer.OwnerKey : c.store.ConnectorBuffer.NextLink) = link;
            c.store.put(F_LINEA, at);
        });
    }

    // A right click on a random structure's symbol: it closes, where it can.
    // REPEATs are drawn twice as often, so that closed ones stand in the chart.
    void close() {
        const std::vector<ElementRecord> all = elements();
        std::vector<ElementRecord> open;
        for (const ElementRecord& e : all)
            if (e.Kind == 3 || e.Kind == 4 || e.Kind == 7 || e.Kind == 9) open.push_back(e);
            else if (e.Kind == 5) open.insert(open.end(), 2, e);
        if (open.empty()) return;
        const ElementRecord e = open[static_cast<size_t>(pick(static_cast<int>(open.size())))];
        both([&](Context& c) { rightPressSymbol(c, e); });
    }
    // Closed REPEATs in the chart: their UNTIL tails stand drawn.
    int closedRepeats() const {
        int n = 0;
        for (long r = 1; r <= a.c.store.recordCount(F_REPIT); ++r) {
            RepeatRecord rep;
            rep.fromBytes(a.c.store.peek(F_REPIT, r));
            if (rep.BodyLine > 0 && rep.UntilY > 0) ++n;
        }
        return n;
    }

    std::string someKey() {
        const std::vector<ElementRecord> all = elements();
        std::string k = all[static_cast<size_t>(pick(static_cast<int>(all.size())))].Key.trimmed();
        switch (pick(6)) {
            case 0: return k + "1";
            case 1: return NextSibling(k);
            case 2: return k.substr(0, k.size() / 2);
            case 3: return KeyText(k).str();  // padded with blanks, as a record holds it
            default: return k;
        }
    }
};

::testing::AssertionResult same(Context& fast, Context& plain) {
    const passes::PassState x = passes::Take(fast), y = passes::Take(plain);
    if (!(x.positions == y.positions)) return ::testing::AssertionFailure() << "the positions differ";
    if (!(x.bytes == y.bytes)) return ::testing::AssertionFailure() << "the records or buffers differ";
    if (!(x.where == y.where)) return ::testing::AssertionFailure() << "the files' positions differ";
    if (!(x.controls == y.controls)) return ::testing::AssertionFailure() << "the scene differs";
    if (!(x.lookup == y.lookup)) return ::testing::AssertionFailure() << "the lookup state differs";
    if (BuildProjectText(fast.store) != BuildProjectText(plain.store))
        return ::testing::AssertionFailure() << "the project texts differ";
    return ::testing::AssertionSuccess();
}

TEST(InPlacePass, MembersEndAsReadingEveryRecord) {
    for (uint32_t seed = 9960101; seed < 9960101 + 20; ++seed) {
        Twins t(seed);
        for (int i = 40 + t.pick(80); i > 0; --i) t.press();
        for (int d = t.pick(4); d > 0; --d) t.damage();
        for (int trial = 0; trial < 25; ++trial) {
            const SideShift move = kSideShifts[t.pick(7)];
            const ShiftSelection selection = ShiftSelection::drawn(t);
            t.both([&](Context& c) {
                selection.applyTo(c);
                move(c);
            });
            ASSERT_TRUE(same(t.a.c, t.b.c)) << "seed " << seed << ", trial " << trial;
        }
    }
}

// Closed structures, closed REPEATs above all (their UNTIL tails and captions
// move too), then members over random ranges.
TEST(InPlacePass, ClosedStructuresMoveAsReadingEveryRecord) {
    int closed = 0;
    for (uint32_t seed = 9960301; seed < 9960301 + 12; ++seed) {
        Twins t(seed);
        for (int i = 0; i < 60; ++i) {
            t.press();
            if (t.pick(3) == 0) t.close();
            ASSERT_TRUE(same(t.a.c, t.b.c)) << "seed " << seed << ", press " << i;
        }
        closed += t.closedRepeats();
        for (int trial = 0; trial < 25; ++trial) {
            const SideShift move = kSideShifts[t.pick(7)];
            const ShiftSelection selection = ShiftSelection::drawn(t);
            t.both([&](Context& c) {
                selection.applyTo(c);
                move(c);
            });
            ASSERT_TRUE(same(t.a.c, t.b.c)) << "seed " << seed << ", trial " << trial;
        }
    }
    EXPECT_GT(closed, 0) << "no REPEAT was closed";
}

// Passes over the whole chart of twins pressed from seeds `firstSeed` on,
// `move` choosing each pass, and `change` made to both between the passes.
template <class Move, class Change>
void passesWithChangesBetween(uint32_t firstSeed, Move move, Change change) {
    ShiftSelection whole;
    whole.start = "";
    whole.end = "z";
    for (uint32_t seed = firstSeed; seed < firstSeed + 12; ++seed) {
        Twins t(seed);
        for (int i = 0; i < 60; ++i) {
            t.press();
            if (t.pick(2) == 0) t.close();
        }
        for (int trial = 0; trial < 20; ++trial) {
            const SideShift pass = move(t, trial);
            t.both([&](Context& c) {
                whole.applyTo(c);
                pass(c);
            });
            ASSERT_TRUE(same(t.a.c, t.b.c)) << "seed " << seed << ", trial " << trial;
            change(t);
        }
    }
}

// Between the passes a line is given a WHILE's owner: the passes in place
// keep the lines grouped by owner from one to the next, and must find the
// new line as reading every record does.
TEST(InPlacePass, LinesGivenAnotherOwnerBetweenPassesAreFound) {
    passesWithChangesBetween(
        9960401, [](Twins&, int trial) { return trial % 2 ? ShiftRangeLeft700 : ShiftRangeRight700; },
        [](Twins& t) { t.giveWhileOwner(); });
}

// Between the passes a line is given another link or owner text: the passes
// in place keep what they read of the links from one to the next, and must
// follow the new link as reading every record does.
TEST(InPlacePass, LinksRewrittenBetweenPassesAreFollowed) {
    passesWithChangesBetween(
        9960501, [](Twins& t, int) { return kSideShifts[t.pick(7)]; }, [](Twins& t) { t.relink(); });
}

TEST(InPlacePass, PressesEndAsReadingEveryRecord) {
    for (uint32_t seed = 9960201; seed < 9960201 + 12; ++seed) {
        Twins t(seed);
        for (int i = 0; i < 150; ++i) {
            if (i == 100) t.damage();
            t.press();
            ASSERT_TRUE(same(t.a.c, t.b.c)) << "seed " << seed << ", press " << i;
        }
    }
}

// A pass of no step leaves unwritten only the records whose bytes it leaves
// as they are: a line whose far end holds -0 is written with +0 there (the
// step added), though its near end stays as it was, and an option's segment
// set to its stub is written though it starts where it did.
TEST(InPlacePass, APassOfNoStepWritesEveryEndItChanges) {
    ShiftSelection whole;
    whole.start = "";
    whole.end = "z";
    for (uint32_t seed = 9960501; seed < 9960501 + 4; ++seed) {
        Twins t(seed);
        for (int i = 0; i < 40; ++i) t.press();
        long turned[2] = {}, *count = turned;
        t.both([&](Context& c) {
            WorkFiles& s = c.store;
            for (long n = 1; n <= s.recordCount(F_LINEA); ++n) {
                ConnectorRecord line = peekRecord<ConnectorRecord>(s, F_LINEA, n);
                line.X2 = -0.0f;
                uint8_t bytes[ConnectorRecord::Length];
                line.toBytes(bytes);
                s.putBytes(F_LINEA, n, bytes);
            }
            shift::ShiftProfile p = shift::RangeRight700Profile();
            p.step = 0;
            whole.applyTo(c);
            shift::RunShift(c, p);
            for (const ConnectorRecord& line : allRecords<ConnectorRecord>(s, F_LINEA))
                if (!std::signbit(line.X2)) ++*count;
            ++count;
        });
        EXPECT_GT(turned[0], 0) << "seed " << seed;
        EXPECT_EQ(turned[0], turned[1]) << "seed " << seed;
        ASSERT_TRUE(same(t.a.c, t.b.c)) << "seed " << seed;
    }
}

}  // namespace
}  // namespace tz::test
