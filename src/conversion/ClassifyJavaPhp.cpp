// The Java and PHP line classifiers. Both follow one set of rules, closing
// braces included: a "}" that ends a statement line, or opens a line with more
// text after it, ends the structure as a "}" line of its own would.
#include <algorithm>
#include <cctype>
#include <vector>

#include "conversion/ClassifierSupport.h"
#include "conversion/Classifiers.h"
#include "insertion/Insertion.h"
#include "store/Queries.h"

namespace tz {

using namespace conv;

namespace {

class BraceLine {
public:
    explicit BraceLine(Context& c)
        : c_(c), g_(c.g), m_(c.mesa), line_(c.g.CurrentSourceLine),
          code_(CodeOfCurrentLine(c, line_)),
          commentOnly_(code_.find_first_not_of(" \t") == std::string::npos) {}

    void classify() {
        labelBefore_ = TakeLabelLineBefore(c_);
        if (!tokenTests()) return;  // a stop ended the call
        if (!braceSplit_ && isStatement() && splitAtClosingBrace()) braceSplit_ = true;
        // A line split into parts adds nothing itself: its parts take the
        // branch click (an ELSE's pending side among them) when they come.
        if (!braceSplit_ && m_.LineClass != "Held") ApplyBranchClick(c_);
        effect();
        if (g_.ConversionFailed == "SI") return;
        queueOpenCommentStart();
        if (!m_.LineIsHeldComment) dropSelfQueue();  // two equal comment lines are two lines
    }

private:
    Context& c_;
    Globals& g_;
    Mesa& m_;
    const std::string line_;
    const std::string code_;  // the line with its literals and comments blanked
    const bool commentOnly_;   // the line is all comment, or inside one
    bool warned_ = false;      // the doubtful-line warning was shown for this line
    bool braceSplit_ = false;  // a line opening with "}" was split into its parts
    bool elseIf_ = false;      // an ELSE whose statement is an IF ("else if")
    bool labelBefore_ = false; // the line before was a CASE label

    bool php() const { return g_.TargetLanguage == 5; }

    long index() const { return g_.SourceLineIndex; }
    // Parentheses, braces and semicolons count only in code, never inside a
    // literal or a comment.
    bool holdsParens() const { return Holds(code_, "(") && Holds(code_, ")"); }
    bool holdsBrace(std::string_view brace) const { return Holds(code_, brace); }
    // The text after the first "{" of the code, trimmed; the whole line when none.
    std::string textAfterOpeningBrace() const {
        const long p = Pos(code_, "{");
        return p == 0 ? TrimBlanks(line_) : TrimBlanks(From(line_, p + 1));
    }

    // The next line of code begins with ELSE; a last line has none.
    bool nextHoldsElse() const { return NextCodeLineBeginsWithElse(c_); }

