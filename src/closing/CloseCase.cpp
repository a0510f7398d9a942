// Closing a CASE: every option runs down to one closing Y, 200 below the
// deepest option, and across to the head's centre line.
#include <vector>

#include "closing/Closing.h"
#include "closing/ClosingFramework.h"
#include "store/Queries.h"

namespace tz {

using namespace closing;

namespace {

const Refusal kTooFew{"The structure should have 2 or more branches", "ERROR IN CASE STRUCTURE",
                      "The structure should have 2 or more branches", "Error on line :"};
const Refusal kOpen{"The internal structure is open", "ERROR IN CASE STRUCTURE", "Internal Structure is Open"};

std::string OptionKey(const std::string& K, int i) { return K + static_cast<char>(48 + i); }

// Looks option i up and reads its record. False when the option is missing or
// marked closed: it is then passed over.
bool TakeOption(Context& c, const std::string& K, int i) {
    if (!Lookup(c, OptionKey(K, i)) || c.store.ElementBuffer.Kind != 8) return false;
    if (!ReadKindRecord(c)) return false;
    return c.store.CaseOptionBuffer.Closed == 0;
}

}  // namespace

void CloseCaseStructure(Context& c) {
    const std::string K = c.store.ElementBuffer.Key.trimmed();

    // Only a CASE head is closed here.
    if (c.store.ElementBuffer.Kind != 7) {
        Refuse(c, K, kTooFew);
        return;
    }
    // A closed CASE stays as it is.
    const bool headRead = ReadKindRecord(c);
    if (headRead && c.store.CaseBuffer.CloseY != 0) {
        Lookup(c, K);
        return;
    }

    // 1. At least two options.
    const int n = headRead ? c.store.CaseBuffer.BranchCount : 0;
    if (n <= 1) {
        Refuse(c, K, kTooFew);
        return;
    }

    // 2. Every option closed inside, and the bottom of its body.
    std::vector<double> bottom(static_cast<size_t>(n) + 1, 0.0);
    std::vector<bool> taken(static_cast<size_t>(n) + 1, false);
    double v = 0;
    for (int i = 1; i <= n; ++i) {
        if (!TakeOption(c, K, i)) continue;
        taken[static_cast<size_t>(i)] = true;
        const std::string Oi = OptionKey(K, i);
        const std::string end = OptionKey(K, i + 1);
        if (BodyHoldsOpenStructure(c, Oi, end)) {
            Refuse(c, K, kOpen);
            return;
        }
        FindBodyLastElement(c, Oi, end);
        const ElementRecord& e = c.store.ElementBuffer;
        switch (e.Kind) {
            case 2: v = e.Y + c.store.ProcessBuffer.Height; break;
            case 3:
            case 4:
            case 7:
            case 9:
                if (ClosingValueOf(c, e.Kind) != 0) v = ClosingValueOf(c, e.Kind);
                break;
            case 5: {
                const Control& tail = c.scene.repite[e.ControlIndex];
                v = tail.Top + tail.Height;
                break;
            }
            case 6: v = e.Y + c.store.TerminalBuffer.Height; break;  // the end symbol
            case 8: v = e.Y + 700; break;  // an option without elements: the end of its out line
            default: break;
        }
        bottom[static_cast<size_t>(i)] = v;
    }
    double m = bottom[1];
    for (int i = 2; i <= n; ++i)
        if (bottom[static_cast<size_t>(i)] > m) m = bottom[static_cast<size_t>(i)];
    const double closeY = m + 200;

    // 3. For every option a line down to the closing Y and one across to the head.
    Lookup(c, K);
    const double xc = c.store.ElementBuffer.X + 250;
    for (int i = 1; i <= n; ++i) {
        if (!taken[static_cast<size_t>(i)] || !TakeOption(c, K, i)) continue;
        const long recno = c.store.ElementBuffer.RecordNumber;
        const int w = c.store.CaseOptionBuffer.Width / 2;
        const double lx = c.store.ElementBuffer.X + w + 50;
        const double b = bottom[static_cast<size_t>(i)];
        const int V = c.scene.LINEASCount + 1;
        AppendClosingLine(c, lx, b, lx, closeY, "**", Link(V + 1));
        c.store.get(F_CASOE, recno);
        c.store.CaseOptionBuffer.CloseY = static_cast<float>(closeY);
        c.store.CaseOptionBuffer.CloseLine = static_cast<float>(V);
        c.store.put(F_CASOE, recno);
        AppendClosingLine(c, lx, closeY, xc - w, closeY, Link(V), "**");
    }

    // 4. The closing value, then the head is the selection again.
    Lookup(c, K);
    const long recno = c.store.ElementBuffer.RecordNumber;
    c.store.get(F_CASOG, recno);
    c.store.CaseBuffer.CloseY = static_cast<float>(closeY);
    c.store.put(F_CASOG, recno);
    Lookup(c, K);
}

}  // namespace tz
