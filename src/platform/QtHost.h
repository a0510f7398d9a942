#pragma once
// The desktop as Qt gives it: message and input boxes, the clipboard, the
// screen, the font list and letting pending events through.
#include "platform/Host.h"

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
};

}  // namespace tz
