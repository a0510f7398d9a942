// Building the element scene from the work files, after a load.
#include <cmath>
#include <unordered_map>
#include <vector>

#include "store/ProjectLoad.h"
#include "state/Records.h"

namespace tz {

namespace {

// Loads element i of an array for an element of the diagram. Index 0 (each
// array's template) and the start symbol INICIO(1) are never loaded or moved,
// and an index that is already loaded is left alone: nullptr then.
Control* loadFor(Scene& s, ControlArray& a, int i) {
    if (i <= a.lowest() || a.IsLoaded(i)) return nullptr;
    s.Load(a, i);
    return &a[i];
}

void place(Control* ctl, double left, double top) {
    if (!ctl) return;
    ctl->Left = left;
    ctl->Top = top;
}

void show(Scene& s, Control* ctl, bool front) {
    if (!ctl) return;
    ctl->Visible = true;
    if (front) s.BringToFront(*ctl);
}

// Live continuation pieces of process texts, by the whole 55-byte key, in file order.
using PieceIndex = std::unordered_map<std::string, std::vector<std::string>>;

PieceIndex indexPieces(const WorkFiles& w) {
    PieceIndex idx;
    const long n = w.recordCount(F_TRABAUX);
    for (long i = 1; i <= n; ++i) {
        ProcessTextRecord r;
        r.fromBytes(w.peek(F_TRABAUX, i));
        std::string t = r.Text.trimmed();
        if (t.empty() || t == "***") continue;
        idx[r.Key.str()].push_back(r.Text.str());
    }
    return idx;
}

void buildProcessBox(Context& c, const ElementRecord& e, const PieceIndex& pieces) {
    Scene& s = c.scene;
    WorkFiles& w = c.store;
    const bool have = w.get(F_TRABAJ, e.RecordNumber);
    const double left = e.X - 250, top = e.Y;
    s.trabajoCount = e.ControlIndex;
    Control* img = loadFor(s, s.trabajo, e.ControlIndex);
    place(img, left, top);
    s.cajatextoCount = e.CaptionIndex;
    Control* box = loadFor(s, s.cajatexto, e.CaptionIndex);
    if (box) {
        place(box, left + 100, top + 100);
        box->Width = 350;
        box->Height = 220;
        std::string text;
        if (have) {
            text = w.ProcessBuffer.Text.str();
            auto it = pieces.find(e.Key.str());
            if (it != pieces.end())
                for (const std::string& p : it->second) text += p;
        }
        box->Text = text;
    }
    if (e.Hidden == 0) {
        show(s, img, false);
        show(s, box, true);
    }
}

// IF, WHILE, CASE head, CASE option and FOR: an image and a TEXTO caption.
void buildCaptioned(Context& c, const ElementRecord& e) {
    Scene& s = c.scene;
    WorkFiles& w = c.store;
    ControlArray* arr = nullptr;
    int* counter = nullptr;
    std::string text;
    double imageLeft = e.X - 250, offset = 150;
    switch (e.Kind) {
        case 3:
            arr = &s.si, counter = &s.siCount;
            if (w.get(F_IF, e.RecordNumber)) text = w.IfBuffer.Condition.str();
            break;
        case 4:
            arr = &s.mientras, counter = &s.mientrasCount;
            if (w.get(F_WHILE, e.RecordNumber)) text = w.WhileBuffer.Condition.str();
            break;
        case 7:
            arr = &s.casos, counter = &s.casosCount;
            if (w.get(F_CASOG, e.RecordNumber)) text = w.CaseBuffer.Selector.str();
            break;
        case 8:
            arr = &s.OPCION, counter = &s.OPCIONCount;
            if (w.get(F_CASOE, e.RecordNumber)) text = w.CaseOptionBuffer.Value.str();
            imageLeft = e.X;  // an option stores its image's Left as X
            offset = 20;
            break;
        case 9:
            arr = &s.POR, counter = &s.PORCount;
            if (w.get(F_FOR, e.RecordNumber)) text = w.ForBuffer.Condition.str();
            break;
        default: return;
    }
    *counter = e.ControlIndex;
    Control* img = loadFor(s, *arr, e.ControlIndex);
    place(img, imageLeft, e.Y);
    s.TEXTOCount = e.CaptionIndex;
    Control* cap = loadFor(s, s.TEXTO, e.CaptionIndex);
    if (cap) {
        place(cap, imageLeft + offset, e.Y + offset);
        cap->Text = text;
        cap->Width = 400;
        cap->Height = 300;
    }
    if (e.Hidden == 0) {
        show(s, img, false);
        show(s, cap, true);
    }
}

void buildRepeat(Context& c, const ElementRecord& e) {
    Scene& s = c.scene;
    WorkFiles& w = c.store;
    const bool have = w.get(F_REPIT, e.RecordNumber);
    const float untilY = have ? w.RepeatBuffer.UntilY : 0.0f;
    const double left = e.X - 250;
    s.ini_repeCount = e.ControlIndex;
    Control* head = loadFor(s, s.ini_repe, e.ControlIndex);
    place(head, left, e.Y);
    Control* tail = loadFor(s, s.repite, e.ControlIndex);
    place(tail, left, e.Y);
    s.TEXTOCount = e.CaptionIndex;
    Control* cap = loadFor(s, s.TEXTO, e.CaptionIndex);
    place(cap, left + 70, e.Y + 150);
    if (untilY != 0) {
        // Closed: the UNTIL tail below the body, with its condition.
        s.repiteCount = e.ControlIndex;
        place(tail, left, untilY);
        place(cap, left + 70, untilY + 150);
        if (cap) {
            cap->Text = w.RepeatBuffer.UntilCondition.str();
            cap->Width = 400;
            cap->Height = 300;
        }
    }
    if (e.Hidden == 0) {
        show(s, head, false);
        if (untilY != 0) {
            show(s, tail, false);
            show(s, cap, true);
        }
    }
}

void buildTerminal(Context& c, const ElementRecord& e) {
    Scene& s = c.scene;
    WorkFiles& w = c.store;
    const bool have = w.get(F_INIFI, e.ControlIndex);
    s.INICIOCount = e.ControlIndex;
    if (e.ControlIndex < 2) {
        // The start symbol stays where it is; its title is the program name.
        s.TEXTO[0].Text = have ? w.TerminalBuffer.Title.str() : std::string();
        return;
    }
    Control* img = loadFor(s, s.INICIO, e.ControlIndex);
    place(img, e.X, e.Y);  // an end symbol stores its image's Left as X
    if (img && e.Hidden == 0) {
        img->Visible = true;
        c.g.ProgramClosed = 1;
    }
}

}  // namespace

void RebuildElementScene(Context& c) {
    Scene& s = c.scene;
    WorkFiles& w = c.store;
    const PieceIndex pieces = indexPieces(w);
    bool anyBox = false;
    int highestCaption = 0;
    bool more = w.get(F_GENER, 1);
    while (more) {
        const ElementRecord e = w.ElementBuffer;
        switch (e.Kind) {
            case 2: buildProcessBox(c, e, pieces); anyBox = true; break;
            case 5: buildRepeat(c, e); break;
            case 6: buildTerminal(c, e); break;
            case 3: case 4: case 7: case 8: case 9: buildCaptioned(c, e); break;
            default: break;  // no element of the chart
        }
        if (s.TEXTOCount > highestCaption) highestCaption = s.TEXTOCount;
        more = w.getNext(F_GENER);
    }
    s.TEXTOCount = highestCaption;
    // Each box's text scan left the piece file's buffer on its last record.
    if (anyBox && w.recordCount(F_TRABAUX) > 0) w.get(F_TRABAUX, w.recordCount(F_TRABAUX));

    // The connector lines, every one with a positive index shown.
    more = w.get(F_LINEA, 1);
    while (more) {
        const ConnectorRecord& l = w.ConnectorBuffer;
        if (l.LineIndex > 0) {
            const int idx = static_cast<int>(std::nearbyint(l.LineIndex));
            if (idx >= 1) {
                s.LINEASCount = idx;
                if (Control* line = loadFor(s, s.LINEAS, idx)) {
                    line->X1 = l.X1;
                    line->Y1 = l.Y1;
                    line->X2 = l.X2;
                    line->Y2 = l.Y2;
                    line->Visible = true;
                }
            }
        }
        more = w.getNext(F_LINEA);
    }
    w.get(F_GENER, 1);
}

}  // namespace tz
