// File > New: the open diagram is thrown away and the canvas window reloaded.
#include "pseudocode/Pseudocode.h"
#include "shell/InstructionEditor.h"
#include "store/Project.h"
#include "store/ProjectLoad.h"

namespace tz {

namespace {

// The canvas window as its design has it, before its load runs again.
void reloadCanvasWindowDesign(Context& c) {
    Mesa& m = c.mesa;
    m.window.Caption = "Project -> Untitled ";
    m.Picture1.Top = 36;
    m.Picture1.Height = 9000;
    m.HScroll1.Left = 153720;
    m.HScroll1.Top = 480;
    m.HScroll1.Value = 0;
    m.VScroll1.Left = 153960;
    m.VScroll1.Top = 240;
    m.VScroll1.Value = 0;
}

}  // namespace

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
    CloseInstructionEditorWithoutStoring(c);
    c.store.closeAll();
    for (FileNo f : kWorkFileOrder) c.store.remove(f);
    c.g.ProgramClosed = 0;

    // The run-time controls go with the window; the program name is back.
    c.scene.Clear();
    c.scene.TEXTO[0].Text = "Program1";
    reloadCanvasWindowDesign(c);
    CreateEmptyDiagram(c);
    c.mesa.window.Visible = true;
    EncodePseudocode(c);
}

}  // namespace tz
