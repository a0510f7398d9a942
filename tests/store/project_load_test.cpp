#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <set>

#include "closing/Closing.h"
#include "state/Context.h"
#include "platform/RecordFile.h"
#include "store/Project.h"
#include "store/ProjectLoad.h"
#include "store/ProjectText.h"
#include "store/Template.h"
#include "store/Queries.h"
#include "conversion/Driver.h"
#include "conversion/SourceTexts.h"
#include "support/ChartBuilder.h"
#include "support/Presses.h"
#include "support/ProgramFixture.h"
#include "support/StoreReads.h"

using namespace tz;
using tz::test::fileBytes;
using K = tz::test::ChartBuilder;

namespace {

const std::string kEmpty(kEmptyDiagramTemplate.begin(), kEmptyDiagramTemplate.end());

std::string item(const std::string& text) {
    std::string s = {8, 0, static_cast<char>(text.size() & 0xFF), static_cast<char>(text.size() >> 8)};
    return s + text;
}
const std::string kEnd = item("\xBB");

// A project text of the start symbol, its element item given, and a blank
// REPEAT record with the text of its Spare: a float field that no range limits.
std::string withStartSymbol(const std::string& element, const std::string& spare = "0") {
    std::string t = element;
    for (int i = 0; i < 5; ++i) t += kEnd;
    t += item("*\xAB" "0\xAB" "0\xAB" "0\xAB" "0\xAB" + spare + "\xAB" "0\xAB" "0\xAB" "0\xAB\xAB" "0\xAB") + kEnd;
    t += item("*1\xAB" "1\xAB" "500\xAB" "500\xAB" "0\xAB" "0\xAB" "Begin\xAB");
    for (int i = 0; i < 5; ++i) t += kEnd;
    return t;
}
const std::string kStartElement = item("*1\xAB" "150350\xAB" "100\xAB" "6\xAB" "1\xAB" "1\xAB" "0\xAB" "0\xAB");
// The REPEAT record's Spare as the reader stored it.
float repeatSpare(const ParsedProject& p) {
    return getF32(reinterpret_cast<const uint8_t*>(p.sections[5].data()) + 67);
}

// A chart with every kind of element, text pieces, lines and a hidden element.
void buildSampleChart(Context& c) {
    test::ChartBuilder b(c);
    b.element("2", K::Process, 150350, 800).text("   x = 1\r\n   y = 2");
    b.element("3", K::If, 150350, 1500).text("a > b").closeY(3600);
    b.element("311", K::Process, 151050, 2200).text(std::string(230, 'p') + "  tail");
    b.element("321", K::While, 149650, 2200).text("i < 10").closeY(3300);
    b.element("3211", K::Repeat, 149650, 2900).text("done").closeY(3000);
    b.element("4", K::Repeat, 150350, 4300);  // still open
    b.element("5", K::Case, 150350, 5000).text("sel");
    b.element("51", K::Option, 150350, 5700).text("1");
    b.element("52", K::Option, 151050, 5700).text("2");
    b.element("6", K::For, 150350, 6400).text("i = 1 to 3").hidden();
    b.element("7", K::End, 150000, 7100);
    b.line(1, "1", "**", 150350, 600, 150350, 800);
    b.line(2, "2", "**3", 150350, 1300, 150350, 1500);
    b.line(3, "**2", "**", 150350, 1400, 150350, 1500);
    b.line(0, "x", "**", 1, 2, 3, 4);
}

struct LoadTest : ::testing::Test, test::ProgramFixture {
    std::vector<std::string> workFileBytes() {
        std::vector<std::string> v;
        for (FileNo f : kWorkFileOrder) v.push_back(fileBytes(c.store.path(f)));
        return v;
    }
};

}  // namespace

TEST(ProjectReader, NumbersAreReadLeniently) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"150350", 150350}, {".5", 0.5},    {"-.25", -0.25}, {"1.234568E+07", 12345680}, {"1E+07", 1e7},
        {"1 2", 12},        {"12abc", 12},  {"", 0},         {"-", 0},                   {"+5", 5},
        {"\t7\n", 7},       {"3E", 3},      {"2e2", 200},    {"abc", 0},                 {"1\r2", 1},
    };
    for (const auto& k : cases) {
        double v = -1;
        ASSERT_TRUE(ReadNumber(k.text, v)) << k.text;
        EXPECT_FLOAT_EQ(static_cast<float>(v), static_cast<float>(k.value)) << k.text;
    }
    double v;
    EXPECT_FALSE(ReadNumber("1E+999", v));
}

