/*
 * Keeps the canvas as plain data: twelve control arrays, MARCA the frame around a selection, and a
 * counter per array. ControlArray loads copies of its template element at any index and grows as
 * it needs to. Scene numbers paint order through takeZ, so each control loaded or raised later
 * lies above the earlier ones. Clear drops all elements above the templates but leaves the z
 * counter running.
 */
#include "state/Scene.h"

#include <algorithm>

namespace tz {

// The slots below lowest stay default-built and unloaded. Only the template is marked Loaded, so
// IsLoaded is false for them.
ControlArray::ControlArray(std::string name, int lowest, Control tmpl) : name_(std::move(name)), lowest_(lowest) {
    items_.resize(static_cast<size_t>(lowest) + 1);
    tmpl.Loaded = true;
    items_[static_cast<size_t>(lowest)] = tmpl;
}

bool ControlArray::Load(int i, uint64_t z) {
    // Both a negative index and a second load of the same index are refused. Callers such as
    // AddLine go on and use the index anyway.
    if (i < 0) return false;
    if (IsLoaded(i)) return false;
    Control c = items_[static_cast<size_t>(lowest_)];
    c.Visible = false;
    c.Loaded = true;
    c.Z = z;
    const size_t at = static_cast<size_t>(i);
    if (at < items_.size()) {
        items_[at] = std::move(c);
        return true;
    }
    // A conversion loads tens of thousands of lines one at a time: the array
    // grows four times over at each step, so that it is moved to new memory
    // less often (each move writes every control again, onto pages the
    // system must first hand over), and the new control is made in its place.
    if (at >= items_.capacity()) items_.reserve(std::max(at + 1, items_.capacity() * 4));
    // The resize fills any gap below at with default, unloaded controls. For example, loading
    // index 8 when the capacity is 8 reserves 32 slots.
    items_.resize(at);
    items_.push_back(std::move(c));
    return true;
}

void ControlArray::Unload(int i) {
    // The template is never unloaded. Other slots are reset rather than erased, so the vector
    // keeps its size and UBound scans down past them.
    if (i == lowest_ || !IsLoaded(i)) return;
    items_[static_cast<size_t>(i)] = Control{};
}

Control& ControlArray::operator[](int i) {
    if (IsLoaded(i)) return items_[static_cast<size_t>(i)];
    // The dummy is reset on each call, so a write through a stale index does not carry over to the
    // next stale access.
    dummy_ = Control{};
    return dummy_;
}
const Control& ControlArray::operator[](int i) const {
    if (IsLoaded(i)) return items_[static_cast<size_t>(i)];
    return dummy_;
}

int ControlArray::UBound() const {
    for (int i = static_cast<int>(items_.size()) - 1; i >= 0; --i)
        if (items_[static_cast<size_t>(i)].Loaded) return i;
    return lowest_ - 1;
}

void ControlArray::UnloadAllAboveLowest() {
    // Cuts the vector back to the template and keeps its capacity, so a later reload does not
    // allocate again.
    items_.resize(static_cast<size_t>(lowest_) + 1);
}

namespace {
Control image(bool visible, double left, double top) {
    Control c;
    c.Visible = visible;
    c.Left = left;
    c.Top = top;
    c.Width = 500;
    c.Height = 500;
    c.MousePointer = PointerUpArrow;
    return c;
}
Control textoTemplate() {
    Control c;
    c.Visible = true;
    c.Left = 150120;
    c.Top = 240;
    c.Width = 435;
    c.Height = 300;
    c.Text = "Program1";
    return c;
}
Control cajaTemplate() {
    Control c;
    c.Width = 400;
    c.Height = 150;
    c.Text = "Instrucc";
    c.MousePointer = PointerArrow;
    return c;
}
}  // namespace

// INICIO's template sits at index 1, and it is the only template that is visible. All other arrays
// use index 0 as a hidden template.
Scene::Scene()
    : INICIO("INICIO", 1, [] { Control c = image(true, 150100, 100); c.MousePointer = PointerDefault; return c; }()),
      trabajo("trabajo", 0, image(false, 0, 0)),
      si("si", 0, image(false, 0, 0)),
      mientras("mientras", 0, image(false, 0, 0)),
      ini_repe("ini_repe", 0, image(false, 0, 0)),
      repite("repite", 0, image(false, 0, 0)),
      casos("casos", 0, image(false, 0, 0)),
      OPCION("OPCION", 0, image(false, 0, 0)),
      POR("POR", 0, image(false, 0, 0)),
      TEXTO("TEXTO", 0, textoTemplate()),
      cajatexto("cajatexto", 0, cajaTemplate()),
      LINEAS("LINEAS", 0, Control{}) {
    MARCA.Loaded = true;
    MARCA.Visible = true;
    // INICIO[1] takes z 1 and TEXTO[0] takes z 2, and MARCA has z 0, so the frame paints below
    // every control.
    INICIO[1].Z = takeZ();
    TEXTO[0].Z = takeZ();
    MARCA.Z = 0;
}

void Scene::FrameBy(const Control& img, double dTop, double dLeft, double dWidth, double dHeight) {
    MARCA.Top = img.Top + dTop;
    MARCA.Left = img.Left + dLeft;
    MARCA.Width = img.Width + dWidth;
    MARCA.Height = img.Height + dHeight;
}

void Scene::Frame(const Control& img, FrameKind kind) {
    switch (kind) {
        // Selection, for an image at Top 1000, Left 2000, 500 by 500, gives MARCA Top 980, Left
        // 1950, Width 600, Height 540.
        case FrameKind::Selection: FrameBy(img, -20, -50, 100, 40); break;
        case FrameKind::NewElement: FrameBy(img, -50, -50, 50, 50); break;
        case FrameKind::Wide: FrameBy(img, -50, -50, 100, 100); break;
    }
}

int Scene::AddLine(double x1, double y1, double x2, double y2) {
    // The counter is raised first, so the lines are numbered from 1 upward. If that index is
    // already loaded, Load refuses it and the existing line is given the new ends.
    const int n = ++LINEASCount;
    Load(LINEAS, n);
    Control& line = LINEAS[n];
    line.X1 = x1;
    line.Y1 = y1;
    line.X2 = x2;
    line.Y2 = y2;
    line.Visible = true;
    return n;
}

void Scene::Clear() {
    for (ControlArray* a : {&INICIO, &trabajo, &si, &mientras, &ini_repe, &repite, &casos, &OPCION, &POR, &TEXTO,
                            &cajatexto, &LINEAS})
        a->UnloadAllAboveLowest();
    // The counters return to their constructor values. nextZ is not reset, so controls loaded
    // afterwards still paint above any control kept.
    INICIOCount = 1;
    trabajoCount = siCount = mientrasCount = ini_repeCount = repiteCount = casosCount = OPCIONCount = PORCount = 0;
    TEXTOCount = cajatextoCount = LINEASCount = 0;
}

}  // namespace tz
