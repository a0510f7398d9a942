// The code panel's handlers: Encode, Show and Hide, the button animations, the
// pan steps and the font choices; and a chart built by presses, listed and
// navigated as a person would.
#include <fstream>

#include "PseudocodeFixture.h"
#include "closing/Closing.h"
#include "insertion/Insertion.h"
#include "pseudocode/CodePanel.h"
#include "shell/StartUp.h"
#include "store/Project.h"
#include "store/Queries.h"

namespace tz::test {
namespace {

class CodePanel : public PseudocodeTest {
protected:
    void SetUp() override { CreateEmptyDiagram(c); }
    void writeFrames() {
        for (int f = 0; f < 4; ++f)
            for (const char* name : {ShowButtonFrame(f), HideButtonFrame(f)}) std::ofstream(dir.file(name)) << "GIF89a";
    }
    void pan(int v) {
        c.utiles.HScroll1.Value = v;
        PanPseudocodeList(c);
    }
};

TEST_F(CodePanel, EncodeEnablesTheListAndListsOnlyTheChart) {
    ASSERT_EQ(c.utiles.listacod.items, std::vector<std::string>{"Code"});
    ASSERT_FALSE(c.utiles.listacod.Enabled);
    RunPseudocodeEncoder(c);
    EXPECT_TRUE(c.utiles.listacod.Enabled);
    EXPECT_EQ(listing(), (Listing{{" Begin Program1", "1"}}));
}

TEST_F(CodePanel, ShowAndHideSetTheWidthAndSwapTheButtons) {
    EXPECT_TRUE(c.utiles.ampliarVisible);
    EXPECT_TRUE(c.utiles.comprimirVisible);
    HideCodePanel(c);
    EXPECT_EQ(c.utiles.window.Width, 630);
    EXPECT_TRUE(c.utiles.ampliarVisible);
    EXPECT_FALSE(c.utiles.comprimirVisible);
    ShowCodePanel(c);
    EXPECT_EQ(c.utiles.window.Width, 2928);
    EXPECT_FALSE(c.utiles.ampliarVisible);
    EXPECT_TRUE(c.utiles.comprimirVisible);
}

TEST_F(CodePanel, TimersStartOnTheirButtonAndStopTogether) {
    EXPECT_FALSE(c.utiles.Timer2Enabled);
    EXPECT_FALSE(c.utiles.Timer3Enabled);
    StartShowButtonAnimation(c);
    StartShowButtonAnimation(c);
    EXPECT_TRUE(c.utiles.Timer2Enabled);
    ShowCodePanel(c);  // Show leaves its animation running
    StartHideButtonAnimation(c);
    EXPECT_TRUE(c.utiles.Timer2Enabled);
    EXPECT_TRUE(c.utiles.Timer3Enabled);
    StopButtonAnimations(c);
    EXPECT_FALSE(c.utiles.Timer2Enabled);
    EXPECT_FALSE(c.utiles.Timer3Enabled);
}

TEST_F(CodePanel, AnimationFramesCycleFromTheActivation) {
    writeFrames();
    c.utiles.ButtonAnimationFrame = 2;
    ActivateToolWindow(c);
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        AnimateShowButton(c);
        shown.push_back(c.utiles.ampliarPicture);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"derecha4b.gif", "der1.gif", "der2.gif", "der3.gif", "derecha4b.gif"}));
    // Both running: they share the counter, so each shows every other frame.
    ActivateToolWindow(c);
    std::vector<std::string> hide;
    for (int i = 0; i < 2; ++i) {
        AnimateShowButton(c);
        AnimateHideButton(c);
        hide.push_back(c.utiles.comprimirPicture);
    }
    EXPECT_EQ(hide, (std::vector<std::string>{"izq2.gif", "izq4.gif"}));
    c.utiles.ButtonAnimationFrame = 7;  // any other value shows the last frame
    AnimateHideButton(c);
    EXPECT_EQ(c.utiles.comprimirPicture, "izq4.gif");
    EXPECT_EQ(c.utiles.ButtonAnimationFrame, 0);
}

