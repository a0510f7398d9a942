// Every text of every window fits its control in the face the program draws it
// with: labels, buttons, check boxes, combo boxes, frame captions, the canvas's
// captions and the tutorial's labels. The faces the windows name are mapped as
// in the program (the test application maps them as main() does).
// Besides the layout's own cuts listed below, the texts cut on purpose are the
// user's: a caption, condition or instruction longer than its fixed label shows
// only what the label holds. The texts the program itself gives show whole.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QToolButton>
#include <map>
#include <set>

#include "conversion/ConversionWindowsQt.h"
#include "front/FrontProgram.h"
#include "help/Help.h"
#include "help/HelpArtQt.h"
#include "help/HelpFrontQt.h"
#include "help/HelpPageWindow.h"
#include "help/Tutorial.h"
#include "shell/InstructionEditorWindow.h"
#include "shell/ScenePainterQt.h"
#include "shell/UtilesWindow.h"
#include "shell/ProjectDialogWindow.h"

using namespace tz;
using namespace tz::front;

namespace {

// Texts the windows' own layout cuts, as their users always saw them: "window/control" and why.
const std::map<QString, const char*> kCutByLayout = {
    {QStringLiteral("UTILES/Fcodigo"),
     "the code list lies 120 twips below the frame's top edge, over the lower part of the frame's caption"},
};

QString where(const QWidget* w) {
    return w->window()->objectName() + QLatin1Char('/') + w->objectName() + QLatin1Char(' ') +
           QLatin1String(w->metaObject()->className());
}

struct Fit {
    std::vector<std::string> misfits;

    void check(const QWidget* w, const QString& text, QSize need, QSize room) {
        if (text.trimmed().isEmpty()) return;
        if (need.width() <= room.width() && need.height() <= room.height()) return;
        if (kCutByLayout.count(w->window()->objectName() + QLatin1Char('/') + w->objectName())) return;
        misfits.push_back(QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6 (%7 %8)")
                              .arg(where(w), text)
                              .arg(need.width())
                              .arg(need.height())
                              .arg(room.width())
                              .arg(room.height())
                              .arg(QFontInfo(w->font()).family())
                              .arg(w->font().pointSizeF())
                              .toStdString());
    }

    // A text the painter draws into a rectangle: a face, the flags and the room.
    void checkPainted(const QString& what, const QFont& font, const QString& text, QRect room, int flags) {
        if (text.trimmed().isEmpty()) return;
        const QRect need = QFontMetrics(font).boundingRect(room, flags, text);
        if (room.contains(need)) return;
        misfits.push_back(QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6 (%7 %8)")
                              .arg(what, text)
                              .arg(need.width())
                              .arg(need.height())
                              .arg(room.width())
                              .arg(room.height())
                              .arg(QFontInfo(font).family())
                              .arg(font.pointSizeF())
                              .toStdString());
    }

