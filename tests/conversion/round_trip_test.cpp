// Charts generated as code in each language and converted back: the chart
// comes back with the same keys, kinds, closed structures and texts. The only
// differences allowed are those the generator's texts and the conversion's own
// rules make, each taken out by name below:
//   - texts come back in upper case;
//   - Pascal, Java and PHP statements come back with the ";" the generator adds;
//   - the generator's line that ends a CASE option (FoxPro and Visual Basic
//     comments, Java and PHP "break;") comes back as box text, or as a box of
//     its own after a structure;
//   - Java and PHP conditions come back inside their parentheses (a do-loop's
//     without the "not" the generator writes before them);
//   - FoxPro's CASE head comes back without its selector ("Do case" keeps none);
//   - FoxPro's REPEAT is written, and comes back, as an endless WHILE whose
//     last element is an IF with the condition and "Exit do";
//   - Pascal's "end" before Else after a true side that ends in a structure
//     comes back as a box "END" at the end of that side;
//   - the end symbol is not converted (the program's last lines are left out).
#include <gtest/gtest.h>

#include <cctype>
#include <map>

#include "codegen/CodeGen.h"
#include "conversion/ChartOracle.h"
#include "conversion/Driver.h"
#include "conversion/LanguageFixture.h"
#include "store/Project.h"
#include "store/Queries.h"
#include "support/ChartBuilder.h"
#include "support/ProgramFixture.h"

namespace tz::test {
namespace {

struct Row {
    const char* key;
    int kind;
    const char* text;
};

using Elem = ChartElement;

std::string upper(std::string t) {
    for (char& ch : t) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return t;
}

std::string trim(const std::string& t) {
    const size_t a = t.find_first_not_of(' ');
    return a == std::string::npos ? "" : t.substr(a, t.find_last_not_of(' ') - a + 1);
}

bool isStructure(int kind) { return kind == 3 || kind == 4 || kind == 5 || kind == 7 || kind == 9; }

// The generator's line that ends a CASE option, in the converted (upper-case) form.
const char* branchEnd(int lang) {
    static const char* texts[] = {"", "", "// CASE BRANCH END", "' CASE BRANCH END", "BREAK;", "BREAK;"};
    return texts[lang];
}

std::vector<std::string> lines(const std::string& t) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t p; (p = t.find("\r\n", from)) != std::string::npos; from = p + 2) out.push_back(t.substr(from, p - from));
    out.push_back(t.substr(from));
    return out;
}