TEST_F(LoadTest, EveryWrittenProjectLoadsBackToTheSameBytesAndScene) {
    for (bool sample : {false, true}) {
        SCOPED_TRACE(sample ? "sample chart" : "empty diagram");
        if (sample) buildSampleChart(c);
        else CreateEmptyDiagram(c);
        const Scene built = c.scene;
        const std::vector<std::string> files = workFileBytes();
        c.g.ProjectPath = dir.file("RT.TZL");
        c.g.CurrentElement = 1;
        ASSERT_TRUE(WriteProjectFile(c));
        const std::string text = fileBytes(c.g.ProjectPath);
        if (!sample) EXPECT_EQ(text, kEmpty);

        ASSERT_TRUE(LoadProject(c));
        EXPECT_TRUE(host.shown.empty());
        EXPECT_EQ(workFileBytes(), files);
        EXPECT_EQ(fileBytes(dir.file("desarch")), text);  // the loaded project is the snapshot
        ASSERT_TRUE(WriteProjectFile(c));
        EXPECT_EQ(fileBytes(c.g.ProjectPath), text);

        // The rebuilt scene shows what the builder showed.
        const ControlArray* arrays[][2] = {
            {&built.trabajo, &c.scene.trabajo}, {&built.si, &c.scene.si},           {&built.mientras, &c.scene.mientras},
            {&built.ini_repe, &c.scene.ini_repe}, {&built.repite, &c.scene.repite}, {&built.casos, &c.scene.casos},
            {&built.OPCION, &c.scene.OPCION},   {&built.POR, &c.scene.POR},         {&built.INICIO, &c.scene.INICIO},
            {&built.TEXTO, &c.scene.TEXTO},     {&built.cajatexto, &c.scene.cajatexto}, {&built.LINEAS, &c.scene.LINEAS},
        };
        for (auto& pair : arrays) {
            const ControlArray& a = *pair[0];
            const ControlArray& b = *pair[1];
            SCOPED_TRACE(a.name());
            ASSERT_EQ(a.UBound(), b.UBound());
            for (int i = a.lowest() + 1; i <= a.UBound(); ++i) {
                SCOPED_TRACE(i);
                ASSERT_EQ(a.IsLoaded(i), b.IsLoaded(i));
                if (!a.IsLoaded(i)) continue;
                EXPECT_EQ(a[i].Visible, b[i].Visible);
                EXPECT_EQ(a[i].Left, b[i].Left);
                EXPECT_EQ(a[i].Top, b[i].Top);
                if (a[i].Visible) EXPECT_EQ(trimRight(a[i].Text), trimRight(b[i].Text));
                EXPECT_EQ(a[i].X2, b[i].X2);
            }
        }
        EXPECT_EQ(c.scene.siCount, built.siCount);
        EXPECT_EQ(c.scene.TEXTOCount, built.TEXTOCount);
        EXPECT_EQ(c.scene.LINEASCount, built.LINEASCount);
        EXPECT_EQ(c.scene.INICIOCount, built.INICIOCount);
        EXPECT_EQ(c.g.ProgramClosed, sample ? 1 : 0);
        EXPECT_EQ(trimRight(c.scene.TEXTO[0].Text), "Program1");
        EXPECT_EQ(c.mesa.window.Caption, "Project ->" + c.g.ProjectPath);
    }
}

