// A listing shown again without the walk (the one shown, or the one shown
// when the last undo snapshot was taken) must be exactly the listing the walk
// gives. Two programs run the same seeded session side by side, one with the
// made listings allowed, the other listing every time by the walk; after
// every action their listings, key tables, buffers, file positions and boxes
// shown must agree. The sessions press (new CASE options among them), type
// into boxes through the editor, edit captions, close structures, list the
// chart again and undo, often twice in a row.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "canvas/Captions.h"
#include "canvas/InstructionEditor.h"
#include "canvas/Selection.h"
#include "insertion/Insertion.h"
#include "pseudocode/Pseudocode.h"
#include "store/ProjectLoad.h"
#include "store/Queries.h"
#include "support/Presses.h"
#include "support/ProgramFixture.h"
#include "support/StoreReads.h"

namespace tz::test {
namespace {

struct QuietEditor : InstructionEditorView {
    void showEditor() override {}
    void closeEditor() override {}
    void bringForward() override {}
};

bool isStructure(int kind) { return kind == 3 || kind == 4 || kind == 5 || kind == 7 || kind == 9; }

class Session : public ProgramFixture {
public:
    Session(uint32_t seed, bool made) : made_(made), rng_(seed) { c.formtrab.view = &editor_; }

    void act() {
        AllowMadeListings(made_);
        host.shown.clear();
        step();
        AllowMadeListings(true);
    }

    // The listing and what its making leaves behind.
    std::string state() {
        std::ostringstream o;
        const Utiles& u = c.utiles;
        for (const std::string& line : u.listacod.items) o << line << "\n";
        o << "|";
        for (const std::string& key : u.PseudocodeLineKeys) o << key << ",";
        o << "|" << u.listacod.ListIndex << "|";
        WorkFiles& w = c.store;
        for (FileNo f : kWorkFileOrder) o << w.position(f) << "," << w.eof(f) << ";";
        uint8_t b[300];
        auto buffer = [&](const auto& r) {
            r.toBytes(b);
            o << std::string(reinterpret_cast<const char*>(b), static_cast<size_t>(std::decay_t<decltype(r)>::Length));
        };
        buffer(w.ElementBuffer), buffer(w.IfBuffer), buffer(w.WhileBuffer), buffer(w.RepeatBuffer);
        buffer(w.TerminalBuffer), buffer(w.CaseBuffer), buffer(w.ForBuffer);
        for (const auto& box : host.shown) o << "|" << box.text << "|" << box.title;
        return o.str();
    }

private:
    bool made_;
    std::mt19937 rng_;
    QuietEditor editor_;
    std::string last_;

    int pick(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<uint32_t>(n)); }

    // An element of the chart, of the kind asked for (0: any kind, -1: a structure).
    ElementRecord any(int kind = 0) {
        std::vector<ElementRecord> all = allRecords<ElementRecord>(c.store, F_GENER);
        std::erase_if(all, [&](const ElementRecord& e) {
            return e.Key.trimmed().empty() || (kind > 0 && e.Kind != kind) || (kind < 0 && !isStructure(e.Kind));
        });
        return all.empty() ? ElementRecord{} : all[static_cast<size_t>(pick(static_cast<int>(all.size())))];
    }

    void press() {
        ElementRecord at;
        // After the last element made, or anywhere; a CASE head now and then
        // (a new option).
        if (!(pick(2) && !last_.empty() && PeekElementByKey(c.store, last_, &at))) at = any(pick(4) == 0 ? 7 : 0);
        const std::string key = at.Key.trimmed();
        if (key.empty()) return;
        c.mesa.SearchKey = key;
        FindElementByKey(c);
        if (c.mesa.Found != 1) return;
        static constexpr int kCodes[] = {7, 4, 4, 1, 1, 1, 2, 3, 9};  // CASE, IF, box, WHILE, REPEAT, FOR
        int code = kCodes[pick(9)];
        int depth = 0;
        for (const ElementRecord& e : allRecords<ElementRecord>(c.store, F_GENER)) {
            const std::string k = e.Key.trimmed();
            if (isStructure(e.Kind) && key.compare(0, k.size(), k) == 0) ++depth;
        }
        if (depth >= 4) code = 1;
        const long before = c.store.recordCount(F_GENER);
        c.g.StructureToInsert = code;
        InsertChosenStructure(c, pick(2) ? at.X + 400 : at.X - 400, at.Y + 100);
        if (c.store.recordCount(F_GENER) > before) last_ = c.store.ElementBuffer.Key.trimmed();
    }

    void type() {
        const ElementRecord box = any(2);
        if (box.Kind != 2) return;
        cajatexto_Click(c, box.CaptionIndex);
        cajatexto_DblClick(c, box.CaptionIndex);
        c.formtrab.Text1 = pick(2) ? "x = " + std::to_string(pick(100)) : "a\r\nb" + std::to_string(pick(9));
        StoreInstructionText(c);
    }

    void caption() {
        const ElementRecord e = any(-1);
        if (!c.scene.TEXTO.IsLoaded(e.CaptionIndex)) return;
        host.inputAnswers.push_back("c" + std::to_string(pick(1000)));
        TEXTO_DblClick(c, e.CaptionIndex);
        host.inputAnswers.clear();
    }

    void close() {
        const ElementRecord e = any(-1);
        rightPressSymbol(c, e);
        // The closing leaves the listing as it was: the code panel's Encode
        // lists the chart again.
        if (pick(2)) EncodePseudocode(c);
    }

    void step() {
        const int r = pick(100);
        if (r < 12) return UndoLastChange(c);
        if (r < 18) {
            UndoLastChange(c);
            return UndoLastChange(c);
        }
        if (r < 26) return type();
        if (r < 32) return caption();
        if (r < 42) return close();
        if (r < 46) return EncodePseudocode(c);
        press();
    }
};

TEST(MadeListings, AreTheListingsTheWalkGives) {
    const long before = ListingsShownAgain();
    for (uint32_t seed = 581; seed < 587; ++seed) {
        Session made(seed, true), walked(seed, false);
        for (int a = 0; a < 80; ++a) {
            made.act();
            walked.act();
            const std::string m = made.state(), w = walked.state();
            size_t at = 0;
            while (at < m.size() && at < w.size() && m[at] == w[at]) ++at;
            ASSERT_TRUE(m == w) << "seed " << seed << " action " << a << " differ at " << at << ": ["
                                << m.substr(at > 60 ? at - 60 : 0, 120) << "] vs ["
                                << w.substr(at > 60 ? at - 60 : 0, 120) << "]";
        }
    }
    // The made listings were shown again, by Undo among others.
    EXPECT_GT(ListingsShownAgain(), before + 20);
}

}  // namespace
}  // namespace tz::test
