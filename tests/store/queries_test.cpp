// Lookups and range queries: results and the state they leave behind (Found,
// SearchKey, buffers, file positions), which every editing routine relies on.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "store/Queries.h"
#include "support/ChartBuilder.h"
#include "support/QueryOracles.h"
#include "support/ProgramFixture.h"

using namespace tz;
using tz::test::ChartBuilder;
using namespace tz::test;  // the whole-file queries
using K = tz::test::ChartBuilder;

namespace {

struct El {
    std::string key;
    int kind;
    float x, y;
    int16_t width = 500;
};

struct Fixture : test::ProgramFixture {
    ChartBuilder b;
    explicit Fixture(const std::vector<El>& els = {}) : ProgramFixture(test::Folder::Bare), b(c) {
        for (const El& e : els) {
            auto h = b.element(e.key, e.kind, e.x, e.y);
            if (e.width != 500) h.width(e.width);
        }
    }
    WorkFiles& s() { return c.store; }
    Mesa& m() { return c.mesa; }
    // Loads an element into ElementBuffer as a caller would before a range query.
    void load(const std::string& key) { b.select(key); }
    std::string bufferKey() { return c.store.ElementBuffer.Key.trimmed(); }
};

std::string pad(const std::string& k) { return k + std::string(55 - k.size(), ' '); }

// A literal record-by-record element scan, as a reference for the fast one.
struct ScanState {
    int16_t found;
    ElementRecord buffer;
    long position;
    bool eof;
    bool operator==(const ScanState&) const = default;
};
ScanState referenceFind(WorkFiles& s, const std::string& key) {
    ScanState st{0, {}, 0, false};
    std::string k = trimBlanks(key);
    bool got = s.get(F_GENER, 1);
    if (!k.empty()) {
        while (got) {
            if (s.ElementBuffer.Key.trimmed() == k) {
                st.found = 1;
                break;
            }
            got = s.getNext(F_GENER);
        }
    }
    st.buffer = s.ElementBuffer;
    st.position = s.position(F_GENER);
    st.eof = s.eof(F_GENER);
    return st;
}

}  // namespace

// ---------------------------------------------------------------------------
// FindElementByKey and FindConvertFromElement

