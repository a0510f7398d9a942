// Seeded random sessions on fresh diagrams: presses (CASE-heavy, nested up to
// five deep, some on CASE heads for a new option), closes, Undo, taking back
// the last insertion, save and reopen, and now and then a saved file damaged
// by hand before it is opened. Some sessions first grow their chart to a
// couple of thousand elements. Each session is reduced to one hash of the
// project text, and of the message shown, after every action.
//
// By default a handful of short sessions run, checking only that every saved
// file opens again. With TRAZALIN_IDENTITY_OUT set, the hashes of
// TRAZALIN_IDENTITY_SESSIONS sessions (of TRAZALIN_IDENTITY_ACTIONS actions
// each, from the seed TRAZALIN_IDENTITY_FIRST on) are written there, one
// "seed hash" a line, to compare two builds of the program over the same
// sessions. Every TRAZALIN_IDENTITY_BIG_EVERY-th seed (0: none) first grows
// its chart to TRAZALIN_IDENTITY_BIG elements:
//   TRAZALIN_IDENTITY_OUT=/tmp/a.txt TRAZALIN_IDENTITY_SESSIONS=3000 \
//     TRAZALIN_IDENTITY_BIG_EVERY=30 core_tests --gtest_filter='PressIdentity.*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "closing/Closing.h"
#include "insertion/Insertion.h"
#include "platform/RecordFile.h"
#include "platform/SafeSave.h"
#include "canvas/Selection.h"
#include "store/Project.h"
#include "store/ProjectLoad.h"
#include "store/ProjectText.h"
#include "store/Queries.h"
#include "support/Presses.h"
#include "support/ProgramFixture.h"
#include "support/StoreReads.h"

