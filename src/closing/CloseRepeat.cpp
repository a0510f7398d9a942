// Closing a REPEAT: the UNTIL tail under the body with its condition, and the
// loop-back path on the left.
#include <algorithm>
#include <cctype>

#include "closing/Closing.h"
#include "closing/ClosingFramework.h"
#include "state/SourceCode.h"
#include "insertion/KeepApart.h"
#include "store/Queries.h"

namespace tz {

using namespace closing;

namespace {

const Refusal kEmpty{"Empty structure", "Error Trying to close REPEAT", "Empty structure"};
const Refusal kOpen{"The internal structure is open", "Error closing REPEAT", "The internal structure is Open"};

std::string Upper(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

// s from the 1-based position p to its end; empty past the end.
std::string From(const std::string& s, size_t p) {
    if (p < 1) p = 1;
    return p - 1 < s.size() ? s.substr(p - 1) : std::string();
}

// 1-based position of the first occurrence of what in s, 0 when none.
size_t Pos(const std::string& s, const char* what) {
    size_t p = s.find(what);
    return p == std::string::npos ? 0 : p + 1;
}

std::string SourceLineAt(const Context& c, long i) {
    if (i < 0 || i >= static_cast<long>(c.g.SourceLines.size())) return std::string();
    return c.g.SourceLines[static_cast<size_t>(i)];
}

// A condition written without its parentheses ("} while x < 3;"): the text
// after the keyword up to the statement's end, trimmed (comments are blanks by now).
std::string ConditionAfterKeyword(const std::string& line, size_t from) {
    std::string rest = from < line.size() ? line.substr(from) : std::string();
    rest = rest.substr(0, rest.find(';'));
    const size_t first = rest.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    return rest.substr(first, rest.find_last_not_of(" \t") - first + 1);
}

// The condition of a do-loop's closing line, from its text without comments
// (literals kept) and its code (literals blanked), which keep every character
// in its place: what the parentheses after WHILE or UNTIL hold, with them, or
// the text after the keyword when it has none. False when the code holds neither keyword.
bool ConditionAfterWhile(const std::string& text, const std::string& code, std::string& condition) {
    const size_t w = std::min(code.find("WHILE"), code.find("UNTIL"));
    if (w == std::string::npos) return false;
    const size_t a = code.find('(');
    const size_t b = code.rfind(')');
    condition = a != std::string::npos && b != std::string::npos && b > a ? text.substr(a, b - a + 1)
                                                                          : ConditionAfterKeyword(text, w + 5);
    return true;
}

// The UNTIL condition a conversion takes from its source line. Never fails: a
// cut with nothing to take gives the empty text.
std::string ConditionFromSource(Context& c) {
    const long index = c.g.SourceLineIndex;
    const std::string line = SourceLineAt(c, index);
    switch (c.g.TargetLanguage) {
        case 4:
        case 5: {
            // The condition is taken from the line's code: a comment after it is
            // not part of it, nor are the words and parentheses in a literal.
            const bool php = c.g.TargetLanguage == 5;
            bool inComment = c.mesa.LineBeginsInComment;
            bool inCodeComment = inComment;
            const std::string text = LineWithoutComments(line, php, inComment);
            const std::string code = Upper(CodeOfLine(line, php, inCodeComment));
            std::string condition;
            if (ConditionAfterWhile(text, code, condition)) return condition;
            // The condition is the next line that holds code: lines of comments
            // before it stay lines of the text, converted after the loop.
            long at = index + 1;
            bool atState = inComment;  // whether the line at `at` begins inside a comment
            for (bool state = inComment; SourceLineAt(c, at).size() > 0; ++at) {
                const bool begins = state;
                const std::string code = CodeOfLine(SourceLineAt(c, at), php, state);
                if (code.find_first_not_of(" \t") != std::string::npos) {
                    atState = begins;
                    break;
                }
            }
            if (SourceLineAt(c, at).empty()) at = index + 1;  // no code below: the next line, as it is
            if (at > index + 1) inComment = atState;
            // A comment after it is cut off with the blanks before it; the line is
            // otherwise taken whole.
            const std::string below = SourceLineAt(c, at);
            bool codeState = inComment;
            const std::string belowCode = CodeOfLine(below, php, codeState);
            std::string next = LineWithoutComments(below, php, inComment);
            if (next != below) next.erase(next.find_last_not_of(" \t") + 1);
            // "while (c);" below the brace gives the same condition as "} while (c);".
            const bool belowHoldsWhile = ConditionAfterWhile(Upper(next), Upper(belowCode), condition);
            c.g.StripInput = next;
            extraeiren(c);
            if (belowHoldsWhile) c.g.StripResult = condition;
            if (at == index + 1) {
                c.g.SourceLineIndex += 1;  // the next line is the condition: it is read here, not converted
            } else {
                // Read here, not converted; a comment it opens for the lines below stays.
                const size_t last = belowCode.find_last_not_of(" \t");
                c.g.SourceLines[static_cast<size_t>(at)] = codeState && last != std::string::npos ? below.substr(last + 1) : std::string();
            }
            return c.g.StripResult;
        }
        case 1:
        case 3: {
            const std::string& current = c.g.CurrentSourceLine;
            // The classifier's line is the code: a comment after the condition is none of it.
            if (current.find("UNTI") != std::string::npos) return From(current, Pos(Upper(current), "UNTIL") + 5);
            if (current.find("WHIL") != std::string::npos) return From(current, Pos(current, "WHIL") + 5);
            return ".t.=.t.";
        }
        default:
            return "Ask";
    }
}

}  // namespace

void CloseRepeatStructure(Context& c) {
    const std::string K = c.store.ElementBuffer.Key.trimmed();

    // Only a REPEAT is closed here.
    if (c.store.ElementBuffer.Kind != 5) {
        Refuse(c, K, kEmpty);
        return;
    }
    // A closed REPEAT keeps its tail and condition.
    if (ReadKindRecord(c) && c.store.RepeatBuffer.UntilY != 0) {
        Lookup(c, K);
        return;
    }

    // 1. Body present.
    c.mesa.Found = 0;
    if (!Lookup(c, K + "1")) {
        Refuse(c, K, kEmpty);
        return;
    }
    // 2. Body closed inside.
    const std::string end = NextSibling(K);
    Lookup(c, K);
    if (BodyHoldsOpenStructure(c, K + "1", end)) {
        Refuse(c, K, kOpen);
        return;
    }
    // 3. Where the tail goes.
    Lookup(c, K);
    FindBodyLastElement(c, K + "1", end);
    double bottomY = 0;
    {
        const ElementRecord& e = c.store.ElementBuffer;
        switch (e.Kind) {
            case 2: bottomY = e.Y + 700; break;
            case 3:
                if (c.store.IfBuffer.CloseY != 0) bottomY = c.store.IfBuffer.CloseY + 200;
                break;
            case 4:
            case 7:
            case 9:
                if (ClosingValueOf(c, e.Kind) != 0) bottomY = ClosingValueOf(c, e.Kind);
                break;
            case 5: bottomY = c.store.RepeatBuffer.UntilY + 700; break;
            case 6: bottomY = e.Y + 700; break;  // the end symbol, as a box
            default: break;
        }
    }

    // 4. Left extent, widened by the loops the REPEAT holds.
    Lookup(c, K);
    c.mesa.RangeEnd = end;
    BodyLeftExtent(c);
    c.mesa.LeftExtent -= 50;
    Lookup(c, K);
    c.mesa.RangeEnd = end;
    CountBodyLoops(c);
    c.mesa.LeftExtent -= 50.0f * c.mesa.LoopCount;
    const double L = c.mesa.LeftExtent;

    // 5. The REPEAT and its record.
    Lookup(c, K);
    const ElementRecord rep = c.store.ElementBuffer;
    c.store.get(F_REPIT, rep.RecordNumber);
    RepeatRecord record = c.store.RepeatBuffer;
    const double X = rep.X;
    const double Y = rep.Y;

    // The condition is settled before anything is shown.
    std::string caption = "Ask";
    if (c.g.Converting == "SI") caption = ConditionFromSource(c);

    // 6.-7. The tail and its caption.
    Scene& s = c.scene;
    s.repiteCount = rep.ControlIndex;
    if (!s.repite.IsLoaded(rep.ControlIndex)) s.Load(s.repite, rep.ControlIndex);
    Control& tail = s.repite[rep.ControlIndex];
    tail.Visible = true;
    tail.Top = bottomY;
    tail.Left = X - 250;
    s.BringToFront(tail);
    if (!s.TEXTO.IsLoaded(rep.CaptionIndex)) s.Load(s.TEXTO, rep.CaptionIndex);
    Control& label = s.TEXTO[rep.CaptionIndex];
    label.Visible = true;
    label.Top = tail.Top + 150;
    label.Left = tail.Left + 70;
    s.BringToFront(label);
    label.Height = 300;
    label.Width = 400;
    label.Text = caption;

    // 8. The loop-back path, chained from its last line back to its first.
    const int J = s.LINEASCount + 1;
    AppendClosingLine(c, X, Y + 250, L, Y + 250, Link(J + 1), "**");
    AppendClosingLine(c, L, Y + 250, L, bottomY + 250, Link(J + 2), Link(J));
    AppendClosingLine(c, L, bottomY + 250, X, bottomY + 250, Link(J + 3), Link(J + 1));
    AppendClosingLine(c, X, bottomY, X, bottomY - 200, K, Link(J + 2));

    // 9. The closing value, the chain's start and the condition.
    record.UntilY = static_cast<float>(bottomY);
    record.CloseLine = static_cast<float>(J + 3);
    record.UntilCondition = label.Text;
    c.store.RepeatBuffer = record;
    c.store.put(F_REPIT, rep.RecordNumber);

    // 10. The REPEAT is the selection again.
    Lookup(c, K);
    // The UNTIL symbol now shows at the foot of the body: where it stands on
    // an image of another branch, the branches move apart.
    KeepBranchesApart(c);
}

}  // namespace tz
