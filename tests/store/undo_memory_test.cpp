// Undo from the records kept in memory must leave exactly what reading the
// snapshot file leaves. Two programs run the same seeded session side by
// side, one undoing from memory, the other always reading "desarch"; after
// every action their project texts, work files on disk, buffers and file
// positions, scenes, listings and messages must agree. The sessions press
// (CASE-heavy, nested up to five deep), close, undo, take back the last
// insertion, save and reopen, and now and then edit a record by hand into a
// value the project text cannot carry as it is (a fraction, a negative zero,
// a text with leading blanks or a mark of the text), which Undo from memory
// must leave to the file.
//
// TRAZALIN_UNDO_SESSIONS and TRAZALIN_UNDO_ACTIONS run more and longer
// sessions; TRAZALIN_UNDO_FIRST sets the first seed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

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
#include "support/ProgramState.h"
#include "support/StoreReads.h"

namespace tz::test {
namespace {

long envNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

bool isStructure(int kind) { return kind == 3 || kind == 4 || kind == 5 || kind == 7 || kind == 9; }

class Session : public ProgramFixture {
public:
    Session(uint32_t seed, bool fromMemory) : fromMemory_(fromMemory), rng_(seed) {}

    void act() {
        AllowUndoFromMemory(fromMemory_);
        host.shown.clear();
        step();
        AllowUndoFromMemory(true);
    }
    std::string state() {
        std::string s = stateOf(c);
        for (const auto& box : host.shown) s += "|" + box.text + "|" + box.title;
        // The two programs' work folders differ by name only.
        const std::string folder = dir.folder();
        for (size_t at = s.find(folder); at != std::string::npos; at = s.find(folder, at)) s.erase(at, folder.size());
        return s;
    }
    std::string last;

private:
    bool fromMemory_;
    std::mt19937 rng_;

    int pick(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<uint32_t>(n)); }

    void select(const std::string& key) {
        c.mesa.SearchKey = key;
        FindElementByKey(c);
        if (c.mesa.Found != 1) return;
        const ElementRecord e = c.store.ElementBuffer;
        c.store.get(static_cast<FileNo>(kindFile(e.Kind)), e.RecordNumber);
        c.mesa.SearchKey = key;
        FindElementByKey(c);
    }

    // A hand edit of one record into a value the project text does not carry
    // as it stands.
    void oddEdit() {
        WorkFiles& w = c.store;
        switch (pick(6)) {
            case 0:
            case 1: {
                const long n = 2 + pick(static_cast<int>(w.recordCount(F_GENER)));
                if (!w.get(F_GENER, n)) return;
                static constexpr float kX[] = {0.5f, 0.25f, -0.0f, 3.0e7f};
                const float v = kX[pick(4)];
                if (v == 0) w.ElementBuffer.Y = v;
                else w.ElementBuffer.X += v;
                w.put(F_GENER, n);
                return;
            }
            case 2: {
                const long n = 1 + pick(static_cast<int>(w.recordCount(F_TRABAJ)));
                if (!w.get(F_TRABAJ, n)) return;
                w.ProcessBuffer.Text = "  indented";
                w.put(F_TRABAJ, n);
                return;
            }
            case 3: {
                const long n = 2 + pick(static_cast<int>(w.recordCount(F_IF)));
                if (!w.get(F_IF, n)) return;
                w.IfBuffer.Condition = pick(2) ? std::string(" a > 1") : std::string("a \xAB b");
                w.put(F_IF, n);
                return;
            }
            case 4: {
                const long n = 1 + pick(static_cast<int>(w.recordCount(F_LINEA)));
                if (!w.get(F_LINEA, n)) return;
                w.ConnectorBuffer.Y2 += 0.5f;
                w.put(F_LINEA, n);
                return;
            }
            default: {
                const long n = 2 + pick(static_cast<int>(w.recordCount(F_CASOE)));
                if (!w.get(F_CASOE, n)) return;
                w.CaseOptionBuffer.Value = " 7";
                w.put(F_CASOE, n);
                return;
            }
        }
    }

    void saveAndReopen() {
        const std::string file = dir.file("S.TZL");
        if (writeFileAtomically(file, BuildProjectText(c.store))) OpenProject(c, file);
    }

