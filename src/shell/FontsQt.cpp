/*
 * Maps the two face names the windows use to freely available faces, in order of preference, and
 * makes the sans face at 8.25 points the application's font. It also gives a combo box a narrower
 * arrow.
 */
#include "shell/FontsQt.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QProxyStyle>
#include <QStyleOptionComplex>

namespace tz::front {

namespace {
struct Mapping {
    const char* name;
    QStringList faces;  // first the face of like metrics, then the nearest others
};
const Mapping& sans() {
    static const Mapping m{"MS Sans Serif", {"Liberation Sans", "Arimo", "Arial", "Nimbus Sans"}};
    return m;
}
const Mapping& serif() {
    static const Mapping m{"MS Serif", {"Liberation Serif", "Tinos", "Times New Roman", "Nimbus Roman"}};
    return m;
}
}  // namespace

void useWindowFonts() {
    // Qt tries each substitute in list order, taking the first face installed.
    for (const Mapping* m : {&sans(), &serif()}) QFont::insertSubstitutions(QString::fromLatin1(m->name), m->faces);
    // Texts the windows give no face of their own are in the sans face at 8.25 points.
    QFont base(QString::fromLatin1(sans().name));
    base.setPointSizeF(8.25);
    QApplication::setFont(base);
}

namespace {
class SlimArrowStyle : public QProxyStyle {
public:
    QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                         const QWidget* w) const override {
        if (cc != CC_ComboBox || (sc != SC_ComboBoxArrow && sc != SC_ComboBoxEditField))
            return QProxyStyle::subControlRect(cc, opt, sc, w);
        const QRect r = opt->rect;
        const int arrow = 12;
        // For a box of 100 by 20 at (0, 0), the arrow spans x 88 to 99, and the edit field is (2,
        // 2) with size 85 by 16.
        if (sc == SC_ComboBoxArrow) return QRect(r.right() - arrow + 1, r.top(), arrow, r.height());
        return QRect(r.left() + 2, r.top() + 2, r.width() - arrow - 3, r.height() - 4);
    }
};
}  // namespace

void useSlimArrow(QComboBox* box) {
    auto* style = new SlimArrowStyle;
    // Parented to the box, the style goes with it.
    style->setParent(box);
    box->setStyle(style);
}

QStringList mappedFontNames() { return {QString::fromLatin1(sans().name), QString::fromLatin1(serif().name)}; }

}  // namespace tz::front