TEST(FindElementByKeyTest, HitsMissesAndEmptyKeys) {
    Fixture f({{"2", K::Process, 150350, 800},
               {"3", K::While, 150350, 1500},
               {"31", K::Process, 150350, 2200},
               {"2", K::If, 150350, 9999},  // a duplicate key later in the file
               {"52", K::Process, 150350, 2900}});
    // A stored key with leading blanks still compares trimmed.
    f.b.at("31").edit([](ElementRecord& r) { r.Key = "  7"; });
    const long last = 6;

    struct Case {
        std::string searchKey;
        int16_t found;
        std::string bufferKey;
        long position;
        bool eof;
    } cases[] = {
        {"", 0, "1", 2, false},              // no scan: record 1, file at record 2
        {std::string(55, ' '), 0, "1", 2, false},
        {"52", 1, "52", 7, false},
        {pad("52"), 1, "52", 7, false},
        {"  52 ", 1, "52", 7, false},
        {"2", 1, "2", 3, false},             // the first of two equal keys
        {"7", 1, "7", 5, false},
        {"9", 0, "52", last + 2, true},      // a miss ends at end of file; the buffer keeps the last record
        {"5", 0, "52", last + 2, true},      // a prefix is not a match
        {"52\t", 0, "52", last + 2, true},   // only blanks are trimmed
        {"521", 0, "52", last + 2, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("SearchKey '" + k.searchKey + "'");
        f.m().Found = k.found ? 0 : 1;  // must be overwritten either way
        f.m().SearchKey = k.searchKey;
        FindElementByKey(f.c);
        EXPECT_EQ(f.m().Found, k.found);
        EXPECT_EQ(f.bufferKey(), k.bufferKey);
        EXPECT_EQ(f.s().position(F_GENER), k.position);
        EXPECT_EQ(f.s().eof(F_GENER), k.eof);
        EXPECT_EQ(f.m().SearchKey, k.searchKey);  // the input is never changed
    }
}

TEST(PeekElementByKeyTest, FindsTheFirstRecordWithTheKeyAndChangesNothing) {
    Fixture f({{"2", K::Process, 150350, 800},
               {"3", K::While, 150350, 1500},
               {"2", K::If, 150350, 9999},  // a duplicate key later in the file
               {"52", K::Process, 150350, 2900}});
    f.b.at("3").edit([](ElementRecord& r) { r.Key = "  7"; });
    f.load("52");
    f.m().SearchKey = "x";
    f.m().Found = 5;
    const ElementRecord buffer = f.s().ElementBuffer;

    struct Case {
        std::string key;
        long record;  // 0: none
        float y;
    } cases[] = {
        {"2", 2, 800}, {" 52  ", 5, 2900}, {"7", 3, 1500}, {"1", 1, 100},
        {"5", 0, 0},   {"521", 0, 0},      {"", 0, 0},     {"   ", 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("key '" + k.key + "'");
        ElementRecord out;
        EXPECT_EQ(PeekElementByKey(f.s(), k.key, &out), k.record);
        if (k.record) EXPECT_EQ(out.Y, k.y);
        EXPECT_EQ(PeekElementByKey(f.s(), k.key), k.record);
        EXPECT_EQ(f.s().ElementBuffer, buffer);
        EXPECT_EQ(f.s().position(F_GENER), 6);
        EXPECT_EQ(f.m().SearchKey, "x");
        EXPECT_EQ(f.m().Found, 5);
    }
}

TEST(FindElementByKeyTest, AHitCanBeWrittenBackInPlace) {
    Fixture f({{"2", K::Process, 150350, 800}, {"3", K::Process, 150350, 1500}});
    f.m().SearchKey = "2";
    FindElementByKey(f.c);
    f.s().ElementBuffer.Y = 4321;
    f.s().putBack(F_GENER);
    EXPECT_EQ(f.b.readElement(2).Y, 4321);
    EXPECT_EQ(f.b.readElement(3).Y, 1500);
}

TEST(FindElementByKeyTest, LeavesExactlyWhatARecordByRecordScanLeaves) {
    std::vector<El> els;
    for (char a = '2'; a <= '9'; ++a) {
        els.push_back({std::string(1, a), K::While, 150350, 800});
        for (char b = '1'; b <= '4'; ++b) els.push_back({std::string{a, b}, K::Process, 150350, 1500});
    }
    Fixture f(els);
    std::vector<std::string> keys = {"", " ", "1", "x", "99", "45 ", " 45", "451", pad("9")};
    for (const El& e : els) keys.push_back(e.key);
    for (const std::string& key : keys) {
        SCOPED_TRACE("key '" + key + "'");
        f.s().ElementBuffer.Key = "stale";
        ScanState want = referenceFind(f.s(), key);
        f.s().ElementBuffer.Key = "stale";
        f.s().setPosition(F_GENER, 1);
        f.m().SearchKey = key;
        FindElementByKey(f.c);
        ScanState got{f.m().Found, f.s().ElementBuffer, f.s().position(F_GENER), f.s().eof(F_GENER)};
        EXPECT_EQ(got, want);
    }
}

TEST(FindConvertFromElementTest, LooksUpConvertFromKeyAndLeavesFoundAlone) {
    Fixture f({{"2", K::Process, 150350, 800}, {"3", K::Process, 150350, 1500}});
    f.m().Found = 7;
    f.m().SearchKey = "2";
    f.c.g.ConvertFromKey = "3";
    FindConvertFromElement(f.c);
    EXPECT_EQ(f.bufferKey(), "3");
    EXPECT_EQ(f.s().position(F_GENER), 4);
    EXPECT_EQ(f.m().Found, 7);
    f.c.g.ConvertFromKey = "8";
    FindConvertFromElement(f.c);
    EXPECT_TRUE(f.s().eof(F_GENER));
    EXPECT_EQ(f.m().Found, 7);
    f.c.g.ConvertFromKey = "";
    FindConvertFromElement(f.c);
    EXPECT_EQ(f.bufferKey(), "1");
    EXPECT_EQ(f.s().position(F_GENER), 2);
}

// ---------------------------------------------------------------------------
// FindKindRecord and FindKindRecordByAltKey

TEST(FindKindRecordTest, EachTagSearchesItsOwnFile) {
    Fixture f({{"2", K::Process, 150350, 800},
               {"3", K::If, 150350, 1500},
               {"4", K::While, 150350, 2200},
               {"5", K::Repeat, 150350, 2900},
               {"6", K::Case, 150350, 3600},
               {"61", K::Option, 150100, 4300},
               {"7", K::For, 150350, 5000},
               {"8", K::End, 149950, 5700}});
    struct Case {
        const char* tag;
        const char* key;
        FileNo file;
    } cases[] = {{"tr", "2", F_TRABAJ}, {"if", "3", F_IF},   {"wh", "4", F_WHILE},  {"re", "5", F_REPIT},
                 {"ca", "6", F_CASOG},  {"op", "61", F_CASOE}, {"po", "7", F_FOR}, {"in", "8", F_INIFI}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.tag);
        f.m().Found = 0;
        f.m().KindTag = k.tag;
        f.m().KindRecordKey = pad(k.key);
        FindKindRecord(f.c);
        EXPECT_EQ(f.m().Found, 1);
        EXPECT_EQ(f.s().position(k.file), 3);  // record 2, after the blank (or start) record 1
        WorkFiles& s = f.s();
        std::string got;
        switch (k.file) {
            case F_TRABAJ: got = s.ProcessBuffer.Key.trimmed(); break;
            case F_IF: got = s.IfBuffer.Key.trimmed(); break;
            case F_WHILE: got = s.WhileBuffer.Key.trimmed(); break;
            case F_REPIT: got = s.RepeatBuffer.Key.trimmed(); break;
            case F_CASOG: got = s.CaseBuffer.Key.trimmed(); break;
            case F_CASOE: got = s.CaseOptionBuffer.Key.trimmed(); break;
            case F_FOR: got = s.ForBuffer.Key.trimmed(); break;
            case F_INIFI: got = s.TerminalBuffer.Key.trimmed(); break;
            default: break;
        }
        EXPECT_EQ(got, k.key);
    }
}

TEST(FindKindRecordTest, BlankKeysMissesAndUnknownTags) {
    Fixture f({{"2", K::If, 150350, 800}, {"3", K::If, 150350, 1500}});
    WorkFiles& s = f.s();

    // No emptiness test: a blank key finds the blank record 1.
    f.m().KindTag = "if";
    f.m().KindRecordKey = "";
    f.m().Found = 0;
    FindKindRecord(f.c);
    EXPECT_EQ(f.m().Found, 1);
    EXPECT_EQ(s.IfBuffer.Key.str(), std::string(55, ' '));
    EXPECT_EQ(s.position(F_IF), 2);

    // "INIFI.DAT" has no blank record: the scan passes the start symbol and misses.
    f.m().KindTag = "in";
    FindKindRecord(f.c);
    EXPECT_EQ(f.m().Found, 0);
    EXPECT_TRUE(s.eof(F_INIFI));
    EXPECT_EQ(s.position(F_INIFI), 3);
    EXPECT_EQ(s.TerminalBuffer.Key.trimmed(), "1");  // the last record read

    // A miss in "IF.DAT".
    f.m().KindTag = "if";
    f.m().KindRecordKey = "4";
    f.m().Found = 1;
    FindKindRecord(f.c);
    EXPECT_EQ(f.m().Found, 0);
    EXPECT_TRUE(s.eof(F_IF));
    EXPECT_EQ(s.position(F_IF), 5);

    // A tag outside the table reads nothing and keeps Found, whatever it was.
    for (const char* tag : {"IF", "if ", "iff", "", "i"}) {
        for (int16_t before : {0, 1}) {
            SCOPED_TRACE(std::string("tag '") + tag + "'");
            f.m().KindTag = tag;
            f.m().KindRecordKey = "3";
            f.m().Found = before;
            s.IfBuffer.Key = "untouched";
            s.setPosition(F_IF, 2);
            FindKindRecord(f.c);
            EXPECT_EQ(f.m().Found, before);
            EXPECT_EQ(s.IfBuffer.Key.trimmed(), "untouched");
            EXPECT_EQ(s.position(F_IF), 2);
        }
    }
}

TEST(FindKindRecordTest, AltKeyLeavesKindRecordKeyAlone) {
    Fixture f({{"2", K::While, 150350, 800}, {"3", K::While, 150350, 1500}});
    f.m().KindTag = "wh";
    f.m().KindRecordKey = "2";
    f.m().AltKindRecordKey = "3";
    FindKindRecordByAltKey(f.c);
    EXPECT_EQ(f.m().Found, 1);
    EXPECT_EQ(f.s().WhileBuffer.Key.trimmed(), "3");
    EXPECT_EQ(f.m().KindRecordKey, "2");
    FindKindRecord(f.c);
    EXPECT_EQ(f.s().WhileBuffer.Key.trimmed(), "2");
}

// ---------------------------------------------------------------------------
// Connector lookups

TEST(ConnectorLookupTest, FindConnectorByIndex) {
    Fixture f;
    // An empty "LINEA.DAT" ends at once.
    f.m().SearchLineIndex = 1;
    f.m().Found = 1;
    FindConnectorByIndex(f.c);
    EXPECT_EQ(f.m().Found, 0);
    EXPECT_TRUE(f.s().eof(F_LINEA));

    f.b.line(3, "2", "3", 0, 0, 0, 0).line(7, "3", "4", 0, 0, 0, 0).line(9, "4", "5", 0, 0, 0, 0);
    struct Case {
        double index;
        int16_t found;
        long position;
    } cases[] = {{7, 1, 3}, {9, 1, 4}, {7.5, 0, 5}, {0, 0, 5} /* unset: no record has index 0 */};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.index);
        f.m().SearchLineIndex = k.index;
        FindConnectorByIndex(f.c);
        EXPECT_EQ(f.m().Found, k.found);
        EXPECT_EQ(f.s().position(F_LINEA), k.position);
        if (k.found) EXPECT_EQ(f.s().ConnectorBuffer.LineIndex, static_cast<float>(k.index));
    }
}

