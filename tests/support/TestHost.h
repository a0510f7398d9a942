/*
 * Stands in for the program's Host. Each message or input box is appended to shown, then answered
 * from the front of its own queue, or by a default once that queue is empty. longRunDepth counts
 * long-run starts minus ends, and each box notes whether it came while that count was above zero.
 */
#pragma once
// A scripted Host for tests: records every box shown and answers as told.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/Host.h"

namespace tz::test {

struct ShownBox {
    std::string kind;  // "msg" or "input"
    std::string text, title;
    MsgButtons buttons = MsgButtons::OK;
    MsgIcon icon = MsgIcon::None;
    std::string defaultText;
    bool duringLongRun = false;  // between the host's long-run start and end
};

class TestHost : public Host {
public:
    std::vector<ShownBox> shown;
    std::deque<MsgResult> msgAnswers;                      // default: OK / Yes
    std::deque<std::optional<std::string>> inputAnswers;   // default: the default text
    int doEventsCalls = 0;
    int longRunDepth = 0;

    MsgResult messageBox(const std::string& text, const std::string& title, MsgButtons buttons,
                         MsgIcon icon) override {
        // The box is recorded before any answer is taken, so shown also lists the boxes that the
        // queue answered.
        shown.push_back({"msg", text, title, buttons, icon, "", longRunDepth > 0});
        if (!msgAnswers.empty()) {
            MsgResult r = msgAnswers.front();
            msgAnswers.pop_front();
            return r;
        }
        // With nothing queued, YesNo and YesNoCancel boxes get Yes and any other buttons get OK,
        // so a test that scripts nothing agrees to every question.
        return (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel) ? MsgResult::Yes : MsgResult::OK;
    }
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& def) override {
        shown.push_back({"input", prompt, title, MsgButtons::OKCancel, MsgIcon::None, def, longRunDepth > 0});
        if (!inputAnswers.empty()) {
            auto r = inputAnswers.front();
            inputAnswers.pop_front();
            return r;
        }
        return def;
    }
    void doEvents() override { ++doEventsCalls; }
    void longRunStarted() override { ++longRunDepth; }
    void longRunEnded() override { --longRunDepth; }
    // Null before the first box.
    const ShownBox* last() const { return shown.empty() ? nullptr : &shown.back(); }
};

}  // namespace tz::test
