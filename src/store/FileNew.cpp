// File > New: the open diagram is thrown away and the canvas window reloaded.
#include "store/Project.h"
#include "store/ProjectLoad.h"
#include "store/Template.h"

namespace tz {

void ReplaceWithEmptyDiagram(Context& c) {
    c.requests.closeInstructionEditorWithoutStoring(c);
    c.store.closeAll();
    for (FileNo f : kWorkFileOrder) c.store.remove(f);
    c.g.ProgramClosed = 0;
    // The run-time controls go with the window; the program name is back.
    c.scene.Clear();
    c.projectInUse.release();  // the project is no longer open here
    c.scene.TEXTO[0].Text = kNewProgramName;
    c.requests.loadCanvasWindow(c);
    c.mesa.window.Visible = true;
}

void StartNewDiagram(Context& c) {
    if (c.store.recordCount(F_GENER) > 1) {
        if (c.host.messageBox(" New flowchart", "Caution.!", MsgButtons::YesNo, MsgIcon::Exclamation) !=
            MsgResult::Yes)
            return;
        c.g.ProjectFileExists = 0;
        c.g.AfterSaveAction = 5;
    }
    // New always goes on from here, also when AfterSaveAction was left above 5
    // by a Save As: a diagram of the start symbol alone is recreated as well.
    ReplaceWithEmptyDiagram(c);
    c.requests.encodePseudocode(c);
}

}  // namespace tz
