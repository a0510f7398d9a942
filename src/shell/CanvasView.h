#pragma once
// The canvas view: Picture1 with its steppers HScroll1 and VScroll1.
#include <string>

#include "core/Context.h"

namespace tz {

void ResetCanvasView(Context& c);
void FitCanvasWindow(Context& c);
void GrowCanvas(Context& c);

// How far down the chart reaches on the canvas, as the scene shows it: the
// greatest top of an element's image, and the lowest edge of anything drawn
// (images, captions, instruction boxes, connector lines and the marker).
struct ChartExtent {
    double lowestTop = 0;
    double drawnBottom = 0;
};
ChartExtent SceneChartExtent(const Scene& s);

// The canvas's growth to the chart, the one rule every path uses: a canvas
// shorter than the chart (its lowest element's top `chartBottom`, or the lowest
// edge of anything drawn) becomes `chartBottom` + 10000 tall, and at least as
// tall as what is drawn, so that every element shows whole.
void GrowCanvasToChart(Context& c, double chartBottom);
// The same growth after the chart or the view changed without an activation
// (an insertion, a conversion, a project read, going to a listed element):
// the chart's reach is taken from the scene, and no work file is read.
void GrowCanvasToScene(Context& c);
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
