#pragma once
// Fixtures shared by the tests of the line-numbered languages' classifiers:
// a chart built straight into the work files with the start symbol current,
// and whole programs pasted into the source-text window and converted.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "codegen/CodeGen.h"
#include "conversion/Driver.h"
#include "state/Context.h"
#include "store/Project.h"
#include "store/Queries.h"
#include "support/ChartBuilder.h"
#include "support/ProgramFixture.h"

namespace tz::test {

// The text with each line feed written as CR LF, as the source-text window holds it.
inline std::string WithCrLf(const std::string& text) {
    std::string crlf;
    for (char ch : text) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    return crlf;
}

// Draw from the start symbol: the text pasted into the source-text window and
// converted in the language.
inline void DrawFromStartSymbol(Context& c, int language, const std::string& text) {
    c.mesa.SearchKey = "1";
    FindElementByKey(c);
    c.g.TargetLanguage = language;
    c.mesa.controlfuenteText = text;
    StartConversion(c);
}

// A new empty chart of the language's classifier, with the start symbol
// current and a clean line state.
template <int Language>
class LanguageLineTest : public ::testing::Test, public ProgramFixture {
protected:
    using K = ChartBuilder;
    static constexpr float X = 150350;  // the main column

    std::unique_ptr<ChartBuilder> b;

    LanguageLineTest() : ProgramFixture(Folder::Bare) {}
    void SetUp() override { fresh(); }

    void fresh() {
        b = std::make_unique<ChartBuilder>(c);
        host.shown.clear();
        c.g.TargetLanguage = Language;
        c.g.Converting = "SI";
        c.g.ConversionFailed = "NO";
        c.mesa.ElsePending = "N";
        c.mesa.ProcessBoxOpen = "N";
        c.mesa.BranchClickX = 0;
        b->select("1");
    }

    std::string current() const { return c.store.ElementBuffer.Key.trimmed(); }
    bool stopped() const { return c.g.ConversionFailed == "SI" && c.g.Converting == "NO"; }

    // A loop or IF "2" with one box in its body (an IF's on its true side).
    void structureWithBox(int kind) {
        b->element("2", kind, X, 800);
        b->element(kind == K::If ? "211" : "21", K::Process, kind == K::If ? X + 700 : X, 1500).text("A = 1");
    }
    // A CASE head "2" with two options, one box in each.
    void caseWithTwoOptions() {
        b->element("2", K::Case, X, 800).caseHead([](CaseRecord& r) { r.BranchCount = 2; });
        b->element("21", K::Option, X - 700, 1450);
        b->element("211", K::Process, X - 700, 2200).text("A = 1");
        b->element("22", K::Option, X + 700, 1450);
        b->element("221", K::Process, X + 700, 2200).text("B = 1");
    }
    // The chart of a box row: 0 leaves the start symbol current; 1 and 2 make
    // the box in the body of a WHILE (1) or FOR (2) current.
    void boxRowChart(int chart) {
        if (chart == 0) return;
        structureWithBox(chart == 1 ? K::While : K::For);
        b->select("21");
    }
};

// A line whose token and request do not depend on the chart.
struct TokenRow {
    const char* line;
    const char* token;
    int structure;
    const char* newElement;
    const char* condition;  // nullptr: ConditionText untouched
};

// A line that shows one box (on the chart boxRowChart builds): the box and
// whether the run stops, and the current element after it.
struct BoxRow {
    const char* name;
    int chart;  // see boxRowChart
    const char* line;
    const char* text;
    const char* title;
    MsgIcon icon;
    bool stops;
    const char* currentAfter;
};

// Whole programs pasted into the source-text window and converted from the
// start symbol: the chart's elements (key, kind, text) and the code generated
// back from it.
template <int Language>
class PastedProgramTest : public ::testing::Test, public ProgramFixture {
protected:
    PastedProgramTest() : ProgramFixture(Folder::Bare) {}
    void SetUp() override {
        CreateEmptyDiagram(c);
        c.mesa.SearchKey = "1";
        FindElementByKey(c);
        c.g.TargetLanguage = Language;
    }

    // Draw with the lines joined by CR LF; the boxes shown after Draw's warning.
    std::vector<std::string> convert(const std::vector<std::string>& lines) {
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        c.mesa.controlfuenteText = text;
        StartConversion(c);
        std::vector<std::string> boxes;
        for (size_t i = 1; i < host.shown.size(); ++i) boxes.push_back(host.shown[i].title + ": " + host.shown[i].text);
        return boxes;
    }

    // Every element in file order: key, kind and its stored text (lines of a
    // box joined by "/").
    std::vector<std::string> chart() {
        std::vector<std::string> out;
        WorkFiles& s = c.store;
        for (long n = 1; n <= s.recordCount(F_GENER); ++n) {
            ElementRecord e;
            e.fromBytes(s.peek(F_GENER, n));
            const uint8_t* k = s.peek(static_cast<FileNo>(kindFile(e.Kind)), e.RecordNumber);
            std::string t;
            switch (e.Kind) {
                case 2: { ProcessRecord r; r.fromBytes(k); t = r.Text.trimmed(); break; }
                case 3: case 4: case 9: { ConditionRecord r; r.fromBytes(k); t = r.Condition.trimmed(); break; }
                case 5: { RepeatRecord r; r.fromBytes(k); t = r.UntilCondition.trimmed(); break; }
                case 7: { CaseRecord r; r.fromBytes(k); t = r.Selector.trimmed(); break; }
                case 8: { CaseOptionRecord r; r.fromBytes(k); t = r.Value.trimmed(); break; }
                default: break;
            }
            for (size_t p; (p = t.find("\r\n")) != std::string::npos;) t.replace(p, 2, "/");
            out.push_back(e.Key.trimmed() + " " + std::to_string(e.Kind) + (t.empty() ? "" : " " + t));
        }
        return out;
    }

    std::vector<std::string> code() {
        GenerateCode(c);
        return c.menupri.listacod.items;
    }
};

}  // namespace tz::test
