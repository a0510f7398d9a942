/*
 * Finds the control under a canvas point and turns the front's raw press, move, release and
 * double-click events into the events of the scene's controls. HitTest scans the element image
 * arrays, then the caption labels, then the instruction boxes, and keeps the highest Z.
 * CanvasMouse holds the state of one button sequence: the hit, button and start point of the
 * press, whether the sequence became a drag or followed a double-click, and the control the drag
 * is over. release and reset clear that state, and move only drags after a press has set it.
 */
#include "shell/CanvasEvents.h"

#include <cmath>

#include "canvas/CanvasView.h"
#include "canvas/Captions.h"
#include "insertion/Insertion.h"

namespace tz {

namespace {
// Unloaded or hidden controls never hit. The right and bottom edges are exclusive: a control at
// Left 100 with Width 50 takes x from 100 up to, but not including, 150.
bool inside(const Control& k, double x, double y) {
    return k.Loaded && k.Visible && x >= k.Left && x < k.Left + k.Width && y >= k.Top && y < k.Top + k.Height;
}
constexpr ImageArray kImageArrays[] = {ImageArray::INICIO, ImageArray::trabajo, ImageArray::si,
                                       ImageArray::mientras, ImageArray::ini_repe, ImageArray::repite,
                                       ImageArray::casos, ImageArray::OPCION, ImageArray::POR};
}  // namespace

SceneHit HitTest(Scene& s, double x, double y) {
    SceneHit best;
    uint64_t bestZ = 0;
    bool any = false;
    auto consider = [&](const ControlArray& a, SceneHit::Kind kind, ImageArray arr) {
        const auto& items = a.items();
        for (size_t i = 0; i < items.size(); ++i) {
            const Control& k = items[i];
            if (!inside(k, x, y)) continue;
            // An equal Z replaces the earlier hit, so on a tie the control considered last wins:
            // instruction boxes over labels over images, and later indices within an array.
            if (any && k.Z < bestZ) continue;
            any = true;
            bestZ = k.Z;
            best = SceneHit{kind, arr, static_cast<int>(i)};
        }
    };
    for (ImageArray arr : kImageArrays) consider(ImageArrayOf(s, arr), SceneHit::Image, arr);
    // Labels and text boxes carry trabajo only to fill SceneHit's array; only Image hits read it.
    consider(s.TEXTO, SceneHit::Label, ImageArray::trabajo);
    consider(s.cajatexto, SceneHit::TextBox, ImageArray::trabajo);
    return best;
}

void CanvasMouse::reset() {
    down_ = dragging_ = afterDouble_ = false;
    button_ = 0;
    pressed_ = SceneHit{};
    target_ = Target{};
}

void CanvasMouse::press(Context& c, double x, double y, int button) {
    SceneHit hit = HitTest(c.scene, x, y);
    down_ = true;
    dragging_ = false;
    afterDouble_ = false;
    button_ = button;
    x0_ = x;
    y0_ = y;
    pressed_ = hit;
    switch (hit.kind) {
        case SceneHit::None: InsertChosenStructure(c, x, y); break;
        case SceneHit::Image: SelectElement(c, hit.array, ImageEvent::MouseDown, hit.index, button); break;
        case SceneHit::TextBox: cajatexto_MouseDown(c, hit.index); break;
        case SceneHit::Label: break;  // labels answer clicks only
    }
    // A press inserts or closes a structure: the canvas grows with the chart.
    GrowCanvasToChart(c);
}

// Valid only while pressed_ is an Image hit, which move requires before it starts a drag.
Control& CanvasMouse::dragged(Context& c) { return ImageArrayOf(c.scene, pressed_.array)[pressed_.index]; }

// state: 0 enter, 1 leave, 2 over.
void CanvasMouse::dragEvent(Context& c, const Target& t, int state) {
    // On the canvas or outside it, only the dragged image's pointer changes; over a control, only
    // an ini_repe image gets the DragOver.
    switch (t.place) {
        case Place::Canvas:
            ShowDragPointer(c, dragged(c), DragPlace::Canvas, static_cast<DragState>(state));
            break;
        case Place::Outside:
            ShowDragPointer(c, dragged(c), DragPlace::WindowOutsideCanvas, static_cast<DragState>(state));
            break;
        case Place::Control:
            if (t.hit.kind == SceneHit::Image && t.hit.array == ImageArray::ini_repe)
                SelectElement(c, ImageArray::ini_repe, ImageEvent::DragOver, t.hit.index);
            break;
        case Place::None: break;
    }
}

void CanvasMouse::move(Context& c, double x, double y, int buttons, bool overCanvas) {
    // After a double-click, moves act as hovering until the release, so a double-click never turns
    // into a drag.
    if (!down_ || afterDouble_) {
        if (!overCanvas) return;
        SceneHit hit = HitTest(c.scene, x, y);
        if (hit.kind == SceneHit::None) ShowPointerPosition(c, x, y);
        else if (hit.kind == SceneHit::Label) TEXTO_MouseMove(c, hit.index);
        return;
    }
    if (!dragging_) {
        if (!(buttons & kLeftButton) || button_ != kLeftButton || pressed_.kind != SceneHit::Image) return;
        // Outside the canvas the drag starts at once. Inside, the distance counts: with 60, a move
        // of (36, 48) is 60 twips and starts it, (30, 40) is 50 and does not.
        if (overCanvas && std::hypot(x - x0_, y - y0_) < dragDistance) return;
        dragging_ = true;
        // The drag starts over the pressed image itself, so its first change of target sends Leave
        // to that image.
        target_ = Target{Place::Control, pressed_};
    }
    Target now;
    if (!overCanvas) {
        now.place = Place::Outside;
    } else {
        SceneHit hit = HitTest(c.scene, x, y);
        now = hit.kind == SceneHit::None ? Target{Place::Canvas, {}} : Target{Place::Control, hit};
    }
    // The same target gets Over; a new one sends Leave to the old target before Enter to the new.
    if (now == target_) {
        dragEvent(c, now, 2);
    } else {
        dragEvent(c, target_, 1);
        target_ = now;
        dragEvent(c, now, 0);
    }
}

SceneHit CanvasMouse::release(Context& c, double x, double y, int button) {
    if (!down_) return {};
    const bool wasDrag = dragging_, wasDouble = afterDouble_;
    const SceneHit pressed = pressed_;
    const int pressedButton = button_;
    // The state is cleared before any handler runs, whatever that handler does.
    reset();
    if (wasDrag || wasDouble) return {};  // a drop changes nothing
    if (button != kLeftButton || pressedButton != kLeftButton) return {};
    // The release must land on the very control pressed; moving off it cancels the click.
    if (!(HitTest(c.scene, x, y) == pressed)) return {};
    switch (pressed.kind) {
        case SceneHit::Image: SelectElement(c, pressed.array, ImageEvent::Click, pressed.index); break;
        case SceneHit::Label: TEXTO_Click(c, pressed.index); break;
        case SceneHit::TextBox: cajatexto_Click(c, pressed.index); break;
        case SceneHit::None: break;
    }
    return pressed;
}

void CanvasMouse::doubleClick(Context& c, double x, double y, int button) {
    SceneHit hit = HitTest(c.scene, x, y);
    reset();
    // down_ stays set with afterDouble_, so the release that follows is swallowed and fires no
    // click.
    down_ = true;
    afterDouble_ = true;
    button_ = button;
    pressed_ = hit;
    if (button != kLeftButton) return;
    switch (hit.kind) {
        case SceneHit::Image:
            if (hit.array == ImageArray::INICIO) INICIO_DblClick(c, hit.index);
            break;
        case SceneHit::Label: TEXTO_DblClick(c, hit.index); break;
        case SceneHit::TextBox: cajatexto_DblClick(c, hit.index); break;
        case SceneHit::None: break;
    }
}

int CanvasMouse::pointer(Context& c, double x, double y) {
    if (dragging_) return dragged(c).MousePointer;
    SceneHit hit = HitTest(c.scene, x, y);
    switch (hit.kind) {
        case SceneHit::Image: return ImageArrayOf(c.scene, hit.array)[hit.index].MousePointer;
        case SceneHit::TextBox: return c.scene.cajatexto[hit.index].MousePointer;
        default: return PointerDefault;
    }
}

}  // namespace tz
