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
#include "shell/CanvasWidget.h"
#include "shell/FrontQt.h"
#include "shell/FrontUnits.h"
#include "shell/Hooks.h"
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
    QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    const QRect screen = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    const QSize outer = w->frameGeometry().size().expandedTo(w->size());
    w->move(screen.left() + std::max(0, (screen.width() - outer.width()) / 2),
            screen.top() + std::max(0, (screen.height() - outer.height()) / 2));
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
    if (f.mesa() && f.mesa()->canvas()) f.mesa()->canvas()->installEventFilter(this);
    f.context().mesa.conversionView = this;
}

ConversionWindows::~ConversionWindows() {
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
    // Hiding the source window makes the window system activate the canvas
    // window a moment later. That focus is not the user's: it must not take
    // away the processed-lines window that a stopped run has just shown.
    if (e->type() == QEvent::FocusIn && processedShown_.isValid() && processedShown_.elapsed() < 1000) {
        auto* fe = static_cast<QFocusEvent*>(e);
        if (fe->reason() == Qt::ActiveWindowFocusReason || fe->reason() == Qt::OtherFocusReason) return true;
    }
    return QObject::eventFilter(watched, e);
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
}

void ConversionWindows::showProcessedLines() {
    syncWindows();
    placeOnFirstShow(lineasprocesadas_, processedPlaced_);
    lineasprocesadas_->show();
    lineasprocesadas_->raise();
    lineasprocesadas_->activateWindow();
    listaprocesadas_->setFocus();
    processedShown_.start();
}

}  // namespace tz::front
