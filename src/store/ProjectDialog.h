#pragma once
// The project-file dialog DIALOGO and the File commands, without the window:
// the front shows `c.dialogo` and calls these handlers.
#include <string>

#include "state/Context.h"

namespace tz {

// ProjectPath is still the work folder's "PROGRAM1.TZL" (letter case aside).
bool IsNeverNamedProject(Context& c);

// Load of the dialog (nothing when it is loaded): save mode, the name box
// "Program1.tzl", the folder the work folder.
void LoadProjectDialog(Context& c);
void UnloadProjectDialog(Context& c);
// Dir1's change or click: File1 and Label2 follow the folder.
void FollowProjectFolder(Context& c, const std::string& folder);
// File1's click: the name box takes the file's name as listed.
void PickProjectFile(Context& c, int index);
// The folder's files that match the pattern, in name order.
void RefreshProjectFileList(Context& c);

// The name check of the name box; `saveMode` picks the limit (30, else 45) and
// the letter case of an added ".TZL". In save mode the program's own files in
// the work folder (the template, the snapshot, the work files) are no names
// either. A refusal shows "NAME NOT ALLOWED".
bool CheckProjectName(Context& c, bool saveMode);

// The dialog's buttons.
void SaveProjectFromDialog(Context& c);   // B_ACEPTAR
void OpenProjectFromDialog(Context& c);   // CARGA
void CancelProjectDialog(Context& c);     // b_cancela

// The File commands.
void ShowOpenProjectDialog(Context& c);   // File > Open
void ShowSaveProjectDialog(Context& c);   // File > Save As
void SaveProjectInPlace(Context& c);      // File > Save

// "File not saved" / "ERROR": a save that could not be written.
void ReportFileNotSaved(Context& c);

// The path of a name in a folder, with one separator between them.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace tz
