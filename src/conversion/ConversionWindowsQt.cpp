#include "conversion/ConversionWindowsQt.h"

#include <QFocusEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QToolButton>
#include <algorithm>

#include "conversion/Driver.h"
#include "platform/CodePage.h"
#include "app/QtHost.h"
#include "shell/CanvasWidget.h"
#include "shell/FrontQt.h"
#include "shell/FrontUnitsQt.h"
#include "shell/MesaWindow.h"
#include "shell/UtilesWindow.h"

namespace tz::front {

namespace {

QString fromModel(const std::string& cp1252) { return QString::fromStdString(cp1252ToUtf8(cp1252)); }

// A fixed-size window of its own, in front of the canvas, with no buttons in
// its title bar and no task-bar entry.
QWidget* fixedWindow(QWidget* owner, const char* name, const char* caption, double width, double height) {
    auto* w = new QWidget(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    w->setObjectName(QString::fromLatin1(name));
    w->setWindowTitle(QString::fromLatin1(caption));
    w->setFixedSize(px(width), px(height));
    return w;
}

// Where a desktop places a new window: wholly on the screen, centred on it,
// its caption in sight. Only the first time: after that the user's place holds.
void placeOnFirstShow(QWidget* w, bool& placed) {
    if (placed) return;
    placed = true;
    QtHost::centreOnScreen(w);
}

QPushButton* button(QWidget* parent, const char* name, const char* caption, QRect r, double points, bool bold) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(r);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(points);
    font.setBold(bold);
    b->setFont(font);
    return b;
}

}  // namespace

ConversionWindows::ConversionWindows(Front& f) : QObject(&f), f_(f) {
    QWidget* owner = f.mesa();
    if (UtilesWindow* utiles = f.utiles()) {
        ctransf_ = new QToolButton(utiles);
        ctransf_->setObjectName(QStringLiteral("ctransf"));
        ctransf_->setText(QStringLiteral("Convert"));
        ctransf_->setToolTip(QStringLiteral("Graph source code"));
        ctransf_->setGeometry(pxRect(1700, 6720, 1000, 700));
        connect(ctransf_, &QToolButton::clicked, this, [this] { f_.run(ShowSourceTextWindow); });
    }
    buildSourceWindow(owner);
    buildProcessedWindow(owner);
    // The canvas's focus events, and the user's presses and keys in any of the
    // program's windows.
    if (f.mesa()) {
        canvasWindow_ = f.mesa();
        canvas_ = f.mesa()->canvas();
    }
    qApp->installEventFilter(this);
    f.context().mesa.conversionView = this;
}

ConversionWindows::~ConversionWindows() {
    qApp->removeEventFilter(this);
    Context& c = f_.context();
    if (c.mesa.conversionView == this) c.mesa.conversionView = nullptr;
}

void ConversionWindows::buildSourceWindow(QWidget* owner) {
    controlfuente_ = fixedWindow(owner, "controlfuente", "Source text to convert flow chart", 10470, 7020);
    text1_ = new QPlainTextEdit(controlfuente_);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setGeometry(pxRect(120, 120, 8292, 5532));
    text1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text1_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    command1_ = button(controlfuente_, "Command1", "Draw", pxRect(1920, 6000, 1332, 855), 9.75, false);
    cancelar_ = button(controlfuente_, "Cancelar", "Exit", pxRect(4800, 6000, 1335, 855), 9.75, false);
    auto* label1 =
        new QLabel(QStringLiteral("Remember to write one instruction per line for a better interpretation of the code"),
                   controlfuente_);
    label1->setObjectName(QStringLiteral("Label1"));
    label1->setGeometry(pxRect(8520, 1560, 1695, 1695));
    label1->setWordWrap(true);
    label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label1->setStyleSheet(QStringLiteral("color: #C00000;"));
    connect(command1_, &QPushButton::clicked, this, [this] { draw(); });
    connect(cancelar_, &QPushButton::clicked, this, [this] { f_.run(CloseSourceWindow); });
}

void ConversionWindows::buildProcessedWindow(QWidget* owner) {
    lineasprocesadas_ = fixedWindow(owner, "lineasprocesadas", "Processed lines", 9510, 5910);
    listaprocesadas_ = new QListWidget(lineasprocesadas_);
    listaprocesadas_->setObjectName(QStringLiteral("listaprocesadas"));
    listaprocesadas_->setGeometry(pxRect(360, 120, 8775, 4545));
    csalir_ = button(lineasprocesadas_, "csalir", "Exit", pxRect(4080, 5160, 1452, 612), 12, true);
    connect(csalir_, &QPushButton::clicked, this, [this] { f_.run(CloseProcessedLines); });
}

void ConversionWindows::draw() {
    // The text box's lines, joined as the model splits them: CR LF between lines.
    QStringList lines;
    for (QTextBlock b = text1_->document()->begin(); b.isValid(); b = b.next()) lines << b.text();
    std::string text = utf8ToCp1252(lines.join(QStringLiteral("\r\n")).toStdString());
    if (text1_->document()->isEmpty()) text.clear();
    f_.context().mesa.controlfuenteText = text;
    f_.run(StartConversion);
}

void ConversionWindows::focusCanvas() {
    // The canvas's focus event: run here, so that the run does not wait for the
    // window system to move the focus.
    Context& c = f_.context();
    if (!c.g.ConversionRunning) ConvertSourceToChart(c);
    f_.refresh();
}

bool ConversionWindows::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn && canvas_ && watched == canvas_)
        return filterCanvasFocus(static_cast<QFocusEvent*>(e));
    if ((e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress) && e->spontaneous())
        noteUserInput(watched, e);
    return QObject::eventFilter(watched, e);
}

