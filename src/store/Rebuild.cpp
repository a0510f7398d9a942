// Building the element scene from the work files, after a load.
//
// The scene is built in the storage it already has: each control that the
// chart loads takes the place of the one that stood at its index, so that a
// chart loaded over one of like size (Undo, a reopening) asks for no memory
// and gives none back. The result is that of clearing the scene and loading
// every control afresh: the same controls, the same values, the same paint
// order, and unloaded places as a clear scene holds them.
//
// The records are read in place. What the reads through the shared buffers
// used to leave (each buffer on the last record read of its file, and the
// file's position and end of file as that read left them) is left by reading
// those records once more at the end.
#include <array>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/ProjectLoad.h"
#include "store/RecordBytes.h"
#include "state/Records.h"

namespace tz {

namespace {

// The reads of one work file, for leaving its buffer as reading each record
// through it would.
struct ReadTrail {
    long lastRead = 0;   // 0: none
    long lastFound = 0;  // the last read that found a record; 0: none
};

class Builder {
public:
    explicit Builder(Context& c) : c_(c), s_(c.scene), w_(c.store) {}

    void run();

private:
    Context& c_;
    Scene& s_;
    WorkFiles& w_;
    std::array<ReadTrail, 14> trail_{};

    // Record n of file f as a read of it finds it; null where the read finds
    // none.
    const uint8_t* read(FileNo f, long n) {
        ReadTrail& t = trail_[f];
        t.lastRead = n;
        const uint8_t* rec = w_.isOpen(f) ? w_.peek(f, n) : nullptr;
        if (rec) t.lastFound = n;
        return rec;
    }
    void leaveBuffers() {
        for (FileNo f : kWorkFileOrder) {
            const ReadTrail& t = trail_[f];
            if (t.lastFound) w_.get(f, t.lastFound);
            if (t.lastRead && t.lastRead != t.lastFound) w_.get(f, t.lastRead);
        }
    }

    // Loads element i of an array for an element of the diagram. Index 0 (each
    // array's template) and the start symbol INICIO(1) are never loaded or
    // moved, and an index that is already loaded is left alone: nullptr then.
    Control* loadFor(ControlArray& a, int i) {
        if (i <= a.lowest() || a.IsLoaded(i)) return nullptr;
        std::vector<Control>& items = a.items();
        if (static_cast<size_t>(i) >= items.size()) items.resize(static_cast<size_t>(i) + 1);
        Control& ctl = items[static_cast<size_t>(i)];
        ctl = items[static_cast<size_t>(a.lowest())];
        ctl.Visible = false;
        ctl.Loaded = true;
        ctl.Z = s_.takeZ();
        return &ctl;
    }

    static void place(Control* ctl, double left, double top) {
        if (!ctl) return;
        ctl->Left = left;
        ctl->Top = top;
    }
    void show(Control* ctl, bool front) {
        if (!ctl) return;
        ctl->Visible = true;
        if (front) s_.BringToFront(*ctl);
    }

    // Live continuation pieces of process texts, by the whole 55-byte key, in file order.
    using PieceIndex = std::unordered_map<std::string_view, std::vector<std::string_view>>;
    PieceIndex pieces_;
    void indexPieces();

