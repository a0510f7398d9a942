#pragma once
// Loading a project, rebuilding the scene, Undo, File New and taking back the
// last insertion.
#include <string>

#include "state/Context.h"
#include "store/ProjectText.h"

namespace tz {

// Reads the project file at `path` whole and checks it before anything
// changes. A file that cannot be read or fails the check is refused with
// "Can't open the project file" and the open diagram, the work files, the
// snapshot, ProjectPath and the selection stay as they were. Otherwise the
// diagram is replaced, ProjectPath becomes `path`, the snapshot gets the file's
// text, the scene is rebuilt, the listing refreshed and CurrentElement selected.
bool OpenProject(Context& c, const std::string& path);
// The same for ProjectPath.
bool LoadProject(Context& c);
// Loads the undo snapshot "desarch" in place: neither the project file nor
// ProjectPath nor the snapshot changes. Does nothing (false) while the last
// snapshot could not be written.
bool LoadUndoSnapshot(Context& c);

// Writes every record of a parsed project into the (empty) work files; each
// buffer is left holding the last record of its file.
void FillWorkFiles(Context& c, const ParsedProject& p);

// The same end state as recreating the work files and filling them, reached
// by writing only the records that differ from what the files hold; the
// files must all be open and whole on disk.
void RefillWorkFiles(Context& c, const ParsedProject& p);

// After the work files were filled with a project: the scene rebuilt, the
// listing refreshed, CurrentElement (or the start symbol) selected and framed,
// the caption set and the canvas grown to the chart.
void ShowLoadedChart(Context& c);

// Loads the undo snapshot from the records kept in memory when the last
// snapshot was written, with the very result of reading "desarch" again;
// false, having changed nothing, where it cannot be sure of that (the caller
// then reads the file).
bool UndoFromMemory(Context& c);
// Test seam: while false, UndoFromMemory declines every time.
void AllowUndoFromMemory(bool allowed);
// How many times UndoFromMemory has restored a snapshot since the program began.
long UndosFromMemory();

// Builds the element scene from the work files (the scene cleared before).
void RebuildElementScene(Context& c);

// Edit > Undo.
void UndoLastChange(Context& c);

// File > New.
void StartNewDiagram(Context& c);
// The reset File > New makes after its question: the editor closed, the work
// files and the scene cleared, the canvas window loaded again (empty diagram).
void ReplaceWithEmptyDiagram(Context& c);

}  // namespace tz
