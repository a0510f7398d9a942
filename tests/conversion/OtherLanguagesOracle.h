#pragma once
// Converting a FoxPro, Visual Basic or Pascal text from the start symbol of a
// new chart, described for the chart oracle: the text with its comments taken
// out by the language's own scan, or as it is.
#include <string>
#include <vector>

#include "conversion/ChartOracle.h"
#include "conversion/LanguageFixture.h"
#include "state/SourceCode.h"

namespace tz::test {

struct ConvertedText {
    std::vector<std::string> boxes;  // the boxes shown after Draw's warning: "title: text"
    std::vector<std::string> chart;  // DescribeChart, comments taken out when asked
    int commentBoxes = 0;            // boxes that held only comments, taken out
};

// A box text with its comments taken out (see CommentStripper).
inline CommentStripper StripperOf(LineLanguage language) {
    return [language](const std::string& text) {
        std::string out;
        OpenComment open = OpenComment::None;
        size_t from = 0;
        for (bool last = false; !last;) {
            size_t p = text.find("\r\n", from);
            last = p == std::string::npos;
            if (last) p = text.size();
            const std::string code = LineWithoutComments(text.substr(from, p - from), language, open);
            const size_t a = code.find_first_not_of(" \t");
            if (a != std::string::npos)
                out += (out.empty() ? "" : "\r\n") + code.substr(a, code.find_last_not_of(" \t") - a + 1);
            from = p + 2;
        }
        return out;
    };
}

inline LineLanguage ScanOf(int language) {
    return language == 1 ? LineLanguage::Pascal : language == 2 ? LineLanguage::FoxPro : LineLanguage::VisualBasic;
}

// The text, its lines joined by CR LF, pasted and converted; the chart with
// its comments taken out when stripComments.
inline ConvertedText ConvertText(int language, const std::string& text, bool stripComments) {
    ProgramFixture f;
    DrawFromStartSymbol(f.c, language, WithCrLf(text));
    ConvertedText out;
    for (size_t i = 1; i < f.host.shown.size(); ++i) out.boxes.push_back(f.host.shown[i].title + ": " + f.host.shown[i].text);
    auto chart = ChartOf(f.c);
    if (stripComments) {
        const size_t before = chart.size();
        chart = WithoutComments(chart, StripperOf(ScanOf(language)));
        out.commentBoxes = static_cast<int>(before - chart.size());
    }
    out.chart = DescribeChart(chart);
    return out;
}

}  // namespace tz::test
