/*
 * Checks what starting the program leaves behind and when it refuses to start. StartedProgram runs
 * the start in a temporary work folder, with a host that records the messages shown and offers
 * fonts, and its Context c holds the three windows and the shared settings read here. A
 * WorkFolderLock taken during the start keeps a second start on the same folder out until it is
 * released, and the lock's trial of the folder must leave the user's files and links as they were.
 * A start that cannot write its folder stops with one message before any window loads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "shell/StartUp.h"
#include "shell/ShellFixture.h"
#include "support/ProgramFixture.h"

namespace tz {
namespace {

using test::StartedProgram;

// Each of the three windows must come out of the start loaded, visible and in the normal state,
// not just placed.
void expectFrame(const WindowFrame& w, double left, double top, double width, double height) {
    EXPECT_EQ(w.Left, left);
    EXPECT_EQ(w.Top, top);
    EXPECT_EQ(w.Width, width);
    EXPECT_EQ(w.Height, height);
    EXPECT_TRUE(w.Loaded);
    EXPECT_TRUE(w.Visible);
    EXPECT_EQ(w.WindowState, kStateNormal);
}

TEST(StartUp, ThreeWindowsInPlaceWithTheirDefaults) {
    StartedProgram p;
    Context& c = p.c;
    ASSERT_EQ(p.rc, 0);
    // A clean start shows no message box.
    EXPECT_TRUE(p.host.shown.empty());

    // The main window and the canvas share the width 15360; the main window is a 900-high strip at
    // the top, the same size LayOutMainWindow restores.
    expectFrame(c.menupri.window, 20, 0, 15360, 900);
    expectFrame(c.utiles.window, 40, 950, 2865, 10520);
    expectFrame(c.mesa.window, 50, 600, 15360, 11520);
    EXPECT_EQ(c.menupri.window.Caption, "TRAZALIN");
    EXPECT_EQ(c.utiles.window.Caption, "");
    EXPECT_EQ(c.mesa.window.Caption, "Project -> Untitled ");
    // Shown in turn: the tool window stays in front of the canvas, the main window last.
    EXPECT_EQ(c.g.WindowOrder, (std::vector<std::string>{"MENUPRI", "UTILES", "MESA"}));

    EXPECT_EQ(c.g.TargetLanguage, 2);
    EXPECT_EQ(c.g.StructureToInsert, 1);
    EXPECT_EQ(c.g.Converting, "NO");
    EXPECT_EQ(c.g.ProgramClosed, 0);
    EXPECT_EQ(c.g.InnerStructureOpen, 0);
    EXPECT_EQ(c.g.SourceLineIndex, 0);
    // The work folder carries its trailing separator, so the project path is a plain
    // concatenation.
    EXPECT_EQ(c.g.WorkFolder, p.dir.folder());
    EXPECT_EQ(c.g.ProjectPath, p.dir.folder() + "PROGRAM1.TZL");
    EXPECT_EQ(c.g.PaletteResetPending, "SI");
    EXPECT_EQ(c.utiles.ButtonAnimationFrame, 0);
    EXPECT_EQ(c.utiles.LastPanValue, 0);
    EXPECT_TRUE(c.utiles.Timer1Enabled);

    // The palette before its first tick: the process box selected, the rest as designed.
    EXPECT_EQ(c.utiles.Image[1].Picture, "TRABAJOR.BMP");
    // Image is indexed from 1 here, and only slot 1 has a picture.
    for (int i = 2; i <= 8; ++i) EXPECT_EQ(c.utiles.Image[i].Picture, "") << i;

    // The start symbol, framed by the marker with the new-element frame.
    EXPECT_EQ(c.store.ElementBuffer.Key.trimmed(), "1");
    EXPECT_EQ(c.scene.MARCA.Left, 150050);
    EXPECT_EQ(c.scene.MARCA.Top, 50);
    EXPECT_EQ(c.scene.MARCA.Width, 550);
    EXPECT_EQ(c.scene.MARCA.Height, 550);
    EXPECT_EQ(c.scene.TEXTO[0].Text, "Program1");

    // The canvas as designed, and the code panel.
    EXPECT_EQ(c.mesa.Picture1.Left, -145000);
    EXPECT_EQ(c.mesa.Picture1.Top, 36);
    EXPECT_EQ(c.mesa.Picture1.Width, 245700);
    EXPECT_EQ(c.mesa.Picture1.Height, 9000);
    EXPECT_EQ(c.utiles.listacod.items, std::vector<std::string>{"Code"});
    EXPECT_FALSE(c.utiles.listacod.Enabled);
    // The sizes carry a leading space; ListIndex 0 selects " 6", which matches the code list's
    // font size of 6.
    EXPECT_EQ(c.utiles.tamletra.items,
              (std::vector<std::string>{" 6", " 7", " 8", " 9", " 10", " 11", " 12"}));
    EXPECT_EQ(c.utiles.tamletra.ListIndex, 0);
    EXPECT_EQ(c.utiles.listacodFontSize, 6);
}

// The list is sorted without regard to case ("arial" before "Courier") and selects the entry equal
// to "MS Serif". With no such entry it falls back to index 0, and with no fonts to -1, which
// leaves the code list's font name empty. The font in use is the listed entry at ListIndex.
TEST(StartUp, FontListIsSortedAndPicksMsSerif) {
    struct Case {
        std::vector<std::string> fonts;
        std::vector<std::string> listed;
        int index;
        std::string used;
    };
    const Case cases[] = {
        {{"Zeta", "MS Serif", "arial", "Courier"}, {"arial", "Courier", "MS Serif", "Zeta"}, 2, "MS Serif"},
        {{"Zeta", "alpha", "Beta"}, {"alpha", "Beta", "Zeta"}, 0, "alpha"},
        {{"Tahoma", " MS Serif "}, {" MS Serif ", "Tahoma"}, 0, " MS Serif "},
        {{}, {}, -1, ""},
    };
    for (const Case& k : cases) {
        StartedProgram p(k.fonts);
        ASSERT_EQ(p.rc, 0);
        EXPECT_EQ(p.c.utiles.letras.items, k.listed);
        EXPECT_EQ(p.c.utiles.letras.ListIndex, k.index);
        EXPECT_EQ(p.c.utiles.listacodFontName, k.used);
        EXPECT_EQ(p.c.utiles.letrasText, "Ms Serif");  // whatever font is in use
    }
}

// All three windows are minimised and the main window is stretched. Laying out the main window
// then brings all three back to normal and returns the main window to its 900 by 15360 strip.
TEST(StartUp, MainWindowActivationRestoresAllThree) {
    StartedProgram p;
    Context& c = p.c;
    for (const char* w : {kCanvasWindow, kMainWindow, kToolWindow}) SetWindowState(c, w, kStateMinimised);
    c.menupri.window.Height = 11520;  // the code view
    LayOutMainWindow(c);
    for (const char* w : {kCanvasWindow, kMainWindow, kToolWindow})
        EXPECT_EQ(WindowByName(c, w)->WindowState, kStateNormal) << w;
    EXPECT_EQ(c.menupri.window.Height, 900);
    EXPECT_EQ(c.menupri.window.Width, 15360);
}

TEST(StartUp, SecondCopyOnTheSameFolderStopsWithAMessage) {
    StartedProgram first;
    ASSERT_EQ(first.rc, 0);
    // The first copy's F_GENER record count is taken now, so any recreation by the second start
    // would show up as a change.
    const long records = first.c.store.recordCount(F_GENER);

    test::FontHost host2;
    Context second(host2, ProgramAnswers());
    WorkFolderLock lock2;
    // The second start finds the folder's lock held and returns 1 after one message, without
    // loading its windows.
    EXPECT_EQ(StartProgram(second, first.dir.folder(), lock2), 1);
    ASSERT_EQ(host2.shown.size(), 1u);
    EXPECT_NE(host2.shown[0].text.find("already running"), std::string::npos);
    EXPECT_EQ(host2.shown[0].title, "Trazalin");
    // The first copy's work files were not recreated.
    EXPECT_EQ(first.c.store.recordCount(F_GENER), records);
    EXPECT_FALSE(second.mesa.window.Loaded);

    // Once the first copy has ended, a new start works.
    first.lock.release();
    test::FontHost host3;
    Context third(host3, ProgramAnswers());
    WorkFolderLock lock3;
    EXPECT_EQ(StartProgram(third, first.dir.folder(), lock3), 0);
}

// Whether the work folder takes new files is tried with a file of the
// program's own: a file or link of the user's under that name is neither
// followed, emptied nor removed.
TEST(StartUp, TheWorkFolderProbeTouchesNoFileOfTheUsers) {
    namespace fs = std::filesystem;
    // Three things may already stand at the trial's name: the user's own file, a link to a user's
    // file, or a link to a path that does not exist. take must succeed in every one of them.
    enum What { OwnFile, LinkToAFile, LinkToNothing };
    for (const What what : {OwnFile, LinkToAFile, LinkToNothing}) {
        SCOPED_TRACE(what);
        test::TempDir dir, elsewhere;
        const fs::path probe = dir.path() / ".trazalin-probe", precious = elsewhere.path() / "precious";
        std::ofstream(precious, std::ios::binary) << "the user's own";
        if (what == OwnFile) std::ofstream(probe, std::ios::binary) << "the user's probe";
        if (what == LinkToAFile) fs::create_symlink(precious, probe);
        if (what == LinkToNothing) fs::create_symlink(elsewhere.path() / "missing", probe);

        WorkFolderLock lock;
        EXPECT_EQ(lock.take(dir.folder()), WorkFolderLock::Result::Taken);
        EXPECT_EQ(test::fileBytes(precious.string()), "the user's own");
        // A dangling link must not be followed so that its target gets created.
        EXPECT_FALSE(fs::exists(elsewhere.path() / "missing"));
        EXPECT_EQ(fs::is_symlink(probe), what != OwnFile);
        if (what == OwnFile) EXPECT_EQ(test::fileBytes(probe.string()), "the user's probe");
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path())) names.insert(e.path().filename().string());
        // Afterwards the folder holds only what stood at that name and the lock's own file, so any
        // file take made to try the folder is gone again.
        EXPECT_EQ(names, (std::set<std::string>{".trazalin-probe", WorkFolderLock::kFileName}));
    }
}

TEST(StartUp, UnwritableWorkFolderStopsWithOneMessage) {
    test::TempDir dir;
    test::FontHost host;
    Context c(host, ProgramAnswers());
    WorkFolderLock lock;
    // A nested folder that does not exist cannot be written, so the start returns 1 with a single
    // critical message, and the tool window is never loaded.
    EXPECT_EQ(StartProgram(c, dir.folder() + "missing/folder/", lock), 1);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_NE(host.shown[0].text.find("cannot write"), std::string::npos);
    EXPECT_EQ(host.shown[0].icon, MsgIcon::Critical);
    EXPECT_FALSE(c.utiles.window.Loaded);
}

}  // namespace
}  // namespace tz