TEST(ConnectorLookupTest, FindLineAfterWhileAndFor) {
    Fixture f;
    f.b.line(8, "2", "", 0, 0, 0, 0)   // another owner's line
        .line(3, "5", "", 0, 0, 0, 0)
        .line(9, "5", "", 0, 0, 0, 0)
        .line(6, "5", "", 0, 0, 0, 0);
    f.m().LineOwnerKey = pad("5");
    f.s().WhileBuffer.FalseLine = 5;
    f.s().ForBuffer.FalseLine = 100;
    FindLineAfterWhile(f.c);
    EXPECT_EQ(f.m().Found, 1);
    EXPECT_EQ(f.s().ConnectorBuffer.LineIndex, 9);  // first in file order, not the smallest
    EXPECT_EQ(f.s().position(F_LINEA), 4);

    // The FOR variant reads ForBuffer's FalseLine.
    FindLineAfterFor(f.c);
    EXPECT_EQ(f.m().Found, 0);
    EXPECT_TRUE(f.s().eof(F_LINEA));
    f.s().ForBuffer.FalseLine = 8;
    FindLineAfterFor(f.c);
    EXPECT_EQ(f.m().Found, 1);
    EXPECT_EQ(f.s().ConnectorBuffer.LineIndex, 9);

    // Only lines up to the exit line: nothing qualifies.
    f.s().WhileBuffer.FalseLine = 9;
    FindLineAfterWhile(f.c);
    EXPECT_EQ(f.m().Found, 0);
}

