// The Delphi/Pascal line classifier: a label pre-test, the keyword stage that
// decides the class token and queues one-line bodies, the branch click and the
// action stage that turns the token into a request or a closing.
#include <cctype>

#include "conversion/ClassifierSupport.h"
#include "conversion/Classifiers.h"
#include "insertion/Insertion.h"
#include "store/Queries.h"

namespace tz {

using namespace conv;

namespace {

class PascalLine {
public:
    PascalLine(Context& c, const CodeLine& code)
        : c_(c), g_(c.g), m_(c.mesa), code_(code), line_(c.g.CurrentSourceLine) {}

    void classify() {
        const bool labelBefore = TakeLabelLineBefore(c_);
        // A comment's words are no keywords and its colon no label. A comment
        // between an option's END; and the CASE's own END; goes into a box at
        // the end of that option and leaves the option ended, so that the next
        // END; still closes the CASE.
        const bool optionEnded = m_.CaseLabelState == "C";
        if (TakeCommentOnlyLine(c_, code_, labelBefore, [this] { instruction(); })) {
            if (optionEnded) m_.CaseLabelState = "C";
            return;
        }
        // A line the front end read as a statement is one, whatever its first letters.
        if (g_.CurrentLineIsStatement) m_.LineClass = "Trabaj";
        else labelPreTest();
        if (!keywordStage()) return;  // a stop ended the call
        ApplyBranchClick(c_);
        actionStage();
    }

private:
    Context& c_;
    Globals& g_;
    Mesa& m_;
    const CodeLine& code_;
    const std::string line_;  // the line's code

    long p(std::string_view what) const { return Pos(line_, what); }
    // Position of the keyword as a whole word outside literals ("DOWNTO" holds no DO), 0 when none.
    long word(std::string_view what) const {
        bool literal = false;
        for (size_t i = 0; i < line_.size(); ++i) {
            if (line_[i] == '\'') literal = !literal;
            if (literal || line_.compare(i, what.size(), what) != 0) continue;
            const auto nameChar = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
            const bool before = i > 0 && nameChar(line_[i - 1]);
            const bool after = i + what.size() < line_.size() && nameChar(line_[i + what.size()]);
            if (!before && !after) return static_cast<long>(i) + 1;
        }
        return 0;
    }
    // Position of the blank before the whole word DO (as p(" DO") gives it), 0 when none.
    long blankDo() const { return word("DO") > 1 ? word("DO") - 1 : 0; }
    long index() const { return g_.SourceLineIndex; }

    // There is a next line when the index lies below the last entry.
    bool hasNext() const { return HasSourceEntry(c_, index() + 1); }
    // The next source line as typed; a missing line reads as empty.
    std::string nextAsTyped() const { return hasNext() ? SourceEntry(c_, index() + 1) : std::string(); }
    // The previous source line (already normalised); none before the first line.
    std::string previous() const { return HasSourceEntry(c_, index() - 1) ? SourceEntry(c_, index() - 1) : std::string(); }

    // ---- step 1
    void labelPreTest() {
        if (m_.CaseLabelState == "S" || !Holds(line_, ":")) return;
        if (EndsWithColon(line_)) {
            m_.LineClass = "CASE";
        } else if (!Begins(line_, "FOR ") && p(":=") > 0 && p(":=") > p(":")) {
            m_.LineClass = "XX";  // a label with its assignment on the same line
        }
    }

