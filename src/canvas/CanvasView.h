#pragma once
// The canvas view: Picture1 with its steppers HScroll1 and VScroll1.
#include <string>

#include "state/Context.h"

namespace tz {

void ResetCanvasView(Context& c);
void FitCanvasWindow(Context& c);
void GrowCanvas(Context& c);

// The canvas's growth to the chart, the one rule of the activation, the
// conversion, and every change of the chart by a press or a load: a canvas
// that does not reach below everything the chart draws becomes its lowest
// element's top (a closed REPEAT's UNTIL symbol counted) + 10000 tall, and at
// least as tall as its lowest connector line. The reach comes from the work
// files, which keep it as records are written, so the growth costs nothing
// however large the chart; it depends on the chart alone, never on whether
// the window was drawn. The store asks for it after every load.
void GrowCanvasToChart(Context& c);
void StepCanvasHorizontally(Context& c);
void StepCanvasVertically(Context& c);

// The pointer moved over the canvas at (x, y) canvas twips: UTILES.ly, then lx.
void ShowPointerPosition(Context& c, double x, double y);
// A number as a numeric-to-text conversion with a leading blank writes it.
std::string NumberText(double v);

// Drag feedback: where the drag is, and whether it enters or leaves there.
enum class DragPlace { Canvas, WindowOutsideCanvas };
enum class DragState { Enter = 0, Leave = 1, Over = 2 };
// Sets the dragged control's own pointer. `pictureLike` is true for a dragged
// picture box or a control that shows the canvas's picture (no element image is).
void ShowDragPointer(Context& c, Control& dragged, DragPlace place, DragState state, bool pictureLike = false);

}  // namespace tz
