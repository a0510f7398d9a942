// The empty diagram: the load of the canvas window.
#include "platform/RecordFile.h"
#include "store/Project.h"
#include "store/Template.h"

namespace tz {

namespace {

void blankTexts(ProcessRecord& r) { r.Key = ""; r.Text = ""; }
void blankTexts(ConditionRecord& r) { r.Key = ""; r.Condition = ""; }
void blankTexts(RepeatRecord& r) { r.Key = ""; r.UntilCondition = ""; }
void blankTexts(CaseRecord& r) { r.Key = ""; r.Selector = ""; r.Side = ""; }
void blankTexts(CaseOptionRecord& r) { r.Key = ""; r.Value = ""; }
void blankTexts(ProcessTextRecord& r) { r.Key = ""; r.Text = ""; }

// Record 1 of the eight kind files that start with a blank-key record: every
// text blank and every number zero, whatever the buffer held before, so a new
// diagram carries nothing of the one it replaces.
template <class R>
void writeBlank(WorkFiles& w, FileNo f, R& buffer) {
    buffer = R{};
    blankTexts(buffer);
    w.put(f, 1);
}

}  // namespace

void CreateEmptyDiagram(Context& c) {
    Scene& s = c.scene;
    // Counters and the steppers' memories.
    c.mesa.LastVScrollValue = 0;
    c.mesa.LastHScrollValue = 0;
    s.INICIOCount = 1;
    s.trabajoCount = s.mientrasCount = s.PORCount = s.repiteCount = s.ini_repeCount = s.siCount = 0;
    s.casosCount = s.OPCIONCount = s.LINEASCount = s.TEXTOCount = s.cajatextoCount = 0;

    c.g.InstructionEditorOpen = 0;
    c.requests.closeInstructionEditorWithoutStoring(c);  // the old diagram's editor closes
    c.g.ConversionFailed = "NO";
    c.g.PaletteResetPending = "SI";
    c.g.UndoViewSaved = 0;

    // The canvas window and its surface.
    c.mesa.DrawWidth = 2;
    c.mesa.ForeColor = 0x008000;  // red 0, green 128, blue 0
    c.mesa.window.Top = 600;
    c.mesa.window.Left = 50;
    c.mesa.Picture1.Left = -145000;
    c.mesa.Picture1.Width = 245700;

    c.mesa.NewElementX = 150350;
    c.mesa.NewElementY = 100;
    c.g.ProjectPath = c.g.WorkFolder + "PROGRAM1.TZL";

    // The start symbol's two records, complete.
    WorkFiles& w = c.store;
    w.TerminalBuffer = TerminalRecord{};
    w.TerminalBuffer.Key = "1";
    w.TerminalBuffer.SymbolType = 1;
    w.TerminalBuffer.Width = 500;
    w.TerminalBuffer.Height = 500;
    w.TerminalBuffer.Title = kNewProgramName;
    w.ElementBuffer = ElementRecord{};
    w.ElementBuffer.Key = "1";
    w.ElementBuffer.X = 150350;
    w.ElementBuffer.ControlIndex = 1;
    w.ElementBuffer.RecordNumber = 1;
    w.ElementBuffer.Y = 100;
    w.ElementBuffer.CaptionIndex = 0;
    w.ElementBuffer.Kind = 6;

    s.Frame(s.INICIO[1], FrameKind::NewElement);

    // The work files: opened first so that none is missing, then recreated empty.
    if (!c.g.WorkFolder.empty()) w.folder = c.g.WorkFolder;
    w.openAll();
    w.recreateAll();
    w.put(F_GENER, 1);
    w.put(F_INIFI, 1);
    writeBlank(w, F_TRABAJ, w.ProcessBuffer);
    writeBlank(w, F_IF, w.IfBuffer);
    writeBlank(w, F_WHILE, w.WhileBuffer);
    writeBlank(w, F_REPIT, w.RepeatBuffer);
    writeBlank(w, F_CASOG, w.CaseBuffer);
    writeBlank(w, F_CASOE, w.CaseOptionBuffer);
    writeBlank(w, F_FOR, w.ForBuffer);
    writeBlank(w, F_TRABAUX, w.ProcessTextBuffer);

    // The undo snapshot: the template, or the built-in copy of it when the
    // template is missing, so Undo never brings back a discarded diagram.
    std::string empty;
    if (!readWholeFile(c.g.WorkFolder + "inic.lzt", empty) || IsFormerEmptyDiagramTemplate(empty))
        empty.assign(kEmptyDiagramTemplate.begin(), kEmptyDiagramTemplate.end());
    ReplaceUndoSnapshot(c, empty);

    // The code panel starts over: the listing of a discarded chart goes.
    c.utiles.listacod.Clear();
    c.utiles.PseudocodeLineKeys.clear();
    c.utiles.listacod.AddItem("Code");
    c.utiles.listacod.Enabled = false;
}

}  // namespace tz
