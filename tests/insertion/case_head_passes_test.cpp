// A press at an open CASE head moves columns 700 twips a pass, as many passes
// as the options' coordinates ask for. A chart whose option stands millions of
// twips away (a damaged file) must not turn that press into minutes of passes:
// no chart can need more passes than it has columns.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "insertion/RoomChecks.h"

namespace tz::test {
namespace {

struct CaseHeadPasses : RoomChart {
    // Moves the element's X as a damaged file would hold it.
    void moveElement(const std::string& key, double dx) {
        c.mesa.SearchKey = key;
        FindElementByKey(c);
        ASSERT_EQ(c.mesa.Found, 1) << key;
        c.store.ElementBuffer.X += static_cast<float>(dx);
        c.store.putBack(F_GENER);
    }
    std::map<std::string, double> columns() const {
        std::map<std::string, double> xs;
        for (const ElementRecord& e : elements())
            if (!e.Key.trimmed().empty()) xs[e.Key.trimmed()] = e.X;
        return xs;
    }
};

TEST_F(CaseHeadPasses, AnOptionFarAwayCostsNoMorePassesThanTheChartHasColumns) {
    // About 20,000 columns away, well within what a project file may hold.
    constexpr double kFar = 20000 * 700;
    struct Row {
        const char* what;
        bool onIfSide;        // the CASE stands on an IF's true side
        std::string option;   // the option moved
        double dx;
        std::string pressed;  // the CASE head
        std::string added;    // the option the press adds
    };
    const Row rows[] = {
        {"main column, last option far right", false, "22", kFar, "2", "23"},
        {"main column, first option far left", false, "21", -kFar, "2", "23"},
        {"IF side, middle option far left", true, "2112", -kFar, "211", "2113"},
    };
    for (const Row& k : rows) {
        SCOPED_TRACE(k.what);
        CreateEmptyDiagram(c);
        if (k.onIfSide) {
            press("1", If);
            press("2", Case, 'T');
        } else {
            press("1", Case);
        }
        options(k.pressed, 2);
        moveElement(k.option, k.dx);
        const std::map<std::string, double> before = columns();

        press(k.pressed, Box);

        ASSERT_TRUE(has(k.added));
        // The press takes a few steps, none of which moves anything farther
        // than a chart of this size can spread (three columns an element):
        // ten columns an element bound them all. The passes used to follow the
        // far option, 10,000 columns and more.
        const double most = 10.0 * static_cast<double>(before.size()) * 700;
        for (const auto& [key, x] : columns()) {
            if (!before.count(key)) continue;
            EXPECT_LE(std::fabs(x - before.at(key)), most) << key;
        }
    }
}

}  // namespace
}  // namespace tz::test
