#include <gtest/gtest.h>

#include <functional>

#include "state/Context.h"
#include "platform/RecordFile.h"
#include "store/Project.h"
#include "store/ProjectLoad.h"
#include "support/ChartBuilder.h"
#include "support/ProgramFixture.h"

using namespace tz;
using tz::test::fileBytes;
using K = tz::test::ChartBuilder;

namespace {

struct RemoveLastTest : ::testing::Test, test::ProgramFixture {
    // An insertion as the editor makes it: the anchor selected, the snapshot,
    // then the new element with its lines and the anchor's link to them.
    void insert(K& b, const std::string& anchor, const std::string& key, int kind, float x, float y, int lines) {
        c.g.CurrentElement = b.select(anchor);
        ASSERT_TRUE(WriteUndoSnapshot(c));
        for (int i = 0; i < lines; ++i) {
            int idx = c.scene.LINEASCount + 1;
            b.line(static_cast<float>(idx), anchor, "**", x, y - 200, x, y);
        }
        b.at(anchor).inLine(99);  // a link the insertion sets on the anchor
        b.element(key, kind, x, y);
        c.store.get(F_GENER, c.store.recordCount(F_GENER));
        c.g.SelectionChanged = 0;
    }
};

}  // namespace

TEST_F(RemoveLastTest, TakesBackTheLastInsertionExactly) {
    struct Case {
        const char* what;
        std::function<void(K&)> chart;
        std::string anchor, key;
        int kind;
        int lines;
        std::string current;  // the element selected afterwards
        bool hiddenInPlace;   // controls hidden (true) or the scene rebuilt from the snapshot
    };
    const Case cases[] = {
        {"process box below another", [](K& b) { b.element("2", K::Process, 150350, 800); }, "2", "3", K::Process, 1,
         "2", true},
        {"first element of an IF side", [](K& b) { b.element("2", K::If, 150350, 800); }, "2", "211", K::While, 2,
         "2", true},
        {"first element of a WHILE body", [](K& b) { b.element("2", K::While, 150350, 800); }, "2", "21", K::Repeat,
         1, "2", true},
        {"the end symbol", [](K& b) { b.element("2", K::Process, 150350, 800); }, "2", "3", K::End, 1, "2", false},
        {"an IF, which made room", [](K& b) { b.element("2", K::Process, 150350, 800); }, "2", "3", K::If, 1, "2",
         false},
        {"the first option of a CASE", [](K& b) { b.element("2", K::Case, 150350, 800); }, "2", "21", K::Option, 1,
         "2", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        K b(c);
        k.chart(b);
        insert(b, k.anchor, k.key, k.kind, 150350, 1500, k.lines);
        const std::string before = fileBytes(dir.file("desarch"));
        Scene inserted = c.scene;
        RemoveLastStructure(c);
        EXPECT_EQ(BuildProjectText(c), before);
        EXPECT_EQ(c.store.ElementBuffer.Key.trimmed(), k.current);
        EXPECT_EQ(c.g.SelectionChanged, 1);
        EXPECT_EQ(c.g.ProgramClosed, 0);
        ControlArray* img = c.scene.imageArray(k.kind);
        if (k.hiddenInPlace) {
            // The controls stay loaded, hidden; the counters keep their values.
            const int i = inserted.imageArray(k.kind)->UBound();  // the new element's image
            EXPECT_TRUE(img->IsLoaded(i));
            EXPECT_FALSE((*img)[i].Visible);
            for (int l = 1; l <= k.lines; ++l) EXPECT_FALSE(c.scene.LINEAS[l].Visible) << l;
            EXPECT_EQ(c.scene.LINEASCount, inserted.LINEASCount);
            EXPECT_EQ(c.scene.MARCA.Top, 780);  // the anchor in the selection frame
        } else {
            EXPECT_FALSE(c.scene.LINEAS.IsLoaded(1));
        }
        // Nothing more to take back until the next insertion.
        const std::string after = BuildProjectText(c);
        RemoveLastStructure(c);
        EXPECT_EQ(BuildProjectText(c), after);
    }
}

TEST_F(RemoveLastTest, DoesNothingWithoutAFreshInsertion) {
    // Right after start: the start symbol is selected and never removed.
    c.g.SelectionChanged = 0;
    const std::string empty = BuildProjectText(c);
    RemoveLastStructure(c);
    EXPECT_EQ(BuildProjectText(c), empty);
    EXPECT_EQ(c.store.ElementBuffer.Key.trimmed(), "1");
    EXPECT_EQ(c.g.SelectionChanged, 1);

    // After a selection or an edit.
    K b(c);
    b.element("2", K::Process, 150350, 800);
    b.select("2");
    c.g.SelectionChanged = 1;
    const std::string chart = BuildProjectText(c);
    RemoveLastStructure(c);
    EXPECT_EQ(BuildProjectText(c), chart);
    EXPECT_EQ(c.store.ElementBuffer.Key.trimmed(), "2");

    // A snapshot that is not the diagram before the selected element.
    ASSERT_TRUE(WriteUndoSnapshot(c));
    b.select("2");
    c.g.SelectionChanged = 0;
    RemoveLastStructure(c);
    EXPECT_EQ(BuildProjectText(c), chart);
}

TEST_F(RemoveLastTest, AfterAConversionTheSnapshotComesBackWithoutTheView) {
    K b(c);
    b.element("2", K::Process, 150350, 800);
    c.g.CurrentElement = b.select("2");
    ASSERT_TRUE(WriteUndoSnapshot(c));
    const std::string before = BuildProjectText(c);
    b.element("3", K::Process, 150350, 1500);
    b.element("4", K::Process, 150350, 2200);
    c.g.UndoViewSaved = 9;
    c.g.SavedPictureTop = -5000;
    c.mesa.Picture1.Top = 0;
    c.g.SelectionChanged = 0;
    RemoveLastStructure(c);
    EXPECT_EQ(BuildProjectText(c), before);
    EXPECT_EQ(c.mesa.Picture1.Top, 0);
    EXPECT_EQ(c.g.UndoViewSaved, 0);
    EXPECT_EQ(c.g.SelectionChanged, 1);
}
