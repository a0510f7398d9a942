#include "app/QtHost.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QWindow>
#include <QSpacerItem>
#include <algorithm>

#include "platform/CodePage.h"
#include "shell/FontsQt.h"
#include "shell/FrontUnitsQt.h"
#include "shell/StartUp.h"
#include "shell/TopLevelsQt.h"
#include "shell/WindowHintsQt.h"

namespace tz {

namespace {
QString toQt(const std::string& cp1252) { return QString::fromStdString(cp1252ToUtf8(cp1252)); }
std::string fromQt(const QString& s) { return utf8ToCp1252(s.toStdString()); }
QWidget* dialogParent() { return QApplication::activeWindow(); }
}  // namespace

namespace {
// Where the outer frame of a window of that size stands in the middle of the
// window's screen (the part of it the window manager leaves to windows).
QPoint centredOuter(const QWidget* w, QSize outer) {
    QRect screen = front::workArea(w);
    if (!screen.isValid()) screen = QRect(0, 0, 1024, 768);
    return {screen.left() + std::max(0, (screen.width() - outer.width()) / 2),
            screen.top() + std::max(0, (screen.height() - outer.height()) / 2)};
}
}  // namespace

void QtHost::centreOnScreen(QWidget* w, QMargins frame) {
    // Qt's own frame, unless the window system is known to have none there.
    const QSize known = w->frameGeometry().size() - w->size();
    const std::optional<QMargins> real = front::FrameAround(w);
    const bool framed = (known.width() > 0 || known.height() > 0) && !(real && real->isNull());
    const QPoint at = centredOuter(w, framed ? w->frameGeometry().size() : w->size().grownBy(frame));
    // Qt places a window by its frame before the window exists and once the
    // window manager has framed it; in between, by its client area, which the
    // frame then surrounds.
    const bool byClientArea = w->testAttribute(Qt::WA_WState_Created) && !framed;
    w->move(byClientArea ? at + QPoint(frame.left(), frame.top()) : at);
}

QPoint QtHost::centreClientOnScreen(QWidget* w, QMargins frame) {
    const QPoint at = centredOuter(w, w->size().grownBy(frame)) + QPoint(frame.left(), frame.top());
    // The client area's place, whatever Qt takes the frame to be.
    w->setGeometry(QRect(at, w->size()));
    return at;
}

namespace {
// Every box opens in the middle of the screen: a box over its owner would
// stand over the strip's menus when the main window owns it, and a box the
// program shows while no window of it is active has no owner but the
// toolkit's hidden one. Its frame, not known before the window manager maps
// it, is taken as its owner's, or the main window's.
void placeBox(QDialog& box) {
    const QWidget* framed = box.parentWidget() ? box.parentWidget()->window() : nullptr;
    if (!framed)
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String(kMainWindow)) framed = t;
    QMargins frame;
    if (framed && framed->isVisible()) frame = front::FrameAround(framed).value_or(QMargins());
    QtHost::centreOnScreen(&box, frame);
}

// A box placed by placeBox as it shows, and centred again by its own frame
// once the window manager has framed it.
template <class Box>
class PlacedBox : public Box {
public:
    using Box::Box;

protected:
    void showEvent(QShowEvent* e) override {
        // The box has its final size once it has laid itself out, before it is mapped.
        Box::showEvent(e);
        centredBy_.reset();
        centredAt_.reset();
        placedByWindowManager_ = false;
        placeBox(*this);
        if (!watched_) {
            watched_ = true;
            front::WatchFrameExtents(this, [this] { centreByOwnFrame(); });
        }
    }
    bool event(QEvent* e) override {
        const bool done = Box::event(e);
        if (e->type() == QEvent::Move && this->isVisible()) movedAway();
        if ((e->type() == QEvent::Move || e->type() == QEvent::Resize) && this->isVisible()) centreByOwnFrame();
        return done;
    }

private:
    // A window manager may place the box by its own rule once it has shown
    // it, away from the middle of the screen where the program asked for it
    // (over the strip's menus). That first move away, made while no pointer
    // button is down (the user's drag of the title bar holds one), is met once
    // by centring the box again; any later move is the user's and stays.
    void movedAway() {
        const QWindow* handle = this->windowHandle();
        if (placedByWindowManager_ || !centredAt_ || !handle || !handle->isExposed() || this->pos() == *centredAt_ ||
            front::PointerButtonDown())
            return;
        placedByWindowManager_ = true;
        centredBy_.reset();
    }
    // The box's own frame may differ from its owner's, and the window manager
    // may tell it only after it has placed the box: each frame it tells, and
    // each size the box takes, centres the box once. A move of the user's
    // keeps both, and the place.
    void centreByOwnFrame() {
        if (!this->isVisible()) return;
        const std::optional<QMargins> frame = front::FrameAround(this);
        if (!frame || frame->isNull() || (centredBy_ == frame && centredSize_ == this->size())) return;
        centredBy_ = frame;
        centredSize_ = this->size();
        centredAt_ = QtHost::centreClientOnScreen(this, *frame);
    }
    std::optional<QMargins> centredBy_;
    std::optional<QPoint> centredAt_;  // the client area's place, as last centred
    bool placedByWindowManager_ = false;
    QSize centredSize_;
    bool watched_ = false;
};
using MessageBox = PlacedBox<QMessageBox>;

// The boxes size themselves to their contents; an empty item as wide as the
// title needs, across the box's layout, keeps the title whole.
void keepTitleWhole(QDialog& box) {
    QLayout* layout = box.layout();
    if (!layout) return;
    const QMargins m = layout->contentsMargins();
    const int width = std::max(0, QtHost::titleWidth(box.windowTitle()) - m.left() - m.right());
    auto* spacer = new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) grid->addItem(spacer, grid->rowCount(), 0, 1, -1);
    else layout->addItem(spacer);
}
}  // namespace

