/*
 * Shows the error box of a rejected source line, naming its editor line and text.
 */
#include "state/SourceLine.h"

namespace tz {

// Str(12) gives " 12"; Str(-3) gives "-3".
std::string Str(long n) { return (n >= 0 ? " " : "") + std::to_string(n); }

void ShowLineError(Context& c, const std::string& title, MsgIcon icon, const std::string& prompt) {
    c.host.messageBox(prompt + Str(c.g.EditorLine()) + " ........[" + c.g.CurrentSourceLine + "]", title,
                      MsgButtons::OK, icon);
}

}  // namespace tz
