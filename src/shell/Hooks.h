#pragma once
// Entries of other parts of the program that the canvas window's events call.
#include "core/Context.h"
#include "insertion/Insertion.h"  // InsertChosenStructure: a press on the bare canvas
#include "shell/Captions.h"       // caption labels, the program name, instruction boxes

namespace tz {

// A right-button press on a structure symbol: close that structure.
void CloseCaseStructure(Context& c);
void CloseIfStructure(Context& c);
void CloseRepeatStructure(Context& c);
void CloseWhileStructure(Context& c);
void CloseForStructure(Context& c);

// The canvas received the focus: run a requested conversion.
void ConvertSourceToChart(Context& c);

}  // namespace tz
