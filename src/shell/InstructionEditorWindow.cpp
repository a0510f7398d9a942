#include "shell/InstructionEditorWindow.h"

#include <algorithm>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "platform/CodePage.h"
#include "canvas/InstructionEditor.h"
#include "shell/TopLevelsQt.h"
#include "shell/WindowHintsQt.h"

namespace tz {

namespace {
// Twips to pixels at 96 dots per inch.
int px(double twips) { return static_cast<int>(twips / 15.0 + 0.5); }
QRect twipRect(double left, double top, double width, double height) {
    return QRect(px(left), px(top), px(width), px(height));
}
}  // namespace

InstructionEditorWindow::InstructionEditorWindow(Context& c, QWidget* mesa)
    : QWidget(mesa, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), c_(c) {
    setObjectName("formtrab");
    setWindowTitle("Code");
    // It iconifies with the program, or on its own, which minimises the
    // program, though it shows no minimise button.
    front::AllowMinimiseWithoutButton(this);

    label_ = new QLabel("Write one statement per line", this);
    label_->setAlignment(Qt::AlignCenter);
    label_->setGeometry(twipRect(0, 180, 5550, 300));

    text_ = new QPlainTextEdit(this);
    text_->setObjectName("Text1");
    text_->setGeometry(twipRect(210, 600, 5115, 2490));
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    accept_ = new QPushButton("Accept", this);
    accept_->setObjectName("Command1");
    accept_->setGeometry(twipRect(1044, 3435, 1095, 420));
    cancel_ = new QPushButton("Cancel", this);
    cancel_->setObjectName("Command2");
    cancel_->setGeometry(twipRect(3030, 3435, 1095, 420));
    // Return on the button that has the focus presses it.
    accept_->setAutoDefault(true);
    cancel_->setAutoDefault(true);
    connect(accept_, &QPushButton::clicked, this, &InstructionEditorWindow::onAccept);
    connect(cancel_, &QPushButton::clicked, this, &InstructionEditorWindow::onCancel);

    c_.formtrab.view = this;
    // Its place and size are its outer frame's, the window manager's frame
    // included, whenever the window manager frames it.
    frame_ = new front::OuterFrame(this, true);
    frame_->onFitted([this] { placeButtons(); });
    frame_->setOuter(twipRect(1095, 1485, 5550, 4020));
    qApp->installEventFilter(this);
}

InstructionEditorWindow::~InstructionEditorWindow() {
    if (c_.formtrab.view == this) c_.formtrab.view = nullptr;
}

std::string InstructionEditorWindow::toStored(const QString& widgetText) {
    QString t = widgetText;
    t.replace(QChar(0x2029), QChar('\n'));
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QChar('\r'), QChar('\n'));
    t.replace(QChar('\n'), QStringLiteral("\r\n"));
    return utf8ToCp1252(t.toUtf8().toStdString());
}

QString InstructionEditorWindow::toWidget(const std::string& stored) {
    QString t = QString::fromUtf8(cp1252ToUtf8(stored));
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return t;
}

void InstructionEditorWindow::showEditor() {
    text_->setPlainText(toWidget(c_.formtrab.Text1));
    textFocusLent_ = false;
    show();
    raise();
    activateWindow();
    claim_.asked(pressedWindow_.data());
    text_->setFocus();
    frame_->setOuter(twipRect(1095, 1485, 5550, 4020));
}

void InstructionEditorWindow::placeButtons() {
    // The buttons' design place lies below what a title bar leaves of the
    // window: lift them just enough to stand whole in it, never onto the text.
    const int designTop = twipRect(1044, 3435, 1095, 420).top();
    const int lowest = height() - accept_->height() - 3;
    const int top = std::max(std::min(designTop, lowest), text_->geometry().bottom() + 3);
    for (QPushButton* b : {accept_, cancel_}) b->move(b->x(), top);
}

void InstructionEditorWindow::closeEditor() { hide(); }

void InstructionEditorWindow::bringForward() {
    if (!isVisible()) return;
    raise();
    accept_->setFocus();
    // A press elsewhere (on the canvas) gives the editor the keyboard, so that
    // Return presses Accept. When the editor itself lost the activation, it only
    // comes to the front: taking the activation back would fight every other
    // window, message boxes included.
    if (!losingActivation_) {
        textFocusLent_ = false;
        activateWindow();
        claim_.asked(pressedWindow_.data());
    }
}

void InstructionEditorWindow::onAccept() {
    int box = c_.formtrab.EditedCaptionIndex;
    c_.formtrab.Text1 = toStored(text_->toPlainText());
    StoreInstructionText(c_);
    emit boxTextChanged(box);
}

void InstructionEditorWindow::onCancel() {
    int box = c_.formtrab.EditedCaptionIndex;
    CancelInstructionEdit(c_);
    emit boxTextChanged(box);
}

bool InstructionEditorWindow::event(QEvent* e) {
    // Losing the focus brings the editor back to the front with the focus on
    // Accept, without taking the activation from the other window.
    if (e->type() == QEvent::WindowDeactivate) {
        const bool typing = focusWidget() == text_;
        losingActivation_ = true;
        KeepInstructionEditorInFront(c_);
        losingActivation_ = false;
        textFocusLent_ = typing && isVisible();
    }
    // The activation comes back without a press elsewhere (the window manager
    // took it for a moment as the editor opened, or the user came back to the
    // editor): what is typed goes on into the text, not onto Accept.
    if (e->type() == QEvent::Hide || (e->type() == QEvent::WindowStateChange && isMinimized())) claim_.drop();
    if (e->type() == QEvent::WindowActivate && textFocusLent_) {
        textFocusLent_ = false;
        text_->setFocus();
    }
    return QWidget::event(e);
}

bool InstructionEditorWindow::eventFilter(QObject* watched, QEvent* e) {
    if (!watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
        if (e->spontaneous()) {
            claim_.userInput();
            pressedWindow_ = e->type() == QEvent::MouseButtonPress ? w->window() : nullptr;
        }
        break;
    case QEvent::WindowActivate:
        // The window manager activated the window pressed last after the
        // editor asked for the keyboard, with no input of the user's since.
        // The editor asks again, and that window's activation does not run:
        // it would raise the window, and a window manager that still takes
        // it for the active one (fluxbox) gives it the focus back for that.
        if (w->isWindow() && w != this && isVisible() && !isMinimized() && claim_.activated(w)) {
            activateWindow();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

void InstructionEditorWindow::closeEvent(QCloseEvent* e) {
    // No control box: the editor closes only through Accept or Cancel.
    if (c_.formtrab.Loaded) e->ignore();
    else e->accept();
}

}  // namespace tz
