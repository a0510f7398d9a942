// The code panel through the real tool window: Encode, a press on a listed
// line, Show and Hide, the button animations and the pan bar.
#include <gtest/gtest.h>

#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include "FrontProgram.h"
#include "platform/CodePage.h"
#include "pseudocode/ButtonFramesQt.h"
#include "pseudocode/CodePanelQt.h"
#include "shell/UtilesWindow.h"

namespace tz::test {
namespace {

void moveOver(QWidget* w, QPointF at) {
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

TEST(CodePanelFront, EncodeThenPressALineSelectsItsElement) {
    FrontProgram p;
    ASSERT_EQ(p.rc, 0);
    front::CodePanelQt* panel = p.f.codePanel();
    QListWidget* list = p.f.utiles()->listacod();
    EXPECT_FALSE(list->isEnabled());

    p.pressCanvas();  // a process box "2" under the start symbol
    ASSERT_EQ(p.c.store.recordCount(F_GENER), 2);
    panel->codificar()->click();
    EXPECT_TRUE(list->isEnabled());
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), " Begin Program1");
    EXPECT_EQ(list->item(1)->text(), "  Instruc");

    // The press on the program line selects the start symbol, after the list took the line.
    const QRect row = list->visualItemRect(list->item(0));
    leftClick(list->viewport(), row.center());
    QApplication::processEvents();
    EXPECT_EQ(p.c.utiles.listacod.ListIndex, 0);
    EXPECT_EQ(p.c.store.ElementBuffer.Key.trimmed(), "1");
    EXPECT_EQ(p.c.scene.MARCA.Top, p.c.scene.INICIO[1].Top - 20);
}

// The listing replaces only the rows that changed and gives every row the
// size of the widest line: after each change it lists the model's lines, and
// the widest line, wherever it stands, fits its row.
TEST(CodePanelFront, TheListingShowsTheModelsLinesAndTheWidestFits) {
    FrontProgram p;
    ASSERT_EQ(p.rc, 0);
    QListWidget* list = p.f.utiles()->listacod();
    auto lines = [](int n, const std::string& stem) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) out.push_back(stem + std::to_string(i));
        return out;
    };
    const std::string wide = "  " + std::string(120, 'W') + " \xe9";
    std::vector<std::vector<std::string>> steps;
    steps.push_back(lines(40, " line "));
    steps.push_back(steps.back());
    steps.back().push_back(wide);  // one more at the end, the widest
    steps.push_back(steps.back());
    steps.back().insert(steps.back().begin() + 3, {"a", "b"});  // two in the middle
    steps.push_back(steps.back());
    steps.back().erase(steps.back().begin(), steps.back().begin() + 5);  // five off the start
    steps.push_back(lines(700, " other "));  // all new, more than a few
    steps.back()[350] = wide;
    steps.push_back({});
    steps.push_back({" Begin Program1"});
    for (size_t s = 0; s < steps.size(); ++s) {
        SCOPED_TRACE(s);
        p.c.utiles.listacod.items = steps[s];
        p.f.refresh();
        QApplication::processEvents();
        ASSERT_EQ(list->count(), static_cast<int>(steps[s].size()));
        int widest = 0;
        for (int i = 0; i < list->count(); ++i) {
            ASSERT_EQ(list->item(i)->text(), QString::fromUtf8(cp1252ToUtf8(steps[s][static_cast<size_t>(i)])));
            widest = std::max(widest, list->fontMetrics().horizontalAdvance(list->item(i)->text()));
        }
        if (list->count() > 0) EXPECT_GE(list->visualItemRect(list->item(0)).width(), widest);
    }
}

TEST(CodePanelFront, ShowHideAnimationAndPan) {
    FrontProgram p;
    ASSERT_EQ(p.rc, 0);
    front::CodePanelQt* panel = p.f.codePanel();

    panel->comprimir()->click();
    EXPECT_EQ(p.c.utiles.window.Width, 630);
    EXPECT_TRUE(panel->ampliar()->isVisibleTo(p.f.utiles()));
    EXPECT_FALSE(panel->comprimir()->isVisibleTo(p.f.utiles()));
    panel->ampliar()->click();
    EXPECT_EQ(p.c.utiles.window.Width, 2928);
    EXPECT_TRUE(panel->comprimir()->isVisibleTo(p.f.utiles()));

    moveOver(panel->comprimir(), QPointF(5, 5));
    EXPECT_TRUE(panel->timer3()->isActive());
    moveOver(p.f.utiles()->listacod(), QPointF(5, 5));  // another control: runs on
    EXPECT_TRUE(panel->timer3()->isActive());
    const QPoint surface(front::px(1500), front::px(8000));
    ASSERT_EQ(p.f.utiles()->childAt(surface), nullptr);
    moveOver(p.f.utiles(), surface);
    EXPECT_FALSE(panel->timer3()->isActive());

    const double width = p.c.utiles.listacodWidth;
    panel->panBar()->setValue(32767);
    EXPECT_EQ(p.c.utiles.listacodWidth, width + 50);
    EXPECT_EQ(p.f.utiles()->listacod()->width(), front::px(p.c.utiles.listacodLeft + width + 50) -
                                                      front::px(p.c.utiles.listacodLeft));
}

}  // namespace
}  // namespace tz::test

namespace tz::test {
namespace {

// The frames the build writes read back as pictures: grey with a blue arrow
// that moves along from frame to frame.
TEST(CodePanelFront, ButtonFramesReadBackAsPictures) {
    ensureApp();
    TempDir dir;
    ASSERT_TRUE(front::WriteButtonFrames(dir.folder()));
    const char* show[] = {"derecha4b.gif", "der1.gif", "der2.gif", "der3.gif"};
    const char* hide[] = {"izq1.gif", "izq2.gif", "izq3.gif", "izq4.gif"};
    for (int f = 0; f < 4; ++f) {
        for (const char* name : {show[f], hide[f]}) {
            QImage img(QString::fromStdString(dir.file(name)));
            ASSERT_FALSE(img.isNull()) << name;
            EXPECT_EQ(img.size(), QSize(32, 32)) << name;
            EXPECT_EQ(img.pixelColor(0, 0), QColor(0xC0, 0xC0, 0xC0)) << name;
            const int tipX = name == show[f] ? 2 + 3 * f + 15 : 31 - (2 + 3 * f + 15);
            EXPECT_EQ(img.pixelColor(tipX, 16), QColor(0, 0, 160)) << name;
        }
    }
}

}  // namespace
}  // namespace tz::test
