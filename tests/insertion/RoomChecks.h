#pragma once
// Shared by the CASE option and making-room tests: a fresh diagram, presses on
// the canvas at an element, and checks over the whole chart (no two element
// images overlap; every line meets the elements it connects; the canvas shows
// what the records say).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "state/Context.h"
#include "insertion/Insertion.h"
#include "store/Project.h"
#include "store/Queries.h"
#include "support/ProgramFixture.h"
#include "support/StoreReads.h"

namespace tz::test {

inline constexpr double M = 150350;  // the main column

enum Palette { Box = 1, While = 2, Repeat = 3, If = 4, End = 5, Case = 7, For = 9 };

// The checks over a whole chart, each broken rule as one line of text.

// No two element images of the canvas overlap.
inline std::vector<std::string> OverlapProblems(const Context& c) {
    struct Img { std::string name; double l, t, r, b; };
    std::vector<Img> imgs;
    const Scene& sc = c.scene;
    for (const ControlArray* a : {&sc.INICIO, &sc.trabajo, &sc.si, &sc.mientras, &sc.ini_repe, &sc.repite,
                                  &sc.casos, &sc.OPCION, &sc.POR}) {
        for (int i = 1; i <= a->UBound(); ++i) {
            const Control& k = (*a)[i];
            if (!k.Loaded || !k.Visible) continue;
            imgs.push_back({a->name() + "(" + std::to_string(i) + ")", k.Left, k.Top, k.Left + k.Width,
                            k.Top + k.Height});
        }
    }
    std::vector<std::string> out;
    for (size_t i = 0; i < imgs.size(); ++i)
        for (size_t j = i + 1; j < imgs.size(); ++j) {
            const Img& a = imgs[i];
            const Img& b = imgs[j];
            if (a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b) {
                std::ostringstream o;
                o << a.name << " at " << a.l << "," << a.t << " overlaps " << b.name << " at " << b.l << "," << b.t;
                out.push_back(o.str());
            }
        }
    return out;
}

// Every image stands where its record says; every connector line is drawn as
// recorded, starts at the element it leaves and ends at the one it leads to;
// IF sides and CASE options are joined to their heads.
inline std::vector<std::string> LineProblems(const Context& c) {
    std::vector<std::string> out;
    auto fail = [&](auto&&... parts) {
        std::ostringstream o;
        (o << ... << parts);
        out.push_back(o.str());
    };
    const std::vector<ElementRecord> all = allRecords<ElementRecord>(c.store, F_GENER);
    auto has = [&](const std::string& key) {
        for (const auto& e : all)
            if (e.Key.trimmed() == key) return true;
        return false;
    };
    auto el = [&](const std::string& key) { return elementWithKey(c.store, key); };
    auto col = [&](const std::string& key) {
        ElementRecord e = el(key);
        return e.Kind == 8 ? e.X + 250 : e.X;
    };
    const std::vector<ConnectorRecord> lines = allRecords<ConnectorRecord>(c.store, F_LINEA);
    auto line = [&](double index) {
        for (const auto& r : lines)
            if (r.LineIndex == index) return r;
        fail("no line ", index);
        return ConnectorRecord{};
    };
    const Scene& sc = c.scene;
    for (const ElementRecord& e : all) {
        const std::string key = e.Key.trimmed();
        if (key.empty() || e.Kind == 6) continue;
        const ControlArray* a = const_cast<Scene&>(sc).imageArray(e.Kind);
        if (a == nullptr) {
            fail("no image array for ", key);
            continue;
        }
        if ((*a)[e.ControlIndex].Left != (e.Kind == 8 ? e.X : e.X - 250))
            fail(key, " image at ", (*a)[e.ControlIndex].Left, ", record X ", e.X);
        if ((*a)[e.ControlIndex].Top != e.Y) fail(key, " image top ", (*a)[e.ControlIndex].Top, ", record Y ", e.Y);
    }
    for (const ConnectorRecord& r : lines) {
        const int i = static_cast<int>(r.LineIndex);
        const Control& l = sc.LINEAS[i];
        if (l.X1 != r.X1 || l.X2 != r.X2 || l.Y1 != r.Y1 || l.Y2 != r.Y2)
            fail("line ", i, " drawn ", l.X1, ",", l.Y1, " to ", l.X2, ",", l.Y2, " recorded ", r.X1, ",", r.Y1,
                 " to ", r.X2, ",", r.Y2);
        const std::string owner = r.OwnerKey.trimmed();
        if (!owner.empty() && owner.rfind("**", 0) != 0 && has(owner)) {
            const ElementRecord from = el(owner);
            const double x = col(owner);
            // An IF's side lines, and the lines that close a loop or leave a
            // closed CASE at the end of an IF side, may leave from its right edge.
            const bool edge = from.Kind == 3 || from.Kind == 4 || from.Kind == 7 || from.Kind == 9;
            if (edge ? !(r.X1 == x || r.X1 == x + 250) : r.X1 != x)
                fail("line ", i, " leaves ", owner, " (kind ", from.Kind, ") at ", r.X1, ", its column is ", x);
        }
        const std::string next = r.NextLink.trimmed();
        if (!next.empty() && next.rfind("**", 0) != 0 && has(next)) {
            const ElementRecord to = el(next);
            if (r.X2 != col(next)) fail("line ", i, " leads to ", next, " at ", r.X2, ", its column is ", col(next));
            if (to.Y - r.Y2 < 0 || to.Y - r.Y2 > 50) fail("line ", i, " ends at ", r.Y2, ", ", next, " at ", to.Y);
        }
    }
    for (const ElementRecord& e : all) {
        const std::string key = e.Key.trimmed();
        if (e.Kind == 3) {
            const ConditionRecord r = peekRecord<ConditionRecord>(c.store, F_IF, e.RecordNumber);
            for (auto [first, side] : {std::pair{r.TrueLine, "11"}, std::pair{r.FalseLine, "21"}}) {
                if (first <= 0 || !has(key + side)) continue;
                const double x = col(key + side);
                if (line(first).X2 != x || line(first + 1).X1 != x || line(first + 1).X2 != x)
                    fail("IF ", key, " side ", side, ": lines end at ", line(first).X2, ", ", line(first + 1).X1,
                         ", ", line(first + 1).X2, ", the side's column is ", x);
            }
        } else if (e.Kind == 8) {
            const std::string caseKey = key.substr(0, key.size() - 1);
            const CaseRecord head = peekRecord<CaseRecord>(c.store, F_CASOG, el(caseKey).RecordNumber);
            const double stubX = line(head.OutLine).X1;
            if (stubX != col(caseKey)) fail("stub of ", caseKey, " at ", stubX, ", the head at ", col(caseKey));
            const CaseOptionRecord o = peekRecord<CaseOptionRecord>(c.store, F_CASOE, e.RecordNumber);
            const double x = col(key);
            if (line(o.InLine).X1 != x || line(o.InLine).X2 != x || line(o.OutLine).X1 != x)
                fail("option ", key, " at ", x, ": its lines at ", line(o.InLine).X1, ", ", line(o.InLine).X2,
                     ", ", line(o.OutLine).X1);
            const ConnectorRecord cross = line(o.InLine - 1);
            if (!((cross.X1 == stubX && cross.X2 == x) || (cross.X1 == x && cross.X2 == stubX)))
                fail("cross segment of ", key, ": ", cross.X1, " to ", cross.X2, ", stub ", stubX);
        }
    }
    return out;
}

class RoomChart : public ::testing::Test, public ProgramFixture {
protected:
    // All element records, in file order.
    std::vector<ElementRecord> elements() const { return allRecords<ElementRecord>(c.store, F_GENER); }
    bool has(const std::string& key) const {
        for (const auto& e : elements())
            if (e.Key.trimmed() == key) return true;
        return false;
    }
    ElementRecord el(const std::string& key) const { return elementWithKey(c.store, key); }
    // The centre line of an element's column (an option's X is its left edge).
    double col(const std::string& key) const {
        ElementRecord e = el(key);
        return e.Kind == 8 ? e.X + 250 : e.X;
    }
    template <typename Rec>
    Rec kindRecord(FileNo f, long n) const {
        return peekRecord<Rec>(c.store, f, n);
    }
    CaseRecord caseOf(const std::string& key) const { return kindRecord<CaseRecord>(F_CASOG, el(key).RecordNumber); }
    CaseOptionRecord optionOf(const std::string& key) const {
        return kindRecord<CaseOptionRecord>(F_CASOE, el(key).RecordNumber);
    }
    ConditionRecord ifOf(const std::string& key) const { return kindRecord<ConditionRecord>(F_IF, el(key).RecordNumber); }
    std::vector<ConnectorRecord> connectors() const { return allRecords<ConnectorRecord>(c.store, F_LINEA); }
    ConnectorRecord line(double index) const {
        for (const auto& r : connectors())
            if (r.LineIndex == index) return r;
        ADD_FAILURE() << "no line " << index;
        return {};
    }

