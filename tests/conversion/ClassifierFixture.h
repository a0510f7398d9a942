#pragma once
// A chart built straight into the work files and one line handed to a line
// classifier the way the conversion driver hands it over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "closing/ClosingFixture.h"
#include "conversion/Classifiers.h"
#include "conversion/ConversionText.h"
#include "conversion/Driver.h"
#include "store/Project.h"
#include "store/Queries.h"

namespace tz::test {

class ClassifierTest : public ClosingTest {
protected:
    void SetUp() override {
        ClosingTest::SetUp();
        c.g.Converting = "SI";
        c.g.ConversionFailed = "NO";
    }

    // The compacted source lines the rules read around the current one.
    void source(std::vector<std::string> lines) { c.g.SourceLines = std::move(lines); }

    // Runs the classifier of the language on the line (already normalised) as
    // the entry `index` of the source lines; with no source set, the line is
    // the only entry.
    void classify(int language, const std::string& line, long index = 0) {
        if (c.g.SourceLines.empty()) c.g.SourceLines = {line};
        c.g.TargetLanguage = language;
        c.g.SourceLineIndex = index;
        c.g.CurrentSourceLine = line;
        c.mesa.LineClass = conv::Left(line, 2);
        LineClassifierFor(language)(c);
    }

    // The boxes shown, as "title|text".
    std::vector<std::string> boxes() const {
        std::vector<std::string> out;
        for (const ShownBox& s : host.shown) out.push_back(s.title + "|" + s.text);
        return out;
    }
    bool stopped() const { return c.g.ConversionFailed == "SI" && c.g.Converting == "NO"; }

    // A top-level box "2" is current: no IF around it, no CASE to find.
    void boxCurrent() {
        b->element("2", K::Process, X, 800);
        b->select("2");
    }
    // A WHILE "2" joined to the start symbol, with its body box "21" current.
    void whileAroundCurrentBox() {
        b->element("2", K::While, X, 800);
        b->line(1, "1", "2", X, 600, X, 800);
        b->line(2, "2", "21", X, 1300, X, 1500);
        b->at("2").condition([](ConditionRecord& r) {
            r.InLine = 1;
            r.TrueLine = 2;
        });
        b->element("21", K::Process, X, 1500);
        b->select("21");
    }
};

// A whole conversion run from the start symbol of a new diagram, and the chart
// it leaves as one line per element: key, kind, caption or box text (its lines
// joined by " / "), and "closed" for a closed structure.
class ConversionRun : public ::testing::Test, public ProgramFixture {
protected:
    ConversionRun() : ProgramFixture(Folder::Bare) {}
    // Also called again to start a test's next run afresh.
    void SetUp() override { CreateEmptyDiagram(c); }

    void convert(int language, std::vector<std::string> lines) {
        c.g.TargetLanguage = language;
        c.g.SourceLines = std::move(lines);
        c.mesa.SearchKey = "1";
        FindElementByKey(c);
        c.g.Converting = "SI";
        ConvertSourceToChart(c);
    }

    std::vector<std::string> chart() const {
        static const char* names[] = {"", "", "box", "IF", "WHILE", "REPEAT", "end", "CASE", "option", "FOR"};
        std::vector<std::string> out;
        const WorkFiles& s = c.store;
        for (long n = 1; n <= s.recordCount(F_GENER); ++n) {
            ElementRecord e;
            e.fromBytes(s.peek(F_GENER, n));
            if (e.Kind < 2 || e.Kind > 9 || e.Kind == 6) continue;
            const ControlArray& texts = e.Kind == 2 ? c.scene.cajatexto : c.scene.TEXTO;
            std::string text = texts.IsLoaded(e.CaptionIndex) ? texts[e.CaptionIndex].Text : "?";
            for (size_t p; (p = text.find("\r\n")) != std::string::npos;) text.replace(p, 2, " / ");
            std::string line = e.Key.trimmed() + " " + names[e.Kind] + " [" + text + "]";
            if (closingValue(e) > 0) line += " closed";
            out.push_back(line);
        }
        return out;
    }

    // The titles of the boxes shown.
    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (const ShownBox& b : host.shown) out.push_back(b.title);
        return out;
    }

    bool completed() const {
        return !host.shown.empty() && host.shown.back().text == "Conversion Completed" && c.g.ConversionFailed == "NO";
    }

private:
    float closingValue(const ElementRecord& e) const {
        const uint8_t* p = c.store.peek(static_cast<FileNo>(kindFile(e.Kind)), e.RecordNumber);
        if (!p) return 0;
        switch (e.Kind) {
            case 3:
            case 4:
            case 9: {
                ConditionRecord r;
                r.fromBytes(p);
                return r.CloseY;
            }
            case 5: {
                RepeatRecord r;
                r.fromBytes(p);
                return r.UntilY;
            }
            case 7: {
                CaseRecord r;
                r.fromBytes(p);
                return r.CloseY;
            }
            default: return 0;
        }
    }
};

}  // namespace tz::test
