// A bounded, repeatable "monkey": thousands of random user actions on a fresh
// diagram through the program's own handlers, with the work files and the scene
// checked after every one. A failure prints the seed, the step and the actions
// that led to it, so the sequence can be replayed and kept as a named case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "closing/Closing.h"
#include "codegen/CodeGen.h"
#include "insertion/Insertion.h"
#include "pseudocode/Pseudocode.h"
#include "canvas/Captions.h"
#include "canvas/InstructionEditor.h"
#include "shell/Palette.h"
#include "canvas/Selection.h"
#include "store/Project.h"
#include "store/ProjectLoad.h"
#include "support/ProgramFixture.h"
#include "support/StoreReads.h"

namespace tz::test {
namespace {

struct QuietEditorView : InstructionEditorView {
    void showEditor() override {}
    void closeEditor() override {}
    void bringForward() override {}
};

// The key a kind record carries, read without touching the buffers.
std::string kindRecordKey(const WorkFiles& w, const ElementRecord& e) {
    const auto f = static_cast<FileNo>(kindFile(e.Kind));
    switch (f) {
        case F_TRABAJ: return peekRecord<ProcessRecord>(w, f, e.RecordNumber).Key.trimmed();
        case F_IF:
        case F_WHILE:
        case F_FOR: return peekRecord<ConditionRecord>(w, f, e.RecordNumber).Key.trimmed();
        case F_REPIT: return peekRecord<RepeatRecord>(w, f, e.RecordNumber).Key.trimmed();
        case F_INIFI: return peekRecord<TerminalRecord>(w, f, e.RecordNumber).Key.trimmed();
        case F_CASOG: return peekRecord<CaseRecord>(w, f, e.RecordNumber).Key.trimmed();
        case F_CASOE: return peekRecord<CaseOptionRecord>(w, f, e.RecordNumber).Key.trimmed();
        default: return "";
    }
}

// Counter of the image array that shows an element of this kind.
int imageCounter(const Scene& s, int kind) {
    switch (kind) {
        case 2: return s.trabajoCount;
        case 3: return s.siCount;
        case 4: return s.mientrasCount;
        case 5: return s.ini_repeCount;
        case 6: return s.INICIOCount;
        case 7: return s.casosCount;
        case 8: return s.OPCIONCount;
        case 9: return s.PORCount;
        default: return -1;
    }
}

ImageArray imageArrayOfKind(int kind, bool tail) {
    switch (kind) {
        case 2: return ImageArray::trabajo;
        case 3: return ImageArray::si;
        case 4: return ImageArray::mientras;
        case 5: return tail ? ImageArray::repite : ImageArray::ini_repe;
        case 7: return ImageArray::casos;
        case 8: return ImageArray::OPCION;
        case 9: return ImageArray::POR;
        default: return ImageArray::INICIO;
    }
}

class Monkey : public ProgramFixture {
public:
    explicit Monkey(uint32_t seed) : rng_(seed), seed_(seed) { c.formtrab.view = &view_; }

    // Runs `steps` random actions; stops at the first broken invariant.
    void run(int steps) {
        for (step_ = 0; step_ < steps; ++step_) {
            act();
            host.msgAnswers.clear();
            host.inputAnswers.clear();
            host.shown.clear();
            checkInvariants();
            maxElements = std::max<long>(maxElements, c.store.recordCount(F_GENER));
            maxClosed = std::max(maxClosed, closedStructures());
            if (::testing::Test::HasFailure()) return;
        }
    }

    // Replays a list of actions as a failure's trace prints them (a regression
    // case); the texts typed come from the seed's generator.
    void replay(const std::vector<std::string>& actions) {
        for (const std::string& a : actions) {
            perform(a);
            host.msgAnswers.clear();
            host.inputAnswers.clear();
            checkInvariants();
            if (::testing::Test::HasFailure()) return;
        }
    }

    int roundTrips = 0;
    int maxClosed = 0;
    long maxElements = 0;

private:
    QuietEditorView view_;
    std::mt19937 rng_;  // fully specified engine: the same sequence everywhere
    uint32_t seed_;
    int step_ = 0;
    std::vector<std::string> log_;

    // Uniform in [0, n), without the library's distributions (which differ
    // between standard libraries).
    int pick(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<uint32_t>(n)); }

    std::string trace() const {
        std::ostringstream o;
        o << "seed " << seed_ << ", step " << step_ << "; last actions:";
        const size_t from = log_.size() > 60 ? log_.size() - 60 : 0;
        for (size_t i = from; i < log_.size(); ++i) o << "\n  \"" << log_[i] << "\",";
        return o.str();
    }