// The chart a conversion in this language gives back for `chart`, as far as
// the generator's texts and the conversion's rules make it differ.
std::map<std::string, Elem> expectedBack(std::map<std::string, Elem> chart, int lang) {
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
std::map<std::string, Elem> allowForTheRules(std::map<std::string, Elem> chart, int lang) {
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

std::vector<std::string> describe(const std::map<std::string, Elem>& m) {
    std::vector<std::string> out;
    for (auto& [k, e] : m) {
        std::string t = e.text;
        for (size_t p; (p = t.find("\r\n")) != std::string::npos;) t.replace(p, 2, " / ");
        out.push_back(k + " " + std::to_string(e.kind) + " [" + t + "]" + (e.closed ? " closed" : ""));
    }
    return out;
}

struct RoundTripCase {
    const char* name;
    std::vector<Row> chart;  // every structure closed; an end symbol follows
};

// The chart as the program's files hold it, written by the test chart builder.
void build(Context& c, const std::vector<Row>& chart) {
    ChartBuilder b(c);
    float y = 100;
    char last = '1';
    for (const Row& r : chart) {
        y += 700;
        auto e = b.element(r.key, r.kind, 150350, y);
        e.text(r.text);
        if (r.kind != 2) e.closeY(y + 5000);
        if (r.key[1] == 0) last = r.key[0];
    }
    b.element(std::string(1, static_cast<char>(last + 1)), 6, 150350, y + 700);
    c.store.get(F_GENER, 1);
}

// The code of the chart in a language, without the program's first and last
// lines (which name the program and end it).
std::string generatedBody(Context& c, int lang) {
    c.g.TargetLanguage = lang;
    GenerateCode(c);
    const std::vector<std::string>& code = c.menupri.listacod.items;
    const size_t head = lang == 1 || lang >= 4 ? 2 : 1;
    const size_t foot = lang >= 4 ? 2 : 1;
    std::string text;
    for (size_t i = head; i + foot < code.size(); ++i) text += code[i] + "\r\n";
    return text;
}

const RoundTripCase kCases[] = {
    {"loops and a CASE two deep, a FOR three deep",
     {
         {"2", 2, "a = 1"},
         {"3", 4, "a < 10"},
         {"31", 3, "a > 5"},
         {"3111", 2, "b = 1"},
         {"3121", 9, "i = 1 to 3"},
         {"31211", 2, "s = s + i"},
         {"32", 5, "a = 0"},
         {"321", 2, "a = a - 1"},
         {"4", 7, "k"},
         {"41", 8, "1"},
         {"411", 2, "c = 1"},
         {"42", 8, "2"},
         {"421", 4, "c < 3"},
         {"4211", 2, "c = c + 1"},
         {"5", 2, "d = 4"},
     }},
    {"a true side ending in a structure, structures in a REPEAT",
     {
         {"2", 9, "i = 1 to 9"},
         {"21", 3, "i > 2"},
         {"2111", 4, "j < i"},
         {"21111", 5, "j = 0"},
         {"211111", 2, "j = j - 1\r\nt = j"},
         {"2121", 2, "x = 0"},
         {"3", 5, "n > 3"},
         {"31", 7, "n"},
         {"311", 8, "1"},
         {"3111", 3, "m > 0"},
         {"311111", 2, "m = 1"},
         {"312", 8, "2"},
         {"3121", 9, "m = 1 to 2"},
         {"31211", 2, "p = m"},
         {"32", 2, "n = n + 1"},
     }},
    {"a CASE of three options in a WHILE, a CASE on a true side",
     {
         {"2", 4, "x < 5"},
         {"21", 7, "x"},
         {"211", 8, "1"},
         {"2111", 3, "y > 1"},
         {"211111", 2, "y = 2"},
         {"211121", 2, "y = 3"},
         {"212", 8, "2"},
         {"2121", 5, "y = 9"},
         {"21211", 2, "y = y + 1"},
         {"213", 8, "3"},
         {"2131", 2, "y = 0"},
         {"22", 2, "x = x + 1"},
         {"3", 3, "z > 0"},
         {"311", 7, "z"},
         {"3111", 8, "1"},
         {"31111", 2, "w = 1"},
         {"3112", 8, "2"},
         {"31121", 2, "w = 2"},
         {"321", 4, "z < 0"},
         {"3211", 2, "z = z + 1"},
     }},
    {"IF in IF, CASE in CASE, a REPEAT ending in an IF",
     {
         {"2", 3, "a = 1"},
         {"211", 3, "b = 1"},
         {"21111", 2, "c = 1"},
         {"21121", 2, "c = 2"},
         {"221", 7, "d"},
         {"2211", 8, "1"},
         {"22111", 7, "e"},
         {"221111", 8, "1"},
         {"2211111", 2, "f = 1"},
         {"221112", 8, "2"},
         {"2211121", 2, "f = 2"},
         {"2212", 8, "2"},
         {"22121", 2, "f = 3"},
         {"3", 9, "i = 1 to 2"},
         {"31", 7, "i"},
         {"311", 8, "1"},
         {"3111", 2, "g = 2"},
         {"312", 8, "2"},
         {"3121", 5, "g > 1"},
         {"31211", 3, "g = 0"},
         {"3121111", 2, "g = 1"},
         {"4", 5, "h = 0"},
         {"41", 2, "h = h - 1"},
         {"42", 3, "h > 5"},
         {"4211", 2, "h = 5"},
     }},
};

TEST(RoundTrip, GeneratedCodeConvertsBackToItsChart) {
    for (const RoundTripCase& t : kCases) {
        for (int lang = 1; lang <= 5; ++lang) {
            SCOPED_TRACE(std::string(t.name) + ", language " + std::to_string(lang));
            ProgramFixture original(Folder::Bare);
            build(original.c, t.chart);
            const std::string text = generatedBody(original.c, lang);

            ProgramFixture back;
            DrawFromStartSymbol(back.c, lang, text);
            ASSERT_FALSE(back.host.shown.empty());
            EXPECT_EQ(back.host.shown.back().text, "Conversion Completed") << back.host.shown.back().title << "\n" << text;
            EXPECT_EQ(describe(allowForTheRules(ChartOf(back.c), lang)), describe(expectedBack(ChartOf(original.c), lang)))
                << text;
        }
    }
}

}  // namespace
}  // namespace tz::test
