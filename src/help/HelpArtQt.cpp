/*
 * Paints several pictures as QImages: those the help windows name by HelpArt, the tutorial's
 * background and control pictures, and the condition dialog. It also turns the designs' font specs
 * into QFonts. Each picture is drawn fresh on every call from a few shared helpers. bevel gives
 * raised or sunken grey frames, and window draws a framed title bar and returns the client area
 * that callers draw into. button, sunkenField, the scroll bars and lines fill that area, while
 * palette tiles and chart symbols come from paletteImage and drawSymbol.
 */
#include "help/HelpArtQt.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStringList>

#include "shell/PictureArtQt.h"

namespace tz::art {

namespace {

// The grey face of frames, buttons and palette backgrounds; tutorialPicture also lays it under its
// tiles.
const QColor kFace(192, 192, 192);
const QColor kTitle(0, 0, 128);
const QColor kChartLine(0, 128, 0);

// Sizes are in pixels, not points, so text keeps its place in these fixed-size pictures whatever
// the screen's resolution.
QFont smallFont(int pixels, bool bold = false) {
    QFont f(QStringLiteral("Sans Serif"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// A raised or sunken grey frame.
void bevel(QPainter& p, const QRect& r, bool raised = true) {
    // QRect's right and bottom are inclusive, so the four edges land on the rectangle's outermost
    // pixels. A raised frame is white at top and left and dark at bottom and right. A sunken one
    // has grey at top and left and white at bottom and right.
    p.fillRect(r, kFace);
    p.setPen(raised ? Qt::white : QColor(128, 128, 128));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(raised ? QColor(64, 64, 64) : Qt::white);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

void button(QPainter& p, const QRect& r, const QString& text, int pixels = 9) {
    bevel(p, r, true);
    p.setPen(Qt::black);
    p.setFont(smallFont(pixels));
    p.drawText(r, Qt::AlignCenter, text);
}

// A window with a title bar; returns its client area.
QRect window(QPainter& p, const QRect& r, const QString& title, int titleHeight = 14) {
    bevel(p, r, true);
    QRect bar(r.left() + 2, r.top() + 2, r.width() - 4, titleHeight);
    p.fillRect(bar, kTitle);
    p.setPen(Qt::white);
    p.setFont(smallFont(titleHeight - 4, true));
    p.drawText(bar.adjusted(3, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, title);
    // Example: r = (0, 0, 100, 80) with titleHeight 14 gives a bar at (2, 2), 96 by 14, whose
    // bottom is 15. The client area is then at (3, 17), 94 wide and 79 − 15 − 4 = 60 high.
    return QRect(r.left() + 3, bar.bottom() + 2, r.width() - 6, r.bottom() - bar.bottom() - 4);
}

void sunkenField(QPainter& p, const QRect& r, const QColor& ground = Qt::white) {
    p.fillRect(r, ground);
    p.setPen(QColor(128, 128, 128));
    // A one-pixel pen outlines a rectangle one pixel past its width and height. Drawing the
    // outline one pixel smaller keeps it inside r.
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

void vScrollBar(QPainter& p, const QRect& r) {
    p.fillRect(r, QColor(224, 224, 224));
    // The arrow boxes at both ends are squares whose side is the bar's width; hScrollBar does the
    // same with the bar's height.
    bevel(p, QRect(r.left(), r.top(), r.width(), r.width()));
    bevel(p, QRect(r.left(), r.bottom() - r.width() + 1, r.width(), r.width()));
}

void hScrollBar(QPainter& p, const QRect& r) {
    p.fillRect(r, QColor(224, 224, 224));
    bevel(p, QRect(r.left(), r.top(), r.height(), r.height()));
    bevel(p, QRect(r.right() - r.height() + 1, r.top(), r.height(), r.height()));
}

// Each text line takes a row pixels + 3 high, so eight lines at 9 pixels fill 96 pixels. r gives
// only the left edge, top and width, and rows go on past its bottom.
void lines(QPainter& p, const QRect& r, const QStringList& text, int pixels, const QColor& colour = Qt::black) {
    p.setPen(colour);
    p.setFont(smallFont(pixels));
    int y = r.top();
    for (const QString& s : text) {
        p.drawText(QRect(r.left(), y, r.width(), pixels + 3), Qt::AlignLeft | Qt::AlignVCenter, s);
        y += pixels + 3;
    }
}

// Tiles the palette images left to right in rows of columns cells, each cell square and r.width()
// / columns wide. Drawing stops at the first cell whose bottom passes r's bottom. With two columns
// 46 pixels wide, cells are 23 pixels, so the seven codes need four rows, or 92 pixels. Only the
// first tile is drawn with paletteImage's second argument true.
void palette(QPainter& p, const QRect& r, int columns) {
    static const int codes[] = {1, 4, 2, 3, 7, 5, 9};
    const int cell = r.width() / columns;
    int i = 0;
    for (int code : codes) {
        QRect c(r.left() + (i % columns) * cell, r.top() + (i / columns) * cell, cell, cell);
        if (c.bottom() > r.bottom()) break;
        p.drawImage(c, paletteImage(code, i == 0));
        ++i;
    }
}

// A small chart: start, a process box and an IF, drawn top-down from x's centre line.
struct MiniChart {
    // Shares the painter, the centre line and the symbol size among the chart's steps.
    QPainter& p;
    double cx;
    double unit;  // symbol size
    void joint(double y1, double y2) {
        p.setPen(QPen(kChartLine, 1.5));
        p.drawLine(QPointF(cx, y1), QPointF(cx, y2));
    }
    // Returns a square of side unit whose top edge is centred on (x, y).
    QRectF at(double x, double y) const { return QRectF(x - unit / 2, y, unit, unit); }
};

QImage chart(QSize size, bool trueSide) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The symbol size fits the width 0.3 times and the height six times. For 120 by 136 pixels, u
    // = min(36, 22.7) ≈ 22.7. Each symbol sits 1.4u below the one above, joined by a 0.4u
    // connector.
    const double u = std::min(size.width() * 0.3, size.height() / 6.0);
    // With the true side, the centre line moves left to 35% of the width, leaving room for the
    // branch at the right.
    const double cx = trueSide ? size.width() * 0.35 : size.width() / 2.0;
    MiniChart m{p, cx, u};
    double y = 4;
    drawSymbol(p, m.at(cx, y), Symbol::Start);
    m.joint(y + u, y + 1.4 * u);
    y += 1.4 * u;
    drawSymbol(p, m.at(cx, y), Symbol::Process);
    m.joint(y + u, y + 1.4 * u);
    y += 1.4 * u;
    const QRectF ifRect = m.at(cx, y);
    drawSymbol(p, ifRect, Symbol::If);
    if (!trueSide) {
        // The selection frame and the two sides one may continue on.
        p.setPen(QPen(Qt::red, 1.5, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(ifRect.adjusted(-3, -3, 3, 3));
        p.setPen(QPen(kChartLine, 1.5));
        const double my = ifRect.center().y();
        // The true side runs right from the diamond's middle and the false side runs left, each
        // stopping 6 pixels from the image edge. T and F are written just below them.
        p.drawLine(QPointF(ifRect.right(), my), QPointF(size.width() - 6, my));
        p.drawLine(QPointF(ifRect.left(), my), QPointF(6, my));
        p.setFont(smallFont(9, true));
        p.setPen(Qt::blue);
        p.drawText(QRectF(ifRect.right(), my + 2, size.width() - ifRect.right(), 12), Qt::AlignCenter, "T");
        p.drawText(QRectF(0, my + 2, ifRect.left(), 12), Qt::AlignCenter, "F");
    } else {
        const double my = ifRect.center().y();
        // rx is the centre of the true-side box, half a unit plus 3 pixels in from the right edge,
        // so the box ends 3 pixels short of that edge. The branch goes out to rx, then down one
        // unit, and the box hangs from there.
        const double rx = size.width() - u / 2 - 3;
        p.setPen(QPen(kChartLine, 1.5));
        p.drawLine(QPointF(ifRect.right(), my), QPointF(rx, my));
        p.drawLine(QPointF(rx, my), QPointF(rx, my + u));
        drawSymbol(p, QRectF(rx - u / 2, my + u, u, u), Symbol::Process);
        p.setPen(Qt::black);
        p.setFont(smallFont(8));
        p.drawText(QRectF(rx - u, my + 2 * u + 1, 2 * u, 10), Qt::AlignCenter, "x = 1");
        // The arrow marking the structure to close.
        p.setPen(QPen(Qt::red, 2));
        // The tip sits 2 pixels below the diamond, and the shaft runs down to 6 pixels above the
        // image's bottom. The two head strokes go down and outward from the tip, so the arrow
        // points up at the IF.
        const QPointF tip(ifRect.center().x(), ifRect.bottom() + 2);
        const QPointF tail(tip.x(), size.height() - 6);
        p.drawLine(tip, tail);
        p.drawLine(tip, tip + QPointF(-4, 6));
        p.drawLine(tip, tip + QPointF(4, 6));
    }
    return img;
}

QImage paletteStrip(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(kFace);
    QPainter p(&img);
    // The strip has one column, so each cell is as wide as the strip less 2 pixels. Only as many
    // tiles are drawn as the strip's height can hold.
    palette(p, QRect(1, 2, size.width() - 2, size.height() - 4), 1);
    return img;
}

// The tool window: palette in two columns, then its buttons, the one the page
// points at framed in red; `panel` adds the code panel with its listing, the
// font list and the Encode button. Returns the rectangles of the buttons by name.
struct ToolWindowLayout {
    // The rectangles of the Show, Convert and Encode buttons; encode stays empty unless the panel
    // was drawn.
    QRect show, convert, encode;
};
// The buttons are Show, Convert and Language, each 15 pixels high and spaced 20 pixels apart from
// buttonsTop; only Show and Convert are returned. highlight names the one button framed in red,
// and an empty string frames none. Encode, when drawn, is always framed.
ToolWindowLayout toolWindow(QPainter& p, const QRect& r, int buttonsTop, const QString& highlight, bool panel) {
    ToolWindowLayout out;
    QRect client = window(p, r, "", 10);
    const int paletteWidth = 46;
    palette(p, QRect(client.left() + 1, client.top() + 4, paletteWidth, paletteWidth * 4), 2);
    const QStringList names = {"Show", "Convert", "Language"};
    for (int i = 0; i < names.size(); ++i) {
        QRect b(client.left() + 2, buttonsTop + i * 20, paletteWidth - 2, 15);
        button(p, b, names[i], 8);
        if (names[i] == highlight) {
            p.setPen(QPen(Qt::red, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRect(b.adjusted(-1, -1, 0, 0));
        }
        if (i == 0) out.show = b;
        if (i == 1) out.convert = b;
    }
    if (!panel) return out;
    // The listing's height comes from buttonsTop, so the font field 6 pixels below it and the
    // Encode button both end just above the first button.
    QRect list(client.left() + paletteWidth + 6, client.top() + 4, client.width() - paletteWidth - 8,
               buttonsTop - client.top() - 30);
    sunkenField(p, list);
    lines(p, list.adjusted(3, 2, -2, 0),
          {"Begin", "x = 0", "If x > 1 Then", "   y = 1", "Else", "   y = 2", "End If", "End"}, 9,
          QColor(0, 0, 128));
    QRect font(list.left(), list.bottom() + 6, list.width() - 50, 14);
    sunkenField(p, font);
    lines(p, font.adjusted(2, 0, 0, 0), {"MS Serif"}, 9);
    // Encode sits 4 pixels to the right of the font field, which is 50 pixels narrower than the
    // listing. It starts one pixel higher, so its 16 pixels straddle the field's 14.
    out.encode = QRect(font.right() + 4, font.top() - 1, 44, 16);
    button(p, out.encode, "Encode", 8);
    p.setPen(QPen(Qt::red, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(out.encode.adjusted(-1, -1, 0, 0));
    return out;
}

// Places are those of the page's pointer lines: Show at (24, 168), Encode at (328, 176).
QImage pseudocodeScreens(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(240, 240, 240));
    QPainter p(&img);
    const int h = size.height() - 8;
    // The left tool window is collapsed, with Show framed. The right one has the code panel open
    // and no button highlighted.
    toolWindow(p, QRect(2, 4, 54, h), 160, "Show", false);
    toolWindow(p, QRect(150, 4, 200, h), 190, "", true);
    // The chart the panel lists.
    QRect canvas(358, 4, size.width() - 362, 186);
    p.drawImage(canvas, chart(canvas.size(), true));
    p.setPen(QColor(128, 128, 128));
    p.drawRect(canvas.adjusted(0, 0, -1, -1));
    return img;
}

// Places are those of the page's pointer lines: the copy button at (232, 24),
// the language buttons at (184, 240).
QImage codeViewScreen(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(240, 240, 240));
    QPainter p(&img);
    QRect client = window(p, QRect(0, 0, size.width(), size.height()), "TRAZALIN", 12);
    p.setFont(smallFont(9));
    p.setPen(Qt::black);
    p.drawText(QRect(client.left() + 2, client.top(), client.width(), 12), Qt::AlignLeft | Qt::AlignVCenter,
               "File  Edit  Windows  Language  Support");
    // The language logo and name, and the copy button at the right.
    QRect logo(client.left() + 4, client.top() + 16, 26, 26);
    p.fillRect(logo, QColor(255, 200, 0));
    p.setPen(Qt::black);
    p.setFont(smallFont(8, true));
    p.drawText(logo, Qt::AlignCenter, "VFP");
    p.drawText(QRect(logo.right() + 4, logo.top(), 120, 26), Qt::AlignVCenter | Qt::AlignLeft, "Visual FoxPro");
    button(p, QRect(190, 16, 92, 18), "Copy to Clipboard", 8);
    QRect code(client.left() + 4, 48, client.width() - 8, 172);
    sunkenField(p, code);
    lines(p, code.adjusted(4, 3, 0, 0),
          {"Function(PROGRAM1)", "x = 0", "If x > 1", "y = 1", "Else", "y = 2", "Endif", "Do While x < 5",
           "x = x + 1", "Enddo", "Return nil"},
          9, QColor(0, 0, 128));
    // The row of language buttons.
    const QStringList langs = {"Pas", "VFP", "VB", "Java", "PHP"};
    const QColor faces[] = {QColor(255, 0, 0), QColor(255, 200, 0), QColor(0, 128, 255), QColor(0, 160, 0),
                            QColor(128, 0, 128)};
    const int bw = 30;
    for (int i = 0; i < langs.size(); ++i) {
        // Buttons are 30 pixels square and placed 34 pixels apart from x 112, so the third starts
        // at 180. A colour patch fills the top of each, and the short name sits in its lower 12
        // pixels.
        QRect b(112 + i * (bw + 4), 230, bw, 30);
        bevel(p, b);
        p.fillRect(b.adjusted(4, 4, -4, -12), faces[i]);
        p.setPen(Qt::black);
        p.setFont(smallFont(8));
        p.drawText(b.adjusted(0, 18, 0, 0), Qt::AlignCenter, langs[i]);
    }
    return img;
}

// Places are those of the page's pointer lines: Convert at (24, 192), Draw at (288, 232).
QImage convertScreen(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(240, 240, 240));
    QPainter p(&img);
    // Only the drawing is needed here; the returned rectangles go unused.
    ToolWindowLayout t = toolWindow(p, QRect(2, 2, 54, size.height() - 4), 168, "Convert", false);
    Q_UNUSED(t);
    // The source-text window.
    QRect src(96, 10, size.width() - 104, size.height() - 20);
    QRect sc = window(p, src, "Source code", 14);
    QRect text(sc.left() + 4, sc.top() + 4, sc.width() - 8, 190);
    sunkenField(p, text);
    // The right inset of 16 keeps the text clear of the 13-pixel scroll bar drawn inside the
    // field's right edge.
    lines(p, text.adjusted(4, 4, -16, 0),
          {"x = 0", "IF x > 1", "   y = 1", "ELSE", "   y = 2", "ENDIF", "x = x + y"}, 10, Qt::black);
    vScrollBar(p, QRect(text.right() - 13, text.top() + 1, 13, text.height() - 2));
    // Draw is framed in red as the button the page points at; Exit beside it is not framed.
    QRect draw(230, 222, 70, 26);
    button(p, draw, "Draw", 10);
    p.setPen(QPen(Qt::red, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(draw.adjusted(-1, -1, 0, 0));
    button(p, QRect(320, 222, 70, 26), "Exit", 10);
    return img;
}

QImage programIcon(QSize size) {
    QImage img(size, QImage::Format_RGB32);
    img.fill(QColor(192, 192, 192));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The rounded body is inset 8% on each side. u is the body's width divided by 4.2 and spaces
    // the Start, If and Process symbols down a white centre line. That line is drawn first, so the
    // symbols cover it, and the letters take the last 0.75u.
    const QRectF r(size.width() * 0.08, size.height() * 0.08, size.width() * 0.84, size.height() * 0.84);
    p.setPen(QPen(QColor(0, 0, 128), 3));
    p.setBrush(QColor(0, 64, 160));
    p.drawRoundedRect(r, 14, 14);
    const double u = r.width() / 4.2;
    const double cx = r.center().x();
    p.setPen(QPen(Qt::white, 2));
    p.drawLine(QPointF(cx, r.top() + u * 0.6), QPointF(cx, r.bottom() - u * 0.6));
    drawSymbol(p, QRectF(cx - u / 2, r.top() + u * 0.3, u, u * 0.8), Symbol::Start);
    drawSymbol(p, QRectF(cx - u / 2, r.top() + u * 1.4, u, u), Symbol::If);
    drawSymbol(p, QRectF(cx - u / 2, r.top() + u * 2.6, u, u * 0.8), Symbol::Process);
    p.setPen(Qt::white);
    QFont f = smallFont(int(u * 0.55), true);
    p.setFont(f);
    p.drawText(QRectF(r.left(), r.bottom() - u * 0.75, r.width(), u * 0.7), Qt::AlignCenter, "TZ");
    return img;
}

// A dialog of the program: title, a text area with scroll bars, Accept and Cancel.
QImage textDialog(QSize size, const QString& title, int fieldTop, int fieldHeight, const QString& fieldLabel) {
    // The image is not filled first, because window's bevel fills the whole rectangle, which here
    // is the whole image.
    QImage img(size, QImage::Format_RGB32);
    QPainter p(&img);
    QRect client = window(p, QRect(0, 0, size.width(), size.height()), title, 18);
    if (!fieldLabel.isEmpty()) {
        p.setPen(Qt::black);
        p.setFont(smallFont(11, true));
        // A fieldLabel, when given, is drawn 22 pixels above the field; an empty one draws
        // nothing.
        p.drawText(QRect(client.left() + 8, fieldTop - 22, 200, 18), Qt::AlignLeft | Qt::AlignVCenter, fieldLabel);
    }
    QRect field(client.left() + 6, fieldTop, client.width() - 12, fieldHeight);
    sunkenField(p, field);
    // The two bars stop short of each other, which leaves an empty square at the field's
    // bottom-right corner.
    vScrollBar(p, QRect(field.right() - 15, field.top() + 1, 15, field.height() - 17));
    hScrollBar(p, QRect(field.left() + 1, field.bottom() - 15, field.width() - 17, 15));
    // The two 100-pixel buttons sit 34 pixels above the client's bottom, 20 pixels to either side
    // of its centre. Accept spans centre − 120 to centre − 20, and Cancel spans centre + 20 to
    // centre + 120.
    const int by = client.bottom() - 34;
    button(p, QRect(client.left() + client.width() / 2 - 120, by, 100, 26), "Accept", 11);
    button(p, QRect(client.left() + client.width() / 2 + 20, by, 100, 26), "Cancel", 11);
    return img;
}

}  // namespace

// The named face comes first in the family list, so it is used wherever it is installed. For the
// monospaced face, the list adds three monospaced families that are tried in order after it.
// Points are set as a fraction, so sizes such as 8.25 and 9.75 are kept.
QFont designFont(const char* name, double points, bool bold, bool italic) {
    const QString n = QString::fromLatin1(name);
    // The windows' own faces reach their stand-ins through the program's font mapping.
    QStringList families{n};
    if (n == QLatin1String("Consolas")) families << "Liberation Mono" << "Nimbus Mono PS" << "DejaVu Sans Mono";
    QFont f(n);
    f.setFamilies(families);
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QImage helpPicture(HelpArt a, QSize size) {
    // Sizes under 4 pixels on either side become 4 by 4, so the painters get a usable image. Every
    // HelpArt value has a case, so only a value outside the enum reaches the empty image.
    if (size.width() < 4 || size.height() < 4) size = QSize(4, 4);
    switch (a) {
        case HelpArt::PaletteStrip: return paletteStrip(size);
        case HelpArt::ChartEndingInIf: return chart(size, false);
        case HelpArt::ChartWithTrueSide: return chart(size, true);
        case HelpArt::PseudocodeScreens: return pseudocodeScreens(size);
        case HelpArt::CodeViewScreen: return codeViewScreen(size);
        case HelpArt::ConvertScreen: return convertScreen(size);
        case HelpArt::ProgramIcon: return programIcon(size);
    }
    return QImage();
}

QImage tutorialBackground() {
    // A fixed 640 by 480 image with a title bar and menu strip, and a tool window holding a grey
    // palette area and three buttons. It also has a dark canvas with 16-pixel scroll bars along
    // its right and bottom edges.
    QImage img(640, 480, QImage::Format_RGB32);
    QPainter p(&img);
    // Menu strip across the top.
    QRect client = window(p, QRect(0, 0, 640, 480), "TRAZALIN", 16);
    p.setPen(Qt::black);
    p.setFont(smallFont(11));
    p.drawText(QRect(client.left() + 4, client.top(), 400, 18), Qt::AlignLeft | Qt::AlignVCenter,
               "File   Edit   Windows   Language   Support");
    // The tool window: the palette area in two columns (its images lie above).
    QRect tool(2, 58, 92, 420);
    bevel(p, tool);
    p.fillRect(QRect(4, 62, 88, 134), QColor(160, 160, 160));
    p.setFont(smallFont(10));
    button(p, QRect(8, 210, 80, 20), "Show", 10);
    button(p, QRect(8, 236, 80, 20), "Convert", 10);
    button(p, QRect(8, 262, 80, 20), "Language", 10);
    // The empty canvas with its scroll bars.
    QRect canvas(96, 40, 544, 440);
    p.fillRect(canvas, QColor(0, 40, 80));
    vScrollBar(p, QRect(canvas.right() - 15, canvas.top(), 16, canvas.height() - 16));
    hScrollBar(p, QRect(canvas.left(), canvas.bottom() - 15, canvas.width() - 16, 16));
    return img;
}

QImage tutorialPicture(TutorialControl t, QSize size) {
    // Sizes below 2 become 2 by 2. TPicture1 to TPicture6 use the first six codes of palette's
    // list in the same order, so each matches one palette tile. tile paints the grey face and then
    // stretches the tile over the whole image.
    if (size.width() < 2 || size.height() < 2) size = QSize(2, 2);
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(0, 0, size.width(), size.height());
    auto tile = [&](int code) {
        img.fill(kFace);
        p.drawImage(all, paletteImage(code, false));
    };
    switch (t) {
        case TPicture1: tile(1); break;
        case TPicture2: tile(4); break;
        case TPicture3: tile(2); break;
        case TPicture4: tile(3); break;
        case TPicture5: tile(7); break;
        case TPicture6: tile(5); break;
        case Tainicio: {
            img.fill(QColor(0, 40, 80));
            p.setBrush(Qt::white);
            p.setPen(QPen(QColor(0, 0, 192), 2));
            // The ellipse keeps out of the bottom 12 pixels, where PROGRAM1 is written in yellow.
            p.drawEllipse(all.adjusted(2, 2, -2, -12));
            p.setPen(Qt::black);
            p.setFont(smallFont(9, true));
            p.drawText(all.adjusted(0, 0, 0, -12), Qt::AlignCenter, "Begin");
            p.setPen(Qt::yellow);
            p.setFont(smallFont(8));
            p.drawText(QRectF(0, size.height() - 12, size.width(), 12), Qt::AlignCenter, "PROGRAM1");
            break;
        }
        case Tacuadro: {
            QRect c = window(p, QRect(0, 0, size.width(), size.height()), "Code", 14);
            sunkenField(p, c.adjusted(2, 2, -2, -2));
            lines(p, c.adjusted(6, 4, 0, 0), {"Begin"}, 10, QColor(0, 0, 128));
            break;
        }
        case Tacursor: {
            img.fill(QColor(192, 192, 192));
            // The arrow's points are measured in units of a twentieth of the width, so its outline
            // keeps the same shape at any size.
            const double s = size.width() / 20.0;
            QPolygonF arrow({{0, 0}, {0, 21 * s}, {5 * s, 16 * s}, {9 * s, 25 * s}, {12 * s, 24 * s}, {8 * s, 15 * s},
                             {15 * s, 15 * s}});
            p.setBrush(Qt::white);
            p.setPen(QPen(Qt::black, 1));
            p.drawPolygon(arrow);
            break;
        }
        case Ttrabajo1_0:
        case Ttrabajo1_1:
        case Ttrabajo1_2:
        case Ttrabajo1_3:
            // The four Ttrabajo1 states share one outlined rectangle on white.
            p.setPen(QPen(QColor(0, 0, 192), 2));
            p.setBrush(QColor(224, 240, 255));
            p.drawRect(all.adjusted(1, 1, -1, -1));
            break;
        case Tacondicion_0:
        case Tacondicion_1: {
            img.fill(QColor(0, 40, 80));
            p.setPen(QPen(QColor(0, 0, 192), 2));
            p.setBrush(Qt::white);
            // Both condition states draw one diamond whose corners touch the middle of each side,
            // one pixel in.
            QPolygonF d({{all.center().x(), 1}, {all.right() - 1, all.center().y()},
                         {all.center().x(), all.bottom() - 1}, {1, all.center().y()}});
            p.drawPolygon(d);
            break;
        }
        case TPicture7:
            img.fill(QColor(0, 40, 80));
            p.setBrush(Qt::white);
            p.setPen(QPen(QColor(0, 0, 192), 2));
            p.drawEllipse(all.adjusted(2, 6, -2, -6));
            p.setPen(Qt::black);
            p.setFont(smallFont(10, true));
            p.drawText(all, Qt::AlignCenter, "End");
            break;
        case Tven_int:
            // The painter on img is ended, and a separate dialog image is returned instead. Its
            // field starts at y 28 and leaves 50 pixels at the bottom for the buttons, so a height
            // of 200 gives a 122-pixel field.
            p.end();
            return textDialog(size, "Pseudocode", 28, size.height() - 28 - 50, QString());
        // Any other control gets a plain white image.
        default: break;
    }
    return img;
}

// Draws a fixed 377 by 340 dialog whose field starts at y 200, so its label sits 22 pixels higher,
// at 178.
QImage conditionDialogPicture() {
    // The condition line is printed as the sixteenth text line: the field lies there.
    return textDialog(QSize(377, 340), "Condition", 200, 92, "Type the condition:");
}

}  // namespace tz::art
