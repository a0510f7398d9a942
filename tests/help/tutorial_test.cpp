// The animated tutorial: its pauses on the clock, the whole script run on a
// clock of the test's own, the clicks that start it and the focus loss that ends it.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "shell/StartUp.h"
#include "help/Help.h"
#include "help/Tutorial.h"
#include "support/TempDir.h"
#include "support/TestHost.h"

using namespace tz;

namespace {

// A host whose clock moves only when the test says so.
struct ClockHost : test::TestHost {
    int now = 12 * 3600 + 30 * 60 + 57;  // 12:30:57, so the second passes 59 -> 0 early on
    int secondsOfDay() override { return now; }
};

// A bitmap header of the given size, enough for the picture's size to be read.
void writeBitmapHeader(const std::string& path, int w, int h) {
    unsigned char b[54] = {'B', 'M'};
    auto put32 = [&](int o, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[o + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    put32(2, 54);
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<uint32_t>(w));
    put32(22, static_cast<uint32_t>(h));
    b[26] = 1;
    b[28] = 24;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<char*>(b), sizeof b);
}

struct Tutorial : ::testing::Test {
    test::TempDir dir;
    ClockHost host;
    Context c{host, ProgramAnswers()};
    AnimacioModel& m = c.help.animacio;
    Control& at(TutorialControl t) { return m.controls[t]; }
    void SetUp() override { c.g.WorkFolder = dir.folder(); }
};

}  // namespace

TEST(TutorialPause, WaitsForCountPlusOneChangesOfTheSecond) {
    struct Case {
        int n;
        std::vector<int> seconds;  // clock readings after the start
        int changesNeeded;         // readings until done; 0 = done at once
    };
    const Case cases[] = {
        {-1, {}, 0},                       // a negative count returns at once
        {0, {10, 10, 11}, 3},              // a count of 0 still waits for the next change
        {2, {11, 12, 12, 13}, 4},          // three changes
        {0, {0}, 1},                       // 59 -> 0 is a change like any other
        {1, {11, 15}, 2},                  // a jump of several seconds counts once
    };
    for (const Case& k : cases) {
        SecondsWait w;
        const int startSecond = k.n == 0 && k.seconds == std::vector<int>{0} ? 59 : 10;
        w.start(k.n, startSecond);
        int readings = 0;
        bool done = k.changesNeeded == 0 ? w.done(startSecond) : false;
        for (int s : k.seconds) {
            if (done) break;
            ++readings;
            done = w.done(s);
        }
        EXPECT_TRUE(done) << "count " << k.n;
        EXPECT_EQ(readings, k.changesNeeded) << "count " << k.n;
    }
}