// The lines grouped by owner answer each lookup as the scan from record 1
// does: the same line, buffer, position and end of file, for owners with many
// lines, none, padded with leading blanks, and false lines on either side.
TEST(ConnectorLookupTest, LinesByOwnerAgreesWithTheScan) {
    Fixture f;
    std::mt19937 rng(4711);
    const char* owners[] = {"2", "5", " 5", "21", "211", "3", "5 "};
    for (int i = 0; i < 300; ++i)
        f.b.line(static_cast<int>(rng() % 60) + 1, owners[rng() % 7], "", 0, 0, 0, 0);
    const LinesByOwner grouped(f.s());
    for (const std::string owner : {"2", "5", " 5", "21", "211", "3", "4", "", "21 "}) {
        for (float falseLine : {-1.0f, 0.0f, 7.0f, 30.5f, 59.0f, 60.0f, 1e9f}) {
            SCOPED_TRACE(owner + " " + std::to_string(falseLine));
            f.s().WhileBuffer.FalseLine = falseLine;
            f.m().LineOwnerKey = pad(owner);
            FindLineAfterWhile(f.c);
            const int16_t found = f.m().Found;
            const ConnectorRecord line = f.s().ConnectorBuffer;
            const long position = f.s().position(F_LINEA);
            const bool eof = f.s().eof(F_LINEA);
            // Something else read in between, as a pass does.
            f.s().get(F_LINEA, 1 + static_cast<long>(rng() % 300));
            grouped.findLineAfterWhile(f.c);
            EXPECT_EQ(f.m().Found, found);
            EXPECT_TRUE(f.s().ConnectorBuffer == line);
            EXPECT_EQ(f.s().position(F_LINEA), position);
            EXPECT_EQ(f.s().eof(F_LINEA), eof);
        }
    }
}