    // ---- step 1; false when the call stopped
    bool tokenTests() {
        const std::string cls = m_.LineClass;
        std::string& token = m_.LineClass;
        if (!commentOnly_ && g_.CurrentLineIsStatement) {
            // A line the front end read as a statement opens nothing, whatever
            // it begins with ("whileCount++;", "doSomething();").
            m_.CaseLabelState = "N";
            token = "Trabaj";
        } else if (commentOnly_) {
            // A comment's words are no keywords: its line is text, as any
            // line that opens with a comment marker.
            m_.CaseLabelState = "N";
            token = "Trabaj";
            // Between a switch's head and its first label a comment waits for
            // that label: it goes into the label's option, as it would after it.
            if (HoldCaseHeadComment(c_, labelBefore_)) token = "Held";
        } else if (cls == "IF") {
            const std::string third = Mid(line_, 3, 1);
            if (third != "(" && third != " ") token = "Trabaj";
            else if (holdsParens()) { token = "IF"; if (!ifQueue()) return false; }
            else doubtful();
        } else if (cls == "SE") {
            token = "Trabaj";
        } else if (cls == "WH") {
            if (Mid(line_, 3, 3) != "ILE") token = "Trabaj";
            else if (holdsParens()) { token = "WH"; if (!whileQueue()) return false; }
            else doubtful();
        } else if (cls == "DO") {
            if (TrimBlanks(code_) == "DO") {
                token = "RE";
                g_.QueuedLine1.clear();
            } else {
                // "do {", not a name that begins with it ("double[] d = {1.5};").
                token = BeginsWithWord(TrimBlanks(code_), "DO") && holdsBrace("{") ? "RE" : "Trabaj";
            }
        } else if (cls == "FO") {
            const std::string r = Mid(line_, 3, 2);
            if (r != "R(" && r != "R ") token = "Trabaj";
            else if (holdsParens()) { token = "FO"; if (!forQueue()) return false; }
            else doubtful();
        } else if (cls == "SW") {
            if (Left(line_, 6) != "SWITCH") token = "Trabaj";
            else if (holdsParens()) token = "SE";
            else doubtful();
        } else if (cls == "RE" || cls == "UN") {
            token = "Trabaj";
        } else if (cls == "CA") {
            token = Mid(line_, 3, 3) == "SE " ? "CA" : "Trabaj";
        } else if (cls == "DE") {
            token = Left(line_, 8) == "DEFAULT:" ? "CA" : "Trabaj";
        } else if (cls == "EN") {
            if (Mid(line_, 3, 2) != "D;") {
                token = "Trabaj";
            } else if (CurrentKey(c_).size() < 2 && closableCurrent() == 0) {
                c_.host.messageBox("Error on line:" + Str(g_.EditorLine()) + " ........[  };  o bien (" + line_ + ")]",
                                   "Trying to close unopened structure", MsgButtons::OK, MsgIcon::Exclamation);
                StopConversion(c_);
                return false;
            } else {
                token = "EN";
            }
        } else if (cls == "EL") {
            if (Mid(line_, 3, 4) == "SEIF") {
                c_.host.messageBox("ELSEIF structure is not supported. Use IF-ELSE-ENDIF ", "Warning", MsgButtons::OK,
                                   MsgIcon::Exclamation);
                token = "Trabaj";
            } else if (BeginsWithWord(TrimBlanks(code_), "ELSE")) {
                token = "EL";
                const std::string rest = TrimBlanks(From(line_, 5));
                const std::string restCode = TrimBlanks(From(code_, 5));
                if (BeginsWithWord(restCode, "IF")) {
                    // "else if": the IF is the else side's statement, and its
                    // closing brace ends this IF too.
                    g_.QueuedLine1 = rest;
                    g_.QueuedLine2.clear();
                    elseIf_ = true;
                } else if (holdsBrace("}")) {
                    g_.QueuedLine1 = rest;
                    g_.QueuedLine2 = "END;";
                } else if (!restCode.empty() && restCode[0] != '{') {
                    // "else y = 2;": the statement, then the IF ends.
                    if (!simpleStatement(rest)) return inlineStop();
                    g_.QueuedLine1 = rest;
                    g_.QueuedLine2 = "END;";
                } else if (restCode.empty() && !takeBodyBelow(false)) {
                    return false;
                }
            } else {
                token = "Trabaj";
            }
        } else {
            m_.CaseLabelState = "N";
            splitLeadingBrace();
        }
        return true;
    }

    void doubtful() {
        c_.host.messageBox("instruction doubtful -> " + TrimBlanks(line_), "Caution. Line " + Str(g_.EditorLine()),
                           MsgButtons::OK, MsgIcon::None);
        m_.LineClass = "Trabaj";
        warned_ = true;
    }

    // 1-based position of the ")" that closes the code's first "(", 0 when none does.
    long conditionEnd() const {
        const size_t open = code_.find('(');
        if (open == std::string::npos) return 0;
        int depth = 0;
        for (size_t k = open; k < code_.size(); ++k) {
            if (code_[k] == '(') ++depth;
            else if (code_[k] == ')' && --depth == 0) return static_cast<long>(k) + 1;
        }
        return 0;
    }

    // The code written after a header's condition on its line ("if (a) x = 1;"),
    // trimmed; empty when no code follows the condition.
    std::string inlineBody() const {
        const long e = conditionEnd();
        if (e == 0 || TrimBlanks(From(code_, e + 1)).empty()) return std::string();
        return TrimBlanks(From(line_, e + 1));
    }

    static bool BeginsWithWord(const std::string& s, std::string_view word) {
        if (!Begins(s, word)) return false;
        const char after = s.size() > word.size() ? s[word.size()] : ' ';
        return !(std::isalnum(static_cast<unsigned char>(after)) || after == '_' || after == '$');
    }

