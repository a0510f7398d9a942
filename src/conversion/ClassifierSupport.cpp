/*
 * Shared steps of the line classifiers: the current key, stopping a run, the branch click on an
 * IF, whether a source entry begins inside a block comment, the current line with its comments
 * left out, CASE-head comments held until the first label, and the open structure a closing line
 * targets. The comment scan keeps its place in CommentScanEntry, CommentScanOpen and
 * CommentScanKind, so questions asked in rising order read each entry once. The structure lookups
 * leave ElementBuffer on the structure taken or found, and leave SearchKey and Found as the
 * searches set them.
 */
#include "conversion/ClassifierSupport.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "closing/Closing.h"
#include "platform/Host.h"
#include "store/Queries.h"

namespace tz {

using namespace conv;

std::string CurrentKey(const Context& c) { return c.store.ElementBuffer.Key.trimmed(); }

void StopConversion(Context& c) {
    c.g.ConversionFailed = "SI";
    c.g.Converting = "NO";
}

void ApplyBranchClick(Context& c) {
    const ElementRecord& e = c.store.ElementBuffer;
    if (e.Kind != 3) return;
    // For an IF at X 3000 the click lands at 2800 on the else side and at 4000 on the true side.
    c.mesa.BranchClickX = c.mesa.ElsePending == "S" ? e.X - 200 : e.X + 1000;
    c.mesa.BranchChosen = true;
    c.mesa.ElsePending = "N";
}

namespace {

// The scan of the languages that write comments their own way, by TargetLanguage.
bool LineLanguageOf(int targetLanguage, LineLanguage& language) {
    switch (targetLanguage) {
        case 1: language = LineLanguage::Pascal; return true;
        case 2: language = LineLanguage::FoxPro; return true;
        case 3: language = LineLanguage::VisualBasic; return true;
        default: return false;
    }
}

}  // namespace

bool EntryBeginsInComment(Context& c, long i) {
    Mesa& m = c.mesa;
    // The scan state only describes entries before CommentScanEntry, so a question about an
    // earlier entry restarts from entry 0 with no comment open.
    if (i < m.CommentScanEntry) {
        m.CommentScanEntry = 0;
        m.CommentScanOpen = false;
    }
    LineLanguage language;
    if (LineLanguageOf(c.g.TargetLanguage, language)) {
        // The kind of comment counts only while one is open.
        OpenComment open = m.CommentScanOpen ? static_cast<OpenComment>(m.CommentScanKind) : OpenComment::None;
        // Stops at entry i or at the last entry; `open` is carried from entry to entry and stored
        // back below as a kind and a flag.
        for (; m.CommentScanEntry < i && HasSourceEntry(c, m.CommentScanEntry); ++m.CommentScanEntry)
            LineWithoutComments(SourceEntry(c, m.CommentScanEntry), language, open);
        m.CommentScanKind = static_cast<unsigned char>(open);
        m.CommentScanOpen = open != OpenComment::None;
        return m.CommentScanOpen;
    }
    // Java and PHP track only an open block comment as a bool; the PHP flag is passed to
    // CodeOfLine.
    const bool php = c.g.TargetLanguage == 5;
    for (; m.CommentScanEntry < i && HasSourceEntry(c, m.CommentScanEntry); ++m.CommentScanEntry)
        CodeOfLine(SourceEntry(c, m.CommentScanEntry), php, m.CommentScanOpen);
    return m.CommentScanOpen;
}

OpenComment EntryOpenComment(Context& c, long i) {
    return EntryBeginsInComment(c, i) ? static_cast<OpenComment>(c.mesa.CommentScanKind) : OpenComment::None;
}

std::string CommentFreeLine(Context& c) {
    const std::string& line = c.g.CurrentSourceLine;
    // A held comment line gives no code at all, so it reads as comment-only.
    if (c.mesa.LineIsHeldComment) return std::string();
    LineLanguage language;
    if (!LineLanguageOf(c.g.TargetLanguage, language)) return line;
    // A queued line is code cut from its line; only an entry may begin in a comment.
    OpenComment open = c.mesa.LineBeginsInComment ? EntryOpenComment(c, c.g.SourceLineIndex) : OpenComment::None;
    const std::string code = LineWithoutComments(line, language, open);
    // An unchanged line is returned untrimmed, so a queued line keeps its leading blank.
    if (code == line) return line;
    const size_t a = code.find_first_not_of(" \t");
    // Blanks and tabs are trimmed from both ends; a line of blanks alone becomes empty, which
    // CodeLine reads as comment-only.
    return a == std::string::npos ? std::string() : code.substr(a, code.find_last_not_of(" \t") - a + 1);
}

CodeLine::CodeLine(Context& c) : c_(c), typed_(c.g.CurrentSourceLine) {
    const std::string code = CommentFreeLine(c);
    commentOnly_ = code.empty();
    // For a comment-only or unchanged line, CurrentSourceLine and LineClass are left as they were;
    // otherwise LineClass is rebuilt from the code's first two characters.
    if (commentOnly_ || code == typed_) return;
    c.g.CurrentSourceLine = code;
    c.mesa.LineClass = Left(code, 2);
}

bool TakeLabelLineBefore(Context& c) {
    // The flag is read once and cleared, so it only speaks for the line right after a label.
    const bool before = c.mesa.LabelLineBefore;
    c.mesa.LabelLineBefore = false;
    return before;
}

bool HoldCaseHeadComment(Context& c, bool labelBefore) {
    // Held only when no label came right before and the current element is an open CASE head with
    // no branches yet.
    if (labelBefore || !CurrentIsOpenStructure(c, 7) || c.store.CaseBuffer.BranchCount != 0) return false;
    c.mesa.CaseHeadComments.push_back(c.g.CurrentSourceLine);
    c.g.StructureToInsert = 7;
    c.mesa.NewElementNeeded = "NO";
    c.mesa.ProcessBoxOpen = "N";
    return true;
}

void ReleaseCaseHeadComments(Context& c) {
    Globals& g = c.g;
    Mesa& m = c.mesa;
    m.LabelLineBefore = true;
    if (m.CaseHeadComments.empty()) return;
    // The held comments go first, then the non-blank queued lines, then QueuedAfter; the first two
    // refill QueuedLine1/2. With three held comments and QueuedLine1 "A": QueuedLine1 and
    // QueuedLine2 take the first two comments, and QueuedAfter holds the third comment, then "A",
    // then its old contents.
    std::vector<std::string> lines = std::move(m.CaseHeadComments);
    m.CaseHeadComments.clear();
    const size_t held = lines.size();
    for (const std::string* q : {&g.QueuedLine1, &g.QueuedLine2})
        if (!TrimBlanks(*q).empty()) lines.push_back(*q);
    lines.insert(lines.end(), m.QueuedAfter.begin(), m.QueuedAfter.end());
    g.QueuedLine1 = lines[0];
    g.QueuedLine2 = lines.size() > 1 ? lines[1] : std::string();
    m.QueuedAfter.assign(lines.begin() + std::min<size_t>(2, lines.size()), lines.end());
    m.HeldCommentsQueued = static_cast<int>(held);
}

void CodeLine::restoreTyped() const { c_.g.CurrentSourceLine = typed_; }

std::string CodeOfCurrentLine(const Context& c, std::string_view line) {
    // A held comment yields blanks of the same length, so character positions in the line stay
    // where they were.
    if (c.mesa.LineIsHeldComment) return std::string(line.size(), ' ');
    // A local copy, since CodeOfLine updates the flag and the context is const here.
    bool inBlockComment = c.mesa.LineBeginsInComment;
    return CodeOfLine(line, c.g.TargetLanguage == 5, inBlockComment);
}

bool NextCodeLineBeginsWithElse(Context& c) {
    const bool php = c.g.TargetLanguage == 5;
    long next = c.g.SourceLineIndex + 1;
    if (!HasSourceEntry(c, next)) return false;
    // The scan gives the comment state at the next entry; the loop then carries it from entry to
    // entry.
    bool inBlockComment = EntryBeginsInComment(c, next);
    // Lines of comments only are passed over: the brace and its ELSE belong together across them.
    for (; HasSourceEntry(c, next); ++next) {
        const std::string code = TrimBlanks(Upper(CodeOfLine(SourceEntry(c, next), php, inBlockComment)));
        if (code.empty()) continue;
        // "else" opens the line as a word of its own ("ELSE", "ELSE{", "ELSE IF", PHP's
        // "ELSEIF"), not as the start of a name ("ELSEWHERE = 1;").
        if (!Begins(code, "ELSE")) return false;
        // "ELSE{" has '{' after it and counts, "ELSEWHERE" has 'W' and does not, and a bare "ELSE"
        // reads as followed by a blank.
        const char after = code.size() > 4 ? code[4] : ' ';
        return Begins(code, "ELSEIF") || !(std::isalnum(static_cast<unsigned char>(after)) || after == '_' || after == '$');
    }
    return false;
}

void SelectElement(Context& c, const std::string& key) {
    c.mesa.SearchKey = key;
    FindElementByKey(c);
}

bool CurrentIsOpenStructure(Context& c, int kind) {
    WorkFiles& s = c.store;
    // A copy, because the kind reads and SelectElement below can replace the buffer's contents.
    const ElementRecord e = s.ElementBuffer;
    if (e.Kind != kind) return false;
    bool open = false;
    switch (kind) {
        // A structure is open while its close coordinate (UntilY for a REPEAT) is still 0.
        case 3: open = s.get(F_IF, e.RecordNumber) && s.IfBuffer.CloseY == 0; break;
        case 4: open = s.get(F_WHILE, e.RecordNumber) && s.WhileBuffer.CloseY == 0; break;
        case 5: open = s.get(F_REPIT, e.RecordNumber) && s.RepeatBuffer.UntilY == 0; break;
        case 7: open = s.get(F_CASOG, e.RecordNumber) && s.CaseBuffer.CloseY == 0; break;
        case 9: open = s.get(F_FOR, e.RecordNumber) && s.ForBuffer.CloseY == 0; break;
        default: return false;
    }
    // Put the element back as current: the reads moved no element file position,
    // but the caller expects "gener.DAT" just after it.
    SelectElement(c, e.Key.str());
    return open;
}

void MakeOpenCaseHeadCurrent(Context& c) {
    if (CurrentIsOpenStructure(c, 7)) {
        c.g.StructureToInsert = 7;
        return;
    }
    // SearchEnclosing also leaves StructureToInsert at 7.
    if (SearchEnclosing(c, 7)) return;
    ShowLineError(c, "This label belongs to no CASE open here", MsgIcon::None);
    StopConversion(c);
}

bool SearchEnclosing(Context& c, int kind) {
    c.g.StructureToInsert = kind;
    c.mesa.SearchKey = c.store.ElementBuffer.Key.str();
    FindEnclosingStructure(c);
    return c.mesa.Found == 1;
}

namespace {

// Takes the current element (an open structure of this kind) as the search
// would leave it: kind record loaded, Found 1, a loop closed.
void TakeCurrent(Context& c) {
    c.mesa.SearchKey = c.store.ElementBuffer.Key.str();
    TakeStructure(c);
}

}  // namespace

bool TargetEnclosing(Context& c, int kind) {
    c.g.StructureToInsert = kind;
    if (CurrentIsOpenStructure(c, kind)) {
        TakeCurrent(c);
        return true;
    }
    // A key of one character or less is a top-level element: there is nothing above to search, and
    // Found 0 reports that.
    if (CurrentKey(c).size() <= 1) {
        c.mesa.SearchKey = c.store.ElementBuffer.Key.str();
        c.mesa.Found = 0;
        return false;
    }
    return SearchEnclosing(c, kind);
}

bool TargetEnclosingLoop(Context& c) {
    c.g.StructureToInsert = 4;
    if (CurrentIsOpenStructure(c, 4)) {
        TakeCurrent(c);
        return true;
    }
    // A REPEAT is accepted only when the line holds "LOOP".
    if (c.g.CurrentSourceLine.find("LOOP") != std::string::npos && CurrentIsOpenStructure(c, 5)) {
        TakeCurrent(c);
        return true;
    }
    c.mesa.SearchKey = c.store.ElementBuffer.Key.str();
    if (CurrentKey(c).size() <= 1) {
        c.mesa.Found = 0;
        return false;
    }
    FindEnclosingLoop(c);
    return c.mesa.Found == 1;
}

void ShowNotFoundBox(Context& c) {
    ShowLineError(c, "This line closes no structure open here", MsgIcon::None);
    StopConversion(c);
}

bool HasSourceEntry(const Context& c, long i) {
    return i >= 0 && i < static_cast<long>(c.g.SourceLines.size());
}

const std::string& SourceEntry(const Context& c, long i) {
    // Reading outside the source lines throws, and that ends the run.
    if (!HasSourceEntry(c, i)) throw ConversionRuntimeError("source line out of range");
    return c.g.SourceLines[static_cast<size_t>(i)];
}

void ShowLineBox(Context& c) { c.host.messageBox(c.g.CurrentSourceLine, "Trazalin", MsgButtons::OK, MsgIcon::None); }

void CloseTakenStructure(Context& c, int kind) {
    // Does nothing unless the taken element is of the requested kind.
    if (c.store.ElementBuffer.Kind != kind) return;
    switch (kind) {
        case 3: CloseIfStructure(c); break;
        case 7: CloseCaseStructure(c); break;
        case 9: CloseForStructure(c); break;
        default: break;
    }
}

}  // namespace tz
