#pragma once
// The canvas's mouse events as the element scene sees them: which control lies
// under a point, and the press / click / double-click / drag sequence that the
// front's raw button and move events make.
#include "state/Context.h"
#include "canvas/Selection.h"

namespace tz {

struct SceneHit {
    enum Kind { None, Image, Label, TextBox } kind = None;
    ImageArray array = ImageArray::trabajo;  // for Image
    int index = -1;
    bool operator==(const SceneHit&) const = default;
};

// The topmost visible image, caption label or instruction box at (x, y) canvas
// twips; None for the bare canvas. Lines and MARCA never take the mouse.
SceneHit HitTest(Scene& s, double x, double y);

// Turns raw mouse events on the canvas into the events of its controls:
// button-down is the press of the control under the pointer (the bare canvas's
// press inserts); button-up on the same control, left button, no drag, is its
// click; a double-click is only the double-click, never a second press; a left
// press on an element image moved past the drag distance drags it.
class CanvasMouse {
public:
    double dragDistance = 60;  // twips

    void press(Context& c, double x, double y, int button);
    // `buttons` held; `overCanvas` false when the pointer is on the window
    // outside the canvas (the position is then meaningless).
    void move(Context& c, double x, double y, int buttons, bool overCanvas = true);
    // Returns the control that received a click (kind None when none did).
    SceneHit release(Context& c, double x, double y, int button);
    void doubleClick(Context& c, double x, double y, int button);
    // Forget a half-done sequence (a modal box took the release, focus left).
    void reset();

    bool dragging() const { return dragging_; }
    // The pointer to show: during a drag the dragged image's own pointer,
    // otherwise the pointer of the control under (x, y).
    int pointer(Context& c, double x, double y);

private:
    enum class Place { None, Canvas, Outside, Control };
    struct Target {
        Place place = Place::None;
        SceneHit hit;
        bool operator==(const Target&) const = default;
    };
    void dragEvent(Context& c, const Target& t, int state);
    Control& dragged(Context& c);

    bool down_ = false;
    bool dragging_ = false;
    bool afterDouble_ = false;
    int button_ = 0;
    double x0_ = 0, y0_ = 0;
    SceneHit pressed_;
    Target target_;
};

}  // namespace tz