int QtHost::titleWidth(const QString& title) {
    // Window managers draw titles in a bold face of their own, about the size of
    // the application's; measure in the wider of that and the desktop's sans face.
    QFont app = QApplication::font();
    app.setBold(true);
    QFont desk(QStringLiteral("Sans Serif"));
    desk.setPointSizeF(std::max(8.0, app.pointSizeF()));
    desk.setBold(true);
    const QFontMetrics fa(app), fd(desk);
    const int text = std::max(fa.horizontalAdvance(title), fd.horizontalAdvance(title));
    // The window icon and up to three buttons, each about as wide as the bar is high.
    const int bar = std::max(fa.height(), fd.height()) + 8;
    const int width = text + 4 * bar + 3 * fa.averageCharWidth() + 40;
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? std::min(width, s->availableGeometry().width()) : width;
}

MsgResult QtHost::messageBox(const std::string& text, const std::string& title, MsgButtons buttons, MsgIcon icon) {
    QMessageBox::Icon qicon = QMessageBox::NoIcon;
    switch (icon) {
        case MsgIcon::Critical: qicon = QMessageBox::Critical; break;
        case MsgIcon::Question: qicon = QMessageBox::Question; break;
        case MsgIcon::Exclamation: qicon = QMessageBox::Warning; break;
        case MsgIcon::Information: qicon = QMessageBox::Information; break;
        case MsgIcon::None: break;
    }
    QMessageBox::StandardButtons qb = QMessageBox::Ok;
    switch (buttons) {
        case MsgButtons::OK: qb = QMessageBox::Ok; break;
        case MsgButtons::OKCancel: qb = QMessageBox::Ok | QMessageBox::Cancel; break;
        case MsgButtons::AbortRetryIgnore: qb = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore; break;
        case MsgButtons::YesNoCancel: qb = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
        case MsgButtons::YesNo: qb = QMessageBox::Yes | QMessageBox::No; break;
        case MsgButtons::RetryCancel: qb = QMessageBox::Retry | QMessageBox::Cancel; break;
    }
    MessageBox box(qicon, toQt(title), toQt(text), qb, dialogParent());
    keepTitleWhole(box);
    showModelUnderBox();
    switch (box.exec()) {
        case QMessageBox::Ok: return MsgResult::OK;
        case QMessageBox::Cancel: return MsgResult::Cancel;
        case QMessageBox::Abort: return MsgResult::Abort;
        case QMessageBox::Retry: return MsgResult::Retry;
        case QMessageBox::Ignore: return MsgResult::Ignore;
        case QMessageBox::Yes: return MsgResult::Yes;
        case QMessageBox::No: return MsgResult::No;
        default:
            // Escape or the close button.
            if (buttons == MsgButtons::YesNo) return MsgResult::No;
            return buttons == MsgButtons::OK ? MsgResult::OK : MsgResult::Cancel;
    }
}

