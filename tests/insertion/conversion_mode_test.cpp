// The same placement and builders run for the source-to-chart conversion, with
// its own refusal forms, captions and frames.
#include "insertion/InsertionFixture.h"

using namespace tz;
using tz::test::ChartBuilder;
using tz::test::InsertionFixture;
using K = tz::test::ChartBuilder;

namespace {

// Sets the palette code and the branch X, then asks PlaceNewElement in conversion mode with the
// source line; the builder runs only when placement accepts, so a refused placement returns false
// and builds nothing.
bool convertOne(InsertionFixture& f, int code, const std::string& text, double branchX = 0,
                const std::string& line = "") {
    f.c.g.StructureToInsert = code;
    f.c.mesa.NewElementX = branchX;
    if (!PlaceNewElement(f.c, InsertionMode::Conversion, line)) return false;
    BuildChosenStructure(f.c, InsertionMode::Conversion, text);
    return true;
}

// Three refusals, each shown once with the "Error on line: " form; they differ in what they do to
// PaletteResetPending.
TEST(ConversionMode, RefusalForms) {
    {
        SCOPED_TRACE("second else side");
        InsertionFixture f;
        ChartBuilder& b = f.chart();
        b.element("2", K::If, 150350, 800);
        b.element("221", K::Process, 149650, 1500);
        const long rec = b.select("2");
        f.c.g.SourceLineIndex = 3;
        f.c.g.PaletteResetPending = "NO";
        // The refusal must turn Converting from "SI" to "NO", which stops the conversion.
        f.c.g.Converting = "SI";
        EXPECT_FALSE(convertOne(f, 1, "", 150150, "ELSE"));
        ASSERT_EQ(f.host.shown.size(), 1u);
        EXPECT_EQ(f.host.shown[0].text, "Error on line:  4-[ELSE]");
        EXPECT_EQ(f.host.shown[0].title, "Trying to open ELSE already exists in another");
        EXPECT_EQ(f.c.g.Converting, "NO");
        EXPECT_EQ(f.c.g.PaletteResetPending, "SI");
        // The selection stays on the record that was selected before the refused press.
        EXPECT_EQ(f.selected(), rec);
        const Control& si = f.c.scene.si[1];
        // The frame is drawn around si[1], starting 50 above it and 100 wider, so the refusal
        // points at that element.
        EXPECT_EQ(f.c.scene.MARCA.Top, si.Top - 50);
        EXPECT_EQ(f.c.scene.MARCA.Width, si.Width + 100);
    }
    {
        SCOPED_TRACE("closed structure in a closed structure keeps the palette");
        InsertionFixture f;
        ChartBuilder& b = f.chart();
        b.element("2", K::While, 150350, 800).closeY(3500);
        b.element("21", K::While, 150350, 1500).closeY(2500);
        b.select("21");
        f.c.g.PaletteResetPending = "NO";
        // The selection is inside a closed WHILE that is itself inside a closed WHILE; the text
        // "X" is never built because placement refuses.
        EXPECT_FALSE(convertOne(f, 1, "X"));
        ASSERT_EQ(f.host.shown.size(), 1u);
        // A conversion's refusal names its line, as its other stops do.
        EXPECT_EQ(f.host.shown[0].title, "Illegal Operation");
        EXPECT_EQ(f.host.shown[0].text.rfind("Error on line: ", 0), 0u);
        // Unlike the other two refusals, this one leaves PaletteResetPending as it was.
        EXPECT_EQ(f.c.g.PaletteResetPending, "NO");
    }
    {
        SCOPED_TRACE("key in use");
        InsertionFixture f;
        ChartBuilder& b = f.chart();
        b.element("2", K::Process, 150350, 800);
        // The trace calls this case a key in use: "1" is selected while "2" already follows it.
        b.select("1");
        f.c.g.PaletteResetPending = "NO";
        EXPECT_FALSE(convertOne(f, 1, "X"));
        EXPECT_EQ(f.host.shown[0].title, "Illegal Operation");
        EXPECT_EQ(f.host.shown[0].text.rfind("Error on line: ", 0), 0u);
        EXPECT_EQ(f.c.g.PaletteResetPending, "SI");
    }
}

// Conversion skips the checks of an interactive press: the selected program end does not stop it,
// and nothing is shown.
TEST(ConversionMode, NoGatesNoSnapshot) {
    InsertionFixture f;
    ChartBuilder& b = f.chart();
    b.element("2", K::Process, 150350, 800);
    b.element("3", K::End, 149950, 1500);  // the program's end is placed
    b.select("3");
    f.c.g.CurrentElement = 2;
    // The "desarch" file is read before the conversion and compared after it, so a conversion that
    // writes to it fails the test.
    const std::string snapshot = f.file("desarch");
    ASSERT_TRUE(convertOne(f, 1, "Y = 2"));
    EXPECT_TRUE(f.host.shown.empty());
    EXPECT_EQ(f.lastElement().Key.trimmed(), "4");
    // 2200 is 700 below the selected end at 1500, the same step as from element "2" at 800 to "3"
    // at 1500.
    EXPECT_EQ(f.lastElement().Y, 2200);
    EXPECT_EQ(f.file("desarch"), snapshot);
    // CurrentElement keeps the value set before the conversion.
    EXPECT_EQ(f.c.g.CurrentElement, 2);
}

TEST(ConversionMode, CaptionsAndFramesFromTheSource) {
    struct Row {
        int code;
        const char* text;
        const char* caption;  // as shown and stored
        double dW, dH;        // MARCA width and height over the image
    };
    // The row with code 2 drops its leading blank from the caption. The row with code 3 gets a
    // frame only 40 taller than its image, where the others get 50 or 100.
    const Row rows[] = {
        {1, "X = 1", "X = 1", 100, 100},
        {2, " X > 0", "X > 0", 50, 50},
        {9, "I = 1 TO 10", "I = 1 TO 10", 100, 100},
        {4, "A = B", "A = B", 100, 100},
        {3, "Z", "Z", 100, 40},
        {7, "SELECTOR TOO LONG", "SELECTOR TOO LONG", 100, 100},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        InsertionFixture f;
        ASSERT_TRUE(convertOne(f, r.code, r.text));
        const ElementRecord e = f.element(2);
        const Scene& sc = f.c.scene;
        const Control& img = (*f.c.scene.imageArray(e.Kind))[1];
        // Code 1 shows its caption in the cajatexto box; every other code shows it in TEXTO.
        const Control& cap = r.code == 1 ? sc.cajatexto[1] : sc.TEXTO[1];
        EXPECT_EQ(cap.Text, r.caption);
        EXPECT_EQ(sc.MARCA.Width, img.Width + r.dW);
        EXPECT_EQ(sc.MARCA.Height, img.Height + r.dH);
        // The stored record is chosen by the element's Kind as it was saved, not by the palette
        // code. A Kind not listed here checks no record.
        switch (e.Kind) {
            case 2: EXPECT_EQ(f.record<ProcessRecord>(F_TRABAJ, 2).Text.trimmed(), r.caption); break;
            case 3: EXPECT_EQ(f.record<ConditionRecord>(F_IF, 2).Condition.trimmed(), r.caption); break;
            case 4: EXPECT_EQ(f.record<ConditionRecord>(F_WHILE, 2).Condition.trimmed(), r.caption); break;
            case 9: EXPECT_EQ(f.record<ConditionRecord>(F_FOR, 2).Condition.trimmed(), r.caption); break;
            case 5: EXPECT_EQ(f.record<RepeatRecord>(F_REPIT, 2).UntilCondition.trimmed(), r.caption); break;
            // The selector is stored cut to its first 15 characters, while the caption shows all
            // 17.
            case 7: EXPECT_EQ(f.record<CaseRecord>(F_CASOG, 2).Selector.str(), "SELECTOR TOO LO"); break;
        }
    }
}

// Of a 250-character line, the process record keeps the first 200 characters. The other 50 go to a
// text piece numbered 1 under key "2", and the caption shows the whole line.
TEST(ConversionMode, LongLineKeepsItsRestInPieces) {
    InsertionFixture f;
    const std::string line = std::string(200, 'A') + std::string(50, 'B');
    ASSERT_TRUE(convertOne(f, 1, line));
    EXPECT_EQ(f.c.scene.cajatexto[1].Text, line);
    EXPECT_EQ(f.record<ProcessRecord>(F_TRABAJ, 2).Text.str(), std::string(200, 'A'));
    auto piece = f.record<ProcessTextRecord>(F_TRABAUX, 2);
    EXPECT_EQ(piece.Key.trimmed(), "2");
    EXPECT_EQ(piece.PieceNumber, 1);
    EXPECT_EQ(piece.Text.trimmed(), std::string(50, 'B'));
}

TEST(ConversionMode, NoEndSymbol) {
    InsertionFixture f;
    // Code 5 in conversion reports success but adds nothing: the element file keeps its one
    // record, one INICIO stays, and the program is not marked closed.
    EXPECT_TRUE(convertOne(f, 5, ""));
    EXPECT_EQ(f.c.store.recordCount(F_GENER), 1);
    EXPECT_EQ(f.c.scene.INICIOCount, 1);
    EXPECT_EQ(f.c.g.ProgramClosed, 0);
}

}  // namespace
