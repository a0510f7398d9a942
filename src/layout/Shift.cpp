// The shift engine and its seven profiles.
#include "layout/Shift.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "store/Queries.h"

namespace tz {
namespace shift {

namespace {

constexpr Link A = Link::Always;
constexpr Link N = Link::Numbered;
constexpr Link M = Link::Marked;

// Per-kind tag of the kind file lookup (index = ElementRecord.Kind).
const char* const kKindTags[10] = {"", "", "tr", "if", "wh", "re", "in", "ca", "op", "po"};
// Per kind (2 .. 9), its kind file as kindFile names it, read once.
const std::array<FileNo, 10> kKindFiles = [] {
    std::array<FileNo, 10> files{};
    for (int kind = 0; kind < 10; ++kind) files[static_cast<size_t>(kind)] = static_cast<FileNo>(kindFile(kind));
    return files;
}();

// The right range shift: the base every other profile is written against.
ShiftProfile baseProfile(const char* name, float step, Selection sel) {
    ShiftProfile p{};
    p.name = name;
    p.step = step;
    p.selection = sel;
    p.boxOut = {Test::Positive, 2, {M}};
    p.ifTrue = {Test::Positive, 4, {A, N, N}};
    p.ifFalse = {Test::Positive, 4, {A, N, N}};
    p.ifJoin = {Test::Positive, 3, {N, N}};
    p.loopTrue = {Test::Positive, 1, {}};
    p.loopJoin = {Test::Positive, 4, {A, A, A}};
    p.whileFalse = {Test::None, 5, {A, A, N, M}};
    p.lineAfterWhile = true;
    p.forFalse = {Test::None, 5, {A, A, N, M}};
    p.repeatBody = {Test::Positive, 1, {}};
    // An exit line that goes on to an IF's meeting line ("**" and its index)
    // takes that line along: chain 2, marked, for the REPEAT and the CASE head.
    p.repeatExit = {Test::None, 2, {M}};
    p.repeatClose = {Test::None, 4, {A, A, A}};
    p.caseOut = {Test::Positive, 1, {}};
    p.caseExit = {Test::Positive, 2, {M}};
    p.optionIn = {Test::None, 1, {}};
    p.spanOptionSegment = true;
    p.optionOut = {Test::None, 1, {}};
    p.optionClose = {Test::Positive, 2, {A}, NextFrom::IndexPlusOne};
    p.columnRule = ColumnRule::TriggerOrAtLeast;
    return p;
}

// The side and prefix shifts move a CASE option's entry segment rigidly, as
// the second line of its entry chain, named in the entry line's owner text.
void entrySegmentMoves(ShiftProfile& p, Link rule) {
    p.optionIn = {Test::None, 2, {rule}, NextFrom::OwnerKey};
    p.spanOptionSegment = false;
}

ShiftProfile makeRange(const char* name, float step) { return baseProfile(name, step, Selection::Range); }

ShiftProfile makeGuarded() {
    ShiftProfile p = baseProfile("ShiftRangeLeft700Guarded", -700.0f, Selection::Range);
    p.columnRule = ColumnRule::Guarded;
    return p;
}

ShiftProfile makeSideRight() {
    ShiftProfile p = baseProfile("ShiftSideRangeRight700", 700.0f, Selection::Range);
    p.boxOut.test = Test::None;
    p.whileFalse = {Test::None, 6, {A, A, N, M, N}};
    p.lineAfterWhile = false;
    p.forFalse.test = Test::Positive;
    p.repeatExit.test = Test::Positive;
    entrySegmentMoves(p, M);
    p.columnRule = ColumnRule::AskBranchSide;
    return p;
}

ShiftProfile makeSideLeft() {
    ShiftProfile p = baseProfile("ShiftSideRangeLeft700", -700.0f, Selection::Range);
    p.boxOut.test = Test::None;
    p.forFalse.test = Test::Positive;
    p.repeatExit.test = Test::Positive;
    entrySegmentMoves(p, M);
    p.columnRule = ColumnRule::TrimmedSide;
    return p;
}

ShiftProfile makePrefix(const char* name, float step, ColumnRule rule) {
    ShiftProfile p = baseProfile(name, step, Selection::Prefix);
    p.forFalse.test = Test::Positive;
    p.repeatExit.test = Test::Positive;
    p.optionOut.test = Test::Positive;
    entrySegmentMoves(p, A);
    p.columnRule = rule;
    return p;
}

// ---- the canvas ------------------------------------------------------------

// A key field's text without the blanks at either end. The padding of a key
// is passed eight blanks at a time: a pass reads the key of every element it
// moves.
std::string_view trimmedKeyAt(const uint8_t* rec) {
    static constexpr char kBlanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    const char* k = reinterpret_cast<const char*>(rec);
    size_t b = 0, e = KeyText::width;
    while (e >= 8 && std::memcmp(k + e - 8, kBlanks, 8) == 0) e -= 8;
    while (b < e && k[b] == ' ') ++b;
    while (e > b && k[e - 1] == ' ') --e;
    return std::string_view(k + b, e - b);
}

// Where a connector record holds its next link and its two X ends.
constexpr size_t kNextLinkAt = 59, kX1At = 114, kX2At = 122;

// The link or owner text of a line as LinkNumber reads it: all its characters.
std::string_view linkText(const KeyText& t) { return std::string_view(t.b.data(), KeyText::width); }


// Moves a control sideways; a control that is not loaded is passed over (the
// records still move, and a rebuild from them places the control).
[[gnu::always_inline]] inline void moveLeft(ControlArray& a, int index, const ShiftPass& pass) {
    if (a.IsLoaded(index)) {
        double& left = a.items()[static_cast<size_t>(index)].Left;
        left = pass.moved(left);
    }
}

// Whether a number already known to lie from 1 to the greatest int is a
// whole one.
inline bool wholeInRange(double v) { return static_cast<double>(static_cast<int64_t>(v)) == v; }

// The LINEAS element of a line index, or nullptr when none is loaded there.
[[gnu::always_inline]] inline Control* sceneLine(Context& c, double index) {
    if (!(index >= 1 && index <= static_cast<double>(std::numeric_limits<int>::max()))) return nullptr;
    if (!wholeInRange(index)) return nullptr;
    int i = static_cast<int>(index);
    return c.scene.LINEAS.IsLoaded(i) ? &c.scene.LINEAS.items()[static_cast<size_t>(i)] : nullptr;
}

// A link or owner text, all its characters.
bool isMarked(std::string_view t) { return t.size() >= 2 && t[0] == '*' && t[1] == '*'; }

bool linkAllows(Link rule, bool marked, double number) {
    switch (rule) {
        case Link::Always: return true;
        case Link::Numbered: return number > 0;
        case Link::Marked: return marked && number > 0;
    }
    return false;
}
bool linkAllows(Link rule, std::string_view text, double number) { return linkAllows(rule, isMarked(text), number); }

bool inPlace = true;
LineWatch* lineWatch = nullptr;
// Whether the watch only reads (see WatchLinesReading), and then the watch.
bool watchReadsOnly = false;
LineReader* lineReader = nullptr;
// How many times the watch has been told of a line: code of the caller's
// that may change anything, the keys a pass selects by too.
long watchTold = 0;
// Bumped wherever the lines a chain has at hand may have changed under it:
// at each pass's start, after the watch, where a table of lines is made or
// asked (see LinesAtHand).
uint64_t linesMayChange = 0;
void tellWatch(double index, long record) {
    // A watch that only reads changes nothing a pass has at hand.
    if (watchReadsOnly) return lineWatch->before(index, record);
    ++watchTold;
    lineWatch->before(index, record);
    ++linesMayChange;
}

// The numbers of the line records' link texts (and of their owner texts) as
// LinkNumber reads them, with whether they are marked, kept by record number
// together with the text each was read from. A pass follows the chains the
// passes before it followed, over texts that a sideways move never changes:
// a step compares the text it meets with the one kept, seven words, and
// reads it afresh only where it differs.
class LinkNumbers {
public:
    struct Parsed {
        double number;
        bool marked;
    };
    // The link text of 55 characters at `text`, held by line record `record`.
    [[gnu::always_inline]] Parsed of(long record, const char* text) {
        if (record >= 1 && static_cast<size_t>(record) < held_.size()) {
            const Held& h = held_[static_cast<size_t>(record)];
            if (h.read && sameText(h.words, text)) return h.link;
        }
        return readAndKeep(record, text);
    }

private:
    static constexpr int kWords = 7;  // 55 characters: six words and the last eight
    static constexpr long kMostRecords = 1L << 20;
    static uint64_t wordAt(const char* text, int n) {
        uint64_t w;
        std::memcpy(&w, text + (n < kWords - 1 ? 8 * n : KeyText::width - 8), 8);
        return w;
    }
    static bool sameText(const uint64_t (&w)[kWords], const char* text) {
        return ((w[0] ^ wordAt(text, 0)) | (w[1] ^ wordAt(text, 1)) | (w[2] ^ wordAt(text, 2)) |
                (w[3] ^ wordAt(text, 3)) | (w[4] ^ wordAt(text, 4)) | (w[5] ^ wordAt(text, 5)) |
                (w[6] ^ wordAt(text, 6))) == 0;
    }
    [[gnu::noinline]] Parsed readAndKeep(long record, const char* text) {
        const std::string_view t(text, KeyText::width);
        const Parsed link{LinkNumber(t), isMarked(t)};
        if (record >= 1 && record <= kMostRecords) {
            const size_t i = static_cast<size_t>(record);
            if (i >= held_.size()) held_.resize(std::max(i + 1, held_.size() + held_.size() / 2));
            Held& h = held_[i];
            for (int n = 0; n < kWords; ++n) h.words[n] = wordAt(text, n);
            h.link = link;
            h.read = true;
        }
        return link;
    }
    struct Held {
        uint64_t words[kWords];
        Parsed link;
        bool read = false;
    };
    std::vector<Held> held_;
};
LinkNumbers nextLinks, ownerLinks;

// What the passes have moved since the program started.
MovedCount moved;

// Where records hold what an in-place move reads: an element's X, kind,
// control and caption; a box's out line; an IF's, WHILE's or FOR's true, false
// and join lines; a REPEAT's body, exit and close lines and its UNTIL's Y.
constexpr size_t kElementXAt = 55, kElementKindAt = 63, kElementControlAt = 65, kElementRecordAt = 67,
                 kElementCaptionAt = 71;
constexpr size_t kBoxOutAt = 261;
constexpr size_t kCondTrueAt = 133, kCondFalseAt = 137, kCondJoinAt = 141;
constexpr size_t kRepeatBodyAt = 59, kRepeatExitAt = 71, kRepeatCloseAt = 75, kRepeatUntilYAt = 79;
constexpr size_t kLineOwnerAt = 4;
constexpr size_t kOptionInAt = 87, kOptionOutAt = 91, kOptionCloseAt = 95;
constexpr size_t kCaseBranchesAt = 70, kCaseOutAt = 80, kCaseExitAt = 84, kCaseColumnAt = 94;

// Puts the reads the pass left pending into the buffers, as reading each
// record into its buffer at once would have left them: the records read
// have not changed since, but by the pass's own rewrite of an element's X or
// a line's X1 and X2, made before.
void settlePending(Context& c, ShiftPass& pass) {
    ShiftPass::Pending& d = pass.pending;
    WorkFiles& s = c.store;
    if (d.element) s.get(F_GENER, d.element);
    for (long f = 0; f < 12; ++f)
        if (d.kindRecord[f]) s.get(static_cast<FileNo>(f), d.kindRecord[f]);
    if (d.line) s.get(F_LINEA, d.line);
    if (d.keyOf) {
        const std::string_view key = trimmedKeyAt(s.peek(F_GENER, d.keyOf));
        c.mesa.KindRecordKey.assign(key.data(), key.size());
    }
    if (d.tag) c.mesa.KindTag = d.tag;
    d = ShiftPass::Pending{};
}

// Rewrites record n of file f sideways, the float at `at1` set to v1 and the
// one at `at2` to v2 (the same field twice for one). A pass of no step moves
// nothing: it sets what it sets (an option's segment, a zero that was
// negative) and leaves a record whose bytes stay as they are unwritten, so
// that a reader following the writes is not sent to it.
// Made where it is called, so that the file and the fields, known there, are
// taken as known by the write.
// `now`, when given, is where record n lies.
[[gnu::always_inline]] inline void rewriteSideways(WorkFiles& s, const ShiftPass& pass, FileNo f, long n, size_t at1,
                                                   float v1, size_t at2, float v2, const uint8_t* now = nullptr) {
    if (pass.step == 0) {
        if (!now) now = s.peek(f, n);
        if (now && std::bit_cast<uint32_t>(getF32(now + at1)) == std::bit_cast<uint32_t>(v1) &&
            std::bit_cast<uint32_t>(getF32(now + at2)) == std::bit_cast<uint32_t>(v2))
            return;
    }
    s.putFloatsSideways(f, n, at1, v1, at2, v2);
}
[[gnu::always_inline]] inline void rewriteSideways(WorkFiles& s, const ShiftPass& pass, FileNo f, long n, size_t at,
                                                   float v) {
    rewriteSideways(s, pass, f, n, at, v, at, v);
}
// A line's X ends rewritten, the record's bytes at `now`: the write made here
// whole, with the file and its fields known, as a chain makes it line after
// line.
[[gnu::flatten]] void rewriteLineEnds(WorkFiles& s, const ShiftPass& pass, long n, const uint8_t* now, float x1,
                                      float x2) {
    rewriteSideways(s, pass, F_LINEA, n, kX1At, x1, kX2At, x2, now);
}

// The first record of "LINEA.DAT" with each whole line index (0: none), kept
// from pass to pass: a pass moves lines sideways only, and an insertion adds
// lines at the file's end, so the table holds while the file's keys (a
// line's index is its key) stay as they were, once the lines added since are
// put in.
struct LineTable {
    const RecordFile* file = nullptr;
    uint64_t epoch = 0;
    long count = 0;  // the records it was made of
    std::vector<int32_t> at;

