#include "closing/ClosingFramework.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "closing/Closing.h"
#include "canvas/Captions.h"
#include "store/Queries.h"

namespace tz::closing {

std::string Link(int n) { return "**" + std::to_string(n); }

std::string SignedNumber(int n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }

bool Lookup(Context& c, const std::string& key) {
    c.mesa.SearchKey = key;
    FindElementByKey(c);
    return c.mesa.Found == 1;
}

bool ReadKindRecord(Context& c) {
    const ElementRecord& e = c.store.ElementBuffer;
    int f = kindFile(e.Kind);
    if (f == 0) return false;
    return c.store.get(static_cast<FileNo>(f), e.RecordNumber);
}

float ClosingValueOf(Context& c, int kind) {
    switch (kind) {
        case 3: return c.store.IfBuffer.CloseY;
        case 4: return c.store.WhileBuffer.CloseY;
        case 5: return c.store.RepeatBuffer.UntilY;
        case 7: return c.store.CaseBuffer.CloseY;
        case 9: return c.store.ForBuffer.CloseY;
        default: return 0;
    }
}

void RaiseToolWindow(Context& c) { BringToolWindowForward(c); }

void ShowRefusal(Context& c, const Refusal& r) {
    if (c.g.Converting == "NO") {
        c.host.messageBox(r.text, r.title, MsgButtons::OK, MsgIcon::None);
        return;
    }
    std::string text =
        r.prompt + SignedNumber(static_cast<int>(c.g.EditorLine())) + " ........[" + c.g.CurrentSourceLine + "]";
    c.host.messageBox(text, r.convTitle, MsgButtons::OK, MsgIcon::Exclamation);
    c.g.ConversionFailed = "SI";
    c.g.Converting = "NO";
}

void Refuse(Context& c, const std::string& key, const Refusal& r) {
    ShowRefusal(c, r);
    Lookup(c, key);
    RaiseToolWindow(c);
}

namespace {

// The numbers of the element records whose key K (without blanks at either
// end) lies in start <= K < end, in file order.
std::vector<long> recordsInRange(const WorkFiles& s, std::string_view start, std::string_view end) {
    std::vector<long> records;
    if (!(start < end)) return records;  // an empty range holds nothing
    const ElementKeyOrder& keys = s.elementsByKey();
    for (auto it = keys.lower_bound(start); it != keys.end() && std::string_view(it->first) < end; ++it)
        records.insert(records.end(), it->second.begin(), it->second.end());
    std::sort(records.begin(), records.end());
    return records;
}

// What a read of the whole file leaves: its last record in the buffer, the
// file at its end.
void leaveAtEnd(WorkFiles& s) {
    const long n = s.isOpen(F_GENER) ? s.recordCount(F_GENER) : 0;
    if (n >= 1) s.get(F_GENER, n);
    s.get(F_GENER, n + 1);
}

// The last element of the branch [BranchKey, RangeEnd) in key order, or
// LastBranchElement when it comes later; then, walking up its key, the
// shortest prefix that names an element other than a CASE option.
void lastBranchElement(Context& c) {
    Mesa& m = c.mesa;
    WorkFiles& s = c.store;
    const std::string branch(trimmedView(m.BranchKey));
    const std::string_view end = m.RangeEnd;

    std::string last = m.LastBranchElement;
    // The greatest key below the range's end is the last of the range, when it
    // lies above the branch's own key.
    const ElementKeyOrder& keys = s.elementsByKey();
    auto below = keys.lower_bound(end);
    if (below != keys.begin()) {
        const std::string& k = (--below)->first;
        if (std::string_view(branch) < k && std::string_view(last) < k) last = k;
    }
    m.LastBranchElement = last;

    m.SearchKey = last;
    FindElementByKey(c);
    std::string current(trimmedView(last));
    while (current.size() > branch.size()) {
        m.SearchKey = current.substr(0, current.size() - 1);
        FindElementByKey(c);
        if (m.Found == 1 && s.ElementBuffer.Kind != 8) m.LastBranchElement = m.SearchKey;
        current = m.SearchKey;
    }
}

template <class Fn>
void forEachInBody(Context& c, Fn fn) {
    WorkFiles& s = c.store;
    const std::string start = s.ElementBuffer.Key.trimmed();
    for (long n : recordsInRange(s, start, trimmedView(c.mesa.RangeEnd))) fn(s.peek(F_GENER, n));
}

}  // namespace

void BodyLeftExtent(Context& c) {
    WorkFiles& s = c.store;
    float left = s.ElementBuffer.X;
    forEachInBody(c, [&](const uint8_t* rec) {
        const float x = getF32(rec + 55);
        if (getI16(rec + 63) == 3 && x - 700 < left) left = x - 700;
        if (x <= left) left = x - 250;
    });
    c.mesa.LeftExtent = left;
    leaveAtEnd(s);
}

void BodyRightExtent(Context& c) {
    WorkFiles& s = c.store;
    float right = s.ElementBuffer.X;
    float h = 0;
    forEachInBody(c, [&](const uint8_t* rec) {
        const int16_t kind = getI16(rec + 63);
        const float x = getF32(rec + 55);
        const long kindRec = getI16(rec + 67);
        h = HalfWidthOfKind(s, kind, kindRec, h);
        const float reach = x + h;
        if (right <= reach) right = reach;
    });
    c.mesa.RightExtent = right;
    leaveAtEnd(s);
}

void CountBodyLoops(Context& c) {
    int count = 0;
    forEachInBody(c, [&](const uint8_t* rec) {
        const int16_t kind = getI16(rec + 63);
        if (kind == 4 || kind == 5) ++count;
    });
    c.mesa.LoopCount = count;
    leaveAtEnd(c.store);
}

void CountBodyFors(Context& c) {
    int count = 0;
    forEachInBody(c, [&](const uint8_t* rec) {
        if (getI16(rec + 63) == 9) ++count;
    });
    c.mesa.LoopCount = count;
    leaveAtEnd(c.store);
}

std::string FindBodyLastElement(Context& c, const std::string& first, const std::string& end) {
    c.mesa.BranchKey = first;
    c.mesa.RangeEnd = end;
    lastBranchElement(c);
    std::string last = trimRight(c.mesa.LastBranchElement);
    Lookup(c, last);
    if (!ReadKindRecord(c)) {
        // A kind record that cannot be read counts as a blank one.
        switch (c.store.ElementBuffer.Kind) {
            case 2: c.store.ProcessBuffer = ProcessRecord{}; break;
            case 3: c.store.IfBuffer = ConditionRecord{}; break;
            case 4: c.store.WhileBuffer = ConditionRecord{}; break;
            case 5: c.store.RepeatBuffer = RepeatRecord{}; break;
            case 6: c.store.TerminalBuffer = TerminalRecord{}; break;
            case 7: c.store.CaseBuffer = CaseRecord{}; break;
            case 8: c.store.CaseOptionBuffer = CaseOptionRecord{}; break;
            case 9: c.store.ForBuffer = ConditionRecord{}; break;
            default: break;
        }
    }
    return last;
}

bool BodyHoldsOpenStructure(Context& c, const std::string& first, const std::string& end) {
    c.mesa.SearchKey = first;
    c.mesa.RangeEnd = end;
    CheckInnerStructureOpen(c);
    return c.g.InnerStructureOpen == 1;
}

int DrawClosingLine(Context& c, double x1, double y1, double x2, double y2) {
    return c.scene.AddLine(x1, y1, x2, y2);
}

void RecordClosingLine(Context& c, int n, double x1, double y1, double x2, double y2, const std::string& owner,
                       const std::string& next) {
    c.store.appendConnector(n, x1, y1, x2, y2, owner, next);
}

}  // namespace tz::closing

