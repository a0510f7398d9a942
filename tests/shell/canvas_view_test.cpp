/*
 * Tests the canvas view of a program started against the fake screen: scroll-bar steps, the view
 * reset, the canvas height fitted to the chart, the pointer readout and the drag pointers. Each
 * case builds its own StartedProgram, so no case sees another's canvas. view snapshots Picture1's
 * Left, Top and Height with the Left and Top of both scroll bars, and expectView compares every
 * field, tagging each failure with the case name. setBar sets a bar's Value and then calls its
 * step handler, in the order a scroll event gives them.
 */
#include <gtest/gtest.h>

#include "canvas/CanvasView.h"
#include "shell/ShellFixture.h"
#include "store/Project.h"
#include "store/ProjectLoad.h"
#include "support/ChartBuilder.h"

namespace tz {
namespace {

using test::StartedProgram;

struct ViewState {
    double left, top, height, hLeft, hTop, vLeft, vTop;
};

ViewState view(const Context& c) {
    const Mesa& m = c.mesa;
    return {m.Picture1.Left, m.Picture1.Top, m.Picture1.Height, m.HScroll1.Left,
            m.HScroll1.Top,  m.VScroll1.Left, m.VScroll1.Top};
}

void expectView(const Context& c, const ViewState& want, const std::string& what) {
    ViewState got = view(c);
    EXPECT_EQ(got.left, want.left) << what;
    EXPECT_EQ(got.top, want.top) << what;
    EXPECT_EQ(got.height, want.height) << what;
    EXPECT_EQ(got.hLeft, want.hLeft) << what;
    EXPECT_EQ(got.hTop, want.hTop) << what;
    EXPECT_EQ(got.vLeft, want.vLeft) << what;
    EXPECT_EQ(got.vTop, want.vTop) << what;
}

void setBar(Context& c, char bar, int value) {
    if (bar == 'H') {
        c.mesa.HScroll1.Value = value;
        StepCanvasHorizontally(c);
    } else {
        c.mesa.VScroll1.Value = value;
        StepCanvasVertically(c);
    }
}

// Each change of Value moves one 300-twip step however far the thumb went, and an unchanged value
// moves nothing. A right step takes Left from -145000 to -145300 while both bars' Lefts rise by
// 300. Ten down steps from the reset take Top to -3000 and Height from 9000 to 12000, with both
// bar Tops 3000 lower. LastHScrollValue and LastVScrollValue end at the last value given.
TEST(CanvasView, SteppingTable) {
    struct Step {
        char bar;
        int value;
    };
    struct Case {
        const char* name;
        bool resetFirst;
        std::vector<Step> steps;
        ViewState after;
        int lastH, lastV;
    };
    // Designed: canvas Top 36, HScroll1 at (153720, 480), VScroll1 at (153960, 240).
    // After a reset: Top 0, HScroll1 at (154320, 480), VScroll1 at (154560, 240).
    const Case cases[] = {
        {"right arrow once", false, {{'H', 1}}, {-145300, 36, 9000, 154020, 480, 154260, 240}, 1, 0},
        {"thumb dragged far is one step", false, {{'H', 20000}}, {-145300, 36, 9000, 154020, 480, 154260, 240}, 20000, 0},
        {"left arrow once", false, {{'H', -1}}, {-144700, 36, 9000, 153420, 480, 153660, 240}, -1, 0},
        {"right then left", false, {{'H', 1}, {'H', 0}}, {-145000, 36, 9000, 153720, 480, 153960, 240}, 0, 0},
        {"up from the designed top", false, {{'V', -1}, {'V', -2}}, {-145000, 336, 9000, 153720, 180, 153960, -60}, 0, -2},
        {"up from top 0, again, then down", true, {{'V', -1}, {'V', -2}, {'V', -1}},
         {-145000, 0, 9300, 154320, 480, 154560, 240}, 0, -1},
        {"ten steps down", true,
         {{'V', 1}, {'V', 2}, {'V', 3}, {'V', 4}, {'V', 5}, {'V', 6}, {'V', 7}, {'V', 8}, {'V', 9}, {'V', 10}},
         {-145000, -3000, 12000, 154320, 3480, 154560, 3240}, 0, 10},
        {"same value moves nothing", true, {{'V', 0}, {'H', 0}}, {-145000, 0, 9000, 154320, 480, 154560, 240}, 0, 0},
    };
    for (const Case& k : cases) {
        StartedProgram p;
        ASSERT_EQ(p.rc, 0);
        // resetFirst first moves the view to its reset place, which the expected bar positions of
        // those cases start from.
        if (k.resetFirst) ResetCanvasView(p.c);
        for (const Step& s : k.steps) setBar(p.c, s.bar, s.value);
        expectView(p.c, k.after, k.name);
        EXPECT_EQ(p.c.mesa.LastHScrollValue, k.lastH) << k.name;
        EXPECT_EQ(p.c.mesa.LastVScrollValue, k.lastV) << k.name;
        EXPECT_TRUE(p.c.mesa.HScroll1.Visible && p.c.mesa.VScroll1.Visible) << k.name;
    }
}

// Two down steps grow Height to 9600 and one right step shifts Left; the reset brings Left and Top
// back but keeps that Height, keeps both bar Values with their Last copies, turns Timer1 back on,
// sets Converting to NO and shows both bars again.
TEST(CanvasView, ResetKeepsHeightAndBarValues) {
    StartedProgram p;
    Context& c = p.c;
    setBar(c, 'V', 1);
    setBar(c, 'V', 2);
    setBar(c, 'H', 5);
    c.utiles.Timer1Enabled = false;
    c.g.Converting = "SI";
    c.mesa.HScroll1.Visible = c.mesa.VScroll1.Visible = false;
    ResetCanvasView(c);
    expectView(c, {-145000, 0, 9600, 154320, 480, 154560, 240}, "reset");
    EXPECT_EQ(c.mesa.HScroll1.Value, 5);
    EXPECT_EQ(c.mesa.VScroll1.Value, 2);
    EXPECT_EQ(c.mesa.LastHScrollValue, 5);
    EXPECT_EQ(c.mesa.LastVScrollValue, 2);
    EXPECT_TRUE(c.utiles.Timer1Enabled);
    EXPECT_EQ(c.g.Converting, "NO");
    EXPECT_TRUE(c.mesa.HScroll1.Visible && c.mesa.VScroll1.Visible);
}

// The element's top at 9200 gives Height 19200, its top plus 10000. The fit also brings UTILES to
// the front of WindowOrder and sizes the window to the whole 15360 x 11520 screen.
TEST(CanvasView, GrowthToTheChartAndByClicks) {
    StartedProgram p;
    Context& c = p.c;
    test::ChartBuilder b(c);
    b.element("2", test::ChartBuilder::Process, 150350, 9200);
    b.select("1");
    c.g.WindowOrder = {"MESA", "UTILES"};
    FitCanvasWindow(c);
    EXPECT_EQ(c.mesa.Picture1.Height, 19200);
    EXPECT_EQ(c.g.WindowOrder.front(), "UTILES");
    EXPECT_EQ(c.mesa.window.Width, 15360);
    EXPECT_EQ(c.mesa.window.Height, 11520);
    // The selection survives the search for the chart's bottom.
    EXPECT_EQ(c.store.ElementBuffer.Key.trimmed(), "1");

    // A canvas already taller than the chart needs keeps its height under the fit; GrowCanvas adds
    // 1000 to it.
    c.mesa.Picture1.Height = 30000;
    FitCanvasWindow(c);
    EXPECT_EQ(c.mesa.Picture1.Height, 30000);
    GrowCanvas(c);
    EXPECT_EQ(c.mesa.Picture1.Height, 31000);

    // While a conversion runs the activation leaves the canvas to it.
    c.mesa.Picture1.Height = 100;
    c.g.Converting = "SI";
    FitCanvasWindow(c);
    EXPECT_EQ(c.mesa.Picture1.Height, 100);
}

// The canvas reaches below everything the chart draws, by one rule from the
// chart: shorter than the chart, it becomes the lowest element's top (a closed
// REPEAT's UNTIL symbol counted) + 10000 tall. The window's activation and a
// project read give the same height.
TEST(CanvasView, TheCanvasGrowsUntilEveryDrawnElementShowsWhole) {
    using K = test::ChartBuilder;
    struct Case {
        const char* name;
        int kind;          // the lowest element
        double top;        // its top
        double untilTop;   // a REPEAT's UNTIL symbol (0: open, or no REPEAT)
        double lineDown;   // a connector line down to here (0: none)
        double canvas;
        double grown;
    };
    // Worked rows: a Process top at 8700 gives 18700, and a REPEAT head at 8300 closed at 8800
    // gives 18800, the UNTIL symbol counting as the lowest. A line ending at 9100 gives 17000, its
    // element's top plus 10000, while one ending at 30000 sets the height to 30000. A chart drawn
    // whole on a 9000 canvas leaves it at 9000.
    const Case cases[] = {
        {"an image whose top lies on the canvas and its foot below", K::Process, 8700, 0, 0, 9000, 18700},
        {"a REPEAT's UNTIL symbol below its head", K::Repeat, 8300, 8800, 0, 9000, 18800},
        {"a connector line past the canvas", K::Process, 7000, 0, 9100, 9000, 17000},
        {"a line far below every element", K::Process, 7000, 0, 30000, 9000, 30000},
        {"a top past the canvas", K::Process, 9200, 0, 0, 9000, 19200},
        {"a chart drawn whole on the canvas", K::Process, 8000, 0, 8400, 9000, 9000},
        {"a canvas already taller", K::Process, 9200, 0, 0, 30000, 30000},
    };
    for (const Case& k : cases) {
        // Both routes start from the same canvas height, so any difference lies between the fit on
        // activation and the project read.
        for (const char* path : {"activation", "project read"}) {
            SCOPED_TRACE(std::string(k.name) + ", " + path);
            StartedProgram p;
            ASSERT_EQ(p.rc, 0);
            Context& c = p.c;
            test::ChartBuilder b(c);
            auto e = b.element("2", k.kind, 150350, static_cast<float>(k.top));
            if (k.untilTop != 0) e.closeY(static_cast<float>(k.untilTop));
            if (k.lineDown != 0) b.line(1, "2", "**", 150350, k.top + 500, 150350, static_cast<float>(k.lineDown));
            b.select("1");
            if (std::string(path) == "activation") {
                c.mesa.Picture1.Height = k.canvas;
                FitCanvasWindow(c);
            } else {
                // The height is set after the write, so the value checked is the one OpenProject
                // computes while reading.
                c.g.ProjectPath = p.dir.file("TALL.TZL");
                ASSERT_TRUE(WriteProjectFile(c));
                c.mesa.Picture1.Height = k.canvas;
                ASSERT_TRUE(OpenProject(c, c.g.ProjectPath));
            }
            EXPECT_EQ(c.mesa.Picture1.Height, k.grown);
        }
    }
}

// ShowPointerPosition writes each coordinate with a leading blank when it is not negative and a
// minus sign otherwise, keeping the fraction of 12.5.
TEST(CanvasView, PointerReadoutAndDragPointers) {
    StartedProgram p;
    Context& c = p.c;
    ShowPointerPosition(c, 150345, 1200);
    EXPECT_EQ(c.utiles.lx, " 150345");
    EXPECT_EQ(c.utiles.ly, " 1200");
    ShowPointerPosition(c, -300, 12.5);
    EXPECT_EQ(c.utiles.lx, "-300");
    EXPECT_EQ(c.utiles.ly, " 12.5");

    struct Case {
        DragPlace place;
        DragState state;
        bool pictureLike;
        int pointer;
    };
    // Over the canvas, entering shows the up arrow and leaving the no-drop pointer; over the rest
    // of the window the two swap; a picture-like control gets the default pointer in both.
    const Case cases[] = {
        {DragPlace::Canvas, DragState::Enter, false, PointerUpArrow},
        {DragPlace::Canvas, DragState::Leave, false, PointerNoDrop},
        {DragPlace::WindowOutsideCanvas, DragState::Enter, false, PointerNoDrop},
        {DragPlace::WindowOutsideCanvas, DragState::Leave, false, PointerUpArrow},
        {DragPlace::Canvas, DragState::Enter, true, PointerDefault},
        {DragPlace::WindowOutsideCanvas, DragState::Leave, true, PointerDefault},
    };
    for (const Case& k : cases) {
        // The pointer starts at 99 so a call that sets nothing fails the check; the second call,
        // with Over, must leave what the first one set.
        Control dragged;
        dragged.MousePointer = 99;
        ShowDragPointer(c, dragged, k.place, k.state, k.pictureLike);
        EXPECT_EQ(dragged.MousePointer, k.pointer);
        ShowDragPointer(c, dragged, k.place, DragState::Over, k.pictureLike);
        EXPECT_EQ(dragged.MousePointer, k.pointer);  // moving over changes nothing
    }
}

}  // namespace
}  // namespace tz
