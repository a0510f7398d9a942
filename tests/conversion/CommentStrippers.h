#pragma once
// The comment stripper of each language for the chart oracle: a box text with
// the comments taken out by the language's own scan.
#include <string>

#include "conversion/ChartOracle.h"
#include "conversion/OtherLanguagesOracle.h"
#include "state/SourceCode.h"

namespace tz::test {

// 1 Pascal, 2 FoxPro, 3 Visual Basic, 4 Java, 5 PHP.
inline CommentStripper CommentStripperOf(int language) {
    if (language <= 3) return StripperOf(ScanOf(language));
    return [language](const std::string& text) {
        std::string out;
        bool inBlock = false;
        size_t from = 0;
        for (bool last = false; !last;) {
            size_t p = text.find("\r\n", from);
            last = p == std::string::npos;
            if (last) p = text.size();
            const std::string code = LineWithoutComments(text.substr(from, p - from), language == 5, inBlock);
            const size_t a = code.find_first_not_of(" \t");
            if (a != std::string::npos)
                out += (out.empty() ? "" : "\r\n") + code.substr(a, code.find_last_not_of(" \t") - a + 1);
            from = p + 2;
        }
        return out;
    };
}

}  // namespace tz::test
