// The field places the loading and the walks read in place agree with the
// records' own layout, and the key helpers agree with the plain forms they
// stand for, on keys of every length and on bytes around the blank.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "state/Records.h"
#include "store/KeyOrder.h"
#include "store/RecordBytes.h"

namespace tz::test {
namespace {

// Sizes the buffer to the record type's fixed Length and lets the record write its own bytes, so
// each check below reads the exact bytes a record file would hold.
template <class R>
std::vector<uint8_t> bytesOf(const R& r) {
    std::vector<uint8_t> b(R::Length);
    r.toBytes(b.data());
    return b;
}

// Each record gets distinct values in its fields, so a field offset that points at a neighbouring
// field reads the wrong number and fails.
TEST(RecordBytes, FieldPlacesMatchTheRecordLayouts) {
    ElementRecord e;
    // The comma operator sets all seven fields in one statement.
    e.X = 1.5f, e.Y = 2.5f, e.Kind = 3, e.ControlIndex = 4, e.RecordNumber = 5, e.Hidden = 6, e.CaptionIndex = 7;
    auto b = bytesOf(e);
    EXPECT_EQ(getF32(&b[bytes::element::X]), 1.5f);
    EXPECT_EQ(getF32(&b[bytes::element::Y]), 2.5f);
    EXPECT_EQ(getI16(&b[bytes::element::Kind]), 3);
    EXPECT_EQ(getI16(&b[bytes::element::ControlIndex]), 4);
    EXPECT_EQ(getI16(&b[bytes::element::RecordNumber]), 5);
    EXPECT_EQ(getI16(&b[bytes::element::Hidden]), 6);
    EXPECT_EQ(getI16(&b[bytes::element::CaptionIndex]), 7);

    ConditionRecord c;
    c.InLine = 11, c.TrueLine = 12, c.FalseLine = 13, c.JoinLine = 14, c.CloseY = 15;
    b = bytesOf(c);
    // The expected integers are small enough that they are exact as floats, so getF32 must return
    // them exactly.
    EXPECT_EQ(getF32(&b[bytes::condition::InLine]), 11);
    EXPECT_EQ(getF32(&b[bytes::condition::TrueLine]), 12);
    EXPECT_EQ(getF32(&b[bytes::condition::FalseLine]), 13);
    EXPECT_EQ(getF32(&b[bytes::condition::JoinLine]), 14);
    EXPECT_EQ(getF32(&b[bytes::condition::CloseY]), 15);

    RepeatRecord r;
    r.InLine = 21, r.BodyLine = 22, r.ExitLine = 23, r.CloseLine = 24, r.UntilY = 25;
    b = bytesOf(r);
    EXPECT_EQ(getF32(&b[bytes::repeat::InLine]), 21);
    EXPECT_EQ(getF32(&b[bytes::repeat::BodyLine]), 22);
    EXPECT_EQ(getF32(&b[bytes::repeat::ExitLine]), 23);
    EXPECT_EQ(getF32(&b[bytes::repeat::CloseLine]), 24);
    EXPECT_EQ(getF32(&b[bytes::repeat::UntilY]), 25);

    ProcessRecord p;
    p.InLine = 31, p.OutLine = 32;
    b = bytesOf(p);
    EXPECT_EQ(getF32(&b[bytes::process::InLine]), 31);
    EXPECT_EQ(getF32(&b[bytes::process::OutLine]), 32);

    TerminalRecord t;
    t.SymbolType = 2, t.InLine = 41, t.OutLine = 42;
    b = bytesOf(t);
    EXPECT_EQ(getI16(&b[bytes::terminal::SymbolType]), 2);
    EXPECT_EQ(getF32(&b[bytes::terminal::InLine]), 41);
    EXPECT_EQ(getF32(&b[bytes::terminal::OutLine]), 42);

    CaseRecord h;
    h.BranchCount = 50, h.InLine = 51, h.OutLine = 52, h.ExitLine = 53, h.CloseY = 54, h.NextBranchX = 55;
    b = bytesOf(h);
    EXPECT_EQ(getI16(&b[bytes::caseHead::BranchCount]), 50);
    EXPECT_EQ(getF32(&b[bytes::caseHead::InLine]), 51);
    EXPECT_EQ(getF32(&b[bytes::caseHead::OutLine]), 52);
    EXPECT_EQ(getF32(&b[bytes::caseHead::ExitLine]), 53);
    EXPECT_EQ(getF32(&b[bytes::caseHead::CloseY]), 54);
    EXPECT_EQ(getF32(&b[bytes::caseHead::NextBranchX]), 55);

    CaseOptionRecord o;
    o.InLine = 61, o.OutLine = 62, o.CloseLine = 63, o.Width = 64, o.CloseY = 65, o.ElementRecordNumber = 66;
    b = bytesOf(o);
    EXPECT_EQ(getF32(&b[bytes::option::InLine]), 61);
    EXPECT_EQ(getF32(&b[bytes::option::OutLine]), 62);
    EXPECT_EQ(getF32(&b[bytes::option::CloseLine]), 63);
    EXPECT_EQ(getI16(&b[bytes::option::Width]), 64);
    EXPECT_EQ(getF32(&b[bytes::option::CloseY]), 65);
    EXPECT_EQ(getI16(&b[bytes::option::ElementRecordNumber]), 66);

    ConnectorRecord l;
    l.LineIndex = 71, l.X1 = 72, l.Y1 = 73, l.X2 = 74, l.Y2 = 75;
    // OwnerKey is two bytes wide and NextLink three, so they are compared as raw bytes of those
    // lengths rather than as terminated strings.
    l.OwnerKey = "**";
    l.NextLink = "**9";
    b = bytesOf(l);
    EXPECT_EQ(getF32(&b[bytes::line::LineIndex]), 71);
    EXPECT_EQ(getF32(&b[bytes::line::X1]), 72);
    EXPECT_EQ(getF32(&b[bytes::line::Y1]), 73);
    EXPECT_EQ(getF32(&b[bytes::line::X2]), 74);
    EXPECT_EQ(getF32(&b[bytes::line::Y2]), 75);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[bytes::line::OwnerKey]), 2), "**");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[bytes::line::NextLink]), 3), "**9");
}

