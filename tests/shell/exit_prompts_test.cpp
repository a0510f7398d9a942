/*
 * Tests how the exit and open prompts react to each kind of project and each answer, using a fresh
 * program fixture per case whose host replays queued message-box answers and records every message
 * it shows. ConfirmExit and ConfirmOpen ask at most one Yes/No/Cancel question. Named projects are
 * written straight to their path. Never-named ones open the save dialog instead and set
 * AfterSaveAction to tell exit from open. Open then continues through SaveProjectFromDialog, which
 * turns the dialog to opening once the file is written.
 */
#include <gtest/gtest.h>

#include "state/Context.h"
#include "platform/RecordFile.h"
#include "shell/ExitPrompts.h"
#include "store/Project.h"
#include "store/ProjectDialog.h"
#include "support/ChartBuilder.h"
#include "support/ProgramFixture.h"

using namespace tz;
using K = tz::test::ChartBuilder;

TEST(ExitPrompts, OutcomeByDiagramNameAndAnswer) {
    // Never leaves ProjectPath unset, Named points it at MINE.TZL in the test folder, and
    // NamedUnwritable points it into a "gone" subfolder the test never creates, so the save has
    // nowhere to go.
    enum Name { Never, Named, NamedUnwritable };
    struct Case {
        bool onlyStart;
        Name name;
        MsgResult answer;
        ExitOutcome outcome;
        const char* prompt;  // "" when nothing is asked
        bool written;
    };
    const Case cases[] = {
        {true, Never, MsgResult::Yes, ExitOutcome::EndProgram, "", false},
        {true, Named, MsgResult::Yes, ExitOutcome::EndProgram, "", false},
        {false, Never, MsgResult::Yes, ExitOutcome::DialogShown, "Want to save now?", false},
        {false, Never, MsgResult::No, ExitOutcome::EndProgram, "Want to save now?", false},
        {false, Never, MsgResult::Cancel, ExitOutcome::KeepRunning, "Want to save now?", false},
        {false, Named, MsgResult::Yes, ExitOutcome::EndProgram, "Will it save before exiting?", true},
        {false, Named, MsgResult::No, ExitOutcome::EndProgram, "Will it save before exiting?", false},
        {false, Named, MsgResult::Cancel, ExitOutcome::KeepRunning, "Will it save before exiting?", false},
        {false, NamedUnwritable, MsgResult::Yes, ExitOutcome::KeepRunning, "Will it save before exiting?", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.prompt) + " " + std::to_string(static_cast<int>(k.answer)));
        test::ProgramFixture p;
        auto& [dir, host, c] = p;
        // A chart holding only its start element counts as nothing to lose: the onlyStart rows
        // expect no prompt and an immediate EndProgram even for a named project.
        if (!k.onlyStart) { K b(c); b.element("2", K::Process, 150350, 800); }
        if (k.name == Named) c.g.ProjectPath = dir.file("MINE.TZL");
        if (k.name == NamedUnwritable) c.g.ProjectPath = dir.folder() + "gone/MINE.TZL";
        // Exactly one answer is queued, and it is consumed by the single prompt each case expects.
        host.msgAnswers = {k.answer};
        EXPECT_EQ(ConfirmExit(c), k.outcome);
        if (*k.prompt) {
            ASSERT_FALSE(host.shown.empty());
            EXPECT_EQ(host.shown[0].text, k.prompt);
            // The title tells the two prompts apart: the never-named question is titled with the
            // bare program name, the named one with "Exit" before it.
            EXPECT_EQ(host.shown[0].title, k.name == Never ? "Trazalin" : "Exit Trazalin");
            EXPECT_EQ(host.shown[0].buttons, MsgButtons::YesNoCancel);
            EXPECT_EQ(host.shown[0].icon, MsgIcon::Critical);
        } else {
            EXPECT_TRUE(host.shown.empty());
        }
        // Only Named with Yes writes MINE.TZL; every No, Cancel and never-named Yes leaves the
        // file absent.
        EXPECT_EQ(fileExists(dir.file("MINE.TZL")), k.written);
        // The failed write of NamedUnwritable adds a second message after the question, so the
        // last one shown is the error and the outcome is KeepRunning.
        if (k.name == NamedUnwritable) EXPECT_EQ(host.shown.back().text, "File not saved");
        if (k.outcome == ExitOutcome::DialogShown) {
            // Exit's dialog path sets AfterSaveAction to 2, while Open's sets it to 1, as checked
            // further down.
            EXPECT_EQ(c.g.AfterSaveAction, 2);
            EXPECT_TRUE(c.dialogo.Visible);
            EXPECT_TRUE(c.dialogo.SaveVisible);
        }
    }
}

