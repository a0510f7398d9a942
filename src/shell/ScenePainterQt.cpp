/*
 * Draws the scene's controls onto a painter. paint gathers every loaded, visible control that
 * meets the exposed area into items_, tagging each with its kind, and sorts them by Z. It then
 * draws them in that order: symbols from a pixmap cache, texts through a converted-text cache,
 * then lines, and the MARCA outline last. symbol and shown fill their caches on first use, so
 * later paints reuse what earlier ones built.
 */
#include "shell/ScenePainterQt.h"

#include <algorithm>

#include "platform/CodePage.h"
#include "shell/FrontUnitsQt.h"
#include "shell/PictureArtQt.h"

namespace tz::front {

namespace {
// Both tables are read by the same index: items_ stores it as `array`, and symbol(a) draws
// kSymbols[a] for the controls of kArrays[a]. Their order must match, and their length must match
// symbols_.
constexpr ImageArray kArrays[9] = {ImageArray::INICIO, ImageArray::trabajo, ImageArray::si,
                                   ImageArray::mientras, ImageArray::ini_repe, ImageArray::repite,
                                   ImageArray::casos, ImageArray::OPCION, ImageArray::POR};
constexpr art::Symbol kSymbols[9] = {art::Symbol::Start, art::Symbol::Process, art::Symbol::If,
                                     art::Symbol::While, art::Symbol::RepeatHead, art::Symbol::RepeatTail,
                                     art::Symbol::Case, art::Symbol::Option, art::Symbol::For};

// Converts code page 1252 to UTF-8, then to QString, and turns CRLF into LF so word wrap sees a
// single break. Trailing blanks are then cut, so "Hi  " becomes "Hi".
QString text(const std::string& cp1252) {
    QString s = QString::fromStdString(cp1252ToUtf8(cp1252));
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // The blanks that pad a stored text show nothing at the end of a wrapped
    // text, but laying them out costs more than the words before them.
    qsizetype e = s.size();
    while (e > 0 && s[e - 1] == QLatin1Char(' ')) --e;
    s.truncate(e);
    return s;
}
}  // namespace

const QString& ScenePainter::shown(const std::string& cp1252) {
    // The texts shown last, so that a paint converts only what changed.
    if (texts_.size() > 50000) texts_.clear();
    auto it = texts_.find(cp1252);
    // The returned reference stays valid until the next clear, and paint uses it right away in
    // drawText.
    if (it == texts_.end()) it = texts_.emplace(cp1252, text(cp1252)).first;
    return it->second;
}

QFont ScenePainter::captionFont() {
    QFont f(QStringLiteral("MS Serif"));
    f.setStyleHint(QFont::Serif);
    f.setPointSizeF(6);
    // The windows' serif face is a bitmap face whose small cut is narrower than
    // an outline face scaled down: a slightly condensed stand-in keeps the widths.
    f.setStretch(QFont::SemiCondensed);
    return f;
}

ScenePainter::ScenePainter() : font_(captionFont()) {}

// A null pixmap means the symbol is not drawn yet. It is drawn once at px(500) pixels square over
// black and reused after that.
const QPixmap& ScenePainter::symbol(int array) {
    QPixmap& pm = symbols_[array];
    if (pm.isNull()) {
        int side = px(500);
        pm = QPixmap(side, side);
        pm.fill(Qt::black);
        QPainter p(&pm);
        art::drawSymbol(p, QRectF(0, 0, side, side), kSymbols[array]);
    }
    return pm;
}

void ScenePainter::paint(QPainter& p, Scene& s, const QRect& exposed) {
    // The exposed area in twips, widened by a pixel for rounding.
    const double l = twips(exposed.left() - 1), t = twips(exposed.top() - 1);
    const double r = twips(exposed.right() + 2), b = twips(exposed.bottom() + 2);
    // Strict overlap in twips: a control that only touches the area's edge is left out, which the
    // widened bounds make up for.
    auto meets = [&](const Control& k) {
        return k.Loaded && k.Visible && k.Left < r && k.Left + k.Width > l && k.Top < b && k.Top + k.Height > t;
    };
    items_.clear();
    for (int a = 0; a < 9; ++a)
        for (const Control& k : ImageArrayOf(s, kArrays[a]).items())
            if (meets(k)) items_.push_back({k.Z, 0, a, &k});
    for (const Control& k : s.TEXTO.items())
        if (meets(k)) items_.push_back({k.Z, 1, 0, &k});
    for (const Control& k : s.cajatexto.items())
        if (meets(k)) items_.push_back({k.Z, 2, 0, &k});
    // Lines have no box, so they are kept when their endpoints' bounding box meets the area. A
    // diagonal line may therefore be kept without crossing it.
    for (const Control& k : s.LINEAS.items()) {
        if (!k.Loaded || !k.Visible) continue;
        if (std::max(k.X1, k.X2) < l || std::min(k.X1, k.X2) > r || std::max(k.Y1, k.Y2) < t ||
            std::min(k.Y1, k.Y2) > b)
            continue;
        items_.push_back({k.Z, 3, 0, &k});
    }
    // stable_sort keeps the order of collection among equal Z: images, then labels, boxes and
    // lines, each drawn over the ones before.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& x, const Item& y) { return x.z < y.z; });

    p.setFont(font_);
    const QPen linePen(QColor(0, 255, 0), 2);
    for (const Item& it : items_) {
        const Control& k = *it.k;
        const QRect box = pxRect(k.Left, k.Top, k.Width, k.Height);
        switch (it.what) {
            case 0: p.drawPixmap(box, symbol(it.array)); break;
            case 1:
                p.setPen(Qt::black);
                p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shown(k.Text));
                break;
            case 2:
                // The white fill hides whatever lies under the box before its red text is drawn.
                p.fillRect(box, Qt::white);
                p.setPen(QColor(192, 0, 0));
                p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shown(k.Text));
                break;
            case 3:
                p.setPen(linePen);
                // Endpoints are divided as floating point rather than rounded through pxRect.
                p.drawLine(QPointF(k.X1 / kTwipsPerPixel, k.Y1 / kTwipsPerPixel),
                           QPointF(k.X2 / kTwipsPerPixel, k.Y2 / kTwipsPerPixel));
                break;
        }
    }
    const Control& m = s.MARCA;
    // The marker is drawn after all items, so it stays above them, and only when it has a positive
    // size.
    if (m.Visible && m.Width > 0 && m.Height > 0) {
        QPen dots(Qt::white, 1, Qt::DotLine);
        p.setPen(dots);
        p.setBrush(Qt::NoBrush);
        QRect mr = pxRect(m.Left, m.Top, m.Width, m.Height);
        // A stroked QRect covers one pixel more than its size. Shrinking it by one keeps the
        // outline within the marker's pixels.
        p.drawRect(mr.adjusted(0, 0, -1, -1));
    }
}

}  // namespace tz::front
