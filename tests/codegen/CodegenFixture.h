#pragma once
// A fresh context in a temporary work folder and a chart written from a table.
#include <string>
#include <vector>

#include "codegen/CodeGen.h"
#include "support/ChartBuilder.h"
#include "support/ProgramFixture.h"

namespace tz::test {

// One element of a chart: key, kind, caption or instruction text, closed.
struct ChartRow {
    const char* key;
    int kind;
    const char* text = "";
    bool closed = false;
};

struct CodegenFixture : ProgramFixture {
    explicit CodegenFixture(Folder start = Folder::Bare) : ProgramFixture(start) {}
    // Writes the chart in the order given; closed structures get a closing value.
    void build(const std::vector<ChartRow>& rows) {
        ChartBuilder b(c);
        float y = 100;
        for (const ChartRow& r : rows) {
            y += 700;
            auto e = b.element(r.key, r.kind, 150350, y);
            if (r.kind != ChartBuilder::End) e.text(r.text);
            if (r.closed) e.closeY(y + 5000);
        }
        c.store.get(F_GENER, 1);
    }
    std::vector<std::string> generate(int language) {
        c.g.TargetLanguage = language;
        GenerateCode(c);
        return c.menupri.listacod.items;
    }
};

}  // namespace tz::test
