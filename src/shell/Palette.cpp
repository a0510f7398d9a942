/*
 * Keeps the structure code chosen in the palette, c.g.StructureToInsert, in step with which of the
 * eight pictures shows its selected bitmap. PaletteEntryOfImage goes from a picture number to its
 * table row, and PaletteImageOfCode goes from a code back to a picture. A click sets the code and
 * restores the picture chosen before it. Each timer tick flips the visibility of the chosen
 * picture, and once after PaletteResetPending is set to something other than "NO" it first
 * restores the normal bitmaps. ShrinkProcessBoxes stands apart and only rescales scene controls.
 */
#include "shell/Palette.h"

#include "platform/RecordFile.h"

namespace tz {

// Picture number and code match in every row but the last, where picture 8 carries code 9, so a
// lookup by code must go through PaletteImageOfCode and never index this table directly.
const PaletteEntry kPalette[8] = {
    {1, 1, "TRABAJO.BMP", "TRABAJOR.BMP", 15, 120, 630, 630, 9, 0, 120},
    {2, 2, "MIENTRA.BMP", "MIENTRAR.BMP", 0, 1920, 630, 630, 11, 0, 1920},
    {3, 3, "REPETIR.BMP", "REPETIRR.BMP", 0, 2520, 630, 630, 12, 15, 2520},
    {4, 4, "SI_ENTON.BMP", "si_entor.bmp", 0, 1320, 630, 630, 10, 0, 1320},
    {5, 5, "FIN.BMP", "finr.bmp", 0, 3720, 630, 630, 0, 0, 0},
    {6, 6, "INICIO.BMP", "inicior.bmp", -990, 0, 555, 555, 0, 0, 0},
    {7, 7, "CASOS.bmp", "CASOSR.bmp", 0, 720, 630, 630, 14, 0, 720},
    {8, 9, "FOR.BMP", "FORR.BMP", 15, 3120, 630, 630, 13, 0, 3120},
};

const PaletteEntry* PaletteEntryOfImage(int image) {
    // Pictures are numbered from 1, so picture 1 is row 0; 0, negative numbers and 9 or more give
    // nullptr.
    if (image < 1 || image > 8) return nullptr;
    return &kPalette[image - 1];
}

// A linear scan over the codes; codes 0 and 8, like any code not in the table, give 0.
int PaletteImageOfCode(int code) {
    for (const PaletteEntry& e : kPalette)
        if (e.code == code) return e.image;
    return 0;
}

bool LoadPalettePicture(Context& c, int image, const char* fileName) {
    if (image < 1 || image > 8) return false;
    // The file name is appended directly to WorkFolder; if the file is absent the picture keeps
    // its bitmap.
    if (!fileExists(c.g.WorkFolder + fileName)) return false;
    c.utiles.Image[image].Picture = fileName;
    return true;
}

void SelectPaletteStructure(Context& c, int image) {
    const PaletteEntry* p = PaletteEntryOfImage(image);
    if (!p) return;
    LoadPalettePicture(c, image, p->selected);
    // Looks up the picture of the previous choice before the code is overwritten below.
    int q = PaletteImageOfCode(c.g.StructureToInsert);
    // Only a change of choice restores the old picture. For example, with code 9 chosen and
    // picture 1 clicked, q is 8, so picture 8 gets FOR.BMP back and is made visible in case
    // blinking left it hidden.
    if (q != 0 && c.g.StructureToInsert != p->code) {
        LoadPalettePicture(c, q, kPalette[q - 1].normal);
        c.utiles.Image[q].Visible = true;
    }
    c.g.StructureToInsert = p->code;
}

void BlinkPaletteSelection(Context& c) {
    // Picture 6 is left out, so a pending reset never touches its bitmap or visibility.
    static constexpr int kRestored[7] = {1, 2, 3, 4, 5, 7, 8};
    if (c.g.PaletteResetPending != "NO") {
        for (int i : kRestored) LoadPalettePicture(c, i, kPalette[i - 1].normal);
        for (int i : kRestored) c.utiles.Image[i].Visible = true;
    }
    // With no chosen code, or one without a picture, PaletteImageOfCode gives 0 and nothing
    // blinks.
    if (int img = PaletteImageOfCode(c.g.StructureToInsert)) c.utiles.Image[img].Visible = !c.utiles.Image[img].Visible;
    // Clearing the flag makes the restore run on a single tick only.
    c.g.PaletteResetPending = "NO";
}

void ShrinkProcessBoxes(Context& c) {
    // Each click multiplies again, so a Top of 1000 becomes 900 and then 810.
    auto scale = [](Control& k) {
        k.Top = static_cast<float>(k.Top * 0.9);
        k.Left = static_cast<float>(k.Left * 0.9);
        k.Height = static_cast<float>(k.Height * 0.9);
        k.Width = static_cast<float>(k.Width * 0.9);
    };
    for (int i = 1; i <= c.scene.trabajoCount; ++i)
        if (c.scene.trabajo.IsLoaded(i)) scale(c.scene.trabajo[i]);
    // The text boxes are walked up to trabajoCount as well, and only loaded indices are scaled.
    for (int i = 1; i <= c.scene.trabajoCount; ++i)
        if (c.scene.cajatexto.IsLoaded(i)) scale(c.scene.cajatexto[i]);
}

}  // namespace tz
