#pragma once
// Steps that every line classifier shares (see conversion/Classifiers.h for
// the variables they work on).
#include <string>

#include "conversion/ConversionText.h"
#include "state/Context.h"
#include "state/SourceCode.h"
#include "state/SourceLine.h"  // ShowLineError

namespace tz {

// The current element's key, trimmed.
std::string CurrentKey(const Context& c);

// Ends the run after its error box: ConversionFailed "SI", Converting "NO".
void StopConversion(Context& c);

// The branch click: when the current element is an IF, BranchClickX := its X
// - 200 when ElsePending is "S" (else side), its X + 1000 otherwise (true side),
// BranchChosen := true and ElsePending := "N". Nothing happens for another current element.
void ApplyBranchClick(Context& c);

// A CASE label line: the open CASE head becomes the current element. It stays
// when the current element is itself an open CASE head (read from its own
// record); otherwise the nearest CASE head above is searched (kind 7); with
// none the run stops at the label's line. StructureToInsert is left 7.
void MakeOpenCaseHeadCurrent(Context& c);

// A closing request or search: StructureToInsert := kind, SearchKey := the
// current key, FindEnclosingStructure. True when Found is 1 (the structure is
// then current, a WHILE or REPEAT already closed by the search).
bool SearchEnclosing(Context& c, int kind);

// True when the current element is itself a structure of this ElementKind
// (3, 4, 5, 7 or 9) that is still open. Its kind record is left in its buffer.
bool CurrentIsOpenStructure(Context& c, int kind);

// A closing line's target: the current element itself when it is an open
// structure of this kind (3, 4, 5, 7 or 9), so that a line that directly follows
// its own structure's line (an empty body or side) closes that structure and
// its own checks speak; otherwise, from a top-level current element, nothing
// (false: there is nothing above to close); otherwise SearchEnclosing. A WHILE
// or REPEAT taken is closed here, as the search closes one. True when a
// structure was taken; it is then the current element, its kind record loaded.
bool TargetEnclosing(Context& c, int kind);
// The same for a loop-closing line (FindEnclosingLoop): an open WHILE, or an
// open REPEAT when CurrentSourceLine holds "LOOP".
bool TargetEnclosingLoop(Context& c);

// A closing line that finds no structure stops the run at its line.
void ShowNotFoundBox(Context& c);

// Whether source entry i begins inside a "/* ... */" comment that an earlier
// entry opened. The scan goes forward from where the last question left it
// (CommentScanEntry), so a run reads every entry once.
bool EntryBeginsInComment(Context& c, long i);
// FoxPro, Visual Basic and Pascal: the comment that source entry i begins
// inside (the same forward scan).
OpenComment EntryOpenComment(Context& c, long i);
// FoxPro, Visual Basic and Pascal: the current line as code, its comments left
// out (its literals kept), trimmed; empty when it holds only a comment. The
// line is the whole text of the entry, which may begin inside a comment.
std::string CommentFreeLine(Context& c);
// The same classifiers read the current line as its code alone: keywords,
// conditions and captions never come from a comment. While this lives,
// CurrentSourceLine and LineClass are those of the code; restoreTyped gives the
// line back as typed, for a line that becomes a box's text. A line that holds
// only a comment is left as typed: it is text and nothing more.
class CodeLine {
public:
    explicit CodeLine(Context& c);
    bool commentOnly() const { return commentOnly_; }
    void restoreTyped() const;

private:
    Context& c_;
    std::string typed_;
    bool commentOnly_;
};
// The code of a line the classifier is given (CodeOfLine): it begins inside a
// comment when LineBeginsInComment says so.
std::string CodeOfCurrentLine(const Context& c, std::string_view line);
// The next source entry that holds code (not only comments) begins with the
// word ELSE: a closing brace before it ends a true side, not a structure. False
// after the last entry.
bool NextCodeLineBeginsWithElse(Context& c);

// Comments between a CASE head and its first label, in every language: they
// wait for that label and go into its option ahead of its statement, as they
// would right after it, so that they never make an option of their own.
// Each classifier takes the label flag once, at the start of every line.
bool TakeLabelLineBefore(Context& c);
// A line that holds only comments: held (true) while the current element is an
// open CASE head without options and no label came right before; the line
// then asks for nothing.
bool HoldCaseHeadComment(Context& c, bool labelBefore);
// A line that holds only comments is text where a statement would be: it waits
// for a CASE's first label, or takes the branch click and goes into a box
// through the language's own `instruction`. True when the line was so taken.
template <class Instruction>
bool TakeCommentOnlyLine(Context& c, const CodeLine& code, bool labelBefore, Instruction instruction) {
    if (!code.commentOnly()) return false;
    c.mesa.LineClass = "Trabaj";
    if (HoldCaseHeadComment(c, labelBefore)) return true;
    ApplyBranchClick(c);
    instruction();
    return true;
}
// A label line, after it queued its own follow-on lines: the held comments
// come first among them, and the next line is one right after a label.
void ReleaseCaseHeadComments(Context& c);

// Re-selects the element with this key (SearchKey, FindElementByKey).
void SelectElement(Context& c, const std::string& key);

// Entry i of the source lines; throws ConversionRuntimeError when i lies
// outside them. HasSourceEntry tells whether it exists.
const std::string& SourceEntry(const Context& c, long i);
bool HasSourceEntry(const Context& c, long i);

// An end line with nothing to close: the line itself in a box, OK, no icon,
// the program's title. The run goes on.
void ShowLineBox(Context& c);
// Closes the IF (3), CASE head (7) or FOR (9) that TargetEnclosing made
// current; nothing for another kind, or when the current element is of another kind.
void CloseTakenStructure(Context& c, int kind);

}  // namespace tz
