/*
 * Implements the host services on Qt widgets and the Qt application. Core texts arrive as
 * Windows-1252 bytes and are turned into UTF-8 QStrings on the way in, and back into Windows-1252
 * on the way out. Each dialog is parented to whichever window is active. Dialog results are mapped
 * onto the core's own enum values.
 */
#include "platform/QtHost.h"

#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QInputDialog>
#include <QMessageBox>
#include <QScreen>

#include "platform/CodePage.h"
#include "shell/FrontUnits.h"

namespace tz {

namespace {
QString toQt(const std::string& cp1252) { return QString::fromStdString(cp1252ToUtf8(cp1252)); }
// Characters that Windows-1252 cannot hold come back as '?'.
std::string fromQt(const QString& s) { return utf8ToCp1252(s.toStdString()); }
// Null when no window of the application is active, which gives a parentless dialog.
QWidget* dialogParent() { return QApplication::activeWindow(); }
}  // namespace

MsgResult QtHost::messageBox(const std::string& text, const std::string& title, MsgButtons buttons, MsgIcon icon) {
    QMessageBox::Icon qicon = QMessageBox::NoIcon;
    switch (icon) {
        case MsgIcon::Critical: qicon = QMessageBox::Critical; break;
        case MsgIcon::Question: qicon = QMessageBox::Question; break;
        // Exclamation has no Qt icon of that name, so it shows Qt's warning icon.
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
    QMessageBox box(qicon, toQt(title), toQt(text), qb, dialogParent());
    switch (box.exec()) {
        case QMessageBox::Ok: return MsgResult::OK;
        case QMessageBox::Cancel: return MsgResult::Cancel;
        case QMessageBox::Abort: return MsgResult::Abort;
        case QMessageBox::Retry: return MsgResult::Retry;
        case QMessageBox::Ignore: return MsgResult::Ignore;
        case QMessageBox::Yes: return MsgResult::Yes;
        case QMessageBox::No: return MsgResult::No;
        // A result that matches no button arrives here.
        default:
            // Escape or the close button.
            if (buttons == MsgButtons::YesNo) return MsgResult::No;
            // Dismissing a plain OK box counts as OK, and any other set of buttons reports Cancel.
            return buttons == MsgButtons::OK ? MsgResult::OK : MsgResult::Cancel;
    }
}

std::optional<std::string> QtHost::inputBox(const std::string& prompt, const std::string& title,
                                            const std::string& defaultText) {
    bool ok = false;
    QString answer =
        QInputDialog::getText(dialogParent(), toQt(title), toQt(prompt), QLineEdit::Normal, toQt(defaultText), &ok);
    // A rejected dialog is reported as nullopt, so callers can tell Cancel apart from an empty
    // answer.
    if (!ok) return std::nullopt;
    return fromQt(answer);
}

void QtHost::setClipboardText(const std::string& text) { QGuiApplication::clipboard()->setText(toQt(text)); }

std::string QtHost::clipboardText() { return fromQt(QGuiApplication::clipboard()->text()); }

int QtHost::screenWidthTwips() {
    QScreen* s = QGuiApplication::primaryScreen();
    // front::twips converts the screen geometry's width. Without a primary screen the Host default
    // is used.
    return s ? static_cast<int>(front::twips(s->geometry().width())) : Host::screenWidthTwips();
}

int QtHost::screenHeightTwips() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? static_cast<int>(front::twips(s->geometry().height())) : Host::screenHeightTwips();
}

std::vector<std::string> QtHost::fontNames() {
    std::vector<std::string> names;
    // Family names are passed on as UTF-8 from toStdString, with no conversion to Windows-1252.
    for (const QString& f : QFontDatabase::families()) names.push_back(f.toStdString());
    return names;
}

// User input is excluded, so clicks and keys cannot start other work in the middle of a long run.
// Only other pending events are processed.
void QtHost::doEvents() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

}  // namespace tz