    // A text a person might type: empty, short, long, with line breaks, with
    // the project text's marks, with bytes above 127.
    std::string randomText() {
        switch (pick(9)) {
            case 0: return "";
            case 1: return "x";
            case 2: return "a > b";
            case 3: return std::string(static_cast<size_t>(60 + pick(400)), 'w');
            case 4: return "line1\r\nline2\r\n\r\nline4";
            case 5: return std::string("\xAB" "mark" "\xBB" " <>\"'\t;");
            case 6: return std::string("\xE9\xE8\xFF\x80 caf\xE9");
            case 7: return pick(2) ? "   " : std::string(static_cast<size_t>(1500 + pick(3000)), 'z');
            default: {
                std::string s;
                const int n = pick(900);
                for (int i = 0; i < n; ++i) s += static_cast<char>(32 + pick(95));
                if (pick(3) == 0) s += "\r\n" + s;
                return s;
            }
        }
    }

    // A typed text appears in the trace by its length and a short hash.
    std::string textTag(const std::string& t) {
        return std::to_string(t.size()) + "#" + std::to_string(std::hash<std::string>{}(t) % 1000);
    }

    void scriptAnswers() {
        for (int i = 0; i < 4; ++i) {
            const int a = pick(4);
            host.msgAnswers.push_back(a == 0 ? MsgResult::No : a == 1 ? MsgResult::Cancel : MsgResult::Yes);
            if (pick(4) == 0) host.inputAnswers.push_back(std::nullopt);
            else host.inputAnswers.push_back(randomText());
        }
    }

    // Every element record, read without moving anything.
    std::vector<ElementRecord> elements() const { return allRecords<ElementRecord>(c.store, F_GENER); }

    void act() {
        const int r = pick(1000);
        std::ostringstream a;
        if (r < 110) {
            a << "palette " << 1 + pick(8);
        } else if (r < 400) {
            a << "canvas " << 150350 + (pick(2) ? 0 : pick(6000) - 3000) << " " << pick(20000);
        } else if (r < 460) {
            // A right-button press on a structure symbol: its close.
            std::vector<ElementRecord> structures;
            for (const ElementRecord& e : elements())
                if (e.Kind == 3 || e.Kind == 4 || e.Kind == 5 || e.Kind == 7 || e.Kind == 9) structures.push_back(e);
            if (structures.empty()) return perform("pseudocode");
            const ElementRecord& e = structures[static_cast<size_t>(pick(static_cast<int>(structures.size())))];
            a << "image " << static_cast<int>(imageArrayOfKind(e.Kind, false)) << " 1 " << e.ControlIndex << " "
              << kRightButton;
        } else if (r < 620) {
            // Half the time the element inserted last, so that structures nest deep.
            const auto all = elements();
            const int n = static_cast<int>(all.size());
            const ElementRecord& e = all[static_cast<size_t>(pick(2) ? n - 1 : pick(n))];
            const bool tail = pick(2);
            const int index = pick(10) == 0 ? pick(40) : e.ControlIndex;
            const int ev = pick(2);
            const int button = pick(3) == 0 ? kRightButton : kLeftButton;
            a << "image " << static_cast<int>(imageArrayOfKind(e.Kind, tail)) << " " << ev << " " << index << " "
              << button;
        } else if (r < 720) {
            a << (pick(2) ? "caption-click " : "caption-dbl ") << pick(c.scene.TEXTOCount + 3);
        } else if (r < 740) {
            a << "rename " << 1 + pick(2);
        } else if (r < 840) {
            a << "editor " << pick(c.scene.cajatextoCount + 2) << " " << pick(3);
        } else if (r < 870) {
            a << "typed " << pick(c.scene.cajatextoCount + 2);
        } else if (r < 905) {
            a << "undo";
        } else if (r < 908) {
            a << "new";
        } else if (r < 930) {
            a << "saveload";
        } else if (r < 945) {
            a << "pseudocode";
        } else if (r < 960) {
            a << "listline " << pick(static_cast<int>(c.utiles.PseudocodeLineKeys.size()) + 2) - 1;
        } else {
            a << "code " << 1 + pick(5);
        }
        perform(a.str());
    }

