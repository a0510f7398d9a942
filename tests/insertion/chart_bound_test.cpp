// Every chart the program writes opens again: a press that would place any
// position, line end or next option column beyond the farthest coordinate a
// project file may hold is refused with "Illegal Operation" and leaves the
// chart as it was, Undo snapshot included; a press that stays inside goes
// ahead.
#include <gtest/gtest.h>

#include <string>

#include "insertion/InsertionFixture.h"
#include "store/ProjectLoad.h"
#include "store/ProjectText.h"
#include "support/WriteFaults.h"

namespace tz::test {
namespace {

constexpr int Box = 1, If = 4;

struct ChartBound : InsertionFixture {
    // A file holding a box at X `x` under the start symbol, opened, with the
    // box selected.
    void openBoxAt(float x) {
        select("1");
        press(Box);
        ASSERT_TRUE(host.shown.empty());
        rewrite<ElementRecord>(F_GENER, recordOf("2"), [&](ElementRecord& e) { e.X = x; });
        c.g.ProjectPath = dir.file("FAR.TZL");
        c.g.CurrentElement = recordOf("2");
        ASSERT_TRUE(WriteProjectFile(c));
        ASSERT_TRUE(LoadProject(c));
        select("2");
    }
    std::string text() const { return BuildProjectText(c.store); }
    // Saves under the project's name and opens the file again.
    bool savesAndReopens() {
        host.shown.clear();
        return WriteProjectFile(c) && LoadProject(c) && host.shown.empty();
    }
};

// Below a box at X `x`, an IF; then a press on one of its sides.
TEST(ChartBound, APressBeyondTheFarthestCoordinateIsRefusedAndChangesNothing) {
    struct Case_ {
        const char* what;
        float x;
        bool trueSide;
        bool refused;
    };
    const Case_ cases[] = {
        {"a box on the true side of an IF at 1E+08, which would stand at 100000700", 99999999.0f, true, true},
        {"a box on its false side", 99999999.0f, false, false},
        {"a box on the true side with room to spare", 99990000.0f, true, false},
    };
    for (const Case_& k : cases) {
        SCOPED_TRACE(k.what);
        ChartBound f;
        f.openBoxAt(k.x);
        f.press(If, k.x + 400, 0);
        ASSERT_TRUE(f.host.shown.empty()) << f.host.shown[0].text;
        f.select("3");
        const std::string before = f.text();
        f.press(Box, k.trueSide ? k.x + 400 : k.x - 400, 0);
        if (k.refused) {
            ASSERT_EQ(f.host.shown.size(), 1u);
            EXPECT_EQ(f.host.shown[0].text, "Illegal Operation");
            EXPECT_EQ(f.host.shown[0].title, "ERROR");
            EXPECT_TRUE(f.text() == before) << "the refused press changed the chart";
            EXPECT_EQ(f.c.store.ElementBuffer.Key.trimmed(), "3") << "the anchor stays selected";
            // Undo has the chart before the press, which opens.
            UndoLastChange(f.c);
            EXPECT_TRUE(f.text() == before);
            EXPECT_EQ(f.host.shown.size(), 1u) << f.host.shown.back().text;
        } else {
            EXPECT_TRUE(f.host.shown.empty()) << f.host.shown[0].text;
            EXPECT_EQ(f.c.store.recordCount(F_GENER), 4);
        }
        EXPECT_TRUE(f.savesAndReopens()) << "the saved chart does not open again";
    }
}

// With the snapshot refused by the disk, the chart before the press comes
// back from memory.
TEST(ChartBound, TheRefusedPressRestoresTheChartWithoutItsSnapshot) {
    ChartBound f;
    f.openBoxAt(99999999.0f);
    f.press(If, 99999999.0f + 400, 0);
    f.select("3");
    const std::string before = f.text();
    {
        WriteFaults full({"desarch"});
        f.press(Box, 99999999.0f + 400, 0);
    }
    ASSERT_EQ(f.host.shown.size(), 2u);
    EXPECT_EQ(f.host.shown[0].text.find("The undo copy could not be written"), 0u) << f.host.shown[0].text;
    EXPECT_EQ(f.host.shown[1].text, "Illegal Operation");
    EXPECT_TRUE(f.text() == before);
    EXPECT_TRUE(f.savesAndReopens());
}

}  // namespace
}  // namespace tz::test