TEST_F(LoadTest, MalformedFilesAreRefusedAndChangeNothing) {
    buildSampleChart(c);
    c.g.ProjectPath = dir.file("GOOD.TZL");
    c.g.CurrentElement = 2;
    ASSERT_TRUE(WriteProjectFile(c));
    const std::string good = fileBytes(c.g.ProjectPath);
    // A snapshot that differs from everything else.
    std::ofstream(dir.file("desarch"), std::ios::binary) << "snapshot";

    // Items of the empty diagram, to build broken texts from.
    const std::string gener = item("*1\xAB" "150350\xAB" "100\xAB" "6\xAB" "1\xAB" "1\xAB" "0\xAB" "0\xAB");
    std::string tenEnds;
    for (int i = 0; i < 10; ++i) tenEnds += kEnd;
    auto withGener = [&](const std::string& g) { return g + kEnd + tenEnds; };
    auto withInifi = [&](const std::string& t) {
        return gener + kEnd + kEnd + kEnd + kEnd + kEnd + kEnd + item(t) + kEnd + tenEnds.substr(0, 4 * 5);
    };
    struct Bad {
        std::string what;
        std::string bytes;
    };
    // Elements against their process records (record 1 of TRABAJ is the blank one).
    const std::string inifi = item("*1\xAB" "1\xAB" "500\xAB" "500\xAB" "0\xAB" "0\xAB" "Begin\xAB");
    auto box = [](const std::string& key, const std::string& kind, int control, int record) {
        const std::string n = std::to_string(control), r = std::to_string(record);
        return item("*" + key + "\xAB" "150350\xAB" "800\xAB" + kind + "\xAB" + n + "\xAB" + r + "\xAB" "0\xAB" + n +
                    "\xAB");
    };
    auto withBoxes = [&](const std::string& elements, int processRecords) {
        std::string t = gener + elements + kEnd;
        for (int i = 1; i <= processRecords; ++i)
            t += item("*" + std::to_string(i) + "\xAB" "x\xAB" "0\xAB" "0\xAB" "500\xAB" "500\xAB" "0\xAB" "2\xAB");
        return t + kEnd + kEnd + kEnd + kEnd + kEnd + inifi + tenEnds.substr(0, 5 * 5);
    };
    const std::string key55 = "2" + std::string(54, '1');
    // Every kind of field that holds an X or a Y, given the coordinate's text:
    // the start symbol's own, or one record of another section beside it.
    auto startAt = [&](const std::string& x, const std::string& y) {
        return withStartSymbol(item("*1\xAB" + x + "\xAB" + y + "\xAB" "6\xAB" "1\xAB" "1\xAB" "0\xAB" "0\xAB"));
    };
    auto besideStart = [&](size_t section, const std::string& record) {
        std::string t;
        for (size_t s = 0; s < kProjectSections.size(); ++s) {
            if (s == 0) t += gener;
            if (s == 6) t += inifi;
            if (s == section) t += item(record);
            t += kEnd;
        }
        return t;
    };
    const std::pair<const char*, std::function<std::string(const std::string&)>> coordinates[] = {
        {"an element's X", [&](const std::string& v) { return startAt(v, "100"); }},
        {"an element's Y", [&](const std::string& v) { return startAt("150350", v); }},
        {"a line's end", [&](const std::string& v) {
             return besideStart(7, ".1\xAB" "150350\xAB" + v + "\xAB" "600\xAB" "800\xAB" "0\xAB" "1\xAB" "**\xAB");
         }},
        {"an IF's closing Y", [&](const std::string& v) {
             return besideStart(3, "*\xAB\xAB" "0\xAB" "0\xAB" "0\xAB" "0\xAB" "0\xAB" "0\xAB" + v + "\xAB" "0\xAB");
         }},
        {"a REPEAT's UNTIL Y", [&](const std::string& v) {
             return besideStart(5, "*\xAB" "0\xAB" "0\xAB" "0\xAB" "0\xAB" "0\xAB" "0\xAB" "0\xAB" + v + "\xAB\xAB" "0\xAB");
         }},
        {"a CASE's next option column", [&](const std::string& v) {
             return besideStart(8, "*\xAB\xAB" "0\xAB" "0\xAB" "0\xAB" "0\xAB" "0\xAB" "0\xAB" "0\xAB" "0\xAB" + v +
                                       "\xAB\xAB");
         }},
        {"an option's closing Y", [&](const std::string& v) {
             return besideStart(9, "*\xAB\xAB" "0\xAB" "0\xAB" "0\xAB" "0\xAB" "0\xAB" + v + "\xAB" "0\xAB");
         }},
    };
    {
        ParsedProject p;  // what the rows below break is a file that loads
        ASSERT_TRUE(ParseProjectText(withBoxes(box("2", "2", 1, 2) + box("3", "2", 2, 3), 3), p));
        // Coordinates as far as a chart can reach, either way.
        for (const auto& [what, text] : coordinates)
            for (const char* v : {"1E+08", "-1E+08"}) EXPECT_TRUE(ParseProjectText(text(v), p)) << what << " " << v;
    }
    std::string badTag = kEmpty;
    badTag[0] = 9;
    std::string lenPastEnd = kEmpty.substr(0, 30) + item("*\xAB").substr(0, 2) + "\x40\x00*";
    std::vector<Bad> cases = {
        {"empty", ""},
        {"truncated inside a record", kEmpty.substr(0, 20)},
        {"truncated between sections", kEmpty.substr(0, 0x21 + 20 + 5)},
        {"wrong tag", badTag},
        {"length past the end", lenPastEnd},
        {"a field too few", withGener(item("*1\xAB" "150350\xAB" "100\xAB" "6\xAB" "1\xAB" "1\xAB" "0\xAB"))},
        {"a field too many", withGener(item("*1\xAB" "150350\xAB" "100\xAB" "6\xAB" "1\xAB" "1\xAB" "0\xAB" "0\xAB" "0\xAB"))},
        {"text after the last mark", withGener(item("*1\xAB" "150350\xAB" "100\xAB" "6\xAB" "1\xAB" "1\xAB" "0\xAB" "0\xAB" "x"))},
        {"an integer of 40000", withGener(item("*1\xAB" "150350\xAB" "100\xAB" "40000\xAB" "1\xAB" "1\xAB" "0\xAB" "0\xAB"))},
        {"a float of 1E+39", withGener(item("*1\xAB" "1E+39\xAB" "100\xAB" "6\xAB" "1\xAB" "1\xAB" "0\xAB" "0\xAB"))},
        // Numbers no field can hold, however the text spells them.
        {"a float with a huge exponent", withGener(item("*1\xAB" "10E99999999999999999999\xAB" "100\xAB" "6\xAB" "1\xAB" "1\xAB" "0\xAB" "0\xAB"))},
        {"a negative float with a huge exponent", withGener(item("*1\xAB" "150350\xAB" "-.1E+99999999999999999999\xAB" "6\xAB" "1\xAB" "1\xAB" "0\xAB" "0\xAB"))},
        {"an integer with a huge exponent", withGener(item("*1\xAB" "150350\xAB" "100\xAB" "6\xAB" "1\xAB" "1\xAB" "1E99999999999999999999\xAB" "0\xAB"))},
        {"a float of 400 digits", withGener(item("*1\xAB" "1" + std::string(400, '0') + "\xAB" "100\xAB" "6\xAB" "1\xAB" "1\xAB" "0\xAB" "0\xAB"))},
        {"an integer of 40 digits", withGener(item("*1\xAB" "150350\xAB" "100\xAB" "6\xAB" "1\xAB" "1\xAB" + std::string(40, '7') + "\xAB" "0\xAB"))},
        {"an integer that rounds to 32768", withGener(item("*1\xAB" "150350\xAB" "100\xAB" "6\xAB" "1\xAB" "1\xAB" "3276750000000000000000000E-20\xAB" "0\xAB"))},
        {"first element not the start symbol", withGener(item("*1\xAB" "150350\xAB" "100\xAB" "2\xAB" "1\xAB" "1\xAB" "0\xAB" "1\xAB"))},
        {"no element at all", kEnd + tenEnds},
        {"image index 0", withGener(gener + item("*2\xAB" "1\xAB" "800\xAB" "2\xAB" "0\xAB" "1\xAB" "0\xAB" "1\xAB"))},
        {"caption index 0", withGener(gener + item("*2\xAB" "1\xAB" "800\xAB" "4\xAB" "1\xAB" "1\xAB" "0\xAB" "0\xAB"))},
        {"a 0xBB inside a text", withInifi("*1\xAB" "1\xAB" "500\xAB" "500\xAB" "0\xAB" "0\xAB" "Be\xBBgin\xAB")},
        {"only nine section ends", gener + tenEnds.substr(5)},
        {"no record of the start symbol", withGener(gener)},
        {"two elements with one key", withBoxes(box("2", "2", 1, 2) + box("2", "2", 2, 3), 3)},
        {"two keys alike in their first 55 characters",
         withBoxes(box(key55 + "2", "2", 1, 2) + box(key55 + "3", "2", 2, 3), 3)},
        {"two keys alike once the reader drops a byte from 160 on",
         withBoxes(box("23", "2", 1, 2) + box("2\xA0" "3", "2", 2, 3), 3)},
        {"a record number past the end of its file", withBoxes(box("2", "2", 1, 3), 2)},
        {"record number 0", withBoxes(box("2", "2", 1, 0), 2)},
        {"an unknown kind", withBoxes(box("2", "1", 1, 1), 2)},
        {"a kind past the last", withBoxes(box("2", "10", 1, 1), 2)},
    };
    // Coordinates beyond any chart the program makes: the single precision
    // float holds them, but they come from a file damaged or edited by hand.
    // (A text without a number, such as "NaN" or "inf", reads 0.)
    for (const auto& [what, text] : coordinates)
        for (const char* v : {"1.5E+09", "1.000001E+08", "-1.000001E+08", "3.402823E+38", "-3.402823E+38"})
            cases.push_back({std::string(what) + " of " + v, text(v)});
    const std::vector<std::string> files = workFileBytes();
    const Scene scene = c.scene;
    const std::string caption = c.mesa.window.Caption;
    for (const Bad& k : cases) {
        SCOPED_TRACE(k.what);
        std::string path = dir.file("BAD.TZL");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << k.bytes;
        host.shown.clear();
        c.store.get(F_GENER, 3);
        EXPECT_FALSE(OpenProject(c, path));
        ASSERT_EQ(host.shown.size(), 1u);
        EXPECT_EQ(host.shown[0].text, "Can't open the project file");
        EXPECT_EQ(host.shown[0].title, "ERROR");
        EXPECT_EQ(host.shown[0].buttons, MsgButtons::OK);
        EXPECT_EQ(host.shown[0].icon, MsgIcon::Critical);
        EXPECT_EQ(workFileBytes(), files);
        EXPECT_EQ(fileBytes(dir.file("desarch")), "snapshot");
        EXPECT_EQ(c.g.ProjectPath, dir.file("GOOD.TZL"));
        EXPECT_EQ(c.store.position(F_GENER), 4);
        EXPECT_EQ(c.scene.siCount, scene.siCount);
        EXPECT_EQ(c.scene.TEXTO.UBound(), scene.TEXTO.UBound());
        EXPECT_EQ(c.mesa.window.Caption, caption);
    }
    // A missing file: refused, and nothing is created at its path.
    host.shown.clear();
    EXPECT_FALSE(OpenProject(c, dir.file("MISSING.TZL")));
    EXPECT_EQ(host.shown.size(), 1u);
    EXPECT_FALSE(fileExists(dir.file("MISSING.TZL")));
    // The good file still loads, and a stale tail after it is ignored.
    std::ofstream(dir.file("GOOD.TZL"), std::ios::binary | std::ios::app) << "stale tail of an older file";
    host.shown.clear();
    EXPECT_TRUE(OpenProject(c, dir.file("GOOD.TZL")));
    EXPECT_TRUE(host.shown.empty());
    EXPECT_EQ(workFileBytes(), files);
}