    void perform(const std::string& action) {
        log_.push_back(action);
        std::istringstream in(action);
        std::string verb;
        in >> verb;
        scriptAnswers();
        if (verb == "palette") {
            int image = 1;
            in >> image;
            SelectPaletteStructure(c, image);
        } else if (verb == "canvas") {
            double x = 0, y = 0;
            in >> x >> y;
            InsertChosenStructure(c, x, y);
        } else if (verb == "image") {
            int array = 0, ev = 0, index = 0, button = kLeftButton;
            in >> array >> ev >> index >> button;
            SelectElement(c, static_cast<ImageArray>(array), ev ? ImageEvent::MouseDown : ImageEvent::Click, index,
                          button);
        } else if (verb == "caption-click") {
            int i = 0;
            in >> i;
            TEXTO_Click(c, i);
        } else if (verb == "caption-dbl") {
            int i = 0;
            in >> i;
            TEXTO_Click(c, i);
            TEXTO_DblClick(c, i);
        } else if (verb == "rename") {
            int i = 1;
            in >> i;
            INICIO_DblClick(c, i);
        } else if (verb == "editor") {
            int i = 0, how = 0;
            in >> i >> how;
            cajatexto_Click(c, i);
            cajatexto_DblClick(c, i);
            if (c.g.InstructionEditorOpen) {
                c.formtrab.Text1 = randomText();
                log_.back() += " text " + textTag(c.formtrab.Text1);
                if (how == 0) CancelInstructionEdit(c);
                else if (how == 1) StoreInstructionText(c);
                // how == 2: the editor stays open over the next actions
            }
        } else if (verb == "typed") {
            int i = 0;
            in >> i;
            if (c.scene.cajatexto.IsLoaded(i)) {
                c.scene.cajatexto[i].Text = randomText();
                cajatexto_Change(c, i);
            }
        } else if (verb == "undo") {
            UndoLastChange(c);
        } else if (verb == "new") {
            StartNewDiagram(c);
        } else if (verb == "saveload") {
            saveAndLoadBack();
        } else if (verb == "pseudocode") {
            EncodePseudocode(c);
        } else if (verb == "listline") {
            in >> c.utiles.listacod.ListIndex;
            GoToListedElement(c);
        } else if (verb == "code") {
            in >> c.g.TargetLanguage;
            GenerateCode(c);
        }
    }

    // Save to a temp file, load it back, save again: the two files are the same
    // bytes.
    void saveAndLoadBack() {
        host.msgAnswers.clear();
        host.inputAnswers.clear();
        c.g.ProjectPath = dir.file("MONKEY.TZL");
        ASSERT_TRUE(WriteProjectFile(c)) << trace();
        const std::string saved = fileBytes(c.g.ProjectPath);
        ASSERT_TRUE(OpenProject(c, c.g.ProjectPath)) << trace();
        ASSERT_TRUE(WriteProjectFile(c)) << trace();
        ASSERT_EQ(fileBytes(c.g.ProjectPath), saved) << "save, load, save differ\n" << trace();
        ++roundTrips;
    }

    int closedStructures() const {
        int n = 0;
        for (const auto& r : allRecords<ConditionRecord>(c.store, F_IF)) n += r.CloseY != 0;
        for (const auto& r : allRecords<ConditionRecord>(c.store, F_WHILE)) n += r.CloseY != 0;
        for (const auto& r : allRecords<ConditionRecord>(c.store, F_FOR)) n += r.CloseY != 0;
        for (const auto& r : allRecords<RepeatRecord>(c.store, F_REPIT)) n += r.UntilY != 0;
        for (const auto& r : allRecords<CaseRecord>(c.store, F_CASOG)) n += r.CloseY != 0;
        return n;
    }

    void checkInvariants() {
        const auto all = elements();
        std::set<std::string> keys;
        for (size_t n = 0; n < all.size(); ++n) {
            const ElementRecord& e = all[n];
            const std::string key = e.Key.trimmed();
            ASSERT_TRUE(keys.insert(key).second) << "duplicate key \"" << key << "\" at record " << n + 1 << "\n"
                                                 << trace();
            if (kindFile(e.Kind) == 0) continue;
            ASSERT_EQ(kindRecordKey(c.store, e), key)
                << "kind " << e.Kind << " record " << e.RecordNumber << " of element " << key << "\n"
                << trace();
            ASSERT_GE(imageCounter(c.scene, e.Kind), e.ControlIndex)
                << "image counter of kind " << e.Kind << " below element " << key << "\n"
                << trace();
            // A shown element has its image on the canvas.
            if (e.Hidden == 0)
                ASSERT_TRUE(c.scene.imageArray(e.Kind)->IsLoaded(e.ControlIndex))
                    << "image of " << key << " kind " << e.Kind << "\n" << trace();
            if (e.Kind == 2)
                ASSERT_GE(c.scene.cajatextoCount, e.CaptionIndex) << "box counter, element " << key << "\n" << trace();
            else if (e.Kind != 6)
                ASSERT_GE(c.scene.TEXTOCount, e.CaptionIndex) << "caption counter, element " << key << "\n"
                                                              << trace();
        }
        // The lines drawn cover the connector records.
        ASSERT_GE(c.scene.LINEASCount + 1, c.store.recordCount(F_LINEA)) << trace();
    }
};

TEST(MonkeyTest, RandomActionsKeepTheWorkFilesWhole) {
    for (uint32_t seed : {20261212u, 7u, 99u}) {
        Monkey m(seed);
        m.run(1500);
        // The run reached what it is meant to check: a chart of some size,
        // closed structures and round trips through a project file.
        EXPECT_GT(m.maxElements, 20) << "seed " << seed;
        EXPECT_GT(m.maxClosed, 0) << "seed " << seed;
        EXPECT_GT(m.roundTrips, 10) << "seed " << seed;
        if (::testing::Test::HasFailure()) return;
    }
}

}  // namespace
}  // namespace tz::test