    // A press on the canvas with `code` chosen, the element at `key` selected.
    // At an open IF, side 'T' presses right of its centre (true side), 'F' left.
    void press(const std::string& key, int code, char side = 'T') {
        c.mesa.SearchKey = key;
        FindElementByKey(c);
        ASSERT_EQ(c.mesa.Found, 1) << key;
        const ElementRecord& e = c.store.ElementBuffer;
        c.g.StructureToInsert = code;
        InsertChosenStructure(c, side == 'T' ? e.X + 400 : e.X - 400, e.Y + 100);
    }
    // n presses of a process box at the CASE head `key`.
    void options(const std::string& key, int n) {
        for (int i = 0; i < n; ++i) press(key, Box);
    }

    // No two element images of the canvas overlap.
    void expectNoOverlap() const {
        for (const std::string& p : OverlapProblems(c)) ADD_FAILURE() << p;
    }

    // Every image stands where its record says; every connector line is drawn
    // as recorded, starts at the element it leaves and ends at the one it leads
    // to; IF sides and CASE options are joined to their heads.
    void expectConnected() const {
        for (const std::string& p : LineProblems(c)) ADD_FAILURE() << p;
    }
    void expectSound() {
        expectNoOverlap();
        expectConnected();
    }
};

}  // namespace tz::test
