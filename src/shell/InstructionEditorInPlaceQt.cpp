#include "shell/InstructionEditorInPlaceQt.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextCursor>

#include "canvas/Captions.h"
#include "shell/InstructionEditorWindow.h"
#include "shell/ScenePainterQt.h"

namespace tz {

namespace {
int px(double twips) { return static_cast<int>(twips / 15.0 + (twips >= 0 ? 0.5 : -0.5)); }
}  // namespace

InPlaceInstructionBox::InPlaceInstructionBox(Context& c, QWidget* canvas, std::function<void()> refresh)
    : QPlainTextEdit(canvas), c_(c), refresh_(std::move(refresh)) {
    setObjectName(QStringLiteral("cajatexto"));
    setFrameShape(QFrame::NoFrame);
    document()->setDocumentMargin(0);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFont(front::ScenePainter::captionFont());  // as the canvas paints the box
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, QColor(192, 0, 0));
    setPalette(pal);
    viewport()->setCursor(Qt::ArrowCursor);
    viewport()->installEventFilter(this);
    connect(this, &QPlainTextEdit::textChanged, this, &InPlaceInstructionBox::onTextChanged);
    hide();
}

void InPlaceInstructionBox::edit(int index) {
    if (!c_.scene.cajatexto.IsLoaded(index)) return;
    index_ = index;
    opened_.start();
    syncFromModel();
    if (!isVisible()) return;
    // The text shows from its first line and column: a loaded text runs on in
    // blanks to the end of its stored field, and the cursor at its end would
    // scroll every character out of the small box.
    QTextCursor start = textCursor();
    start.setPosition(0);
    setTextCursor(start);
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    setFocus(Qt::MouseFocusReason);
}

void InPlaceInstructionBox::stopEditing() {
    index_ = -1;
    hide();
}

void InPlaceInstructionBox::syncFromModel() {
    if (index_ < 0) return;
    if (!c_.scene.cajatexto.IsLoaded(index_) || !c_.scene.cajatexto[index_].Visible) {
        stopEditing();
        return;
    }
    const Control& box = c_.scene.cajatexto[index_];
    QRect r(px(box.Left), px(box.Top), px(box.Width), px(box.Height));
    if (geometry() != r) setGeometry(r);
    if (InstructionEditorWindow::toStored(toPlainText()) != box.Text) setShownText(box.Text);
    if (!isVisible()) {
        show();
        raise();
    }
}

void InPlaceInstructionBox::setShownText(const std::string& stored) {
    // Keep the cursor where it was, as far as the new text allows.
    int pos = textCursor().position();
    settingText_ = true;
    setPlainText(InstructionEditorWindow::toWidget(stored));
    settingText_ = false;
    QTextCursor cur = textCursor();
    cur.setPosition(std::min(pos, document()->characterCount() - 1));
    setTextCursor(cur);
}

void InPlaceInstructionBox::onTextChanged() {
    if (settingText_ || index_ < 0) return;
    c_.scene.cajatexto[index_].Text = InstructionEditorWindow::toStored(toPlainText());
    cajatexto_Change(c_, index_);
    // The core may have replaced characters a record cannot keep.
    if (InstructionEditorWindow::toStored(toPlainText()) != c_.scene.cajatexto[index_].Text)
        setShownText(c_.scene.cajatexto[index_].Text);
    if (refresh_) refresh_();
}

bool InPlaceInstructionBox::eventFilter(QObject* watched, QEvent* e) {
    if (watched != viewport() || index_ < 0) return QPlainTextEdit::eventFilter(watched, e);
    const int index = index_;
    switch (e->type()) {
        case QEvent::MouseButtonPress: {
            // The second press of a double-click that began on the painted box.
            auto* me = static_cast<QMouseEvent*>(e);
            if (me->button() == Qt::LeftButton && opened_.isValid() &&
                opened_.elapsed() < QApplication::doubleClickInterval()) {
                opened_.invalidate();
                cajatexto_DblClick(c_, index);
                if (refresh_) refresh_();
                return true;
            }
            cajatexto_MouseDown(c_, index);
            setToolTip(InstructionEditorWindow::toWidget(c_.scene.cajatexto[index].ToolTipText));
            break;
        }
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
                cajatexto_Click(c_, index);
                if (refresh_) refresh_();
            }
            break;
        case QEvent::MouseButtonDblClick:
            cajatexto_DblClick(c_, index);
            if (refresh_) refresh_();
            return true;
        default: break;
    }
    return QPlainTextEdit::eventFilter(watched, e);
}

void InPlaceInstructionBox::focusOutEvent(QFocusEvent* e) {
    QPlainTextEdit::focusOutEvent(e);
    // Another control took the focus: the canvas paints the box again. When only
    // the window lost the activation, typing goes on where it was on return.
    if (e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason) stopEditing();
}

}  // namespace tz
