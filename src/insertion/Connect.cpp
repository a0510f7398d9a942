// Connecting a new element: the line or lines from the anchor to the new
// element's top, their records, the anchor's line field and the new key.
#include "insertion/CaseHead.h"
#include "insertion/Insertion.h"
#include "insertion/Keys.h"
#include "store/Queries.h"

namespace tz {

namespace {

// Loads the next LINEAS element from (x1, y1) to (x2, y2); returns its index.
int drawSegment(Context& c, double x1, double y1, double x2, double y2) {
    // AddLine's index is what segmentRecord later reads back from LINEAS and what the kind records
    // keep as their line field.
    return c.scene.AddLine(x1, y1, x2, y2);
}

// The connector record of segment n as its line holds it.
ConnectorRecord segmentRecord(Context& c, int n, const std::string& owner) {
    // The line's coordinates are narrowed to float and its index becomes LineIndex, so the record
    // mirrors the segment as drawn; Spare is always zeroed.
    const Control& l = c.scene.LINEAS[n];
    ConnectorRecord r;
    r.LineIndex = static_cast<float>(n);
    r.X1 = static_cast<float>(l.X1);
    r.Y1 = static_cast<float>(l.Y1);
    r.X2 = static_cast<float>(l.X2);
    r.Y2 = static_cast<float>(l.Y2);
    r.OwnerKey = owner;
    r.Spare = 0;
    return r;
}

void appendConnector(Context& c, const ConnectorRecord& r) {
    // The record goes out through ConnectorBuffer, so after this the buffer holds the segment just
    // appended and whatever it held before is lost.
    c.store.ConnectorBuffer = r;
    c.store.append(F_LINEA);
}

}  // namespace

void ConnectNewElement(Context& c) {
    WorkFiles& s = c.store;
    Mesa& m = c.mesa;
    // A copy, so X, Y, Key and RecordNumber stay those of the anchor even after ElementBuffer.Key
    // is overwritten with the new key at the end.
    const ElementRecord anchor = s.ElementBuffer;
    const std::string K = keys::Of(anchor.Key);
    const double X = anchor.X, Y = anchor.Y, NX = m.NewElementX, NY = m.NewElementY;
    const long rn = anchor.RecordNumber;

    // The anchor's kind record, read at its record number.
    FileNo kf;
    // Only these seven kinds get a line; kind 8 and unknown kinds return before anything is drawn
    // or written.
    switch (anchor.Kind) {
        case 2: kf = F_TRABAJ; break;
        case 6: kf = F_INIFI; break;
        case 3: kf = F_IF; break;
        case 4: kf = F_WHILE; break;
        case 9: kf = F_FOR; break;
        case 5: kf = F_REPIT; break;
        case 7: kf = F_CASOG; break;
        default: return;  // a CASE option, or no kind: nothing to connect
    }
    s.get(kf, rn);
    // A CASE not yet closed (CloseY still 0) takes the new element as another option, not as a
    // follower, and no line is drawn here.
    if (anchor.Kind == 7 && s.CaseBuffer.CloseY == 0) {
        AddCaseOption(c);
        return;
    }

    // The new key, and the stem it was formed from (left in SearchKey).
    std::string newKey, stem;
    // A follower takes the anchor's next sibling key and grows from its parent; a child appends a
    // suffix to the anchor's own key, which is its stem.
    auto sibling = [&] {
        stem = keys::Parent(K);
        newKey = keys::NextSibling(K);
    };
    auto child = [&](const char* suffix) {
        stem = K;
        newKey = K + suffix;
    };

    ConnectorRecord seg;
    bool ifAnchor = false;
    switch (anchor.Kind) {
        case 2: {
            // From the bottom of the box (Y plus its height) to the new element's top; the segment
            // index goes into OutLine and the record is written back at rn.
            const int n = drawSegment(c, X, Y + s.ProcessBuffer.Height, NX, NY);
            s.ProcessBuffer.OutLine = static_cast<float>(n);
            s.put(F_TRABAJ, rn);
            seg = segmentRecord(c, n, K);
            sibling();
            break;
        }
        case 6: {
            const int n = drawSegment(c, X, Y + s.TerminalBuffer.Height, NX, NY);
            s.TerminalBuffer.OutLine = static_cast<float>(n);
            s.put(F_INIFI, rn);
            // A terminal's segment is owned by "1", not by the anchor's key.
            seg = segmentRecord(c, n, "1");
            sibling();
            break;
        }
        case 3: {
            ifAnchor = true;
            ConditionRecord& r = s.IfBuffer;
            // A closed IF is followed from its closing height, and the new element becomes its
            // sibling.
            if (r.CloseY != 0) {
                const int n = drawSegment(c, X, r.CloseY, NX, NY);
                r.JoinLine = static_cast<float>(n);
                s.put(F_IF, rn);
                seg = segmentRecord(c, n, K);
                sibling();
                break;
            }
            // Across at the symbol's middle height, then down to the new element.
            const double midY = Y + r.Height / 2;
            // Left of the IF the branch is the false side. With X 1000, Width 800: NX 300 draws
            // across from 1000 to 300 and sets FalseLine; NX 1700 starts at 1400 and sets
            // TrueLine.
            const bool elseSide = NX < X;
            const int n = drawSegment(c, elseSide ? X : X + r.Width / 2, midY, NX, midY);
            (elseSide ? r.FalseLine : r.TrueLine) = static_cast<float>(n);
            ConnectorRecord across = segmentRecord(c, n, K);
            // The across segment points on to link n+1, and the down segment is owned by link n,
            // chaining the two pieces.
            across.NextLink = keys::Link(n + 1);
            s.put(F_IF, rn);
            appendConnector(c, across);
            const int down = drawSegment(c, NX, midY, NX, NY);
            seg = segmentRecord(c, down, keys::Link(n));
            child(NX > X ? "11" : "21");
            break;
        }
        case 4:
        case 9: {
            ConditionRecord& r = anchor.Kind == 4 ? s.WhileBuffer : s.ForBuffer;
            // An open loop takes the new element as its first body element, linked from the
            // symbol's bottom through TrueLine.
            if (r.CloseY == 0) {
                const int n = drawSegment(c, X, Y + r.Height, NX, NY);
                r.TrueLine = static_cast<float>(n);
                s.put(kf, rn);
                seg = segmentRecord(c, n, K);
                child("1");
                break;
            }
            // After a closed loop the line continues the loop's exit path.
            const ConditionRecord loop = r;
            const int n = drawSegment(c, X, loop.CloseY, NX, NY);
            m.SearchLineIndex = loop.FalseLine + 2;
            FindConnectorByIndex(c);
            if (m.Found == 1) {
                s.ConnectorBuffer.NextLink = keys::Link(n);
                s.putBack(F_LINEA);
            }
            seg = segmentRecord(c, n, anchor.Kind == 4 ? K : keys::Link(loop.FalseLine + 2));
            sibling();
            break;
        }
        case 5: {
            RepeatRecord& r = s.RepeatBuffer;
            // An open REPEAT takes the element into its body; a closed one continues 50 below
            // UNTIL plus the symbol's height, through ExitLine.
            if (r.UntilY == 0) {
                const int n = drawSegment(c, X, Y + r.Height, NX, NY);
                r.BodyLine = static_cast<float>(n);
                s.put(F_REPIT, rn);
                seg = segmentRecord(c, n, K);
                child("1");
                break;
            }
            const int n = drawSegment(c, X, r.UntilY + 50 + r.Height, NX, NY);
            r.ExitLine = static_cast<float>(n);
            s.put(F_REPIT, rn);
            seg = segmentRecord(c, n, K);
            sibling();
            break;
        }
        case 7: {
            CaseRecord& r = s.CaseBuffer;
            const int n = drawSegment(c, X, r.CloseY, NX, NY);
            r.ExitLine = static_cast<float>(n);
            s.put(F_CASOG, rn);
            seg = segmentRecord(c, n, K);
            sibling();
            break;
        }
    }

    // KeyChar is the last character of the new key, or empty when there is none; the anchor's
    // record is not rewritten with the new key.
    m.SearchKey = stem;
    m.KeyChar = newKey.empty() ? std::string() : newKey.substr(newKey.size() - 1);
    s.ElementBuffer.Key = newKey;
    // An IF's final segment carries "**" as its next link instead of the new key.
    seg.NextLink = ifAnchor ? std::string("**") : newKey;
    appendConnector(c, seg);
}

}  // namespace tz
