// Questions about the structure that encloses an element.
#include "insertion/Insertion.h"
#include "insertion/InsertionInternal.h"
#include "insertion/Keys.h"
#include "store/Queries.h"

namespace tz {

using namespace insertion;

namespace {

// Kinds outside 2 to 9 give null, and callers then leave EnclosingKind as it was.
const char* kindTagOf(int kind) {
    switch (kind) {
        case 2: return "TR";
        case 3: return "IF";
        case 4: return "WH";
        case 5: return "RE";
        case 6: return "final";
        case 7: return "CA";
        case 8: return "OP";
        case 9: return "PO";
        default: return nullptr;
    }
}

void say(Context& c, const char* text) { c.host.messageBox(text, "Trazalin", MsgButtons::OK, MsgIcon::None); }

// Reads a structure's record by its key in its kind file; its closing value, or
// 0 when the record is missing or the kind has none.
float closingValueByKey(Context& c, int kind, const std::string& key) {
    // Process and terminal kinds have no closing value and give 0 without a search; REPEAT's
    // closing value is its UNTIL height.
    const char* tag = nullptr;
    switch (kind) {
        case 3: tag = "if"; break;
        case 4: tag = "wh"; break;
        case 5: tag = "re"; break;
        case 7: tag = "ca"; break;
        case 8: tag = "op"; break;
        case 9: tag = "po"; break;
        default: return 0;
    }
    c.mesa.KindTag = tag;
    c.mesa.KindRecordKey = key;
    FindKindRecord(c);
    if (c.mesa.Found != 1) return 0;
    const WorkFiles& s = c.store;
    switch (kind) {
        case 3: return s.IfBuffer.CloseY;
        case 4: return s.WhileBuffer.CloseY;
        case 5: return s.RepeatBuffer.UntilY;
        case 7: return s.CaseBuffer.CloseY;
        case 8: return s.CaseOptionBuffer.CloseY;
        default: return s.ForBuffer.CloseY;
    }
}

}  // namespace

// Found is 2 once an option is met; the element buffer is then left on that option's parent
// element, not restored.
void FindEnclosingCaseOption(Context& c) {
    Mesa& m = c.mesa;
    m.Found = 0;
    // The walk goes up by key prefix, so it ends on any chart.
    std::string key = keys::Of(c.store.ElementBuffer.Key);
    // The loop also stops when SearchKey is empty, though nothing here changes it.
    while (m.Found < 2 && !m.SearchKey.empty() && key.size() > 1) {
        const std::string parent = keys::Parent(key);
        if (!LookUp(c, parent)) {
            // An IF side stem: go on from the IF without looking at its kind.
            key = keys::Parent(parent);
            LookUp(c, key);
            continue;
        }
        // On an option, its CASE record is read by the option's own parent key, and OptionKey
        // records the option.
        if (c.store.ElementBuffer.Kind == 8) {
            m.KindTag = "ca";
            m.KindRecordKey = keys::Parent(parent);
            FindKindRecord(c);
            m.OptionKey = parent;
            m.Found = 2;
            break;
        }
        key = parent;
    }
}

void FindEnclosingKind(Context& c) {
    Mesa& m = c.mesa;
    // Kept so the closing LookUp puts the element buffer back on the element being asked about.
    const std::string kept = c.store.ElementBuffer.Key.str();
    if (LookUp(c, keys::Parent(keys::Of(c.store.ElementBuffer.Key)))) {
        const char* tag = kindTagOf(c.store.ElementBuffer.Kind);
        if (tag) m.EnclosingKind = tag;
        if (c.store.ElementBuffer.Kind == 2) say(c, "Error trying to close working structure");
    } else {
        // A parent key with no element is an IF side stem, so the enclosing structure is an IF.
        m.EnclosingKind = "IF";
    }
    LookUp(c, kept);
}

void CheckInsertionPoint(Context& c) {
    Mesa& m = c.mesa;
    const std::string kept = c.store.ElementBuffer.Key.str();
    const std::string key = keys::Of(c.store.ElementBuffer.Key);
    auto refuse = [&](const char* text) {
        say(c, text);
        c.g.Converting = "NO";
    };
    // An element that already has a next sibling is not at the end of its run, so insertion there
    // is refused.
    if (!key.empty() && LookUp(c, keys::NextSibling(key))) {
        refuse("Can not insert the graphic in the selected position");
    } else if (key.size() > 1) {
        const std::string parent = keys::Parent(key);
        if (LookUp(c, parent)) {
            const int kind = c.store.ElementBuffer.Kind;
            if (const char* tag = kindTagOf(kind)) m.EnclosingKind = tag;
            // A process parent only gives a message; Converting is left as it was.
            if (kind == 2)
                say(c, "Failed to keep a working structure");
            else if (closingValueByKey(c, kind, parent) > 0)
                refuse("The structure is closed");
        } else {
            m.EnclosingKind = "IF";
            // The IF owning the side stem is the stem's parent; a closing height above 0 means it
            // is closed.
            const std::string ifKey = keys::Parent(parent);
            m.SearchKey = ifKey;
            if (!ifKey.empty() && closingValueByKey(c, 3, ifKey) > 0) refuse("The structure is closed");
        }
    }
    // Every branch ends here, so the element buffer returns to the original element whether or not
    // insertion was refused.
    LookUp(c, kept);
}

}  // namespace tz
