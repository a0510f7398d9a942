#pragma once
// The empty diagram and the two project writers.
#include <string>

#include "state/Context.h"

namespace tz {

// Load of the canvas window: counters, view, ProjectPath, the eleven work files
// with their first records, the undo snapshot from the template, the code panel.
void CreateEmptyDiagram(Context& c);

// Writes the diagram to ProjectPath / to WorkFolder + "desarch", then reselects
// CurrentElement and sets the canvas caption. False when the file could not be
// written (the old file is then left whole).
bool WriteProjectFile(Context& c);
// After the project file at `path` was opened or refused: when saves that did
// not finish left copies of it (platform/SafeSave.h), the user is told where
// they are. Copies that hold the file's own text (or nothing) are removed
// first; nothing is shown when none is left.
void TellOfSaveCopies(Context& c, const std::string& path);
// Marks the project at `path` as open in this program, and tells the user
// when another copy of the program has it open too.
void MarkOpenedProject(Context& c, const std::string& path);
bool WriteUndoSnapshot(Context& c);
// Makes `text` the undo snapshot "desarch". When it cannot be written the old
// snapshot is no longer the diagram before the last step, so Undo is left with
// nothing to restore until a snapshot is written again, and the user is told
// at the first such failure. False when it was not written.
bool ReplaceUndoSnapshot(Context& c, const std::string& text);

// The project text of the diagram the work files hold.
std::string BuildProjectText(Context& c);

// The image that shows the element of kind `kind` at control index `index`
// (a REPEAT by its UNTIL tail); nullptr for a CASE option, an unknown kind or an
// image that is not loaded.
Control* ElementImage(Context& c, int kind, int index);
// Frames the image of the element in ElementBuffer with the selection frame;
// MARCA stays where it is when there is no such image.
void FrameSelectedElement(Context& c);
// "Project ->" directly followed by ProjectPath.
void SetProjectCaption(Context& c);

}  // namespace tz