bool ConversionWindows::filterCanvasFocus(QFocusEvent* e) {
    // Only an activation of the canvas window can be the echo: a press or Tab
    // that moves the focus within the window is the user's.
    if (echo_ != CanvasEcho::Expected) return false;
    if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::OtherFocusReason) return false;
    echo_ = CanvasEcho::Held;
    return true;
}

void ConversionWindows::noteUserInput(QObject* watched, QEvent* e) {
    if (echo_ == CanvasEcho::None || !watched->isWidgetType()) return;
    // The window manager activates the window a user clicks before the press
    // arrives: an activation held back as the echo and followed by a press in
    // the canvas window was the user's click, and its focus event runs now,
    // before the press.
    const bool held = echo_ == CanvasEcho::Held;
    echo_ = CanvasEcho::None;
    if (held && e->type() == QEvent::MouseButtonPress && canvasWindow_ &&
        static_cast<QWidget*>(watched)->window() == canvasWindow_)
        focusCanvas();
}

void ConversionWindows::syncWindows() {
    const Mesa& m = f_.context().mesa;
    if (m.controlfuente.Visible != controlfuente_->isVisible()) {
        if (m.controlfuente.Visible) {
            text1_->setPlainText(fromModel(m.controlfuenteText).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            placeOnFirstShow(controlfuente_, controlfuentePlaced_);
            controlfuente_->show();
            controlfuente_->raise();
            controlfuente_->activateWindow();
        } else {
            controlfuente_->hide();
        }
    }
    QStringList items;
    for (const std::string& s : m.listaprocesadas.items) items << fromModel(s);
    QStringList shown;
    for (int i = 0; i < listaprocesadas_->count(); ++i) shown << listaprocesadas_->item(i)->text();
    if (shown != items) {
        listaprocesadas_->clear();
        listaprocesadas_->addItems(items);
    }
    if (m.lineasprocesadas.Visible != lineasprocesadas_->isVisible()) {
        if (m.lineasprocesadas.Visible) placeOnFirstShow(lineasprocesadas_, processedPlaced_);
        lineasprocesadas_->setVisible(m.lineasprocesadas.Visible);
    }
    // With the processed-lines window closed there is nothing the echo could take away.
    if (!lineasprocesadas_->isVisible()) echo_ = CanvasEcho::None;
}

void ConversionWindows::showProcessedLines() {
    syncWindows();
    placeOnFirstShow(lineasprocesadas_, processedPlaced_);
    lineasprocesadas_->show();
    lineasprocesadas_->raise();
    lineasprocesadas_->activateWindow();
    listaprocesadas_->setFocus();
    echo_ = CanvasEcho::Expected;
}

}  // namespace tz::front