// A dialog already loaded in opening mode is switched to saving by the Yes answer, and the file
// name typed in it is kept.
TEST(ExitPrompts, YesTurnsADialogOpenForOpeningToSaving) {
    test::ProgramFixture p;
    auto& [dir, host, c] = p;
    { K b(c); b.element("2", K::Process, 150350, 800); }
    c.dialogo.Loaded = true;
    c.dialogo.Caption = "Input File";
    c.dialogo.SaveVisible = false;
    c.dialogo.OpenVisible = true;
    c.dialogo.Text1 = "typed.tzl";
    host.msgAnswers = {MsgResult::Yes};
    EXPECT_EQ(ConfirmExit(c), ExitOutcome::DialogShown);
    EXPECT_EQ(c.dialogo.Caption, "Save");
    EXPECT_TRUE(c.dialogo.SaveVisible);
    EXPECT_FALSE(c.dialogo.OpenVisible);
    EXPECT_EQ(c.dialogo.Text1, "typed.tzl");
}

// File > Open asks as Exit does; the never-named project's Yes saves through
// the dialog, which then turns to opening.
TEST(ExitPrompts, OpenAsksBeforeItReplacesTheDiagram) {
    struct Case {
        bool named;
        MsgResult answer;
        OpenOutcome outcome;
        bool written;
    };
    const Case cases[] = {
        {false, MsgResult::Yes, OpenOutcome::DialogShown, false},
        {false, MsgResult::No, OpenOutcome::GoOn, false},
        {false, MsgResult::Cancel, OpenOutcome::KeepChart, false},
        {true, MsgResult::Yes, OpenOutcome::GoOn, true},
        {true, MsgResult::No, OpenOutcome::GoOn, false},
        {true, MsgResult::Cancel, OpenOutcome::KeepChart, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.named) + " " + std::to_string(static_cast<int>(k.answer)));
        test::ProgramFixture p;
        auto& [dir, host, c] = p;
        { K b(c); b.element("2", K::Process, 150350, 800); }
        if (k.named) c.g.ProjectPath = dir.file("MINE.TZL");
        host.msgAnswers = {k.answer};
        EXPECT_EQ(ConfirmOpen(c), k.outcome);
        // Even a named Yes that writes the file shows only the question: no confirmation or error
        // follows a successful save.
        ASSERT_EQ(host.shown.size(), 1u);
        EXPECT_EQ(host.shown[0].text, k.named ? "Will it save before exiting?" : "Want to save now?");
        EXPECT_EQ(fileExists(dir.file("MINE.TZL")), k.written);
        if (k.outcome == OpenOutcome::DialogShown) {
            EXPECT_EQ(c.g.AfterSaveAction, 1);
            EXPECT_TRUE(c.dialogo.SaveVisible);
            // The typed name "saved" is stored as SAVED.TZL, so the dialog save adds the extension
            // and upper-cases the name.
            c.dialogo.Text1 = "saved";
            SaveProjectFromDialog(c);
            EXPECT_TRUE(fileExists(dir.file("SAVED.TZL")));
            // With AfterSaveAction 1, the dialog stays visible after saving and turns to opening.
            EXPECT_TRUE(c.dialogo.Visible);
            EXPECT_TRUE(c.dialogo.OpenVisible);
            EXPECT_FALSE(c.dialogo.SaveVisible);
        }
    }
}