// A grouping kept from one pass to the next and brought in step again
// answers as one made afresh: after lines are added, and after a line it
// holds changes its owner or the file is cut short.
TEST(ConnectorLookupTest, RefreshedLinesByOwnerAgreesWithTheScan) {
    Fixture f;
    std::mt19937 rng(815);
    const char* owners[] = {"2", "5", "21", "211", "3"};
    auto addLines = [&](int n) {
        for (int i = 0; i < n; ++i) f.b.line(static_cast<int>(rng() % 40) + 1, owners[rng() % 5], "", 0, 0, 0, 0);
    };
    // The grouping `grouped` answers each owner's lines after a WHILE as the
    // scan of the file does, for each false line.
    auto agreesFor = [&](const LinesByOwner& grouped, const std::vector<std::string>& ownerKeys,
                         const std::vector<float>& falseLines, const char* step) {
        for (const std::string& owner : ownerKeys)
            for (float falseLine : falseLines) {
                SCOPED_TRACE(std::string(step) + ": " + owner + " " + std::to_string(falseLine));
                f.s().WhileBuffer.FalseLine = falseLine;
                f.m().LineOwnerKey = pad(owner);
                FindLineAfterWhile(f.c);
                const int16_t found = f.m().Found;
                const long position = f.s().position(F_LINEA);
                grouped.findLineAfterWhile(f.c);
                EXPECT_EQ(f.m().Found, found);
                EXPECT_EQ(f.s().position(F_LINEA), position);
            }
    };
    auto agrees = [&](const LinesByOwner& grouped, const char* step) {
        agreesFor(grouped, {"2", "5", "21", "211", "3", "4"}, {0.0f, 7.0f, 20.0f, 39.0f}, step);
    };
    addLines(60);
    LinesByOwner grouped(f.s());
    addLines(25);
    grouped.refresh(f.s());
    agrees(grouped, "lines added");
    // Each line of owner "5" now belongs to "4", and the reverse.
    for (long n = 1; n <= f.s().recordCount(F_LINEA); ++n) {
        f.s().get(F_LINEA, n);
        const std::string owner = f.s().ConnectorBuffer.OwnerKey.trimmed();
        if (owner != "5" && owner != "4") continue;
        f.s().ConnectorBuffer.OwnerKey = std::string(owner == "5" ? "4" : "5");
        f.s().put(F_LINEA, n);
    }
    grouped.refresh(f.s());
    agrees(grouped, "owners changed");
    // Owners of the field's whole width that differ in their last character
    // only, then each line of one given the other: a change that leaves the
    // file's key field (the index and the owner's first characters) as it was.
    const std::string longOwners[] = {std::string(54, '2') + "1", std::string(54, '2') + "3"};
    for (int i = 0; i < 12; ++i)
        f.b.line(static_cast<int>(rng() % 40) + 1, longOwners[i % 2].c_str(), "", 0, 0, 0, 0);
    grouped.refresh(f.s());
    auto agreesLong = [&](const char* step) {
        agreesFor(grouped, {longOwners[0], longOwners[1]}, {0.0f, 20.0f}, step);
    };
    agreesLong("long owners added");
    for (long n = 1; n <= f.s().recordCount(F_LINEA); ++n) {
        f.s().get(F_LINEA, n);
        const std::string owner = f.s().ConnectorBuffer.OwnerKey.trimmed();
        if (owner != longOwners[0] && owner != longOwners[1]) continue;
        f.s().ConnectorBuffer.OwnerKey = owner == longOwners[0] ? longOwners[1] : longOwners[0];
        f.s().put(F_LINEA, n);
    }
    grouped.refresh(f.s());
    agreesLong("long owners swapped");
    // The file cut back to its first 30 lines.
    std::vector<uint8_t> bytes(f.s().peek(F_LINEA, 1), f.s().peek(F_LINEA, 1) + 30 * ConnectorRecord::Length);
    f.s().beginRefill();
    f.s().refill(F_LINEA, bytes.data(), bytes.size());
    grouped.refresh(f.s());
    agrees(grouped, "file cut short");
}

