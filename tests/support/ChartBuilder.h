#pragma once
// ChartBuilder: writes a small chart straight into fresh work files and the
// element scene, for tests (and the benchmark) that need a diagram without
// going through insertion.
//
//   tz::test::TempDir dir;
//   tz::test::TestHost host;
//   tz::Context c(host, tz::ProgramAnswers());
//   c.g.WorkFolder = dir.folder();
//   c.store.folder = dir.folder();
//   tz::test::ChartBuilder b(c);            // empty diagram: start symbol "1"
//   using K = tz::test::ChartBuilder;
//   b.element("2", K::While, 150350, 800).text("i < 10").closeY(2300);
//   b.element("21", K::Process, 150350, 1500).text("i = i + 1");
//   b.element("3", K::If, 150350, 2500).width(600)
//       .condition([](tz::ConditionRecord& r) { r.TrueLine = 4; });
//   b.line(1, "1", "2", 150350, 600, 150350, 800);
//   b.select("21");                          // ElementBuffer, kind buffer, MARCA
//
// The constructor recreates the eleven work files in c.store.folder (or in
// c.g.WorkFolder when the store has no folder yet) and writes record 1 of each
// as a new diagram has it: the start symbol in "gener.DAT" and "INIFI.DAT"
// ("Program1", 500 x 500), a blank-key record with blank texts and zero numbers
// in the eight other kind files, "LINEA.DAT" empty. The scene is cleared and
// the counters are back at their start values, ProgramClosed is 0; nothing
// else of the context is touched.
//
// element(key, kind, x, y) appends, in this order, the ElementRecord (next
// control index of its array, next caption index, RecordNumber = the kind
// record appended next, Hidden 0) and its kind record (the key, first text,
// 500 x 500, every line and closing value 0, ElementRecordNumber linked back).
// It loads and shows the image (Left = X - 250, Top = Y; a CASE option and an
// end symbol keep Left = X) and its caption or instruction box at the offsets
// the rebuild after loading uses. An end symbol (kind 6) gets a TerminalRecord
// of 800 x 450 and sets ProgramClosed. Elements are appended in the order given:
// give them in key order for a chart as the editor writes it.
//
// The returned handle edits the element at once, in the files and the scene:
// text, closeY (a REPEAT: its UNTIL Y, which places the tail), width, height,
// inLine, hidden, and typed edits of either record. Writes go through the
// shared buffers, so after building each buffer holds the last record written
// to its file; use select() (or the lookups) before a test reads a buffer.
#include <algorithm>
#include <cassert>
#include <functional>
#include <string>

#include "state/Context.h"
#include "state/WorkFiles.h"

namespace tz::test {

class ChartBuilder {
public:
    // Element kinds.
    static constexpr int Process = 2, If = 3, While = 4, Repeat = 5, End = 6, Case = 7, Option = 8, For = 9;

    // Records complete with blank texts and zero numbers, as a new diagram's
    // record 1 of the kind files holds them.
    static ElementRecord blankElement() { ElementRecord r; r.Key = ""; return r; }
    static ProcessRecord blankProcess() { ProcessRecord r; r.Key = ""; r.Text = ""; return r; }
    static ConditionRecord blankCondition() { ConditionRecord r; r.Key = ""; r.Condition = ""; return r; }
    static RepeatRecord blankRepeat() { RepeatRecord r; r.Key = ""; r.UntilCondition = ""; return r; }
    static TerminalRecord blankTerminal() { TerminalRecord r; r.Key = ""; r.Title = ""; return r; }
    static CaseRecord blankCase() { CaseRecord r; r.Key = ""; r.Selector = ""; r.Side = ""; return r; }
    static CaseOptionRecord blankOption() { CaseOptionRecord r; r.Key = ""; r.Value = ""; return r; }
    static ProcessTextRecord blankPiece() { ProcessTextRecord r; r.Key = ""; r.Text = ""; return r; }
    static ConnectorRecord blankConnector() { ConnectorRecord r; r.OwnerKey = ""; r.NextLink = ""; return r; }

    class Element {
    public:
        Element(ChartBuilder& b, long rec) : b_(&b), rec_(rec) {}

        long record() const { return rec_; }                  // in "gener.DAT"
        ElementRecord elementRecord() const { return b_->readElement(rec_); }
        int kind() const { return elementRecord().Kind; }
        long kindRecord() const {
            ElementRecord e = elementRecord();
            return e.Kind == End ? e.ControlIndex : e.RecordNumber;
        }