TEST_F(LoadTest, ReaderKeepsTheOldFieldRulesForKeysAndNumbers) {
    // Keys lose "-", ".", blanks and bytes from 160 on; "*" starts a key over;
    // integers round a half to the even neighbour;
    // texts lose blanks at both ends but keep inner line breaks; a record item of
    // 42 bytes (length byte "*") and one of 171 bytes (length byte 0xAB) load.
    std::string text = item("*1\xAB" "150350\xAB" "100\xAB" "6\xAB" "1\xAB" "1\xAB" "0\xAB" "0\xAB") +
                       item("*x*-. \xA0" "2\xAB" "1\xAB" "800\xAB" "4\xAB" "1\xAB" "1\xAB" "3.5\xAB" "1\xAB") + kEnd;
    text += kEnd;                                                        // TRABAJ
    text += kEnd;                                                        // FOR
    text += kEnd;                                                        // IF
    std::string cond = "  a\r\nb  ";
    std::string w = "*2\xAB" "0\xAB" "0\xAB" "0\xAB" "0\xAB" "500\xAB" "500\xAB" "0\xAB" + cond + "\xAB" "2\xAB";
    text += item(w + "") + kEnd;                                        // WHILE
    text += kEnd;                                                        // REPIT
    text += item("*1\xAB" "1\xAB" "500\xAB" "500\xAB" "0\xAB" "0\xAB" "Begin\xAB") + kEnd;  // INIFI
    // A connector item of exactly 42 bytes, and another.
    std::string l42 = ".5\xAB" "1\xAB" "2\xAB" "3\xAB" "4\xAB" "0\xAB" "23\xAB" "**";
    l42 += std::string(42 - l42.size() - 1, '9') + "\xAB";
    ASSERT_EQ(l42.size(), 42u);
    text += item(l42) + item(".2\xAB" "1\xAB" "2\xAB" "3\xAB" "4\xAB" "0\xAB" "23\xAB" "**\xAB") + kEnd;
    text += kEnd;  // CASOG
    text += kEnd;  // CASOE
    std::string piece = "*2\xAB" + std::string(171 - 6, 'q') + "\xAB" "1\xAB";
    ASSERT_EQ(piece.size(), 171u);
    text += item(piece);  // the text ends right after the last record of the last section

    std::string path = dir.file("OLD.TZL");
    std::ofstream(path, std::ios::binary) << text;
    ASSERT_TRUE(OpenProject(c, path)) << (host.shown.empty() ? "" : host.shown[0].text);
    ASSERT_EQ(c.store.recordCount(F_GENER), 2);
    c.store.get(F_GENER, 2);
    EXPECT_EQ(c.store.ElementBuffer.Key.trimmed(), "2");
    EXPECT_EQ(c.store.ElementBuffer.ControlIndex, 1);
    EXPECT_EQ(c.store.ElementBuffer.Hidden, 4);
    c.store.get(F_WHILE, 1);
    EXPECT_EQ(c.store.WhileBuffer.Condition.trimmed(), "a\r\nb");
    ASSERT_EQ(c.store.recordCount(F_LINEA), 2);
    c.store.get(F_LINEA, 1);
    EXPECT_EQ(c.store.ConnectorBuffer.LineIndex, 5);
    c.store.get(F_LINEA, 2);
    EXPECT_EQ(c.store.ConnectorBuffer.LineIndex, 2);
    ASSERT_EQ(c.store.recordCount(F_TRABAUX), 1);
    c.store.get(F_TRABAUX, 1);
    EXPECT_EQ(c.store.ProcessTextBuffer.Text.trimmed(), std::string(165, 'q'));
    EXPECT_EQ(c.store.recordCount(F_TRABAJ), 0);
}

