#pragma once
// Entries of other parts of the program that the canvas window's events call.
#include "closing/Closing.h"      // the closes of a right-button press on a structure symbol
#include "state/Context.h"
#include "insertion/Insertion.h"  // InsertChosenStructure: a press on the bare canvas
#include "canvas/Captions.h"       // caption labels, the program name, instruction boxes

namespace tz {

// The canvas received the focus: run a requested conversion.
void ConvertSourceToChart(Context& c);

}  // namespace tz
