// Loading a project file or the undo snapshot into the work files and the scene.
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/RecordFile.h"
#include "store/Project.h"
#include "store/ProjectLoad.h"
#include "store/ProjectText.h"
#include "store/RecordBytes.h"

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
    ShowLoadedChart(c);
    if (!fromSnapshot) {
        // Copies that saves which did not finish left beside it are named, and
        // another program that has it open too is told of.
        TellOfSaveCopies(c, path);
        MarkOpenedProject(c, path);
    }
    return true;
}

}  // namespace

void ShowLoadedChart(Context& c) {
    RebuildElementScene(c);
    c.requests.encodePseudocode(c);

    // The selection: CurrentElement, or the start symbol when it names no record.
    long n = c.g.CurrentElement;
    c.store.get(F_GENER, (n >= 1 && n <= c.store.recordCount(F_GENER)) ? n : 1);
    FrameSelectedElement(c);
    SetProjectCaption(c);
    c.requests.growCanvasToChart(c);  // the canvas reaches below the chart read
}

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
    // The options to mend, each with the place its line down would end at.
    struct Wanted {
        long record;
        CaseOptionRecord o;
        float x;
    };
    std::vector<Wanted> wanted;
    std::set<std::pair<float, float>> ends;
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
        // The keys of a loaded chart are unique: the element with the key is
        // the only one that can be the option.
        if (!isOption(o.ElementRecordNumber) && !isOption(w.file(F_GENER).firstWithKey(key))) continue;
        const float x = static_cast<float>(option.X + o.Width / 2 + 50);
        if (!std::isfinite(x)) continue;
        wanted.push_back({n, o, x});
        ends.insert({x, o.CloseY});
    }
    if (wanted.empty()) return;

    // One pass over the lines for those that could close a wanted option, by
    // where they end, and a second for the first line of each index they link on to.
    const long lineCount = w.recordCount(F_LINEA);
    auto usable = [](const uint8_t* r) {
        const float index = getF32(r + bytes::line::LineIndex);
        // A damaged record's index or ends name nothing here.
        return index >= 1 && index < 1e9f && std::isfinite(getF32(r + bytes::line::X2)) &&
               std::isfinite(getF32(r + bytes::line::Y2));
    };
    std::map<std::pair<float, float>, std::vector<long>> downAt;
    std::unordered_map<long, long> byIndex;  // a linked index -> its first line (0 until found)
    for (long n = 1; n <= lineCount; ++n) {
        const uint8_t* r = w.peek(F_LINEA, n);
        if (!usable(r) || getF32(r + bytes::line::X1) != getF32(r + bytes::line::X2)) continue;
        const std::pair<float, float> end{getF32(r + bytes::line::X2), getF32(r + bytes::line::Y2)};
        if (!ends.count(end)) continue;
        downAt[end].push_back(n);
        byIndex.emplace(static_cast<long>(getF32(r + bytes::line::LineIndex)) + 1, 0);
    }
    for (long n = 1; n <= lineCount && !byIndex.empty(); ++n) {
        const uint8_t* r = w.peek(F_LINEA, n);
        if (!usable(r)) continue;
        const auto it = byIndex.find(static_cast<long>(getF32(r + bytes::line::LineIndex)));
        if (it != byIndex.end() && it->second == 0) it->second = n;
    }

    for (Wanted& want : wanted) {
        CaseOptionRecord& o = want.o;
        const auto candidates = downAt.find({want.x, o.CloseY});
        if (candidates == downAt.end()) continue;
        long found = 0, matches = 0;
        for (const long i : candidates->second) {
            ConnectorRecord down;
            down.fromBytes(w.peek(F_LINEA, i));
            const long v = static_cast<long>(down.LineIndex);
            if (down.OwnerKey.trimmed() != "**" || linkedIndex(down.NextLink.trimmed()) != v + 1) continue;
            const auto next = byIndex.find(v + 1);
            if (next == byIndex.end() || next->second == 0) continue;
            ConnectorRecord across;
            across.fromBytes(w.peek(F_LINEA, next->second));
            if (linkedIndex(across.OwnerKey.trimmed()) != v || across.X1 != want.x || across.Y1 != o.CloseY ||
                across.Y2 != o.CloseY)
                continue;
            found = v;
            ++matches;
        }
        if (matches != 1) continue;
        o.CloseLine = static_cast<float>(found);
        uint8_t bytes[CaseOptionRecord::Length];
        o.toBytes(bytes);
        w.putBytes(F_CASOE, want.record, bytes);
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
