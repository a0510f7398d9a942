// Closing a CASE: one closing Y 200 below the deepest option, a line down and
// a line across for every option, and the closing value in every option.
#include <algorithm>

#include "closing/ClosingFixture.h"

namespace tz::test {
namespace {

class CaseClose : public ClosingTest {
protected:
    // CASE head "2" at (X, 800) with n options side by side, 700 apart; an
    // option's X is its left edge, its body hangs at X + 250.
    void caseWith(int n) {
        b->element("2", K::Case, X, 800).caseHead([n](CaseRecord& r) { r.BranchCount = static_cast<int16_t>(n); });
        b->line(1, "1", "2", X, 600, X, 800);
    }
    float optionX(int i) const { return X - 250 + 700.0f * static_cast<float>(i - 1); }
    void optionAt(int i) { b->element("2" + std::string(1, static_cast<char>('0' + i)), K::Option, optionX(i), 1450); }
    void close() { closeAt("2", CloseCaseStructure); }
};

TEST_F(CaseClose, ThreeOptionsMeetTwoHundredBelowTheDeepest) {
    caseWith(3);
    optionAt(1);
    b->element("211", K::Process, X, 1600);  // ends at 2100
    optionAt(2);
    b->element("221", K::Process, X + 700, 1600);
    b->element("222", K::Process, X + 700, 2300);  // ends at 2800
    optionAt(3);
    b->element("231", K::Process, X + 1400, 900);  // ends at 1400
    close();

    EXPECT_TRUE(host.shown.empty());
    expectLines({
        {2, X + 50, 2100, X + 50, 3000, "**", "**3"},
        {3, X + 50, 3000, X, 3000, "**2", "**"},
        {4, X + 750, 2800, X + 750, 3000, "**", "**5"},
        {5, X + 750, 3000, X, 3000, "**4", "**"},
        {6, X + 1450, 1400, X + 1450, 3000, "**", "**7"},
        {7, X + 1450, 3000, X, 3000, "**6", "**"},
    });
    EXPECT_EQ(connectors().size(), 7u);
    const char* keys[] = {"21", "22", "23"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(option(keys[i]).CloseY, 3000);
        EXPECT_EQ(option(keys[i]).CloseLine, 2 + 2 * i);
    }
    EXPECT_EQ(caseHead("2").CloseY, 3000);
    EXPECT_EQ(caseHead("2").OutLine, 0);
    EXPECT_EQ(caseHead("2").ExitLine, 0);
    EXPECT_EQ(process("222").OutLine, 0);
    expectSelected("2");
}

TEST_F(CaseClose, OptionBottomsByTheKindOfTheLastElement) {
    struct Row {
        int kind;
        float closeY;
        double bottom;
    };
    const Row rows[] = {
        {K::If, 2600, 2600},     {K::While, 2600, 2600}, {K::For, 2600, 2600},
        {K::Case, 2600, 2600},   // a closed nested CASE: its closing value
        {K::Repeat, 2600, 3100},  // the bottom edge of its tail
        {K::End, 0, 2050},        // the end symbol: its own bottom
        {0, 0, 2150},             // no element: the end of the option's out line
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("kind " + std::to_string(row.kind));
        b = std::make_unique<ChartBuilder>(c);
        caseWith(2);
        optionAt(1);
        b->element("211", K::Process, X, 1600);
        optionAt(2);
        if (row.kind != 0) b->element("221", row.kind, row.kind == K::End ? X + 300 : X + 700, 1600).closeY(row.closeY);
        close();
        ASSERT_TRUE(host.shown.empty());
        EXPECT_FLOAT_EQ(connector(4).Y1, row.bottom);
        EXPECT_EQ(caseHead("2").CloseY, std::max(2100.0, row.bottom) + 200);
    }
}

TEST_F(CaseClose, OptionMarkedClosedIsPassedOver) {
    caseWith(2);
    optionAt(1);
    b->element("211", K::Process, X, 1600);
    optionAt(2);
    b->at("22").option([](CaseOptionRecord& r) { r.Closed = 1; });
    b->element("221", K::Process, X + 700, 2600);
    close();
    EXPECT_EQ(connectors().size(), 3u);  // only option 1's two lines
    EXPECT_EQ(caseHead("2").CloseY, 2300);
    EXPECT_EQ(option("22").CloseY, 0);
    EXPECT_EQ(option("22").CloseLine, 0);
}

TEST_F(CaseClose, TenthOptionIsCheckedAndDrawnLikeTheOthers) {
    caseWith(10);
    for (int i = 1; i <= 10; ++i) {
        optionAt(i);
        const std::string o = "2" + std::string(1, static_cast<char>('0' + i));
        b->element(o + "1", K::Process, optionX(i) + 250, i == 10 ? 2300 : 1600);
    }
    close();
    ASSERT_TRUE(host.shown.empty());
    EXPECT_EQ(caseHead("2").CloseY, 3000);
    EXPECT_EQ(option("2:").CloseY, 3000);
    EXPECT_EQ(option("2:").CloseLine, 20);
    expectLines({{20, optionX(10) + 300, 2800, optionX(10) + 300, 3000, "**", "**21"}});
}

}  // namespace
}  // namespace tz::test
