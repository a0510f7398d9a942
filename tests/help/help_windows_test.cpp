// The help menu, its pages and the About box: how the windows load, show, hide
// and unload, and the texts they show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/StartUp.h"
#include "help/Help.h"
#include "support/TestHost.h"

using namespace tz;

namespace {

// "S" shown, "H" loaded but hidden, "-" unloaded, for fayuda, fgenerap1, fgenerap2.
std::string states(const Context& c) {
    std::string s;
    for (HelpWin w : {HelpWin::fayuda, HelpWin::fgenerap1, HelpWin::fgenerap2}) {
        const HelpWindowState& st = c.help[w];
        // Loaded is tested first, so an unloaded window reads '-' whatever its Visible flag holds;
        // e.g. "HS-" means the menu is loaded but hidden, the first code page is shown and the
        // second is unloaded.
        s += !st.Loaded ? '-' : st.Visible ? 'S' : 'H';
    }
    return s;
}

// Scans the window's designed labels in order and returns the first one whose name matches
// exactly, or nullptr when none does.
const LabelSpec* label(HelpWin w, const std::string& name) {
    for (const LabelSpec& l : HelpWindowDesign(w).labels)
        if (name == l.name) return &l;
    return nullptr;
}

// Same lookup as label(), over the designed buttons.
const ButtonSpec* button(HelpWin w, const std::string& name) {
    for (const ButtonSpec& b : HelpWindowDesign(w).buttons)
        if (name == b.name) return &b;
    return nullptr;
}

}  // namespace

// The rows run in order on one context, so each expected string depends on every row before it,
// not only on its own handler.
TEST(HelpWindows, MenuPagesAndSecondCodePageFollowTheirLoadSteps) {
    test::TestHost host;
    Context c(host, ProgramAnswers());
    // Each row: the handler, then fayuda / fgenerap1 / fgenerap2.
    struct Row {
        const char* what;
        // The rows' lambdas capture nothing, so each converts to this plain function pointer.
        void (*run)(Context&);
        const char* expect;
    };
    const Row rows[] = {
        {"Support > Help", [](Context& c) { ShowHelpMenu(c); }, "S--"},
        {"topic 2", [](Context& c) { ShowHelpTopic(c, 2); }, "HS-"},
        {"Next", [](Context& c) { NextCodePage(c); }, "HHS"},
        {"Previous", [](Context& c) { PreviousCodePage(c); }, "HS-"},
        {"Next again", [](Context& c) { NextCodePage(c); }, "HHS"},
        // Back from the second page leaves the first loaded and hidden.
        {"Back on fgenerap2", [](Context& c) { ReturnToHelpMenu(c, HelpWin::fgenerap2); }, "SH-"},
        // Its topic shows it again without its load step: the menu stays visible.
        {"topic 2 again", [](Context& c) { ShowHelpTopic(c, 2); }, "SS-"},
        {"Back on fgenerap1", [](Context& c) { ReturnToHelpMenu(c, HelpWin::fgenerap1); }, "S--"},
        {"Exit", [](Context& c) { CloseHelpMenu(c); }, "---"},
    };
    // Each row is checked right after its handler runs, and the row's label goes into the failure
    // message to show which step broke the sequence.
    for (const Row& r : rows) {
        r.run(c);
        EXPECT_EQ(states(c), r.expect) << r.what;
    }
}

TEST(HelpWindows, BackBringsTheMenuAgainAfterExitAndPagesStayOpenBesideIt) {
    test::TestHost host;
    Context c(host, ProgramAnswers());
    ShowHelpMenu(c);
    ShowHelpTopic(c, 1);
    // Topic 1 hides the menu and shows facrear in its place.
    EXPECT_FALSE(c.help[HelpWin::fayuda].Visible);
    EXPECT_TRUE(c.help[HelpWin::facrear].Visible);

    // Support > Help while a page is open: the menu shows beside it and a second topic opens.
    ShowHelpMenu(c);
    EXPECT_TRUE(c.help[HelpWin::fayuda].Visible);
    // Topic 4 opens fconsejo while facrear, opened earlier, stays visible, so several pages can be
    // open at once.
    ShowHelpTopic(c, 4);
    EXPECT_TRUE(c.help[HelpWin::facrear].Visible);
    EXPECT_TRUE(c.help[HelpWin::fconsejo].Visible);
    EXPECT_FALSE(c.help[HelpWin::fayuda].Visible);

    // The menu closed with Exit comes back loaded through "Back to Help Menu".
    ShowHelpMenu(c);
    // Exit unloads the menu, not just hides it; the next check relies on this.
    CloseHelpMenu(c);
    EXPECT_FALSE(c.help[HelpWin::fayuda].Loaded);
    // Back on a page unloads that page and reloads and shows the menu, even though it was
    // unloaded; other open pages are untouched.
    ReturnToHelpMenu(c, HelpWin::fconsejo);
    EXPECT_FALSE(c.help[HelpWin::fconsejo].Loaded);
    EXPECT_TRUE(c.help[HelpWin::fayuda].Loaded);
    EXPECT_TRUE(c.help[HelpWin::fayuda].Visible);
    EXPECT_TRUE(c.help[HelpWin::facrear].Visible);

    ShowHelpTopic(c, 3);
    EXPECT_TRUE(c.help[HelpWin::fconvertir].Visible);
    // Neither this nor the next call shows the menu again, so it stays hidden as topic 3 left it.
    ShowHelpTopic(c, 5);  // no such topic
    ShowHelpTopic(c, 0);
    EXPECT_FALSE(c.help[HelpWin::fayuda].Visible);
}

