/*
 * Checks the palette on a freshly started program: the blink timer that restores the bitmaps and
 * then toggles the chosen picture, the choice of a structure to insert, and the shrinking of
 * process boxes. The helpers snapshot the eight palette images so that a test can compare them
 * whole against kNormal, the unselected set. Most tests call BlinkPaletteSelection once before
 * anything else, to use up the restore tick that follows start-up.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "shell/Palette.h"
#include "shell/ShellFixture.h"

namespace tz {
namespace {

using test::StartedProgram;

// Entry i-1 holds image i, so the vectors line up with kNormal and with kPalette.
std::vector<std::string> pictures(const Context& c) {
    std::vector<std::string> v;
    for (int i = 1; i <= 8; ++i) v.push_back(c.utiles.Image[i].Picture);
    return v;
}
std::vector<bool> shown(const Context& c) {
    std::vector<bool> v;
    for (int i = 1; i <= 8; ++i) v.push_back(c.utiles.Image[i].Visible);
    return v;
}

// The sixth entry is empty because the restore leaves Image6 with its design picture.
const std::vector<std::string> kNormal = {"TRABAJO.BMP", "MIENTRA.BMP", "REPETIR.BMP", "SI_ENTON.BMP",
                                          "FIN.BMP",     "",            "CASOS.bmp",   "FOR.BMP"};

TEST(Palette, FirstTicksRestoreThenBlinkTheProcessBox) {
    StartedProgram p;
    Context& c = p.c;
    BlinkPaletteSelection(c);  // the restore tick
    EXPECT_EQ(pictures(c), kNormal);  // Image6 keeps its design picture
    // The restore tick shows every image except the process box, which starts its blink hidden.
    EXPECT_EQ(shown(c), (std::vector<bool>{false, true, true, true, true, true, true, true}));
    EXPECT_EQ(c.g.PaletteResetPending, "NO");
    BlinkPaletteSelection(c);
    EXPECT_TRUE(c.utiles.Image[1].Visible);
    EXPECT_EQ(c.utiles.Image[1].Picture, "TRABAJO.BMP");  // blinks with its normal bitmap
    BlinkPaletteSelection(c);
    EXPECT_FALSE(c.utiles.Image[1].Visible);
}

TEST(Palette, ChoosingSwapsTheBitmaps) {
    StartedProgram p;
    Context& c = p.c;
    BlinkPaletteSelection(c);  // process box hidden in its blink
    SelectPaletteStructure(c, 8);  // FOR
    // Picture 8 stores code 9, so the code is not always the image number.
    EXPECT_EQ(c.g.StructureToInsert, 9);
    EXPECT_EQ(c.utiles.Image[8].Picture, "FORR.BMP");
    EXPECT_EQ(c.utiles.Image[1].Picture, "TRABAJO.BMP");
    EXPECT_TRUE(c.utiles.Image[1].Visible);  // the old choice shows again

    BlinkPaletteSelection(c);
    EXPECT_FALSE(c.utiles.Image[8].Visible);
    SelectPaletteStructure(c, 2);  // WHILE
    EXPECT_EQ(c.g.StructureToInsert, 2);
    EXPECT_EQ(c.utiles.Image[8].Picture, "FOR.BMP");
    EXPECT_TRUE(c.utiles.Image[8].Visible);
    EXPECT_EQ(c.utiles.Image[2].Picture, "MIENTRAR.BMP");

    // The chosen picture again: its selected bitmap, nothing else.
    auto before = shown(c);
    // A repeated choice keeps the visibility, so a blink phase is not disturbed.
    SelectPaletteStructure(c, 2);
    EXPECT_EQ(c.g.StructureToInsert, 2);
    EXPECT_EQ(shown(c), before);

    // Each picture stores its code; FOR stores 9, and no picture stores 8.
    const int codes[] = {1, 2, 3, 4, 5, 6, 7, 9};
    for (int img = 1; img <= 8; ++img) {
        SelectPaletteStructure(c, img);
        EXPECT_EQ(c.g.StructureToInsert, codes[img - 1]);
        EXPECT_EQ(c.utiles.Image[img].Picture, kPalette[img - 1].selected);
    }
}

TEST(Palette, CodesWithoutAPictureAreInert) {
    // A fresh program for each code, because code 8 belongs to no picture and 0 and 12 lie outside
    // the palette.
    for (int code : {8, 0, 12}) {
        StartedProgram p;
        Context& c = p.c;
        BlinkPaletteSelection(c);
        c.g.StructureToInsert = code;
        auto pics = pictures(c);
        auto vis = shown(c);
        // "SI" makes the next tick a restore tick; with no picture for the code, nothing blinks
        // after it.
        c.g.PaletteResetPending = "SI";
        BlinkPaletteSelection(c);  // restores, blinks nothing
        EXPECT_EQ(pictures(c), kNormal) << code;
        EXPECT_EQ(shown(c), std::vector<bool>(8, true)) << code;
        EXPECT_EQ(c.g.PaletteResetPending, "NO");
        SelectPaletteStructure(c, 3);
        pics = pictures(c);
        EXPECT_EQ(pics[2], "REPETIRR.BMP");
        // Puts back picture 3's normal name, so that the comparison that follows shows that no
        // other picture changed.
        pics[2] = "REPETIR.BMP";
        EXPECT_EQ(pics, kNormal) << code;  // no other picture changed
        EXPECT_EQ(c.g.StructureToInsert, 3);
    }
}

TEST(Palette, AMissingBitmapKeepsThePicture) {
    StartedProgram p;
    Context& c = p.c;
    BlinkPaletteSelection(c);
    // With the bitmap files gone, loading them fails and the pictures keep their previous names.
    std::filesystem::remove(p.dir.file("FORR.BMP"));
    std::filesystem::remove(p.dir.file("MIENTRA.BMP"));
    SelectPaletteStructure(c, 8);
    EXPECT_EQ(c.g.StructureToInsert, 9);  // the choice works all the same
    EXPECT_EQ(c.utiles.Image[8].Picture, "FOR.BMP");
    c.g.PaletteResetPending = "SI";
    // Sets the selected name by hand; the restore cannot load MIENTRA.BMP, so that name stays.
    c.utiles.Image[2].Picture = "MIENTRAR.BMP";
    BlinkPaletteSelection(c);
    EXPECT_EQ(c.utiles.Image[2].Picture, "MIENTRAR.BMP");
    EXPECT_EQ(c.utiles.Image[1].Picture, "TRABAJO.BMP");
}

TEST(Palette, ShrinkingProcessBoxes) {
    StartedProgram p;
    Context& c = p.c;
    ShrinkProcessBoxes(c);  // none: nothing changes
    // The box and its text box at index 1, with trabajoCount raised to 1 so that the shrink
    // reaches them.
    c.scene.Load(c.scene.trabajo, 1);
    c.scene.Load(c.scene.cajatexto, 1);
    c.scene.trabajoCount = 1;
    c.scene.trabajo[1].Left = 150100;
    c.scene.trabajo[1].Top = 800;
    ShrinkProcessBoxes(c);
    EXPECT_FLOAT_EQ(static_cast<float>(c.scene.trabajo[1].Left), 135090.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(c.scene.trabajo[1].Width), 450.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(c.scene.cajatexto[1].Width), 360.0f);
    EXPECT_EQ(c.scene.INICIO[1].Width, 500);
}

}  // namespace
}  // namespace tz
