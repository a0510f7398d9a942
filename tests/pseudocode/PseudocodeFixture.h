#pragma once
// A fresh context in a temporary work folder with a chart builder, and the
// listing as (line, key entry) pairs.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "state/Context.h"
#include "shell/StartUp.h"
#include "pseudocode/Pseudocode.h"
#include "support/ChartBuilder.h"
#include "support/TempDir.h"
#include "support/TestHost.h"

namespace tz::test {

using Listing = std::vector<std::pair<std::string, std::string>>;

class PseudocodeTest : public ::testing::Test {
protected:
    using K = ChartBuilder;
    static constexpr float X = 150350;

    PseudocodeTest() {
        c.g.WorkFolder = dir.folder();
        c.store.folder = dir.folder();
    }

    // The listing and its key table, line by line (entries trimmed, "<none>"
    // for a line without an entry).
    Listing listing() const {
        Listing out;
        const auto& u = c.utiles;
        for (size_t i = 0; i < u.listacod.items.size(); ++i)
            out.emplace_back(u.listacod.items[i],
                             i < u.PseudocodeLineKeys.size() ? trimBlanks(u.PseudocodeLineKeys[i]) : "<none>");
        return out;
    }

    TempDir dir;
    TestHost host;
    Context c{host, ProgramAnswers()};
};

}  // namespace tz::test
