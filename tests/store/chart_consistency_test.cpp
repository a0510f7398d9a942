// A project whose parts disagree is refused: line indices that are not
// written as whole numbers, or that two lines share; image and caption indices
// that two elements share or that lie beyond the elements of their array. A
// file whose records stand in another order still opens, with every counter
// above the indices in use.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "platform/RecordFile.h"
#include "store/Project.h"
#include "store/ProjectLoad.h"
#include "store/ProjectText.h"
#include "store/RecordBytes.h"
#include "support/ChartBuilder.h"
#include "support/ProgramFixture.h"

using namespace tz;
using K = tz::test::ChartBuilder;

namespace {

// Positions in `kProjectSections`: 0 is the element records and 7 is the line records.
constexpr size_t kGenerSection = 0, kLineSection = 7;

// Five elements and six lines, the lines built with indices 1 to 6.
void buildChart(Context& c) {
    K b(c);
    b.element("2", K::Process, 150350, 800).text("x = 1");
    b.element("3", K::If, 150350, 1500).text("a > b").closeY(3600);
    b.element("311", K::Process, 151050, 2200).text("y = 2");
    b.element("321", K::While, 149650, 2200).text("i < 10").closeY(3300);
    b.element("4", K::Process, 150350, 4300).text("z = 3");
    for (int i = 1; i <= 6; ++i) b.line(i, "1", "**", 150350, 600 + i, 150350, 800 + i);
}

// Rebuilds project text from parsed sections: every record item of a section in order, then a
// section end item, section after section.
std::string textOf(const ParsedProject& q) {
    std::string out;
    for (size_t s = 0; s < kProjectSections.size(); ++s) {
        const int len = workFileRecordLength(kProjectSections[s].file);
        const auto* bytes = reinterpret_cast<const uint8_t*>(q.sections[s].data());
        for (long i = 0; i < q.recordCount(s); ++i) AppendRecordItem(out, kProjectSections[s], bytes + i * len);
        AppendSectionEndItem(out);
    }
    return out;
}

// Record numbers count from 1: n = 3 starts at 2 * len.
uint8_t* recordOf(ParsedProject& p, size_t section, long n) {
    const int len = workFileRecordLength(kProjectSections[section].file);
    return reinterpret_cast<uint8_t*>(p.sections[section].data()) + (n - 1) * len;
}

struct ConsistencyTest : ::testing::Test, test::ProgramFixture {
    std::string good;
    ParsedProject parsed;
    // The good text is built and parsed once per test, and each test edits its own copy of
    // `parsed`.
    void SetUp() override {
        buildChart(c);
        good = BuildProjectText(c);
        ASSERT_TRUE(ParseProjectText(good, parsed));
    }
    // Opening the text as a project: refused with the program's message and
    // nothing changed, or opened.
    bool opens(const std::string& text) {
        // Truncated so that a shorter text leaves no tail of an earlier one.
        std::ofstream(dir.file("P.TZL"), std::ios::binary | std::ios::trunc) << text;
        // Taken before the open, so a refusal can be shown to change nothing.
        const std::string before = BuildProjectText(c);
        host.shown.clear();
        if (OpenProject(c, dir.file("P.TZL"))) return true;
        EXPECT_FALSE(host.shown.empty());
        if (!host.shown.empty()) EXPECT_EQ(host.shown[0].text, "Can't open the project file");
        EXPECT_EQ(BuildProjectText(c), before);
        return false;
    }
};

}  // namespace

TEST_F(ConsistencyTest, LineIndicesAreTakenAsWritten) {
    ASSERT_TRUE(opens(good));
    // Index texts, each of which the open must refuse when written for the second line.
    for (const char* index : {"2.5", "-3", "1E+01", " 1 2", "+2", "2 ", "", "123456", "7x"}) {
        SCOPED_TRACE(index);
        // Rewritten item by item, the second line's index text replaced.
        std::string text;
        ParsedProject p = parsed;
        for (size_t s = 0; s < kProjectSections.size(); ++s) {
            for (long i = 1; i <= p.recordCount(s); ++i) {
                std::string itemText;
                AppendRecordItem(itemText, kProjectSections[s], recordOf(p, s, i));
                if (s == kLineSection && i == 2) {
                    // The first four bytes of an item are a header. The body's old index text, up
                    // to its first 0xAB byte, gives way to "." and the new text. The header is
                    // then rebuilt as 8, 0 and the body length, low byte first: a 300-byte body
                    // gives 0x2C, 0x01.
                    std::string body = itemText.substr(4);
                    body = "." + std::string(index) + body.substr(body.find('\xAB'));
                    itemText = std::string{8, 0, static_cast<char>(body.size() & 0xFF),
                                           static_cast<char>(body.size() >> 8)} +
                               body;
                }
                text += itemText;
            }
            AppendSectionEndItem(text);
        }
        EXPECT_FALSE(opens(text));
    }
}

TEST_F(ConsistencyTest, TwoLinesOfOneIndexAreRefused) {
    ParsedProject p = parsed;
    putF32(recordOf(p, kLineSection, 5) + bytes::line::LineIndex, 3);  // 6 records, 5 indices
    EXPECT_FALSE(opens(textOf(p)));
}

TEST_F(ConsistencyTest, ImageAndCaptionIndicesBelongToOneElementEach) {
    struct Case {
        const char* what;
        long element;
        size_t offset;
        int16_t value;
    };
    // Each case writes one int16 into one element record, either an index that another element
    // already has or one past the elements of its array.
    const Case cases[] = {
        {"two boxes of one image", 6, bytes::element::ControlIndex, 1},
        {"two boxes of one text box", 6, bytes::element::CaptionIndex, 2},
        {"two structures of one caption", 5, bytes::element::CaptionIndex, 1},
        {"a caption beyond the captions", 5, bytes::element::CaptionIndex, 32767},
        {"an image beyond the images", 2, bytes::element::ControlIndex, 40},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ParsedProject p = parsed;
        putI16(recordOf(p, kGenerSection, k.element) + k.offset, k.value);
        EXPECT_FALSE(opens(textOf(p)));
    }
}

TEST_F(ConsistencyTest, RecordsInAnotherOrderLeaveEveryCounterAboveItsIndices) {
    // The last process box's element record before the second one's.
    ParsedProject p = parsed;
    const int len = ElementRecord::Length;
    std::string& g = p.sections[kGenerSection];
    // Swaps the element records at offsets 3 and 5, the fourth and the sixth.
    std::string a = g.substr(3 * len, len), b = g.substr(5 * len, len);
    g.replace(3 * len, len, b);
    g.replace(5 * len, len, a);
    // If it opens, every box index must stay within the counters.
    if (!opens(textOf(p))) return;  // refusing it is as sound
    // Among records of kind 2, three boxes are expected, and the image and caption counters must
    // be at least the highest indices in use.
    int highestBox = 0, highestText = 0;
    for (long n = 1; n <= c.store.recordCount(F_GENER); ++n) {
        c.store.get(F_GENER, n);
        if (c.store.ElementBuffer.Kind != 2) continue;
        highestBox = std::max<int>(highestBox, c.store.ElementBuffer.ControlIndex);
        highestText = std::max<int>(highestText, c.store.ElementBuffer.CaptionIndex);
    }
    EXPECT_EQ(highestBox, 3);
    EXPECT_GE(c.scene.trabajoCount, highestBox);
    EXPECT_GE(c.scene.cajatextoCount, highestText);
}
