// A control array's loads: each loaded index holds a hidden copy of the
// template with the paint order it was given, whatever order the indexes come
// in, and a load never disturbs the controls already there.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "state/Scene.h"

namespace tz::test {
namespace {

TEST(ControlArrayLoads, EachIndexHoldsACopyOfTheTemplateAndTheOthersStay) {
    struct Step {
        int index;
        bool unload;  // unloads the index instead
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    std::vector<Step> rising;
    for (int i = 1; i <= 300; ++i) rising.push_back({i, false});
    const Case cases[] = {
        {"one after another, past several growths", rising},
        {"a far index, then the gap below it", {{50, false}, {3, false}, {49, false}, {1, false}}},
        {"above the end, then below it", {{2, false}, {9, false}, {5, false}, {10, false}}},
        {"unloaded and loaded again", {{4, false}, {7, false}, {4, true}, {4, false}, {7, true}, {8, false}}},
        {"loaded twice", {{6, false}, {6, false}, {2, false}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Control tmpl;
        tmpl.Text = "caption";
        tmpl.Width = 400;
        tmpl.Visible = true;
        ControlArray a("a", 0, tmpl);
        std::map<int, uint64_t> loaded;  // index: paint order given
        uint64_t z = 10;
        for (const Step& s : k.steps) {
            if (s.unload) {
                a.Unload(s.index);
                loaded.erase(s.index);
                continue;
            }
            const bool fresh = !loaded.count(s.index);
            EXPECT_EQ(a.Load(s.index, ++z), fresh) << s.index;
            if (!fresh) continue;
            loaded[s.index] = z;
            // Marks the control, so that a later load that disturbed it shows.
            a[s.index].Left = 1000 + s.index;
            a[s.index].Visible = true;
        }
        for (int i = 1; i <= 310; ++i) {
            const auto it = loaded.find(i);
            ASSERT_EQ(a.IsLoaded(i), it != loaded.end()) << i;
            if (it == loaded.end()) continue;
            const Control& c = a[i];
            EXPECT_EQ(c.Text, "caption") << i;
            EXPECT_EQ(c.Width, 400) << i;
            EXPECT_EQ(c.Left, 1000 + i) << i;
            EXPECT_EQ(c.Z, it->second) << i;
        }
        EXPECT_EQ(a.UBound(), loaded.empty() ? 0 : loaded.rbegin()->first);
        // A new load is hidden until shown.
        EXPECT_TRUE(a.Load(400, 1));
        EXPECT_FALSE(a[400].Visible);
        EXPECT_EQ(a[0].Text, "caption");
    }
}

}  // namespace
}  // namespace tz::test