TEST_F(LoadTest, SelectionAfterLoadFollowsCurrentElement) {
    buildSampleChart(c);
    c.g.ProjectPath = dir.file("SEL.TZL");
    ASSERT_TRUE(WriteProjectFile(c));
    struct Case {
        std::string key;   // CurrentElement names this element; "" for a number out of range
        long current;
        double marcaTop;   // NaN: MARCA stays
    };
    const double same = std::nan("");
    const Case cases[] = {
        {"2", 2, 780},        // a process box
        {"3211", 6, 2980},    // a closed REPEAT: its UNTIL tail
        {"51", 9, same},      // a CASE option
        {"1", 0, 80},         // nothing selected yet: the start symbol
        {"1", 99, 80},        // past the end: the start symbol
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.current);
        c.g.CurrentElement = k.current;
        c.scene.MARCA.Top = -1;
        ASSERT_TRUE(LoadProject(c));
        EXPECT_EQ(c.store.ElementBuffer.Key.trimmed(), k.key);
        if (std::isnan(k.marcaTop)) EXPECT_EQ(c.scene.MARCA.Top, -1);
        else EXPECT_EQ(c.scene.MARCA.Top, k.marcaTop);
    }
}

// Every field that names a connector line: a value that is no line the file
// holds would reach the presses as an index (a float far beyond an int is cast
// to one); such a file is refused, while none (0) and the highest line load.
TEST_F(LoadTest, LineFieldsNameOnlyLinesTheFileHolds) {
    // A chart the conversion drew, with every structure (a CASE among them) and
    // the start symbol's line.
    c.mesa.SearchKey = "1";
    FindElementByKey(c);
    c.g.TargetLanguage = 1;
    c.mesa.controlfuenteText = test::SourceBlock(1);
    StartConversion(c);
    ASSERT_FALSE(host.shown.empty());
    ASSERT_EQ(host.shown.back().text, "Conversion Completed");
    ParsedProject p;
    ASSERT_TRUE(ParseProjectText(BuildProjectText(c.store), p));
    const size_t lineSection = 7;
    float highest = 0;
    for (long i = 0; i < p.recordCount(lineSection); ++i)
        highest = std::max(highest, getF32(reinterpret_cast<const uint8_t*>(p.sections[lineSection].data()) +
                                           i * ConnectorRecord::Length));
    ASSERT_GT(highest, 20);

    auto text = [](const ParsedProject& q) {
        std::string out;
        for (size_t s = 0; s < kProjectSections.size(); ++s) {
            const int len = workFileRecordLength(kProjectSections[s].file);
            const auto* bytes = reinterpret_cast<const uint8_t*>(q.sections[s].data());
            for (long i = 0; i < q.recordCount(s); ++i) AppendRecordItem(out, kProjectSections[s], bytes + i * len);
            AppendSectionEndItem(out);
        }
        return out;
    };
    struct Field {
        FileNo file;
        const char* name;
        int offset;
    };
    const Field fields[] = {
        {F_TRABAJ, "a box's InLine", 257},      {F_TRABAJ, "a box's OutLine", 261},
        {F_IF, "an IF's InLine", 129},          {F_IF, "an IF's TrueLine", 133},
        {F_IF, "an IF's FalseLine", 137},       {F_IF, "an IF's JoinLine", 141},
        {F_WHILE, "a WHILE's InLine", 129},     {F_WHILE, "a WHILE's TrueLine", 133},
        {F_WHILE, "a WHILE's FalseLine", 137},  {F_WHILE, "a WHILE's JoinLine", 141},
        {F_FOR, "a FOR's InLine", 129},         {F_FOR, "a FOR's FalseLine", 137},
        {F_REPIT, "a REPEAT's InLine", 55},     {F_REPIT, "a REPEAT's BodyLine", 59},
        {F_REPIT, "a REPEAT's ExitLine", 71},   {F_REPIT, "a REPEAT's CloseLine", 75},
        {F_INIFI, "the start's InLine", 91},    {F_INIFI, "the start's OutLine", 95},
        {F_CASOG, "a CASE's InLine", 76},       {F_CASOG, "a CASE's OutLine", 80},
        {F_CASOG, "a CASE's ExitLine", 84},     {F_CASOE, "an option's InLine", 87},
        {F_CASOE, "an option's OutLine", 91},
    };
    const float refused[] = {highest + 1, -1, 6e27f, 1.8e37f, -1.8e37f, -2147483649.0f, 32768, 1.5f, 1.75f, highest - 0.5f};
    for (const Field& f : fields) {
        size_t section = 0;
        while (kProjectSections[section].file != f.file) ++section;
        ASSERT_GE(p.recordCount(section), 1) << f.name;
        // Record 1 (a blank record, or the start symbol's) and the chart's last.
        for (long record : std::set<long>{0L, p.recordCount(section) - 1}) {
            for (float v : refused) {
                SCOPED_TRACE(std::string(f.name) + " of record " + std::to_string(record + 1) + " = " + FormatFloat(v));
                ParsedProject q = p;
                auto* bytes = reinterpret_cast<uint8_t*>(q.sections[section].data()) +
                              record * workFileRecordLength(f.file) + f.offset;
                putF32(bytes, v);
                ParsedProject out;
                EXPECT_FALSE(ParseProjectText(text(q), out));
                for (float fine : {0.0f, highest}) {
                    putF32(bytes, fine);
                    EXPECT_TRUE(ParseProjectText(text(q), out)) << FormatFloat(fine);
                }
            }
        }
    }

    // Through File > Open: the usual refusal, and the chart stays.
    ParsedProject q = p;
    size_t caseSection = 0;
    while (kProjectSections[caseSection].file != F_CASOG) ++caseSection;
    putF32(reinterpret_cast<uint8_t*>(q.sections[caseSection].data()) + CaseRecord::Length + 80, 6e27f);
    const std::string path = dir.file("DAMAGED.TZL");
    std::ofstream(path, std::ios::binary) << text(q);
    const std::string before = BuildProjectText(c.store);
    host.shown.clear();
    EXPECT_FALSE(OpenProject(c, path));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].text, "Can't open the project file");
    EXPECT_EQ(BuildProjectText(c.store), before);
}

