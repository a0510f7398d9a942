// A sideways rewrite made in place (the floats a layout moves set where the
// record lies) leaves everything as the rewrite of the whole record does:
// the records in memory and on the disk, positions and end-of-file flags,
// the chart's reach, the indexes by key and by top, the files' shapes and key
// numbers, and the list of writes a reader follows. Where a float lies in a
// record's key, an element's Y or no record, the write is a whole one.
// The list of writes holds each record once, in the order of its first write.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "conversion/LanguageFixture.h"
#include "store/ProjectText.h"
#include "support/ProgramFixture.h"
#include "support/ProgramState.h"

namespace tz::test {
namespace {

constexpr char kSwitch[] =
    "switch (k) {\r\n  case 1:\r\n    a = 1;\r\n    break;\r\n  case 2:\r\n    a = 2;\r\n    break;\r\n}\r\n";

struct SidewaysFixture {
    ProgramFixture f;
    SidewaysFixture() {
        DrawFromStartSymbol(f.c, 4, kSwitch);
        EXPECT_EQ(f.host.shown.back().text, "Conversion Completed");
    }
    WorkFiles& w() { return f.c.store; }
    // The program's state, its folder's name left out.
    std::string state() {
        std::string o = stateOf(f.c);
        const std::string folder = f.dir.folder();
        for (size_t at = o.find(folder); at != std::string::npos; at = o.find(folder, at)) o.erase(at, folder.size());
        return o;
    }
};

// What the lookups and the indexes answer, and what a reader of the write
// list is handed.
std::string lookupsOf(WorkFiles& w) {
    std::string o;
    for (const auto& [key, records] : w.elementsByKey()) {
        o += key + ":";
        for (const long n : records) o += std::to_string(n) + ",";
    }
    float y = 0;
    o += "|" + std::to_string(w.greatestElementY(y)) + std::to_string(y) + "|";
    for (const FileNo f : kWorkFileOrder)
        for (long n = 1; n <= w.recordCount(f); ++n) {
            const uint8_t* rec = w.peek(f, n);
            if (f == F_LINEA) {
                float v;
                std::memcpy(&v, rec, sizeof v);
                o += std::to_string(w.file(f).firstWithValue(v)) + ",";
            } else if (f != F_TRABAUX) {
                o += std::to_string(w.file(f).firstWithKey(
                         trimBlanks(std::string(reinterpret_cast<const char*>(rec), KeyText::width)))) +
                     ",";
            }
        }
    return o;
}

struct Write {
    const char* what;
    FileNo file;
    long record;  // 0: one past the last
    size_t at1;
    float v1;
    size_t at2;
    float v2;
};

TEST(SidewaysWrite, InPlaceLeavesWhatAWholeRewriteLeaves) {
    const Write rows[] = {
        {"an element's X", F_GENER, 2, 55, 4321.5f, 55, 4321.5f},
        {"a line's X1 and X2", F_LINEA, 3, 114, -700.0f, 122, 1400.25f},
        {"a CASE's next option column", F_CASOG, 1, 94, 9100.0f, 94, 9100.0f},
        {"a float in a key", F_GENER, 2, 10, 1.0f, 55, 77.0f},
        {"an element's Y", F_GENER, 2, 55, 77.0f, 59, 1.0e6f},
        {"a float overlapping an element's Y", F_GENER, 2, 57, 3.0e9f, 55, 77.0f},
        {"a float right after an element's Y", F_GENER, 2, 63, 2.0f, 55, 77.0f},
        {"a line's index", F_LINEA, 3, 0, 90.0f, 114, 5.0f},
        {"a line's Y2", F_LINEA, 3, 126, 2.0e6f, 114, 5.0f},
        {"a float at a key's last bytes", F_CASOG, 1, 51, 3.0f, 94, 5.0f},
        {"an element past the end", F_GENER, 0, 55, 100.0f, 55, 100.0f},
        {"a line past the end", F_LINEA, 0, 114, 100.0f, 122, 200.0f},
    };
    for (const Write& r : rows)
        for (const bool held : {false, true}) {
            SCOPED_TRACE(std::string(r.what) + (held ? ", held" : ""));
            SidewaysFixture whole, inPlace;
            const long n = r.record != 0 ? r.record : whole.w().recordCount(r.file) + 1;
            ASSERT_TRUE(n <= whole.w().recordCount(r.file) + 1);
            const uint64_t list[2] = {whole.w().followWrites(), inPlace.w().followWrites()};
            // The same record read by both, so that positions and flags start alike.
            whole.w().get(r.file, 1);
            inPlace.w().get(r.file, 1);
            const uint64_t shape[2] = {whole.w().file(r.file).shape(), inPlace.w().file(r.file).shape()};
            const uint64_t epoch[2] = {whole.w().keyEpoch(r.file), inPlace.w().keyEpoch(r.file)};
            {
                std::vector<uint8_t> bytes(static_cast<size_t>(workFileRecordLength(r.file)), 0);
                if (const uint8_t* now = whole.w().peek(r.file, n)) std::memcpy(bytes.data(), now, bytes.size());
                putF32(bytes.data() + r.at1, r.v1);
                putF32(bytes.data() + r.at2, r.v2);
                std::optional<WriteHold> hold, hold2;
                if (held) hold.emplace(whole.w()), hold2.emplace(inPlace.w());
                EXPECT_TRUE(whole.w().putSideways(r.file, n, bytes.data()));
                EXPECT_TRUE(inPlace.w().putFloatsSideways(r.file, n, r.at1, r.v1, r.at2, r.v2));
            }
            EXPECT_TRUE(whole.state() == inPlace.state());
            EXPECT_EQ(lookupsOf(whole.w()), lookupsOf(inPlace.w()));
            EXPECT_EQ(whole.w().file(r.file).shape() != shape[0], inPlace.w().file(r.file).shape() != shape[1]);
            EXPECT_EQ(whole.w().keyEpoch(r.file) != epoch[0], inPlace.w().keyEpoch(r.file) != epoch[1]);
            std::vector<WorkFiles::WrittenRecord> written[2];
            EXPECT_TRUE(whole.w().writtenSince(list[0], written[0]));
            EXPECT_TRUE(inPlace.w().writtenSince(list[1], written[1]));
            ASSERT_EQ(written[0].size(), written[1].size());
            for (size_t i = 0; i < written[0].size(); ++i) {
                EXPECT_EQ(written[0][i].file, written[1][i].file);
                EXPECT_EQ(written[0][i].record, written[1][i].record);
            }
        }
}

// The list hands each record over once, in the order of its first write since
// the last handing over; a new list or a handing over starts anew. Every
// write counts toward the list's bound, listed or not.
TEST(SidewaysWrite, TheWriteListHoldsEachRecordOnce) {
    SidewaysFixture s;
    WorkFiles& w = s.w();
    auto listed = [&](uint64_t list) {
        std::vector<WorkFiles::WrittenRecord> out;
        std::string o = w.writtenSince(list, out) ? "" : "cannot tell";
        for (const WorkFiles::WrittenRecord& r : out)
            o += std::to_string(r.file) + ":" + std::to_string(r.record) + " ";
        return o;
    };
    auto moveX = [&](long n) { w.putFloatsSideways(F_GENER, n, 55, 10.0f * static_cast<float>(n), 55, 10.0f); };
    auto moveLine = [&](long n) { w.putFloatsSideways(F_LINEA, n, 114, 1.0f, 122, 2.0f); };
    uint64_t list = w.followWrites();
    moveX(3), moveLine(2), moveX(3), w.get(F_GENER, 1), w.put(F_GENER, 1), moveLine(2), moveX(2), w.put(F_GENER, 3);
    EXPECT_EQ(listed(list), "1:3 9:2 1:1 1:2 ");
    EXPECT_EQ(listed(list), "");
    moveX(2), moveX(3), moveX(2);
    EXPECT_EQ(listed(list), "1:2 1:3 ");
    moveX(3);
    list = w.followWrites();
    moveX(3);
    EXPECT_EQ(listed(list), "1:3 ");
    // The bound: the writes of one record, many times over (held, so that
    // the disk is written once).
    WriteHold held(w);
    for (size_t i = 0; i < (size_t{1} << 20); ++i) moveX(2);
    EXPECT_EQ(listed(list), "1:2 ");
    for (size_t i = 0; i <= (size_t{1} << 20); ++i) moveX(2);
    EXPECT_EQ(listed(list), "cannot tell");
    list = w.followWrites();
    moveX(1);
    EXPECT_EQ(listed(list), "1:1 ");
}

}  // namespace
}  // namespace tz::test