    void label(const QLabel* l) {
        if (l->text().isEmpty() || !l->pixmap().isNull()) return;
        const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const int flags =
            int(l->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop | (l->wordWrap() ? Qt::TextWordWrap : 0);
        QRect need = l->fontMetrics().boundingRect(QRect(room.topLeft(), QSize(room.width(), 100000)), flags,
                                                   l->text());
        check(l, l->text(), need.size(), room.size());
        // Nor does the window around it cut the text.
        if (l->alignment() & Qt::AlignVCenter) need.moveTop(room.top() + (room.height() - need.height()) / 2);
        else if (l->alignment() & Qt::AlignBottom) need.moveBottom(room.bottom());
        const QRect inWindow(l->mapTo(l->window(), need.topLeft()), need.size());
        if (!l->window()->rect().contains(inWindow))
            check(l, l->text(), need.size(), l->window()->rect().intersected(inWindow).size());
        // Nor does it run into a frame beside it.
        if (const QWidget* parent = l->parentWidget())
            for (const QGroupBox* g : parent->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
                const QRect inParent(l->mapToParent(need.topLeft()), need.size());
                if (g->isVisibleTo(parent) && g->geometry().intersects(inParent))
                    check(l, l->text(), need.size(), QSize(g->x() - inParent.left(), need.height()));
            }
    }

    void button(const QAbstractButton* b) {
        const QString text = QString(b->text()).remove(QLatin1Char('&'));
        const QFontMetrics fm = b->fontMetrics();
        QSize need = fm.size(0, text);
        QSize room = b->size();
        const QStyle* st = b->style();
        if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b)) {
            room.rwidth() -= st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) +
                             st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
        } else {
            // The bevel's edges on either side.
            room.rwidth() -= 2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
            if (auto* tb = qobject_cast<const QToolButton*>(b); tb && !tb->icon().isNull()) {
                const Qt::ToolButtonStyle style = tb->toolButtonStyle();
                if (style == Qt::ToolButtonIconOnly || style == Qt::ToolButtonFollowStyle) return;  // no text shown
                if (style == Qt::ToolButtonTextUnderIcon) need.rheight() += tb->iconSize().height();
            }
        }
        check(b, text, need, room);
    }

    void combo(const QComboBox* c) {
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        opt.frame = c->hasFrame();
        QRect room = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        if (c->lineEdit()) {
            const QMargins m = c->lineEdit()->textMargins();
            room = c->lineEdit()->contentsRect().marginsRemoved(m).adjusted(2, 0, -2, 0);  // the edit's own padding
        } else {
            room.adjust(1, 0, -1, 0);  // the label's own padding
        }
        const QFontMetrics fm = c->fontMetrics();
        // Each entry the user can pick, and the text shown.
        QStringList texts{c->currentText()};
        for (int i = 0; i < c->count() && i < 64; ++i) texts << c->itemText(i);
        if (c->objectName() == QLatin1String("letras")) texts = {c->currentText()};  // the font names are the system's
        for (const QString& t : texts) check(c, t, fm.size(Qt::TextSingleLine, t), room.size());
    }

    void group(const QGroupBox* g) {
        const QFontMetrics fm = g->fontMetrics();
        const QSize need = fm.size(Qt::TextShowMnemonic, g->title());
        check(g, g->title(), need, QSize(g->width() - 16, g->height()));
        // Nor does a control inside the frame lie over its caption.
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.textAlignment = g->alignment();
        opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const QRect caption = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        for (const QWidget* child : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isVisibleTo(g) && child->geometry().intersects(caption))
                check(g, g->title(), need, QSize(caption.width(), child->y() - caption.top()));
    }

    // A help page's texts end clear of its right edge, where a line would touch
    // it or be cut, and its pictures lie whole in it, none under its title bar.
    void helpPage(const HelpPageWindow& page) {
        const int edge = page.width() - 4;
        for (const QLabel* l : page.findChildren<QLabel*>()) {
            if (l->text().trimmed().isEmpty()) continue;
            const QRect room = l->contentsRect();
            const int flags = int(l->alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignTop |
                              (l->wordWrap() ? Qt::TextWordWrap : 0);
            const QRect need =
                l->fontMetrics().boundingRect(QRect(room.topLeft(), QSize(room.width(), 100000)), flags, l->text());
            const int right = l->mapTo(&page, need.topRight()).x();
            if (right >= edge)
                check(l, l->text(), need.size(), QSize(need.width() - (right - edge + 1), need.height()));
        }
        for (size_t i = 0; i < page.design().pictures.size(); ++i) {
            const QRect r = page.pictureRect(i);
            if (!page.rect().contains(r))
                misfits.push_back(QStringLiteral("%1 picture %2 at %3,%4 %5x%6 lies partly outside the window")
                                      .arg(page.objectName(), QString::fromLatin1(page.design().pictures[i].name))
                                      .arg(r.x())
                                      .arg(r.y())
                                      .arg(r.width())
                                      .arg(r.height())
                                      .toStdString());
        }
    }

    std::set<const QWidget*> seen;
    void walk(const QWidget* top) {
        for (const QWidget* w : top->findChildren<QWidget*>()) {
            if (!seen.insert(w).second) continue;
            if (auto* l = qobject_cast<const QLabel*>(w)) label(l);
            else if (auto* b = qobject_cast<const QAbstractButton*>(w)) button(b);
            else if (auto* c = qobject_cast<const QComboBox*>(w)) combo(c);
            else if (auto* g = qobject_cast<const QGroupBox*>(w)) group(g);
        }
    }

    std::string report() const {
        std::string r;
        for (const std::string& m : misfits) r += m + "\n";
        return r;
    }
};

}  // namespace