    // ---- step 2; false when the call stopped
    bool keywordStage() {
        const std::string cls = m_.LineClass;
        if (cls == "IF") {
            if (Mid(line_, 3, 1) == " ") {
                m_.LineClass = "IF";
                oneLineBody(word("THEN") + 5);
            } else {
                m_.LineClass = "Trabaj";
            }
        } else if (cls == "WH") {
            if (Mid(line_, 3, 4) == "ILE ") {
                m_.LineClass = "WH";
                oneLineBody(blankDo() + 4);
            } else {
                m_.LineClass = "Trabaj";
            }
        } else if (cls == "RE") {
            if (Left(line_, 6) == "REPEAT") {
                m_.LineClass = "RE";
                // A REPEAT first in a label's BEGIN block is the label's
                // statement: its own first statement follows the REPEAT line,
                // not a BEGIN line, and must not be taken for the label's.
                if (m_.CaseLabelState == "S") m_.CaseLabelState = "N";
            } else {
                m_.LineClass = "Trabaj";
            }
        } else if (cls == "UN") {
            m_.LineClass = Left(line_, 6) == "UNTIL " ? "UN" : "Trabaj";
        } else if (cls == "FO") {
            if (Mid(line_, 3, 2) == "R ") {
                m_.LineClass = "FO";
                oneLineBody(blankDo() + (Holds(line_, ";") ? 4 : 3));
            } else {
                m_.LineClass = "Trabaj";
            }
        } else if (cls == "SE") {
            m_.LineClass = "Trabaj";
        } else if (cls == "CA") {
            caseLine();
        } else if (cls == "EN") {
            if (Mid(line_, 3, 2) != "D;") {
                m_.LineClass = "Trabaj";
            } else if (CurrentKey(c_).size() < 2 && !currentIsClosableByEnd()) {
                ShowLineError(c_, "Trying to close unopened structure", MsgIcon::Exclamation);
                stop();
                return false;
            } else {
                m_.LineClass = "EN";
            }
        } else if (cls == "EL") {
            elseLine();
        } else {
            otherLine();
        }
        return true;
    }

    // The statement after the keyword, and the end marker when it ends with ";".
    void oneLineBody(long from) {
        g_.QueuedLine1 = TrimBlanks(From(line_, from));
        if (Holds(line_, ";")) g_.QueuedLine2 = "END;";
    }

    // A line beginning with "CA".
    void caseLine() {
        if (Mid(line_, 3, 3) == "SE ") {
            // A CASE head only when its first " OF" ends the line.
            if (p(" OF") == static_cast<long>(TrimBlanks(line_).size()) - 2) m_.LineClass = "SE";
        } else if (EndsWithColon(line_)) {
            labelRule(true);
        } else if (m_.CaseLabelState != "S") {
            m_.CaseLabelState = "N";
            m_.LineClass = "Trabaj";
        } else if (Holds(nextAsTyped(), "BEGIN")) {
            m_.CaseLabelState = "X";
        } else {
            labelStatement(true);
        }
    }

    // A line beginning with "EL".
    void elseLine() {
        if (Mid(line_, 3, 5) == "SE IF") {
            c_.host.messageBox("ELSE IF structure is not supported. Use IF-ELSE-ENDIF ", "Warning", MsgButtons::OK,
                               MsgIcon::Exclamation);
            m_.LineClass = "Trabaj";
        } else if (Mid(line_, 3, 2) != "SE") {
            m_.LineClass = "Trabaj";
        } else if (!Holds(line_, ";")) {
            // An ELSE right after its own IF's line belongs to that IF, whatever encloses it.
            const bool ownIf = CurrentIsOpenStructure(c_, 3);
            if (!ownIf) FindEnclosingKind(c_);
            if (ownIf || m_.EnclosingKind == "IF") {
                m_.LineClass = "EL";
                // A last line has no next line: it counts as one without BEGIN.
                if (!Holds(Upper(nextAsTyped()), "BEGIN")) m_.CaseLabelState = "E";
            } else {
                m_.LineClass = "CA";  // the ELSE branch of a CASE
            }
        } else {
            g_.QueuedLine1 = TrimBlanks(From(line_, 5));
            g_.QueuedLine2 = "END;";
            m_.LineClass = "CA";
        }
    }

    // Every other first two characters, "CASE" and "XX" included.
    void otherLine() {
        if (EndsWithColon(line_)) {
            labelRule(false);
        } else if (m_.CaseLabelState == "S") {
            labelStatement(false);
        } else if (m_.LineClass == "XX") {
            m_.CaseLabelState = "N";
        }
    }

