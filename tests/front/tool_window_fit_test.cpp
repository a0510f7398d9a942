// The tool window on a screen too low for its controls: a scroll bar brings
// each of them into reach, beside them, not over them; on a screen high enough
// there is none.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "front/FrontProgram.h"
#include "pseudocode/CodePanel.h"
#include "shell/UtilesWindow.h"

using namespace tz;
using tz::test::FrontProgram;

TEST(ToolWindowFit, ALowWindowScrollsItsControlsIntoReach) {
    FrontProgram p;
    ASSERT_EQ(p.rc, 0);
    front::UtilesWindow* tool = p.f.utiles();
    auto* bar = tool->findChild<QScrollBar*>(QStringLiteral("ControlsScroll"));
    auto* convert = tool->findChild<QToolButton*>(QStringLiteral("ctransf"));
    auto* encode = tool->findChild<QPushButton*>(QStringLiteral("codificar"));
    ASSERT_TRUE(bar && convert && encode);
    EXPECT_FALSE(bar->isVisible()) << "the window is high enough for its controls";
    const QRect whole = convert->geometry();
    const int design = front::px(p.c.utiles.window.Width);
    ASSERT_EQ(tool->width(), design);
    const int height = p.c.utiles.window.Height;
    // What the controls show of themselves in the window of their design width
    // is never under the bar. (A control may reach under the window's own
    // border, 3 pixels wide, which cuts it.)
    const auto coveredByBar = [&] {
        const QRect shown(0, 0, front::px(p.c.utiles.window.Width) - 3, 10000);
        QStringList covered;
        for (QObject* o : tool->children())
            if (auto* c = qobject_cast<QWidget*>(o); c && c != bar && c->isVisibleTo(tool) && !c->isWindow() &&
                                                     c->objectName() != QLatin1String("DialogBorder") &&
                                                     c->geometry().intersected(shown).intersects(bar->geometry()))
                covered << c->objectName();
        return covered.join(QLatin1Char(' ')).toStdString();
    };
    // The window's width follows from its design and the bar alone, not from
    // the width it had: the bar coming and going, or the code panel hidden and
    // shown again with the bar, leave it where it should be.
    const auto widthIs = [&](int want) {
        return QTest::qWaitFor([&] { return tool->width() == want; });
    };

    // As low as the window of an 800 x 600 screen with a panel, where the
    // window manager's frames take more of the height.
    for (int round = 0; round < 2; ++round) {
        p.c.utiles.window.Height = 360 * 15;
        p.f.refresh();
        ASSERT_TRUE(QTest::qWaitFor([&] { return bar->isVisible(); }));
        ASSERT_TRUE(widthIs(design + bar->width()))
            << "the window is " << tool->width() << " wide, not widened by the bar beside the controls";
        EXPECT_EQ(bar->geometry().right(), tool->width() - 4) << "the bar stands at the window's right edge";
        EXPECT_EQ(coveredByBar(), "");
        EXPECT_GE(bar->geometry().left(), encode->geometry().right()) << "Encode shows whole, the bar beside it";

        HideCodePanel(p.c);
        p.f.refresh();
        ASSERT_TRUE(widthIs(front::px(kCodePanelHiddenWidth) + bar->width())) << tool->width();
        EXPECT_EQ(coveredByBar(), "");
        ShowCodePanel(p.c);
        p.f.refresh();
        ASSERT_TRUE(widthIs(front::px(kCodePanelShownWidth) + bar->width())) << tool->width();
        EXPECT_EQ(coveredByBar(), "");

        EXPECT_GT(convert->geometry().bottom(), tool->height()) << "Convert lies below the window's foot";
        bar->setValue(bar->maximum());
        EXPECT_EQ(coveredByBar(), "");
        EXPECT_LE(convert->geometry().bottom(), tool->height()) << "scrolled down, Convert is in reach";
        EXPECT_GE(convert->geometry().top(), 0);
        if (round == 0) {
            QTest::mouseClick(convert, Qt::LeftButton);
            EXPECT_TRUE(p.c.mesa.controlfuente.Visible) << "a click on the scrolled Convert shows the source text window";
        }

        // High enough again: no bar, the controls back at their places and
        // the window as wide as its design.
        p.c.utiles.window.Height = height;
        p.c.utiles.window.Width = 2865;
        p.f.refresh();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !bar->isVisible(); }));
        EXPECT_EQ(convert->geometry(), whole);
        ASSERT_TRUE(widthIs(design)) << "without the bar the window is " << tool->width() << " wide";
    }
}