    void step() {
        const std::vector<ElementRecord> all = allRecords<ElementRecord>(c.store, F_GENER);
        const int r = pick(100);
        if (r < 14) return UndoLastChange(c);
        if (r < 19) return saveAndReopen();
        if (r < 22) return oddEdit();
        if (r < 32) {
            const ElementRecord& e = all[static_cast<size_t>(pick(static_cast<int>(all.size())))];
            rightPressSymbol(c, e);
            return;
        }
        std::string key = pick(2) && !last.empty()
                              ? last
                              : all[static_cast<size_t>(pick(static_cast<int>(all.size())))].Key.trimmed();
        select(key);
        static constexpr int kCodes[] = {7, 7, 7, 4, 4, 1, 1, 1, 2, 3, 9};  // CASE, IF, box, WHILE, REPEAT, FOR
        int code = kCodes[pick(11)];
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
        if (c.store.recordCount(F_GENER) > before) last = c.store.ElementBuffer.Key.trimmed();
    }
};

TEST(UndoFromMemory, GivesWhatReadingTheSnapshotGives) {
    const long sessions = envNumber("TRAZALIN_UNDO_SESSIONS", 8);
    const int actions = static_cast<int>(envNumber("TRAZALIN_UNDO_ACTIONS", 70));
    const uint32_t first = static_cast<uint32_t>(envNumber("TRAZALIN_UNDO_FIRST", 640117));
    const long before = UndosFromMemory();
    for (long i = 0; i < sessions; ++i) {
        const uint32_t seed = first + static_cast<uint32_t>(i);
        Session memory(seed, true), file(seed, false);
        for (int a = 0; a < actions; ++a) {
            memory.act();
            file.act();
            const std::string m = memory.state(), f = file.state();
            size_t at = 0;
            while (at < m.size() && at < f.size() && m[at] == f[at]) ++at;
            ASSERT_TRUE(m == f) << "seed " << seed << " action " << a << " differ at " << at << ": ["
                                << m.substr(at > 40 ? at - 40 : 0, 80) << "] vs [" << f.substr(at > 40 ? at - 40 : 0, 80)
                                << "]";
        }
    }
    // The sessions did go the new way.
    EXPECT_GT(UndosFromMemory(), before);
    ::testing::Test::RecordProperty("undos_from_memory", static_cast<int>(UndosFromMemory() - before));
}

// Each kind of value the project text does not carry as it stands, edited
// into a record before a press: Undo of the press gives what reading the
// snapshot gives, with Undo from memory allowed and without it.
TEST(UndoFromMemory, ValuesTheTextDoesNotCarryAreLeftToTheFile) {
    const struct {
        const char* what;
        FileNo file;
        void (*edit)(WorkFiles&);
    } edits[] = {
        {"a whole X", F_GENER, [](WorkFiles& w) { w.ElementBuffer.X += 700; }},
        {"half a twip", F_GENER, [](WorkFiles& w) { w.ElementBuffer.X += 0.5f; }},
        {"a quarter twip", F_GENER, [](WorkFiles& w) { w.ElementBuffer.X += 0.25f; }},
        {"a line's end at half a twip", F_LINEA, [](WorkFiles& w) { w.ConnectorBuffer.Y2 += 0.5f; }},
        {"a negative zero", F_GENER, [](WorkFiles& w) { w.ElementBuffer.Y = -0.0f; }},
        {"a number of eight digits", F_GENER, [](WorkFiles& w) { w.ElementBuffer.X += 3.0e7f; }},
        {"a text with leading blanks", F_TRABAJ, [](WorkFiles& w) { w.ProcessBuffer.Text = "  indented"; }},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.what);
        std::string states[2];
        for (const bool fromMemory : {true, false}) {
            ProgramFixture p;
            Context& c = p.c;
            c.g.StructureToInsert = 1;
            c.store.get(F_GENER, 1);
            for (int i = 0; i < 3; ++i) InsertChosenStructure(c, 150350 + 400, 200 + 700 * i);
            ASSERT_TRUE(c.store.get(e.file, 2));
            e.edit(c.store);
            ASSERT_TRUE(c.store.put(e.file, 2));
            c.store.get(F_GENER, c.store.recordCount(F_GENER));
            InsertChosenStructure(c, 150350 + 400, 2400);
            AllowUndoFromMemory(fromMemory);
            const long before = UndosFromMemory();
            UndoLastChange(c);
            AllowUndoFromMemory(true);
            // The whole number is the case the memory serves.
            if (fromMemory && e.file == F_GENER && std::string(e.what) == "a whole X")
                EXPECT_EQ(UndosFromMemory(), before + 1);
            std::string s = stateOf(c);
            const std::string folder = p.dir.folder();
            for (size_t at = s.find(folder); at != std::string::npos; at = s.find(folder, at)) s.erase(at, folder.size());
            states[fromMemory ? 0 : 1] = s;
        }
        EXPECT_TRUE(states[0] == states[1]) << "Undo from memory differs";
    }
}

// A snapshot file changed behind the program's back is read, not trusted.
TEST(UndoFromMemory, ASnapshotFileChangedSinceIsReadAgain) {
    ProgramFixture p;
    Context& c = p.c;
    c.g.StructureToInsert = 1;
    c.store.get(F_GENER, 1);
    InsertChosenStructure(c, 150350 + 400, 200);
    const std::string afterFirst = BuildProjectText(c.store);
    InsertChosenStructure(c, 150350 + 400, 900);
    ASSERT_NE(BuildProjectText(c.store), afterFirst);
    // "desarch" now holds the chart after the first press; another text put
    // in its place is what Undo brings back.
    ProgramFixture other;
    const std::string emptyChart = BuildProjectText(other.c.store);
    ASSERT_TRUE(writeFileAtomically(p.dir.file("desarch"), emptyChart));
    const long before = UndosFromMemory();
    UndoLastChange(c);
    EXPECT_EQ(UndosFromMemory(), before);
    EXPECT_EQ(BuildProjectText(c.store), emptyChart);
}

}  // namespace
}  // namespace tz::test