        // Any change to the ElementRecord (the scene is not moved).
        Element& edit(const std::function<void(ElementRecord&)>& fn) {
            WorkFiles& s = b_->c.store;
            s.get(F_GENER, rec_);
            fn(s.ElementBuffer);
            s.put(F_GENER, rec_);
            return *this;
        }
        Element& process(const std::function<void(ProcessRecord&)>& fn) {
            return kindEdit(F_TRABAJ, [&](WorkFiles& s) { fn(s.ProcessBuffer); });
        }
        // IF, WHILE or FOR, by the element's kind.
        Element& condition(const std::function<void(ConditionRecord&)>& fn) {
            int k = kind();
            FileNo f = static_cast<FileNo>(kindFile(k));
            return kindEdit(f, [&](WorkFiles& s) {
                fn(f == F_IF ? s.IfBuffer : f == F_WHILE ? s.WhileBuffer : s.ForBuffer);
            });
        }
        Element& repeat(const std::function<void(RepeatRecord&)>& fn) {
            return kindEdit(F_REPIT, [&](WorkFiles& s) { fn(s.RepeatBuffer); });
        }
        Element& terminal(const std::function<void(TerminalRecord&)>& fn) {
            return kindEdit(F_INIFI, [&](WorkFiles& s) { fn(s.TerminalBuffer); });
        }
        Element& caseHead(const std::function<void(CaseRecord&)>& fn) {
            return kindEdit(F_CASOG, [&](WorkFiles& s) { fn(s.CaseBuffer); });
        }
        Element& option(const std::function<void(CaseOptionRecord&)>& fn) {
            return kindEdit(F_CASOE, [&](WorkFiles& s) { fn(s.CaseOptionBuffer); });
        }

        // The element's text: the live caption or box, and the stored copy
        // (a process text over 200 characters continues in "TRABAUX.DAT").
        Element& text(const std::string& t) {
            ElementRecord e = elementRecord();
            switch (e.Kind) {
                case Process: {
                    process([&](ProcessRecord& r) { r.Text = t.substr(0, 200); });
                    b_->writePieces(e.Key.str(), t);
                    b_->c.scene.cajatexto[e.CaptionIndex].Text = t;
                    return *this;
                }
                case If:
                case While:
                case For: condition([&](ConditionRecord& r) { r.Condition = t; }); break;
                case Repeat: repeat([&](RepeatRecord& r) { r.UntilCondition = t; }); break;
                case Case: caseHead([&](CaseRecord& r) { r.Selector = t; }); break;
                case Option: option([&](CaseOptionRecord& r) { r.Value = t; }); break;
                case End: terminal([&](TerminalRecord& r) { r.Title = t; }); return *this;
                default: return *this;
            }
            b_->c.scene.TEXTO[e.CaptionIndex].Text = t;
            return *this;
        }

        // Closing value: CloseY of an IF, WHILE, FOR, CASE head or option; the
        // UNTIL Y of a REPEAT, whose tail and caption then show below it.
        Element& closeY(float y) {
            ElementRecord e = elementRecord();
            switch (e.Kind) {
                case If:
                case While:
                case For: return condition([&](ConditionRecord& r) { r.CloseY = y; });
                case Case: return caseHead([&](CaseRecord& r) { r.CloseY = y; });
                case Option: return option([&](CaseOptionRecord& r) { r.CloseY = y; });
                case Repeat: {
                    repeat([&](RepeatRecord& r) { r.UntilY = y; });
                    Scene& sc = b_->c.scene;
                    Control& tail = sc.repite[e.ControlIndex];
                    tail.Left = e.X - 250;
                    tail.Top = y;
                    Control& cap = sc.TEXTO[e.CaptionIndex];
                    cap.Left = tail.Left + 70;
                    cap.Top = tail.Top + 150;
                    cap.Width = 400;
                    cap.Height = 300;
                    sc.repiteCount = e.ControlIndex;
                    if (e.Hidden == 0) {
                        tail.Visible = true;
                        cap.Visible = true;
                        sc.BringToFront(cap);
                    }
                    return *this;
                }
                default: return *this;
            }
        }

        Element& width(int16_t w) { return setSize(&w, nullptr); }
        Element& height(int16_t h) { return setSize(nullptr, &h); }

