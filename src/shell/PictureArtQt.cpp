/*
 * Draws the program's pictures with QPainter. shape() is the one drawing routine: drawSymbol uses
 * it filled for the canvas, and badge() uses it at 18 pixels for the palette, filled for normal
 * and selected pictures and outlined in blue for the faded frames. paletteSymbol and paletteName
 * turn a palette code into a symbol and a caption. paletteBitmapFiles lists the bitmap names from
 * kPalette, and toSixteenColours maps any picture onto one fixed 16-colour table.
 */
#include "shell/PictureArtQt.h"

#include <QFont>
#include <QPainterPath>
#include <QPolygonF>

#include "shell/Palette.h"

namespace tz::art {

namespace {

const QColor kBlue(0, 0, 192);
const QColor kLightBlue(128, 192, 255);
const QColor kRed(255, 0, 0);
const QColor kDarkRed(192, 0, 0);
const QColor kPurple(128, 0, 128);
const QColor kGreen(0, 160, 0);
const QColor kGreyGreen(128, 160, 128);

// The vertices are the midpoints of the four edges of r, clockwise from the top.
QPolygonF diamond(const QRectF& r) {
    return QPolygonF({QPointF(r.center().x(), r.top()), QPointF(r.right(), r.center().y()),
                      QPointF(r.center().x(), r.bottom()), QPointF(r.left(), r.center().y())});
}

// The barbs start from the tip: the line is reversed to run from `to` back toward `from`, then
// turned by ±30 degrees and cut to `head`, so both barbs trail behind the point.
void arrow(QPainter& p, QPointF from, QPointF to, double head) {
    p.drawLine(from, to);
    QLineF l(to, from);
    QLineF a = l;
    a.setLength(head);
    a.setAngle(l.angle() + 30);
    QLineF b = l;
    b.setLength(head);
    b.setAngle(l.angle() - 30);
    p.drawLine(a);
    p.drawLine(b);
}

// Draws the symbol's shape; `outline` draws it as the faded frames show it.
void shape(QPainter& p, const QRectF& r, Symbol s, bool outline) {
    const double w = r.width(), h = r.height();
    // A 10% inset on each side; an 18 x 18 rect gives a 14.4 x 14.4 square starting 1.8 pixels in.
    const QRectF in = r.adjusted(w * 0.1, h * 0.1, -w * 0.1, -h * 0.1);
    // The stroke is w/16 but at least 1 pixel, so w = 18 gives 1.125 and anything up to 16 gives
    // 1.
    QPen rim(outline ? kBlue : kRed, std::max(1.0, w / 16));
    QPen none(Qt::NoPen);
    QBrush white(outline ? QBrush(Qt::NoBrush) : QBrush(Qt::white));
    // A filled drawing paints the whole rect as the background colour; an outline leaves the grey
    // beneath.
    auto ground = [&](const QColor& col) {
        if (!outline) p.fillRect(r, col);
    };
    // The default pen is none for a filled shape (a white face on colour) and a thin blue line for
    // an outline; the cases that want the rim set it themselves.
    p.setPen(outline ? QPen(kBlue, std::max(1.0, w / 20)) : none);
    p.setBrush(white);
    switch (s) {
        case Symbol::Start: {
            // The program name lies on it from edge to edge: its white part is as wide as the symbol.
            ground(kBlue);
            rim.setWidthF(std::max(1.0, w / 24));
            p.setPen(rim);
            // A stroke is centred on its path, so insetting by half its width keeps the rim inside
            // the clip at the left and right edges; w = 48 gives a 2-pixel rim and a 1-pixel
            // inset.
            const double half = rim.widthF() / 2;
            p.drawRoundedRect(r.adjusted(half, h * 0.2, -half, -h * 0.2), w * 0.2, h * 0.2);
            break;
        }
        case Symbol::Process:
            ground(kLightBlue);
            // Beyond the inset, the box is pulled in another 10% of the height at top and bottom,
            // which makes it wider than it is tall.
            p.drawRoundedRect(in.adjusted(0, h * 0.1, 0, -h * 0.1), w * 0.12, h * 0.12);
            break;
        case Symbol::If:
            ground(kBlue);
            p.drawPolygon(diamond(in));
            break;
        case Symbol::While:
            ground(kRed);
            p.drawPolygon(diamond(in));
            break;
        case Symbol::RepeatHead: {
            // No ground colour here: a filled picture is white, and an outline draws the inset
            // square.
            if (!outline) p.fillRect(r, Qt::white);
            else p.drawRect(in);
            // Pens for the arrows are at least 1.5 pixels so the heads still show at badge size.
            QPen g(outline ? kBlue : kGreen, std::max(1.5, w / 14));
            p.setPen(g);
            double head = w * 0.15;
            // Two arrows point into the centre from the top and the left, and the third leaves the
            // centre toward the bottom; each stops 8% short of the centre.
            arrow(p, QPointF(r.center().x(), r.top() + h * 0.05), QPointF(r.center().x(), r.center().y() - h * 0.08),
                  head);
            arrow(p, QPointF(r.left() + w * 0.05, r.center().y()), QPointF(r.center().x() - w * 0.08, r.center().y()),
                  head);
            arrow(p, QPointF(r.center().x(), r.center().y() + h * 0.08), QPointF(r.center().x(), r.bottom() - h * 0.05),
                  head);
            break;
        }
        case Symbol::RepeatTail:
            ground(kPurple);
            p.setPen(rim);
            p.drawPolygon(diamond(in));
            break;
        case Symbol::Case:
            ground(kBlue);
            p.setPen(rim);
            p.drawEllipse(in);
            break;
        case Symbol::Option:
            // The outline is a flat bar, inset 30% top and bottom; the filled form is a plain red
            // block.
            if (outline) p.drawRect(r.adjusted(w * 0.05, h * 0.3, -w * 0.05, -h * 0.3));
            else p.fillRect(r, kRed);
            break;
        case Symbol::For: {
            ground(kGreyGreen);
            if (!outline) {
                // Two red bars sit 8% in from the top and bottom edges, each a tenth of the
                // height.
                p.fillRect(QRectF(r.left() + w * 0.08, r.top() + h * 0.08, w * 0.84, h * 0.1), kRed);
                p.fillRect(QRectF(r.left() + w * 0.08, r.bottom() - h * 0.18, w * 0.84, h * 0.1), kRed);
            }
            // A pentagon pointing right: flat on the left, its tip at 92% of the width on the
            // centre line.
            QPolygonF pent({QPointF(r.left() + w * 0.1, r.top() + h * 0.28), QPointF(r.left() + w * 0.65, r.top() + h * 0.28),
                            QPointF(r.left() + w * 0.92, r.center().y()), QPointF(r.left() + w * 0.65, r.bottom() - h * 0.28),
                            QPointF(r.left() + w * 0.1, r.bottom() - h * 0.28)});
            // The outline keeps the thin blue pen set before the switch, and the filled form uses
            // the red rim.
            p.setPen(outline ? p.pen() : rim);
            p.drawPolygon(pent);
            break;
        }
    }
}

}  // namespace

void drawSymbol(QPainter& p, const QRectF& r, Symbol s) {
    // Clip, hints, pen and brush are restored, so the caller's painter comes back unchanged.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // The clip keeps wide strokes and full-rect grounds inside r.
    p.setClipRect(r);
    shape(p, r, s, false);
    p.restore();
}

// Codes 5, 6 and any unknown code give Start. RepeatTail and Option are never returned, so the
// palette never shows them.
Symbol paletteSymbol(int code) {
    switch (code) {
        case 1: return Symbol::Process;
        case 2: return Symbol::While;
        case 3: return Symbol::RepeatHead;
        case 4: return Symbol::If;
        case 7: return Symbol::Case;
        case 9: return Symbol::For;
        default: return Symbol::Start;
    }
}

// Codes outside the palette give an empty caption.
const char* paletteName(int code) {
    switch (code) {
        case 1: return "Process";
        case 2: return "While";
        case 3: return "Repeat";
        case 4: return "If";
        case 5: return "End";
        case 6: return "Begin";
        case 7: return "Case";
        case 9: return "For";
        default: return "";
    }
}

namespace {
// Paints a 40 x 40 picture on 192 grey. The badge circle spans x 5 to 35 and y 1 to 31. The symbol
// sits in the 18-pixel square from (11, 7), inside the circle, and the caption fills the bottom 10
// rows.
QImage badge(int code, const QColor& face, const QColor& ring, bool outline) {
    QImage img(40, 40, QImage::Format_RGB32);
    img.fill(QColor(192, 192, 192));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // Outline badges get no circle, which is also why their face and ring colours go unused.
    if (!outline) {
        p.setPen(QPen(ring, 2));
        p.setBrush(face);
        p.drawEllipse(QRectF(5, 1, 30, 30));
    }
    QRectF sym(11, 7, 18, 18);
    p.save();
    p.setClipRect(sym);
    shape(p, sym, paletteSymbol(code), outline);
    p.restore();
    QFont f("Sans Serif");
    f.setPixelSize(8);
    // Normal and selected pictures have bold black captions; frames have plain blue ones.
    f.setBold(!outline);
    p.setFont(f);
    p.setPen(outline ? QColor(0, 0, 192) : QColor(0, 0, 0));
    p.drawText(QRectF(0, 30, 40, 10), Qt::AlignCenter, QString::fromLatin1(paletteName(code)));
    return img;
}
}  // namespace

QImage paletteImage(int code, bool selected) {
    // Selected is a yellow face with a red ring; normal is a white face with a navy ring.
    return selected ? badge(code, QColor(255, 255, 0), QColor(255, 0, 0), false)
                    : badge(code, QColor(255, 255, 255), QColor(0, 0, 128), false);
}

// The default colours are never painted, because outline mode skips the circle.
QImage paletteFrameImage(int code) { return badge(code, QColor(), QColor(), true); }

// Two files per row, normal then selected, in table order: 16 entries for the 8 rows.
std::vector<BitmapFile> paletteBitmapFiles() {
    std::vector<BitmapFile> v;
    for (const PaletteEntry& e : kPalette) {
        v.push_back({e.normal, e.code, false});
        v.push_back({e.selected, e.code, true});
    }
    return v;
}

QImage toSixteenColours(const QImage& img) {
    // The table includes 192 grey, so a badge background maps to an exact entry.
    QList<QRgb> table = {qRgb(0, 0, 0),     qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
                         qRgb(0, 0, 128),   qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
                         qRgb(128, 128, 128), qRgb(255, 0, 0), qRgb(0, 255, 0),   qRgb(255, 255, 0),
                         qRgb(0, 0, 255),   qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    // Every converted picture shares this one index table, whatever colours it held before.
    return img.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither | Qt::AvoidDither);
}

}  // namespace tz::art
