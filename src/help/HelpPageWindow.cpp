#include "help/HelpPageWindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "help/HelpArtQt.h"
#include "platform/CodePage.h"
#include "app/QtHost.h"
#include "shell/FrontUnitsQt.h"

namespace tz::front {

namespace {

QColor colour(int32_t c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

QFont qfont(const FontSpec& f) { return art::designFont(f.name, f.size, f.bold, f.italic); }

QString text(const std::string& cp1252) { return QString::fromStdString(cp1252ToUtf8(cp1252)); }

// The frame around the client area, in pixels: border on each side and title bar.
struct FrameSize {
    int border, title;
};
FrameSize frameOf(HelpBorder b) {
    switch (b) {
        case HelpBorder::FixedTool: return {3, 18};
        case HelpBorder::FixedDialog: return {3, 22};
        case HelpBorder::SizableNoControlBox: return {4, 22};
    }
    return {3, 22};
}

Qt::WindowFlags flagsOf(HelpBorder b) {
    // No control box: a title bar without close, minimise or maximise buttons.
    const Qt::WindowFlags bare = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    switch (b) {
        case HelpBorder::FixedTool: return Qt::Tool | bare;
        case HelpBorder::FixedDialog: return Qt::Dialog | bare;
        case HelpBorder::SizableNoControlBox: return Qt::Window | bare;
    }
    return Qt::Dialog | bare;
}

}  // namespace

HelpPageWindow::HelpPageWindow(const HelpWindowSpec& d, QWidget* owner)
    : QDialog(owner, flagsOf(d.border)), design_(d) {
    setObjectName(QString::fromLatin1(d.name));
    setWindowTitle(QString::fromLatin1(d.caption));
    setModal(false);
    setSizeGripEnabled(false);
    for (const LabelSpec& l : d.labels) {
        auto* w = new QLabel(text(l.text), this);
        w->setObjectName(QString::fromLatin1(l.name));
        w->setTextFormat(Qt::PlainText);
        w->setFont(qfont(l.font));
        QPalette pal = w->palette();
        if (l.colour != kDefaultColour) pal.setColor(QPalette::WindowText, colour(l.colour));
        if (l.back != kDefaultColour) pal.setColor(QPalette::Window, colour(l.back));
        w->setPalette(pal);
        // Labels are opaque, in the window's colour unless their own is given.
        w->setAutoFillBackground(true);
        w->setAlignment((l.flags & LabelCentred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        if (l.flags & LabelFramed) w->setFrameShape(QFrame::Box);
        if (l.flags & LabelSizedToText) {
            w->move(px(l.left), px(l.top));
            w->adjustSize();
        } else {
            w->setWordWrap(true);
            QRect r = pxRect(l.left, l.top, l.width, l.height);
            // A word wider than the label (a stand-in face) widens it rather than being cut.
            int widest = 0;
            for (const QString& word : w->text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                widest = std::max(widest, w->fontMetrics().horizontalAdvance(word));
            if (widest + 2 > r.width()) r.setWidth(widest + 2);
            w->setGeometry(r);
        }
    }
    for (const ButtonSpec& b : d.buttons) {
        auto* w = new QPushButton(QString::fromLatin1(b.text), this);
        w->setObjectName(QString::fromLatin1(b.name));
        w->setGeometry(pxRect(b.left, b.top, b.width, b.height));
        w->setFont(qfont(b.font));
        if (b.face != kDefaultColour) {
            QPalette pal = w->palette();
            pal.setColor(QPalette::Button, colour(b.face));
            w->setPalette(pal);
        }
        // Only the About box has a default button (Enter); elsewhere Enter presses nothing.
        const bool isDefault = d.id == HelpWin::frmAbout;
        w->setAutoDefault(isDefault);
        w->setDefault(isDefault);
        const QString name = w->objectName();
        connect(w, &QPushButton::clicked, this, [this, name] { emit commandClicked(name); });
    }

    const FrameSize f = frameOf(d.border);
    QSize client(px(d.width) - 2 * f.border, px(d.height) - 2 * f.border - f.title);
    // The buttons at the foot of some windows reach the outer edge: the client area holds them whole.
    for (const ButtonSpec& b : d.buttons) client.setHeight(std::max(client.height(), px(b.top + b.height) + 4));
    // Texts and pictures that reach the right edge would touch it or be cut
    // there: the client area leaves a margin right of them.
    int right = 0;
    for (const QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) right = std::max(right, w->geometry().right());
    for (size_t i = 0; i < d.pictures.size(); ++i) right = std::max(right, pictureRect(i).right());
    client.setWidth(std::max(client.width(), right + 1 + kRightMargin));
    if (d.border == HelpBorder::SizableNoControlBox) resize(client);
    else setFixedSize(client);
}

QRect HelpPageWindow::pictureRect(size_t i) const {
    const PictureSpec& pic = design_.pictures.at(i);
    QRect r = pxRect(pic.left, pic.top, pic.width, pic.height);
    // A picture placed partly above or left of the client area shows whole at its edge.
    r.moveTo(std::max(0, r.left()), std::max(0, r.top()));
    return r;
}

void HelpPageWindow::placeOnScreen() {
    if (!design_.centred) {
        move(px(design_.left), px(design_.top));
        return;
    }
    const FrameSize f = frameOf(design_.border);
    QtHost::centreOnScreen(this, QMargins(f.border, f.border + f.title, f.border, f.border));
}

void HelpPageWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (pictures_.empty())
        for (size_t i = 0; i < design_.pictures.size(); ++i)
            pictures_.push_back(art::helpPicture(design_.pictures[i].art, pictureRect(i).size()));
    for (size_t i = 0; i < pictures_.size(); ++i) p.drawImage(pictureRect(i).topLeft(), pictures_[i]);
    for (const LineSpec& l : design_.lines) {
        p.setPen(QPen(colour(l.colour), l.widthPixels));
        p.drawLine(QPointF(px(l.x1), px(l.y1)), QPointF(px(l.x2), px(l.y2)));
    }
}

void HelpPageWindow::closeEvent(QCloseEvent* e) {
    // No control box: the window is left only through its own buttons.
    if (e->spontaneous()) e->ignore();
    else QDialog::closeEvent(e);
}

void HelpPageWindow::reject() {
    // Esc is the About box's cancel button; the other windows have none.
    if (design_.id == HelpWin::frmAbout) emit commandClicked(QStringLiteral("cmdOK"));
}

}  // namespace tz::front