    // A statement the line's structure takes whole as its body: no braces and
    // no structure of its own (no keyword that opens, labels or ends one).
    bool simpleStatement(const std::string& body) const {
        bool inComment = false;
        const std::string code = Upper(CodeOfLine(body, php(), inComment));
        if (Holds(code, "{") || Holds(code, "}")) return false;
        std::string word;
        for (size_t k = 0; k <= code.size(); ++k) {
            const char ch = k < code.size() ? code[k] : ' ';
            if (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '$') {
                word += ch;
                continue;
            }
            for (const char* kw : {"IF", "ELSE", "ELSEIF", "WHILE", "FOR", "FOREACH", "DO", "SWITCH", "CASE", "DEFAULT"})
                if (word == kw) return false;
            word.clear();
        }
        return true;
    }

    // A structure whose statement on its line is itself a structure: the run
    // stops at the line rather than lose a part of it.
    bool inlineStop(const char* title = "Write the statement of the structure on a line of its own") {
        ShowLineError(c_, title, MsgIcon::None);
        StopConversion(c_);
        return false;
    }

    // Whether the first line of code from entry j on, which begins inside a
    // comment when inComment says so, begins with the word ELSE.
    bool codeFromBeginsWithElse(long j, bool inComment) const {
        for (; HasSourceEntry(c_, j); ++j) {
            const std::string code = TrimBlanks(Upper(CodeOfLine(SourceEntry(c_, j), php(), inComment)));
            if (!code.empty()) return BeginsWithWord(code, "ELSE") || Begins(code, "ELSEIF");
        }
        return false;
    }

    // A header without a brace whose statement is the line of code below it
    // ("if (a)" / "x = 1;"): that line is its body, as the braced form would
    // have it. It is read here and queued with the structure's end, and not
    // converted again; comment lines before it come after the structure.
    // False when the run stopped.
    bool takeBodyBelow(bool endsAnIf) {
        bool inComment = m_.LineBeginsInComment;
        CodeOfLine(line_, php(), inComment);
        long j = index() + 1;
        bool bodyBegins = inComment;
        std::string code;
        for (; HasSourceEntry(c_, j) && !TrimBlanks(SourceEntry(c_, j)).empty(); ++j) {
            bodyBegins = inComment;
            code = TrimBlanks(CodeOfLine(SourceEntry(c_, j), php(), inComment));
            if (!code.empty()) break;
        }
        if (code.empty() || code[0] == '{') return true;  // a braced body, or none
        const std::string entry = SourceEntry(c_, j);
        g_.StripInput = Upper(TrimBlanks(entry));
        extraeiren(c_);
        const std::string body = g_.StripResult;
        if (!simpleStatement(body)) return inlineStop("Write the statements of the structure between braces");
        // The body's line is read: only a comment it opens for the lines below stays.
        bool after = bodyBegins;
        const std::string bodyCode = CodeOfLine(entry, php(), after);
        const size_t last = bodyCode.find_last_not_of(" \t");
        g_.SourceLines[static_cast<size_t>(j)] = after && last != std::string::npos ? entry.substr(last + 1) : std::string();
        g_.QueuedLine1 = body;
        g_.QueuedLine2 = endsAnIf && codeFromBeginsWithElse(j + 1, after) ? "END " : "END;";
        return true;
    }

    // A statement on a header's line ("if (a) x = 1;") is its body, which the
    // structure's end follows: the braced form's lines are queued. False when
    // the run stopped.
    // A brace after the statement ("if (a) x = 1; }") ends a block around
    // the structure: the structure ends first, then the brace follows.
    bool queueInlineBody(std::string end) {
        std::string body = inlineBody();
        if (body.empty()) return true;
        std::string after;
        bool inComment = false;
        if (const long brace = closingBracePos(CodeOfLine(body, php(), inComment))) {
            after = TrimBlanks(From(body, brace));
            body = TrimBlanks(Left(body, brace - 1));
            end = "END;";
        }
        if (body.empty() || !simpleStatement(body)) return inlineStop();
        g_.QueuedLine1 = body;
        g_.QueuedLine2 = end;
        if (!after.empty()) m_.QueuedAfter.insert(m_.QueuedAfter.begin(), after);
        return true;
    }

