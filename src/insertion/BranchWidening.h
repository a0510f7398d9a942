#pragma once
// Widening the enclosing IF sides and CASE option columns so that a new
// element, or a new CASE option, has room: the nine set-ups that each prepare
// one sideways shift, and the small key and record helpers they share with the
// CASE-head placement and the option connection.
#include <string>
#include <string_view>

#include "state/Context.h"

namespace tz {

// The IF side whose side stem key is in SearchKey moves outwards (the true side
// right, the false side left); the across line's outer end and the down line
// follow. The 1400 pair also read SidePrefixKey (the same stem).
void WidenIfTrueSide700(Context& c);
void WidenIfFalseSide700(Context& c);
void WidenIfTrueSide1400(Context& c);
void WidenIfFalseSide1400(Context& c);

// Runs of option columns of a CASE, 700 twips sideways, each option with all
// the elements in it.
void ShiftOptionsFromRight700(Context& c);   // OptionKey and the later options, right
void ShiftOptionsAfterRight700(Context& c);  // the options after OptionKey, right
void ShiftOptionsFromLeft700(Context& c);    // OptionKey and the later options, left
void ShiftOptionsBeforeLeft700(Context& c);  // the options before the one holding TriggerKey, left
// Every option of the CASE in CaseBuffer: right when BranchSide is "izquierda",
// otherwise left.
void ShiftAllOptions700(Context& c);

// The options of the CASE in CaseBuffer from the one that holds TriggerKey
// on, `times` x 700 right, OptionKey set to that option: what
// ShiftAllOptions700 (BranchSide "izquierda") and then
// ShiftOptionsBeforeLeft700, each asked `times` times, leave, the options
// before it moved out and back. Done so only where that leaves the same
// records, buffers, positions, canvas and lookup state; elsewhere false, with
// nothing changed.
bool ShiftOptionsFromTriggerOnly(Context& c, int times);
// The mirror of that: what ShiftAllOptions700 (BranchSide not "izquierda")
// and then ShiftOptionsFromRight700 with OptionKey the option that holds
// TriggerKey, each asked `times` times, leave: the options before that
// option moved `times` x 700 left, the rest moved out and back. Done so
// under the same terms; elsewhere false, with nothing changed.
bool ShiftOptionsBeforeTriggerOnly(Context& c, int times);

namespace room {

// Keys are compared and concatenated trimmed, by character code.
std::string Trim(std::string_view key);
std::string ParentOf(std::string_view key);       // without its last character
std::string NextSiblingOf(std::string_view key);  // last character's code + 1, no carry
// The option key of a CASE: the CASE key and the character of code 48 + n.
std::string OptionKeyOf(std::string_view caseKey, int n);
// A line's number written after "**" in a link or owner text (0 when none).
int LinkIndex(std::string_view text);
std::string Linked(double index);  // "**" followed by the index

// SearchKey := key, FindElementByKey; true when found.
bool LookUp(Context& c, std::string_view key);
// KindTag := tag, KindRecordKey := key, FindKindRecord; true when found. A
// lookup that finds nothing leaves the tag's buffer as it was.
bool ReadKind(Context& c, const char* tag, std::string_view key);
// SearchLineIndex := index, FindConnectorByIndex; true when found.
bool FindLine(Context& c, double index);
// Moves X1 by dx1 and X2 by dx2, on the canvas and in the line's record,
// rewritten in place. False (nothing moved) when the line has no record; else
// ConnectorBuffer holds the line's record as written.
bool MoveLine(Context& c, double index, double dx1, double dx2);
// Sets X1 and X2 of a line, on the canvas and in its record.
bool SetLineX(Context& c, double index, double x1, double x2);
// Moves the element in ElementBuffer sideways: its image, X and TEXTO caption,
// then rewrites its record at the given record number of "gener.DAT".
void MoveElementBy(Context& c, long elementRecordNumber, double dx);

// Test seam: whether a run of options that may part IF sides from their IFs
// looks only at the IFs whose keys begin the keys that bound the run (it
// does, unless a test says otherwise) rather than at every IF of the chart,
// so that a test can compare the two.
void FindIfsByBounds(bool allowed);

// Test seam: whether ShiftOptionsFromTriggerOnly and
// ShiftOptionsBeforeTriggerOnly may do their work (it may,
// unless a test says otherwise), so that a test can compare a chart made
// with it with one made by the passes out and back; and how often it did
// the work, and how often it took back what it had begun, since the program
// started.
void FoldOutAndBack(bool allowed);
struct FoldCount {
    long made = 0;
    long takenBack = 0;
};
FoldCount OutAndBackFolds();

}  // namespace room
}  // namespace tz