    // Puts records from..to in, each where no record before it stands.
    void add(const RecordFile& f, long from, long to) {
        const size_t length = static_cast<size_t>(f.recordLength());
        const uint8_t* first = to >= 1 ? f.peek(1) : nullptr;
        for (long n = from; n <= to; ++n) {
            const float v = getF32(first + length * static_cast<size_t>(n - 1));
            if (!(v >= 1 && v <= 65535 && wholeInRange(v))) continue;
            const size_t i = static_cast<size_t>(v);
            if (i >= at.size()) at.resize(i + 1, 0);
            if (at[i] == 0) at[i] = static_cast<int32_t>(n);
        }
        count = to;
    }
};

LineTable lineTable;

// lineRecord where the table of lines is not known to hold: it is made or
// brought up to date, or the file's index is asked.
[[gnu::noinline]] long lineRecordMadeOrAsked(const WorkFiles& s, ShiftPass& pass, double index,
                                             const uint8_t** bytes) {
    ++linesMayChange;
    if (!s.isOpen(F_LINEA)) return 0;
    const RecordFile& f = s.file(F_LINEA);
    if (!inPlace || !(index >= 1 && index <= 65535) || !wholeInRange(index)) return f.firstWithValue(index);
    const long count = f.recordCount();
    LineTable& table = lineTable;
    const uint64_t epoch = s.keyEpoch(F_LINEA);
    const bool kept = epoch != 0 && table.file == &f && table.epoch == epoch && table.count <= count;
    // A pass that moves a few lines of many asks the file's index for each;
    // a new table, read straight through the records, pays for itself once a
    // pass has asked for one line in a hundred and twenty-eight (an answer of
    // the index costs more than a hundred records read in a row).
    if (!kept && ++pass.linesAsked <= count / 128) return f.firstWithValue(index);
    if (!kept) {
        // The table reaches the greatest index there is (an index beyond it
        // names no line), so that a small chart's pass does not clear room
        // for 65535 lines.
        table.file = &f;
        table.epoch = epoch;
        table.at.assign(static_cast<size_t>(std::min<long>(count, 65535)) + 1, 0);
        table.add(f, 1, count);
    } else if (table.count < count) {
        table.add(f, table.count + 1, count);
    }
    const size_t i = static_cast<size_t>(index);
    const long at = i < table.at.size() ? table.at[i] : 0;
    // Should a line have changed its own index unseen, the file's index
    // answers.
    if (at == 0) return 0;
    const uint8_t* rec = f.peek(at);
    if (static_cast<double>(getF32(rec)) != index) return f.firstWithValue(index);
    if (bytes) *bytes = rec;
    return at;
}

// The first record of "LINEA.DAT" whose index is `index`, as the file's
// index tells it; 0 when there is none. Where the table of lines named it,
// its bytes in `bytes`, when asked for. A chain asks for line after line:
// where the table holds for the file as it is now (no key changed, no line
// added since it was made) and the index lies in it, it answers at once.
[[gnu::always_inline]] inline long lineRecord(const WorkFiles& s, ShiftPass& pass, double index,
                                              const uint8_t** bytes = nullptr) {
    const LineTable& table = lineTable;
    if (inPlace && index >= 1 && index <= 65535) {
        const size_t i = static_cast<size_t>(index);
        const RecordFile& f = s.file(F_LINEA);
        if (static_cast<double>(i) == index && i < table.at.size() && table.file == &f && f.isOpen() &&
            table.epoch == s.keyEpoch(F_LINEA) && table.epoch != 0 && table.count == f.recordCount()) {
            const long at = table.at[i];
            if (at == 0) return 0;
            const uint8_t* rec = f.peek(at);
            if (static_cast<double>(getF32(rec)) == index) {
                if (bytes) *bytes = rec;
                return at;
            }
        }
    }
    return lineRecordMadeOrAsked(s, pass, index, bytes);
}

// FindConnectorByIndex for `index`, the record found through the pass's
// table of lines.
void findLine(Context& c, ShiftPass& pass, double index) {
    c.mesa.SearchLineIndex = index;
    WorkFiles& s = c.store;
    const long at = lineRecord(s, pass, index);
    if (at >= 1 && at <= s.recordCount(F_LINEA)) {
        s.get(F_LINEA, at);
        c.mesa.Found = 1;
    } else {
        FindConnectorByIndex(c);
    }
}

// Moves the connector whose record ConnectorBuffer holds (record number recNo)
// by the step, on the canvas and in the file; at most once per pass.
void moveFoundLine(Context& c, ShiftPass& pass, double index, long recNo) {
    if (!pass.linesDone.insert(index)) return;
    ++moved.lines;
    if (lineWatch) tellWatch(index, recNo);
    if (Control* line = sceneLine(c, index)) {
        line->X1 = pass.moved(line->X1);
        line->X2 = pass.moved(line->X2);
    }
    ConnectorRecord& rec = c.store.ConnectorBuffer;
    rec.X1 = pass.moved(rec.X1);
    rec.X2 = pass.moved(rec.X2);
    c.store.putSideways(F_LINEA, recNo);
}

// One field's chain, started only when its test allows.
ChainResult fieldChain(Context& c, ShiftPass& pass, double value, const ChainShape& shape) {
    if (shape.test == Test::Positive && !(value > 0)) return {};
    return MoveConnectorChain(c, pass, value, shape);
}

// The lines grouped by owner, kept from one pass to the next: a layout step
// makes pass after pass that move lines sideways only, and an insertion adds
// lines after the others, while grouping ten thousand lines afresh costs more
// than the pass. The grouping is brought in step with the file's lines, so
// it holds for any chart (see LinesByOwner::refresh); while the file's shape
// stays as it was when it was last brought in step, no record has changed
// but by its X ends, and that is passed over. The plain reading keeps a
// grouping of its own and brings it in step every time.
const LinesByOwner& linesByOwnerOf(const WorkFiles& s) {
    static std::optional<LinesByOwner> kept, keptPlain;
    static uint64_t keptShape = 0;
    std::optional<LinesByOwner>& held = inPlace ? kept : keptPlain;
    const uint64_t shape = s.file(F_LINEA).shape();
    if (!held) held.emplace(s);
    else if (!inPlace || shape == 0 || shape != keptShape) held->refresh(s);
    if (inPlace) keptShape = shape;
    return *held;
}

// The last line of a closed WHILE when its false path stops after three lines:
// the first connector the WHILE owns with an index above its false line.
void moveLineAfterWhile(Context& c, ShiftPass& pass) {
    c.mesa.LineOwnerKey = c.store.WhileBuffer.Key.str();
    // A pass moves lines sideways only: the lines of each owner stay where
    // they are in the file, so they are grouped once for the whole pass.
    if (!pass.linesByOwner) pass.linesByOwner = &linesByOwnerOf(c.store);
    pass.linesByOwner->findLineAfterWhile(c);
    if (c.mesa.Found != 1) return;
    double index = c.store.ConnectorBuffer.LineIndex;
    c.mesa.SearchLineIndex = index;
    moveFoundLine(c, pass, index, c.store.position(F_LINEA) - 1);
}

// The column rules that read nothing but keys and the head's options.
bool keysDecideColumn(ColumnRule rule) {
    return rule == ColumnRule::TriggerOrAtLeast || rule == ColumnRule::Guarded || rule == ColumnRule::StrictlyAbove;
}
// Those rules: K the head's key without blanks at either end, P the parent
// key as the caller left it (blanks and all), T the trigger key without
// blanks at either end.
bool columnByKeys(ColumnRule rule, std::string_view K, std::string_view P, std::string_view T, int branchCount) {
    const std::string_view G = K.substr(0, K.size() >= 2 ? K.size() - 2 : 0);
    switch (rule) {
        case ColumnRule::TriggerOrAtLeast: return K == T || G >= P;
        case ColumnRule::Guarded: return K == T || G > P || (G == P && (K < T || branchCount < 1));
        case ColumnRule::StrictlyAbove: return G > P;
        default: return false;
    }
}

// Whether a moved CASE head takes its next option column along. ElementBuffer
// holds the head's record (record number r of "gener.DAT"), cr its CaseRecord.
bool columnMoves(Context& c, const ShiftProfile& p, const CaseRecord& cr, long r) {
    const std::string K = cr.Key.trimmed();
    const std::string& P = c.mesa.ParentKey;  // as the caller left it, blanks and all
    const bool insertingCase = c.g.StructureToInsert == 7;
    if (keysDecideColumn(p.columnRule))
        return columnByKeys(p.columnRule, K, P, trimmedView(c.mesa.TriggerKey), cr.BranchCount);
    const std::string G = GrandparentKey(K);
    switch (p.columnRule) {
        case ColumnRule::TrimmedSide: {
            const std::string raw = cr.Key.str();
            const size_t n = K.size() >= 2 ? K.size() - 2 : 0;
            const std::string g = trimBlanks(raw.substr(0, n));
            const std::string pt = trimBlanks(P);
            if (g < pt) return false;
            if (g > pt) return true;
            return insertingCase && cr.BranchCount == 0;
        }
        case ColumnRule::AskBranchSide: {
            if (G < P) return false;
            if (G > P) return true;
            // The head stands directly on a side of the IF at ParentKey (or in an
            // option): ask on which IF side it lies.
            c.mesa.SavedBranchSide = c.mesa.BranchSide;
            c.mesa.AltKindRecordKey = c.store.ElementBuffer.Key.str();
            c.mesa.BranchSide.clear();
            FindBranchSide(c);
            c.mesa.SearchKey = c.mesa.AltKindRecordKey;
            FindElementByKey(c);
            // The pass goes on after the head's own record, found by its number:
            // a second element with the same key must not send it back.
            c.store.get(F_GENER, r);
            const bool moves = c.mesa.BranchSide == "derecha" || (cr.BranchCount == 0 && insertingCase);
            c.mesa.BranchSide = c.mesa.SavedBranchSide;
            return moves;
        }
        default: break;  // the rules of keys alone, answered above
    }
    return false;
}

void processCaseHead(Context& c, const ShiftProfile& p, ShiftPass& pass, long r) {
    const CaseRecord cr = c.store.CaseBuffer;
    const long caseRecNo = c.store.position(F_CASOG) - 1;
    fieldChain(c, pass, cr.OutLine, p.caseOut);
    fieldChain(c, pass, cr.ExitLine, p.caseExit);
    const bool moves = columnMoves(c, p, cr, r);
    c.store.CaseBuffer = cr;
    if (!moves) return;
    c.store.CaseBuffer.NextBranchX = pass.moved(cr.NextBranchX);
    c.store.put(F_CASOG, caseRecNo);
}

void processOption(Context& c, const ShiftProfile& p, ShiftPass& pass) {
    const CaseOptionRecord opt = c.store.CaseOptionBuffer;
    ChainResult in = fieldChain(c, pass, opt.InLine, p.optionIn);
    if (p.spanOptionSegment && in.linesFound > 0) {
        Control* line = sceneLine(c, opt.InLine);
        double v = line ? line->X1 : in.first.X1;
        SpanOptionBranchSegment(c, pass, in.first, v);
    }
    fieldChain(c, pass, opt.OutLine, p.optionOut);
    fieldChain(c, pass, opt.CloseLine, p.optionClose);
}

// WHILE (kind 4) and FOR (kind 9): the false path only of a closed loop.
void processLoop(Context& c, const ShiftProfile& p, ShiftPass& pass, const ConditionRecord& cond, bool isWhile) {
    fieldChain(c, pass, cond.TrueLine, p.loopTrue);
    fieldChain(c, pass, cond.JoinLine, p.loopJoin);
    if (!(cond.JoinLine > 0)) return;
    ChainResult f = fieldChain(c, pass, cond.FalseLine, isWhile ? p.whileFalse : p.forFalse);
    if (isWhile && p.lineAfterWhile && f.failedRuleAt == 4) moveLineAfterWhile(c, pass);
}

void processElement(Context& c, const ShiftProfile& p, ShiftPass& pass, long r) {
    ElementRecord& e = c.store.ElementBuffer;
    const std::string_view key = trimmedKeyAt(reinterpret_cast<const uint8_t*>(e.Key.b.data()));
    c.mesa.KindRecordKey.assign(key.data(), key.size());
    const int kind = e.Kind;
    if (kind < 2 || kind > 9) return;
    c.mesa.KindTag = kKindTags[kind];
    // The kind record as FindKindRecord finds it: the first of the kind's
    // file with the element's key, asked of the file's index.
    WorkFiles& s = c.store;
    const FileNo kf = static_cast<FileNo>(kindFile(kind));
    const long kr = s.isOpen(kf) && !key.empty() ? s.firstWithKey(kf, key, e.RecordNumber) : 0;
    if (kr >= 1 && kr <= s.recordCount(kf)) {
        s.get(kf, kr);
        c.mesa.Found = 1;
    } else {
        FindKindRecord(c);
    }
    const bool found = c.mesa.Found == 1;
    if (kind == 6) return;

    ControlArray& caption = kind == 2 ? c.scene.cajatexto : c.scene.TEXTO;
    const int controlIndex = e.ControlIndex, captionIndex = e.CaptionIndex;
    moveLeft(*c.scene.imageArray(kind), controlIndex, pass);
    e.X = pass.moved(e.X);
    if (kind != 5) moveLeft(caption, captionIndex, pass);
    c.store.put(F_GENER, r);
    // Without its kind record the element has no lines to follow.
    if (!found) return;

    switch (kind) {
        case 2:
            fieldChain(c, pass, c.store.ProcessBuffer.OutLine, p.boxOut);
            break;
        case 3: {
            const ConditionRecord cond = c.store.IfBuffer;
            fieldChain(c, pass, cond.TrueLine, p.ifTrue);
            fieldChain(c, pass, cond.FalseLine, p.ifFalse);
            fieldChain(c, pass, cond.JoinLine, p.ifJoin);
            break;
        }
        case 4: processLoop(c, p, pass, c.store.WhileBuffer, true); break;
        case 9: processLoop(c, p, pass, c.store.ForBuffer, false); break;
        case 5: {
            const RepeatRecord rep = c.store.RepeatBuffer;
            fieldChain(c, pass, rep.BodyLine, p.repeatBody);
            // The UNTIL tail and its caption are placed when the REPEAT is closed.
            if (!(rep.BodyLine > 0 && rep.UntilY > 0)) break;
            moveLeft(c.scene.repite, controlIndex, pass);
            moveLeft(caption, captionIndex, pass);
            fieldChain(c, pass, rep.ExitLine, p.repeatExit);
            fieldChain(c, pass, rep.CloseLine, p.repeatClose);
            break;
        }
        case 7: processCaseHead(c, p, pass, r); break;
        case 8: processOption(c, p, pass); break;
        default: break;
    }
}

// How a chain of moveChain ended: ChainResult but for the first line's record.
struct ChainEnd {
    int linesFound = 0;
    int failedRuleAt = 0;
    long firstAt = 0;  // the first line's record (valid when linesFound > 0)
};
// The index of a chain's line n (from 2 on), the line before it at index
// `index`: the first line's index and one, or the number of the link that
// `link(byOwner)` gives ({number, marked}: the link of the line just
// rewritten, or for a CASE option's entry segment its entry line's owner
// text). False where the chain's rule for line n ends the chain there.
template <class LinkOf>
[[gnu::always_inline]] inline bool nextLineIndex(const ChainShape& chain, int n, double firstIndex, double& index,
                                                 LinkOf&& link) {
    if (n == 2 && chain.second == NextFrom::IndexPlusOne) {
        index = firstIndex + 1;
        return true;
    }
    const auto [number, marked] = link(n == 2 && chain.second == NextFrom::OwnerKey);
    if (!linkAllows(chain.links[n - 2], marked, number)) return false;
    index = number;
    return true;
}
// An element's X rewritten, the write made here whole as rewriteLineEnds makes
// a line's.
[[gnu::flatten]] void rewriteElementX(WorkFiles& s, const ShiftPass& pass, long r, float x) {
    rewriteSideways(s, pass, F_GENER, r, kElementXAt, x);
}
ChainEnd moveChainInPlace(Context& c, ShiftPass& pass, double firstIndex, const ChainShape& chain);

// A chain of the in-place move, started only when its test allows.
ChainEnd fieldChainInPlace(Context& c, ShiftPass& pass, double value, const ChainShape& shape) {
    if (shape.test == Test::Positive && !(value > 0)) return {};
    return moveChainInPlace(c, pass, value, shape);
}

// The kind record of each element record as the kind file's index named it
// (WorkFiles::firstWithKey), kept while neither file has had a key changed:
// the element's key and every key of the kind file are then what they were,
// and a record added since stands after the one found.
class KindRecords {
public:
    // The kind record kept for element record r of that kind; 0 when none is.
    long kept(const WorkFiles& s, long r, int kind, FileNo kf) const {
        if (!(r >= 1 && static_cast<size_t>(r) < held_.size())) return 0;
        const Held& h = held_[static_cast<size_t>(r)];
        if (h.kind != kind || h.elementKeys != s.keyEpoch(F_GENER) || h.kindKeys != s.keyEpoch(kf) || !s.isOpen(kf))
            return 0;
        return h.record;
    }
    void keep(const WorkFiles& s, long r, int kind, FileNo kf, long kr) {
        const uint64_t elementKeys = s.keyEpoch(F_GENER), kindKeys = s.keyEpoch(kf);
        if (!(r >= 1 && r <= kMostRecords && kr >= 1 && elementKeys != 0 && kindKeys != 0)) return;
        const size_t i = static_cast<size_t>(r);
        if (i >= held_.size()) held_.resize(std::max(i + 1, held_.size() + held_.size() / 2));
        held_[i] = {elementKeys, kindKeys, kr, kind};
    }

private:
    static constexpr long kMostRecords = 1L << 20;
    struct Held {
        uint64_t elementKeys = 0, kindKeys = 0;  // WorkFiles::keyEpoch of the two files
        long record = 0;
        int kind = 0;
    };
    std::vector<Held> held_;
};
KindRecords kindRecords;

// The line of a chain, found as findLine finds it: left pending where the
// table of lines names it; otherwise the pending reads are put in the
// buffers and findLine asks the file. Found tells.
void findLineInPlace(Context& c, ShiftPass& pass, double index, long& at) {
    WorkFiles& s = c.store;
    c.mesa.SearchLineIndex = index;
    at = lineRecord(s, pass, index);
    if (at >= 1 && at <= s.recordCount(F_LINEA)) {
        pass.pending.line = at;
        c.mesa.Found = 1;
        return;
    }
    at = 0;
    settlePending(c, pass);
    findLine(c, pass, index);
    if (c.mesa.Found == 1) at = s.position(F_LINEA) - 1;
}

// SpanOptionBranchSegment for an option moved in place: its entry line's
// record `inAt` (rewritten), its key `option`, the entry line's new X1 `v`.
// The reads are left pending.
void spanSegmentInPlace(Context& c, ShiftPass& pass, long inAt, std::string_view option, double v) {
    WorkFiles& s = c.store;
    const LinkNumbers::Parsed owner =
        ownerLinks.of(inAt, reinterpret_cast<const char*>(s.peek(F_LINEA, inAt)) + kLineOwnerAt);
    const double segment = owner.number;
    if (!linkAllows(Link::Marked, owner.marked, segment)) return;
    const std::string_view head = option.substr(0, option.empty() ? 0 : option.size() - 1);
    c.mesa.AltKindRecordKey.assign(head.data(), head.size());
    pass.pending.tag = "ca";
    const long h = s.isOpen(F_CASOG) ? s.file(F_CASOG).firstWithKey(trimmedView(head)) : 0;
    if (!(h >= 1 && h <= s.recordCount(F_CASOG))) {
        settlePending(c, pass);
        FindKindRecordByAltKey(c);
        return;
    }
    pass.pending.kindRecord[F_CASOG] = h;
    c.mesa.Found = 1;
    const double stub = getF32(s.peek(F_CASOG, h) + kCaseOutAt);
    long at = 0;
    findLineInPlace(c, pass, stub, at);
    if (!(stub > 0) || c.mesa.Found != 1) return;
    const Control* stubLine = sceneLine(c, stub);
    const double w = stubLine ? stubLine->X1 : getF32(s.peek(F_LINEA, at) + kX1At);
    findLineInPlace(c, pass, segment, at);
    if (c.mesa.Found != 1) return;
    if (!pass.linesDone.insert(segment)) return;
    ++moved.lines;
    if (lineWatch) tellWatch(segment, at);
    if (Control* line = sceneLine(c, segment)) {
        line->X1 = v;
        line->X2 = w;
    }
    rewriteSideways(s, pass, F_LINEA, at, kX1At, static_cast<float>(v), kX2At, static_cast<float>(w));
    pass.pending.line = at;
}

// processElement for element record r, made in the records' bytes, but for
// a CASE head whose column rule asks more than keys; the reads it makes are
// left pending (see settlePending).
// False, with nothing done, where the element is such a head or its
// kind record is not where the file's index says: processElement moves it.
bool moveElementInPlace(Context& c, const ShiftProfile& p, ShiftPass& pass, long r) {
    WorkFiles& s = c.store;
    const uint8_t* raw = s.peek(F_GENER, r);
    if (!raw) return false;
    const int kind = getI16(raw + kElementKindAt);
    if (kind == 7 && !keysDecideColumn(p.columnRule)) return false;
    if (kind < 2 || kind > 9) {
        pass.pending.element = r;
        pass.pending.keyOf = r;
        return true;
    }
    const FileNo kf = kKindFiles[static_cast<size_t>(kind)];
    std::string_view key;
    long kr = kindRecords.kept(s, r, kind, kf);
    if (kr == 0) {
        key = trimmedKeyAt(raw);
        kr = s.isOpen(kf) && !key.empty() ? s.firstWithKey(kf, key, getI16(raw + kElementRecordAt)) : 0;
        kindRecords.keep(s, r, kind, kf, kr);
    } else if (kind == 7 || kind == 8) {
        key = trimmedKeyAt(raw);
    }
    if (!(kr >= 1 && kr <= s.recordCount(kf))) return false;
    pass.pending.keyOf = r;
    pass.pending.tag = kKindTags[kind];
    pass.pending.kindRecord[kf] = kr;
    c.mesa.Found = 1;
    if (kind == 6) {
        pass.pending.element = r;
        return true;
    }
    // The kind record's lines, read before any line is written.
    const uint8_t* k = s.peek(kf, kr);
    double first = 0, second = 0, third = 0, untilY = 0;
    switch (kind) {
        case 2: first = getF32(k + kBoxOutAt); break;
        case 3:
        case 4:
        case 9:
            first = getF32(k + kCondTrueAt);
            second = getF32(k + kCondFalseAt);
            third = getF32(k + kCondJoinAt);
            break;
        case 5:
            first = getF32(k + kRepeatBodyAt);
            second = getF32(k + kRepeatExitAt);
            third = getF32(k + kRepeatCloseAt);
            untilY = getF32(k + kRepeatUntilYAt);
            break;
        case 7:
            first = getF32(k + kCaseOutAt);
            second = getF32(k + kCaseExitAt);
            break;
        case 8:
            first = getF32(k + kOptionInAt);
            second = getF32(k + kOptionOutAt);
            third = getF32(k + kOptionCloseAt);
            break;
        default: break;
    }

    ControlArray& caption = kind == 2 ? c.scene.cajatexto : c.scene.TEXTO;
    const int controlIndex = getI16(raw + kElementControlAt), captionIndex = getI16(raw + kElementCaptionAt);
    moveLeft(*c.scene.imageArray(kind), controlIndex, pass);
    if (kind != 5) moveLeft(caption, captionIndex, pass);
    rewriteElementX(s, pass, r, pass.moved(getF32(raw + kElementXAt)));
    pass.pending.element = r;

    switch (kind) {
        case 2: fieldChainInPlace(c, pass, first, p.boxOut); break;
        case 3:
            fieldChainInPlace(c, pass, first, p.ifTrue);
            fieldChainInPlace(c, pass, second, p.ifFalse);
            fieldChainInPlace(c, pass, third, p.ifJoin);
            break;
        case 4:
        case 9: {
            const bool isWhile = kind == 4;
            fieldChainInPlace(c, pass, first, p.loopTrue);
            fieldChainInPlace(c, pass, third, p.loopJoin);
            if (!(third > 0)) break;
            const ChainEnd f = fieldChainInPlace(c, pass, second, isWhile ? p.whileFalse : p.forFalse);
            if (isWhile && p.lineAfterWhile && f.failedRuleAt == 4) {
                settlePending(c, pass);
                moveLineAfterWhile(c, pass);
            }
            break;
        }
        case 5:
            fieldChainInPlace(c, pass, first, p.repeatBody);
            // The UNTIL tail and its caption are placed when the REPEAT is closed.
            if (!(first > 0 && untilY > 0)) break;
            moveLeft(c.scene.repite, controlIndex, pass);
            moveLeft(caption, captionIndex, pass);
            fieldChainInPlace(c, pass, second, p.repeatExit);
            fieldChainInPlace(c, pass, third, p.repeatClose);
            break;
        case 7: {
            const int branches = getI16(k + kCaseBranchesAt);
            const float column = getF32(k + kCaseColumnAt);
            fieldChainInPlace(c, pass, first, p.caseOut);
            fieldChainInPlace(c, pass, second, p.caseExit);
            if (!columnByKeys(p.columnRule, key, c.mesa.ParentKey, trimmedView(c.mesa.TriggerKey), branches)) break;
            rewriteSideways(s, pass, kf, kr, kCaseColumnAt, pass.moved(column));
            break;
        }
        case 8: {
            // The option's key, as its kind record holds it without blanks.
            char option[KeyText::width];
            const size_t optionLength = std::min(key.size(), sizeof option);
            std::memcpy(option, key.data(), optionLength);
            const ChainEnd in = fieldChainInPlace(c, pass, first, p.optionIn);
            if (p.spanOptionSegment && in.linesFound > 0) {
                const Control* line = sceneLine(c, first);
                const double v = line ? line->X1 : getF32(s.peek(F_LINEA, in.firstAt) + kX1At);
                spanSegmentInPlace(c, pass, in.firstAt, std::string_view(option, optionLength), v);
            }
            fieldChainInPlace(c, pass, second, p.optionOut);
            fieldChainInPlace(c, pass, third, p.optionClose);
            break;
        }
        default: break;
    }
    return true;
}

// Moves element record r, selected by the pass: in place where it can,
// otherwise read into its buffer, the reads left pending put there first.
// True where it was moved in place: then only the pass's own lookups, reads
// and writes were made, and the watch told (none of them changes the keys
// that say what a pass selects).
bool moveElement(Context& c, const ShiftProfile& p, ShiftPass& pass, long r) {
    ++moved.elements;
    if (inPlace && moveElementInPlace(c, p, pass, r)) return true;
    settlePending(c, pass);
    c.store.get(F_GENER, r);
    processElement(c, p, pass, r);
    return false;
}

// The range's ends without their blanks, trimmed again only when the
// caller's keys change.
struct RangeEnds {
    std::string rawStart, rawEnd, start, end;
    void update(const Mesa& m) {
        if (m.ShiftStartKey != rawStart) {
            rawStart = m.ShiftStartKey;
            start = trimBlanks(rawStart);
        }
        if (m.ShiftEndKey != rawEnd) {
            rawEnd = m.ShiftEndKey;
            end = trimBlanks(rawEnd);
        }
    }
};

bool selected(const Context& c, Selection sel, RangeEnds& ends, std::string_view k) {
    ends.update(c.mesa);
    const std::string& end = ends.end;
    if (sel == Selection::Range) {
        const std::string& start = ends.start;
        const bool above = k >= start;
        const bool below = k < end;
        return above && below;
    }
    const std::string& prefix = c.mesa.SidePrefixKey;  // untrimmed: a trailing blank matches no key
    const bool below = k < end;
    const bool prefixed = k.size() >= prefix.size() && k.compare(0, prefix.size(), prefix) == 0;
    return below && prefixed;
}

// The mesa's keys that say which elements a pass selects.
struct SelectionKeys {
    std::string start, end, prefix;
    explicit SelectionKeys(const Mesa& m) : start(m.ShiftStartKey), end(m.ShiftEndKey), prefix(m.SidePrefixKey) {}
    bool sameAs(const Mesa& m) const { return start == m.ShiftStartKey && end == m.ShiftEndKey && prefix == m.SidePrefixKey; }
};

// The bits selectedRecords marks records with, all clear between selections,
// at least `words` of them: kept for their room.
std::vector<uint64_t>& selectionMarks(size_t words) {
    static thread_local std::vector<uint64_t> marks;
    if (marks.size() < words) marks.resize(words, 0);
    return marks;
}

// The numbers of the element records that `selected` would choose, ascending,
// read from the key order of "gener.DAT" (keys without blanks at either end,
// compared as the selection compares them).
std::vector<long> selectedRecords(const WorkFiles& s, Selection sel, const RangeEnds& ends, const std::string& prefix) {
    const ElementKeyOrder& keys = s.elementsByKey();
    const std::string& end = ends.end;
    const long count = s.recordCount(F_GENER);
    std::vector<long> out;
    ElementKeyOrder::const_iterator from = keys.end();
    const bool byPrefix = sel != Selection::Range;
    if (!byPrefix) {
        if (ends.start < end) from = keys.lower_bound(ends.start);
    } else if (prefix < end) {
        from = keys.lower_bound(prefix);
    }
    if (from == keys.end() || count <= 0) return out;
    // The keys below the range's end stop at one place, found once.
    const ElementKeyOrder::const_iterator stop = keys.lower_bound(end);
    // Into file order: each record is marked by a bit, and the words it
    // marked are read off in order, 64 records at a time, and cleared for
    // the next selection.
    std::vector<uint64_t>& marked = selectionMarks(static_cast<size_t>(count) / 64 + 1);
    size_t low = marked.size(), high = 0, taken = 0;
    for (ElementKeyOrder::const_iterator it = from; it != stop; ++it) {
        if (byPrefix && !(it->first.size() >= prefix.size() && it->first.compare(0, prefix.size(), prefix) == 0))
            break;
        for (const long n : it->second) {
            if (n < 1 || n > count) continue;
            const size_t w = static_cast<size_t>(n) / 64;
            marked[w] |= uint64_t{1} << (static_cast<size_t>(n) % 64);
            low = std::min(low, w);
            high = std::max(high, w);
            ++taken;
        }
    }
    if (taken == 0) return out;
    // Cleared however the reading ends.
    struct Clear {
        std::vector<uint64_t>& marked;
        size_t low, high;
        ~Clear() { std::fill(marked.begin() + low, marked.begin() + high + 1, 0); }
    } clear{marked, low, high};
    out.reserve(taken);
    for (size_t w = low; w <= high; ++w)
        for (uint64_t bits = marked[w]; bits != 0; bits &= bits - 1)
            out.push_back(static_cast<long>(w * 64 + static_cast<size_t>(std::countr_zero(bits))));
    return out;
}

bool sortedSelection = true;

// How many passes each pass asked for stands for, and whether their steps may
// be added at once (see RepeatedPasses).
int passTimes = 1;
bool passWhole = false;

// Whether `times` passes of the profile over `records` (ascending) may be
// made as one with `times` the step. A pass moves each element, line and
// column by its step whatever it has moved before, but for one thing: the
// segment that joins a CASE's stub to a moved option is set to reach the stub
// where it stands when the option is moved. The passes one by one leave it
// where one merged pass does unless the CASE head is moved after its option
// (a head whose record follows the option's): then they differ. And only the
// range profiles are merged, whose elements' work never changes what the
// pass selects.
bool passesMerge(const WorkFiles& s, const ShiftProfile& p, const std::vector<long>& records) {
    if (p.selection != Selection::Range ||
        (p.columnRule != ColumnRule::TriggerOrAtLeast && p.columnRule != ColumnRule::Guarded))
        return false;
    if (!p.spanOptionSegment) return true;
    const ElementKeyOrder& keys = s.elementsByKey();
    // The options of a CASE mostly follow one another: the head found for
    // one serves the next.
    std::string_view lastHead;
    ElementKeyOrder::const_iterator head = keys.end();
    for (const long r : records) {
        const uint8_t* raw = s.peek(F_GENER, r);
        if (!raw || getI16(raw + kElementKindAt) != 8) continue;
        const std::string_view option = trimmedKeyAt(raw);
        if (option.empty()) continue;
        const std::string_view headKey = option.substr(0, option.size() - 1);
        if (lastHead.data() == nullptr || headKey != lastHead) {
            head = keys.find(headKey);
            lastHead = head == keys.end() ? std::string_view() : std::string_view(head->first);
            if (head == keys.end()) continue;
        }
        for (const long h : head->second)
            if (h > r && std::binary_search(records.begin(), records.end(), h)) return false;
    }
    return true;
}

}  // namespace

RepeatedPasses::RepeatedPasses(int times, bool wholePositions) : before_(passTimes), wholeBefore_(passWhole) {
    passTimes = std::max(1, times);
    passWhole = wholePositions;
}
RepeatedPasses::~RepeatedPasses() {
    passTimes = before_;
    passWhole = wholeBefore_;
}

bool PassesMerge(const Context& c, const ShiftProfile& p) {
    if (!sortedSelection || !c.store.isOpen(F_GENER)) return false;
    RangeEnds ends;
    ends.update(c.mesa);
    return passesMerge(c.store, p, selectedRecords(c.store, p.selection, ends, c.mesa.SidePrefixKey));
}

void ReadSelectionInKeyOrder(bool allowed) { sortedSelection = allowed; }
MovedCount Moved() { return moved; }
void MoveInPlace(bool allowed) { inPlace = allowed; }
void WatchLines(LineWatch* watch) {
    lineWatch = watch;
    watchReadsOnly = false;
    lineReader = nullptr;
}

double LinkNumber(std::string_view text) {
    // Blanks are passed over wherever they stand: those that pad the text
    // out are left off at once, eight at a time.
    static constexpr char kBlanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    while (text.size() >= 8 + 2 && std::memcmp(text.data() + text.size() - 8, kBlanks, 8) == 0)
        text.remove_suffix(8);
    if (text.size() <= 2) return 0;
    double value = 0, scale = 0;
    bool negative = false, any = false, signSeen = false, pointSeen = false;
    for (size_t i = 2; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == ' ') continue;
        if ((ch == '+' || ch == '-') && !any && !signSeen && !pointSeen) {
            signSeen = true;
            negative = ch == '-';
        } else if (ch == '.' && !pointSeen) {
            pointSeen = true;
            scale = 1;
        } else if (ch >= '0' && ch <= '9') {
            any = true;
            if (pointSeen) {
                scale /= 10;
                value += (ch - '0') * scale;
            } else {
                value = value * 10 + (ch - '0');
            }
        } else {
            break;
        }
    }
    if (!any || !std::isfinite(value)) return 0;
    return negative ? -value : value;
}

std::string GrandparentKey(std::string_view trimmedKey) {
    return std::string(trimmedKey.substr(0, trimmedKey.size() >= 2 ? trimmedKey.size() - 2 : 0));
}

namespace {

// MoveConnectorChain, the first line's record in `first`: each line is read
// into bytes of its own, moved and written; ConnectorBuffer gets the last
// line read once the chain ends, as reading each line into it would leave it.
ChainEnd moveChain(Context& c, ShiftPass& pass, double firstIndex, const ChainShape& chain, ConnectorRecord* first) {
    ChainEnd res;
    WorkFiles& s = c.store;
    uint8_t line[ConnectorRecord::Length];
    char firstOwner[KeyText::width];  // the first line's owner text
    bool inLine = false;       // `line` holds what ConnectorBuffer is to hold
    bool lineIsFirst = false;  // and *first holds it already
    auto settle = [&] {
        if (inLine) {
            if (lineIsFirst)
                s.ConnectorBuffer = *first;
            else
                s.ConnectorBuffer.fromBytes(line);
        }
        inLine = false;
    };
    double index = firstIndex;
    for (int n = 1; n <= chain.length; ++n) {
        if (n > 1 && !nextLineIndex(chain, n, firstIndex, index, [&](bool byOwner) {
                const std::string_view text(byOwner ? firstOwner : reinterpret_cast<const char*>(line) + kNextLinkAt,
                                            KeyText::width);
                return LinkNumbers::Parsed{LinkNumber(text), isMarked(text)};
            })) {
            res.failedRuleAt = n;
            break;
        }
        c.mesa.SearchLineIndex = index;
        const long at = lineRecord(s, pass, index);
        if (!(at >= 1 && at <= s.recordCount(F_LINEA))) {
            // No line of that index: the lookup leaves the file at its end.
            settle();
            FindConnectorByIndex(c);
            break;
        }
        s.file(F_LINEA).read(at, line);
        inLine = true;
        lineIsFirst = false;
        c.mesa.Found = 1;
        // An index of 0 or less names no line: the chain ends.
        if (!(index > 0)) break;
        if (pass.linesDone.insert(index)) {
            ++moved.lines;
            if (lineWatch) tellWatch(index, at);
            if (Control* shown = sceneLine(c, index)) {
                shown->X1 = pass.moved(shown->X1);
                shown->X2 = pass.moved(shown->X2);
            }
            const float x1 = pass.moved(getF32(line + kX1At)), x2 = pass.moved(getF32(line + kX2At));
            putF32(line + kX1At, x1);
            putF32(line + kX2At, x2);
            rewriteSideways(s, pass, F_LINEA, at, kX1At, x1, kX2At, x2);
        }
        ++res.linesFound;
        if (n == 1) {
            res.firstAt = at;
            if (chain.second == NextFrom::OwnerKey) std::memcpy(firstOwner, line + kLineOwnerAt, sizeof firstOwner);
            first->fromBytes(line);
            lineIsFirst = true;
        }
    }
    settle();
    return res;
}

// What a chain moved in place reads line after line, taken at a pass's first
// chain and again wherever code other than the pass's own may have changed
// it (the watch, a table of lines made or brought up to date): the table of
// lines while it holds for "LINEA.DAT" as it is now (none otherwise), where
// the file's records lie, and the canvas's lines. The pass's own rewrites
// change the X ends of lines that are there, in place, and an element's
// records and controls: none of this.
struct LinesAtHand {
    const int32_t* table = nullptr;
    size_t tableSize = 0;  // 0 while the table does not hold
    const uint8_t* records = nullptr;
    size_t length = 0;
    Control* shown = nullptr;
    size_t shownSize = 0;
    uint64_t takenAt = ~uint64_t{0};  // linesMayChange when taken