TEST(ExtraeirenTest, StripsLeadingBlanksAndControls) {
    test::TestHost host;
    Context c(host, ProgramRequests{});  // the queries ask nothing of the layers above
    struct Case {
        std::string in, out;
    } cases[] = {
        {"   x = 1 ", "x = 1 "}, {"\tA", "A"},       {"     ", ""},         {"", ""},
        {"\r\nabc", "abc"},    {"\x01\x1F" "b\t", "b\t"}, {"\x7F" "a", "\x7F" "a"}, {"\xA0" "b", "\xA0" "b"},
    };
    for (const Case& k : cases) {
        c.g.StripInput = k.in;
        c.g.StripResult = "stale";
        extraeiren(c);
        EXPECT_EQ(c.g.StripResult, k.out) << "input '" << k.in << "'";
        EXPECT_EQ(c.g.StripInput, k.in);
    }
}

// ---------------------------------------------------------------------------
// FindBranchSide

TEST(FindBranchSideTest, NearestIfSideOfTheElement) {
    Fixture f({{"2", K::Process, 150350, 800},
               {"5", K::If, 150350, 1500},
               {"511", K::Process, 151050, 2200},
               {"521", K::Case, 149650, 2200},   // CASE on the false side of IF 5
               {"5211", K::Option, 149400, 2900},
               {"52111", K::Process, 149650, 3600},
               {"522", K::If, 149650, 4300},     // IF on the false side of IF 5
               {"52211", K::If, 150350, 5000},   // IF on the true side of IF 522
               {"6", K::While, 150350, 5700},
               {"61", K::Process, 150350, 6400}});
    struct Case {
        std::string element, side, prefix, bufferKey;
        int16_t found;
    } cases[] = {
        {"511", "derecha", "51", "5", 1},
        {"52111", "izquierda", "52", "5", 1},   // past the option and the CASE head
        {"521", "izquierda", "52", "5", 1},
        {"52211", "derecha", "5221", "522", 1}, // the outer side is not examined
        {"61", "keep", "keep", "1", 0},         // WHILE body on the top level: no side
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.element);
        f.load(k.element);
        f.m().BranchSide = "keep";
        f.m().SidePrefixKey = "keep";
        FindBranchSide(f.c);
        EXPECT_EQ(f.m().BranchSide, k.side);
        EXPECT_EQ(f.m().SidePrefixKey, k.prefix);
        EXPECT_EQ(f.bufferKey(), k.bufferKey);
        EXPECT_EQ(f.s().position(F_GENER), f.b.recordOf(k.bufferKey) + 1);
        EXPECT_EQ(f.m().Found, k.found);
        EXPECT_EQ(f.m().SearchKey, "");
    }
}

TEST(FindBranchSideTest, TopLevelElementsOnlySetFoundAndSearchKey) {
    Fixture f({{"2", K::Process, 150350, 800}});
    for (const char* key : {"1", "2"}) {
        SCOPED_TRACE(key);
        f.load(key);
        long pos = f.s().position(F_GENER);
        f.m().Found = 0;
        f.m().SearchKey = "x";
        f.m().BranchSide = "";
        FindBranchSide(f.c);
        EXPECT_EQ(f.m().Found, 1);
        EXPECT_EQ(f.m().SearchKey, "1");
        EXPECT_EQ(f.m().BranchSide, "");
        EXPECT_EQ(f.bufferKey(), key);
        EXPECT_EQ(f.s().position(F_GENER), pos);
    }
}

// ---------------------------------------------------------------------------
// Loop counts and extents