TEST(TextFit, TheWindowsNamedFacesAreMappedToFacesOfTheirWidths) {
    test::ensureApp();
    // The stand-ins: a sans and a serif face of the widths the windows were laid out in.
    for (const char* name : {"MS Sans Serif", "MS Serif"}) {
        QFont f(QString::fromLatin1(name));
        f.setPointSizeF(8.25);
        const QFontMetricsF fm(f);
        const double perChar =
            fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
        EXPECT_NE(QFontInfo(f).family(), QStringLiteral("DejaVu Sans")) << name;
        EXPECT_LE(perChar, 6.5) << name << " " << QFontInfo(f).family().toStdString();
        EXPECT_LE(fm.height(), 13.5) << name << " " << QFontInfo(f).family().toStdString();
    }
    EXPECT_EQ(QApplication::font().family(), QStringLiteral("MS Sans Serif"));
    EXPECT_DOUBLE_EQ(QApplication::font().pointSizeF(), 8.25);
}

TEST(TextFit, EveryTextOfTheProgramsWindowsFitsItsControl) {
    test::FrontProgram p(test::Pictures::PaletteAndLanguages);
    ASSERT_EQ(p.rc, 0);
    p.trigger("VCODIGO");  // Windows > Code: the main window shows its code view
    QApplication::processEvents();
    Fit fit;
    // The three windows with the code view, the instruction editor, the project
    // dialog and the conversion's windows, which belong to them.
    fit.walk(p.f.menupri());
    fit.walk(p.f.mesa());
    fit.walk(p.f.utiles());
    fit.walk(p.f.formtrab());
    fit.walk(p.f.dialogo());
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->findChild<QAbstractButton*>() && top != p.f.menupri() && top != p.f.mesa() && top != p.f.utiles() &&
            top != p.f.formtrab() && top != p.f.dialogo())
            fit.walk(top);
    // Every help page and the About box.
    for (int i = 0; i < kHelpWinCount; ++i) {
        const auto w = static_cast<HelpWin>(i);
        if (w == HelpWin::animacio) continue;
        HelpPageWindow page(HelpWindowDesign(w));
        fit.walk(&page);
        fit.helpPage(page);
    }
    EXPECT_TRUE(fit.misfits.empty()) << fit.report();
}

TEST(TextFit, TheCanvasAndTutorialCaptionsFitTheirLabels) {
    test::FrontProgram p;
    ASSERT_EQ(p.rc, 0);
    Fit fit;
    const int wrap = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    // The program name on the start symbol, and a caption and a box as each kind is inserted.
    const Control& name = p.c.scene.TEXTO[0];
    fit.checkPainted("TEXTO(0)", ScenePainter::captionFont(), QString::fromStdString(name.Text),
                     QRect(0, 0, px(name.Width), px(name.Height)), wrap);
    for (const char* caption : {"Ask", "Option", "Instrucc"})
        fit.checkPainted(QStringLiteral("caption"), ScenePainter::captionFont(), QString::fromLatin1(caption),
                         QRect(0, 0, px(400), px(300)), wrap);
    fit.checkPainted(QStringLiteral("cajatexto"), ScenePainter::captionFont(), QStringLiteral("Instrucc"),
                     QRect(0, 0, px(400), px(150)), wrap);

    // The tutorial's labels inside its pictures, as the script starts.
    p.f.menupri()->action(QStringLiteral("ademo"))->trigger();
    QApplication::processEvents();
    const AnimacioModel& m = p.c.help.animacio;
    ASSERT_EQ(m.controls.size(), static_cast<size_t>(TControlCount));
    for (int t = Ttexto_0; t <= Tatcond_1; ++t) {
        const Control& l = m.controls[t];
        if (l.Width <= 0) continue;  // sized to its text
        fit.checkPainted(QStringLiteral("animacio label %1").arg(t), art::designFont("MS Serif", 6),
                         QString::fromStdString(l.Text), QRect(0, 0, px(l.Width), px(l.Height)),
                         Qt::AlignLeft | Qt::AlignTop);
    }
    EXPECT_TRUE(fit.misfits.empty()) << fit.report();
}