        Element& inLine(float line) {
            switch (kind()) {
                case Process: return process([&](ProcessRecord& r) { r.InLine = line; });
                case If:
                case While:
                case For: return condition([&](ConditionRecord& r) { r.InLine = line; });
                case Repeat: return repeat([&](RepeatRecord& r) { r.InLine = line; });
                case End: return terminal([&](TerminalRecord& r) { r.InLine = line; });
                case Case: return caseHead([&](CaseRecord& r) { r.InLine = line; });
                case Option: return option([&](CaseOptionRecord& r) { r.InLine = line; });
                default: return *this;
            }
        }

        // Marks the element hidden (or shown again) and hides its controls.
        Element& hidden(int16_t h = 1) {
            edit([&](ElementRecord& r) { r.Hidden = h; });
            ElementRecord e = elementRecord();
            Scene& sc = b_->c.scene;
            bool show = h == 0;
            if (ControlArray* a = sc.imageArray(e.Kind)) (*a)[e.ControlIndex].Visible = show;
            if (e.Kind == Process) sc.cajatexto[e.CaptionIndex].Visible = show;
            else if (e.Kind == Repeat) {
                bool closed = b_->readRepeat(e.RecordNumber).UntilY != 0;
                sc.repite[e.ControlIndex].Visible = show && closed;
                sc.TEXTO[e.CaptionIndex].Visible = show && closed;
            } else if (e.Kind != End) sc.TEXTO[e.CaptionIndex].Visible = show;
            return *this;
        }

    private:
        Element& kindEdit(FileNo f, const std::function<void(WorkFiles&)>& fn) {
            WorkFiles& s = b_->c.store;
            long n = kindRecord();
            assert(kindFile(kind()) == f);
            s.get(f, n);
            fn(s);
            s.put(f, n);
            return *this;
        }
        Element& setSize(const int16_t* w, const int16_t* h) {
            auto apply = [&](int16_t& W, int16_t& H) {
                if (w) W = *w;
                if (h) H = *h;
            };
            switch (kind()) {
                case Process: return process([&](ProcessRecord& r) { apply(r.Width, r.Height); });
                case If:
                case While:
                case For: return condition([&](ConditionRecord& r) { apply(r.Width, r.Height); });
                case Repeat: return repeat([&](RepeatRecord& r) { apply(r.Width, r.Height); });
                case End: return terminal([&](TerminalRecord& r) { apply(r.Width, r.Height); });
                case Case: return caseHead([&](CaseRecord& r) { apply(r.Width, r.Height); });
                case Option: return option([&](CaseOptionRecord& r) { apply(r.Width, r.Height); });
                default: return *this;
            }
        }
        ChartBuilder* b_;
        long rec_;
    };

    explicit ChartBuilder(Context& ctx) : c(ctx) {
        WorkFiles& s = c.store;
        if (s.folder.empty()) s.folder = c.g.WorkFolder;
        s.recreateAll();
        c.scene.Clear();
        c.scene.TEXTO[0].Text = "Program1";
        c.g.ProgramClosed = 0;

        ElementRecord start = blankElement();
        start.Key = "1";
        start.X = 150350;
        start.Y = 100;
        start.Kind = End;
        start.ControlIndex = 1;
        start.RecordNumber = 1;
        s.ElementBuffer = start;
        s.put(F_GENER, 1);

        TerminalRecord t = blankTerminal();
        t.Key = "1";
        t.SymbolType = 1;
        t.Width = 500;
        t.Height = 500;
        t.Title = "Program1";
        s.TerminalBuffer = t;
        s.put(F_INIFI, 1);

        s.ProcessBuffer = blankProcess();
        s.put(F_TRABAJ, 1);
        s.IfBuffer = blankCondition();
        s.put(F_IF, 1);
        s.WhileBuffer = blankCondition();
        s.put(F_WHILE, 1);
        s.RepeatBuffer = blankRepeat();
        s.put(F_REPIT, 1);
        s.CaseBuffer = blankCase();
        s.put(F_CASOG, 1);
        s.CaseOptionBuffer = blankOption();
        s.put(F_CASOE, 1);
        s.ForBuffer = blankCondition();
        s.put(F_FOR, 1);
        s.ProcessTextBuffer = blankPiece();
        s.put(F_TRABAUX, 1);
    }

    Context& c;

