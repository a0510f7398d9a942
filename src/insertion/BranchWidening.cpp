#include "insertion/BranchWidening.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "layout/Shift.h"
#include "store/Queries.h"
#include "store/RecordBytes.h"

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

// The ranges that move [start, end) without the keys of `skip`, keeping
// every IF side with its IF: a side whose first element the range holds
// while the IF is left out (or left in the range while the IF moves) goes
// where its IF goes, and so the lines that join the two stay joined. A range
// of whole options holds whole IFs; only one that runs on past a CASE's
// options (from a CASE that making room found left in CaseBuffer by an
// earlier shift) can part a side from its IF. The range is moved in one pass
// for each part before a skipped range, one for the rest and one for each
// side it takes in, in that order; with nothing to skip or take in it is one
// pass over the whole range, as always.
std::vector<KeyRange> rangesKeepingSidesWithTheirIfs(const std::string& start, const std::string& end,
                                                     const ChartKeys& chart, std::vector<KeyRange> skip) {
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
    // The IFs the bounds name, found once for both rounds while no side is
    // left out.
    std::map<long, std::string> bounded;
    const size_t skipped = skip.size();
    chart.ifsBefore(start, 0, bounded);
    chart.ifsBefore(end, 0, bounded);
    for (const KeyRange& r : skip) {
        chart.ifsBefore(r.first, 0, bounded);
        chart.ifsBefore(r.last, 0, bounded);
    }
    for (const bool leaving : {true, false}) {
        std::map<long, std::string> ifs = bounded;
        for (size_t i = skipped; !leaving && i < skip.size(); ++i) {
            chart.ifsBefore(skip[i].first, 0, ifs);
            chart.ifsBefore(skip[i].last, 0, ifs);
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
    std::vector<KeyRange> ranges;
    std::string from = start;
    for (const KeyRange& r : skip) {
        if (r.last <= from || r.first >= end) continue;
        if (r.first > from) ranges.push_back({from, r.first});
        from = std::max(from, r.last);
    }
    ranges.push_back({from, end});
    ranges.insert(ranges.end(), takeIn.begin(), takeIn.end());
    return ranges;
}

// Whether [start, end) moves as one range, with nothing skipped or taken in.
bool movesWhole(const std::string& start, const std::string& end, const ChartKeys& chart,
                std::vector<KeyRange> skip) {
    const std::vector<KeyRange> ranges = rangesKeepingSidesWithTheirIfs(start, end, chart, std::move(skip));
    return ranges.size() == 1 && ranges[0].first == start && ranges[0].last == end;
}

// Runs `shift` over the ranges that move [ShiftStartKey, ShiftEndKey)
// without the keys of `skip`, keeping every IF side with its IF.
void shiftKeepingSidesWithTheirIfs(Context& c, void (*shift)(Context&), const ChartKeys& chart,
                                   std::vector<KeyRange> skip) {
    auto& m = c.mesa;
    for (const KeyRange& r : rangesKeepingSidesWithTheirIfs(m.ShiftStartKey, m.ShiftEndKey, chart, std::move(skip))) {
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

namespace {

// ShiftOptionsBeforeLeft700, the range passed over by `shift`.
void shiftOptionsBeforeTrigger(Context& c, void (*shift)(Context&)) {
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
    shiftKeepingSidesWithTheirIfs(c, shift, chart, std::move(skip));
    rereadCase(c);
}

}  // namespace

void ShiftOptionsBeforeLeft700(Context& c) { shiftOptionsBeforeTrigger(c, ShiftRangeLeft700); }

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

namespace {

bool foldsAllowed = true;
room::FoldCount foldsSoFar;

// A shift's profile with a step of nothing: it reads, follows and rewrites
// what the shift does, in the same order, and moves no position.
shift::ShiftProfile withoutStep(shift::ShiftProfile p) {
    p.step = 0;
    return p;
}

// The left range shift with a step of nothing.
void shiftRangeStill(Context& c) {
    static const shift::ShiftProfile still = withoutStep(shift::RangeLeft700Profile());
    shift::RunShift(c, still);
}

// A position moved 700 twips out and back (twice each way at most) ends
// where it stood: a whole number well inside single precision.
// (Whole numbers told by a cast: a number of that size converts exactly.)
bool exact(double v) { return std::fabs(v) <= 4194304.0 && static_cast<double>(static_cast<int64_t>(v)) == v; }

// exact for a position held in single precision.
bool exactFloat(float v) { return std::fabs(v) <= 4194304.0f && static_cast<float>(static_cast<int32_t>(v)) == v; }

// Whether a number already known to lie from 1 to the greatest int is a
// whole one.
bool wholeInRange(double v) { return static_cast<double>(static_cast<int64_t>(v)) == v; }

// A CASE record's key as "CASOG.DAT" holds it, without the blanks at either
// end (its other fields are read where tz::bytes::caseHead places them).
std::string_view caseKeyAt(const uint8_t* raw) {
    return trimmedView(std::string_view(reinterpret_cast<const char*>(raw), KeyText::width));
}

// Whether a CASE record's key may begin with `prefix` (trimmed, ending in no
// blank): told at once from the field's first characters where the key
// stands at the field's start, as keys are written; false only where the
// trimmed key cannot begin with it.
bool caseKeyMayBegin(const uint8_t* raw, std::string_view prefix) {
    if (prefix.empty() || prefix.size() > KeyText::width || raw[0] == ' ') return true;
    return std::memcmp(raw, prefix.data(), prefix.size()) == 0;
}

// The keys of the key order from `start` on, below `end`, as a pair of
// bounds: the keys below `end` are told by where the first one not below it
// stands, rather than by comparing each.
std::pair<ElementKeyOrder::const_iterator, ElementKeyOrder::const_iterator> keysIn(const ElementKeyOrder& keys,
                                                                                   const std::string& start,
                                                                                   const std::string& end) {
    const auto from = keys.lower_bound(start);
    return {from, end <= start ? from : keys.lower_bound(end)};
}

// Whether a CASE head of the keys [start, end) stands in "gener.DAT" after
// one of its options: what keeps passes asked `times` times from being made
// as one (see shift::PassesMerge), read from the key order alone.
bool headAfterItsOption(const WorkFiles& s, const std::string& start, const std::string& end) {
    if (!s.isOpen(F_GENER)) return true;
    const ElementKeyOrder& keys = s.elementsByKey();
    const long count = s.recordCount(F_GENER);
    // The keys of the range that begin the one looked at, shortest first: in
    // the key order a key's parent, where the range holds it, comes before
    // it, and every key between the two begins with the parent too.
    std::vector<ElementKeyOrder::const_iterator> path;
    const auto [from, stop] = keysIn(keys, start, end);
    for (auto it = from; it != stop; ++it) {
        const std::string& key = it->first;
        while (!path.empty() && !(path.back()->first.size() < key.size() &&
                                  key.compare(0, path.back()->first.size(), path.back()->first) == 0))
            path.pop_back();
        const bool headHeld = !path.empty() && path.back()->first.size() + 1 == key.size();
        const auto head = headHeld ? path.back() : keys.end();
        path.push_back(it);
        if (!headHeld) continue;
        for (const long r : it->second) {
            const uint8_t* raw = r >= 1 && r <= count ? s.peek(F_GENER, r) : nullptr;
            if (!raw || getI16(raw + bytes::element::Kind) != 8) continue;
            for (const long h : head->second)
                if (h > r && h <= count) return true;
        }
    }
    return false;
}

// Whether a canvas line stands for the index, as the passes find it.
[[gnu::always_inline]] inline Control* shownLine(Context& c, double index) {
    if (!(index >= 1 && index <= static_cast<double>(std::numeric_limits<int>::max())) || !wholeInRange(index))
        return nullptr;
    const int i = static_cast<int>(index);
    return c.scene.LINEAS.IsLoaded(i) ? &c.scene.LINEAS.items()[static_cast<size_t>(i)] : nullptr;
}

// Which of the fold's two parts each line was come to from: by whole index,
// in a table, and the rest in a set.
class LineParts {
public:
    static constexpr uint8_t kMoving = 1, kStill = 2;
    void note(double index, uint8_t part) {
        if (index >= 1 && index <= 65535 && wholeInRange(index)) {
            noteWhole(static_cast<size_t>(index), part);
        } else {
            others_[index] |= part;
            both_ = both_ || others_[index] == (kMoving | kStill);
        }
    }
    uint8_t of(double index) const {
        if (index >= 1 && index <= 65535 && wholeInRange(index)) {
            const size_t i = static_cast<size_t>(index);
            return i < whole_.size() ? whole_[i] : 0;
        }
        const auto at = others_.find(index);
        return at == others_.end() ? 0 : at->second;
    }
    bool anyInBoth() const { return both_; }
    // note for an index known to be a whole one from 1 to 65535.
    void noteWhole(size_t i, uint8_t part) {
        if (whole_.size() <= i) whole_.resize(std::max<size_t>(i + 1, 2 * whole_.size()), 0);
        const uint8_t now = whole_[i] |= part;
        both_ = both_ || now == (kMoving | kStill);
    }

private:
    bool both_ = false;
    std::vector<uint8_t> whole_;
    std::map<double, uint8_t> others_;
};

// What the passes of a fold change, as it stood before them, so that the
// fold can be taken back: the buffers, the files' positions and the lookup
// state; the element records of the CASE's options with their images and
// captions; every CASE record; and the ends of each line a pass comes to
// (told by the shift engine before it changes the line, which is all a pass
// changes of a line), with the part it was come to from.
class FoldUndo : public shift::LineReader {
public:
    uint8_t part = 0;
    LineParts parts;

    // The options [first, end) of a CASE, parted at `split`: the part held
    // still is the one before it, or (`stillBefore` false) the one from it on.
    FoldUndo(Context& c, const std::string& first, const std::string& split, const std::string& end, bool stillBefore)
        : c_(c), first_(first) {
        WorkFiles& s = c.store;
        buffers_ = Buffers{s.ElementBuffer, s.ProcessBuffer, s.IfBuffer,     s.WhileBuffer,
                           s.RepeatBuffer,  s.TerminalBuffer, s.CaseBuffer, s.CaseOptionBuffer,
                           s.ConnectorBuffer, s.ForBuffer,   s.ProcessTextBuffer};
        for (const FileNo f : kWorkFileOrder) where_.push_back({s.position(f), s.eof(f)});
        lookup_ = c.mesa;
        const ElementKeyOrder& keys = s.elementsByKey();
        // The room the last fold used is taken up again: a fold keeps every
        // element of a CASE's options, and each element a few lines.
        Spare& spare = spareRoom();
        elements_.swap(spare.elements);
        shown_.swap(spare.shown);
        lines_.swap(spare.lines);
        elements_.clear();
        shown_.clear();
        lines_.clear();
        const auto [from, stop] = keysIn(keys, first, end);
        for (auto it = from; it != stop; ++it)
            for (const long n : it->second) {
                const uint8_t* raw = s.peek(F_GENER, n);
                if (!raw) continue;
                Element& e = elements_.emplace_back();
                e.record = n;
                e.back = (it->first < split) == stillBefore;
                std::memcpy(e.bytes.data(), raw, e.bytes.size());
                const int kind = getI16(raw + kKindAt), control = getI16(raw + kControlAt),
                          caption = getI16(raw + kCaptionAt);
                auto keep = [&](ControlArray* a, int i) {
                    if (a && a->IsLoaded(i)) shown_.push_back({a, i, a->items()[static_cast<size_t>(i)].Left});
                };
                e.shownFrom = shown_.size();
                keep(c.scene.imageArray(kind), control);
                keep(kind == 2 ? &c.scene.cajatexto : &c.scene.TEXTO, caption);
                if (kind == 5) keep(&c.scene.repite, control);
                e.shownTo = shown_.size();
                // The part held still must find its places again moved out
                // and back, as it stands now.
                if (e.back && stillExact_) {
                    stillExact_ = exact(getF32(raw + kXAt));
                    for (size_t i = e.shownFrom; i < e.shownTo && stillExact_; ++i) stillExact_ = exact(shown_[i].left);
                }
            }
        // Each element leads a pass to a few lines: room for them at once.
        lines_.reserve(4 * elements_.size());
        const long cases = s.recordCount(F_CASOG);
        if (cases > 0 && s.peek(F_CASOG, 1))
            cases_.assign(s.peek(F_CASOG, 1), s.peek(F_CASOG, 1) + static_cast<size_t>(cases) * CaseRecord::Length);
        // It only reads the lines it is told of.
        shift::WatchLinesReading(this);
    }
    ~FoldUndo() override {
        shift::WatchLines(nullptr);
        Spare& spare = spareRoom();
        elements_.swap(spare.elements);
        shown_.swap(spare.shown);
        lines_.swap(spare.lines);
    }

    void before(double index, long record) override {
        // A whole index in the table's reach is told apart once for the
        // part and the canvas line.
        if (index >= 1 && index <= 65535 && wholeInRange(index)) {
            const size_t i = static_cast<size_t>(index);
            const ControlArray& lines = c_.scene.LINEAS;
            if (const uint8_t* raw = c_.store.peek(F_LINEA, record))
                seen(i, record, raw, lines.IsLoaded(static_cast<int>(i)) ? &lines.items()[i] : nullptr);
            else
                parts.noteWhole(i, part);
            return;
        }
        parts.note(index, part);
        if (const uint8_t* raw = c_.store.peek(F_LINEA, record)) keep(index, record, raw, shownLine(c_, index));
    }
    void seen(size_t whole, long record, const uint8_t* bytes, const Control* shown) override {
        parts.noteWhole(whole, part);
        keep(static_cast<double>(whole), record, bytes, shown);
    }

    // Whether every position of the part held still (the elements before
    // the moving part, their CASE heads' next columns and the lines come to
    // from that part) finds its place again moved out and back.
    // Asked where no line is come to from both parts. (The elements and the
    // lines are told as they are kept; only the CASE heads are asked here.)
    bool stillPartExact() const {
        if (!stillExact_) return false;
        for (size_t at = 0; at + CaseRecord::Length <= cases_.size(); at += CaseRecord::Length) {
            const uint8_t* raw = cases_.data() + at;
            if (exact(getF32(raw + bytes::caseHead::NextBranchX))) continue;
            const std::string_view key = caseKeyAt(raw);
            if (key >= std::string_view(first_)) {
                // Only the heads of the part held still count.
                bool back = false;
                for (const Element& e : elements_)
                    if (e.back && getI16(e.bytes.data() + kKindAt) == 7 && elementKeyOf(e) == key) back = true;
                if (back) return false;
            }
        }
        return true;
    }

    // The out lines of the CASE records with the key.
    std::vector<double> stubsOf(const std::string& caseKey) const {
        std::vector<double> out;
        for (size_t at = 0; at + CaseRecord::Length <= cases_.size(); at += CaseRecord::Length) {
            const uint8_t* raw = cases_.data() + at;
            if (caseKeyMayBegin(raw, caseKey) && caseKeyAt(raw) == caseKey)
                out.push_back(getF32(raw + bytes::caseHead::OutLine));
        }
        return out;
    }

    void takeBack() {
        shift::WatchLines(nullptr);
        WorkFiles& s = c_.store;
        WriteHold held(s);
        // Latest first, so that each line ends as it was before the first pass
        // that came to it.
        for (auto l = lines_.rbegin(); l != lines_.rend(); ++l) {
            const uint8_t* raw = s.peek(F_LINEA, l->record);
            if (!raw) continue;
            uint8_t bytes[ConnectorRecord::Length];
            std::memcpy(bytes, raw, sizeof bytes);
            putF32(bytes + kLineX1At, l->x1);
            putF32(bytes + kLineX2At, l->x2);
            s.putBytes(F_LINEA, l->record, bytes);
            if (Control* shown = l->shown ? shownLine(c_, l->index) : nullptr) {
                shown->X1 = l->sx1;
                shown->X2 = l->sx2;
            }
        }
        for (const Element& e : elements_) {
            const uint8_t* raw = s.peek(F_GENER, e.record);
            if (raw && std::memcmp(raw, e.bytes.data(), e.bytes.size()) != 0) s.putBytes(F_GENER, e.record, e.bytes.data());
        }
        for (const Shown& k : shown_) k.array->items()[static_cast<size_t>(k.index)].Left = k.left;
        for (long n = 1; static_cast<size_t>(n) * CaseRecord::Length <= cases_.size(); ++n) {
            const uint8_t* was = cases_.data() + static_cast<size_t>(n - 1) * CaseRecord::Length;
            const uint8_t* raw = s.peek(F_CASOG, n);
            if (raw && std::memcmp(raw, was, CaseRecord::Length) != 0) s.putBytes(F_CASOG, n, was);
        }
        std::tie(s.ElementBuffer, s.ProcessBuffer, s.IfBuffer, s.WhileBuffer, s.RepeatBuffer, s.TerminalBuffer,
                 s.CaseBuffer, s.CaseOptionBuffer, s.ConnectorBuffer, s.ForBuffer, s.ProcessTextBuffer) = buffers_;
        size_t i = 0;
        for (const FileNo f : kWorkFileOrder) {
            const auto [position, atEnd] = where_[i++];
            s.file(f).rewind();
            if (atEnd) {
                uint8_t past[300];
                s.file(f).read(s.recordCount(f) + 1, past);
            }
            s.setPosition(f, position);
        }
        static_cast<LookupState&>(c_.mesa) = lookup_;
    }

private:
    // Keeps a line told of, its record's bytes at `raw`, its canvas line
    // `shown` (null: none), as it stands before the pass changes it.
    [[gnu::always_inline]] void keep(double index, long record, const uint8_t* raw, const Control* shown) {
        Line& l = lines_.emplace_back();
        l.record = record;
        l.index = index;
        l.x1 = getF32(raw + kLineX1At);
        l.x2 = getF32(raw + kLineX2At);
        if (shown) {
            l.shown = true;
            l.sx1 = shown->X1;
            l.sx2 = shown->X2;
        }
        // A line come to from the part held still is one that part's steps
        // out and back would move; one come to from both parts gives way
        // anyway, whatever its ends. (A canvas end equal to its record's is
        // as whole as that one.)
        if (part == LineParts::kStill && stillExact_)
            stillExact_ = exactFloat(l.x1) && exactFloat(l.x2) &&
                          (!l.shown || ((l.sx1 == l.x1 || exact(l.sx1)) && (l.sx2 == l.x2 || exact(l.sx2))));
    }

    // Where the records hold what a pass moves: an element's X, kind,
    // control and caption; a line's two ends.
    static constexpr size_t kXAt = 55, kKindAt = 63, kControlAt = 65, kCaptionAt = 71;
    static constexpr size_t kLineX1At = 114, kLineX2At = 122;

    struct Shown {
        ControlArray* array;
        int index;
        double left;
    };
    struct Element {
        long record = 0;
        bool back = false;  // in the part held still
        std::array<uint8_t, ElementRecord::Length> bytes;
        size_t shownFrom = 0, shownTo = 0;  // its controls in shown_
    };
    static std::string_view elementKeyOf(const Element& e) {
        return trimmedView(std::string_view(reinterpret_cast<const char*>(e.bytes.data()), KeyText::width));
    }
    struct Line {
        long record = 0;
        double index = 0;
        float x1 = 0, x2 = 0;
        bool shown = false;
        double sx1 = 0, sx2 = 0;  // the canvas line's ends, where one is shown
    };
    using Buffers = std::tuple<ElementRecord, ProcessRecord, ConditionRecord, ConditionRecord, RepeatRecord,
                               TerminalRecord, CaseRecord, CaseOptionRecord, ConnectorRecord, ConditionRecord,
                               ProcessTextRecord>;
    // The room of the last fold's lists, kept for the next one (a fold made
    // while another lives takes whatever is left).
    struct Spare {
        std::vector<Element> elements;
        std::vector<Shown> shown;
        std::vector<Line> lines;
    };
    static Spare& spareRoom() {
        static Spare spare;
        return spare;
    }
    Context& c_;
    std::string first_;
    bool stillExact_ = true;  // every position of the part held still met so far
    Buffers buffers_;
    std::vector<std::pair<long, bool>> where_;
    LookupState lookup_;
    std::vector<Element> elements_;
    std::vector<Shown> shown_;
    std::vector<uint8_t> cases_;
    std::vector<Line> lines_;
};

}  // namespace

void room::FoldOutAndBack(bool allowed) { foldsAllowed = allowed; }
room::FoldCount room::OutAndBackFolds() { return foldsSoFar; }

namespace {

// The right range shift with a step of nothing, as shiftRangeStill is to the
// left one.
void shiftRangeStillRight(Context& c) {
    static const shift::ShiftProfile still = withoutStep(shift::RangeRight700Profile());
    shift::RunShift(c, still);
}

// Whether a guarded left pass over the options of the CASE from `from` on
// would hold back the next option column of one of their CASE heads, which
// the right pass then moves: a head standing directly in an option, after
// TriggerKey, with options of its own. Every CASE record of such a key is
// asked, whichever the pass finds.
bool guardHoldsAColumn(const WorkFiles& s, const std::string& caseKey, const std::string& from,
                       const std::string& end, std::string_view trigger) {
    const long cases = s.recordCount(F_CASOG);
    for (long n = 1; n <= cases; ++n) {
        const uint8_t* raw = s.peek(F_CASOG, n);
        if (!raw || !caseKeyMayBegin(raw, caseKey)) continue;
        const std::string_view key = caseKeyAt(raw);
        if (key < std::string_view(from) || key >= std::string_view(end) || key.size() != caseKey.size() + 2) continue;
        if (key.compare(0, caseKey.size(), caseKey) == 0 && key > trigger && getI16(raw + bytes::caseHead::BranchCount) >= 1)
            return true;
    }
    return false;
}

// The two folds of making room: the options of the CASE in CaseBuffer are
// parted at the one that holds TriggerKey; one part goes out and back, `times`
// x 700 each way, the other moves. `backBefore`: the options before the
// trigger's go right and back left, the rest moves right (every option
// right, then those before the trigger's left). Otherwise every option goes
// left (guarded), then the trigger's and the later ones right: those go out
// and back, the options before the trigger's move left.
bool foldAtTrigger(Context& c, int times, bool backBefore) {
    if (!foldsAllowed) return false;
    auto& m = c.mesa;
    WorkFiles& s = c.store;
    const std::string caseKey = Trim(s.CaseBuffer.Key.str());
    const std::string trigger = Trim(m.TriggerKey);
    if (caseKey.empty() || trigger.size() <= caseKey.size() || trigger.compare(0, caseKey.size(), caseKey) != 0)
        return false;
    const std::string option = trigger.substr(0, caseKey.size() + 1);
    const std::string first = caseKey + "1", end = NextSiblingOf(caseKey);
    const ElementKeyOrder& keys = s.elementsByKey();
    // (An option key below the first one, as a damaged chart may hold, parts
    // nothing: the passes would reach keys that the CASE's options do not.)
    if (!keys.count(caseKey) || option < first || !(option < end)) return false;
    const auto before = keys.lower_bound(first);
    const bool anyBefore = before != keys.end() && before->first < option;
    const auto from = keys.lower_bound(option);
    const bool anyFrom = from != keys.end() && from->first < end;
    if (!(backBefore ? anyBefore : anyFrom)) return false;
    if (!backBefore) {
        // The fold keeps what both parts' passes change and reads the part
        // held still once more: it pays only where that part holds at least
        // as many elements as the part that moves.
        size_t moving = 0, still = 0;
        for (auto it = before; it != from; ++it) moving += it->second.size();
        for (auto it = from, stop = keysIn(keys, option, end).second; it != stop; ++it) still += it->second.size();
        if (still < moving) return false;
    }
    // The part going out and back is one range, its IF sides with their
    // IFs, and none of its CASE heads stands after one of its options in
    // "gener.DAT" (the passes out and back would leave that option's segment
    // reaching where the head stood between them). The options before the
    // trigger's are moved by a range of their own that runs on past no
    // CASE's options; the rest, too, keep their sides with their IFs.
    const ChartKeys chart = keysOfIfs(c);
    if (backBefore && (!branchAfterCase(s, caseKey, option).empty() || !movesWhole(first, option, chart, {})))
        return false;
    if (!movesWhole(option, end, chart, {})) return false;
    if (!backBefore && guardHoldsAColumn(s, caseKey, option, end, trigger)) return false;
    if (backBefore ? headAfterItsOption(s, first, option) : headAfterItsOption(s, option, end)) return false;

    // The part that moves, then the part that would go out and back, read
    // and rewritten as the pass back reads it and moved by nothing.
    FoldUndo undo(c, first, option, end, backBefore);
    undo.part = LineParts::kMoving;
    if (backBefore) {
        m.OptionKey = option;
        shift::RepeatedPasses passes(times);
        ShiftOptionsFromRight700(c);
    } else {
        m.ParentKey = caseKey;
        m.ShiftStartKey = first;
        m.ShiftEndKey = option;
        shift::RepeatedPasses passes(times);
        ShiftRangeLeft700Guarded(c);
    }
    undo.part = LineParts::kStill;
    {
        shift::RepeatedPasses passes(1);
        if (backBefore) {
            shiftOptionsBeforeTrigger(c, shiftRangeStill);
        } else {
            m.OptionKey = option;
            shiftOptionsOfKey(c, true, shiftRangeStillRight);
        }
    }
    // Identical to the passes out and back when no line is reached from both
    // parts, the CASE's stub (which every option's segment reaches) from
    // neither, and every position of the part held still is one that the
    // steps out and back bring back.
    bool same = !undo.parts.anyInBoth() && undo.stillPartExact();
    for (const double stub : undo.stubsOf(caseKey)) same = same && undo.parts.of(stub) == 0;
    if (same) {
        ++foldsSoFar.made;
        return true;
    }
    undo.takeBack();
    ++foldsSoFar.takenBack;
    return false;
}

}  // namespace

bool ShiftOptionsFromTriggerOnly(Context& c, int times) { return foldAtTrigger(c, times, true); }
bool ShiftOptionsBeforeTriggerOnly(Context& c, int times) { return foldAtTrigger(c, times, false); }

}  // namespace tz