TEST_F(Tutorial, TheWholeScriptPlaysItsScenesAndEndsUnloaded) {
    writeBitmapHeader(dir.file("acondic.bmp"), 377, 330);
    ShowTutorial(c);
    ASSERT_TRUE(c.help[HelpWin::animacio].Visible);
    ASSERT_TRUE(ClickTutorial(c, 9000, 6000));  // the background

    struct SceneSeen {
        std::string caption;
        double captionLeft;          // at the scene's first pause
        double pointerLeft, pointerTop;  // when the scene's steps are done
        std::set<std::string> shown;     // controls made visible, the caption aside
    };
    std::map<int, SceneSeen> seen;
    std::set<int> paused;  // scenes whose first pause was seen
    std::vector<int> pauses;  // the counts of the pauses, in order
    int clockChanges = 0;
    bool endBoxSeen = false;

    TutorialStatus st = TutorialStatus::Stepped;
    int guard = 0;
    while (st != TutorialStatus::Finished && ++guard < 100000) {
        const TutorialStep* step = NextTutorialStep(c);
        ASSERT_NE(step, nullptr);
        const int scene = step->scene;
        std::vector<bool> before;
        for (const Control& k : m.controls) before.push_back(k.Visible);
        if (step->op == TutorialOp::Pause && !m.Pausing) {
            pauses.push_back(step->a);
            if (paused.insert(scene).second) {
                seen[scene].caption = at(Tdescribe).Text;
                seen[scene].captionLeft = at(Tdescribe).Left;
            }
        }
        if (step->op == TutorialOp::EndMessage) {
            // Everything of the chart is in place before the closing box.
            for (TutorialControl t : {Ttrabajo1_0, Ttrabajo1_1, Ttrabajo1_2, Ttrabajo1_3, Tacondicion_0,
                                      Tacondicion_1, TPicture7})
                EXPECT_TRUE(at(t).Visible) << TutorialControlName(t);
            for (int i = 0; i < 19; ++i) EXPECT_TRUE(at(Talinea(i)).Visible) << i;
            EXPECT_FALSE(at(Tven_int).Visible);
            EXPECT_EQ(at(Ttexto_0).Text, "X = X + 1");
            EXPECT_EQ(at(Tatcond_0).Text, "X = 0");
            EXPECT_EQ(at(Ttexto_1).Text, "Instruction");
            EXPECT_EQ(host.shown.size(), 0u);
            endBoxSeen = true;
        }
        st = AdvanceTutorial(c);
        if (st == TutorialStatus::Waiting) {
            ++host.now;
            ++clockChanges;
            continue;
        }
        if (st == TutorialStatus::Finished) break;
        SceneSeen& s = seen[scene];
        s.pointerLeft = at(Tacursor).Left;
        s.pointerTop = at(Tacursor).Top;
        for (int i = 0; i < TControlCount; ++i)
            if (!before[i] && m.controls[i].Visible && i != Tdescribe)
                s.shown.insert(TutorialControlName(static_cast<TutorialControl>(i)));
    }
    ASSERT_EQ(st, TutorialStatus::Finished);
    EXPECT_TRUE(endBoxSeen);

    struct Expect {
        int scene;
        const char* caption;
        double captionLeft, pointerLeft, pointerTop;
        std::set<std::string> shown;
    };
    const Expect expect[] = {
        {1, "Choice structure", 7610, 320, 995, {}},
        {2, "Go to the position", 7495, 4320, 2195, {"alinea(0)", "trabajo1(0)", "texto(0)"}},
        {3, "Choice new structure", 7295, 1020, 1195, {}},
        {4, "Go to the position", 7495, 4520, 2995, {"alinea(1)", "acondicion(0)", "atcond(0)"}},
        {5, "Choice new structure", 8495, 320, 1295, {}},
        {6, "Go to the position", 7495, 6120, 3395, {"alinea(2)", "alinea(3)", "trabajo1(1)", "texto(1)"}},
        {7, "Choice new structure", 7495, 420, 1895, {}},
        {8, "Go to the position", 7495, 5820, 4095, {"alinea(6)", "acondicion(1)", "atcond(1)"}},
        {9, "Change to ELSE ", 7495, 4620, 2895, {}},
        {10, "Choice New Structure ", 7495, 420, 1095, {}},
        {11, "Go to the position", 7495, 2420, 3095, {"alinea(4)", "alinea(5)", "trabajo1(2)", "texto(3)"}},
        {12, "Select While Structure", 7495, 5920, 4095, {}},
        {13, "Choice New Structure", 7495, 320, 1095, {}},
        {14, "Go to the position", 7495, 5920, 4695, {"alinea(7)", "trabajo1(3)", "texto(2)"}},
        {15, "Select Structure While", 7495, 5920, 3695, {}},
        {16, "Close Structure. Click Right", 7295, 5920, 3695,
         {"alinea(8)", "alinea(9)", "alinea(10)", "alinea(11)"}},
        {17, "Select Structure IF", 7495, 4720, 2495, {}},
        {18, "Close Structure. Click Right", 7295, 4720, 2495,
         {"alinea(12)", "alinea(13)", "alinea(14)", "alinea(15)", "alinea(16)", "alinea(17)", "alinea(18)"}},
        {19, "Write Instruction", 7295, 4720, 2495, {}},
        {20, "Choice structure", 7295, 4720, 1895, {}},
        {21, "Press double click", 7295, 2720, 5195, {"ven_int"}},
        {22, "Close the Program", 6995, 1020, 2195, {}},
        {23, "Go to the position", 7495, 4220, 4995, {"Picture7"}},
    };
    ASSERT_EQ(seen.size(), 24u);  // the opening steps and 23 scenes
    EXPECT_EQ(seen[0].shown, std::set<std::string>{});
    for (const Expect& e : expect) {
        const SceneSeen& s = seen[e.scene];
        EXPECT_EQ(s.caption, e.caption) << "scene " << e.scene;
        EXPECT_EQ(s.captionLeft, e.captionLeft) << "scene " << e.scene;
        EXPECT_EQ(s.pointerLeft, e.pointerLeft) << "scene " << e.scene;
        EXPECT_EQ(s.pointerTop, e.pointerTop) << "scene " << e.scene;
        EXPECT_EQ(s.shown, e.shown) << "scene " << e.scene;
    }
    // 25 pauses of 2 and 4 of 1: 83 changes of the clock's second at most.
    EXPECT_EQ(std::count(pauses.begin(), pauses.end(), 2), 25);
    EXPECT_EQ(std::count(pauses.begin(), pauses.end(), 1), 4);
    EXPECT_EQ(pauses.size(), 29u);
    EXPECT_EQ(clockChanges, 83);

    // The closing box, then the window is gone and its state with it.
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].text, "End Demo");
    EXPECT_EQ(host.shown[0].title, "Trazalin");
    EXPECT_EQ(host.shown[0].buttons, MsgButtons::OK);
    EXPECT_EQ(host.shown[0].icon, MsgIcon::None);
    EXPECT_FALSE(c.help[HelpWin::animacio].Loaded);
    EXPECT_FALSE(c.help.animacio.Playing);
    EXPECT_EQ(AdvanceTutorial(c), TutorialStatus::Idle);

    // Shown again: the design state.
    ShowTutorial(c);
    EXPECT_TRUE(at(TLabel2).Visible);
    EXPECT_EQ(at(TLabel2).Text, "Press click to begin");
    EXPECT_EQ(at(Tacursor).Left, 2520);
    EXPECT_EQ(at(Tacursor).Top, 1995);
    EXPECT_FALSE(at(Tdescribe).Visible);
    EXPECT_EQ(at(Tdescribe).Text, "Choice structure");
    EXPECT_EQ(at(Tdescribe).Left, 8610);
    for (TutorialControl t : {Ttrabajo1_0, Tacondicion_0, TPicture7, Talinea(0), Talinea(18), Tven_int})
        EXPECT_FALSE(at(t).Visible) << TutorialControlName(t);
}

