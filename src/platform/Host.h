#pragma once
// What the core needs of the desktop: message and input boxes, the clipboard,
// the screen, the font list, the clock, and letting pending events through.
// The Qt front implements it; tests use a scripted fake.
#include <optional>
#include <string>
#include <vector>

namespace tz {

enum class MsgButtons { OK = 0, OKCancel = 1, AbortRetryIgnore = 2, YesNoCancel = 3, YesNo = 4, RetryCancel = 5 };
enum class MsgIcon { None = 0, Critical = 16, Question = 32, Exclamation = 48, Information = 64 };
enum class MsgResult { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

class UserDialogs {
public:
    virtual ~UserDialogs() = default;
    // All texts are Windows-1252 bytes.
    virtual MsgResult messageBox(const std::string& text, const std::string& title, MsgButtons buttons,
                                 MsgIcon icon) = 0;
    // nullopt for Cancel. Callers that treat Cancel as "" use value_or("").
    virtual std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) = 0;
};

class Host : public UserDialogs {
public:
    virtual void setClipboardText(const std::string& text) { clipboard_ = text; }
    virtual std::string clipboardText() { return clipboard_; }
    virtual int screenWidthTwips() { return 1024 * 15; }
    virtual int screenHeightTwips() { return 768 * 15; }
    virtual std::vector<std::string> fontNames() { return {}; }
    // Lets pending window events through during a long run.
    virtual void doEvents() {}
    // A long run (a conversion) starts and ends. The boxes it opens in between,
    // up to the one that tells its end, show over the windows as the run has
    // left them.
    virtual void longRunStarted() {}
    virtual void longRunEnded() {}
    // Seconds since midnight (the tutorial waits on it).
    virtual int secondsOfDay();

protected:
    std::string clipboard_;
};

}  // namespace tz
