// The reader takes a file only when its element keys form the chart's tree.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "store/KeyTree.h"
#include "store/Project.h"
#include "store/ProjectLoad.h"
#include "store/ProjectText.h"
#include "state/Records.h"
#include "support/ChartBuilder.h"
#include "support/ProgramFixture.h"

using namespace tz;
using K = tz::test::ChartBuilder;

namespace {

// Every kind of element, nested: IF sides, a WHILE in a side, a REPEAT in
// the WHILE, a CASE with two options, each holding an element.
void buildTree(Context& c) {
    // The keys spell the nesting: 311 is the first element of side 1 of IF 3, 321 the WHILE in
    // side 2, 3211 the REPEAT inside that WHILE, 41 the body of FOR 4, 51 and 52 the options of
    // CASE 5, and 511 and 521 their contents. Each refused case below breaks one of these rules.
    test::ChartBuilder b(c);
    b.element("2", K::Process, 150350, 800).text("x = 1");
    b.element("3", K::If, 150350, 1500).text("a > b").closeY(3600);
    b.element("311", K::Process, 151050, 2200).text("y = 2");
    b.element("321", K::While, 149650, 2200).text("i < 10").closeY(3300);
    b.element("3211", K::Repeat, 149650, 2900).text("done").closeY(3000);
    b.element("4", K::For, 150350, 4300).text("i = 1 to 3").closeY(4800);
    b.element("41", K::Process, 150350, 4500).text("s = s + i");
    b.element("5", K::Case, 150350, 5000).text("sel");
    b.element("51", K::Option, 150350, 5700).text("1");
    b.element("511", K::Process, 150350, 6000).text("z = 1");
    b.element("52", K::Option, 151050, 5700).text("2");
    b.element("521", K::Process, 151050, 6000).text("z = 2");
    // The end symbol has no text, and its key is free to move: the cases rename 6 to 21 and to 211
    // to put it under process box 2.
    b.element("6", K::End, 150000, 7100);
}

// Turns parsed sections back into project text, so a project whose records were edited in place
// can be fed to ParseProjectText again. Records are walked in the order of kProjectSections, one
// item per record, each section closed by its end item.
std::string textOf(const ParsedProject& p) {
    std::string out;
    for (size_t s = 0; s < kProjectSections.size(); ++s) {
        // Records of a section have one fixed length and lie back to back, so record i starts at
        // byte i * len.
        const int len = workFileRecordLength(kProjectSections[s].file);
        const auto* bytes = reinterpret_cast<const uint8_t*>(p.sections[s].data());
        for (long i = 0; i < p.recordCount(s); ++i) AppendRecordItem(out, kProjectSections[s], bytes + i * len);
        AppendSectionEndItem(out);
    }
    return out;
}

// Uses the same stride as textOf, and callers keep i below recordCount(section).
uint8_t* recordAt(ParsedProject& p, size_t section, long i) {
    return reinterpret_cast<uint8_t*>(p.sections[section].data()) +
           i * workFileRecordLength(kProjectSections[section].file);
}

// The key is read from the first bytes of the record, as many as a KeyText holds, and trimmed, so
// "3" and a padded "3" compare equal.
std::string keyOf(const uint8_t* record) {
    KeyText k;
    std::memcpy(k.b.data(), record, k.b.size());
    return k.trimmed();
}

// The whole KeyText buffer is copied over the record's key bytes, so no byte of a longer old key
// is left behind.
void setKey(uint8_t* record, const std::string& key) {
    KeyText k;
    k = key;
    std::memcpy(record, k.b.data(), k.b.size());
}

// Gives every record keyed `from` (the element and its kind record, pieces
// and all) the key `to`, in the sections `only` names (all when -1).
void rename(ParsedProject& p, const std::string& from, const std::string& to, int only = -1) {
    for (size_t s = 0; s < kProjectSections.size(); ++s) {
        // Line records are left alone, so only elements and their kind records move.
        if (kProjectSections[s].file == F_LINEA || (only >= 0 && static_cast<int>(s) != only)) continue;
        for (long i = 0; i < p.recordCount(s); ++i)
            if (keyOf(recordAt(p, s, i)) == from) setKey(recordAt(p, s, i), to);
    }
}

// The element record of `key` taken out of the file.
void removeElement(ParsedProject& p, const std::string& key) {
    // Section 0 holds the element records, ElementRecord::Length bytes each. Only the first match
    // is erased and the later records shift down, while the element's kind record stays in its
    // section.
    for (long i = 0; i < p.recordCount(0); ++i)
        if (keyOf(recordAt(p, 0, i)) == key) {
            p.sections[0].erase(static_cast<size_t>(i) * ElementRecord::Length, ElementRecord::Length);
            return;
        }
}

// ProgramFixture supplies the context c, the temporary folder dir and the host that records shown
// messages.
struct KeyTreeTest : ::testing::Test, test::ProgramFixture {};

}  // namespace