    // Appends an element of the given kind (2..9; 6 is an end symbol).
    Element element(const std::string& key, int kind, float x, float y) {
        assert(kind >= Process && kind <= For);
        WorkFiles& s = c.store;
        Scene& sc = c.scene;
        const FileNo kf = static_cast<FileNo>(kindFile(kind));
        const long rec = s.recordCount(F_GENER) + 1;
        const long krec = s.recordCount(kf) + 1;

        ElementRecord e = blankElement();
        e.Key = key;
        e.X = x;
        e.Y = y;
        e.Kind = static_cast<int16_t>(kind);
        e.RecordNumber = static_cast<int16_t>(krec);
        e.ControlIndex = static_cast<int16_t>(nextImageIndex(kind));
        if (kind == Process) e.CaptionIndex = static_cast<int16_t>(++sc.cajatextoCount);
        else if (kind != End) e.CaptionIndex = static_cast<int16_t>(++sc.TEXTOCount);
        s.ElementBuffer = e;
        s.put(F_GENER, rec);

        const int16_t link = static_cast<int16_t>(rec);
        std::string caption;
        switch (kind) {
            case Process: {
                ProcessRecord r = blankProcess();
                r.Key = key;
                r.Text = caption = "Instruc";
                r.Width = r.Height = 500;
                r.ElementRecordNumber = link;
                s.ProcessBuffer = r;
                break;
            }
            case If:
            case While:
            case For: {
                ConditionRecord r = blankCondition();
                r.Key = key;
                r.Condition = caption = "Ask";
                r.Width = r.Height = 500;
                r.ElementRecordNumber = link;
                (kind == If ? s.IfBuffer : kind == While ? s.WhileBuffer : s.ForBuffer) = r;
                break;
            }
            case Repeat: {
                RepeatRecord r = blankRepeat();
                r.Key = key;
                r.UntilCondition = "Ask";
                r.Width = r.Height = 500;
                r.ElementRecordNumber = link;
                s.RepeatBuffer = r;
                break;
            }
            case End: {
                TerminalRecord r = blankTerminal();
                r.Key = key;
                r.Width = 800;
                r.Height = 450;
                s.TerminalBuffer = r;
                break;
            }
            case Case: {
                CaseRecord r = blankCase();
                r.Key = key;
                r.Selector = caption = "Option";
                r.Width = r.Height = 500;
                r.NextBranchX = x;
                r.ElementRecordNumber = link;
                s.CaseBuffer = r;
                break;
            }
            case Option: {
                CaseOptionRecord r = blankOption();
                r.Key = key;
                r.Width = r.Height = 500;
                r.ElementRecordNumber = link;
                s.CaseOptionBuffer = r;
                break;
            }
        }
        s.put(kf, krec);

        // The scene.
        ControlArray& img = *sc.imageArray(kind);
        sc.Load(img, e.ControlIndex);
        Control& im = img[e.ControlIndex];
        im.Left = (kind == Option || kind == End) ? x : x - 250;
        im.Top = y;
        im.Visible = true;
        if (kind == End) {
            c.g.ProgramClosed = 1;
        } else if (kind == Process) {
            sc.Load(sc.cajatexto, e.CaptionIndex);
            Control& box = sc.cajatexto[e.CaptionIndex];
            place(box, im.Left + 100, im.Top + 100, 350, 220, caption);
        } else if (kind == Repeat) {
            sc.Load(sc.repite, e.ControlIndex);
            Control& tail = sc.repite[e.ControlIndex];
            tail.Left = im.Left;
            tail.Top = im.Top;
            sc.Load(sc.TEXTO, e.CaptionIndex);
            Control& cap = sc.TEXTO[e.CaptionIndex];
            cap.Left = tail.Left + 70;
            cap.Top = tail.Top + 150;
            cap.Text = "Ask";
        } else {
            sc.Load(sc.TEXTO, e.CaptionIndex);
            Control& cap = sc.TEXTO[e.CaptionIndex];
            double off = kind == Option ? 20 : 150;
            place(cap, im.Left + off, im.Top + off, 400, 300, caption);
        }
        return Element(*this, rec);
    }

    // A handle to an element built before (first record with that key).
    Element at(const std::string& key) {
        long n = recordOf(key);
        assert(n > 0);
        return Element(*this, n);
    }

    // Appends a connector line and shows it in LINEAS at its index.
    ChartBuilder& line(float index, const std::string& owner, const std::string& next, float x1, float y1, float x2,
                       float y2) {
        WorkFiles& s = c.store;
        ConnectorRecord r = blankConnector();
        r.LineIndex = index;
        r.OwnerKey = owner;
        r.NextLink = next;
        r.X1 = x1;
        r.Y1 = y1;
        r.X2 = x2;
        r.Y2 = y2;
        s.ConnectorBuffer = r;
        s.append(F_LINEA);
        int i = static_cast<int>(index);
        if (i > 0) {
            Scene& sc = c.scene;
            sc.Load(sc.LINEAS, i);
            Control& l = sc.LINEAS[i];
            l.X1 = x1;
            l.Y1 = y1;
            l.X2 = x2;
            l.Y2 = y2;
            l.Visible = true;
            sc.LINEASCount = std::max(sc.LINEASCount, i);
        }
        return *this;
    }

