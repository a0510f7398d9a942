// Through the real windows: choose a structure in the palette, press on the
// canvas, and the element appears framed with its records in the work files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "front/FrontProgram.h"
#include "shell/Palette.h"
#include "shell/UtilesWindow.h"
#include "support/StoreReads.h"

using namespace tz;
using tz::test::leftClick;

namespace {

ElementRecord elementRecord(const Context& c, long n) { return test::peekRecord<ElementRecord>(c.store, F_GENER, n); }

TEST(InsertionJourney, PaletteChoiceThenCanvasPressInsertsAFramedElement) {
    test::FrontProgram p;
    ASSERT_EQ(p.rc, 0);
    Context& c = p.c;
    test::TestHost& host = p.host;
    front::Front& f = p.f;

    // Choose the WHILE in the palette.
    front::PaletteLabel* whileImage = f.utiles()->paletteImage(PaletteImageOfCode(2));
    ASSERT_NE(whileImage, nullptr);
    leftClick(whileImage, QPointF(5, 5));
    ASSERT_EQ(c.g.StructureToInsert, 2);

    // Press on the bare canvas, well away from the start symbol.
    front::CanvasWidget* canvas = f.mesa()->canvas();
    const QPointF at(146000.0 / 15, 4000.0 / 15);
    ASSERT_NEAR(canvas->toTwips(at).x(), 146000, 15);
    leftClick(canvas, at);
    EXPECT_TRUE(host.shown.empty());

    // The WHILE is on the canvas below the start symbol, framed.
    ASSERT_EQ(c.scene.mientrasCount, 1);
    const Control& img = c.scene.mientras[1];
    EXPECT_TRUE(img.Visible);
    EXPECT_EQ(img.Left, 150100);
    EXPECT_EQ(img.Top, 800);
    EXPECT_EQ(c.scene.MARCA.Left, img.Left - 50);
    EXPECT_EQ(c.scene.MARCA.Top, img.Top - 50);
    EXPECT_EQ(c.scene.TEXTO[1].Text, "Ask");
    EXPECT_EQ(c.scene.LINEASCount, 1);

    // Its records are in the work files.
    ASSERT_EQ(c.store.recordCount(F_GENER), 2);
    ElementRecord e = elementRecord(c, 2);
    EXPECT_EQ(e.Key.trimmed(), "2");
    EXPECT_EQ(e.Kind, 4);
    EXPECT_EQ(e.X, 150350);
    EXPECT_EQ(e.Y, 800);
    ASSERT_EQ(c.store.recordCount(F_WHILE), 2);
    ConditionRecord w;
    w.fromBytes(c.store.peek(F_WHILE, 2));
    EXPECT_EQ(w.Condition.trimmed(), "Ask");
    EXPECT_EQ(c.store.recordCount(F_LINEA), 1);

    // A second press, with the process box chosen, fills the WHILE's body.
    leftClick(f.utiles()->paletteImage(PaletteImageOfCode(1)), QPointF(5, 5));
    leftClick(canvas, at);
    ASSERT_EQ(c.store.recordCount(F_GENER), 3);
    EXPECT_EQ(elementRecord(c, 3).Key.trimmed(), "21");
    EXPECT_EQ(elementRecord(c, 3).Y, 1500);
    f.endProgram();
}

}  // namespace