    bool ifQueue() {
        if (!holdsBrace("{")) {
            g_.QueuedLine1.clear();
            if (inlineBody().empty()) return takeBodyBelow(true);
            return queueInlineBody(nextHoldsElse() ? "END " : "END;");
        }
        g_.QueuedLine1 = textAfterOpeningBrace();
        if (!holdsBrace("}")) return true;
        if (HasSourceEntry(c_, index() + 1)) g_.QueuedLine2 = nextHoldsElse() ? "END " : "END;";
        return true;
    }

    bool whileQueue() {
        if (!holdsBrace("{")) {
            g_.QueuedLine1.clear();
            if (inlineBody().empty()) return takeBodyBelow(false);
            return queueInlineBody("END;");
        }
        if (Holds(code_, ";")) {
            g_.QueuedLine1 = inlineBody();
            g_.QueuedLine2 = "END;";
        } else {
            g_.QueuedLine1.clear();
        }
        return true;
    }

    bool forQueue() {
        if (!holdsBrace("{") && !inlineBody().empty()) {
            g_.QueuedLine1.clear();
            return queueInlineBody("END;");
        }
        if (!holdsBrace("{")) {
            c_.host.messageBox("No se encuentra el s\xED"
                               "mbolo .{. de inicio de estructura",
                               "Precauci\xF3n, formato de l\xED"
                               "nea dudoso",
                               MsgButtons::OK, MsgIcon::Information);
            g_.QueuedLine1.clear();
            g_.QueuedLine2.clear();
            return takeBodyBelow(false);
        } else if (TextAfter(line_, ')').empty()) {
            g_.QueuedLine1.clear();
        } else if (holdsBrace("}")) {
            g_.QueuedLine1 = textAfterOpeningBrace();
            g_.QueuedLine2 = "END;";
        } else {
            g_.QueuedLine1.clear();
        }
        return true;
    }

    static bool isComment(const std::string& s) { return Begins(s, "//") || Begins(s, "/*") || Begins(s, "#"); }

    // What follows a closing brace that ends nothing more: a ";" and a comment.
    static std::string afterBrace(const std::string& rest) {
        std::string r = TrimBlanks(rest);
        if (Begins(r, ";")) r = TrimBlanks(From(r, 2));
        return isComment(r) ? std::string() : r;
    }

    // A line that opens with "}" and goes on is the "}" line followed by the
    // rest: "} else {", "} while (c);" (whose condition the REPEAT's close
    // reads from this line), "};", "} // end", "}}", "} x = 1;". The line
    // itself adds nothing; its parts are queued. True when it was split.
    bool splitLeadingBrace() {
        if (!Begins(code_, "}") || !g_.QueuedLine1.empty() || !g_.QueuedLine2.empty()) return false;
        const std::string rest = afterBrace(From(line_, 2));
        if (Begins(rest, "ELSE")) {
            g_.QueuedLine1 = rest;  // the brace before an ELSE ends nothing by itself
        } else if (Begins(rest, "WHILE")) {
            g_.QueuedLine1 = "END;";
        } else if (rest.empty()) {
            if (!nextHoldsElse()) g_.QueuedLine1 = "END;";
        } else {
            g_.QueuedLine1 = "END;";
            g_.QueuedLine2 = rest;
        }
        braceSplit_ = true;
        return true;
    }

    // The line goes to step 3 as an instruction (no structure, label, end or ELSE).
    bool isStatement() const {
        const std::string& t = m_.LineClass;
        for (const char* s : {"IF", "WH", "RE", "FO", "SE", "CA", "EN", "EL"})
            if (t == s) return false;
        return line_ != "END " && line_ != "END";
    }

    // ---- step 3
    void effect() {
        const std::string cls = m_.LineClass;
        if (cls == "IF") {
            opener(4, 3);
            m_.ElsePending = "N";
        } else if (cls == "WH") {
            opener(2, 6);
        } else if (cls == "RE") {
            g_.StructureToInsert = 3;
            structureRequest();
        } else if (cls == "FO") {
            opener(9, 4);
        } else if (cls == "SE") {
            opener(7, 7);
        } else if (cls == "CA") {
            caseLabel();
        } else if (cls == "EN") {
            endLine();
            noElement();
        } else if (cls == "EL") {
            elseLine();
        } else if (cls == "Held") {
            g_.StructureToInsert = 7;
            noElement();
        } else {
            instruction();
        }
    }

