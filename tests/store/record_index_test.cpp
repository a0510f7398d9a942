// The index of a record file by its leading field (an element's key, a line's
// index) answers what a scan from record 1 would, through every way the
// records change: rewrites that change the field or keep it, appends, writes
// past the end, several records with one value, reopening a file with a record
// cut short, emptying it; and through the program's own actions that rebuild
// the work files (Undo, taking back an insertion, opening a project).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "insertion/Insertion.h"
#include "platform/RecordFile.h"
#include "store/Project.h"
#include "store/ProjectLoad.h"
#include "store/Queries.h"
#include "support/ProgramFixture.h"
#include "support/StoreReads.h"

namespace tz::test {
namespace {

constexpr int kLength = 60;

// The first record whose leading float equals v, by a scan; 0 when none.
long scanValue(const RecordFile& f, double v) {
    for (long n = 1; n <= f.recordCount(); ++n) {
        float x;
        std::memcpy(&x, f.peek(n), 4);
        if (static_cast<double>(x) == v) return n;
    }
    return 0;
}

long scanKey(const RecordFile& f, const std::string& key) {
    for (long n = 1; n <= f.recordCount(); ++n)
        if (trimBlanks(std::string(reinterpret_cast<const char*>(f.peek(n)), 55)) == key) return n;
    return 0;
}

std::vector<uint8_t> valueRecord(float v) {
    std::vector<uint8_t> r(kLength, 'x');
    std::memcpy(r.data(), &v, 4);
    return r;
}

std::vector<uint8_t> keyRecord(const std::string& key) {
    std::vector<uint8_t> r(kLength, ' ');
    std::memcpy(r.data(), key.data(), key.size());
    return r;
}

TEST(RecordIndex, AgreesWithAScanThroughEveryKindOfWrite) {
    TempDir dir;
    RecordFile byValue, byKey;
    byValue.indexBy(RecordFile::Leading::Float32);
    byKey.indexBy(RecordFile::Leading::Key55);
    ASSERT_TRUE(byValue.open(dir.file("v.dat"), kLength));
    ASSERT_TRUE(byKey.open(dir.file("k.dat"), kLength));
    const std::vector<double> values = {0,   -0.0, 1,    2,   3, 7, 12.5, 40, -3, 1e30, std::nan(""),
                                        0.1, 1e300, -1e300, std::numeric_limits<double>::infinity()};
    const std::vector<std::string> keys = {"", "1", "2", "21", " 2", "211", "3"};
    auto check = [&](const std::string& step) {
        for (double v : values)
            ASSERT_EQ(byValue.firstWithValue(v), scanValue(byValue, v)) << step << ", value " << v;
        for (const std::string& k : keys)
            ASSERT_EQ(byKey.firstWithKey(trimBlanks(k)), scanKey(byKey, trimBlanks(k))) << step << ", key " << k;
    };
    std::mt19937 rng(29);
    const std::vector<float> stored = {0.0f, -0.0f, 1, 2, 3, 7, 12.5f, 40, -3, 1e30f, std::nanf(""), 0.1f};
    for (int i = 0; i < 600; ++i) {
        const long count = byValue.recordCount();
        // Mostly rewrites and appends, now and then a write a few past the end.
        const long n = 1 + static_cast<long>(rng() % static_cast<uint32_t>(count + (i % 17 == 0 ? 4 : 2)));
        const std::vector<uint8_t> v = valueRecord(stored[rng() % stored.size()]);
        const std::vector<uint8_t> k = keyRecord(keys[rng() % keys.size()]);
        byValue.write(n, v.data());
        byKey.write(n, k.data());
        check("write " + std::to_string(i) + " at " + std::to_string(n));
        if (i % 150 == 149) {
            // Reopened from the disk, once with half a record more at the end.
            byValue.close();
            byKey.close();
            if (i == 299) {
                std::ofstream(dir.file("v.dat"), std::ios::app | std::ios::binary) << std::string(kLength / 2, '\0');
                std::ofstream(dir.file("k.dat"), std::ios::app | std::ios::binary) << std::string(kLength / 2, ' ');
            }
            ASSERT_TRUE(byValue.open(dir.file("v.dat"), kLength));
            ASSERT_TRUE(byKey.open(dir.file("k.dat"), kLength));
            check("reopened after " + std::to_string(i));
        }
    }
    ASSERT_TRUE(byValue.create(dir.file("v.dat"), kLength));
    ASSERT_TRUE(byKey.create(dir.file("k.dat"), kLength));
    check("emptied");
    EXPECT_EQ(byValue.firstWithValue(0), 0);
}

// The lookups through the program's work files, after the actions that
// rebuild them: each line index and each key finds the record a scan finds.
// A file's shape tells a reader that keeps what it read of the records
// whether they may hold anything else now: every way the records change
// changes it, but a sideways rewrite of a record there is; a sideways
// rewrite past the end is an append.
TEST(RecordIndex, ShapeChangesWithEveryChangeButASidewaysRewrite) {
    TempDir dir;
    RecordFile f;
    f.indexBy(RecordFile::Leading::Float32);
    uint8_t rec[kLength] = {};
    std::vector<uint8_t> two(2 * kLength, 0);
    const struct Row {
        const char* what;
        std::function<void()> step;
        bool changes;
    } rows[] = {
        {"open", [&] { ASSERT_TRUE(f.open(dir.file("s.dat"), kLength)); }, true},
        {"append", [&] { f.write(1, rec); }, true},
        {"sideways rewrite", [&] { rec[20] = 7; f.writeSideways(1, rec); }, false},
        {"sideways rewrite of the leading field", [&] { rec[0] = 9; f.writeSideways(1, rec); }, true},
        {"rewrite", [&] { rec[20] = 8; f.write(1, rec); }, true},
        {"sideways past the end", [&] { f.writeSideways(2, rec); }, true},
        {"sideways rewrite of the new one", [&] { f.writeSideways(2, rec); }, false},
        {"floats set sideways", [&] { f.writeFloatsSideways(2, 20, 1.5f, 24, 2.5f); }, false},
        {"floats set sideways, one in the leading field", [&] { f.writeFloatsSideways(2, 40, 3.0f, 0, 12.5f); }, true},
        {"floats set sideways, one across the leading field's end", [&] { f.writeFloatsSideways(1, 2, 1.1f, 40, 1.0f); }, true},
        {"floats set sideways past the end", [&] { f.writeFloatsSideways(3, 20, 1.5f, 20, 1.5f); }, true},
        {"assign", [&] { f.assign(two.data(), two.size()); }, true},
        {"read", [&] { f.read(1, rec); }, false},
        {"close", [&] { f.close(); }, true},
        {"sideways, closed", [&] { f.writeSideways(1, rec); }, false},
        {"create", [&] { ASSERT_TRUE(f.create(dir.file("s.dat"), kLength)); }, true},
    };
    for (const Row& r : rows) {
        const uint64_t before = f.shape();
        r.step();
        EXPECT_EQ(f.shape() != before, r.changes) << r.what;
        EXPECT_NE(f.shape(), 0u) << r.what;
        // The index finds every record by the leading field it holds now.
        for (long n = 1; n <= f.recordCount(); ++n) {
            float v;
            std::memcpy(&v, f.peek(n), sizeof v);
            EXPECT_EQ(f.firstWithValue(v), scanValue(f, v)) << r.what << " record " << n;
        }
    }
}

TEST(RecordIndex, LookupsFindWhatAScanFindsAfterUndoAndOpen) {
    ProgramFixture f;
    Context& c = f.c;
    auto check = [&](const std::string& step) {
        for (long n = 1; n <= c.store.recordCount(F_LINEA); ++n) {
            const double index = peekRecord<ConnectorRecord>(c.store, F_LINEA, n).LineIndex;
            c.mesa.SearchLineIndex = index;
            FindConnectorByIndex(c);
            ASSERT_EQ(c.mesa.Found, 1) << step;
            ASSERT_EQ(c.store.position(F_LINEA) - 1, scanValue(c.store.file(F_LINEA), index)) << step;
        }
        for (long n = 1; n <= c.store.recordCount(F_GENER); ++n) {
            const std::string key = peekRecord<ElementRecord>(c.store, F_GENER, n).Key.trimmed();
            ASSERT_EQ(PeekElementByKey(c.store, key), scanKey(c.store.file(F_GENER), key)) << step << " " << key;
        }
        c.mesa.SearchLineIndex = c.scene.LINEASCount + 1.0;
        FindConnectorByIndex(c);
        ASSERT_EQ(c.mesa.Found, 0) << step;
    };
    auto press = [&](const std::string& at, int code) {
        c.mesa.SearchKey = at;
        FindElementByKey(c);
        ASSERT_EQ(c.mesa.Found, 1) << at;
        const ElementRecord e = c.store.ElementBuffer;
        c.g.StructureToInsert = code;
        InsertChosenStructure(c, e.X + 400, e.Y + 100);
        check("press " + std::to_string(code) + " at " + at);
    };
    press("1", 7);  // a CASE, its first option, a box in it
    press("2", 1);
    press("2", 4);  // a second option holding an IF
    press("2", 1);  // a third: the options move
    UndoLastChange(c);
    check("undo");
    press("2", 2);
    // A line record whose index another line has, as a damaged file holds it.
    c.g.ProjectPath = f.dir.file("P.TZL");
    ASSERT_TRUE(WriteProjectFile(c));
    ConnectorRecord l = peekRecord<ConnectorRecord>(c.store, F_LINEA, 5);
    l.LineIndex = peekRecord<ConnectorRecord>(c.store, F_LINEA, 2).LineIndex;
    uint8_t bytes[ConnectorRecord::Length];
    l.toBytes(bytes);
    c.store.file(F_LINEA).write(5, bytes);
    check("a line index twice");
    ASSERT_TRUE(LoadProject(c));
    check("opened");
    press("2", 1);
    // Rewrites asked as sideways that change a key or a line's index are
    // made as whole writes: the indexes follow.
    ElementRecord e = peekRecord<ElementRecord>(c.store, F_GENER, 3);
    e.Key = "9";
    e.X += 700;
    uint8_t element[ElementRecord::Length];
    e.toBytes(element);
    ASSERT_TRUE(c.store.putSideways(F_GENER, 3, element));
    l = peekRecord<ConnectorRecord>(c.store, F_LINEA, 4);
    l.LineIndex = c.scene.LINEASCount + 7.0;
    l.X1 += 700;
    l.toBytes(bytes);
    ASSERT_TRUE(c.store.putSideways(F_LINEA, 4, bytes));
    check("sideways writes of a key and of a line's index");
}

// The work files' lookup of a kind record by key with the record the caller
// expects answers what the file's index answers, through every change that
// moves the first of a key: the expected record found first once, then an
// earlier record rewritten to its key, its own key rewritten, the file
// closed and opened, refilled with other records, and all files recreated.
TEST(RecordIndex, KindRecordExpectedByTheElementIsTakenOnlyWhileItIsTheFirstOfItsKey) {
    ProgramFixture f;
    WorkFiles& s = f.c.store;
    const size_t length = static_cast<size_t>(workFileRecordLength(F_IF));
    auto record = [&](const std::string& key) {
        std::vector<uint8_t> r(length, 0);
        std::memset(r.data(), ' ', 55);
        std::memcpy(r.data(), key.data(), key.size());
        return r;
    };
    auto put = [&](long n, const std::string& key) { ASSERT_TRUE(s.putBytes(F_IF, n, record(key).data())); };
    const long base = s.recordCount(F_IF);
    auto check = [&](const std::string& step) {
        for (const std::string key : {"71", "72", "73", "74"})
            for (long likely = 0; likely <= s.recordCount(F_IF) + 1; ++likely)
                ASSERT_EQ(s.firstWithKey(F_IF, key, likely), s.file(F_IF).firstWithKey(key))
                    << step << ": " << key << " expected at " << likely;
    };
    for (int n = 1; n <= 4; ++n) put(base + n, "7" + std::to_string(n));
    check("appended");
    put(base + 1, "73");  // an earlier record now holds the key of record base + 3
    check("an earlier record takes the key");
    put(base + 3, "74");
    check("the record's own key rewritten");
    put(base + 4, "74");  // the same bytes again
    check("rewritten as it was");
    s.close(F_IF);
    check("closed");
    s.open(F_IF);
    check("opened again");
    std::vector<uint8_t> bytes;
    for (const std::string key : {"74", "73", "72", "71"}) {
        const std::vector<uint8_t> r = record(key);
        bytes.insert(bytes.end(), r.begin(), r.end());
    }
    ASSERT_TRUE(s.refill(F_IF, bytes.data(), bytes.size()));
    check("refilled");
    s.recreateAll();
    check("recreated");
    for (int n = 1; n <= 4; ++n) put(n, "7" + std::to_string(5 - n));
    check("filled again");
}

}  // namespace
}  // namespace tz::test