TEST_F(Tutorial, TheDialogPrintsItsLinesAndTakesTheConditionPicture) {
    writeBitmapHeader(dir.file("acondic.bmp"), 377, 330);
    ShowTutorial(c);
    ASSERT_TRUE(PlayTutorial(c));
    // Run until the dialog is hidden for the last time (its picture replaced).
    while (!(at(Tatcond_0).Text == "X = 0")) {
        if (AdvanceTutorial(c) == TutorialStatus::Waiting) ++host.now;
    }
    const std::vector<std::string> lines = {"", "", "", "", "       X = X+1   'Write Instruction ",
                                            "       Z = Z+1    ", "", "", "", "", "", "", "", "", "",
                                            "       X = 0   'Write Condition "};
    EXPECT_EQ(m.venIntLines, lines);
    EXPECT_EQ(m.venIntLines[4].size(), 36u);
    EXPECT_EQ(m.venIntLines[5].size(), 18u);
    EXPECT_EQ(m.venIntLines[15].size(), 32u);
    // The new picture replaces what was printed before; the print position runs on.
    EXPECT_EQ(m.venIntFirstShownLine, 6u);
    EXPECT_EQ(at(Tven_int).Picture, dir.folder() + "acondic.bmp");
    EXPECT_EQ(at(Tven_int).Width, 377 * 15);
    EXPECT_EQ(at(Tven_int).Height, 330 * 15);
    // The pointer came to the front, the dialog went to the back.
    for (int i = 0; i < TControlCount; ++i)
        if (i != Tacursor) EXPECT_GT(at(Tacursor).Z, m.controls[i].Z) << i;
    EXPECT_EQ(at(Tven_int).Z, 0u);
}