TEST(HelpWindows, AboutBoxOpensOnceAndComesToTheFront) {
    test::TestHost host;
    Context c(host, ProgramAnswers());
    ShowAboutBox(c);
    // A second call opens no second box; Raised counts the calls that brought it to the front, 2
    // after these two.
    ShowAboutBox(c);
    EXPECT_TRUE(c.help[HelpWin::frmAbout].Visible);
    EXPECT_EQ(c.help[HelpWin::frmAbout].Raised, 2);
    // Independent of the help windows.
    EXPECT_FALSE(c.help[HelpWin::fayuda].Loaded);
    CloseAboutBox(c);
    EXPECT_FALSE(c.help[HelpWin::frmAbout].Loaded);
    EXPECT_FALSE(c.help[HelpWin::frmAbout].Visible);
}

TEST(HelpWindows, CaptionsAndTextsAreExact) {
    struct Caption {
        HelpWin w;
        const char* caption;
    };
    // fgenerap1 and fgenerap2 share one caption, so each is checked on its own.
    for (const Caption& k : std::vector<Caption>{{HelpWin::fayuda, "Help. Trazalin 0.6.0"},
                                                 {HelpWin::facrear, "Create a new flowchart"},
                                                 {HelpWin::fgenerap1, "See the code of the flowchart"},
                                                 {HelpWin::fgenerap2, "See the code of the flowchart"},
                                                 {HelpWin::fconvertir, "Convert"},
                                                 {HelpWin::fconsejo, "Council"},
                                                 {HelpWin::frmAbout, "About Trazalin"}})
        EXPECT_STREQ(HelpWindowDesign(k.w).caption, k.caption);

    // text is a std::string, so EXPECT_EQ compares content, not pointers.
    struct Text {
        HelpWin w;
        const char* name;
        std::string text;
    };
    const Text labels[] = {
        {HelpWin::fayuda, "Label1", "HELP"},
        {HelpWin::facrear, "Label8", "If the condition is true."},
        {HelpWin::facrear, "Label4", "Press right mouse button on the structure to close (marked by arrow)"},
        {HelpWin::fgenerap1, "Label3",
         "You can view the pseudocode of the flowchart expanding the toolbar. To do this press  \"Show\" and then "
         "\"encode\". You can also view the full text within text boxes"},
        {HelpWin::fgenerap1, "Label9", "To do this in the \"Windows\" men\xFA, choose \"Code\"."},
        {HelpWin::fgenerap2, "Label10", "Important: "},
        {HelpWin::fgenerap2, "Label6", "messagebox (\"Text in the window\" , 64, \"title Text\")"},
        {HelpWin::fconsejo, "Label8",
         "5.-From the text editor to copy and paste the new code in the window \"convert\" of Trazalin."},
        {HelpWin::frmAbout, "lblTitle", "TRAZALIN.Encoder and decoder chart"},
        {HelpWin::frmAbout, "lblDescription", "Assistant programming flowcharts"},
    };
    // ASSERT_NE stops the test at the first missing label, so the EXPECT_EQ below never reads
    // through a null pointer.
    for (const Text& t : labels) {
        const LabelSpec* l = label(t.w, t.name);
        ASSERT_NE(l, nullptr) << HelpWindowName(t.w) << "." << t.name;
        EXPECT_EQ(l->text, t.text) << HelpWindowName(t.w) << "." << t.name;
    }
    // Texts whose continuation is ours keep the given beginning.
    const Text beginnings[] = {
        {HelpWin::facrear, "Label6",
         "In case precede a structure \"IF / IF\" must be pressed to the right of the last selected structure"},
        {HelpWin::fgenerap2, "Label3", " You must remember that the only thing that changes"},
        {HelpWin::fconvertir, "Label9", "4.- Place the cursor in the edit window and paste the source code"},
    };
    // rfind starting at position 0 can only match at index 0, so a result of 0 means the label
    // text begins with the given text.
    for (const Text& t : beginnings) EXPECT_EQ(label(t.w, t.name)->text.rfind(t.text, 0), 0u) << t.name;

    // Button texts are compared exactly, including case: facrear's "Back to Help menu" differs
    // from fconsejo's "Back to Help Menu".
    const Text buttons[] = {
        {HelpWin::fayuda, "Command4", "Council to insert, move and delete structures"},
        {HelpWin::fayuda, "Command5", "Exit"},
        {HelpWin::facrear, "Command1", "Back to Help menu"},
        {HelpWin::fgenerap1, "Command2", "Next"},
        {HelpWin::fgenerap2, "Command2", "Previous"},
        {HelpWin::fconsejo, "Command1", "Back to Help Menu"},
        {HelpWin::frmAbout, "cmdOK", "OK"},
    };
    for (const Text& t : buttons) {
        const ButtonSpec* b = button(t.w, t.name);
        // Stops before the text check, so a missing button is reported once, by name.
        ASSERT_NE(b, nullptr) << t.name;
        EXPECT_EQ(b->text, t.text) << HelpWindowName(t.w) << "." << t.name;
    }
    // The About box is placed, not centred.
    const HelpWindowSpec& about = HelpWindowDesign(HelpWin::frmAbout);
    // With centring off, the window takes the fixed left and top checked below.
    EXPECT_FALSE(about.centred);
    EXPECT_EQ(about.left, 2340);
    EXPECT_EQ(about.top, 1935);
}
