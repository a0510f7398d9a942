/*
 * Checks that the fixed-width records write exact bytes, that their text fields cut, convert and
 * trim as described, that the work files cache records, keep a read position and write them
 * through to disk, and that the Windows-1252 and UTF-8 conversions round-trip. Each test builds
 * its own records or files and does not depend on the others.
 */
#include <gtest/gtest.h>

#include <string>

#include "state/Records.h"
#include "state/WorkFiles.h"
#include "support/TempDir.h"

using namespace tz;

TEST(Records, FieldBytesAreExact) {
    ElementRecord e;
    e.Key = "1";
    e.X = 150350;
    e.Y = 100;
    e.Kind = 6;
    uint8_t b[ElementRecord::Length];
    e.toBytes(b);
    // The key "1" is followed by blanks up to byte 55, where the X float begins.
    EXPECT_EQ(b[0], 0x31);
    for (int i = 1; i < 55; ++i) EXPECT_EQ(b[i], 0x20) << i;
    EXPECT_EQ(b[55], 0x80);
    EXPECT_EQ(b[56], 0xD3);
    EXPECT_EQ(b[57], 0x12);
    EXPECT_EQ(b[58], 0x48);
    TerminalRecord t;
    t.Width = 500;
    uint8_t tb[TerminalRecord::Length];
    t.toBytes(tb);
    // Width is a little-endian 16-bit value at bytes 57 and 58: 0x01F4 is 500.
    EXPECT_EQ(tb[57], 0xF4);
    EXPECT_EQ(tb[58], 0x01);
}

TEST(Records, RoundTripEveryType) {
    CaseRecord c;
    c.Key = "1:2";
    c.Selector = "a very long selector text";
    c.BranchCount = -3;
    c.NextBranchX = 12345.5f;
    c.Side = "D";
    uint8_t b[CaseRecord::Length];
    c.toBytes(b);
    CaseRecord d;
    d.fromBytes(b);
    // Equality holds with the long selector, so assigning the text already cut it to the field's
    // width in c as well.
    EXPECT_EQ(d, c);
    // The Selector field keeps only its first 15 characters.
    EXPECT_EQ(d.Selector.str(), "a very long sel");
    EXPECT_EQ(d.Key.trimmed(), "1:2");
}

TEST(Records, TextFieldsNeverHoldTheProjectMarks) {
    FixedText<10> t;
    // The bytes 0xAB and 0xBB are stored as '<' and '>'.
    t = std::string("a\xAB" "b\xBB");
    EXPECT_EQ(t.trimmed(), "a<b>");
}

// Blanks go at both ends only, whatever the field's width: the trailing ones
// are taken eight at a time where they fill whole words.
TEST(Records, TrimmedViewTakesBlanksAtEitherEndOnly) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"", ""},
        {std::string(55, ' '), ""},
        {"1" + std::string(54, ' '), "1"},
        {"  1:2 3" + std::string(16, ' '), "1:2 3"},
        {std::string(8, ' ') + "x" + std::string(8, ' ') + "y" + std::string(9, ' '), "x" + std::string(8, ' ') + "y"},
        {"abcdefgh" + std::string(16, ' '), "abcdefgh"},
        {"abcdefghijklmnop", "abcdefghijklmnop"},
        {std::string(7, ' ') + "z", "z"},
        {"aby" + std::string(8, ' '), "aby"},
    };
    // The cases cover the empty string, all blanks, blank runs inside the text that must survive,
    // and trailing runs shorter than, equal to and longer than eight.
    for (const auto& c : cases) EXPECT_EQ(trimmedView(c.in), c.out) << '"' << c.in << '"';
}

TEST(WorkFilesTest, AppendRewriteAndEndOfFile) {
    test::TempDir dir;
    WorkFiles w;
    w.folder = dir.folder();
    w.openAll();
    for (int i = 1; i <= 5; ++i) {
        w.ElementBuffer.Key = std::to_string(i);
        w.ElementBuffer.X = static_cast<float>(i);
        ASSERT_TRUE(w.append(F_GENER));
    }
    EXPECT_EQ(w.recordCount(F_GENER), 5);
    // Each element record takes 73 bytes, with no header or separator between records.
    EXPECT_EQ(w.length(F_GENER), 5 * 73);
    ASSERT_TRUE(w.get(F_GENER, 4));
    // After a read, the position is the record following the one read.
    EXPECT_EQ(w.position(F_GENER), 5);
    w.ElementBuffer.X = 99;
    // putBack rewrites record 4, the one last read, not the record the position now points at; the
    // reads below show that record 5 is unchanged.
    w.putBack(F_GENER);
    w.get(F_GENER, 5);
    EXPECT_EQ(w.ElementBuffer.X, 5);
    w.get(F_GENER, 4);
    EXPECT_EQ(w.ElementBuffer.X, 99);
    // A read past the end sets end of file and leaves the buffer alone.
    EXPECT_FALSE(w.get(F_GENER, 6));
    EXPECT_TRUE(w.eof(F_GENER));
    EXPECT_EQ(w.ElementBuffer.Key.trimmed(), "4");
    // The file on disk holds the same bytes as the cache.
    w.closeAll();
    // Reopening drops the cache, so this read comes from disk.
    w.openAll();
    w.get(F_GENER, 4);
    EXPECT_EQ(w.ElementBuffer.X, 99);
}

#include "platform/CodePage.h"

TEST(CodePageTest, RoundTripAndUtf8Check) {
    const std::string bytes = "Ca\xF1" "a \x80 \xAB";  // Windows-1252: n tilde, euro, left guillemet
    const std::string utf8 = cp1252ToUtf8(bytes);
    EXPECT_EQ(utf8, "Ca\xC3\xB1" "a \xE2\x82\xAC \xC2\xAB");
    EXPECT_EQ(utf8ToCp1252(utf8), bytes);
    EXPECT_TRUE(isValidUtf8(utf8));
    // The raw Windows-1252 bytes are not valid UTF-8, so the check tells the two encodings apart.
    EXPECT_FALSE(isValidUtf8(bytes));
    EXPECT_EQ(utf8ToCp1252("\xE4\xB8\xAD"), "?");  // no Windows-1252 form
}
