#include "insertion/BranchWidening.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "layout/Shift.h"
#include "store/Queries.h"

namespace tz {
namespace room {

std::string Trim(std::string_view key) { return trimBlanks(key); }

std::string ParentOf(std::string_view key) {
    std::string k = Trim(key);
    if (!k.empty()) k.pop_back();
    return k;
}

std::string NextSiblingOf(std::string_view key) { return NextSibling(Trim(key)); }

std::string OptionKeyOf(std::string_view caseKey, int n) {
    return Trim(caseKey) + static_cast<char>(48 + n);
}

int LinkIndex(std::string_view text) {
    if (text.size() < 2 || text[0] != '*' || text[1] != '*') return 0;
    std::string rest = Trim(text.substr(2));
    // A number beyond an int (a damaged link) names no line either way; it is
    // held at the int's ends rather than overflow.
    const long n = std::strtol(rest.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string Linked(double index) { return "**" + std::to_string(static_cast<long>(index)); }

bool LookUp(Context& c, std::string_view key) {
    c.mesa.SearchKey = std::string(key);
    FindElementByKey(c);
    return c.mesa.Found == 1;
}

namespace {
// Runs a kind lookup and puts the buffer back when nothing was found.
template <typename Rec>
bool readGuarded(Context& c, Rec& buffer) {
    Rec before = buffer;
    FindKindRecord(c);
    if (c.mesa.Found == 1) return true;
    buffer = before;
    return false;
}
}  // namespace

bool ReadKind(Context& c, const char* tag, std::string_view key) {
    c.mesa.KindTag = tag;
    c.mesa.KindRecordKey = std::string(key);
    auto& s = c.store;
    std::string t = tag;
    if (t == "tr") return readGuarded(c, s.ProcessBuffer);
    if (t == "if") return readGuarded(c, s.IfBuffer);
    if (t == "wh") return readGuarded(c, s.WhileBuffer);
    if (t == "re") return readGuarded(c, s.RepeatBuffer);
    if (t == "in") return readGuarded(c, s.TerminalBuffer);
    if (t == "ca") return readGuarded(c, s.CaseBuffer);
    if (t == "op") return readGuarded(c, s.CaseOptionBuffer);
    if (t == "po") return readGuarded(c, s.ForBuffer);
    return false;
}

bool FindLine(Context& c, double index) {
    if (index <= 0) return false;
    c.mesa.SearchLineIndex = index;
    FindConnectorByIndex(c);
    return c.mesa.Found == 1;
}

bool MoveLine(Context& c, double index, double dx1, double dx2) {
    if (!FindLine(c, index)) return false;
    Control& line = c.scene.LINEAS[static_cast<int>(index)];
    line.X1 += dx1;
    line.X2 += dx2;
    c.store.ConnectorBuffer.X1 += static_cast<float>(dx1);
    c.store.ConnectorBuffer.X2 += static_cast<float>(dx2);
    c.store.putBack(F_LINEA);
    return true;
}

bool SetLineX(Context& c, double index, double x1, double x2) {
    if (!FindLine(c, index)) return false;
    Control& line = c.scene.LINEAS[static_cast<int>(index)];
    line.X1 = x1;
    line.X2 = x2;
    c.store.ConnectorBuffer.X1 = static_cast<float>(x1);
    c.store.ConnectorBuffer.X2 = static_cast<float>(x2);
    c.store.putBack(F_LINEA);
    return true;
}

void MoveElementBy(Context& c, long elementRecordNumber, double dx) {
    ElementRecord& e = c.store.ElementBuffer;
    if (ControlArray* images = c.scene.imageArray(e.Kind)) (*images)[e.ControlIndex].Left += dx;
    e.X += static_cast<float>(dx);
    c.scene.TEXTO[e.CaptionIndex].Left += dx;
    c.store.put(F_GENER, elementRecordNumber);
}

}  // namespace room

using namespace room;

namespace {

enum class Side { True, False };

// The IF-side set-ups: the side whose stem is in SearchKey moves by dx.
void widenIfSide(Context& c, Side side, double dx, void (*shift)(Context&), bool prefix) {
    auto& m = c.mesa;
    const std::string stem = Trim(m.SearchKey);
    const std::string ifKey = ParentOf(stem);
    m.ParentKey = ifKey;
    if (!prefix) m.ShiftStartKey = stem + "1";
    m.ShiftEndKey = ifKey + (side == Side::True ? "2" : "3");
    if (LookUp(c, ifKey) && ReadKind(c, "if", ifKey)) {
        const ConditionRecord& ifr = c.store.IfBuffer;
        const double across = side == Side::True ? ifr.TrueLine : ifr.FalseLine;
        MoveLine(c, across, 0, dx);        // its outer end follows the side's column
        MoveLine(c, across + 1, dx, dx);   // the down line moves whole
        shift(c);
    }
    LookUp(c, Trim(m.TriggerKey));
}

// Re-reads the CASE whose key is in ParentKey into ElementBuffer and CaseBuffer.
void rereadCase(Context& c) {
    const std::string key = c.mesa.ParentKey;
    LookUp(c, key);
    ReadKind(c, "ca", key);
}

// A part of the key order: the keys from `first` on, below `last`.
struct KeyRange {
    std::string first, last;
};

bool ifsByBounds = true;

// What an option set-up's range reaches of the chart: its keys, asked of the
// work files' key order.
struct ChartKeys {
    const WorkFiles& store;
    bool holds(const std::string& key) const { return store.elementsByKey().count(key) != 0; }
    // Notes in `into` (record number: key) the IFs whose keys begin `bound`
    // and are shorter, of records after `after`; or, where the IFs are not
    // found by the bounds, every IF of the chart once.
    void ifsBefore(std::string_view bound, long after, std::map<long, std::string>& into) const {
        constexpr size_t kKindAt = 63;  // an element record's Kind
        auto isIf = [&](long n) {
            const uint8_t* raw = store.peek(F_GENER, n);
            return raw && getI16(raw + kKindAt) == 3;
        };
        if (!ifsByBounds) {
            if (after > 0) return;
            for (const auto& [key, records] : store.elementsByKey())
                for (const long n : records)
                    if (isIf(n)) into.emplace(n, key);
            return;
        }
        const ElementKeyOrder& keys = store.elementsByKey();
        for (size_t length = 0; length < bound.size(); ++length) {
            const auto at = keys.find(bound.substr(0, length));
            if (at == keys.end()) continue;
            for (const long n : at->second)
                if (n > after && isIf(n)) into.emplace(n, at->first);
        }
    }
};

ChartKeys keysOfIfs(const Context& c) { return ChartKeys{c.store}; }

}  // namespace

void room::FindIfsByBounds(bool allowed) { ifsByBounds = allowed; }

namespace {

// Runs `shift` over [ShiftStartKey, ShiftEndKey) without the keys of `skip`,
// keeping every IF side with its IF: a side whose first element the range
// holds while the IF is left out (or left in the range while the IF moves)
// goes where its IF goes, and so the lines that join the two stay joined. A
// range of whole options holds whole IFs; only one that runs on past a CASE's
// options (from a CASE that making room found left in CaseBuffer by an
// earlier shift) can part a side from its IF. The range is moved in one pass
// for each part before a skipped range, one for the rest and one for each
// side it takes in; with nothing to skip or take in it is one pass over the
// whole range, as always.
void shiftKeepingSidesWithTheirIfs(Context& c, void (*shift)(Context&), const ChartKeys& chart,
                                   std::vector<KeyRange> skip) {
    auto& m = c.mesa;
    const std::string start = m.ShiftStartKey;
    const std::string end = m.ShiftEndKey;
    auto moves = [&](const std::string& k) {
        if (k < start || k >= end) return false;
        for (const KeyRange& r : skip)
            if (k >= r.first && k < r.last) return false;
        return true;
    };
    // Sides whose first element the range takes from an IF that stays, then
    // sides it leaves behind an IF that moves, the IFs taken in the order of
    // "gener.DAT". Only an IF whose key begins one of the keys that bound
    // what moves can stand on one side of a bound and its side's first
    // element on the other: the others are passed over. A side left out
    // adds bounds, and the IFs after it that begin them.
    std::vector<KeyRange> takeIn;
    for (const bool leaving : {true, false}) {
        std::map<long, std::string> ifs;
        chart.ifsBefore(start, 0, ifs);
        chart.ifsBefore(end, 0, ifs);
        for (const KeyRange& r : skip) {
            chart.ifsBefore(r.first, 0, ifs);
            chart.ifsBefore(r.last, 0, ifs);
        }
        while (!ifs.empty()) {
            const long n = ifs.begin()->first;
            const std::string key = std::move(ifs.begin()->second);
            ifs.erase(ifs.begin());
            for (const char side : {'1', '2'}) {
                const std::string stem = key + side;
                const std::string first = stem + "1";
                if (moves(first) == moves(key) || !chart.holds(first)) continue;
                if (leaving && moves(first)) {
                    skip.push_back({stem, NextSiblingOf(stem)});
                    chart.ifsBefore(skip.back().first, n, ifs);
                    chart.ifsBefore(skip.back().last, n, ifs);
                } else if (!leaving && !moves(first)) {
                    takeIn.push_back({stem, NextSiblingOf(stem)});
                }
            }
        }
    }

    std::sort(skip.begin(), skip.end(), [](const KeyRange& a, const KeyRange& b) { return a.first < b.first; });
    std::string from = start;
    for (const KeyRange& r : skip) {
        if (r.last <= from || r.first >= end) continue;
        if (r.first > from) {
            m.ShiftStartKey = from;
            m.ShiftEndKey = r.first;
            shift(c);
        }
        from = std::max(from, r.last);
    }
    m.ShiftStartKey = from;
    m.ShiftEndKey = end;
    shift(c);
    for (const KeyRange& r : takeIn) {
        m.ShiftStartKey = r.first;
        m.ShiftEndKey = r.last;
        shift(c);
    }
}

// The option set-ups that work on the CASE of OptionKey.
void shiftOptionsOfKey(Context& c, bool fromOption, void (*shift)(Context&)) {
    auto& m = c.mesa;
    const std::string option = Trim(m.OptionKey);
    if (option.empty() || !LookUp(c, ParentOf(option))) return;
    m.ParentKey = Trim(c.store.ElementBuffer.Key.str());
    m.ShiftStartKey = fromOption ? option : NextSiblingOf(option);
    m.ShiftEndKey = NextSiblingOf(m.ParentKey);
    shiftKeepingSidesWithTheirIfs(c, shift, keysOfIfs(c), {});
    rereadCase(c);
}

}  // namespace

void WidenIfTrueSide700(Context& c) { widenIfSide(c, Side::True, 700, ShiftSideRangeRight700, false); }
void WidenIfFalseSide700(Context& c) { widenIfSide(c, Side::False, -700, ShiftSideRangeLeft700, false); }
void WidenIfTrueSide1400(Context& c) { widenIfSide(c, Side::True, 1400, ShiftSidePrefixRight1400, true); }
// The whole side moves, a CASE being made room for on it too, so that no
// element of the side stays behind its IF.
void WidenIfFalseSide1400(Context& c) { widenIfSide(c, Side::False, -1400, ShiftSidePrefixLeft1400, true); }

void ShiftOptionsFromRight700(Context& c) { shiftOptionsOfKey(c, true, ShiftRangeRight700); }
void ShiftOptionsAfterRight700(Context& c) { shiftOptionsOfKey(c, false, ShiftRangeRight700); }
void ShiftOptionsFromLeft700(Context& c) { shiftOptionsOfKey(c, true, ShiftRangeLeft700); }

namespace {

// For a range from a CASE's first option up to `end` that runs on past the
// CASE's options: the rest of the branch that holds the CASE (the option
// nearest above it, or the whole chart when there is none) when elements
// follow the CASE in that branch before `end`. Those are no options of
// anything being widened: they stay, joined to the CASE.
std::vector<KeyRange> branchAfterCase(const WorkFiles& s, const std::string& caseKey, const std::string& end) {
    constexpr size_t kKindAt = 63;  // an element record's Kind
    const ElementKeyOrder& keys = s.elementsByKey();
    const std::string caseEnd = NextSiblingOf(caseKey);
    std::string option;  // the option nearest above the CASE
    for (size_t length = caseKey.size(); length >= 1 && option.empty(); --length) {
        const auto at = keys.find(std::string_view(caseKey).substr(0, length));
        if (at == keys.end()) continue;
        for (const long n : at->second)
            if (const uint8_t* raw = s.peek(F_GENER, n); raw && getI16(raw + kKindAt) == 8) option = at->first;
    }
    const std::string branchEnd = option.empty() ? end : NextSiblingOf(option);
    if (const auto next = keys.lower_bound(caseEnd); next != keys.end() && next->first < end && next->first < branchEnd)
        return {{caseEnd, branchEnd}};
    return {};
}

}  // namespace

void ShiftOptionsBeforeLeft700(Context& c) {
    auto& m = c.mesa;
    const std::string option = Trim(m.OptionKey);
    if (option.empty() || !LookUp(c, ParentOf(option))) return;
    m.ParentKey = Trim(c.store.ElementBuffer.Key.str());
    const std::string caseKey = Trim(c.store.CaseBuffer.Key.str());
    const std::string trigger = Trim(m.TriggerKey);
    m.ShiftStartKey = caseKey + "1";
    m.ShiftEndKey = trigger.substr(0, std::min(trigger.size(), caseKey.size() + 1));
    // A CASE that does not hold TriggerKey (making room can find one left in
    // CaseBuffer by an earlier shift) has no option holding it, and this range
    // runs on past its options: what follows the CASE in its own branch stays
    // where it is, and the IFs the range reaches keep their sides.
    const ChartKeys chart = keysOfIfs(c);
    std::vector<KeyRange> skip;
    if (!caseKey.empty()) skip = branchAfterCase(c.store, caseKey, m.ShiftEndKey);
    shiftKeepingSidesWithTheirIfs(c, ShiftRangeLeft700, chart, std::move(skip));
    rereadCase(c);
}

void ShiftAllOptions700(Context& c) {
    auto& m = c.mesa;
    m.ParentKey = Trim(c.store.CaseBuffer.Key.str());
    if (m.ParentKey.empty()) return;
    m.ShiftStartKey = m.ParentKey + "1";
    m.ShiftEndKey = NextSiblingOf(m.ParentKey);
    if (m.BranchSide == "izquierda")
        ShiftRangeRight700(c);
    else
        ShiftRangeLeft700Guarded(c);
    rereadCase(c);
}

}  // namespace tz
