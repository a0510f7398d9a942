// Loading a project file or the undo snapshot into the work files and the scene.
#include "platform/RecordFile.h"
#include "pseudocode/Pseudocode.h"
#include "store/Project.h"
#include "store/ProjectLoad.h"
#include "store/ProjectText.h"
#include "shell/CanvasView.h"
#include "shell/InstructionEditor.h"

namespace tz {

namespace {

void refuse(Context& c) {
    c.host.messageBox("Can't open the project file", "ERROR", MsgButtons::OK, MsgIcon::Critical);
}

bool loadText(Context& c, const std::string& path, bool fromSnapshot) {
    std::string text;
    ParsedProject parsed;
    if (!readWholeFile(path, text) || !ParseProjectText(text, parsed)) {
        refuse(c);
        return false;
    }
    // The file is good: from here on the open diagram is replaced, and an
    // instruction editor still open on it closes without storing.
    CloseInstructionEditorWithoutStoring(c);
    c.scene.Clear();
    if (!c.g.WorkFolder.empty()) c.store.folder = c.g.WorkFolder;
    c.store.recreateAll();
    c.g.ProgramClosed = 0;
    if (!fromSnapshot) {
        // The loaded project becomes the undo snapshot.
        ReplaceUndoSnapshot(c, text);
        c.g.ProjectPath = path;
    }
    FillWorkFiles(c, parsed);
    RebuildElementScene(c);
    EncodePseudocode(c);

    // The selection: CurrentElement, or the start symbol when it names no record.
    long n = c.g.CurrentElement;
    c.store.get(F_GENER, (n >= 1 && n <= c.store.recordCount(F_GENER)) ? n : 1);
    FrameSelectedElement(c);
    SetProjectCaption(c);
    GrowCanvasToChart(c);  // the canvas reaches below the chart read
    return true;
}

}  // namespace

// Every record of the parsed text into the recreated, empty work files. Each
// buffer is left holding the last record of its file, as a parse through the
// shared buffers leaves it.
void FillWorkFiles(Context& c, const ParsedProject& p) {
    WorkFiles& w = c.store;
    for (size_t s = 0; s < kProjectSections.size(); ++s) {
        FileNo f = kProjectSections[s].file;
        const int len = workFileRecordLength(f);
        const long n = p.recordCount(s);
        const auto* bytes = reinterpret_cast<const uint8_t*>(p.sections[s].data());
        for (long i = 0; i < n; ++i) w.putBytes(f, i + 1, bytes + i * len);
        if (n > 0) w.get(f, n);
    }
}

bool OpenProject(Context& c, const std::string& path) { return loadText(c, path, false); }

bool LoadProject(Context& c) { return loadText(c, c.g.ProjectPath, false); }

bool LoadUndoSnapshot(Context& c) {
    // After a snapshot that could not be written there is nothing to restore.
    if (!c.store.undoSnapshotUsable) return false;
    return loadText(c, c.g.WorkFolder + "desarch", true);
}

}  // namespace tz