    // Taken afresh where it may have changed since it was taken.
    LinesAtHand& at(Context& c) {
        if (takenAt != linesMayChange) take(c);
        return *this;
    }
    void take(Context& c) {
        takenAt = linesMayChange;
        const WorkFiles& s = c.store;
        const RecordFile& f = s.file(F_LINEA);
        const LineTable& t = lineTable;
        const bool holds = inPlace && t.file == &f && f.isOpen() && t.epoch == s.keyEpoch(F_LINEA) && t.epoch != 0 &&
                           t.count == f.recordCount();
        table = t.at.data();
        tableSize = holds ? t.at.size() : 0;
        records = f.peek(1);
        length = static_cast<size_t>(f.recordLength());
        std::vector<Control>& lines = c.scene.LINEAS.items();
        shown = lines.data();
        shownSize = lines.size();
    }
    // Record `at`, named by the table (so one there is).
    const uint8_t* record(long at) const { return records + static_cast<size_t>(at - 1) * length; }
    // The canvas line of whole index i, or nullptr when none is loaded there.
    Control* line(size_t i) const { return i < shownSize && shown[i].Loaded ? &shown[i] : nullptr; }
};
LinesAtHand linesAtHand;

// moveChain for the in-place move: each line is moved in the file's bytes,
// its links read there (what was read of them is kept from pass to pass), and
// the line read last is left pending for the connector buffer. A line's
// rewrite changes its X ends only: its links and owner text stay as read.
ChainEnd moveChainInPlace(Context& c, ShiftPass& pass, double firstIndex, const ChainShape& chain) {
    ChainEnd res;
    WorkFiles& s = c.store;
    LinesAtHand& hand = linesAtHand.at(c);
    long lineNo = 0;                 // the line read last (0: none yet)
    const uint8_t* line = nullptr;   // and its bytes
    double index = firstIndex;
    for (int n = 1; n <= chain.length; ++n) {
        if (n > 1 && !nextLineIndex(chain, n, firstIndex, index, [&](bool byOwner) {
                const char* text = reinterpret_cast<const char*>(line);
                return byOwner ? ownerLinks.of(lineNo, text + kLineOwnerAt) : nextLinks.of(lineNo, text + kNextLinkAt);
            })) {
            res.failedRuleAt = n;
            break;
        }
        c.mesa.SearchLineIndex = index;
        // The index as a whole number where the table of lines names the
        // line (0: it is found otherwise).
        size_t i = 0;
        long at = 0;
        if (index >= 1 && index <= 65535) {
            i = static_cast<size_t>(index);
            if (static_cast<double>(i) != index || i >= hand.tableSize) i = 0;
        }
        if (i != 0) {
            at = hand.table[i];
            if (at != 0) {
                line = hand.record(at);
                if (static_cast<double>(getF32(line)) != index) i = 0;
            }
        }
        if (i == 0) {
            line = nullptr;
            at = lineRecordMadeOrAsked(s, pass, index, &line);
            hand.at(c);
            if (!(at >= 1 && at <= s.recordCount(F_LINEA))) at = 0;
            // Where the table of lines named it (its bytes are given), the
            // index is a whole one from 1 to 65535.
            if (line) i = static_cast<size_t>(index);
            else if (at) line = s.peek(F_LINEA, at);
        }
        if (at == 0) {
            // No line of that index: the lookup leaves the file at its end.
            if (lineNo) pass.pending.line = lineNo;
            settlePending(c, pass);
            FindConnectorByIndex(c);
            return res;
        }
        lineNo = at;
        c.mesa.Found = 1;
        // An index of 0 or less names no line: the chain ends.
        if (!(index > 0)) break;
        if (i ? pass.linesDone.insertWhole(i) : pass.linesDone.insert(index)) {
            ++moved.lines;
            if (lineReader && i) {
                // A watch that only reads is told what the pass has at hand.
                lineReader->seen(i, at, line, hand.line(i));
            } else if (lineWatch) {
                tellWatch(index, at);
                // A watch that only reads leaves the line where it was.
                if (!watchReadsOnly) {
                    hand.at(c);
                    line = s.peek(F_LINEA, at);
                }
            }
            if (Control* shown = i ? hand.line(i) : sceneLine(c, index)) {
                shown->X1 = pass.moved(shown->X1);
                shown->X2 = pass.moved(shown->X2);
            }
            const float x1 = pass.moved(getF32(line + kX1At)), x2 = pass.moved(getF32(line + kX2At));
            rewriteLineEnds(s, pass, at, line, x1, x2);
        }
        ++res.linesFound;
        if (n == 1) res.firstAt = at;
    }
    if (lineNo) pass.pending.line = lineNo;
    return res;
}

}  // namespace

ChainResult MoveConnectorChain(Context& c, ShiftPass& pass, double firstIndex, const ChainShape& chain) {
    ChainResult res;
    const ChainEnd end = moveChain(c, pass, firstIndex, chain, &res.first);
    res.linesFound = end.linesFound;
    res.failedRuleAt = end.failedRuleAt;
    return res;
}

void SpanOptionBranchSegment(Context& c, ShiftPass& pass, const ConnectorRecord& inLine, double v) {
    const double segment = LinkNumber(linkText(inLine.OwnerKey));
    if (!linkAllows(Link::Marked, linkText(inLine.OwnerKey), segment)) return;
    const std::string option = c.store.CaseOptionBuffer.Key.trimmed();
    c.mesa.AltKindRecordKey = option.empty() ? std::string() : option.substr(0, option.size() - 1);
    c.mesa.KindTag = "ca";
    FindKindRecordByAltKey(c);
    if (c.mesa.Found != 1) return;
    const double stub = c.store.CaseBuffer.OutLine;
    findLine(c, pass, stub);
    if (!(stub > 0) || c.mesa.Found != 1) return;
    const Control* stubLine = sceneLine(c, stub);
    const double w = stubLine ? stubLine->X1 : c.store.ConnectorBuffer.X1;
    findLine(c, pass, segment);
    if (c.mesa.Found != 1) return;
    if (!pass.linesDone.insert(segment)) return;
    ++moved.lines;
    if (lineWatch) tellWatch(segment, c.store.position(F_LINEA) - 1);
    if (Control* line = sceneLine(c, segment)) {
        line->X1 = v;
        line->X2 = w;
    }
    c.store.ConnectorBuffer.X1 = static_cast<float>(v);
    c.store.ConnectorBuffer.X2 = static_cast<float>(w);
    c.store.putSideways(F_LINEA, c.store.position(F_LINEA) - 1);
}

namespace {
std::vector<uint32_t> linesDoneShared;
uint32_t linesDoneLastMark = 0;
bool linesDoneInUse = false;
}  // namespace

LinesDone::LinesDone() : whole_(&own_) {
    if (linesDoneInUse) return;
    linesDoneInUse = shared_ = true;
    whole_ = &linesDoneShared;
    if (++linesDoneLastMark == 0) {
        // The numbers have come round: every mark goes.
        std::fill(linesDoneShared.begin(), linesDoneShared.end(), 0u);
        linesDoneLastMark = 1;
    }
    mark_ = linesDoneLastMark;
}
LinesDone::~LinesDone() {
    if (shared_) linesDoneInUse = false;
}

bool LinesDone::insertElsewhere(double index) {
    if (index >= 1 && index <= 65535 && wholeInRange(index)) {
        std::vector<uint32_t>& table = *whole_;
        const size_t i = static_cast<size_t>(index);
        if (table.size() <= i) table.resize(std::max<size_t>(i + 1, 1024), 0u);
        if (table[i] == mark_) return false;
        table[i] = mark_;
        return true;
    }
    return others_.insert(index).second;
}

namespace {
void runPass(Context& c, const ShiftProfile& p, float step, int repeats, const std::vector<long>* found);
}  // namespace

void RunShift(Context& c, const ShiftProfile& p) {
    // A pass rewrites record after record: the disk gets them at its end,
    // in one write a file.
    WriteHold held(c.store);
    const int times = passTimes;
    if (times == 1) return runPass(c, p, p.step, 1, nullptr);
    if (sortedSelection && c.store.isOpen(F_GENER)) {
        RangeEnds ends;
        ends.update(c.mesa);
        const std::vector<long> records = selectedRecords(c.store, p.selection, ends, c.mesa.SidePrefixKey);
        if (passesMerge(c.store, p, records))
            return passWhole ? runPass(c, p, p.step * static_cast<float>(times), 1, &records)
                             : runPass(c, p, p.step, times, &records);
    }
    for (int n = 0; n < times; ++n) runPass(c, p, p.step, 1, nullptr);
}

namespace {

// One pass of the profile with the given step; `found`, when given, is the
// selection of the range as selectedRecords reads it now.
void runPass(Context& c, const ShiftProfile& p, float step, int repeats, const std::vector<long>* found) {
    ++moved.passes;
    ++linesMayChange;
    ShiftPass pass;
    pass.step = step;
    pass.repeats = repeats;
    c.mesa.Found = 0;
    RangeEnds ends;
    // Records in file order; each read by its number, so lookups made on the
    // way (and a rewrite in place) never make the pass skip or repeat one.
    // A record the pass leaves alone is only looked at: reading it into the
    // buffer would change nothing that the next read does not overwrite.
    WorkFiles& s = c.store;
    const long count = s.isOpen(F_GENER) ? s.recordCount(F_GENER) : 0;
    bool lastRead = false;
    long from = 1;  // the first record whose key is still to be looked at
    if (sortedSelection) {
        // The records the range selects, found in the key order: a pass that
        // moves a few columns of a large chart looks at nothing else. They
        // are taken in file order, as the plain reading takes them; should
        // an element's work change the range's ends, the rest of the file is
        // read as always.
        const SelectionKeys asked(c.mesa);
        ends.update(c.mesa);
        const std::vector<long> records =
            found ? *found : selectedRecords(s, p.selection, ends, c.mesa.SidePrefixKey);
        from = count + 1;
        for (const long r : records) {
            const long told = watchTold;
            const bool own = moveElement(c, p, pass, r);
            lastRead = r == count;
            // Only an element moved through its buffer (a CASE head may look
            // up its IF side) or the watch may have changed them.
            if ((!own || watchTold != told) && !asked.sameAs(c.mesa)) {
                from = r + 1;
                break;
            }
        }
    }
    for (long r = from; r <= count; ++r) {
        const uint8_t* rec = s.peek(F_GENER, r);
        lastRead = rec && selected(c, p.selection, ends, trimmedKeyAt(rec));
        if (!lastRead) continue;
        moveElement(c, p, pass, r);
    }
    settlePending(c, pass);
    // The end state of reading every record and then one more.
    if (count >= 1 && !lastRead) s.get(F_GENER, count);
    s.get(F_GENER, count + 1);
}

}  // namespace

const ShiftProfile& RangeRight700Profile() {
    static const ShiftProfile p = makeRange("ShiftRangeRight700", 700.0f);
    return p;
}
const ShiftProfile& RangeLeft700Profile() {
    static const ShiftProfile p = makeRange("ShiftRangeLeft700", -700.0f);
    return p;
}
const ShiftProfile& RangeLeft700GuardedProfile() {
    static const ShiftProfile p = makeGuarded();
    return p;
}
const ShiftProfile& SideRangeRight700Profile() {
    static const ShiftProfile p = makeSideRight();
    return p;
}
const ShiftProfile& SideRangeLeft700Profile() {
    static const ShiftProfile p = makeSideLeft();
    return p;
}
const ShiftProfile& SidePrefixLeft1400Profile() {
    static const ShiftProfile p = makePrefix("ShiftSidePrefixLeft1400", -1400.0f, ColumnRule::StrictlyAbove);
    return p;
}
const ShiftProfile& SidePrefixRight1400Profile() {
    static const ShiftProfile p = makePrefix("ShiftSidePrefixRight1400", 1400.0f, ColumnRule::AskBranchSide);
    return p;
}

void WatchLinesReading(LineReader* watch) {
    lineWatch = watch;
    lineReader = watch;
    watchReadsOnly = watch != nullptr;
}

}  // namespace shift

void ShiftRangeRight700(Context& c) { shift::RunShift(c, shift::RangeRight700Profile()); }
void ShiftRangeLeft700(Context& c) { shift::RunShift(c, shift::RangeLeft700Profile()); }
void ShiftRangeLeft700Guarded(Context& c) { shift::RunShift(c, shift::RangeLeft700GuardedProfile()); }
void ShiftSideRangeRight700(Context& c) { shift::RunShift(c, shift::SideRangeRight700Profile()); }
void ShiftSideRangeLeft700(Context& c) { shift::RunShift(c, shift::SideRangeLeft700Profile()); }
void ShiftSidePrefixLeft1400(Context& c) { shift::RunShift(c, shift::SidePrefixLeft1400Profile()); }
void ShiftSidePrefixRight1400(Context& c) { shift::RunShift(c, shift::SidePrefixRight1400Profile()); }

}  // namespace tz