TEST(RangeQueryTest, LoopCountsOverAStructureAndItsContents) {
    Fixture f({{"4", K::While, 150350, 800},
               {"5", K::While, 150350, 1500},
               {"51", K::Repeat, 150350, 2200},
               {"511", K::Process, 150350, 2900},
               {"52", K::For, 150350, 3600},
               {"53", K::Process, 150350, 4300},
               {"6", K::While, 150350, 5000},
               {"7", K::For, 150350, 5700}});
    const long records = 9;
    struct Case {
        std::string start, rangeEnd;
        int loops, fors;
    } cases[] = {
        {"5", "6", 2, 1},   // the WHILE counts itself
        {"51", "52", 1, 0},
        {"5", "", 0, 0},    // an empty end: nothing is in range
        {"5", "5", 0, 0},   // an end not above the start: nothing either
        {"5", "4", 0, 0},
        {"4", "8", 4, 2},
        {"5", pad("6"), 2, 1},  // the end is trimmed
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.start + " .. " + k.rangeEnd);
        f.m().RangeEnd = k.rangeEnd;
        f.m().SearchKey = "kept";
        f.m().Found = 5;
        f.load(k.start);
        CountLoopsInRange(f.c);
        EXPECT_EQ(f.m().LoopCount, k.loops);
        EXPECT_TRUE(f.s().eof(F_GENER));
        EXPECT_EQ(f.s().position(F_GENER), records + 2);
        f.load(k.start);
        f.m().LoopCount = 99;
        CountForsInRange(f.c);
        EXPECT_EQ(f.m().LoopCount, k.fors);
        EXPECT_TRUE(f.s().eof(F_GENER));
        EXPECT_EQ(f.m().SearchKey, "kept");
        EXPECT_EQ(f.m().Found, 5);
    }
}

TEST(RangeQueryTest, KeysCompareAsUnsignedCharacterCodes) {
    // Keys past the tenth sibling use characters above 127; they sort after ':'.
    Fixture f({{"5", K::While, 150350, 800}, {"51", K::While, 150350, 1500}, {"5\xA0", K::While, 150350, 2200}});
    f.m().RangeEnd = "5:";
    f.load("5");
    CountLoopsInRange(f.c);
    EXPECT_EQ(f.m().LoopCount, 2);
    f.m().RangeEnd = "6";
    f.load("5");
    CountLoopsInRange(f.c);
    EXPECT_EQ(f.m().LoopCount, 3);
    f.m().SearchKey = "5\xA0";
    FindElementByKey(f.c);
    EXPECT_EQ(f.m().Found, 1);
    EXPECT_EQ(f.s().position(F_GENER), 5);
}

TEST(RangeQueryTest, ExtentsOfAWhileWithAnIfInside) {
    // A WHILE at X 1000 whose body holds a box and an IF at 1000, the IF with
    // one box on its false side at X 300.
    Fixture f({{"5", K::While, 1000, 800},
               {"51", K::Process, 1000, 1500},
               {"52", K::If, 1000, 2200},
               {"5221", K::Process, 300, 2900},
               {"6", K::Process, 9000, 3600}});
    f.m().RangeEnd = "6";
    f.load("5");
    FindRightExtent(f.c);
    EXPECT_FLOAT_EQ(f.m().RightExtent, 1250);
    EXPECT_TRUE(f.s().eof(F_GENER));
    // Each kind buffer holds its last record in range, its file positioned after it.
    EXPECT_EQ(f.s().WhileBuffer.Key.trimmed(), "5");
    EXPECT_EQ(f.s().IfBuffer.Key.trimmed(), "52");
    EXPECT_EQ(f.s().ProcessBuffer.Key.trimmed(), "5221");
    EXPECT_EQ(f.s().position(F_TRABAJ), 4);

    f.load("5");
    FindLeftExtent(f.c);
    EXPECT_FLOAT_EQ(f.m().LeftExtent, 50);  // 750 from the WHILE, 300 from the IF, 50 from the box
    EXPECT_TRUE(f.s().eof(F_GENER));

    // An empty range gives the starting X.
    f.m().RangeEnd = "";
    f.load("5");
    FindRightExtent(f.c);
    f.load("5");
    FindLeftExtent(f.c);
    EXPECT_FLOAT_EQ(f.m().RightExtent, 1000);
    EXPECT_FLOAT_EQ(f.m().LeftExtent, 1000);
}

TEST(RangeQueryTest, ExtentHalfWidthsAndLeftSteps) {
    // An odd width gives a half; an option and an end symbol reuse the last half-width.
    Fixture f({{"5", K::If, 1000, 800, 901},
               {"51", K::Option, 2000, 1500},
               {"52", K::Process, 1100, 2200, 300},
               {"53", K::End, 1400, 2900}});
    f.m().RangeEnd = "6";
    f.load("5");
    FindRightExtent(f.c);
    EXPECT_FLOAT_EQ(f.m().RightExtent, 2450.5f);
    f.m().RangeEnd = "54";
    f.load("52");
    FindRightExtent(f.c);
    EXPECT_FLOAT_EQ(f.m().RightExtent, 1550);  // 1100 + 150, then the end symbol 1400 + 150

    // The left step compares X itself, not X - 250: an element less than 250
    // to the right of LeftExtent does not lower it.
    Fixture g({{"5", K::Process, 1000, 800}, {"51", K::Process, 800, 1500}, {"52", K::Process, 600, 2200}});
    g.m().RangeEnd = "6";
    g.load("5");
    FindLeftExtent(g.c);
    EXPECT_FLOAT_EQ(g.m().LeftExtent, 350);  // 750; 800 > 750 keeps it; 600 <= 750 gives 350
}