    // Selects an element as a click on its image does: its ElementRecord in
    // ElementBuffer ("gener.DAT" positioned after it), its kind record in its
    // kind buffer, MARCA in the selection frame. Returns the record number.
    long select(const std::string& key) {
        long n = recordOf(key);
        assert(n > 0);
        WorkFiles& s = c.store;
        s.get(F_GENER, n);
        ElementRecord e = s.ElementBuffer;
        if (int kf = kindFile(e.Kind)) s.get(static_cast<FileNo>(kf), e.Kind == End ? e.ControlIndex : e.RecordNumber);
        s.get(F_GENER, n);
        if (ControlArray* a = c.scene.imageArray(e.Kind)) {
            if (e.Kind == Repeat && c.scene.repite[e.ControlIndex].Visible)
                c.scene.Frame(c.scene.repite[e.ControlIndex], FrameKind::Selection);
            else if (a->IsLoaded(e.ControlIndex))
                c.scene.Frame((*a)[e.ControlIndex], FrameKind::Selection);
        }
        return n;
    }

    // Record number in "gener.DAT" of the first element with that key (trimmed
    // comparison), 0 when there is none. Touches no buffer or position.
    long recordOf(const std::string& key) const {
        std::string k = trimBlanks(key);
        const WorkFiles& s = c.store;
        for (long n = 1; n <= s.recordCount(F_GENER); ++n) {
            ElementRecord e;
            e.fromBytes(s.peek(F_GENER, n));
            if (e.Key.trimmed() == k) return n;
        }
        return 0;
    }

    ElementRecord readElement(long n) const {
        ElementRecord e;
        if (const uint8_t* p = c.store.peek(F_GENER, n)) e.fromBytes(p);
        return e;
    }
    RepeatRecord readRepeat(long n) const {
        RepeatRecord r;
        if (const uint8_t* p = c.store.peek(F_REPIT, n)) r.fromBytes(p);
        return r;
    }

    // Continuation pieces of a process text of more than 200 characters:
    // piece p holds characters p*200+1 .. p*200+200, L \ 200 pieces in all.
    void writePieces(const std::string& key55, const std::string& t) {
        if (t.size() <= 200) return;
        WorkFiles& s = c.store;
        long pieces = static_cast<long>(t.size() / 200);
        for (long p = 1; p <= pieces; ++p) {
            ProcessTextRecord r = blankPiece();
            r.Key = key55;
            size_t from = static_cast<size_t>(p) * 200;
            r.Text = from < t.size() ? t.substr(from, 200) : std::string();
            r.PieceNumber = static_cast<int16_t>(p);
            s.ProcessTextBuffer = r;
            s.append(F_TRABAUX);
        }
    }

private:
    int nextImageIndex(int kind) {
        Scene& sc = c.scene;
        switch (kind) {
            case Process: return ++sc.trabajoCount;
            case If: return ++sc.siCount;
            case While: return ++sc.mientrasCount;
            case Repeat: return ++sc.ini_repeCount;
            case End: return ++sc.INICIOCount;
            case Case: return ++sc.casosCount;
            case Option: return ++sc.OPCIONCount;
            case For: return ++sc.PORCount;
        }
        return 0;
    }
    void place(Control& ctl, double left, double top, double w, double h, const std::string& text) {
        ctl.Left = left;
        ctl.Top = top;
        ctl.Width = w;
        ctl.Height = h;
        ctl.Text = text;
        ctl.Visible = true;
        c.scene.BringToFront(ctl);
    }
};

// A chart of rows (key, kind, text), every structure closed, laid out one row
// under another, with an end symbol after the last top-level element, as the
// program's files hold it.
template <class Rows>
void BuildRowsChart(Context& c, const Rows& rows) {
    ChartBuilder b(c);
    float y = 100;
    char last = '1';
    for (const auto& r : rows) {
        const std::string key = r.key;
        y += 700;
        auto e = b.element(key, r.kind, 150350, y);
        e.text(r.text);
        if (r.kind != 2) e.closeY(y + 5000);
        if (key.size() == 1) last = key[0];
    }
    b.element(std::string(1, static_cast<char>(last + 1)), 6, 150350, y + 700);
}

}  // namespace tz::test
