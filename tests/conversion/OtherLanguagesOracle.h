#pragma once
// Converting a FoxPro, Visual Basic or Pascal text from the start symbol of a
// new chart, and the chart it gives as the oracle compares it: every element's
// key, kind, closing, condition or caption. The text of a process box is not
// compared (a comment may stay in it), only that the box is there.
#include <algorithm>
#include <string>
#include <vector>

#include "conversion/LanguageFixture.h"
#include "core/SourceCode.h"

namespace tz::test {

struct ConvertedText {
    std::vector<std::string> boxes;  // the boxes shown after Draw's warning: "title: text"
    // "key kind [condition or caption] closed"; a process box is "key 2" and
    // keeps its text apart.
    std::vector<std::string> chart;
    std::vector<std::string> boxTexts;  // per element of chart, "" when not a process box
};

inline ConvertedText ConvertText(int language, const std::string& text) {
    ProgramFixture f;
    std::string crlf;
    for (char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    DrawFromStartSymbol(f.c, language, crlf);
    ConvertedText out;
    for (size_t i = 1; i < f.host.shown.size(); ++i) out.boxes.push_back(f.host.shown[i].title + ": " + f.host.shown[i].text);
    const WorkFiles& s = f.c.store;
    for (long n = 1; n <= s.recordCount(F_GENER); ++n) {
        ElementRecord e;
        e.fromBytes(s.peek(F_GENER, n));
        const uint8_t* k = s.peek(static_cast<FileNo>(kindFile(e.Kind)), e.RecordNumber);
        std::string t, box;
        bool closed = false;
        switch (e.Kind) {
            case 2: { ProcessRecord r; r.fromBytes(k); box = r.Text.trimmed(); break; }
            case 3: case 4: case 9: { ConditionRecord r; r.fromBytes(k); t = r.Condition.trimmed(); closed = r.CloseY != 0; break; }
            case 5: { RepeatRecord r; r.fromBytes(k); t = r.UntilCondition.trimmed(); closed = r.UntilY != 0; break; }
            case 7: { CaseRecord r; r.fromBytes(k); t = r.Selector.trimmed(); closed = r.CloseY != 0; break; }
            case 8: { CaseOptionRecord r; r.fromBytes(k); t = r.Value.trimmed(); break; }
            default: break;
        }
        out.chart.push_back(e.Key.trimmed() + " " + std::to_string(e.Kind) + (e.Kind == 2 ? "" : " [" + t + "]") +
                            (closed ? " closed" : ""));
        out.boxTexts.push_back(box);
    }
    return out;
}

// The lines of a box's text.
inline std::vector<std::string> BoxLines(const std::string& text) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t p; (p = text.find("\r\n", from)) != std::string::npos; from = p + 2) out.push_back(text.substr(from, p - from));
    out.push_back(text.substr(from));
    return out;
}

// True when every line of a box's text is comment.
inline bool BoxIsAllComment(const std::string& text, LineLanguage language) {
    OpenComment open = OpenComment::None;
    for (const std::string& l : BoxLines(text))
        if (LineWithoutComments(l, language, open).find_first_not_of(" \t") != std::string::npos) return false;
    return true;
}

// The chart with the process boxes that hold only comments taken out, and the
// elements after each in its row moved up one place, as if the comment lines
// had not been written. How many were taken out goes to removed.
inline std::vector<std::string> WithoutCommentBoxes(const ConvertedText& t, LineLanguage language, int& removed) {
    std::vector<std::string> keys, rest;
    for (const std::string& row : t.chart) {
        const size_t sp = row.find(' ');
        keys.push_back(row.substr(0, sp));
        rest.push_back(row.substr(sp));
    }
    std::vector<bool> gone(keys.size(), false);
    removed = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        if (rest[i] != " 2" || !BoxIsAllComment(t.boxTexts[i], language)) continue;
        ++removed;
        gone[i] = true;
        const std::string removedKey = keys[i];
        const size_t at = removedKey.size() - 1;
        for (size_t j = 0; j < keys.size(); ++j) {
            std::string& k = keys[j];
            if (gone[j] || k.size() <= at || k.compare(0, at, removedKey, 0, at) != 0 || k[at] <= removedKey[at]) continue;
            k[at] = static_cast<char>(k[at] - 1);
        }
    }
    std::vector<std::string> out;
    for (size_t i = 0; i < keys.size(); ++i)
        if (!gone[i]) out.push_back(keys[i] + rest[i]);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace tz::test