    // The condition runs from position a to the ")" that closes its "(" (the
    // last ")" of the code when none does).
    void opener(int structure, long a) {
        g_.StructureToInsert = structure;
        structureRequest();
        const long end = conditionEnd() > 0 ? conditionEnd() : LastPos(code_, ")");
        m_.ConditionText = Mid(line_, a, end - a + 1);
    }

    void structureRequest() {
        m_.NewElementNeeded = "SI";
        m_.ProcessBoxOpen = "N";
    }

    void caseLabel() {
        g_.StructureToInsert = 7;
        MakeOpenCaseHeadCurrent(c_);
        g_.StructureToInsert = 7;
        const std::string t = TrimBlanks(code_);
        if (!t.empty() && t.back() == ';') {
            // The statement on the label's line; a label without its colon has none.
            const long colon = Pos(code_, ":", 5);
            if (colon > 0) {
                g_.QueuedLine1 = From(line_, colon + 1);
                g_.QueuedLine2.clear();
            }
        }
        // The comments held since the switch's head come first in the option.
        ReleaseCaseHeadComments(c_);
        noElement();
    }

    // The open IF, WHILE, FOR, CASE head or REPEAT that is itself current,
    // 0 when none: a "}" right after its line ends that structure.
    int closableCurrent() {
        for (int kind : {3, 4, 9, 7, 5})
            if (CurrentIsOpenStructure(c_, kind)) return kind;
        return 0;
    }

    void endLine() {
        if (const int kind = closableCurrent()) {
            closeKind(kind);
            return;
        }
        FindEnclosingKind(c_);
        const std::string& tag = m_.EnclosingKind;
        if (tag == "IF") closeKind(3);
        else if (tag == "WH") closeKind(4);
        else if (tag == "PO") closeKind(9);
        else if (tag == "CA" || tag == "OP") closeKind(7);
        else if (tag == "RE") closeKind(5);
        else ShowLineBox(c_);
    }

    void closeKind(int kind) {
        if (TargetEnclosing(c_, kind)) {
            CloseTakenStructure(c_, kind);
            if (kind == 3) closeElseIfChain();
        } else {
            ShowNotFoundBox(c_);
        }
        g_.StructureToInsert = kind == 3 ? 4 : (kind == 4 || kind == 5) ? 2 : kind;
    }

    // An IF opened by "else if" has no brace of its own around the else side
    // it stands in: the brace that ends it ends the IF around it as well.
    void closeElseIfChain() {
        std::vector<std::string>& keys = m_.ElseIfKeys;
        while (g_.ConversionFailed != "SI") {
            const auto it = std::find(keys.begin(), keys.end(), CurrentKey(c_));
            if (it == keys.end()) return;
            keys.erase(it);
            if (!TargetEnclosing(c_, 3)) return;
            CloseTakenStructure(c_, 3);
        }
    }

    void elseLine() {
        const bool openIfCurrent = CurrentIsOpenStructure(c_, 3);
        if (CurrentKey(c_).size() == 1 && !openIfCurrent) {
            elseStop();
            return;
        }
        const std::string kept = c_.store.ElementBuffer.Key.str();
        g_.StructureToInsert = 3;
        m_.ElsePending = "S";
        if (!TargetEnclosing(c_, 3)) {
            elseStop();
            SelectElement(c_, kept);
        } else if (elseIf_) {
            // The IF of "else if" will be the first element of this else side.
            m_.ElseIfKeys.push_back(CurrentKey(c_) + "21");
        }
        noElement();
    }

    void elseStop() {
        ShowLineError(c_, "Trying to open ELSE in enclosed structure or structure not open", MsgIcon::None);
        StopConversion(c_);
    }

