#pragma once
// The desktop as Qt gives it: message and input boxes, the clipboard, the
// screen, the font list and letting pending events through.
#include <QElapsedTimer>
#include <QMargins>
#include <QPoint>
#include <functional>

#include "platform/Host.h"

class QString;
class QWidget;

namespace tz {

class QtHost : public Host {
public:
    MsgResult messageBox(const std::string& text, const std::string& title, MsgButtons buttons,
                         MsgIcon icon) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    void setClipboardText(const std::string& text) override;
    std::string clipboardText() override;
    int screenWidthTwips() override;
    int screenHeightTwips() override;
    std::vector<std::string> fontNames() override;
    void doEvents() override;
    void longRunStarted() override { inLongRun_ = true; }
    void longRunEnded() override { inLongRun_ = false; }

    // Runs before pending events are let through during a long run, so that the
    // windows show the model as it stands; at most once per refresh interval.
    std::function<void()> beforeEvents;
    // Milliseconds between two such runs (a few times a second).
    static int& refreshInterval();

    // The width a box needs for the window manager to show its whole title:
    // the title in a bold face with room for the title bar's icon and buttons,
    // never more than the screen.
    static int titleWidth(const QString& title);
    // Moves a top-level window into the middle of the screen; `frame` is the
    // window manager's frame around it, taken for it while it is not yet framed.
    static void centreOnScreen(QWidget* w, QMargins frame = {});
    // Moves a framed top-level window's client area so that the window with
    // `frame` around it stands in the middle of the screen.
    static QPoint centreClientOnScreen(QWidget* w, QMargins frame);

private:
    void showModelUnderBox();
    QElapsedTimer lastRefresh_;
    bool inLongRun_ = false;
};

}  // namespace tz
