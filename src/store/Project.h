#pragma once
// The empty diagram and the two project writers.
#include <string>

#include "core/Context.h"

namespace tz {

// Load of the canvas window: counters, view, ProjectPath, the eleven work files
// with their first records, the undo snapshot from the template, the code panel.
void CreateEmptyDiagram(Context& c);

// Writes the diagram to ProjectPath / to WorkFolder + "desarch", then reselects
// CurrentElement and sets the canvas caption. False when the file could not be
// written (the old file is then left whole).
bool WriteProjectFile(Context& c);
bool WriteUndoSnapshot(Context& c);

// The project text of the diagram the work files hold.
std::string BuildProjectText(Context& c);

}  // namespace tz