    void buildProcessBox(const ElementRecord& e);
    void buildCaptioned(const ElementRecord& e);
    void buildRepeat(const ElementRecord& e);
    void buildTerminal(const ElementRecord& e);
    void buildLines();
};

// Each counter ends at the highest index its array holds, whatever the order
// of the records, so the next press never takes an index that is in use.
void raiseTo(int& counter, int index) {
    if (index > counter) counter = index;
}

std::string_view textAt(const uint8_t* rec, size_t offset, size_t width) {
    return {reinterpret_cast<const char*>(rec) + offset, width};
}

void Builder::indexPieces() {
    const long n = w_.recordCount(F_TRABAUX);
    for (long i = 1; i <= n; ++i) {
        const uint8_t* r = w_.peek(F_TRABAUX, i);
        const std::string_view text = textAt(r, KeyText::width, 200);
        const size_t first = text.find_first_not_of(' ');
        if (first == std::string_view::npos) continue;
        const size_t last = text.find_last_not_of(' ');
        if (text.substr(first, last + 1 - first) == "***") continue;
        pieces_[textAt(r, 0, KeyText::width)].push_back(text);
    }
}

void Builder::buildProcessBox(const ElementRecord& e) {
    const uint8_t* rec = read(F_TRABAJ, e.RecordNumber);
    const double left = e.X - 250, top = e.Y;
    raiseTo(s_.trabajoCount, e.ControlIndex);
    Control* img = loadFor(s_.trabajo, e.ControlIndex);
    place(img, left, top);
    raiseTo(s_.cajatextoCount, e.CaptionIndex);
    Control* box = loadFor(s_.cajatexto, e.CaptionIndex);
    if (box) {
        place(box, left + 100, top + 100);
        box->Width = 350;
        box->Height = 220;
        if (rec) {
            box->Text.assign(textAt(rec, KeyText::width, 200));
            if (!pieces_.empty()) {
                const auto it = pieces_.find(std::string_view(e.Key.b.data(), KeyText::width));
                if (it != pieces_.end())
                    for (const std::string_view p : it->second) box->Text += p;
            }
        } else {
            box->Text.clear();
        }
    }
    if (e.Hidden == 0) {
        show(img, false);
        show(box, true);
    }
}

// IF, WHILE, CASE head, CASE option and FOR: an image and a TEXTO caption.
void Builder::buildCaptioned(const ElementRecord& e) {
    ControlArray* arr = nullptr;
    int* counter = nullptr;
    FileNo file = F_IF;
    size_t width = 70;
    double imageLeft = e.X - 250, offset = 150;
    switch (e.Kind) {
        case 3: arr = &s_.si, counter = &s_.siCount, file = F_IF; break;
        case 4: arr = &s_.mientras, counter = &s_.mientrasCount, file = F_WHILE; break;
        case 7: arr = &s_.casos, counter = &s_.casosCount, file = F_CASOG, width = 15; break;
        case 8:
            arr = &s_.OPCION, counter = &s_.OPCIONCount, file = F_CASOE, width = 30;
            imageLeft = e.X;  // an option stores its image's Left as X
            offset = 20;
            break;
        case 9: arr = &s_.POR, counter = &s_.PORCount, file = F_FOR; break;
        default: return;
    }
    const uint8_t* rec = read(file, e.RecordNumber);
    raiseTo(*counter, e.ControlIndex);
    Control* img = loadFor(*arr, e.ControlIndex);
    place(img, imageLeft, e.Y);
    s_.TEXTOCount = e.CaptionIndex;
    Control* cap = loadFor(s_.TEXTO, e.CaptionIndex);
    if (cap) {
        place(cap, imageLeft + offset, e.Y + offset);
        if (rec) cap->Text.assign(textAt(rec, KeyText::width, width));
        else cap->Text.clear();
        cap->Width = 400;
        cap->Height = 300;
    }
    if (e.Hidden == 0) {
        show(img, false);
        show(cap, true);
    }
}

void Builder::buildRepeat(const ElementRecord& e) {
    const uint8_t* rec = read(F_REPIT, e.RecordNumber);
    const float untilY = rec ? getF32(rec + bytes::repeat::UntilY) : 0.0f;
    const double left = e.X - 250;
    raiseTo(s_.ini_repeCount, e.ControlIndex);
    Control* head = loadFor(s_.ini_repe, e.ControlIndex);
    place(head, left, e.Y);
    Control* tail = loadFor(s_.repite, e.ControlIndex);
    place(tail, left, e.Y);
    s_.TEXTOCount = e.CaptionIndex;
    Control* cap = loadFor(s_.TEXTO, e.CaptionIndex);
    place(cap, left + 70, e.Y + 150);
    if (untilY != 0) {
        // Closed: the UNTIL tail below the body, with its condition.
        raiseTo(s_.repiteCount, e.ControlIndex);
        place(tail, left, untilY);
        place(cap, left + 70, untilY + 150);
        if (cap) {
            cap->Text.assign(textAt(rec, bytes::repeat::UntilY + 4, 70));
            cap->Width = 400;
            cap->Height = 300;
        }
    }
    if (e.Hidden == 0) {
        show(head, false);
        if (untilY != 0) {
            show(tail, false);
            show(cap, true);
        }
    }
}

void Builder::buildTerminal(const ElementRecord& e) {
    const uint8_t* rec = read(F_INIFI, e.ControlIndex);
    raiseTo(s_.INICIOCount, e.ControlIndex);
    if (e.ControlIndex < 2) {
        // The start symbol stays where it is; its title is the program name.
        if (rec) s_.TEXTO[0].Text.assign(textAt(rec, 61, 30));
        else s_.TEXTO[0].Text.clear();
        return;
    }
    Control* img = loadFor(s_.INICIO, e.ControlIndex);
    place(img, e.X, e.Y);  // an end symbol stores its image's Left as X
    if (img && e.Hidden == 0) {
        img->Visible = true;
        c_.g.ProgramClosed = 1;
    }
}

// The connector lines, every one with a positive index shown.
void Builder::buildLines() {
    const long n = w_.recordCount(F_LINEA);
    for (long i = 1; i <= n; ++i) {
        const uint8_t* l = w_.peek(F_LINEA, i);
        const float index = getF32(l + bytes::line::LineIndex);
        if (!(index > 0)) continue;
        const int idx = static_cast<int>(std::nearbyint(index));
        if (idx < 1) continue;
        s_.LINEASCount = idx;
        if (Control* line = loadFor(s_.LINEAS, idx)) {
            line->X1 = getF32(l + bytes::line::X1);
            line->Y1 = getF32(l + bytes::line::Y1);
            line->X2 = getF32(l + bytes::line::X2);
            line->Y2 = getF32(l + bytes::line::Y2);
            line->Visible = true;
        }
    }
    // The scan through the buffer ended past the last line.
    trail_[F_LINEA] = {n + 1, n};
}

void Builder::run() {
    ControlArray* const arrays[] = {&s_.INICIO, &s_.trabajo, &s_.si,      &s_.mientras,  &s_.ini_repe, &s_.repite,
                                    &s_.casos,  &s_.OPCION,  &s_.POR,     &s_.TEXTO,     &s_.cajatexto, &s_.LINEAS};
    // What clearing the scene does, but for the storage: every control above
    // each template is taken as not loaded, the counters start again.
    for (ControlArray* a : arrays) {
        std::vector<Control>& items = a->items();
        for (size_t i = static_cast<size_t>(a->lowest()) + 1; i < items.size(); ++i) items[i].Loaded = false;
    }
    s_.INICIOCount = 1;
    s_.trabajoCount = s_.siCount = s_.mientrasCount = s_.ini_repeCount = s_.repiteCount = s_.casosCount =
        s_.OPCIONCount = s_.PORCount = 0;
    s_.TEXTOCount = s_.cajatextoCount = s_.LINEASCount = 0;

    indexPieces();
    bool anyBox = false;
    int highestCaption = 0;
    const long count = w_.isOpen(F_GENER) ? w_.recordCount(F_GENER) : 0;
    for (long n = 1; n <= count; ++n) {
        ElementRecord e;
        e.fromBytes(w_.peek(F_GENER, n));
        switch (e.Kind) {
            case 2: buildProcessBox(e); anyBox = true; break;
            case 5: buildRepeat(e); break;
            case 6: buildTerminal(e); break;
            case 3: case 4: case 7: case 8: case 9: buildCaptioned(e); break;
            default: break;  // no element of the chart
        }
        if (s_.TEXTOCount > highestCaption) highestCaption = s_.TEXTOCount;
    }
    s_.TEXTOCount = highestCaption;
    leaveBuffers();
    // Each box's text scan left the piece file's buffer on its last record.
    if (anyBox && w_.recordCount(F_TRABAUX) > 0) w_.get(F_TRABAUX, w_.recordCount(F_TRABAUX));

    trail_ = {};
    if (w_.isOpen(F_LINEA)) buildLines();
    else trail_[F_LINEA] = {1, 0};
    leaveBuffers();
    w_.get(F_GENER, 1);

    // The places no control took are as a clear scene holds them, and each
    // array ends at its highest control loaded.
    for (ControlArray* a : arrays) {
        std::vector<Control>& items = a->items();
        const size_t lowest = static_cast<size_t>(a->lowest());
        size_t end = lowest + 1;
        for (size_t i = lowest + 1; i < items.size(); ++i) {
            Control& ctl = items[i];
            if (ctl.Loaded) {
                end = i + 1;
                continue;
            }
            ctl.Visible = false;
            ctl.Left = ctl.Top = ctl.Width = ctl.Height = 0;
            ctl.Text.clear();
            ctl.Picture.clear();
            ctl.ToolTipText.clear();
            ctl.X1 = ctl.Y1 = ctl.X2 = ctl.Y2 = 0;
            ctl.Z = 0;
            ctl.MousePointer = 0;
        }
        items.resize(end);
    }
}

}  // namespace

void RebuildElementScene(Context& c) { Builder(c).run(); }

}  // namespace tz