    void instruction() {
        g_.StructureToInsert = 1;
        // The end markers before an ELSE ("END " for a "}", "END" from the
        // brace that ends a statement line) end nothing and are no text of the chart.
        if (!commentOnly_ && (line_ == "END " || line_ == "END")) {
            g_.StructureToInsert = 4;
            noElement();
            return;
        }
        if (braceSplit_) {
            m_.NewElementNeeded = "NO";  // the line itself adds nothing; its parts follow
            return;
        }
        if (m_.ProcessBoxOpen == "S") {
            if (m_.CaseLabelState == "X") {
                m_.NewElementNeeded = "SI";
                m_.CaseLabelState = "N";
            } else {
                m_.NewElementNeeded = "NO";
            }
        } else if (TrimBlanks(line_) == "BEGIN") {
            m_.NewElementNeeded = "NO";
        } else {
            m_.NewElementNeeded = closingBracePos(code_) != 0 ? "NO" : "SI";
        }
        m_.ProcessBoxOpen = "S";
    }

    // Position of the first "}" on s that no "{" before it opens, 0 when none.
    static long closingBracePos(const std::string& s) {
        int depth = 0;
        for (size_t k = 0; k < s.size(); ++k) {
            if (s[k] == '{') ++depth;
            else if (s[k] == '}' && depth-- == 0) return static_cast<long>(k) + 1;
        }
        return 0;
    }

    // A statement line that ends a structure ("A = 1; }", a queued body
    // "X = 1; }"): the statement is kept as an instruction and the brace
    // follows it as a "}" line would. The brace's marker takes the place of the
    // end marker a structure line queued for the same brace. True when the line
    // was split; it adds nothing itself.
    bool splitAtClosingBrace() {
        if (warned_ || !holdsBrace("}")) return false;
        // The body starts past leading blanks and the body's own opening brace.
        size_t start = line_.find_first_not_of(' ');
        if (start != std::string::npos && code_[start] == '{') start = line_.find_first_not_of(' ', start + 1);
        if (start == std::string::npos) return false;
        const std::string body = TrimBlanks(line_.substr(start));
        const long brace = closingBracePos(code_.substr(start));
        if (brace == 0) return false;
        const std::string before = TrimBlanks(Left(body, brace - 1));
        const std::string rest = afterBrace(From(body, brace + 1));
        const std::string marker = rest.empty() ? (nextHoldsElse() ? "END" : "END;") : From(body, brace);
        g_.QueuedLine1 = before.empty() ? marker : before;
        g_.QueuedLine2 = before.empty() ? std::string() : marker;
        return true;
    }

    // A "/* ..." comment that begins after the line's code and goes on below
    // is kept whole: its start comes as a line of its own after the line's
    // parts, unless the line stays text with it or a queued part carries it.
    void queueOpenCommentStart() {
        if (commentOnly_ || warned_ || (isStatement() && !braceSplit_)) return;
        bool open = m_.LineBeginsInComment;
        CodeOfLine(line_, php(), open);
        if (!open) return;
        const size_t last = code_.find_last_not_of(' ');
        if (last == std::string::npos) return;
        const std::string start = TrimBlanks(line_.substr(last + 1));
        if (start.empty()) return;
        auto carries = [&](const std::string& q) {
            const std::string t = TrimBlanks(q);
            return t.size() >= start.size() && t.compare(t.size() - start.size(), start.size(), start) == 0;
        };
        if (carries(g_.QueuedLine1) || carries(g_.QueuedLine2)) return;
        for (const std::string& q : m_.QueuedAfter)
            if (carries(q)) return;
        if (TrimBlanks(g_.QueuedLine1).empty()) g_.QueuedLine1 = start;
        else if (TrimBlanks(g_.QueuedLine2).empty()) g_.QueuedLine2 = start;
        else m_.QueuedAfter.push_back(start);
    }

    void noElement() {
        m_.NewElementNeeded = "NO";
        m_.ProcessBoxOpen = "N";
    }

    // A queued line never equals the line that queued it, so no line comes back
    // without end.
    void dropSelfQueue() {
        const std::string self = TrimBlanks(line_);
        if (TrimBlanks(g_.QueuedLine2) == self) g_.QueuedLine2.clear();
        if (TrimBlanks(g_.QueuedLine1) == self) {
            g_.QueuedLine1 = g_.QueuedLine2;
            g_.QueuedLine2.clear();
        }
    }
};

}  // namespace

void ClassifyJavaLine(Context& c) {
    BraceLine(c).classify();
    FitUntilCaption(c);
}
void ClassifyPhpLine(Context& c) {
    BraceLine(c).classify();
    FitUntilCaption(c);
}

}  // namespace tz
