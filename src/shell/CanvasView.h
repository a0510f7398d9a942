#pragma once
// The canvas view: Picture1 with its steppers HScroll1 and VScroll1.
#include "core/Context.h"

namespace tz {

void ResetCanvasView(Context& c);
void FitCanvasWindow(Context& c);
void GrowCanvas(Context& c);
void StepCanvasHorizontally(Context& c);
void StepCanvasVertically(Context& c);

}  // namespace tz