    // A label line (it ends with a colon).
    void labelRule(bool caVariant) {
        m_.LineClass = "CA";
        m_.CaseLabelState = "S";
        if (!hasNext()) {
            g_.QueuedLine1 = "**";
            return;
        }
        const std::string next = nextAsTyped();
        if (Holds(caVariant ? next : Upper(next), "BEGIN")) return;
        if (index() + 1 >= static_cast<long>(g_.SourceLines.size()) - 1) {
            g_.QueuedLine1 = "**";
        } else if (!caVariant || EndsWithColon(next)) {
            g_.QueuedLine1 = "**";
        } else {
            m_.CaseLabelState = "E";
        }
    }

    // The statement of a label. The general variant tests the previous
    // line for "BEGIN" (none before the first line), the "CA" variant the next.
    void labelStatement(bool caVariant) {
        if (Holds(caVariant ? nextAsTyped() : previous(), "BEGIN")) {
            m_.CaseLabelState = "X";
            return;
        }
        m_.LineClass = "CA";
        g_.QueuedLine1 = TrimBlanks(From(line_, p(": ") + 1));
        g_.QueuedLine2 = "END;";
        m_.CaseLabelState = "N";
    }

    // ---- step 4
    void actionStage() {
        const std::string cls = m_.LineClass;
        if (cls == "IF" || cls == "DO" || cls == "WH" || cls == "RE" || cls == "FO" || cls == "SE") {
            structureLine(cls);
        } else if (cls == "CA") {
            MakeOpenCaseHeadCurrent(c_);
            g_.StructureToInsert = 7;
            noElement();
            ReleaseCaseHeadComments(c_);
        } else if (cls == "EN") {
            endLine();
            noElement();
        } else if (cls == "EL") {
            elseAction();
        } else if (cls == "UN") {
            untilLine();
            noElement();
        } else {
            instruction();
        }
    }

    // The request is set before the condition is cut, so that it stays
    // when a missing THEN or DO makes the cut fail.
    void structureLine(const std::string& cls) {
        m_.NewElementNeeded = "SI";
        m_.ProcessBoxOpen = "N";
        if (cls == "IF") {
            g_.StructureToInsert = 4;
            m_.ElsePending = "N";
            m_.ConditionText = Mid(line_, 3, word("THEN") - 3);
        } else if (cls == "DO") {
            g_.StructureToInsert = 2;
        } else if (cls == "WH") {
            g_.StructureToInsert = 2;
            m_.ConditionText = Mid(line_, 6, word("DO") - 6);
        } else if (cls == "RE") {
            g_.StructureToInsert = 3;
        } else if (cls == "FO") {
            g_.StructureToInsert = 9;
            if (word("DO") > 4) {
                m_.ConditionText = Mid(line_, 4, word("DO") - 4);
            } else {
                c_.host.messageBox("Error on line:" + Str(g_.EditorLine()) + "([" + line_ + ")]", "Error in Instruction FOR",
                                   MsgButtons::OK, MsgIcon::Exclamation);
                stop();
            }
        } else {
            g_.StructureToInsert = 7;
            m_.ConditionText = Mid(line_, 5, p("OF") - 5);
        }
    }

    // True when the current element is an open IF, WHILE, FOR or CASE head:
    // an END; read right after such a line ends that structure itself.
    bool currentIsClosableByEnd() {
        for (int kind : {3, 4, 9, 7})
            if (CurrentIsOpenStructure(c_, kind)) return true;
        return false;
    }

    // The END; closes the structure its enclosing element names.
    void endLine() {
        for (int kind : {3, 4, 9, 7}) {
            if (CurrentIsOpenStructure(c_, kind)) {
                closeKind(kind);
                return;
            }
        }
        FindEnclosingKind(c_);
        const std::string& tag = m_.EnclosingKind;
        if (tag == "IF") {
            closeKind(3);
        } else if (tag == "WH") {
            closeKind(4);
        } else if (tag == "PO") {
            closeKind(9);
        } else if (tag == "CA") {
            closeKind(7);
        } else if (tag == "OP") {
            if (m_.CaseLabelState == "C")
                closeKind(7);
            else
                m_.CaseLabelState = "C";  // the end of an option: nothing closes
        } else {
            ShowLineBox(c_);
        }
    }

