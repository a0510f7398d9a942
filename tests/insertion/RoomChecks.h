#pragma once
// Shared by the CASE option and making-room tests: a fresh diagram, presses on
// the canvas at an element, and checks over the whole chart (no two element
// images overlap; every line meets the elements it connects; the canvas shows
// what the records say).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Context.h"
#include "insertion/Insertion.h"
#include "store/Project.h"
#include "store/Queries.h"
#include "support/ProgramFixture.h"
#include "support/StoreReads.h"

namespace tz::test {

inline constexpr double M = 150350;  // the main column

enum Palette { Box = 1, While = 2, Repeat = 3, If = 4, End = 5, Case = 7, For = 9 };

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
        for (size_t i = 0; i < imgs.size(); ++i)
            for (size_t j = i + 1; j < imgs.size(); ++j) {
                const Img& a = imgs[i];
                const Img& b = imgs[j];
                EXPECT_FALSE(a.l < b.r && b.l < a.r && a.t < b.b && b.t < a.b)
                    << a.name << " at " << a.l << "," << a.t << " overlaps " << b.name << " at " << b.l << "," << b.t;
            }
    }

    // Every image stands where its record says; every connector line is drawn
    // as recorded, starts at the element it leaves and ends at the one it leads
    // to; IF sides and CASE options are joined to their heads.
    void expectConnected() const {
        const Scene& sc = c.scene;
        for (const ElementRecord& e : elements()) {
            const std::string key = e.Key.trimmed();
            if (key.empty() || e.Kind == 6) continue;
            const ControlArray* a = const_cast<Scene&>(sc).imageArray(e.Kind);
            ASSERT_NE(a, nullptr);
            EXPECT_DOUBLE_EQ((*a)[e.ControlIndex].Left, e.Kind == 8 ? e.X : e.X - 250) << key;
            EXPECT_DOUBLE_EQ((*a)[e.ControlIndex].Top, e.Y) << key;
        }
        for (const ConnectorRecord& r : connectors()) {
            const int i = static_cast<int>(r.LineIndex);
            const Control& l = sc.LINEAS[i];
            EXPECT_EQ(l.X1, r.X1) << "line " << i;
            EXPECT_EQ(l.X2, r.X2) << "line " << i;
            EXPECT_EQ(l.Y1, r.Y1) << "line " << i;
            EXPECT_EQ(l.Y2, r.Y2) << "line " << i;
            const std::string owner = r.OwnerKey.trimmed();
            if (!owner.empty() && owner.rfind("**", 0) != 0 && has(owner)) {
                const ElementRecord from = el(owner);
                const double x = col(owner);
                if (from.Kind == 3)
                    EXPECT_TRUE(r.X1 == x || r.X1 == x + 250) << "line " << i << " leaves IF " << owner;
                else
                    EXPECT_EQ(r.X1, x) << "line " << i << " leaves " << owner;
            }
            const std::string next = r.NextLink.trimmed();
            if (!next.empty() && next.rfind("**", 0) != 0 && has(next)) {
                const ElementRecord to = el(next);
                EXPECT_EQ(r.X2, col(next)) << "line " << i << " leads to " << next;
                EXPECT_GE(to.Y - r.Y2, 0) << "line " << i;
                EXPECT_LE(to.Y - r.Y2, 50) << "line " << i;
            }
        }
        for (const ElementRecord& e : elements()) {
            const std::string key = e.Key.trimmed();
            if (e.Kind == 3) {
                const ConditionRecord r = ifOf(key);
                for (auto [first, side] : {std::pair{r.TrueLine, "11"}, std::pair{r.FalseLine, "21"}}) {
                    if (first <= 0 || !has(key + side)) continue;
                    const double x = col(key + side);
                    EXPECT_EQ(line(first).X2, x) << "IF " << key << " side " << side;
                    EXPECT_EQ(line(first + 1).X1, x) << "IF " << key << " side " << side;
                    EXPECT_EQ(line(first + 1).X2, x) << "IF " << key << " side " << side;
                }
            } else if (e.Kind == 8) {
                const std::string caseKey = key.substr(0, key.size() - 1);
                const CaseRecord head = caseOf(caseKey);
                const double stubX = line(head.OutLine).X1;
                EXPECT_EQ(stubX, col(caseKey)) << "stub of " << caseKey;
                const CaseOptionRecord o = optionOf(key);
                const double x = col(key);
                EXPECT_EQ(line(o.InLine).X1, x) << "option " << key;
                EXPECT_EQ(line(o.InLine).X2, x) << "option " << key;
                EXPECT_EQ(line(o.OutLine).X1, x) << "option " << key;
                const ConnectorRecord cross = line(o.InLine - 1);
                EXPECT_TRUE((cross.X1 == stubX && cross.X2 == x) || (cross.X1 == x && cross.X2 == stubX))
                    << "cross segment of " << key << ": " << cross.X1 << " to " << cross.X2 << ", stub " << stubX;
            }
        }
    }
    void expectSound() {
        expectNoOverlap();
        expectConnected();
    }
};

}  // namespace tz::test
