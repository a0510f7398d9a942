#include "shell/ExitPrompts.h"

#include "store/Project.h"
#include "store/ProjectDialog.h"

namespace tz {

ExitOutcome ConfirmExit(Context& c) {
    if (c.store.recordCount(F_GENER) <= 1) return ExitOutcome::EndProgram;
    if (IsNeverNamedProject(c)) {
        switch (c.host.messageBox("Want to save now?", "Trazalin", MsgButtons::YesNoCancel, MsgIcon::Critical)) {
            case MsgResult::Yes: {
                c.g.AfterSaveAction = 2;
                LoadProjectDialog(c);
                // The user asked to save: a dialog left open for opening turns to saving.
                Dialogo& d = c.dialogo;
                d.Caption = "Save";
                d.SaveVisible = true;
                d.OpenVisible = false;
                d.Visible = true;
                d.Pattern = "*.TZL";
                RefreshProjectFileList(c);
                return ExitOutcome::DialogShown;
            }
            case MsgResult::No: return ExitOutcome::EndProgram;
            default: return ExitOutcome::KeepRunning;
        }
    }
    switch (c.host.messageBox("Will it save before exiting?", "Exit Trazalin", MsgButtons::YesNoCancel,
                              MsgIcon::Critical)) {
        case MsgResult::Yes:
            c.g.ProjectFileExists = 0;
            if (WriteProjectFile(c)) return ExitOutcome::EndProgram;
            ReportFileNotSaved(c);  // the diagram is not lost: the program stays
            return ExitOutcome::KeepRunning;
        case MsgResult::No: return ExitOutcome::EndProgram;
        default: return ExitOutcome::KeepRunning;
    }
}

}  // namespace tz
