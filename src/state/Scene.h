#pragma once
// The element scene as data: the canvas's control arrays, their counters and MARCA.
// The front paints the visible controls in z-order; it keeps no state of its own.
#include <cstdint>
#include <string>
#include <vector>

namespace tz {

// One control of the canvas: an image, a caption label, an instruction box or a line.
struct Control {
    bool Loaded = false;
    bool Visible = false;
    double Left = 0, Top = 0, Width = 0, Height = 0;
    std::string Text;         // caption of a label, text of a text box (Windows-1252)
    std::string Picture;      // picture file name, when the image shows one
    std::string ToolTipText;
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // lines
    uint64_t Z = 0;            // paint order: higher lies above
    int MousePointer = 0;      // PointerShape: the pointer shown over the control
};

// Mouse pointers of controls and windows.
enum PointerShape : int { PointerDefault = 0, PointerArrow = 1, PointerUpArrow = 10, PointerNoDrop = 12 };

// A control array: element `lowest` is the design-time template; Load copies it.
class ControlArray {
public:
    ControlArray(std::string name, int lowest, Control tmpl);
    const std::string& name() const { return name_; }
    int lowest() const { return lowest_; }
    // Loads element i as a hidden copy of the lowest element. False if already loaded.
    bool Load(int i, uint64_t z);
    void Unload(int i);
    bool IsLoaded(int i) const { return i >= 0 && static_cast<size_t>(i) < items_.size() && items_[i].Loaded; }
    // Access: an element that is not loaded answers a detached dummy, so a stale
    // index never corrupts the scene.
    Control& operator[](int i);
    const Control& operator[](int i) const;
    int UBound() const;  // highest loaded index, lowest - 1 when none
    // Unloads everything above the lowest element.
    void UnloadAllAboveLowest();
    std::vector<Control>& items() { return items_; }
    const std::vector<Control>& items() const { return items_; }

private:
    std::string name_;
    int lowest_;
    std::vector<Control> items_;
    Control dummy_;
};

enum class FrameKind { Selection, NewElement, Wide };

struct Scene {
    Scene();
    ControlArray INICIO, trabajo, si, mientras, ini_repe, repite, casos, OPCION, POR, TEXTO, cajatexto, LINEAS;
    Control MARCA;

    // Loaded-element counters: each the highest index loaded in its array.
    int INICIOCount = 1, trabajoCount = 0, siCount = 0, mientrasCount = 0, ini_repeCount = 0, repiteCount = 0,
        casosCount = 0, OPCIONCount = 0, PORCount = 0, TEXTOCount = 0, cajatextoCount = 0, LINEASCount = 0;

    uint64_t nextZ = 1;
    uint64_t takeZ() { return nextZ++; }
    void BringToFront(Control& c) { c.Z = takeZ(); }
    bool Load(ControlArray& a, int i) { return a.Load(i, takeZ()); }
    // Draws a new connector line: raises LINEASCount, loads LINEAS at it and
    // shows it from (x1, y1) to (x2, y2). Returns the new index.
    int AddLine(double x1, double y1, double x2, double y2);

    // Image array of an element kind (2..9); INICIO for 6; nullptr otherwise.
    // Asked for every element a layout pass moves: made where it is called.
    ControlArray* imageArray(int kind) {
        switch (kind) {
            case 2: return &trabajo;
            case 3: return &si;
            case 4: return &mientras;
            case 5: return &ini_repe;
            case 6: return &INICIO;
            case 7: return &casos;
            case 8: return &OPCION;
            case 9: return &POR;
            default: return nullptr;
        }
    }
    // Sets MARCA's Top, Left, Width and Height from an image by one of the frames.
    void Frame(const Control& image, FrameKind kind);
    // Sets MARCA's Top, Left, Width and Height, in that order, from an image
    // moved and grown by the given offsets (a builder's own frame).
    void FrameBy(const Control& image, double dTop, double dLeft, double dWidth, double dHeight);

    // Unloads every element above each lowest one and resets the counters.
    void Clear();
};

}  // namespace tz