TEST_F(CodePanel, MissingFrameKeepsThePictureAndAdvances) {
    std::ofstream(dir.file("derecha4b.gif")) << "GIF89a";
    AnimateShowButton(c);
    EXPECT_EQ(c.utiles.ampliarPicture, "derecha4b.gif");
    AnimateShowButton(c);  // "der1.gif" is missing
    EXPECT_EQ(c.utiles.ampliarPicture, "derecha4b.gif");
    EXPECT_EQ(c.utiles.ButtonAnimationFrame, 2);
}

TEST_F(CodePanel, EachChangeOfThePanBarIsOneStep) {
    const double left = c.utiles.listacodLeft, width = c.utiles.listacodWidth;
    pan(1);
    EXPECT_EQ(c.utiles.listacodWidth, width + 50);
    EXPECT_EQ(c.utiles.listacodLeft, left - 50);
    pan(0);
    EXPECT_EQ(c.utiles.listacodWidth, width);
    EXPECT_EQ(c.utiles.listacodLeft, left);
    pan(32767);  // a drag from end to end
    EXPECT_EQ(c.utiles.listacodWidth, width + 50);
    pan(32767);  // not above the last value: narrows
    EXPECT_EQ(c.utiles.listacodWidth, width);
    EXPECT_EQ(c.utiles.LastPanValue, 32767);
}

TEST_F(CodePanel, NarrowingStopsAtTheNarrowestListing) {
    for (int i = 0; i < 100; ++i) pan(0);
    EXPECT_EQ(c.utiles.listacodWidth, 80);  // one more step would leave 30
    EXPECT_EQ(c.utiles.listacodLeft + c.utiles.listacodWidth, 45 + 2130);  // right edge kept
    pan(5);
    EXPECT_EQ(c.utiles.listacodWidth, 130);
    EXPECT_EQ(c.utiles.LastPanValue, 5);
}

TEST_F(CodePanel, FontChoicesApplyToTheListing) {
    c.utiles.letras.items = {"Arial", "Courier"};
    c.utiles.letras.ListIndex = 1;
    SetPseudocodeFont(c);
    EXPECT_EQ(c.utiles.listacodFontName, "Courier");
    c.utiles.tamletra.items = {" 6", " 7", " 8", " 9", " 10", " 11", " 12"};
    c.utiles.tamletra.ListIndex = 4;
    SetPseudocodeFontSize(c);
    EXPECT_EQ(c.utiles.listacodFontSize, 10);
}

// A chart built by presses and a close, listed by Encode; a press on a listed
// line selects its element, so the next canvas press attaches after it.
TEST_F(CodePanel, PressBuiltChartListedAndNavigated) {
    auto press = [&](int structure) {
        c.g.StructureToInsert = structure;
        InsertChosenStructure(c, 150350, 0);
    };
    auto select = [&](const std::string& key) {
        c.mesa.SearchKey = key;
        FindElementByKey(c);
        const ElementRecord e = c.store.ElementBuffer;
        c.store.get(static_cast<FileNo>(kindFile(e.Kind)), e.RecordNumber);
        c.mesa.SearchKey = key;
        FindElementByKey(c);
    };
    press(2);  // WHILE "2"
    press(1);  // its body "21"
    select("2");
    CloseWhileStructure(c);
    press(4);  // IF "3" after the closed WHILE
    ASSERT_TRUE(host.shown.empty());

    RunPseudocodeEncoder(c);
    ASSERT_EQ(listing(), (Listing{{" Begin Program1", "1"},
                                  {"  WHILE Ask DO ", "2"},
                                  {"    Instruc", "21"},
                                  {"  END (While)", "-1"},
                                  {"  IF Ask", "3"}}));
    EXPECT_EQ(c.store.ElementBuffer.Key.trimmed(), "3");

    c.utiles.listacod.ListIndex = 2;
    GoToListedElement(c);
    EXPECT_EQ(c.store.ElementBuffer.Key.trimmed(), "21");
    press(1);  // a box after "21", inside the closed WHILE: refused
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].title, "ERROR");

    c.utiles.listacod.ListIndex = 0;
    GoToListedElement(c);
    EXPECT_EQ(c.store.ElementBuffer.Key.trimmed(), "1");
}

}  // namespace
}  // namespace tz::test
