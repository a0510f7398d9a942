// Making room at a CASE-option level reckons every range from that option's
// own CASE, the one whose options hold the new element, whatever CASE the
// buffer held when the walk reached the level: the insertion's new CASE, one
// an earlier shift read on its way, or none read yet. The presses of today
// reach each level with that CASE or one inside the option in the buffer, so
// the test runs the walk itself, with each buffer in turn.
#include <gtest/gtest.h>

#include <string>

#include "insertion/BranchWidening.h"
#include "insertion/MakeRoom.h"
#include "insertion/RoomChecks.h"
#include "support/Presses.h"

namespace tz::test {
namespace {

// The element at `key` selected, `code` pressed right of it.
void pressAt(Context& c, const std::string& key, int code) {
    clickElement(c, key);
    const ElementRecord e = c.store.ElementBuffer;
    pressCanvas(c, code, e.X + 400, e.Y + 100);
}

// CASE 2 with options 21 and 22; in option 22 the CASE 222 with options 2221
// and 2222; and a new IF 22212 in option 2221, for which the walk passes two
// option levels (2221 of CASE 222, then 22 of CASE 2).
struct NestedCaseChart : ProgramFixture {
    NestedCaseChart() {
        pressAt(c, "1", Case);
        pressAt(c, "2", Box);
        pressAt(c, "2", Box);
        pressAt(c, "221", Case);
        pressAt(c, "222", Box);
        pressAt(c, "222", Box);
        pressAt(c, "22211", If);
    }

    // The walk run again for the IF, set up as the insertion of an IF sets it
    // up, with `held` in CaseBuffer ("" for a buffer no CASE was read into);
    // the chart as it comes out.
    std::string roomMadeHolding(const std::string& held) {
        auto& m = c.mesa;
        c.g.StructureToInsert = If;
        m.TriggerKey = "22212";
        FindEnclosingCaseOption(c);
        m.InsideOption = m.InsideOptionCopy = m.Found == 2 ? "S" : "N";
        if (held.empty())
            c.store.CaseBuffer = CaseRecord{};
        else
            EXPECT_TRUE(room::ReadKind(c, "ca", held)) << held;
        room::LookUp(c, m.TriggerKey);
        m.SearchKey = m.TriggerKey;
        MakeRoomForInsertion(c);
        return BuildProjectText(c);
    }
};

TEST(OptionLevelCase, TheRoomMadeDoesNotDependOnTheCaseTheBufferHeld) {
    NestedCaseChart reference;
    ASSERT_EQ(elementWithKey(reference.c.store, "22212").Kind, 3);
    EXPECT_TRUE(OverlapProblems(reference.c).empty());
    EXPECT_TRUE(LineProblems(reference.c).empty());
    const std::string before = BuildProjectText(reference.c);
    // The option's own CASE, as the insertion leaves it.
    const std::string expected = reference.roomMadeHolding("222");
    ASSERT_NE(expected, before) << "the walk made no room: the levels were not reached";

    // What a key comparison would take for the option's own CASE: the outer
    // CASE, whose key sorts before the option's, and a buffer no CASE was read
    // into.
    for (const char* held : {"2", ""}) {
        SCOPED_TRACE(std::string("CaseBuffer held \"") + held + "\"");
        NestedCaseChart chart;
        EXPECT_EQ(chart.roomMadeHolding(held), expected);
    }
}

}  // namespace
}  // namespace tz::test
