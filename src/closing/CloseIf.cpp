// Closing an IF: the two sides join 100 below the lower side end; an IF without
// an else side gets a detour on the left instead.
#include <cmath>

#include "closing/Closing.h"
#include "state/SourceLine.h"
#include "closing/ClosingFramework.h"
#include "store/Queries.h"

namespace tz {

using namespace closing;

namespace {

const Refusal kOpenTrue{"The internal structure is open", "ERROR", "The internal structure is open"};
const Refusal kOpenElse{"The internal structure is open", "ERROR", "The internal structure is open",
                        "Error on  line:"};

struct SideEnd {
    std::string key;
    double x = 0, y = 0;
};

// The end of a side from its last element (in ElementBuffer, kind record read).
SideEnd SideEndOf(Context& c, const std::string& key, bool elseSide) {
    SideEnd end;
    end.key = key;
    const ElementRecord& e = c.store.ElementBuffer;
    switch (e.Kind) {
        case 2:
            end.x = e.X;
            end.y = e.Y + c.store.ProcessBuffer.Height;
            break;
        case 3:
            if (c.store.IfBuffer.CloseY != 0) {
                end.x = elseSide ? e.X + c.store.IfBuffer.Width / 2 : e.X;
                end.y = c.store.IfBuffer.CloseY;
            }
            break;
        case 4:
            if (c.store.WhileBuffer.CloseY != 0) {
                end.x = e.X;
                end.y = c.store.WhileBuffer.CloseY;
            }
            break;
        case 5: {
            const Control& tail = c.scene.repite[e.ControlIndex];
            end.x = tail.Left + static_cast<long>(std::lround(tail.Width)) / 2;
            end.y = tail.Top + tail.Height;
            break;
        }
        case 7:
            if (c.store.CaseBuffer.CloseY != 0) {
                end.x = e.X + c.store.CaseBuffer.Width / 2;
                end.y = c.store.CaseBuffer.CloseY;
            }
            break;
        case 9:
            if (c.store.ForBuffer.CloseY != 0) {
                end.x = elseSide ? e.X + c.store.ForBuffer.Width / 2 : e.X;
                end.y = c.store.ForBuffer.CloseY;
            }
            break;
        case 6:  // the end symbol: X is its left edge
            end.x = e.X + c.store.TerminalBuffer.Width / 2;
            end.y = e.Y + c.store.TerminalBuffer.Height;
            break;
        default:
            break;
    }
    return end;
}

// Records line n as the line that leaves the side's last element.
void SetOutgoingLine(Context& c, const std::string& key, int n) {
    if (!Lookup(c, key)) return;
    const int kind = c.store.ElementBuffer.Kind;
    const long recno = c.store.ElementBuffer.RecordNumber;
    const float line = static_cast<float>(n);
    switch (kind) {
        case 2:
            if (!ReadKindRecord(c)) return;
            c.store.ProcessBuffer.OutLine = line;
            c.store.put(F_TRABAJ, recno);
            break;
        case 3:
            if (!ReadKindRecord(c)) return;
            c.store.IfBuffer.JoinLine = line;
            c.store.put(F_IF, recno);
            break;
        case 5:
            if (!ReadKindRecord(c)) return;
            c.store.RepeatBuffer.ExitLine = line;
            c.store.put(F_REPIT, recno);
            break;
        case 7:
            if (!ReadKindRecord(c)) return;
            c.store.CaseBuffer.ExitLine = line;
            c.store.put(F_CASOG, recno);
            break;
        case 4:
        case 9: {
            // The loop's exit path continues into the new line.
            if (!ReadKindRecord(c)) return;
            const ConditionRecord& loop = kind == 4 ? c.store.WhileBuffer : c.store.ForBuffer;
            c.mesa.SearchLineIndex = loop.FalseLine + 2;
            FindConnectorByIndex(c);
            if (c.mesa.Found == 1) {
                c.store.ConnectorBuffer.NextLink = Link(n);
                c.store.putBack(F_LINEA);
            }
            break;
        }
        default:
            break;
    }
}

// The empty true side: shown as it is whatever the mode, and the IF is framed.
void RefuseEmptyTrueSide(Context& c, const std::string& K) {
    // A conversion's names the line it was converting, as its other stops do.
    if (c.g.Converting == "SI")
        ShowLineError(c, "Right side (true) is empty", MsgIcon::None);
    else
        c.host.messageBox("Right side (true) is empty", "ERROR", MsgButtons::OK, MsgIcon::None);
    Lookup(c, K);
    c.g.Converting = "NO";
    const ElementRecord& e = c.store.ElementBuffer;
    if (ControlArray* images = c.scene.imageArray(e.Kind); images && images->IsLoaded(e.ControlIndex))
        c.scene.Frame((*images)[e.ControlIndex], FrameKind::Wide);
    RaiseToolWindow(c);
    c.g.ConversionFailed = "SI";
}

// An open structure on the true side: a conversion stops where the test stopped.
void RefuseOpenTrueSide(Context& c, const std::string& K) {
    const bool converting = c.g.Converting != "NO";
    ShowRefusal(c, kOpenTrue);
    if (converting) return;
    Lookup(c, K);
    RaiseToolWindow(c);
}

// An open structure on the else side.
void RefuseOpenElseSide(Context& c, const std::string& K) {
    ShowRefusal(c, kOpenElse);
    c.g.ConversionFailed = "SI";
    c.g.Converting = "NO";
    Lookup(c, K);
    RaiseToolWindow(c);
}

}  // namespace

void CloseIfStructure(Context& c) {
    const std::string K = c.store.ElementBuffer.Key.trimmed();

    // Only an IF is closed here.
    if (c.store.ElementBuffer.Kind != 3) {
        RefuseEmptyTrueSide(c, K);
        return;
    }
    // A closed IF stays as it is.
    if (ReadKindRecord(c) && c.store.IfBuffer.CloseY != 0) {
        Lookup(c, K);
        return;
    }

    // 1. True side present.
    if (!Lookup(c, K + "11")) {
        RefuseEmptyTrueSide(c, K);
        return;
    }
    // 2. True side closed inside.
    Lookup(c, K);
    if (BodyHoldsOpenStructure(c, K + "11", K + "2")) {
        RefuseOpenTrueSide(c, K);
        return;
    }
    // 3. True side end.
    const std::string tKey = FindBodyLastElement(c, K + "11", K + "2");
    const SideEnd t = SideEndOf(c, tKey, false);

    // 4.-5. Else side, when there is one.
    const bool twoSides = Lookup(c, K + "21");
    SideEnd e;
    if (twoSides) {
        if (BodyHoldsOpenStructure(c, K + "21", K + "3")) {
            RefuseOpenElseSide(c, K);
            return;
        }
        Lookup(c, K + "21");
        const std::string eKey = FindBodyLastElement(c, K + "21", K + "3");
        e = SideEndOf(c, eKey, true);
    }

    double closeY;
    if (twoSides) {
        // Each line is drawn, then recorded as the side end's outgoing line, then appended.
        const double joinY = (t.y > e.y ? t.y : e.y) + 100;
        const int L1 = DrawClosingLine(c, t.x, t.y, t.x, joinY);
        SetOutgoingLine(c, t.key, L1);
        RecordClosingLine(c, L1, t.x, t.y, t.x, joinY, t.key, "**");
        const int L2 = DrawClosingLine(c, e.x, e.y, e.x, joinY);
        SetOutgoingLine(c, e.key, L2);
        RecordClosingLine(c, L2, e.x, e.y, e.x, joinY, e.key, Link(L2 + 1));
        if (t.y > e.y)
            AppendClosingLine(c, t.x, joinY, e.x, joinY, Link(L2), "**");
        else
            AppendClosingLine(c, e.x, joinY, t.x, joinY, Link(L2), "**");
        closeY = joinY;
    } else {
        // The detour from the symbol's middle on the left down to the true side's end.
        Lookup(c, K);
        const ElementRecord ifElement = c.store.ElementBuffer;
        const long recno = ifElement.RecordNumber;
        c.store.get(F_IF, recno);
        const double X = ifElement.X;
        const double m = ifElement.Y + c.store.IfBuffer.Height / 2;
        const double joinY = t.y + 100;
        const int L1 = DrawClosingLine(c, X, m, X - 500, m);
        c.store.IfBuffer.FalseLine = static_cast<float>(L1);
        c.store.put(F_IF, recno);
        RecordClosingLine(c, L1, X, m, X - 500, m, K, Link(L1 + 1));
        AppendClosingLine(c, X - 500, m, X - 500, joinY, Link(L1), Link(L1 + 2));
        const int L3 = AppendClosingLine(c, X - 500, joinY, t.x, joinY, Link(L1 + 1), "**");
        const int L4 = DrawClosingLine(c, t.x, joinY, t.x, t.y);
        SetOutgoingLine(c, t.key, L4);
        RecordClosingLine(c, L4, t.x, joinY, t.x, t.y, Link(L3), "**");
        closeY = joinY;
    }

    // The closing value, then the IF is the selection again.
    Lookup(c, K);
    const long recno = c.store.ElementBuffer.RecordNumber;
    c.store.get(F_IF, recno);
    c.store.IfBuffer.CloseY = static_cast<float>(closeY);
    c.store.put(F_IF, recno);
    Lookup(c, K);
}

}  // namespace tz
