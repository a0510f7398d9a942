#pragma once
// The sideways shifts: moving every element of a key range, or of an IF side,
// 700 or 1400 twips to the right or left, with its image, caption, X, its
// connector chains and (for a CASE head, by a rule) its next option column.
//
// One engine does the work; each named member is a profile of it (which
// elements it selects, the step, how far each connector chain is followed,
// how a CASE option's entry segment is treated and when a CASE head takes its
// next option column along). Callers set the inputs in the canvas window's
// variables (ShiftStartKey, ShiftEndKey, SidePrefixKey, ParentKey, TriggerKey,
// StructureToInsert) and call a member by name.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "state/Context.h"
#include "store/Queries.h"

namespace tz {

// Range [ShiftStartKey, ShiftEndKey), +700; next option column when the head is
// at TriggerKey or its grandparent key is not below ParentKey.
void ShiftRangeRight700(Context& c);
// The same with -700.
void ShiftRangeLeft700(Context& c);
// As ShiftRangeLeft700, but holds back the next option column of CASE heads
// standing directly in the moved options after TriggerKey that have options.
void ShiftRangeLeft700Guarded(Context& c);
// Range, +700, widening an IF's true side (or a side/option up to a CASE head).
void ShiftSideRangeRight700(Context& c);
// Range, -700, widening an IF's else side (or a side/option up to a CASE head).
void ShiftSideRangeLeft700(Context& c);
// Keys beginning with SidePrefixKey and below ShiftEndKey, -1400.
void ShiftSidePrefixLeft1400(Context& c);
// Keys beginning with SidePrefixKey and below ShiftEndKey, +1400.
void ShiftSidePrefixRight1400(Context& c);

namespace shift {

// When a chain takes its next line.
enum class Link {
    Always,    // whatever the link holds (a number of 0 or less then ends the chain)
    Numbered,  // only when the link number is above 0
    Marked,    // only when the link begins with "**" and its number is above 0
};
// Whether a field's chain is started only for an index above 0. A chain that
// meets an index of 0 or less ends there anyway, so this changes no file and
// no control, only which lookups are made.
enum class Test { None, Positive };
// Where the second line of a chain is named.
enum class NextFrom {
    NextLink,     // the link of the line just moved (every later line too)
    OwnerKey,     // the owner text of the first line: a CASE option's entry segment
    IndexPlusOne  // the line whose index is one above the first
};

struct ChainShape {
    Test test = Test::Positive;
    int length = 1;       // lines at most, the first one included
    Link links[6] = {};   // rule of lines 2 .. length
    NextFrom second = NextFrom::NextLink;
};

enum class Selection { Range, Prefix };

// When a moved CASE head takes its next option column (CaseRecord.NextBranchX) along.
enum class ColumnRule {
    TriggerOrAtLeast,  // K = TriggerKey, or G >= ParentKey
    Guarded,           // K = TriggerKey, or G > ParentKey, or G = ParentKey and (K < TriggerKey or no options)
    AskBranchSide,     // G > ParentKey; or G = ParentKey and (on a true side, or no options while a CASE is inserted)
    TrimmedSide,       // with ParentKey trimmed: g > p; or g = p and no options while a CASE is inserted
    StrictlyAbove,     // G > ParentKey
};

struct ShiftProfile {
    const char* name;
    float step;
    Selection selection;
    ChainShape boxOut;                                   // ProcessRecord.OutLine
    ChainShape ifTrue, ifFalse, ifJoin;                  // IF
    ChainShape loopTrue, loopJoin;                       // WHILE and FOR
    ChainShape whileFalse;                               // WHILE false path (closed loops only)
    bool lineAfterWhile;                                // its last line found by owner when the chain stops at line 4
    ChainShape forFalse;                                 // FOR false path (closed loops only)
    ChainShape repeatBody, repeatExit, repeatClose;      // REPEAT
    ChainShape caseOut, caseExit;                        // CASE head
    ChainShape optionIn;                                 // CASE option entry line
    bool spanOptionSegment;                             // re-stretch the entry segment to the CASE's stub
    ChainShape optionOut, optionClose;                   // CASE option
    ColumnRule columnRule;
};

const ShiftProfile& RangeRight700Profile();
const ShiftProfile& RangeLeft700Profile();
const ShiftProfile& RangeLeft700GuardedProfile();
const ShiftProfile& SideRangeRight700Profile();
const ShiftProfile& SideRangeLeft700Profile();
const ShiftProfile& SidePrefixLeft1400Profile();
const ShiftProfile& SidePrefixRight1400Profile();

// One pass over the element file under a profile.
void RunShift(Context& c, const ShiftProfile& p);

// While one lives, each pass asked for stands for `times` passes made one
// after another with nothing between them (a room-making step that widens the
// same columns twice): where the pass's elements allow, it is made once with
// `times` its step, which leaves every record and control as the passes one
// by one would; elsewhere it is made `times` times. Made once, each position
// it moves takes the steps one by one, unless the caller has found that every
// position stays a whole number moved by all of them (`wholePositions`): then
// the sum is added at once.
class RepeatedPasses {
public:
    explicit RepeatedPasses(int times, bool wholePositions = false);
    ~RepeatedPasses();
    RepeatedPasses(const RepeatedPasses&) = delete;
    RepeatedPasses& operator=(const RepeatedPasses&) = delete;

private:
    int before_;
    bool wholeBefore_;
};
// Whether `times` passes of the profile asked now, with the selection the
// canvas window's keys give, would be made as one by RepeatedPasses (rather
// than one by one).
bool PassesMerge(const Context& c, const ShiftProfile& p);
// How many passes have been made since the program started, the elements
// they selected (each is moved, but for the in-and-out symbol, which has no
// column of its own) and the connector lines they moved or set (each line
// once a pass): what a layout step costs grows with these.
struct MovedCount {
    long passes = 0;
    long elements = 0;
    long lines = 0;
};
MovedCount Moved();
// Test seam: whether a pass finds the elements it selects in the key order of
// the element file (it does, unless a test says otherwise) rather than by
// reading every record's key, so that a test can compare the two.
void ReadSelectionInKeyOrder(bool allowed);
// Test seam: whether a pass moves the elements it selects (but CASE heads
// under a column rule that asks more than keys) in the records' bytes,
// putting the buffers it read in step only when
// something else may look at them, finds lines in a table of their
// indexes made for the pass, and keeps from pass to pass what it read of
// the lines' links and which kind record each element has (it does, unless
// a test says otherwise), rather than reading every record into its buffer,
// so that a test can compare the two.
void MoveInPlace(bool allowed);

// Told of each line a pass is about to move or set, once a pass, before the
// pass changes it: its index and its record in "LINEA.DAT", whose bytes and
// canvas line still hold what they held before the pass came to it.
class LineWatch {
public:
    virtual ~LineWatch() = default;
    virtual void before(double index, long record) = 0;
};
// The watch every pass tells from now on (null: none, as at the start).
void WatchLines(LineWatch* watch);

// What one pass has done so far: every line is moved or set at most once.
// Whole indexes are noted by the pass's own number in a table that the
// passes share, so that a pass does not clear a table of its own; one made
// while another lives keeps a table of its own.
class LinesDone {
public:
    LinesDone();
    ~LinesDone();
    LinesDone(const LinesDone&) = delete;
    LinesDone& operator=(const LinesDone&) = delete;
    // True when the line is new to the pass (and is now noted).
    bool insert(double index) {
        if (index >= 1 && index <= 65535) {
            const size_t i = static_cast<size_t>(index);
            if (static_cast<double>(i) == index && i < whole_->size()) {
                uint32_t& noted = (*whole_)[i];
                if (noted == mark_) return false;
                noted = mark_;
                return true;
            }
        }
        return insertElsewhere(index);
    }
    // insert for an index known to be a whole one from 1 to 65535.
    bool insertWhole(size_t i) {
        if (i < whole_->size()) {
            uint32_t& noted = (*whole_)[i];
            if (noted == mark_) return false;
            noted = mark_;
            return true;
        }
        return insertElsewhere(static_cast<double>(i));
    }

private:
    // insert where the table has no room for the index yet, or the index is
    // not a whole one in the table's reach.
    bool insertElsewhere(double index);
    std::vector<uint32_t> own_;
    std::vector<uint32_t>* whole_;  // by whole index 1 .. 65535: the number of the pass that noted it
    uint32_t mark_ = 1;
    bool shared_ = false;
    std::set<double> others_;
};

struct ShiftPass {
    float step = 0;
    // How many passes of `step` this one stands for. Each is added on its own,
    // in the position's own type, as passes made one after another add it: a
    // position that is not a whole number may round otherwise when the sum of
    // the steps is added at once.
    int repeats = 1;
    template <class T>
    T moved(T position) const {
        if (repeats == 1) return position + step;
        if (repeats == 2) return position + step + step;  // a pass made twice over, the usual repeat
        for (int n = 0; n < repeats; ++n) position = position + step;
        return position;
    }
    LinesDone linesDone;
    // The lines by owner, found at the first loop that asks for its last line.
    const LinesByOwner* linesByOwner = nullptr;
    long linesAsked = 0;  // lines looked up before a table of the lines was made
    // Reads the pass has made in the records' bytes but not yet into the
    // buffers: the last element record, the last record of each kind file and
    // the last line it read, and whose key and kind tag the lookup state is
    // to hold (0 or null: none pending).
    struct Pending {
        long element = 0;
        long kindRecord[12] = {};
        long line = 0;
        long keyOf = 0;
        const char* tag = nullptr;
    } pending;
};

// How a chain ended.
struct ChainResult {
    int linesFound = 0;        // lines whose record was found (moved, or already moved in this pass)
    int failedRuleAt = 0;      // the line whose link rule failed, 0 when none did
    ConnectorRecord first{};   // record of the first line as rewritten (valid when linesFound > 0)
};

// Moves a connector line and the lines that continue it, by the step of the
// pass, on the canvas and in "LINEA.DAT", each record rewritten in place.
ChainResult MoveConnectorChain(Context& c, ShiftPass& pass, double firstIndex, const ChainShape& chain);

// Sets the segment that joins a CASE's stub to a moved option's column: from
// the option's entry line (its record given, its new X1 given) to the X1 of the
// CASE's out line. Needs the option's record in CaseOptionBuffer.
void SpanOptionBranchSegment(Context& c, ShiftPass& pass, const ConnectorRecord& inLine, double v);

// The number written in a link text from its third character on (blanks
// ignored, reading stops at the first character that cannot continue it; 0
// without digits).
double LinkNumber(std::string_view text);
// A key without its last two characters ("" for keys of one or two characters).
std::string GrandparentKey(std::string_view trimmedKey);

// A watch that only reads what it is told of: it changes no record, control,
// key, lookup state or buffer, and loads or unloads no canvas line. Where a
// pass has a line's whole index at hand, it tells it with what it has of the
// line: its record's bytes and its canvas line; before is told the rest.
class LineReader : public LineWatch {
public:
    // The line of whole index `whole` (from 1 to 65535), record `record`
    // whose bytes are at `bytes`, and its canvas line (null where none is
    // loaded), told as before would be.
    virtual void seen(size_t whole, long record, const uint8_t* bytes, const Control* shown) = 0;
};
// WatchLines for a watch that only reads. A pass goes on with what it had at
// hand before telling it, rather than taking it afresh after each line.
void WatchLinesReading(LineReader* watch);

}  // namespace shift
}  // namespace tz
