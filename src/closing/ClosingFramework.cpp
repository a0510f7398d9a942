#include "closing/ClosingFramework.h"

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "closing/Closing.h"
#include "shell/Captions.h"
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

std::string FindBodyLastElement(Context& c, const std::string& first, const std::string& end) {
    c.mesa.BranchKey = first;
    c.mesa.RangeEnd = end;
    FindLastBranchElement(c);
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
    // as a lookup by key finds it).
    std::vector<std::pair<std::string, long>> range;
    const long count = c.store.recordCount(F_GENER);
    for (long n = 1; n <= count; ++n) {
        const uint8_t* bytes = c.store.peek(F_GENER, n);
        if (!bytes) continue;
        // The key is the record's first field; only the keys in the range are copied.
        std::string_view k(reinterpret_cast<const char*>(bytes), KeyText::width);
        const size_t a = k.find_first_not_of(' ');
        if (a == std::string_view::npos) continue;
        k = k.substr(a, k.find_last_not_of(' ') - a + 1);
        if (k.compare(first) >= 0 && k.compare(end) < 0) range.emplace_back(std::string(k), n);
    }
    std::stable_sort(range.begin(), range.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });

    for (size_t i = 0; i < range.size(); ++i) {
        if (i > 0 && range[i].first == range[i - 1].first) continue;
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
