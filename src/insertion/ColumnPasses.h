#pragma once
// Repeated column passes: a layout step that moves a run of columns 700 twips
// at a time, as often as the distance asks.
#include <functional>
#include <string>
#include <vector>

#include "state/Context.h"

namespace tz {

namespace passes {

// Everything a pass may read or change: the records and buffers of the work
// files, where each file stands, the scene's controls and the lookup state,
// with the sideways positions (an element's X, a line's X1 and X2, a CASE's
// next option column, a control's Left, X1 and X2) kept apart from the rest.
// The controls' texts are left out: no pass writes one.
struct PassState {
    std::vector<double> positions;
    std::vector<std::string> bytes;  // every file and buffer, positions blanked
    std::vector<long> where;         // each file's position, end-of-file flag and length
    std::vector<double> controls;    // every control but its texts and positions
    LookupState lookup;

    bool sameApartFromPositions(const PassState& o) const;
};
PassState Take(Context& c);
// Take into `s`, reusing its room.
void TakeInto(Context& c, PassState& s);
// Whether the present state equals `s` but for its positions, as
// s.sameApartFromPositions(Take(c)) would tell, compared in place without a
// copy; `positions` gets the present positions (complete when true).
bool SameApartFromPositions(Context& c, const PassState& s, std::vector<double>& positions);

// Whether three states, each one pass after the one before, show settled
// passes: nothing but positions changed, every position moved by the same
// amount in both passes, and every position stays a whole number well inside
// single precision for `later` passes more. `step` gets the amount.
bool Settled(const PassState& a, const PassState& b, const PassState& c, long later, std::vector<double>& step);
// The same for three states already known equal but for their positions:
// only their positions are asked.
bool Settled(const std::vector<double>& a, const std::vector<double>& b, const std::vector<double>& c, long later,
             std::vector<double>& step);
// Puts the chart where `later` more settled passes after state `s` (the
// present one) leave it: every position moved by `later` steps; the files'
// positions, buffers but for their positions, and the rest stay.
void Advance(Context& c, const PassState& s, const std::vector<double>& step, long later);
void Advance(Context& c, const std::vector<double>& positions, const std::vector<double>& step, long later);

// Whether every sideways position a pass may move (the records', their
// buffers' and the controls') is a whole number well inside single precision
// that stays one moved by `distance` either way.
bool PositionsStayExact(Context& c, double distance);

// Test seam: whether settled passes may be made at once (they may, unless a
// test says otherwise), so that a test can compare a chart the jump moved with
// one every pass moved; and how many jumps were made since the program began.
void AllowSkips(bool allowed);
long SkipsMade();

}  // namespace passes

// Runs `pass` `times` times. A pass must decide what it moves from the keys,
// links and kinds of the records alone, never from a position: then, once two
// passes in a row have moved every position by the same amount and changed
// nothing else, every further pass would too, and they are made at once, by
// the whole distance. The state compared holds all a pass changes besides
// the positions (the work files, their buffers, positions and end-of-file
// flags, the scene and the lookup state), so moving the positions of the
// state after the third pass leaves everything exactly as after `times`
// passes made one by one. (Not held there: the work files' list of the
// records written, whose one reader, the mending's change follower, takes
// any jump for a chart it can no longer tell about.) Where the passes do not
// settle so (or a position is not a whole number well inside single
// precision), every pass runs.
//
// The same contract binds every other user of Settled and Advance (the
// mending in KeepBranchesApart): a repeated step must choose what it moves
// without reading a position, and the jump must leave everything a caller can
// see (records, buffers, file positions, end-of-file flags, the scene, the
// lookup state, the boxes shown) exactly as the steps made one by one would.
// The tests hold each jump to that by running the same presses with
// AllowSkips(false).
void RepeatColumnPass(Context& c, long times, const std::function<void()>& pass);

namespace shift {
struct ShiftProfile;
}
// As RepeatColumnPass, for a pass that is one shift of `profile` followed by
// lookups alone (which read records and write nothing): where the shift's
// passes merge (shift::PassesMerge) and every sideways position of the chart
// is a whole number that stays one, well inside single precision, however
// far the passes take it, the `times` passes are made as one shift with
// `times` its step, then the lookups; that leaves the records, buffers,
// file positions and scene exactly as the passes one by one, without a look
// at the rest of the chart. Elsewhere RepeatColumnPass makes them.
void RepeatShiftPass(Context& c, long times, const shift::ShiftProfile& profile, const std::function<void()>& pass);

}  // namespace tz
