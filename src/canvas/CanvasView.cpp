/*
 * Keeps the canvas picture Picture1 and its steppers HScroll1 and VScroll1 in step with each other
 * and with the chart. ResetCanvasView puts all three at fixed starting places. Each stepper move
 * shifts the picture 300 twips one way and both steppers 300 twips the other. FitCanvasWindow
 * sizes the window to the screen and then grows the canvas from the chart's reach, which the work
 * files keep. NumberText formats the pointer position shown in the tool window.
 */
#include "canvas/CanvasView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "state/WindowOrder.h"
#include "store/Queries.h"

namespace tz {

void ResetCanvasView(Context& c) {
    Mesa& m = c.mesa;
    // Re-enables the tool window's timer and clears the conversion flag, so a reset view is never
    // treated as mid-conversion by FitCanvasWindow.
    c.utiles.Timer1Enabled = true;
    m.Picture1.Top = 0;
    m.Picture1.Left = -145000;
    m.HScroll1.Top = 480;
    m.HScroll1.Left = 154320;
    m.VScroll1.Left = 154560;
    m.VScroll1.Top = 240;
    m.VScroll1.Visible = true;
    m.HScroll1.Visible = true;
    c.g.Converting = "NO";
}

void StepCanvasHorizontally(Context& c) {
    Mesa& m = c.mesa;
    m.VScroll1.Visible = false;
    m.HScroll1.Visible = false;
    int v = m.HScroll1.Value;
    // Only the direction of the change counts, not its size, so a jump of several stepper units
    // still moves 300 twips; an unchanged value moves nothing.
    if (v > m.LastHScrollValue) {
        m.Picture1.Left -= 300;
        m.VScroll1.Left += 300;
        m.HScroll1.Left += 300;
    } else if (v < m.LastHScrollValue) {
        m.VScroll1.Left -= 300;
        m.HScroll1.Left -= 300;
        m.Picture1.Left += 300;
    }
    m.LastHScrollValue = v;
    m.VScroll1.Visible = true;
    m.HScroll1.Visible = true;
}

void StepCanvasVertically(Context& c) {
    Mesa& m = c.mesa;
    m.VScroll1.Visible = false;
    m.HScroll1.Visible = false;
    int v = m.VScroll1.Value;
    if (v < m.LastVScrollValue) {
        // Moving back up stops once Top reaches 300: from the reset Top of 0, one step gives 300
        // and further upward steps do nothing.
        if (m.Picture1.Top < 300) {
            m.Picture1.Top += 300;
            m.VScroll1.Top -= 300;
            m.HScroll1.Top -= 300;
        }
    } else if (v > m.LastVScrollValue) {
        m.Picture1.Top -= 300;
        m.VScroll1.Top += 300;
        m.HScroll1.Top += 300;
        // Each step down also adds 300 twips of height, so the canvas's bottom keeps pace with the
        // shift.
        m.Picture1.Height += 300;
    }
    m.LastVScrollValue = v;
    m.VScroll1.Visible = true;
    m.HScroll1.Visible = true;
}

void FitCanvasWindow(Context& c) {
    BringWindowToFront(c, kToolWindow);
    if (c.g.InstructionEditorOpen == 1) BringWindowToFront(c, "formtrab");
    c.mesa.window.Width = c.host.screenWidthTwips();
    c.mesa.window.Height = c.host.screenHeightTwips();
    // A conversion under way keeps its buffers; it grows the canvas itself.
    if (c.g.Converting == "SI") return;
    // FindChartBottom runs first so that the growth below works from the chart's current reach.
    FindChartBottom(c);
    GrowCanvasToChart(c);
}

void GrowCanvas(Context& c) { c.mesa.Picture1.Height += 1000; }

namespace {
// How far an element's drawing reaches below the top of its image: the image
// (500 twips), its caption, and the marker in its deepest frame (to 580).
constexpr double kElementDepth = 600;
}  // namespace

void GrowCanvasToChart(Context& c) {
    const ChartReach& r = c.store.reach();
    // Example: lowestTop 20000 and lineBottom 21000 give drawnBottom max(20600, 21000) = 21000; a
    // height of 15000 becomes max(30000, 21000) = 30000, while a height of 25000 is left alone.
    // The canvas only grows here, never shrinks.
    const double drawnBottom = std::max(r.lowestTop + kElementDepth, r.lineBottom);
    double& height = c.mesa.Picture1.Height;
    if (height < drawnBottom) height = std::max(r.lowestTop + 10000.0, drawnBottom);
}

std::string NumberText(double v) {
    // The value is first narrowed to float, so it is printed at single precision.
    float f = static_cast<float>(v);
    char buf[48];
    // Whole values below 1e7 in magnitude print with no decimals (1234 gives "1234"); any other
    // value gets 7 significant digits (0.1 gives "0.1").
    if (std::nearbyint(f) == f && std::fabs(f) < 1e7f)
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(f));
    else
        std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(f));
    std::string s = buf;
    if (s == "-0") s = "0";
    // Non-negative numbers get a leading blank, so " 1234" and "-2.5" both result; snprintf always
    // writes at least one character, so s[0] exists.
    if (s[0] != '-') s = " " + s;
    return s;
}

void ShowPointerPosition(Context& c, double x, double y) {
    c.utiles.ly = NumberText(y);
    c.utiles.lx = NumberText(x);
}

void ShowDragPointer(Context& /*c*/, Control& dragged, DragPlace place, DragState state, bool pictureLike) {
    // Over changes nothing; only entering or leaving sets the pointer.
    if (state == DragState::Over) return;
    if (pictureLike) {
        dragged.MousePointer = PointerDefault;
        return;
    }
    bool enter = state == DragState::Enter;
    // Over the canvas, entering shows the up arrow and leaving shows no-drop; elsewhere in the
    // window the two are reversed.
    if (place == DragPlace::Canvas)
        dragged.MousePointer = enter ? PointerUpArrow : PointerNoDrop;
    else
        dragged.MousePointer = enter ? PointerNoDrop : PointerUpArrow;
}

}  // namespace tz
