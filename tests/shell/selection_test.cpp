#include <gtest/gtest.h>

#include "shell/CanvasEvents.h"
#include "canvas/Selection.h"
#include "shell/ShellFixture.h"
#include "support/ChartBuilder.h"

namespace tz {
namespace {

using K = test::ChartBuilder;

// Records which close a right-button press reached, in place of the real closes.
std::string gClosed;
struct RecordedCloses {
    Context& c;
    ProgramRequests saved = c.requests;
    explicit RecordedCloses(Context& context) : c(context) {
        gClosed.clear();
        c.requests.closeCaseStructure = [](Context&) { gClosed += "case;"; };
        c.requests.closeIfStructure = [](Context&) { gClosed += "if;"; };
        c.requests.closeRepeatStructure = [](Context&) { gClosed += "repeat;"; };
        c.requests.closeWhileStructure = [](Context&) { gClosed += "while;"; };
        c.requests.closeForStructure = [](Context&) { gClosed += "for;"; };
    }
    ~RecordedCloses() { c.requests = saved; }
};

// The start symbol and one element of every kind, a closed REPEAT among them,
// a CASE with two options and an end symbol.
struct SmallChart {
    test::StartedProgram p;
    Context& c = p.c;
    K b{p.c};
    SmallChart() {
        b.element("2", K::Process, 150350, 800);
        b.element("3", K::If, 150350, 1500);
        b.element("4", K::While, 150350, 2500);
        b.element("5", K::Repeat, 150350, 3500).closeY(4500);
        b.element("6", K::Case, 150350, 5500);
        b.element("61", K::Option, 149000, 6200);
        b.element("62", K::Option, 151000, 6200);
        b.element("7", K::For, 150350, 7000);
        b.element("8", K::End, 150100, 8000);
        b.select("1");
    }
    // Key of the kind record now in the buffer of an element kind.
    std::string kindBufferKey(int kind) {
        WorkFiles& s = c.store;
        switch (kind) {
            case 2: return s.ProcessBuffer.Key.trimmed();
            case 3: return s.IfBuffer.Key.trimmed();
            case 4: return s.WhileBuffer.Key.trimmed();
            case 5: return s.RepeatBuffer.Key.trimmed();
            case 7: return s.CaseBuffer.Key.trimmed();
            case 8: return s.CaseOptionBuffer.Key.trimmed();
            case 9: return s.ForBuffer.Key.trimmed();
            default: return s.TerminalBuffer.Key.trimmed();
        }
    }
};

TEST(ImageSelection, EveryImageEventSelectsItsElement) {
    struct Case {
        ImageArray array;
        ImageEvent event;
        int index;
        int button;
        const char* key;
        const char* closed;
        bool changed;
        bool toolWindowForward;
    };
    const Case cases[] = {
        {ImageArray::trabajo, ImageEvent::Click, 1, kLeftButton, "2", "", true, false},
        {ImageArray::INICIO, ImageEvent::Click, 1, kLeftButton, "1", "", true, false},
        {ImageArray::INICIO, ImageEvent::Click, 2, kLeftButton, "8", "", true, false},
        {ImageArray::si, ImageEvent::MouseDown, 1, kLeftButton, "3", "", true, false},
        {ImageArray::si, ImageEvent::MouseDown, 1, kRightButton, "3", "if;", true, false},
        {ImageArray::si, ImageEvent::MouseDown, 1, kRightButton | kLeftButton, "3", "", true, false},
        {ImageArray::mientras, ImageEvent::MouseDown, 1, kRightButton, "4", "while;", true, true},
        {ImageArray::POR, ImageEvent::MouseDown, 1, kLeftButton, "7", "", true, true},
        {ImageArray::POR, ImageEvent::MouseDown, 1, kRightButton, "7", "for;", true, true},
        {ImageArray::casos, ImageEvent::Click, 1, kLeftButton, "6", "", false, false},
        {ImageArray::casos, ImageEvent::MouseDown, 1, kRightButton, "6", "case;", true, true},
        {ImageArray::OPCION, ImageEvent::Click, 2, kLeftButton, "62", "", false, false},
        {ImageArray::ini_repe, ImageEvent::Click, 1, kLeftButton, "5", "", true, true},
        {ImageArray::ini_repe, ImageEvent::MouseDown, 1, kRightButton, "5", "repeat;", true, true},
        {ImageArray::ini_repe, ImageEvent::DragOver, 1, kLeftButton, "5", "", false, false},
        {ImageArray::repite, ImageEvent::MouseDown, 1, kRightButton, "5", "", false, false},
    };
    SmallChart t;
    Context& c = t.c;
    RecordedCloses closes{c};
    for (const Case& k : cases) {
        const std::string what = std::string(k.key) + " event " + std::to_string(static_cast<int>(k.event)) +
                                 " button " + std::to_string(k.button);
        t.b.select("1");
        c.store.TerminalBuffer.Key = "untouched";
        c.g.SelectionChanged = 0;
        c.g.WindowOrder = {"MESA", "UTILES"};
        gClosed.clear();

        EXPECT_TRUE(SelectElement(c, k.array, k.event, k.index, k.button)) << what;

        const long rec = t.b.recordOf(k.key);
        EXPECT_EQ(c.store.ElementBuffer.Key.trimmed(), k.key) << what;
        EXPECT_EQ(c.store.position(F_GENER), rec + 1) << what;
        const int kind = c.store.ElementBuffer.Kind;
        if (kind == 6) EXPECT_EQ(c.store.TerminalBuffer.Key.trimmed(), "untouched") << what;
        else EXPECT_EQ(t.kindBufferKey(kind), k.key) << what;

        // The selection frame around the image that received the event.
        const Control& img = ImageArrayOf(c.scene, k.array)[k.index];
        EXPECT_EQ(c.scene.MARCA.Left, img.Left - 50) << what;
        EXPECT_EQ(c.scene.MARCA.Top, img.Top - 20) << what;
        EXPECT_EQ(c.scene.MARCA.Width, 600) << what;
        EXPECT_EQ(c.scene.MARCA.Height, 540) << what;

        EXPECT_EQ(gClosed, k.closed) << what;
        EXPECT_EQ(c.g.SelectionChanged, (k.changed || *k.closed) ? 1 : 0) << what;
        EXPECT_EQ(c.g.WindowOrder.front(), k.toolWindowForward ? "UTILES" : "MESA") << what;
    }
    // The UNTIL tail frames the tail, below its head.
    EXPECT_EQ(c.scene.MARCA.Top, 4500 - 20);
}

TEST(ImageSelection, EventsAnImageDoesNotAnswerDoNothing) {
    SmallChart t;
    Context& c = t.c;
    const ElementRecord before = c.store.ElementBuffer;
    EXPECT_FALSE(SelectElement(c, ImageArray::trabajo, ImageEvent::MouseDown, 1, kRightButton));
    EXPECT_FALSE(SelectElement(c, ImageArray::si, ImageEvent::Click, 1));
    EXPECT_FALSE(SelectElement(c, ImageArray::mientras, ImageEvent::DragOver, 1));
    EXPECT_EQ(c.store.ElementBuffer, before);
}

TEST(ImageSelection, AScanThatFindsNothingKeepsThePreviousSelection) {
    SmallChart t;
    Context& c = t.c;
    RecordedCloses closes{c};
    t.b.select("2");
    // An IF image with no record behind it, and a WHILE whose record names no kind record.
    c.scene.Load(c.scene.si, 9);
    c.scene.si[9].Visible = true;
    c.scene.si[9].Left = 1000;
    const ElementRecord element = c.store.ElementBuffer;
    const ProcessRecord process = c.store.ProcessBuffer;
    const Control marca = c.scene.MARCA;
    const long position = c.store.position(F_GENER);
    c.g.SelectionChanged = 0;

    SelectElement(c, ImageArray::si, ImageEvent::MouseDown, 9, kRightButton);
    EXPECT_EQ(c.store.ElementBuffer, element);
    EXPECT_EQ(c.store.ProcessBuffer, process);
    EXPECT_EQ(c.store.position(F_GENER), position);
    EXPECT_EQ(c.scene.MARCA.Left, marca.Left);
    EXPECT_EQ(c.scene.MARCA.Top, marca.Top);
    EXPECT_EQ(c.g.SelectionChanged, 0);
    EXPECT_EQ(gClosed, "");

    t.b.at("4").edit([](ElementRecord& e) { e.Key = "4x"; });  // its WHILE record no longer matches
    t.b.select("2");
    SelectElement(c, ImageArray::mientras, ImageEvent::MouseDown, 1, kRightButton);
    EXPECT_EQ(c.store.ElementBuffer, element);
    EXPECT_EQ(c.store.position(F_GENER), position);
    EXPECT_EQ(c.scene.MARCA.Top, marca.Top);
    EXPECT_EQ(gClosed, "");
}

TEST(ImageSelection, MarkerFrames) {
    Scene s;
    const Control& start = s.INICIO[1];  // Left 150100, Top 100, 500 x 500
    struct Case {
        double top, left, width, height;
    };
    auto frame = [&] { return Case{s.MARCA.Top, s.MARCA.Left, s.MARCA.Width, s.MARCA.Height}; };
    auto expect = [&](Case want) {
        Case got = frame();
        EXPECT_EQ(got.top, want.top);
        EXPECT_EQ(got.left, want.left);
        EXPECT_EQ(got.width, want.width);
        EXPECT_EQ(got.height, want.height);
    };
    s.Frame(start, FrameKind::NewElement);
    expect({50, 150050, 550, 550});
    s.Frame(start, FrameKind::Selection);
    expect({80, 150050, 600, 540});
    s.Frame(start, FrameKind::Wide);
    expect({50, 150050, 600, 600});
    s.FrameBy(start, -20, -50, 50, 20);  // a builder's own offsets
    expect({80, 150050, 550, 520});
}

// The raw mouse events of the canvas, through to the handlers.
TEST(CanvasMouse, PressesClicksDoubleClicksAndDrags) {
    SmallChart t;
    Context& c = t.c;
    RecordedCloses closes{c};
    CanvasMouse m;
    const long elements = c.store.recordCount(F_GENER);

    // A press on an image selects it and never reaches the canvas's press.
    m.press(c, 150100 + 20, 1500 + 20, kRightButton);  // the IF symbol
    m.release(c, 150100 + 20, 1500 + 20, kRightButton);
    EXPECT_EQ(gClosed, "if;");
    EXPECT_EQ(c.store.ElementBuffer.Key.trimmed(), "3");
    EXPECT_EQ(c.store.recordCount(F_GENER), elements);

    // A left click on a CASE head: its press, then its click.
    c.g.WindowOrder = {"MESA", "UTILES"};
    m.press(c, 150100 + 20, 5500 + 20, kLeftButton);
    EXPECT_EQ(c.g.WindowOrder.front(), "UTILES");
    SceneHit clicked = m.release(c, 150100 + 20, 5500 + 20, kLeftButton);
    EXPECT_EQ(clicked.kind, SceneHit::Image);
    EXPECT_EQ(clicked.array, ImageArray::casos);

    // A click on the program name reaches the caption handlers.
    m.press(c, 150150, 300, kLeftButton);
    EXPECT_EQ(m.release(c, 150150, 300, kLeftButton).kind, SceneHit::Label);
    EXPECT_EQ(c.utiles.Text1, "Program1");

    // Dragging a process box across the REPEAT head selects the REPEAT; the drop changes nothing.
    t.b.select("2");
    m.press(c, 150100 + 20, 800 + 20, kLeftButton);
    m.move(c, 148000, 3000, kLeftButton);  // bare canvas: entering it
    EXPECT_TRUE(m.dragging());
    EXPECT_EQ(c.scene.trabajo[1].MousePointer, PointerUpArrow);
    m.move(c, 150100 + 20, 3500 + 20, kLeftButton);  // over the REPEAT head
    EXPECT_EQ(c.store.ElementBuffer.Key.trimmed(), "5");
    EXPECT_EQ(c.scene.trabajo[1].MousePointer, PointerNoDrop);  // left the bare canvas
    EXPECT_EQ(m.release(c, 150100 + 20, 3500 + 20, kLeftButton).kind, SceneHit::None);
    EXPECT_EQ(c.store.recordCount(F_GENER), elements);
    EXPECT_EQ(c.scene.trabajo[1].MousePointer, PointerNoDrop);  // kept after the drop

    // The pointer readout follows the bare canvas only.
    m.move(c, 148000, 3000, 0);
    EXPECT_EQ(c.utiles.lx, " 148000");
    EXPECT_EQ(c.utiles.ly, " 3000");
}

TEST(CanvasMouse, ADoubleClickOnTheCanvasInsertsOnce) {
    test::StartedProgram p;
    Context& c = p.c;
    CanvasMouse m;
    ASSERT_EQ(c.store.recordCount(F_GENER), 1);
    // Press, release, double-click, release: as the toolkit delivers a double-click.
    m.press(c, 152000, 2000, kLeftButton);
    m.release(c, 152000, 2000, kLeftButton);
    m.doubleClick(c, 152000, 2000, kLeftButton);
    m.release(c, 152000, 2000, kLeftButton);
    EXPECT_EQ(c.store.recordCount(F_GENER), 2);
    EXPECT_EQ(c.scene.trabajoCount, 1);
}

}  // namespace
}  // namespace tz
