// A journey through the real windows: an IF with a box on each side, closed by
// a right-button press on its symbol, and the next box attached below the join.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "front/FrontProgram.h"
#include "shell/UtilesWindow.h"
#include "support/StoreReads.h"

using namespace tz;
using namespace tz::front;
using tz::test::ensureApp;

namespace {

struct Program : test::DesktopProgram {
    void press(Qt::MouseButton button, double x, double y) {
        QTest::mouseClick(f.mesa()->windowHandle(), button, Qt::NoModifier, inWindow(x, y));
        QApplication::processEvents();
    }
    void choose(int paletteImage) {
        QTest::mouseClick(f.utiles()->paletteImage(paletteImage), Qt::LeftButton);
        QApplication::processEvents();
    }
    ElementRecord element(const std::string& key) const {
        for (const ElementRecord& e : test::allRecords<ElementRecord>(c.store, F_GENER))
            if (e.Key.trimmed() == key) return e;
        return {};
    }
};

constexpr double X = 150350;
constexpr int kBoxImage = 1, kIfImage = 4;

TEST(ClosingJourney, IfWithABoxOnEachSideClosedByTheRightButton) {
    ensureApp();
    Program p;
    ASSERT_EQ(p.rc, 0);

    p.choose(kIfImage);
    p.press(Qt::LeftButton, X + 3000, 900);  // empty canvas: the IF goes below the start symbol
    ASSERT_EQ(p.element("2").Kind, 3);
    p.choose(kBoxImage);
    p.press(Qt::LeftButton, X + 3000, 1600);  // right of the IF: its true side
    p.press(Qt::LeftButton, X + 20, 800 + 250);  // select the IF again
    p.press(Qt::LeftButton, X - 3000, 1600);  // left of it: its else side
    ASSERT_EQ(p.element("211").X, X + 700);
    ASSERT_EQ(p.element("221").X, X - 700);
    const int lines = p.c.scene.LINEASCount;

    p.press(Qt::RightButton, X + 20, 800 + 250);  // close the IF
    ASSERT_EQ(p.c.scene.LINEASCount, lines + 3);
    const Control& join = p.c.scene.LINEAS[lines + 3];
    EXPECT_TRUE(join.Visible);
    EXPECT_EQ(join.X1, X - 700);
    EXPECT_EQ(join.X2, X + 700);
    EXPECT_EQ(join.Y1, 2100);
    EXPECT_TRUE(p.c.scene.LINEAS[lines + 1].Visible);
    EXPECT_TRUE(p.c.scene.LINEAS[lines + 2].Visible);
    EXPECT_EQ(p.c.store.ElementBuffer.Key.trimmed(), "2");

    // The next box attaches below the join.
    p.press(Qt::LeftButton, X + 3000, 2600);
    ElementRecord next = p.element("3");
    EXPECT_EQ(next.Kind, 2);
    EXPECT_EQ(next.X, X);
    EXPECT_EQ(next.Y, 2300);
    const Control& in = p.c.scene.LINEAS[lines + 4];
    EXPECT_TRUE(in.Visible);
    EXPECT_EQ(in.X1, X);
    EXPECT_EQ(in.Y1, 2100);
    EXPECT_EQ(in.Y2, 2300);
}

}  // namespace