TEST(ProjectReader, TheLargestSingleComesBackAndBeyondItIsRefused) {
    auto withFloat = [](const std::string& x) { return withStartSymbol(kStartElement, x); };
    ParsedProject p;
    // What the writer makes of the largest single reads back, and so does a
    // text a little above it.
    ASSERT_TRUE(ParseProjectText(withFloat(FormatFloat(std::numeric_limits<float>::max())), p));
    EXPECT_EQ(FormatFloat(repeatSpare(p)), FormatFloat(std::numeric_limits<float>::max()));
    ASSERT_TRUE(ParseProjectText(withFloat("-3.402824E+38"), p));
    EXPECT_FALSE(ParseProjectText(withFloat("3.5E+38"), p));
    ASSERT_TRUE(ParseProjectText(withFloat("1E-50"), p));  // below the smallest single: 0
    EXPECT_EQ(repeatSpare(p), 0.0f);
}

// Tiny values read as 0, and long digit strings are read exactly, not through
// a double that rounds first.
TEST(ProjectReader, FarExponentsAndLongNumbersReadExactly) {
    auto gener = [](const std::string& x, const std::string& hidden) {
        return withStartSymbol(
            item("*1\xAB" "150350\xAB" "100\xAB" "6\xAB" "1\xAB" "1\xAB" + hidden + "\xAB" "0\xAB"), x);
    };
    struct Case {
        std::string x, hidden;  // the texts of a float field and an integer field
        float xValue;
        int16_t hiddenValue;
    };
    const Case cases[] = {
        {"1E-99999999999999999999", "1E-99999999999999999999", 0.0f, 0},
        {"-.1E-99999999999999999999", "-.1E-99999999999999999999", 0.0f, 0},
        {"0E99999999999999999999", "0E99999999999999999999", 0.0f, 0},
        {"." + std::string(400, '0') + "1", "0." + std::string(400, '0') + "1", 0.0f, 0},
        {std::string(300, '0') + "150350", std::string(300, '0') + "5", 150350.0f, 5},
        {"150350." + std::string(300, '0') + "1", "2.5" + std::string(30, '0') + "1", 150350.0f, 3},
        {"1" + std::string(38, '0') + "E-38", "32767.4" + std::string(30, '9'), 1.0f, 32767},
        {"-1" + std::string(39, '0') + "E-40", "-32768.5", -0.1f, -32768},
        // Just above the half between 1 and the next single: a double would
        // hold the half itself and round down.
        {"1.00000005960464477539062500001", "2.5", 1.00000011920928955078125f, 2},
        {"3.402823E+38", "-3.5", 3.402823e38f, -4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.x + " / " + k.hidden);
        ParsedProject p;
        if (!ParseProjectText(gener(k.x, k.hidden), p)) {
            ADD_FAILURE() << "refused";
            continue;
        }
        ElementRecord e;
        e.fromBytes(reinterpret_cast<const uint8_t*>(p.sections[0].data()));
        EXPECT_EQ(repeatSpare(p), k.xValue);
        EXPECT_EQ(e.Hidden, k.hiddenValue);
    }
}