    void closeKind(int kind) {
        if (TargetEnclosing(c_, kind))
            CloseTakenStructure(c_, kind);
        else
            ShowNotFoundBox(c_);
        // The option-end state was the closed CASE's. An option around it that
        // holds it in a BEGIN block has its own END; still to come; one whose
        // statement it is ended with its label's placeholder, so the next END;
        // under an option closes the CASE around.
        if (kind == 7) m_.CaseLabelState = isOptionStatement(CurrentKey(c_)) ? "C" : "N";
        g_.StructureToInsert = kind == 3 ? 4 : kind == 4 ? 2 : kind;
    }

    // True when the element with this key is the statement of a label written
    // without BEGIN: the box of the label's placeholder stands just before it.
    bool isOptionStatement(const std::string& key) const {
        if (key.size() < 2 || key.back() <= '1') return false;
        std::string before = key;
        before.back() = static_cast<char>(before.back() - 1);
        ElementRecord e;
        if (!PeekElementByKey(c_.store, before, &e) || e.Kind != 2) return false;
        const uint8_t* box = c_.store.peek(F_TRABAJ, e.RecordNumber);
        if (!box) return false;
        ProcessRecord r;
        r.fromBytes(box);
        return r.Text.trimmed() == "**";
    }

    // An ELSE line.
    void elseAction() {
        const std::string kept = c_.store.ElementBuffer.Key.str();
        const bool openIfCurrent = CurrentIsOpenStructure(c_, 3);
        if (CurrentKey(c_).size() <= 1 && !openIfCurrent) {
            elseError();
            return;
        }
        g_.StructureToInsert = 3;
        m_.ElsePending = "S";
        if (!TargetEnclosing(c_, 3)) {
            elseError();
            SelectElement(c_, kept);
        }
        noElement();
    }

    void elseError() {
        ShowLineError(c_, "Trying to open an ELSE in enclosed structure or structure not open", MsgIcon::None);
        stop();
    }

    // The search closes the REPEAT, which takes its UNTIL text from the line.
    void untilLine() {
        if (!TargetEnclosing(c_, 5)) ShowNotFoundBox(c_);
        g_.StructureToInsert = 3;
    }

    // An instruction line.
    void instruction() {
        g_.StructureToInsert = 1;
        if (m_.ProcessBoxOpen == "S") {
            if (m_.CaseLabelState == "X") {
                m_.NewElementNeeded = "SI";
                m_.CaseLabelState = "N";
            } else {
                m_.NewElementNeeded = "NO";
            }
        } else {
            m_.NewElementNeeded = "SI";
            m_.CaseLabelState = "N";
        }
        m_.ProcessBoxOpen = "S";
        code_.restoreTyped();  // the box keeps the line as typed, its comment too
    }

    void noElement() {
        m_.NewElementNeeded = "NO";
        m_.ProcessBoxOpen = "N";
    }

    void stop() { StopConversion(c_); }
};

}  // namespace

void ClassifyPascalLine(Context& c) {
    {
        const CodeLine code(c);
        PascalLine(c, code).classify();
    }
    FitUntilCaption(c);
}

void FitUntilCaption(Context& c) {
    const ElementRecord& e = c.store.ElementBuffer;
    if (e.Kind != 5 || !c.scene.TEXTO.IsLoaded(e.CaptionIndex)) return;
    std::string& text = c.scene.TEXTO[e.CaptionIndex].Text;
    const size_t room = sizeof(RepeatRecord::UntilCondition);
    if (text.size() <= room) return;
    text.resize(room);
    text.erase(text.find_last_not_of(' ') + 1);
    c.mesa.UntilCaptionCut = true;
}

}  // namespace tz
