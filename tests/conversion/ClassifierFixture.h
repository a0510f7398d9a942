#pragma once
// A chart built straight into the work files and one line handed to a line
// classifier the way the conversion driver hands it over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "closing/ClosingFixture.h"
#include "conversion/Classifiers.h"
#include "conversion/ConversionText.h"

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
};

}  // namespace tz::test