// Key 3 is renamed 03 and written out, so File > Open meets the same refusal as ParseProjectText
// did above; checking that exactly one message was shown and that the store text still equals
// `before` shows that the bad file changed nothing in the chart.
TEST_F(KeyTreeTest, KeysThatDoNotFormTheChartsTreeAreRefused) {
    buildTree(c);
    ParsedProject good;
    // The unchanged chart must parse, so each refusal below comes from that case's change alone.
    ASSERT_TRUE(ParseProjectText(BuildProjectText(c.store), good));
    // Finds the TRABAJ section by scanning; the last case uses it to rename a kind record without
    // renaming its element.
    size_t trabaj = 0;
    while (kProjectSections[trabaj].file != F_TRABAJ) ++trabaj;
    struct Case {
        const char* what;
        std::function<void(ParsedProject&)> change;
    };
    const Case cases[] = {
        {"an IF's key 3 renamed 03", [](ParsedProject& p) { rename(p, "3", "03"); }},
        {"a REPEAT's key renamed 0.5 (read as 05)", [](ParsedProject& p) { rename(p, "3211", "0.5"); }},
        {"a WHILE taken out from above its REPEAT", [](ParsedProject& p) { removeElement(p, "321"); }},
        {"a CASE taken out from above its options", [](ParsedProject& p) { removeElement(p, "5"); }},
        {"a key twice", [](ParsedProject& p) { rename(p, "311", "321", 0); }},
        {"an element under a process box", [](ParsedProject& p) { rename(p, "6", "21"); }},
        {"an element right under an IF, not in a side", [](ParsedProject& p) { rename(p, "311", "31"); }},
        {"an IF side other than 1 or 2", [](ParsedProject& p) { rename(p, "311", "331"); }},
        {"an element in the side of a process box", [](ParsedProject& p) { rename(p, "6", "211"); }},
        {"a CASE option under a FOR", [](ParsedProject& p) {
             rename(p, "52", "42");
             rename(p, "521", "421");
         }},
        {"a CASE option on the main column", [](ParsedProject& p) { rename(p, "52", "7"); }},
        {"a process box right under a CASE head", [](ParsedProject& p) { rename(p, "511", "53"); }},
        {"a level 0", [](ParsedProject& p) { rename(p, "41", "40"); }},
        {"the start symbol not keyed 1", [](ParsedProject& p) { rename(p, "1", "0"); }},
        {"an element whose kind record has another key",
         [trabaj](ParsedProject& p) { rename(p, "2", "9", static_cast<int>(trabaj)); }},
    };
    ParsedProject out;
    // The unchanged project's text must also parse back, so the cases' failures cannot come from
    // textOf. `out` is only a target and is reused.
    ASSERT_TRUE(ParseProjectText(textOf(good), out));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Each case edits its own copy of the good project. In "a key twice", only section 0 is
        // renamed, so two element records are keyed 321.
        ParsedProject bad = good;
        k.change(bad);
        EXPECT_FALSE(ParseProjectText(textOf(bad), out));
    }

    // Through File > Open: the usual refusal, and the chart stays.
    ParsedProject bad = good;
    rename(bad, "3", "03");
    const std::string path = dir.file("RENAMED.TZL");
    std::ofstream(path, std::ios::binary) << textOf(bad);
    const std::string before = BuildProjectText(c.store);
    host.shown.clear();
    EXPECT_FALSE(OpenProject(c, path));
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].text, "Can't open the project file");
    EXPECT_EQ(BuildProjectText(c.store), before);
}
