// A level holds at most 111 elements, and a CASE at most 111 options: the key
// of the next one would end in a character the project reader drops, so the
// saved chart would come back with other keys. Every path that makes keys
// refuses it, and a chart built up to the limit saves and reopens unchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/Driver.h"
#include "insertion/InsertionFixture.h"
#include "store/ProjectLoad.h"
#include "support/Presses.h"

namespace tz::test {
namespace {

constexpr int Box = 1, While = 2, Repeat = 3, If = 4, End = 5, Case = 7, For = 9;
constexpr int FoxPro = 2;

struct LevelLimit : InsertionFixture {
    std::vector<std::string> workFiles() {
        std::vector<std::string> v;
        for (FileNo f : kWorkFileOrder) v.push_back(fileBytes(c.store.path(f)));
        return v;
    }

    // Save As, Open, Save again: the second file is the same bytes as the
    // first, and the reopened work files are those that were saved (but for
    // the converted options' captions, whose leading blank the project text
    // does not carry).
    void expectSavesAndReopensIdentical(bool compareWorkFiles = true) {
        c.g.ProjectPath = dir.file("LIMIT.TZL");
        c.g.CurrentElement = 1;
        ASSERT_TRUE(WriteProjectFile(c));
        const std::string saved = fileBytes(c.g.ProjectPath);
        const std::vector<std::string> files = workFiles();
        const std::vector<std::string> before = keys();
        ASSERT_TRUE(LoadProject(c));
        EXPECT_EQ(keys(), before);
        if (compareWorkFiles) EXPECT_TRUE(workFiles() == files) << "the reopened work files differ";
        ASSERT_TRUE(WriteProjectFile(c));
        EXPECT_TRUE(fileBytes(c.g.ProjectPath) == saved) << "the project saved again differs";
    }

    std::vector<std::string> keys() const {
        std::vector<std::string> out;
        for (long n = 1; n <= c.store.recordCount(F_GENER); ++n) out.push_back(element(n).Key.trimmed());
        return out;
    }
};

// 110 boxes below the start symbol fill the top level; the next press is refused.
TEST(LevelLimitByPresses, TheTopLevelTakes111Elements) {
    LevelLimit f;
    for (int i = 0; i < 110; ++i) f.press(Box);
    ASSERT_TRUE(f.host.shown.empty()) << f.host.shown[0].text;
    ASSERT_EQ(f.lastElement().Key.trimmed(), std::string(1, '\x9F'));
    const std::string gener = f.file("gener.DAT");

    for (int code : {Box, End}) {
        f.host.shown.clear();
        f.select("\x9F");
        f.press(code);
        ASSERT_EQ(f.host.shown.size(), 1u) << code;
        EXPECT_EQ(f.host.shown[0].text, "Illegal Operation");
        EXPECT_EQ(f.host.shown[0].title, "ERROR");
        EXPECT_EQ(f.file("gener.DAT"), gener);
    }
    EXPECT_EQ(f.c.scene.trabajoCount, 110);
    f.expectSavesAndReopensIdentical();
}

// The body of a loop: 111 elements, keys "21" to "2" followed by code 159;
// every structure as the 112th is refused as a box is.
TEST(LevelLimitByPresses, ALoopBodyTakes111Elements) {
    LevelLimit f;
    f.press(While);
    f.press(Box);
    for (int i = 1; i < 111; ++i) f.press(Box);
    ASSERT_TRUE(f.host.shown.empty()) << f.host.shown[0].text;
    ASSERT_EQ(f.lastElement().Key.trimmed(), "2\x9F");
    const long elements = f.c.store.recordCount(F_GENER);
    for (int code : {Box, While, Repeat, If, Case, For}) {
        f.host.shown.clear();
        f.select("2\x9F");
        f.press(code);
        ASSERT_EQ(f.host.shown.size(), 1u) << code;
        EXPECT_EQ(f.host.shown[0].text, "Illegal Operation");
        EXPECT_EQ(f.c.store.recordCount(F_GENER), elements);
    }
    f.expectSavesAndReopensIdentical();
}

// A CASE takes 111 options; the 112th press at its head is refused.
TEST(LevelLimitByPresses, ACaseTakes111Options) {
    LevelLimit f;
    f.press(Case);
    for (int i = 0; i < 111; ++i) {
        clickElement(f.c, "2");
        f.press(Box);
    }
    ASSERT_TRUE(f.host.shown.empty()) << f.host.shown[0].text;
    EXPECT_EQ(f.record<CaseRecord>(F_CASOG, 2).BranchCount, 111);
    EXPECT_EQ(f.recordOf("2\x9F" "1"), f.c.store.recordCount(F_GENER));
    const std::string gener = f.file("gener.DAT");

    clickElement(f.c, "2");
    f.press(Box);
    ASSERT_EQ(f.host.shown.size(), 1u);
    EXPECT_EQ(f.host.shown[0].text, "Illegal Operation");
    EXPECT_EQ(f.file("gener.DAT"), gener);
    EXPECT_EQ(f.record<CaseRecord>(F_CASOG, 2).BranchCount, 111);
    f.expectSavesAndReopensIdentical();
}

// Converted text meets the same limits: the run stops with its line box, naming
// the line that would have made the key, and what it built saves and reopens.
TEST(LevelLimitByConversion, TheRunStopsAtTheLineThatWouldPassTheLimit) {
    struct Row {
        const char* name;
        int blocks;             // of the text's block pattern
        bool caseOptions;       // options of one CASE rather than loops in a row
        const char* stoppedAt;  // nullptr: the run completes
    };
    const Row rows[] = {
        {"110 loops after the start symbol", 110, false, nullptr},
        {"111 loops after the start symbol", 111, false, "Error on line: 331 ........[DO WHILE X111]"},
        {"111 options", 111, true, nullptr},
        {"112 options", 112, true, "Error on line: 225 ........[A = 112]"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        LevelLimit f;
        std::string text = r.caseOptions ? "do case\r\n" : "";
        for (int n = 1; n <= r.blocks; ++n) {
            const std::string N = std::to_string(n);
            text += r.caseOptions ? "case k = " + N + "\r\na = " + N + "\r\n"
                                  : "do while x" + N + "\r\ny = " + N + "\r\nenddo\r\n";
        }
        if (r.caseOptions) text += "endcase\r\n";
        clickElement(f.c, "1");
        f.c.g.TargetLanguage = FoxPro;
        f.c.mesa.controlfuenteText = text;
        StartConversion(f.c);  // the canvas takes the focus and the run follows
        ASSERT_FALSE(f.host.shown.empty());
        const ShownBox& last = f.host.shown.back();
        if (!r.stoppedAt) {
            EXPECT_EQ(last.text, "Conversion Completed");
        } else {
            EXPECT_EQ(last.text, r.stoppedAt);
            EXPECT_EQ(last.title, "Illegal Operation");
            EXPECT_EQ(f.c.g.ConversionFailed, "SI");
            EXPECT_EQ(f.c.g.Converting, "NO");
            EXPECT_TRUE(f.c.mesa.lineasprocesadas.Visible);
        }
        for (const std::string& k : f.keys())
            for (char ch : k) ASSERT_LT(static_cast<unsigned char>(ch), 160u) << k;
        f.expectSavesAndReopensIdentical(!r.caseOptions);
    }
}

}  // namespace
}  // namespace tz::test
