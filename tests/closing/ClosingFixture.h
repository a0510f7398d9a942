#pragma once
// A fresh diagram per test, built with the chart builder, and the checks the
// closing tests share: connector lines by index, kind records by key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "closing/Closing.h"
#include "state/Context.h"
#include "support/ChartBuilder.h"
#include "support/ProgramFixture.h"
#include "support/StoreReads.h"

namespace tz::test {

// One closing line as expected: index, end points, owner and link texts.
struct LineSpec {
    int index;
    double x1, y1, x2, y2;
    std::string owner, next;
};

class ClosingTest : public ::testing::Test, public ProgramFixture {
protected:
    using K = ChartBuilder;
    static constexpr float X = 150350;  // the main column

    std::unique_ptr<ChartBuilder> b;

    explicit ClosingTest(Folder start = Folder::Bare) : ProgramFixture(start) {}
    void SetUp() override {
        b = std::make_unique<ChartBuilder>(c);
        c.g.WindowOrder = {"MESA", "UTILES", "MENUPRI"};
    }

    // True when a close brought the tool window to the front.
    bool toolWindowRaised() const { return !c.g.WindowOrder.empty() && c.g.WindowOrder.front() == "UTILES"; }

    // Selects the element as the right-button press does, then runs the close.
    void closeAt(const std::string& key, void (*close)(Context&)) {
        b->select(key);
        close(c);
    }

    // Every record of "LINEA.DAT", in file order.
    std::vector<ConnectorRecord> connectors() const { return allRecords<ConnectorRecord>(c.store, F_LINEA); }

    // The last record with that line index.
    ConnectorRecord connector(int index) const {
        ConnectorRecord found;
        bool any = false;
        for (const ConnectorRecord& r : connectors())
            if (r.LineIndex == static_cast<float>(index)) found = r, any = true;
        EXPECT_TRUE(any) << "no connector " << index;
        return found;
    }

    void expectLines(const std::vector<LineSpec>& lines) {
        for (const LineSpec& l : lines) {
            SCOPED_TRACE("line " + std::to_string(l.index));
            ConnectorRecord r = connector(l.index);
            EXPECT_FLOAT_EQ(r.X1, l.x1);
            EXPECT_FLOAT_EQ(r.Y1, l.y1);
            EXPECT_FLOAT_EQ(r.X2, l.x2);
            EXPECT_FLOAT_EQ(r.Y2, l.y2);
            EXPECT_EQ(r.OwnerKey.trimmed(), l.owner);
            EXPECT_EQ(r.NextLink.trimmed(), l.next);
            EXPECT_EQ(r.Spare, 0);
            const Control& drawn = c.scene.LINEAS[l.index];
            EXPECT_TRUE(drawn.Visible);
            EXPECT_DOUBLE_EQ(drawn.X1, l.x1);
            EXPECT_DOUBLE_EQ(drawn.Y1, l.y1);
            EXPECT_DOUBLE_EQ(drawn.X2, l.x2);
            EXPECT_DOUBLE_EQ(drawn.Y2, l.y2);
        }
    }

    ElementRecord element(const std::string& key) const { return b->at(key).elementRecord(); }

    template <class R>
    R kindRecord(const std::string& key) const {
        return kindRecordOf<R>(c.store, element(key));
    }
    ConditionRecord condition(const std::string& key) const { return kindRecord<ConditionRecord>(key); }
    RepeatRecord repeat(const std::string& key) const { return kindRecord<RepeatRecord>(key); }
    CaseRecord caseHead(const std::string& key) const { return kindRecord<CaseRecord>(key); }
    CaseOptionRecord option(const std::string& key) const { return kindRecord<CaseOptionRecord>(key); }
    ProcessRecord process(const std::string& key) const { return kindRecord<ProcessRecord>(key); }

    // All bytes of the eleven work files, to show that nothing was written.
    std::string allFiles() const {
        std::string out;
        for (FileNo f : kWorkFileOrder) {
            const int len = workFileRecordLength(f);
            for (long n = 1; n <= c.store.recordCount(f); ++n)
                out.append(reinterpret_cast<const char*>(c.store.peek(f, n)), static_cast<size_t>(len));
            out += '|';
        }
        return out;
    }

    std::string selectedKey() const { return c.store.ElementBuffer.Key.trimmed(); }
    // The selection stands just after its record in "gener.DAT".
    void expectSelected(const std::string& key) {
        EXPECT_EQ(selectedKey(), key);
        EXPECT_EQ(c.store.position(F_GENER) - 1, b->recordOf(key));
    }
};

}  // namespace tz::test
