// Loading a project file or the undo snapshot into the work files and the scene.
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/RecordFile.h"
#include "store/Project.h"
#include "store/ProjectLoad.h"
#include "store/ProjectText.h"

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
        if (!fromSnapshot) TellOfSaveCopies(c, path);
        return false;
    }
    // The file is good: from here on the open diagram is replaced, and an
    // instruction editor still open on it closes without storing.
    c.requests.closeInstructionEditorWithoutStoring(c);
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
    c.requests.encodePseudocode(c);

    // The selection: CurrentElement, or the start symbol when it names no record.
    long n = c.g.CurrentElement;
    c.store.get(F_GENER, (n >= 1 && n <= c.store.recordCount(F_GENER)) ? n : 1);
    FrameSelectedElement(c);
    SetProjectCaption(c);
    c.requests.growCanvasToChart(c);  // the canvas reaches below the chart read
    return true;
}

}  // namespace

namespace {

// The line index a link text "**N" names, 0 for any other text.
long linkedIndex(const std::string& text) {
    if (text.size() < 3 || text.compare(0, 2, "**") != 0) return 0;
    long n = 0;
    for (size_t i = 2; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9' || n > 100000000) return 0;
        n = n * 10 + (text[i] - '0');
    }
    return n;
}

// A project text does not carry an option's CloseLine, the first of the two
// lines that close it (down from its last element to the CASE's closing Y,
// then across to the head), which every later move of the option takes along.
// It is found again from those lines: the line down stands at the option's
// closing X (its X plus half its width plus 50) and ends at its CloseY, and
// links on to the line across at that Y. An option that already names its line
// (records copied byte for byte) keeps it; one whose lines are not found
// unambiguously keeps none, as before.
void findOptionClosingLines(WorkFiles& w) {
    const long lineCount = w.recordCount(F_LINEA);
    std::vector<ConnectorRecord> lines(static_cast<size_t>(lineCount));
    std::unordered_map<long, size_t> byIndex;
    // The lines that could close an option, by where they end.
    std::map<std::pair<float, float>, std::vector<size_t>> downAt;
    for (long n = 1; n <= lineCount; ++n) {
        ConnectorRecord& l = lines[static_cast<size_t>(n - 1)];
        l.fromBytes(w.peek(F_LINEA, n));
        // A damaged record's index or ends name nothing here.
        if (!(l.LineIndex >= 1 && l.LineIndex < 1e9f) || !std::isfinite(l.X2) || !std::isfinite(l.Y2)) continue;
        byIndex.emplace(static_cast<long>(l.LineIndex), static_cast<size_t>(n - 1));
        if (l.X1 == l.X2) downAt[{l.X2, l.Y2}].push_back(static_cast<size_t>(n - 1));
    }
    for (long n = 1; n <= w.recordCount(F_CASOE); ++n) {
        CaseOptionRecord o;
        o.fromBytes(w.peek(F_CASOE, n));
        if (o.CloseY == 0 || o.CloseLine != 0 || !std::isfinite(o.CloseY)) continue;
        const std::string key = o.Key.trimmed();
        ElementRecord option;
        auto isOption = [&](long e) {
            if (e < 1 || e > w.recordCount(F_GENER)) return false;
            option.fromBytes(w.peek(F_GENER, e));
            return option.Kind == 8 && option.Key.trimmed() == key;
        };
        bool known = isOption(o.ElementRecordNumber);
        for (long e = 1; !known && e <= w.recordCount(F_GENER); ++e) known = isOption(e);
        if (!known) continue;
        const float x = static_cast<float>(option.X + o.Width / 2 + 50);
        if (!std::isfinite(x)) continue;
        const auto candidates = downAt.find({x, o.CloseY});
        if (candidates == downAt.end()) continue;
        long found = 0, matches = 0;
        for (const size_t i : candidates->second) {
            const ConnectorRecord& down = lines[i];
            const long v = static_cast<long>(down.LineIndex);
            if (down.OwnerKey.trimmed() != "**" || linkedIndex(down.NextLink.trimmed()) != v + 1) continue;
            const auto next = byIndex.find(v + 1);
            if (next == byIndex.end()) continue;
            const ConnectorRecord& across = lines[next->second];
            if (linkedIndex(across.OwnerKey.trimmed()) != v || across.X1 != x || across.Y1 != o.CloseY ||
                across.Y2 != o.CloseY)
                continue;
            found = v;
            ++matches;
        }
        if (matches != 1) continue;
        o.CloseLine = static_cast<float>(found);
        uint8_t bytes[CaseOptionRecord::Length];
        o.toBytes(bytes);
        w.putBytes(F_CASOE, n, bytes);
    }
}

// What the loading does once the records are in the files: the options'
// closing lines found again, and each buffer left on the last record.
void finishFill(WorkFiles& w, const ParsedProject& p) {
    findOptionClosingLines(w);
    for (size_t s = 0; s < kProjectSections.size(); ++s) {
        const FileNo f = kProjectSections[s].file;
        if (p.recordCount(s) > 0) w.get(f, p.recordCount(s));
    }
}

}  // namespace

// Every record of the parsed text into the recreated, empty work files. Each
// buffer is left holding the last record of its file, as a parse through the
// shared buffers leaves it.
void FillWorkFiles(Context& c, const ParsedProject& p) {
    WorkFiles& w = c.store;
    // Each file reaches the disk in one write.
    WriteHold held(w);
    for (size_t s = 0; s < kProjectSections.size(); ++s) {
        FileNo f = kProjectSections[s].file;
        const int len = workFileRecordLength(f);
        const long n = p.recordCount(s);
        const auto* bytes = reinterpret_cast<const uint8_t*>(p.sections[s].data());
        // Room for the records and half as many more: the presses that follow
        // append to the files without copying them.
        w.file(f).reserve((w.recordCount(f) + n) * 3 / 2 + 64);
        for (long i = 0; i < n; ++i) w.putBytes(f, i + 1, bytes + i * len);
    }
    finishFill(w, p);
}

void RefillWorkFiles(Context& c, const ParsedProject& p) {
    WorkFiles& w = c.store;
    WriteHold held(w);
    w.beginRefill();
    for (size_t s = 0; s < kProjectSections.size(); ++s)
        w.refill(kProjectSections[s].file, reinterpret_cast<const uint8_t*>(p.sections[s].data()),
                 p.sections[s].size());
    finishFill(w, p);
}

bool OpenProject(Context& c, const std::string& path) { return loadText(c, path, false); }

bool LoadProject(Context& c) { return loadText(c, c.g.ProjectPath, false); }

bool LoadUndoSnapshot(Context& c) {
    // After a snapshot that could not be written there is nothing to restore.
    if (!c.store.undoSnapshotUsable) return false;
    if (UndoFromMemory(c)) return true;
    return loadText(c, c.g.WorkFolder + "desarch", true);
}

}  // namespace tz
