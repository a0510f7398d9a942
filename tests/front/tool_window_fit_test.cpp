// The tool window on a screen too low for its controls: a scroll bar brings
// each of them into reach; on a screen high enough there is none.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "front/FrontProgram.h"
#include "shell/UtilesWindow.h"

using namespace tz;
using tz::test::FrontProgram;

TEST(ToolWindowFit, ALowWindowScrollsItsControlsIntoReach) {
    FrontProgram p;
    ASSERT_EQ(p.rc, 0);
    front::UtilesWindow* tool = p.f.utiles();
    auto* bar = tool->findChild<QScrollBar*>(QStringLiteral("ControlsScroll"));
    auto* convert = tool->findChild<QToolButton*>(QStringLiteral("ctransf"));
    ASSERT_TRUE(bar && convert);
    EXPECT_FALSE(bar->isVisible()) << "the window is high enough for its controls";
    const QRect whole = convert->geometry();

    // As low as the window of an 800 x 600 screen with a panel, where the
    // window manager's frames take more of the height.
    tool->setFixedHeight(360);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }));
    EXPECT_GT(convert->geometry().bottom(), tool->height()) << "Convert lies below the window's foot";
    bar->setValue(bar->maximum());
    EXPECT_LE(convert->geometry().bottom(), tool->height()) << "scrolled down, Convert is in reach";
    EXPECT_GE(convert->geometry().top(), 0);
    QTest::mouseClick(convert, Qt::LeftButton);
    EXPECT_TRUE(p.c.mesa.controlfuente.Visible) << "a click on the scrolled Convert shows the source text window";

    // High enough again: no bar, and the controls back at their places.
    tool->setFixedHeight(whole.bottom() + 40);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !bar->isVisible(); }));
    EXPECT_EQ(convert->geometry(), whole);
}