namespace {
// An input box that shows its default text from the first character: the whole
// text stays selected, so that typing replaces it, with the text cursor at its
// start. (QInputDialog selects the text as it shows, which leaves the cursor at
// the end and scrolls a long default, such as a caption with its trailing
// blanks, to show only its end.)
class InputBoxDialog : public PlacedBox<QInputDialog> {
public:
    using PlacedBox::PlacedBox;
    void setVisible(bool visible) override {
        QInputDialog::setVisible(visible);
        if (!visible) return;
        if (auto* edit = findChild<QLineEdit*>()) {
            const int length = static_cast<int>(edit->text().size());
            edit->setSelection(length, -length);
        }
    }
};
}  // namespace

std::optional<std::string> QtHost::inputBox(const std::string& prompt, const std::string& title,
                                            const std::string& defaultText) {
    InputBoxDialog box(dialogParent());
    box.setWindowTitle(toQt(title));
    box.setLabelText(toQt(prompt));
    box.setInputMode(QInputDialog::TextInput);
    box.setTextEchoMode(QLineEdit::Normal);
    box.setTextValue(toQt(defaultText));
    box.setOkButtonText(box.okButtonText());  // builds the box's layout now
    keepTitleWhole(box);
    showModelUnderBox();
    if (box.exec() != QDialog::Accepted) return std::nullopt;
    return fromQt(box.textValue());
}

void QtHost::setClipboardText(const std::string& text) { QGuiApplication::clipboard()->setText(toQt(text)); }

std::string QtHost::clipboardText() { return fromQt(QGuiApplication::clipboard()->text()); }

int QtHost::screenWidthTwips() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? static_cast<int>(front::twips(s->geometry().width())) : Host::screenWidthTwips();
}

int QtHost::screenHeightTwips() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? static_cast<int>(front::twips(s->geometry().height())) : Host::screenHeightTwips();
}

std::vector<std::string> QtHost::fontNames() {
    std::vector<std::string> names;
    QStringList families = QFontDatabase::families();
    // The faces the windows name are there for the program, through their stand-ins.
    for (const QString& name : front::mappedFontNames())
        if (!families.contains(name, Qt::CaseInsensitive)) families << name;
    for (const QString& f : families) names.push_back(f.toStdString());
    return names;
}

int& QtHost::refreshInterval() {
    static int ms = 200;
    return ms;
}

void QtHost::doEvents() {
    if (beforeEvents && (!lastRefresh_.isValid() || lastRefresh_.elapsed() >= refreshInterval())) {
        lastRefresh_.start();
        beforeEvents();
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtHost::showModelUnderBox() {
    // A box that a long run opens (its end, or a stop on an error) shows over
    // the windows as the run left them, however short the run was.
    if (beforeEvents && inLongRun_) {
        lastRefresh_.start();
        beforeEvents();
    }
}

}  // namespace tz