// Random 55-byte key fields: keys of every length, blank-padded, now and then
// with blanks in front or inside, and with bytes below and above the blank.
TEST(RecordBytes, KeyHelpersAgreeWithThePlainForms) {
    // A fixed seed makes every run draw the same fields, so a failure can be reproduced.
    std::mt19937 rng(4711);
    // The alphabet holds bytes below the blank (tab, 0x1f) and above it, including 0x9f and 0xa0,
    // which are negative as signed char; std::string's operator< compares chars as unsigned, so
    // KeyFieldLess must do the same to agree.
    const char alphabet[] = {' ', '\t', '\x1f', '!', '1', '2', '9', 'A', 'z', '\x7f', '\x9f', '\xa0'};
    std::vector<std::string> fields;
    for (int i = 0; i < 4000; ++i) {
        // Lengths run from 0 to 55, so both the empty field and a field with no padding at all are
        // drawn.
        const size_t len = rng() % 56;
        std::string f;
        // Two draws in three pick '1' to '4', which keeps keys short and alike so equal keys and
        // shared prefixes are common.
        for (size_t j = 0; j < len; ++j) f += rng() % 3 ? static_cast<char>('1' + rng() % 4) : alphabet[rng() % 12];
        // Padding every field to the same 55 bytes makes std::string comparison a plain
        // byte-by-byte order over the whole field.
        f.resize(55, ' ');
        fields.push_back(f);
    }
    // TrimmedView must drop the same leading and trailing blanks as trimBlanks, including on
    // fields made only of blanks.
    for (const std::string& f : fields) ASSERT_EQ(std::string(TrimmedView(f)), trimBlanks(f)) << f;
    for (size_t i = 0; i + 1 < fields.size(); ++i) {
        const std::string &a = fields[i], &b = fields[i + 1];
        // KeyFieldLess is given raw pointers to the 55-byte fields, so it must read exactly 55
        // bytes from each; only neighbouring pairs are compared.
        ASSERT_EQ(KeyFieldLess{}(a.data(), b.data()), a < b) << a << "|" << b;
        // A strict order must never call a field less than itself.
        ASSERT_FALSE(KeyFieldLess{}(a.data(), a.data()));
    }

    // The first record of each key, whatever the order keys come in.
    FirstRecordByKey first(fields.size());
    std::vector<std::string> trimmed;
    for (const std::string& f : fields) trimmed.push_back(trimBlanks(f));
    // Record numbers start at 1, matching the file's numbering, so 0 stays free to mean no record.
    for (size_t i = 0; i < trimmed.size(); ++i) first.add(trimmed[i], static_cast<long>(i + 1));
    for (size_t i = 0; i < trimmed.size(); ++i) {
        // The expected answer is the position of the first equal trimmed key plus one; later
        // duplicates must not replace it.
        const long expected = static_cast<long>(std::find(trimmed.begin(), trimmed.end(), trimmed[i]) - trimmed.begin()) + 1;
        ASSERT_EQ(first.at(trimmed[i]), expected) << trimmed[i];
    }
    // A key that was never added yields 0.
    EXPECT_EQ(first.at("no such key"), 0);
}

}  // namespace
}  // namespace tz::test
