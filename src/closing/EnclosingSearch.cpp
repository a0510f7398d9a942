// The searches a converter's closing line uses to find the structure it ends:
// a walk up the key path from the current element.
#include "closing/Closing.h"
#include "closing/ClosingFramework.h"
#include "store/Queries.h"

namespace tz {

using namespace closing;

const char* StructureKindTag(int kind) {
    switch (kind) {
        case 3: return "if";
        case 4: return "wh";
        case 5: return "re";
        case 7: return "ca";
        case 9: return "po";
        default: return "";
    }
}

void TakeStructure(Context& c) {
    const int kind = c.store.ElementBuffer.Kind;
    c.mesa.KindRecordKey = c.store.ElementBuffer.Key.str();
    c.mesa.KindTag = StructureKindTag(kind);
    FindKindRecord(c);
    if (kind == 4) CloseWhileStructure(c);
    if (kind == 5) CloseRepeatStructure(c);
    c.mesa.Found = 1;
}

namespace {

// One step up from the element in ElementBuffer: its parent, or the IF above
// a side level that has no element. False at the top.
bool StepUp(Context& c) {
    std::string key = c.store.ElementBuffer.Key.trimmed();
    if (!key.empty()) key.pop_back();
    c.mesa.SearchKey = key;
    FindElementByKey(c);
    if (c.mesa.Found != 1 && key.size() > 1) {
        key.pop_back();
        c.mesa.SearchKey = key;
        FindElementByKey(c);
    }
    return c.mesa.Found == 1;
}

// True when the walk starts at all; a top-level element or a blank SearchKey
// leaves everything as it is, with Found 1.
bool WalkStarts(Context& c) {
    c.mesa.Found = 1;
    return c.store.ElementBuffer.Key.trimmed().size() > 1 && !trimBlanks(c.mesa.SearchKey).empty();
}

void NothingFound(Context& c) {
    c.mesa.Found = 0;
    c.mesa.SearchKey = "";
}

}  // namespace

void FindEnclosingStructure(Context& c) {
    if (!WalkStarts(c)) return;
    // Each step shortens the key, so the walk ends within a key's length.
    for (size_t steps = 0; steps <= KeyText::width && StepUp(c); ++steps) {
        if (c.store.ElementBuffer.Kind == c.g.StructureToInsert) {
            TakeStructure(c);
            return;
        }
    }
    NothingFound(c);
}

void FindEnclosingLoop(Context& c) {
    if (!WalkStarts(c)) return;
    for (size_t steps = 0; steps <= KeyText::width && StepUp(c); ++steps) {
        const int kind = c.store.ElementBuffer.Kind;
        if (kind == 4) {
            TakeStructure(c);
            return;
        }
        if (kind == 5 && (c.g.Converting == "NO" || c.g.CurrentSourceLine.find("LOOP") != std::string::npos)) {
            TakeStructure(c);
            return;
        }
    }
    NothingFound(c);
}

}  // namespace tz