TEST_F(Tutorial, AMissingConditionPictureLeavesTheDialogAsItWas) {
    ShowTutorial(c);
    ASSERT_TRUE(PlayTutorial(c));
    while (!(at(Tatcond_0).Text == "X = 0")) {
        if (AdvanceTutorial(c) == TutorialStatus::Waiting) ++host.now;
    }
    EXPECT_EQ(at(Tven_int).Picture, "");
    EXPECT_EQ(at(Tven_int).Width, 5685);
    EXPECT_EQ(at(Tven_int).Height, 4455);
    EXPECT_EQ(m.venIntFirstShownLine, 0u);
    EXPECT_EQ(m.venIntLines.size(), 16u);
    // The script carries on to its end.
    TutorialStatus st;
    int guard = 0;
    while ((st = AdvanceTutorial(c)) != TutorialStatus::Finished && ++guard < 10000)
        if (st == TutorialStatus::Waiting) ++host.now;
    EXPECT_EQ(st, TutorialStatus::Finished);
}

TEST_F(Tutorial, OnlyAClickOnTheShownWindowsBackgroundStartsTheScript) {
    PreloadTutorial(c);
    PreloadTutorial(c);
    EXPECT_TRUE(c.help[HelpWin::animacio].Loaded);
    EXPECT_FALSE(c.help[HelpWin::animacio].Visible);
    EXPECT_FALSE(ClickTutorial(c, 9000, 6000));  // loaded, not shown

    ShowTutorial(c);
    struct Click {
        double x, y;
        const char* on;
    };
    for (const Click& k : {Click{200, 5300, "Label2"}, Click{100, 1000, "Picture1"}, Click{2600, 2100, "acursor"},
                           Click{4000, 1200, "ainicio"}})
        EXPECT_FALSE(ClickTutorial(c, k.x, k.y)) << k.on;
    EXPECT_FALSE(m.Playing);
    // The place of a hidden box is background.
    EXPECT_TRUE(ClickTutorial(c, 4100, 2000));
    EXPECT_TRUE(m.Playing);
    AdvanceTutorial(c);
    EXPECT_FALSE(at(TLabel2).Visible);
    // A further click does not start a second run.
    EXPECT_FALSE(ClickTutorial(c, 9000, 6000));
    EXPECT_FALSE(PlayTutorial(c));
}

TEST_F(Tutorial, LosingTheFocusUnloadsTheWindowExceptWhileItPlays) {
    ShowTutorial(c);
    EXPECT_TRUE(CloseTutorial(c));
    EXPECT_FALSE(c.help[HelpWin::animacio].Loaded);

    ShowTutorial(c);
    ASSERT_TRUE(PlayTutorial(c));
    for (int i = 0; i < 50; ++i)
        if (AdvanceTutorial(c) == TutorialStatus::Waiting) ++host.now;
    const double left = at(Tacursor).Left;
    EXPECT_FALSE(CloseTutorial(c));  // the script holds on; it unloads the window itself at its end
    EXPECT_TRUE(c.help[HelpWin::animacio].Loaded);
    EXPECT_TRUE(m.Playing);
    EXPECT_EQ(at(Tacursor).Left, left);
}

TEST(TutorialBitmap, SizeIsReadFromTheHeaderOnly) {
    test::TempDir dir;
    writeBitmapHeader(dir.file("a.bmp"), 377, 330);
    int w = 0, h = 0;
    EXPECT_TRUE(ReadBitmapSize(dir.file("a.bmp"), w, h));
    EXPECT_EQ(w, 377);
    EXPECT_EQ(h, 330);
    std::ofstream(dir.file("b.bmp")) << "not a picture at all, only text";
    EXPECT_FALSE(ReadBitmapSize(dir.file("b.bmp"), w, h));
    EXPECT_FALSE(ReadBitmapSize(dir.file("missing.bmp"), w, h));
    std::ofstream(dir.file("c.bmp")) << "BM";
    EXPECT_FALSE(ReadBitmapSize(dir.file("c.bmp"), w, h));
}
