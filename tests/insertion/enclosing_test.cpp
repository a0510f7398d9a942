// Questions about the enclosing structure: the enclosing CASE option, the
// enclosing kind, and the conversion's check of its starting point.
#include "insertion/InsertionFixture.h"

using namespace tz;
using tz::test::ChartBuilder;
using tz::test::InsertionFixture;
using K = tz::test::ChartBuilder;

namespace {

// A CASE "3" with two options; a WHILE in the second, a box in the WHILE;
// an IF "2" with a CASE on its true side.
void sampleChart(ChartBuilder& b) {
    b.element("2", K::If, 150350, 800).closeY(2000);
    // "211" is the first element of the IF's true side. Options "31" and "32" sit left and right
    // of the CASE's X.
    b.element("211", K::Case, 151050, 1500).closeY(1900);
    b.element("3", K::Case, 150350, 2200);
    b.element("31", K::Option, 150100, 2850);
    b.element("32", K::Option, 150800, 2850);
    b.element("321", K::While, 151050, 3600);
    b.element("3211", K::Process, 151050, 4300);
}

TEST(Enclosing, CaseOption) {
    struct Row {
        const char* start;
        const char* searchKey;  // as the caller leaves it
        int found;
        const char* optionKey;
        const char* caseKey;     // in CaseBuffer when found
        const char* element;     // in ElementBuffer afterwards
    };
    // Found is 2 only when an enclosing option is reached, and then OptionKey and CaseBuffer name
    // it. A one-character or empty search key walks nothing and leaves Found at 0.
    const Row rows[] = {
        {"3211", "3211", 2, "32", "3", "32"},
        {"321", "321", 2, "32", "3", "32"},
        {"32", "32", 1, "-", nullptr, "3"},  // an option is not its own enclosing option
        {"3", "3", 0, "-", nullptr, "3"},    // one character: no walk
        {"211", "211", 1, "-", nullptr, "2"},
        {"3211", "", 0, "-", nullptr, "3211"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.start);
        InsertionFixture f;
        sampleChart(f.chart());
        f.builder->select(r.start);
        f.c.mesa.SearchKey = r.searchKey;
        // OptionKey is preset to "-" so that rows finding no option can show it untouched.
        f.c.mesa.OptionKey = "-";
        FindEnclosingCaseOption(f.c);
        EXPECT_EQ(f.c.mesa.Found, r.found);
        EXPECT_EQ(f.c.mesa.OptionKey, r.optionKey);
        if (r.caseKey) EXPECT_EQ(f.c.store.CaseBuffer.Key.trimmed(), r.caseKey);
        // ElementBuffer ends on the last record the walk read. For a search that never starts, it
        // stays on the selected element.
        EXPECT_EQ(f.c.store.ElementBuffer.Key.trimmed(), r.element);
    }
}

// On a damaged chart (an IF side whose IF is gone) the walk still ends.
TEST(Enclosing, CaseOptionWalkEndsOnADamagedChart) {
    InsertionFixture f;
    ChartBuilder& b = f.chart();
    b.element("3", K::Case, 150350, 800);
    b.element("31", K::Option, 150100, 1450);
    b.element("31211", K::Process, 150350, 2200);  // "312" (IF) and "3121" missing
    b.select("31211");
    f.c.mesa.SearchKey = "31211";
    FindEnclosingCaseOption(f.c);
    // The walk skips the missing "3121" and "312" and still reaches option "31".
    EXPECT_EQ(f.c.mesa.Found, 2);
    EXPECT_EQ(f.c.mesa.OptionKey, "31");

    InsertionFixture g;
    ChartBuilder& h = g.chart();
    h.element("4", K::Process, 150350, 800);
    h.element("45671", K::Process, 150350, 1500);  // nothing between
    h.select("45671");
    g.c.mesa.SearchKey = "45671";
    FindEnclosingCaseOption(g.c);
    // With no records between "45671" and "4", the walk ends without reaching an option.
    EXPECT_LT(g.c.mesa.Found, 2);
}

TEST(Enclosing, Kind) {
    struct Row {
        const char* element;
        const char* kind;
    };
    const Row rows[] = {
        {"3", "IF"},      // top level: its parent key names nothing
        {"211", "IF"},    // first of an IF side
        {"321", "OP"},
        {"3211", "WH"},
        {"32", "CA"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.element);
        InsertionFixture f;
        sampleChart(f.chart());
        const long rec = f.builder->select(r.element);
        // EnclosingKind is a two-letter code of the parent's kind: OP for an option, WH for a
        // WHILE, CA for a CASE, and IF for the side of an IF.
        FindEnclosingKind(f.c);
        EXPECT_EQ(f.c.mesa.EnclosingKind, r.kind);
        EXPECT_TRUE(f.host.shown.empty());
        // The lookup leaves ElementBuffer and the selection where they were before it.
        EXPECT_EQ(f.c.store.ElementBuffer.Key.trimmed(), r.element);
        EXPECT_EQ(f.selected(), rec);
    }
    // A box as parent only happens on a damaged chart, and says so.
    InsertionFixture f;
    ChartBuilder& b = f.chart();
    b.element("2", K::Process, 150350, 800);
    b.element("21", K::Process, 150350, 1500);
    b.select("21");
    FindEnclosingKind(f.c);
    // A box as the parent gives "TR" together with one message.
    EXPECT_EQ(f.c.mesa.EnclosingKind, "TR");
    ASSERT_EQ(f.host.shown.size(), 1u);
    EXPECT_EQ(f.host.shown[0].text, "Error trying to close working structure");
    EXPECT_EQ(f.host.shown[0].title, "Trazalin");
}

TEST(Enclosing, InsertionPointCheck) {
    struct Row {
        const char* name;
        std::function<void(ChartBuilder&)> chart;
        const char* start;
        const char* message;     // nullptr: none
        const char* converting;  // afterwards
        const char* kind;        // EnclosingKind afterwards ("-" untouched)
    };
    // A refusal sets Converting to "NO". A next sibling refuses before the enclosing kind is
    // looked up, so that row keeps "-". In the damaged row the message is shown but Converting
    // stays "SI".
    const Row rows[] = {
        {"last top-level element", [](ChartBuilder& b) { b.element("2", K::Process, 150350, 800); }, "2", nullptr,
         "SI", "-"},
        {"element with a next sibling, inside a closed WHILE too",
         [](ChartBuilder& b) {
             b.element("2", K::While, 150350, 800).closeY(3000);
             b.element("21", K::Process, 150350, 1500);
             b.element("22", K::Process, 150350, 2200);
         },
         "21", "Can not insert the graphic in the selected position", "NO", "-"},
        {"last of a closed WHILE body",
         [](ChartBuilder& b) {
             b.element("2", K::While, 150350, 800).closeY(3000);
             b.element("21", K::Process, 150350, 1500);
         },
         "21", "The structure is closed", "NO", "WH"},
        {"last of an open WHILE body",
         [](ChartBuilder& b) {
             b.element("2", K::While, 150350, 800);
             b.element("21", K::Process, 150350, 1500);
         },
         "21", nullptr, "SI", "WH"},
        {"last of a closed IF's true side",
         [](ChartBuilder& b) {
             b.element("2", K::If, 150350, 800).closeY(3000);
             b.element("211", K::Process, 151050, 1500);
         },
         "211", "The structure is closed", "NO", "IF"},
        {"last of an option of a closed CASE",
         [](ChartBuilder& b) {
             b.element("2", K::Case, 150350, 800).closeY(4000);
             b.element("21", K::Option, 150100, 1450).closeY(4000);
             b.element("211", K::Process, 150350, 2200);
         },
         "211", "The structure is closed", "NO", "OP"},
        {"box under a box (damaged)",
         [](ChartBuilder& b) {
             b.element("2", K::Process, 150350, 800);
             b.element("21", K::Process, 150350, 1500);
         },
         "21", "Failed to keep a working structure", "SI", "TR"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        InsertionFixture f;
        r.chart(f.chart());
        const long rec = f.builder->select(r.start);
        // Converting and EnclosingKind are preset so each row can show whether the check changed
        // them.
        f.c.g.Converting = "SI";
        f.c.mesa.EnclosingKind = "-";
        CheckInsertionPoint(f.c);
        if (r.message) {
            ASSERT_EQ(f.host.shown.size(), 1u);
            EXPECT_EQ(f.host.shown[0].text, r.message);
            EXPECT_EQ(f.host.shown[0].title, "Trazalin");
        } else {
            EXPECT_TRUE(f.host.shown.empty());
        }
        EXPECT_EQ(f.c.g.Converting, r.converting);
        EXPECT_EQ(f.c.mesa.EnclosingKind, r.kind);
        // The check leaves ElementBuffer and the selection on the starting element, whatever the
        // outcome.
        EXPECT_EQ(f.c.store.ElementBuffer.Key.trimmed(), r.start);
        EXPECT_EQ(f.selected(), rec);
    }
}

}  // namespace