namespace tz {

using namespace closing;

void CheckInnerStructureOpen(Context& c) {
    c.g.InnerStructureOpen = 0;
    c.mesa.LastBranchElement = c.mesa.SearchKey;
    const std::string first = trimBlanks(c.mesa.SearchKey);
    const std::string end = trimBlanks(c.mesa.RangeEnd);

    // The elements of the range, in ascending key order (the first record of a key,
    // as a lookup by key finds it); a key of blanks only names no element.
    std::vector<std::pair<std::string_view, long>> range;
    const ElementKeyOrder& keys = c.store.elementsByKey();
    for (auto it = keys.lower_bound(first); it != keys.end() && it->first.compare(end) < 0; ++it)
        if (!it->first.empty()) range.emplace_back(it->first, it->second.front());

    for (size_t i = 0; i < range.size(); ++i) {
        // What a lookup of the key leaves: the record in ElementBuffer, the file just after it.
        c.mesa.SearchKey = range[i].first;
        c.store.get(F_GENER, range[i].second);
        c.mesa.Found = 1;
        const int kind = c.store.ElementBuffer.Kind;
        if (kind != 3 && kind != 4 && kind != 5 && kind != 7 && kind != 9) continue;
        // A kind record that cannot be read is taken as open.
        if (!ReadKindRecord(c) || ClosingValueOf(c, kind) == 0) {
            c.g.InnerStructureOpen = 1;
            return;
        }
    }
}

int AppendClosingLine(Context& c, double x1, double y1, double x2, double y2, const std::string& owner,
                      const std::string& next) {
    int n = DrawClosingLine(c, x1, y1, x2, y2);
    RecordClosingLine(c, n, x1, y1, x2, y2, owner, next);
    return n;
}

}  // namespace tz
