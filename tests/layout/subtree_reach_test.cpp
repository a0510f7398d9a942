// How far right a subtree reaches (FindSubtreeRightX), for deep keys: keys
// that share their first eight characters with the subtree's own key or with
// its next sibling's are told apart by the characters after them.
#include <string>
#include <vector>

#include "layout/ShiftFixture.h"
#include "store/Queries.h"

namespace tz::test {
namespace {

using K = ChartBuilder;

class SubtreeReach : public ShiftTest {};

TEST_F(SubtreeReach, DeepKeysAreToldApartPastTheirFirstEightCharacters) {
    struct El {
        const char* key;
        float x;
    };
    const struct Row {
        const char* what;
        std::string subtree;
        std::vector<El> els;
        int32_t want;
    } rows[] = {
        {"the parent, the head and the next sibling lie outside",
         "211111111",
         {{"21111111", 90000}, {"211111111", 80000}, {"2111111111", 5000}, {"2111111112", 6000},
          {"211111112", 70000}, {"2111111121", 60000}},
         6000},
        {"a key of eight characters",
         "21111111",
         {{"2111111", 90000}, {"21111111", 80000}, {"211111111", 4000}, {"21111112", 70000}, {"3", 50000}},
         4000},
        {"keys below and above by their first characters",
         "2111",
         {{"1", 90000}, {"2", 80000}, {"21111", 3000}, {"2112", 70000}, {"4", 60000}},
         3000},
        {"no element in the subtree", "211111111", {{"21111111", 90000}, {"211111112", 70000}}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        b = std::make_unique<ChartBuilder>(c);
        for (const El& e : r.els) b->element(e.key, K::Process, e.x, 800);
        c.mesa.SubtreeKey = r.subtree;
        c.mesa.SubtreeRightX = -1;
        FindSubtreeRightX(c);
        EXPECT_EQ(c.mesa.SubtreeRightX, r.want);
    }
}

}  // namespace
}  // namespace tz::test
