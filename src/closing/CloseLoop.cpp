// Closing a WHILE or a FOR: the loop-back path on the left, the exit path on
// the right, and the closing point 100 below the body.
#include "closing/Closing.h"
#include "closing/ClosingFramework.h"
#include "store/Queries.h"

namespace tz {

using namespace closing;

namespace {

struct LoopKind {
    int kind;
    FileNo file;
    bool countsForsOnly;
    bool clearsRepeatExit;
    Refusal empty;
    Refusal open;
};

const LoopKind kWhile{4,
                      F_WHILE,
                      false,
                      true,
                      {"Empty Structure", "Error closing WHILE structure", "WHILE Structure is empty"},
                      {"The internal structure is open", "Failed to close WHILE", "Internal Structure is open"}};

const LoopKind kFor{9,
                    F_FOR,
                    true,
                    false,
                    {"Empty Structure", "Error when closing FOR", "The internal structure is empty"},
                    {"Internal structure is open", "ERROR", "Internal structure is open"}};

ConditionRecord& LoopBuffer(Context& c, const LoopKind& lk) {
    return lk.kind == 4 ? c.store.WhileBuffer : c.store.ForBuffer;
}

// The loop's own record, read at the loop's record number (the loop is in ElementBuffer).
ConditionRecord ReadLoopRecord(Context& c, const LoopKind& lk, long recno) {
    c.store.get(lk.file, recno);
    return LoopBuffer(c, lk);
}

void WriteLoopRecord(Context& c, const LoopKind& lk, long recno, const ConditionRecord& r) {
    LoopBuffer(c, lk) = r;
    c.store.put(lk.file, recno);
}

void CloseLoop(Context& c, const LoopKind& lk) {
    const std::string K = c.store.ElementBuffer.Key.trimmed();

    // Only a loop of this kind is closed here.
    if (c.store.ElementBuffer.Kind != lk.kind) {
        Refuse(c, K, lk.empty);
        return;
    }
    // A closed loop stays as it is.
    if (ReadKindRecord(c) && LoopBuffer(c, lk).CloseY != 0) {
        Lookup(c, K);
        return;
    }

    // 1. Body present.
    c.mesa.Found = 0;
    if (!Lookup(c, K + "1")) {
        Refuse(c, K, lk.empty);
        return;
    }
    // 2. Body closed inside.
    const std::string end = NextSibling(K);
    Lookup(c, K);
    if (BodyHoldsOpenStructure(c, K + "1", end)) {
        Refuse(c, K, lk.open);
        return;
    }
    // 3. Last element of the body.
    Lookup(c, K);
    const std::string lastKey = FindBodyLastElement(c, K + "1", end);

    // 4. Body end.
    double bottomX = 0, bottomY = 0;
    {
        const ElementRecord& e = c.store.ElementBuffer;
        switch (e.Kind) {
            case 2:
                bottomX = e.X;
                bottomY = e.Y + c.store.ProcessBuffer.Height;
                break;
            case 3:
            case 4:
            case 7:
            case 9:
                if (ClosingValueOf(c, e.Kind) != 0) {
                    bottomX = e.X;
                    bottomY = ClosingValueOf(c, e.Kind);
                }
                break;
            case 5:
                bottomX = e.X - 250;
                bottomY = c.store.RepeatBuffer.Height + c.store.RepeatBuffer.UntilY + 100;
                break;
            case 6:  // the end symbol: X is its left edge
                bottomX = e.X + c.store.TerminalBuffer.Width / 2;
                bottomY = e.Y + c.store.TerminalBuffer.Height;
                break;
            default:
                break;
        }
    }

    // 5. Extents of the loop and its body, widened by the loops it holds.
    Lookup(c, K);
    c.mesa.RangeEnd = end;
    BodyLeftExtent(c);
    Lookup(c, K);
    c.mesa.RangeEnd = end;
    BodyRightExtent(c);
    c.mesa.RightExtent += 50;
    c.mesa.LeftExtent -= 50;
    Lookup(c, K);
    c.mesa.RangeEnd = end;
    if (lk.countsForsOnly)
        CountBodyFors(c);
    else
        CountBodyLoops(c);
    c.mesa.LeftExtent -= 50.0f * c.mesa.LoopCount;
    c.mesa.RightExtent += 50.0f * c.mesa.LoopCount;
    const double L = c.mesa.LeftExtent;
    const double R = c.mesa.RightExtent;

    // 6. The loop and its record.
    Lookup(c, K);
    const ElementRecord loopElement = c.store.ElementBuffer;
    const long recno = loopElement.RecordNumber;
    ConditionRecord loop = ReadLoopRecord(c, lk, recno);
    const double X = loopElement.X;
    const double Y = loopElement.Y;
    const int halfW = loop.Width / 2;
    const int halfH = loop.Height / 2;

    // 7. The loop-back path and the short line below the body.
    const int J = c.scene.LINEASCount + 1;  // the lines take consecutive indices
    AppendClosingLine(c, X, Y - 50, L, Y - 50, K, Link(J + 1));
    loop.JoinLine = static_cast<float>(J);
    WriteLoopRecord(c, lk, recno, loop);
    AppendClosingLine(c, L, Y - 50, L, bottomY + 50, Link(J), Link(J + 2));
    AppendClosingLine(c, L, bottomY + 50, bottomX, bottomY + 50, Link(J + 1), Link(J + 3));
    AppendClosingLine(c, X, bottomY, X, bottomY + 50, lastKey, "**");

    // 8. Nothing leaves the body's last element any more but the loop-back path.
    Lookup(c, lastKey);
    switch (c.store.ElementBuffer.Kind) {
        case 2:
            if (ReadKindRecord(c)) {
                c.store.ProcessBuffer.OutLine = 0;
                c.store.put(F_TRABAJ, c.store.ElementBuffer.RecordNumber);
            }
            break;
        case 3:
            if (ReadKindRecord(c)) {
                c.store.IfBuffer.JoinLine = 0;
                c.store.put(F_IF, c.store.ElementBuffer.RecordNumber);
            }
            break;
        case 5:
            if (lk.clearsRepeatExit && ReadKindRecord(c)) {
                c.store.RepeatBuffer.ExitLine = 0;
                c.store.put(F_REPIT, c.store.ElementBuffer.RecordNumber);
            }
            break;
        case 7:
            if (ReadKindRecord(c)) {
                c.store.CaseBuffer.ExitLine = 0;
                c.store.put(F_CASOG, c.store.ElementBuffer.RecordNumber);
            }
            break;
        default:
            break;
    }

    // 9.-10. The exit path.
    Lookup(c, K);
    loop = ReadLoopRecord(c, lk, recno);
    const double midY = Y + halfH;
    const int F = c.scene.LINEASCount + 1;
    AppendClosingLine(c, X + halfW, midY, R, midY, K, Link(F + 1));
    loop.FalseLine = static_cast<float>(F);
    WriteLoopRecord(c, lk, recno, loop);
    AppendClosingLine(c, R, midY, R, bottomY + 100, Link(F), Link(F + 2));
    AppendClosingLine(c, R, bottomY + 100, X, bottomY + 100, Link(F + 1), "**");

    // 11. The closing value.
    loop.CloseY = static_cast<float>(bottomY + 100);
    WriteLoopRecord(c, lk, recno, loop);

    // 12. The loop is the selection again.
    Lookup(c, K);
}

}  // namespace

void CloseWhileStructure(Context& c) { CloseLoop(c, kWhile); }
void CloseForStructure(Context& c) { CloseLoop(c, kFor); }

}  // namespace tz
