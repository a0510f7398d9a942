// What the store asks of the layers above it, in order, for each command that
// replaces the diagram or refuses a name: the requests are recorded on their
// way to the program's own answers, so the commands run as in the program.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "store/Project.h"
#include "store/ProjectDialog.h"
#include "store/ProjectLoad.h"
#include "support/ChartBuilder.h"
#include "support/ProgramFixture.h"

using namespace tz;
using K = tz::test::ChartBuilder;

namespace {

// A fixture that keeps, in call order, the label of each request the store makes of the layers
// above.
struct RecordedRequests : test::ProgramFixture {
    std::vector<std::string> asked;

    // From here on every request is written down, then answered as before.
    void record() {
        // The current answers are copied before being replaced, so each wrapper calls the
        // program's own answer and not itself.
        ProgramRequests answers = c.requests;
        // Builds a wrapper that notes the label, then forwards to the saved answer. The label and
        // the answer are captured by value, so they outlive record().
        auto note = [this](std::string what, std::function<void(Context&)> answer) {
            return [this, what, answer](Context& cx) {
                asked.push_back(what);
                answer(cx);
            };
        };
        c.requests.closeInstructionEditorWithoutStoring =
            note("close editor", answers.closeInstructionEditorWithoutStoring);
        c.requests.growCanvasToChart = note("grow canvas", answers.growCanvasToChart);
        c.requests.loadCanvasWindow = note("load canvas window", answers.loadCanvasWindow);
        c.requests.encodePseudocode = note("encode listing", answers.encodePseudocode);
        // This request takes a window name, so it gets its own wrapper that puts the name into the
        // label.
        c.requests.bringWindowToFront = [this, answer = answers.bringWindowToFront](Context& cx,
                                                                                  const std::string& name) {
            asked.push_back("bring " + name + " to front");
            answer(cx, name);
        };
    }
};

struct Case {
    const char* command;
    std::function<void(RecordedRequests&)> run;
    std::vector<std::string> asked;
};

// The requests, in order, when Open or Undo replaces the diagram.
const std::vector<std::string> kReplaced = {"close editor", "encode listing", "grow canvas"};

const Case kCases[] = {
    {"Open of a project", [](RecordedRequests& f) { EXPECT_TRUE(OpenProject(f.c, f.dir.file("MINE.TZL"))); },
     kReplaced},
    {"Open of a file that is no project: nothing is replaced",
     [](RecordedRequests& f) {
         // Plain text is no project, so Open refuses it before anything is replaced and no request
         // is made.
         std::ofstream(f.dir.file("BAD.TZL")) << "not a project";
         EXPECT_FALSE(OpenProject(f.c, f.dir.file("BAD.TZL")));
     },
     {}},
    {"Undo", [](RecordedRequests& f) { UndoLastChange(f.c); }, kReplaced},
    // The canvas window's load makes the empty diagram, which closes the editor again.
    {"New", [](RecordedRequests& f) { StartNewDiagram(f.c); },
     {"close editor", "load canvas window", "close editor", "encode listing"}},
    {"New, not confirmed",
     [](RecordedRequests& f) {
         // The queued No answers the confirmation of New, so nothing is replaced and nothing is
         // asked.
         f.host.msgAnswers.push_back(MsgResult::No);
         StartNewDiagram(f.c);
     },
     {}},
    {"the empty diagram", [](RecordedRequests& f) { CreateEmptyDiagram(f.c); }, {"close editor"}},
    {"a name with a separator in the Save dialog",
     [](RecordedRequests& f) {
         ShowSaveProjectDialog(f.c);
         f.c.dialogo.Text1 = "a/b.tzl";
         EXPECT_FALSE(CheckProjectName(f.c, true));
     },
     {"bring UTILES to front"}},
    {"a name with a separator in the Open dialog",
     [](RecordedRequests& f) {
         ShowOpenProjectDialog(f.c);
         f.c.dialogo.Text1 = "a/b.tzl";
         EXPECT_FALSE(CheckProjectName(f.c, false));
     },
     {}},
};

}  // namespace

// Each case gets a fresh fixture with a one-box chart, saved as MINE.TZL and as the undo snapshot,
// so that Open and Undo have something to load. Recording starts only after this setup, so its own
// requests are not counted.
TEST(ProgramRequests, EachCommandAsksTheLayersAboveForWhatItNeeds) {
    for (const Case& k : kCases) {
        SCOPED_TRACE(k.command);
        RecordedRequests f;
        {
            K b(f.c);
            b.element("2", K::Process, 150350, 800).text("a = 1");
            b.line(1, "1", "**", 150350, 600, 150350, 800);
        }
        f.c.g.ProjectPath = f.dir.file("MINE.TZL");
        ASSERT_TRUE(WriteProjectFile(f.c));
        ASSERT_TRUE(WriteUndoSnapshot(f.c));
        f.record();
        k.run(f);
        EXPECT_EQ(f.asked, k.asked);
    }
}

TEST(ProgramRequests, ARequestWithoutAnAnswerFailsLoudly) {
    test::TestHost host;
    // A default ProgramRequests has no answers. Calling one must throw a logic_error whose text
    // names the request.
    Context c(host, ProgramRequests{});
    try {
        c.requests.growCanvasToChart(c);
        FAIL() << "an unanswered request did nothing";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("growCanvasToChart"), std::string::npos) << e.what();
    }
}
