#pragma once
// The pictures of the program, drawn by code: the element symbols of the canvas
// and the palette bitmaps (normal, selected, and the faded frames beneath).
#include <QImage>
#include <QPainter>
#include <vector>

namespace tz::art {

enum class Symbol { Start, Process, If, While, RepeatHead, RepeatTail, Case, Option, For };

// Draws a symbol stretched into r, as the canvas shows its element images.
void drawSymbol(QPainter& p, const QRectF& r, Symbol s);

// Symbol and name of a palette code (1..7, 9).
Symbol paletteSymbol(int code);
const char* paletteName(int code);

// A 40 x 40 palette picture: the symbol on a round badge with its name beneath.
QImage paletteImage(int code, bool selected);
// The faded frame beneath a palette picture: the symbol outlined in blue on grey.
QImage paletteFrameImage(int code);

// The bitmap files the palette loads, under their exact names.
struct BitmapFile {
    const char* name;
    int code;
    bool selected;
};
std::vector<BitmapFile> paletteBitmapFiles();

// Reduces a picture to 16 colours, as the palette bitmaps are stored.
QImage toSixteenColours(const QImage& img);

}  // namespace tz::art
