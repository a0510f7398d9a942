// A chart can spread left past the canvas's edge, to X below 0: every IF
// inserted on the true side of an IF that stands on an else side widens that
// else side to the left. Such a chart goes on working like any other: a
// conversion still sends an ELSE to the else side, a new CASE option goes
// beside its CASE's others, and the chart closes, saves and reopens unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "closing/Closing.h"
#include "conversion/Driver.h"
#include "insertion/InsertionFixture.h"
#include "insertion/RoomChecks.h"
#include "store/ProjectLoad.h"
#include "support/Presses.h"

namespace tz::test {
namespace {

constexpr int Box = 1, Case = 7;
constexpr int VisualBasic = 3;

struct LeftOfCanvas : InsertionFixture {
    std::vector<std::string> problems() const {
        std::vector<std::string> out = OverlapProblems(c);
        for (std::string& p : LineProblems(c)) out.push_back(std::move(p));
        return out;
    }
    // Every work file, the options' too: the line that closes an option,
    // which the project text does not carry, is found again on reopening.
    std::vector<std::string> workFiles() {
        std::vector<std::string> v;
        for (FileNo f : kWorkFileOrder) v.push_back(fileBytes(c.store.path(f)));
        return v;
    }
    // A press 400 left of the element and 100 below it, with `code` chosen.
    void pressUnder(const std::string& key, int code) {
        clickElement(c, key);
        const ElementRecord e = c.store.ElementBuffer;
        pressCanvas(c, code, e.X - 400, e.Y + 100);
    }
};

// An IF on an else side whose true side gets 120 IFs (in two loops, as a level
// holds at most 111 elements), then an ELSE of its own; both IFs are left open.
std::string textThatSpreadsLeft() {
    std::string t = "If a > 1 Then\r\nx = 0\r\nElse\r\nIf b > 1 Then\r\n";
    for (int k = 0; k < 120; ++k) {
        if (k % 60 == 0) t += k ? "Loop\r\nDo While x < 3\r\n" : "Do While x < 3\r\n";
        t += "If c > 1 Then\r\nx = 1\r\nEnd If\r\n";
    }
    return t + "Loop\r\nElse\r\nx = 2\r\n";
}

TEST(LeftOfCanvas, AChartBelowXZeroConvertsInsertsClosesSavesAndReopens) {
    LeftOfCanvas f;
    clickElement(f.c, "1");
    f.c.g.TargetLanguage = VisualBasic;
    f.c.mesa.controlfuenteText = textThatSpreadsLeft();
    StartConversion(f.c);
    ASSERT_FALSE(f.host.shown.empty());
    // The text leaves its IFs open: the completion says so after its first words.
    EXPECT_EQ(f.host.shown.back().text.rfind("Conversion Completed\r\n", 0), 0u);
    // The inner IF stands left of the edge, and its ELSE went to its else side.
    const ElementRecord inner = f.element("221");
    ASSERT_EQ(inner.Kind, 3);
    EXPECT_LT(inner.X, 0);
    EXPECT_EQ(f.element("22121").X, inner.X - 700);
    EXPECT_TRUE(f.problems().empty()) << f.problems().front();

    // A CASE under the else side's box, with two options: the second goes
    // right of the first, not to the canvas's edge.
    f.pressUnder("22121", Case);
    ASSERT_EQ(f.element("22122").Kind, 7);
    f.pressUnder("22122", Box);
    f.pressUnder("22122", Box);
    const ElementRecord first = f.element("221221");
    const ElementRecord second = f.element("221222");
    ASSERT_EQ(second.Kind, 8);
    EXPECT_LT(second.X, 0);
    EXPECT_EQ(second.X, first.X + 700);
    rightPress(f.c, "22122", CloseCaseStructure);
    EXPECT_NE(peekRecord<CaseRecord>(f.c.store, F_CASOG, f.element("22122").RecordNumber).CloseY, 0);
    rightPress(f.c, "221", CloseIfStructure);
    EXPECT_NE(peekRecord<ConditionRecord>(f.c.store, F_IF, inner.RecordNumber).CloseY, 0);
    rightPress(f.c, "2", CloseIfStructure);
    EXPECT_TRUE(f.problems().empty()) << f.problems().front();

    // Save, open, save again: the same bytes, the same work files.
    f.c.g.ProjectPath = f.dir.file("LEFT.TZL");
    f.c.g.CurrentElement = 1;
    ASSERT_TRUE(WriteProjectFile(f.c));
    const std::string saved = fileBytes(f.c.g.ProjectPath);
    const std::vector<std::string> files = f.workFiles();
    ASSERT_TRUE(LoadProject(f.c));
    EXPECT_TRUE(f.workFiles() == files) << "the reopened work files differ";
    EXPECT_LT(f.element("221").X, 0);
    ASSERT_TRUE(WriteProjectFile(f.c));
    EXPECT_TRUE(fileBytes(f.c.g.ProjectPath) == saved) << "the project saved again differs";
}

}  // namespace
}  // namespace tz::test