// A project text does not carry the line that closes a CASE option, which every
// later move of the option takes along with it. A CASE on an IF's else side is
// closed, the chart comes back from the project file or from Undo, and an IF
// after the CASE widens the side: the options' closing lines go with their
// options, as on the chart that never left the work files.
TEST(ProjectLoad, AClosedCaseKeepsItsClosingLinesWithItsOptionsAfterAReopenOrAnUndo) {
    enum Palette { Box = 1, If = 4, Case = 7 };
    enum class Way { Kept, Reopened, Undone };
    auto under = [](Context& c, const std::string& key, int code) {
        test::clickElement(c, key);
        const ElementRecord e = c.store.ElementBuffer;
        test::pressCanvas(c, code, e.X - 400, e.Y + 100);
    };
    auto chart = [&](Way way) {
        test::ProgramFixture f;
        Context& c = f.c;
        under(c, "1", If);
        under(c, "2", Case);  // "221", on the else side
        under(c, "221", Box);
        under(c, "221", Box);
        test::rightPress(c, "221", CloseCaseStructure);
        if (way == Way::Reopened) {
            c.g.ProjectPath = f.dir.file("CLOSED.TZL");
            c.g.CurrentElement = 1;
            EXPECT_TRUE(WriteProjectFile(c));
            EXPECT_TRUE(LoadProject(c));
        } else if (way == Way::Undone) {
            under(c, "221", Box);
            UndoLastChange(c);
        }
        under(c, "221", If);  // "222": the else side widens, the CASE moves left
        for (const char* key : {"2211", "2212"}) {
            SCOPED_TRACE(key);
            const ElementRecord option = test::elementWithKey(c.store, key);
            const auto record = test::peekRecord<CaseOptionRecord>(c.store, F_CASOE, option.RecordNumber);
            ConnectorRecord down;
            for (long n = 1; n <= c.store.recordCount(F_LINEA); ++n) {
                const auto l = test::peekRecord<ConnectorRecord>(c.store, F_LINEA, n);
                if (l.LineIndex == record.CloseLine) down = l;
            }
            EXPECT_EQ(down.X1, option.X + 300) << "the line down from the option stays behind";
            EXPECT_EQ(down.Y2, record.CloseY);
        }
        return BuildProjectText(c.store);
    };
    const std::string kept = chart(Way::Kept);
    EXPECT_TRUE(chart(Way::Reopened) == kept) << "after a reopen";
    EXPECT_TRUE(chart(Way::Undone) == kept) << "after an Undo";
}
