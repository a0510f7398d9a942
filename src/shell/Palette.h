#pragma once
// The structure palette of the tool window: the pictures UTILES.Image1 to
// Image8, the choice StructureToInsert and the blinking of the chosen picture.
#include "state/Context.h"

namespace tz {

struct PaletteEntry {
    int image;             // UTILES.Image<n>
    int code;              // the value stored in StructureToInsert
    const char* normal;    // bitmap file names, exact letter case
    const char* selected;
    double left, top, width, height;  // twips in the tool window
    int frameImage;        // faded frame beneath (Image9..Image14), 0 = none
    double frameLeft, frameTop;
};

// The eight pictures in image order (Image1 .. Image8).
extern const PaletteEntry kPalette[8];
// Entry of picture `image` (1..8), nullptr otherwise.
const PaletteEntry* PaletteEntryOfImage(int image);
// Picture that shows palette code `code` (1..7 or 9), 0 for any other code.
int PaletteImageOfCode(int code);

// Loads a bitmap from the work folder into picture `image`. A missing file
// leaves the picture it had. True when the picture changed.
bool LoadPalettePicture(Context& c, int image, const char* fileName);

// Click of picture `image` (1..8).
void SelectPaletteStructure(Context& c, int image);
// Tick of UTILES.Timer1.
void BlinkPaletteSelection(Context& c);
// Click of the hidden button achicar: scales the process boxes by 0.9.
void ShrinkProcessBoxes(Context& c);

}  // namespace tz
