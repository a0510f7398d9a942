// Code of a chart built as a person builds it: presses on the canvas and
// closes by the right button.
#include <gtest/gtest.h>

#include "closing/Closing.h"
#include "codegen/CodegenFixture.h"
#include "store/Project.h"
#include "support/Presses.h"

using namespace tz;
using Lines = std::vector<std::string>;

namespace {

// The chart is built through canvas presses and the closing routines, starting from the
// EmptyDiagram folder.
class PressBuiltCode : public ::testing::Test {
protected:
    static constexpr double X = 150350;
    // These are the structure numbers pressCanvas takes for a box, a WHILE and an IF.
    enum Palette { Box = 1, While = 2, If = 4 };
    test::CodegenFixture f{test::Folder::EmptyDiagram};
    Context& c = f.c;

    void click(const std::string& key) { test::clickElement(c, key); }
    void press(int structure, double x = X) { test::pressCanvas(c, structure, x); }
    // Types the element's caption or instruction text on the canvas.
    void type(const std::string& key, const std::string& text) {
        // Clicking loads the element into ElementBuffer. Its kind then picks cajatexto for a box
        // and TEXTO otherwise, at its CaptionIndex.
        click(key);
        const ElementRecord e = c.store.ElementBuffer;
        (e.Kind == 2 ? c.scene.cajatexto : c.scene.TEXTO)[e.CaptionIndex].Text = text;
    }
};

TEST_F(PressBuiltCode, IfWithBothSidesThenAClosedLoop) {
    press(If);  // "2"
    click("2");
    press(Box, X + 1000);  // "211", the true side
    click("2");
    press(Box, X - 1000);  // "221", the else side
    click("2");
    CloseIfStructure(c);
    click("2");
    press(While);  // "3"
    press(Box);    // "31"
    click("3");
    CloseWhileStructure(c);
    // An empty list means neither closing showed a message; the first message is printed only when
    // one did.
    ASSERT_TRUE(f.host.shown.empty()) << f.host.shown.front().text;
    c.scene.TEXTO[0].Text = "Demo";
    type("2", "x > 0");
    type("211", "a = 1\r\nb = 2");
    type("221", "a = 0");
    type("3", "i < 3");
    type("31", "i = i + 1");
    // This is the record read last, that of "31", the element clicked last by type().
    const long selected = c.store.position(F_GENER) - 1;

    EXPECT_EQ(f.generate(Java), (Lines{"Class Demo{", "      public static void main (String args[]) {", "If (x > 0) {",
                                       "a = 1;", "b = 2;", "  }", "Else {", "a = 0;", " }  // end if",
                                       "While ( i < 3 ) {", "i = i + 1;", " }; // end while "}));
    EXPECT_EQ(f.generate(FoxPro), (Lines{"Function(Demo)", "If x > 0", "a = 1", "b = 2", "Else", "a = 0", "Endif",
                                         "Do while i < 3", "i = i + 1", "Enddo"}));
    // Generating two languages leaves the read position and the buffer on "31", as they were
    // before.
    EXPECT_EQ(c.store.position(F_GENER) - 1, selected);
    EXPECT_EQ(c.store.ElementBuffer.Key.trimmed(), "31");
}

}  // namespace
