#include "shell/ExitPrompts.h"

#include "store/Project.h"
#include "store/ProjectDialog.h"

namespace tz {

namespace {

enum class SaveFirst { GoOn, Stay, DialogShown };

// The question asked before the open diagram goes. `afterSaveAction` is what
// the project dialog does once a never-named project is saved through it.
SaveFirst askToSaveFirst(Context& c, int afterSaveAction) {
    if (c.store.recordCount(F_GENER) <= 1) return SaveFirst::GoOn;
    if (IsNeverNamedProject(c)) {
        switch (c.host.messageBox("Want to save now?", "Trazalin", MsgButtons::YesNoCancel, MsgIcon::Critical)) {
            case MsgResult::Yes: {
                c.g.AfterSaveAction = afterSaveAction;
                LoadProjectDialog(c);
                // The user asked to save: a dialog left open for opening turns to saving.
                Dialogo& d = c.dialogo;
                d.Caption = "Save";
                d.SaveVisible = true;
                d.OpenVisible = false;
                d.Visible = true;
                d.Pattern = "*.TZL";
                RefreshProjectFileList(c);
                return SaveFirst::DialogShown;
            }
            case MsgResult::No: return SaveFirst::GoOn;
            default: return SaveFirst::Stay;
        }
    }
    switch (c.host.messageBox("Will it save before exiting?", "Exit Trazalin", MsgButtons::YesNoCancel,
                              MsgIcon::Critical)) {
        case MsgResult::Yes:
            c.g.ProjectFileExists = 0;
            if (WriteProjectFile(c)) return SaveFirst::GoOn;
            ReportFileNotSaved(c);  // the diagram is not lost: it stays
            return SaveFirst::Stay;
        case MsgResult::No: return SaveFirst::GoOn;
        default: return SaveFirst::Stay;
    }
}

}  // namespace

ExitOutcome ConfirmExit(Context& c) {
    switch (askToSaveFirst(c, 2)) {
        case SaveFirst::GoOn: return ExitOutcome::EndProgram;
        case SaveFirst::DialogShown: return ExitOutcome::DialogShown;
        case SaveFirst::Stay: break;
    }
    return ExitOutcome::KeepRunning;
}

OpenOutcome ConfirmOpen(Context& c) {
    switch (askToSaveFirst(c, 1)) {
        case SaveFirst::GoOn: return OpenOutcome::GoOn;
        case SaveFirst::DialogShown: return OpenOutcome::DialogShown;
        case SaveFirst::Stay: break;
    }
    return OpenOutcome::KeepChart;
}

}  // namespace tz
