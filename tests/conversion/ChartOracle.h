#pragma once
// The chart a conversion leaves, read from the work files, and the oracle that
// compares two conversions of one program: a text converts to the same chart
// (keys, kinds, closings, conditions and captions) as the same program written
// plainly. A comment is text of the chart wherever the user wrote it, so the
// comparison first takes comments out of box texts and boxes that held only
// comments out of the chart, renumbering the keys after them.
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "state/Context.h"
#include "store/Queries.h"
#include "support/SourceFolder.h"

namespace tz::test {

struct ChartElement {
    int kind = 0;
    std::string text;     // box text, condition, selector or option value (lines joined by CR LF)
    bool closed = false;  // a structure with its closing value set
    std::string caption;  // the text shown on the canvas for the element
};

// Every element of the chart by its trimmed key.
inline std::map<std::string, ChartElement> ChartOf(const Context& c) {
    std::map<std::string, ChartElement> out;
    const WorkFiles& s = c.store;
    for (long n = 1; n <= s.recordCount(F_GENER); ++n) {
        ElementRecord e;
        e.fromBytes(s.peek(F_GENER, n));
        const uint8_t* k = s.peek(static_cast<FileNo>(kindFile(e.Kind)), e.RecordNumber);
        ChartElement el;
        el.kind = e.Kind;
        switch (e.Kind) {
            case 2: { ProcessRecord r; r.fromBytes(k); el.text = r.Text.trimmed(); break; }
            case 3: case 4: case 9: { ConditionRecord r; r.fromBytes(k); el.text = r.Condition.trimmed(); el.closed = r.CloseY != 0; break; }
            case 5: { RepeatRecord r; r.fromBytes(k); el.text = r.UntilCondition.trimmed(); el.closed = r.UntilY != 0; break; }
            case 7: { CaseRecord r; r.fromBytes(k); el.text = r.Selector.trimmed(); el.closed = r.CloseY != 0; break; }
            case 8: { CaseOptionRecord r; r.fromBytes(k); el.text = r.Value.trimmed(); break; }
            default: break;
        }
        const ControlArray& texts = e.Kind == 2 ? c.scene.cajatexto : c.scene.TEXTO;
        if (e.Kind >= 2 && e.Kind <= 9 && e.Kind != 6 && texts.IsLoaded(e.CaptionIndex)) el.caption = texts[e.CaptionIndex].Text;
        // A box's record keeps its first 200 characters; its caption shows the whole text.
        if (e.Kind == 2 && el.caption.size() > el.text.size() && el.caption.compare(0, el.text.size(), el.text) == 0)
            el.text = el.caption;
        out[e.Key.trimmed()] = el;
    }
    return out;
}

// One line per element: key, kind, [text], "closed", and the caption when it
// is not the text itself.
inline std::vector<std::string> DescribeChart(const std::map<std::string, ChartElement>& chart) {
    auto flat = [](std::string t) {
        for (size_t p; (p = t.find("\r\n")) != std::string::npos;) t.replace(p, 2, " / ");
        return t;
    };
    std::vector<std::string> out;
    for (const auto& [key, e] : chart) {
        std::string line = key + " " + std::to_string(e.kind) + " [" + flat(e.text) + "]" + (e.closed ? " closed" : "");
        if (!e.caption.empty() && e.caption != e.text) line += " shown [" + flat(e.caption) + "]";
        out.push_back(line);
    }
    return out;
}

// A box text with its comments taken out: what is left of each line, trimmed,
// empty lines dropped. The language's own scan decides what a comment is.
using CommentStripper = std::function<std::string(const std::string& boxText)>;

// The chart without the comments: box texts and box captions through strip,
// and every box left empty taken out, the elements after it in its sequence
// moving up one place (their keys, and the keys of all they hold, renumbered).
inline std::map<std::string, ChartElement> WithoutComments(std::map<std::string, ChartElement> chart,
                                                           const CommentStripper& strip) {
    for (auto& [key, e] : chart) {
        if (e.kind != 2) continue;
        e.text = strip(e.text);
        e.caption = strip(e.caption);
    }
    for (bool dropped = true; dropped;) {
        dropped = false;
        for (auto it = chart.begin(); it != chart.end(); ++it) {
            if (it->second.kind != 2 || !it->second.text.empty()) continue;
            const std::string key = it->first;
            chart.erase(it);
            // Later siblings and everything under them move up one place.
            const size_t at = key.size() - 1;
            const std::string prefix = key.substr(0, at);
            std::map<std::string, ChartElement> moved;
            for (auto m = chart.begin(); m != chart.end();) {
                const std::string& k = m->first;
                if (k.size() > at && k.compare(0, at, prefix) == 0 && k[at] > key[at]) {
                    std::string nk = k;
                    --nk[at];
                    moved[nk] = m->second;
                    m = chart.erase(m);
                } else {
                    ++m;
                }
            }
            chart.merge(moved);
            dropped = true;
            break;
        }
    }
    return chart;
}

// The fixtures of a converted corpus: tests/conversion/corpus/<language>/.
inline std::filesystem::path CorpusDir(const std::string& language) {
    return SourceFolderOf(__FILE__) / "corpus" / language;
}

}  // namespace tz::test