// ---------------------------------------------------------------------------
// FindSubtreeRightX

TEST(FindSubtreeRightXTest, RightmostDescendantOfACase) {
    struct Case {
        const char* name;
        std::vector<El> els;
        std::string subtreeKey;
        int32_t want;
    } cases[] = {
        {"rightmost is an IF",
         {{"5", K::Case, 5000, 800}, {"51", K::Option, 1000, 1500}, {"511", K::Process, 1500, 2200},
          {"52", K::Option, 2000, 1500}, {"521", K::If, 2400, 2200}, {"6", K::Process, 9000, 2900}},
         pad("5"), 3100},
        {"an equal X later in the file decides",
         {{"5", K::Case, 5000, 800}, {"51", K::Option, 1000, 1500}, {"511", K::If, 2400, 2200},
          {"512", K::Process, 2400, 2900}},
         pad("5"), 2400},
        {"the head itself never counts", {{"5", K::Case, 5000, 800}}, pad("5"), 0},
        {"an unpadded key excludes the head too", {{"5", K::Case, 5000, 800}, {"51", K::Option, 100, 1500}}, "5", 100},
        {"halves round to even", {{"5", K::Case, 0, 800}, {"51", K::Option, 2400.5f, 1500}}, pad("5"), 2400},
        {"halves round to even, upwards", {{"5", K::Case, 0, 800}, {"51", K::Option, 2401.5f, 1500}}, pad("5"), 2402},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Fixture f(k.els);
        f.m().SubtreeKey = k.subtreeKey;
        f.m().SubtreeRightX = -1;
        FindSubtreeRightX(f.c);
        EXPECT_EQ(f.m().SubtreeRightX, k.want);
        EXPECT_TRUE(f.s().eof(F_GENER));
    }
}

TEST(FindSubtreeRightXTest, EmptyKeyAnswersZeroWithoutReading) {
    Fixture f({{"5", K::Case, 5000, 800}, {"51", K::Option, 1000, 1500}});
    for (const std::string& key : std::vector<std::string>{"", "   ", std::string(55, ' ')}) {
        f.load("5");
        f.m().SubtreeKey = key;
        f.m().SubtreeRightX = 77;
        FindSubtreeRightX(f.c);
        EXPECT_EQ(f.m().SubtreeRightX, 0);
        EXPECT_EQ(f.bufferKey(), "5");
        EXPECT_EQ(f.s().position(F_GENER), 3);
        EXPECT_FALSE(f.s().eof(F_GENER));
    }
}

// ---------------------------------------------------------------------------
// FindChartBottom

TEST(FindChartBottomTest, GreatestTopAndTheElementReadAgain) {
    Fixture f({{"2", K::Process, 150350, 800}, {"3", K::Process, 150350, 1500.5f}, {"4", K::Process, 150350, 1200}});
    f.load("2");
    f.s().ElementBuffer.X = 1;  // an unsaved change is lost
    FindChartBottom(f.c);
    EXPECT_EQ(f.m().ChartBottom, 1500);  // 1500.5 rounds to the even neighbour
    EXPECT_EQ(f.bufferKey(), "2");
    EXPECT_EQ(f.s().ElementBuffer.X, 150350);
    EXPECT_EQ(f.s().position(F_GENER), 3);
    EXPECT_EQ(f.m().SearchKey, pad("2"));
    EXPECT_EQ(f.m().Found, 1);

    // With the start symbol selected (Y 100 is not the bottom).
    f.load("1");
    FindChartBottom(f.c);
    EXPECT_EQ(f.m().ChartBottom, 1500);
    EXPECT_EQ(f.bufferKey(), "1");
    EXPECT_EQ(f.s().position(F_GENER), 2);
}