namespace tz::test {
namespace {

uint64_t fold(uint64_t h, const std::string& bytes) {
    for (unsigned char b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

long envNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

constexpr int Box = 1, If = 4;

bool isStructure(int kind) { return kind == 3 || kind == 4 || kind == 5 || kind == 7 || kind == 9; }

class Session : public ProgramFixture {
public:
    explicit Session(uint32_t seed) : rng_(seed) {}

    // Grows the chart to `elements` elements first, then takes `actions`
    // actions. The chart grows as a person would make a long program: IFs one
    // after the other in the main column, each side a run of boxes, each IF
    // closed before the next.
    uint64_t run(int actions, long elements = 0) {
        std::string head = "2";
        if (elements > 0) pressAfter("1", If, true);
        while (size() < elements) {
            for (const bool right : {true, false}) {
                if (!pressAfter(head, Box, right)) break;
                std::string box = head + (right ? "11" : "21");
                for (int i = 0; i < 80 && size() < elements; ++i, box = NextSibling(box))
                    if (!pressAfter(box, Box, true)) break;
            }
            select(head);
            step([&] { CloseIfStructure(c); });
            if (!pressAfter(head, If, true)) break;
            head = NextSibling(head);
        }
        for (int i = 0; i < actions; ++i) step([&] { act(); });
        return hash_;
    }
    // Saved files, never damaged, that did not open again.
    int reopenFailures = 0;
    // Refusals of files saved after a damaged file had opened: the damage the
    // reader let through may be what the refusal is about, so the test's own
    // doing cannot be told from a fault there; they are counted apart.
    int refusalsAfterDamage = 0;
    long size() const { return c.store.recordCount(F_GENER); }
    // Undo snapshots written by an action, and those that were not the
    // project text of the chart before it.
    long snapshots = 0;
    long snapshotMismatches = 0;

private:
    std::mt19937 rng_;
    uint64_t hash_ = 14695981039346656037ull;
    std::string last_ = "1";
    bool holdsDamage_ = false;  // a damaged file opened: the chart may hold its damage

    std::string text_ = BuildProjectText(c.store);  // the project text after the last action
    std::string snapshot_;                          // "desarch" after the last action

    template <class Act>
    void step(Act&& a) {
        host.shown.clear();
        a();
        std::string text = BuildProjectText(c.store);
        hash_ = fold(hash_, text);
        if (!host.shown.empty()) hash_ = fold(hash_, host.shown.back().text);
        // A snapshot the action wrote (a press writes one before it changes
        // anything) holds the chart as it was before the action.
        std::string snapshot = fileBytes(c.g.WorkFolder + "desarch");
        if (snapshot != snapshot_ && c.store.snapshotMemo.textIsSnapshot) {
            ++snapshots;
            snapshotMismatches += snapshot != text_ || snapshot != c.store.snapshotMemo.text;
        }
        snapshot_ = std::move(snapshot);
        text_ = std::move(text);
    }

    int pick(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
    std::vector<ElementRecord> elements() const { return allRecords<ElementRecord>(c.store, F_GENER); }

    void select(const std::string& key) {
        c.mesa.SearchKey = key;
        FindElementByKey(c);
        if (c.mesa.Found != 1) return;
        const ElementRecord e = c.store.ElementBuffer;
        c.store.get(static_cast<FileNo>(kindFile(e.Kind)), e.RecordNumber);
        c.mesa.SearchKey = key;
        FindElementByKey(c);
    }

    // Saves the chart and opens the file again. A damaged file gets one number
    // of one record changed, as a hand edit would (an element's image index or
    // X, or a line's index), while the open chart keeps the record as it was:
    // a refusal of the file then leaves a sound chart open, and only a file
    // saved from a sound chart must always open again.
    void saveAndReopen(bool damage) {
        const std::string file = dir.file("SESSION.TZL");
        std::string text = BuildProjectText(c.store);
        if (damage) {
            const int which = pick(3);
            const FileNo f = which == 2 ? F_LINEA : F_GENER;
            const long count = c.store.recordCount(f);
            if (count > 1) {
                const long n = 2 + pick(static_cast<int>(count - 1));
                c.store.get(f, n);
                const ElementRecord element = c.store.ElementBuffer;
                const ConnectorRecord line = c.store.ConnectorBuffer;
                if (which == 0) c.store.ElementBuffer.ControlIndex = static_cast<int16_t>(1 + pick(40));
                else if (which == 1) c.store.ElementBuffer.X += static_cast<float>(700 * (pick(7) - 3));
                else c.store.ConnectorBuffer.LineIndex = static_cast<float>(1 + pick(static_cast<int>(count)));
                c.store.put(f, n);
                const std::string damaged = BuildProjectText(c.store);
                c.store.ElementBuffer = element;
                c.store.ConnectorBuffer = line;
                c.store.put(f, n);
                damage = damaged != text;
                text = damaged;
            } else {
                damage = false;
            }
        }
        if (!writeFileAtomically(file, text)) return;
        if (OpenProject(c, file)) holdsDamage_ = holdsDamage_ || damage;
        else if (!damage) ++(holdsDamage_ ? refusalsAfterDamage : reopenFailures);
    }

    // The key of a CASE head of the chart; "" when it holds none.
    std::string caseHead(const std::vector<ElementRecord>& all) {
        std::vector<std::string> heads;
        for (const ElementRecord& e : all)
            if (e.Kind == 7) heads.push_back(e.Key.trimmed());
        return heads.empty() ? std::string() : heads[static_cast<size_t>(pick(static_cast<int>(heads.size())))];
    }

    // A press right (or left) below the element at `key`, as one action; false
    // when it made nothing.
    bool pressAfter(const std::string& key, int code, bool right) {
        select(key);
        ElementRecord e;
        if (!PeekElementByKey(c.store, key, &e)) return false;
        const long before = size();
        step([&] {
            c.g.StructureToInsert = code;
            InsertChosenStructure(c, right ? e.X + 400 : e.X - 400, e.Y + 100);
        });
        if (size() == before) return false;
        last_ = c.store.ElementBuffer.Key.trimmed();
        return true;
    }

    void act() {
        const std::vector<ElementRecord> all = elements();
        const int r = pick(100);
        if (r < 3) return UndoLastChange(c);
        if (r < 7) return saveAndReopen(r == 6 && pick(2) == 0);
        if (r < 20) {
            const ElementRecord& e = all[static_cast<size_t>(pick(static_cast<int>(all.size())))];
            rightPressSymbol(c, e);
            return;
        }
        std::string key;
        if (r < 45) {
            const long n = c.store.position(F_GENER) - 1;
            key = peekRecord<ElementRecord>(c.store, F_GENER, n >= 1 && n <= c.store.recordCount(F_GENER) ? n : 1)
                      .Key.trimmed();
        } else {
            key = r < 52 ? caseHead(all) : "";
            if (key.empty())
                key = pick(2) ? last_ : all[static_cast<size_t>(pick(static_cast<int>(all.size())))].Key.trimmed();
            select(key);
        }
        static constexpr int kCodes[] = {7, 7, 7, 4, 4, 1, 1, 2, 3, 9};  // CASE, IF, box, WHILE, REPEAT, FOR
        int code = kCodes[pick(10)];
        int depth = 0;
        for (const ElementRecord& e : all) {
            const std::string k = e.Key.trimmed();
            if (isStructure(e.Kind) && key.compare(0, k.size(), k) == 0) ++depth;
        }
        if (depth >= 5) code = 1;
        ElementRecord e;
        if (!PeekElementByKey(c.store, key, &e)) return;
        const long before = c.store.recordCount(F_GENER);
        c.g.StructureToInsert = code;
        InsertChosenStructure(c, pick(2) ? e.X + 400 : e.X - 400, e.Y + 100);
        if (c.store.recordCount(F_GENER) > before) last_ = c.store.ElementBuffer.Key.trimmed();
    }
};

TEST(PressIdentity, SessionsSaveAndReopen) {
    const char* out = std::getenv("TRAZALIN_IDENTITY_OUT");
    const long sessions = out ? envNumber("TRAZALIN_IDENTITY_SESSIONS", 1000) : 6;
    const int actions = static_cast<int>(envNumber("TRAZALIN_IDENTITY_ACTIONS", out ? 80 : 40));
    const uint32_t first = static_cast<uint32_t>(envNumber("TRAZALIN_IDENTITY_FIRST", 29001));
    const long bigEvery = envNumber("TRAZALIN_IDENTITY_BIG_EVERY", 0);
    const long big = envNumber("TRAZALIN_IDENTITY_BIG", 2000);
    std::ostringstream lines;
    int failures = 0, afterDamage = 0;
    long snapshots = 0, snapshotMismatches = 0;
    long bigSessions = 0, largest = 0;
    for (long i = 0; i < sessions; ++i) {
        const uint32_t seed = first + static_cast<uint32_t>(i);
        const bool grows = bigEvery > 0 && seed % static_cast<uint32_t>(bigEvery) == 0;
        Session s(seed);
        const uint64_t h = s.run(actions, grows ? big : 0);
        failures += s.reopenFailures;
        snapshots += s.snapshots;
        snapshotMismatches += s.snapshotMismatches;
        afterDamage += s.refusalsAfterDamage;
        bigSessions += grows ? 1 : 0;
        largest = std::max(largest, s.size());
        lines << seed << " " << std::hex << std::setw(16) << std::setfill('0') << h << std::dec << "\n";
    }
    EXPECT_EQ(failures, 0) << "saved charts that did not open again";
    EXPECT_GT(snapshots, 0);
    EXPECT_EQ(snapshotMismatches, 0) << "undo snapshots that were not the chart before the action, of " << snapshots;
    if (out) {
        std::ofstream f(out, std::ios::binary | std::ios::trunc);
        f << lines.str();
        ASSERT_TRUE(f) << out;
        std::printf("%ld sessions, %ld grown (largest chart %ld elements); %d refusals after a damaged file opened; "
                    "%ld undo snapshots, %ld not the chart before the action\n",
                    sessions, bigSessions, largest, afterDamage, snapshots, snapshotMismatches);
    }
}

}  // namespace
}  // namespace tz::test
