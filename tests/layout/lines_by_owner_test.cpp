// The lines grouped by owner, which a pass keeps from one pass to the next to
// find the line after a closed WHILE: a line is grouped by its owner's first
// characters where the file's key field holds them, so that a change past the
// key field moves no line to another group. Owners that start late in the
// field (many leading blanks), or have no character in it, reach past it:
// those lines must be found for every owner, also after the characters past
// the key field change with the key field as it was.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "store/Queries.h"
#include "support/ChartBuilder.h"
#include "support/ProgramFixture.h"
#include "support/QueryOracles.h"

namespace tz::test {
namespace {

TEST(LinesByOwner, OwnersReachingPastTheKeyFieldAreFoundAsTheScanFindsThem) {
    ProgramFixture f(Folder::Bare);
    ChartBuilder chart(f.c);
    WorkFiles& s = f.c.store;
    // Keys of 35, 44 and 39 characters: each owner text below fills the field
    // or stops short of its last characters.
    const std::string a(35, '3'), b35(35, '6'), c(35, '7'), d = std::string(43, '8') + "1",
                      e = std::string(38, '2') + "1";
    // The owner as the record holds it: `blanks` leading blanks, then the key.
    auto held = [](int blanks, const std::string& key) { return std::string(static_cast<size_t>(blanks), ' ') + key; };
    const std::vector<std::string> owners = {
        "5",          held(11, a),   held(12, b35), held(20, c), held(30, "5"),
        held(51, "9"), held(52, "77"), held(11, d),  held(16, e), a,
    };
    std::mt19937 rng(2026);
    for (int i = 0; i < 200; ++i)
        chart.line(static_cast<float>(rng() % 50 + 1), owners[rng() % owners.size()], "", 0, 0, 0, 0);
    // Each owner's lines after each false line, as the scan of the file finds
    // them: the same line, position and end of file.
    auto agrees = [&](const LinesByOwner& grouped, const char* step) {
        for (const std::string& lookedFor :
             {std::string("5"), std::string("9"), std::string("77"), a, b35, c, d, e, std::string(31, '7'),
              std::string(40, '8'), std::string(35, '2'), "5" + std::string(50, ' ') + "4444", std::string()})
            for (const float falseLine : {0.0f, 20.0f, 45.0f}) {
                SCOPED_TRACE(std::string(step) + ": [" + lookedFor + "] after " + std::to_string(falseLine));
                s.WhileBuffer.FalseLine = falseLine;
                f.c.mesa.LineOwnerKey = lookedFor;
                FindLineAfterWhile(f.c);
                const int16_t found = f.c.mesa.Found;
                const long position = s.position(F_LINEA);
                const bool eof = s.eof(F_LINEA);
                s.get(F_LINEA, 1 + static_cast<long>(rng() % 200));
                grouped.findLineAfterWhile(f.c);
                EXPECT_EQ(f.c.mesa.Found, found);
                EXPECT_EQ(s.position(F_LINEA), position);
                EXPECT_EQ(s.eof(F_LINEA), eof);
            }
    };
    LinesByOwner grouped(s);
    agrees(grouped, "grouped");
    // The characters past the key field changed, the key field as it was:
    // owners that reached past it become other owners, and owners that did
    // not now do.
    for (long n = 1; n <= s.recordCount(F_LINEA); ++n) {
        s.get(F_LINEA, n);
        std::string text = s.ConnectorBuffer.OwnerKey.str();
        if (text.size() < KeyText::width) text.resize(KeyText::width, ' ');
        const std::string tail = text.substr(51);
        text.replace(51, 4, tail == "    " ? "4444" : "    ");
        s.ConnectorBuffer.OwnerKey = text;
        s.put(F_LINEA, n);
    }
    grouped.refresh(s);
    agrees(grouped, "past the key field changed");
}

}  // namespace
}  // namespace tz::test
