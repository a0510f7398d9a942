#pragma once
// The round trip's rules: a chart generated as code in a language and
// converted back comes back with the same keys, kinds, closed structures and
// texts, apart from the differences the generator's texts and the
// conversion's own rules make, each taken out by name:
//   - texts come back in upper case;
//   - Pascal, Java and PHP statements come back with the ";" the generator adds;
//   - the generator's line that ends a CASE option (FoxPro and Visual Basic
//     comments, Java and PHP "break;") comes back as box text, or as a box of
//     its own after a structure;
//   - Java and PHP conditions come back inside their parentheses;
//   - FoxPro's CASE head comes back without its selector ("Do case" keeps none);
//   - FoxPro's REPEAT is written, and comes back, as an endless WHILE whose
//     last element is an IF with the condition and "Exit do";
//   - Pascal's "end" before Else after a true side that ends in a structure
//     comes back as a box "END" at the end of that side;
//   - the end symbol is not converted (the program's last lines are left out).
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "conversion/ChartOracle.h"

namespace tz::test::roundtrip {

using Elem = ChartElement;

inline std::string upper(std::string t) {
    for (char& ch : t) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return t;
}

inline std::string trim(const std::string& t) {
    const size_t a = t.find_first_not_of(' ');
    return a == std::string::npos ? "" : t.substr(a, t.find_last_not_of(' ') - a + 1);
}

inline bool isStructure(int kind) { return kind == 3 || kind == 4 || kind == 5 || kind == 7 || kind == 9; }

// The generator's line that ends a CASE option, in the converted (upper-case) form.
inline const char* branchEnd(int lang) {
    static const char* texts[] = {"", "", "// CASE BRANCH END", "' CASE BRANCH END", "BREAK;", "BREAK;"};
    return texts[lang];
}

inline std::vector<std::string> lines(const std::string& t) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t p; (p = t.find("\r\n", from)) != std::string::npos; from = p + 2) out.push_back(t.substr(from, p - from));
    out.push_back(t.substr(from));
    return out;
}

// The chart a conversion in this language gives back for `chart`, as far as
// the generator's texts and the conversion's rules make it differ.
inline std::map<std::string, Elem> ExpectedBack(std::map<std::string, Elem> chart, int lang) {
    for (auto it = chart.begin(); it != chart.end();) {
        Elem& e = it->second;
        if (e.kind == 6) {  // the end symbol: the program's last lines are left out
            it = chart.erase(it);
            continue;
        }
        e.text = upper(e.text);
        if (lang == 2 && e.kind == 7) e.text = "";  // "Do case" keeps no selector
        ++it;
    }
    return chart;
}

// The converted chart with the differences the generator's texts and the
// conversion's own rules make taken out again.
inline std::map<std::string, Elem> AllowForTheRules(std::map<std::string, Elem> chart, int lang) {
    chart.erase("1");
    // FoxPro writes a REPEAT as an endless WHILE whose last element is an IF
    // with the condition and "Exit do".
    if (lang == 2) {
        for (auto& [key, e] : chart) {
            if (e.kind != 4 || e.text != ".T.") continue;
            std::string last;
            for (auto& [k, x] : chart)
                if (k.size() == key.size() + 1 && k.compare(0, key.size(), key) == 0) last = k;
            const auto ifIt = chart.find(last);
            const auto exit = chart.find(last + "11");
            if (ifIt == chart.end() || ifIt->second.kind != 3 || exit == chart.end() || exit->second.text != "EXIT DO" ||
                chart.count(last + "12") || chart.count(last + "21"))
                continue;
            e.kind = 5;
            e.text = ifIt->second.text;
            chart.erase(exit);
            chart.erase(ifIt);
        }
    }
    for (auto it = chart.begin(); it != chart.end();) {
        Elem& e = it->second;
        const std::string& key = it->first;
        if (e.kind == 2) {
            std::string kept;
            for (std::string l : lines(e.text)) {
                if (l == branchEnd(lang)) continue;  // the generator's end of an option
                if ((lang == 1 || lang >= 4) && !l.empty() && l.back() == ';') l.pop_back();  // its terminators
                kept += (kept.empty() ? "" : "\r\n") + l;
            }
            e.text = kept;
            // Pascal ends a true side with "end" before "Else": after a structure
            // it is a box of its own.
            const bool pascalEnd = lang == 1 && kept == "END" && key.size() >= 3 && key[key.size() - 2] == '1' &&
                                   chart.count(key.substr(0, key.size() - 2)) &&
                                   chart[key.substr(0, key.size() - 2)].kind == 3;
            if (kept.empty() || pascalEnd) {
                it = chart.erase(it);
                continue;
            }
        }
        // Java and PHP conditions come back with their parentheses.
        if (lang >= 4 && isStructure(e.kind) && e.text.size() >= 2 && e.text.front() == '(' && e.text.back() == ')')
            e.text = trim(e.text.substr(1, e.text.size() - 2));
        e.text = trim(e.text);
        ++it;
    }
    return chart;
}

inline std::vector<std::string> DescribeRoundTrip(const std::map<std::string, Elem>& m) {
    std::vector<std::string> out;
    for (auto& [k, e] : m) {
        std::string t = e.text;
        for (size_t p; (p = t.find("\r\n")) != std::string::npos;) t.replace(p, 2, " / ");
        out.push_back(k + " " + std::to_string(e.kind) + " [" + t + "]" + (e.closed ? " closed" : ""));
    }
    return out;
}

}  // namespace tz::test::roundtrip
