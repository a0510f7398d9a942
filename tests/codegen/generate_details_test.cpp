// Instruction texts, the program name, the window and the state the generator
// leaves behind, and damaged charts.
#include <gtest/gtest.h>

#include "codegen/CodegenFixture.h"
#include "codegen/CodeTexts.h"

using namespace tz;
using test::ChartRow;
using K = test::ChartBuilder;
using Lines = std::vector<std::string>;

namespace {

// The expected lines of one text in the two families: Delphi, Java and PHP end each piece with a
// semicolon, while FoxPro and Visual Basic write it bare.
struct SplitCase {
    const char* text;
    Lines delphi;  // Java and PHP write the same
    Lines fox;     // Visual Basic writes the same
};

// Each piece ends with a semicolon even when it already has one, so "x = 1;" gives "x = 1;;".
// Trailing blanks are dropped but leading blanks and tabs stay, so a blank-only piece becomes ";"
// or "". An empty text gives no line, and a final CR LF adds no piece.
TEST(ProcessLines, CutsTheTextAtLineBreaksAndEndsEachPiece) {
    const SplitCase cases[] = {
        {"", {}, {}},
        {"a = 1\r\nb = 2", {"a = 1;", "b = 2;"}, {"a = 1", "b = 2"}},
        {"a\r\n", {"a;"}, {"a"}},
        {"a\r\n\r\nb", {"a;", ";", "b;"}, {"a", "", "b"}},
        {"a\r\n   ", {"a;", ";"}, {"a", ""}},
        {"  x = 1   ", {"  x = 1;"}, {"  x = 1"}},
        {"x = 1;", {"x = 1;;"}, {"x = 1;"}},
        {"\tx\t", {"\tx\t;"}, {"\tx\t"}},
        // A carriage return or a line feed on its own also ends a line, and
        // takes no character of the next one with it.
        {"p\rqr", {"p;", "qr;"}, {"p", "qr"}},
        {"p\nqr", {"p;", "qr;"}, {"p", "qr"}},
        {"p\n\rq", {"p;", ";", "q;"}, {"p", "", "q"}},
    };
    // out is fresh for each language, because ProcessLines adds to the vector it is given.
    for (const SplitCase& sc : cases) {
        for (int lang : {Delphi, Java, Php}) {
            Lines out;
            codegen::ProcessLines(lang, sc.text, out);
            EXPECT_EQ(out, sc.delphi) << "language " << lang << " text [" << sc.text << "]";
        }
        for (int lang : {FoxPro, VisualBasic}) {
            Lines out;
            codegen::ProcessLines(lang, sc.text, out);
            EXPECT_EQ(out, sc.fox) << "language " << lang << " text [" << sc.text << "]";
        }
    }
}

// The builder gives the first box cajatexto[1] and the first IF TEXTO[1]. Setting those controls
// directly shows the generator reads the 40000-character text and the padded condition from the
// canvas.
TEST(GenerateCode, LongInstructionTextsAndCaptionsComeFromTheCanvas) {
    test::CodegenFixture f;
    const std::string longText = std::string(40000, 'x') + "\r\ny";
    f.build({{"2", K::Process, ""}, {"3", K::If, "", true}, {"311", K::Process, "z"}});
    // The live texts, not the stored copies cut to their fields.
    f.c.scene.cajatexto[1].Text = longText;
    const std::string cond = "  a > 0 and " + std::string(80, 'b') + "  ";
    f.c.scene.TEXTO[1].Text = cond;
    const Lines out = f.generate(Delphi);
    // Two header lines come first, so out[2] and out[3] are the box's two pieces, each ending with
    // a semicolon.
    ASSERT_EQ(out.size(), 8u);
    EXPECT_EQ(out[2], std::string(40000, 'x') + ";");
    EXPECT_EQ(out[3], "y;");
    // substr(2, size - 4) drops the two leading and two trailing blanks. The condition is trimmed
    // but keeps all its 80 'b's.
    EXPECT_EQ(out[4], "If " + cond.substr(2, cond.size() - 4) + " then");
}

// Java and PHP put the name in unchanged: "Class " + "  Demo  " + "{" gives "Class   Demo  {".
TEST(GenerateCode, ProgramNameIsTrimmedExceptInJavaAndPhp) {
    test::CodegenFixture f;
    f.build({});
    f.c.scene.TEXTO[0].Text = "  Demo  ";
    EXPECT_EQ(f.generate(Delphi), (Lines{"Program Demo;", "Begin"}));
    EXPECT_EQ(f.generate(FoxPro), (Lines{"Function(Demo)"}));
    EXPECT_EQ(f.generate(VisualBasic), (Lines{"Sub Demo()"}));
    for (int lang : {Java, Php})
        EXPECT_EQ(f.generate(lang), (Lines{"Class   Demo  {", "      public static void main (String args[]) {"}));
}

// The picture and caption are checked per language by lang - 1, which relies on the same order
// Delphi..Php as the arrays.
TEST(GenerateCode, ShowsTheLanguageAndStretchesTheMainWindow) {
    test::CodegenFixture f;
    f.build({});
    f.c.menupri.window.Height = 900;
    f.c.menupri.LISTA2.AddItem("old");
    const char* logos[] = {"logon2delphi.gif", "logon2fox.gif", "logon2vb.gif", "logon2java.gif", "logon2php.gif"};
    const char* names[] = {"Delphi/Pascal", "FoxPro/Visual Fox", "Visual Basic/.Net", "Java", "PHP"};
    for (int lang = Delphi; lang <= Php; ++lang) {
        f.generate(lang);
        EXPECT_EQ(f.c.menupri.ilenguajePicture, logos[lang - 1]);
        EXPECT_EQ(f.c.menupri.tlenguajeCaption, names[lang - 1]);
    }
    // A height of 900 is stretched to the host's screen height, and the old LISTA2 entry is
    // cleared.
    EXPECT_EQ(f.c.menupri.window.Height, f.host.screenHeightTwips());
    EXPECT_EQ(f.c.menupri.LISTA2.ListCount(), 0);
}

TEST(GenerateCode, OtherLanguageValuesWriteOnlyTheLanguageFreeLines) {
    test::CodegenFixture f;
    f.build({{"2", K::While, "w"}, {"21", K::Process, "a"}, {"3", K::Process, "b"}, {"4", K::End}});
    // An end symbol of type 2 stands for a "Begin" in every language.
    f.c.store.get(F_INIFI, 2);
    f.c.store.TerminalBuffer.SymbolType = 2;
    f.c.store.put(F_INIFI, 2);
    f.c.menupri.ilenguajePicture = "shown.gif";
    EXPECT_EQ(f.generate(0), (Lines{"???", "Begin"}));
    EXPECT_EQ(f.c.menupri.ilenguajePicture, "shown.gif");
    EXPECT_EQ(f.c.menupri.tlenguajeCaption, "FoxPro/Visual Fox");
    EXPECT_EQ(f.generate(FoxPro), (Lines{"Function(Program1)", "Do while w", "a", "???", "b", "Begin"}));
}

// The records are stored as "2", "3", "221", "211", yet the code comes out in key order. The
// selection, the element buffer and the F_GENER position are all as they were before.
TEST(GenerateCode, LeavesTheSelectionAsFoundAndRepeatsItself) {
    test::CodegenFixture f;
    // Stored out of reading order, as insertions append them.
    test::ChartBuilder b(f.c);
    b.element("2", K::If, 150350, 800).text("x").closeY(3000);
    b.element("3", K::Process, 150350, 3500).text("r");
    b.element("221", K::Process, 149650, 1500).text("q");
    b.element("211", K::Process, 151050, 1500).text("p");
    const long selected = b.select("221");
    const ElementRecord before = f.c.store.ElementBuffer;
    const Lines first = f.generate(VisualBasic);
    EXPECT_EQ(first, (Lines{"Sub Program1()", "If x then", "p", "Else", "q", "End If", "r"}));
    EXPECT_EQ(f.c.store.ElementBuffer, before);
    EXPECT_EQ(f.c.store.position(F_GENER), selected + 1);
    // A second run gives the same lines, so the first run leaves nothing behind that changes the
    // next one.
    EXPECT_EQ(f.generate(VisualBasic), first);
}

// MenuKeyFound is cleared first, so a 1 after generating can only come from the walk climbing out
// of the closed While at the chart's end.
TEST(GenerateCode, TrailingClimbLeavesTheMainWindowsFoundFlag) {
    test::CodegenFixture f;
    f.build({{"2", K::While, "w", true}, {"21", K::Process, "a"}});
    f.c.menupri.MenuKeyFound = 0;
    f.generate(Java);
    EXPECT_EQ(f.c.menupri.MenuKeyFound, 1);
}

// recreateAll empties every work file after the build, so the walk finds no element and the read
// position is 1.
TEST(GenerateCode, EmptyElementFileGivesTheHeaderAlone) {
    test::CodegenFixture f;
    f.build({{"2", K::Process, "a"}});
    // A truncated project leaves every work file empty.
    f.c.store.recreateAll();
    EXPECT_EQ(f.generate(Delphi), (Lines{"Program Program1;", "Begin"}));
    EXPECT_EQ(f.c.store.position(F_GENER), 1);
}

// Unloading index 1 takes away the captions of "2" and "211". The IF gets an empty condition, and
// the box's empty text writes no line, as with the empty text in ProcessLines.
TEST(GenerateCode, ElementWithoutItsCaptionControlGetsAnEmptyText) {
    test::CodegenFixture f;
    f.build({{"2", K::If, "x", true}, {"211", K::Process, "p"}});
    f.c.scene.TEXTO.Unload(1);
    f.c.scene.cajatexto.Unload(1);
    EXPECT_EQ(f.generate(Java), (Lines{"Class Program1{", "      public static void main (String args[]) {",
                                       "If () {", " }  // end if "}));
}

// Converting set to "SI" makes GenerateCode return without touching listacod, so the "kept" entry
// stays the only line.
TEST(GenerateCode, DoesNothingWhileAConversionRuns) {
    test::CodegenFixture f;
    f.build({{"2", K::Process, "a"}});
    f.c.menupri.listacod.AddItem("kept");
    f.c.g.Converting = "SI";
    f.c.g.TargetLanguage = Java;
    GenerateCode(f.c);
    EXPECT_EQ(f.c.menupri.listacod.items, (Lines{"kept"}));
}

}  // namespace
