#pragma once
// A work folder with a chart, for the insertion tests: either built by presses
// from the empty diagram, or written directly with the chart builder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "state/Context.h"
#include "insertion/Insertion.h"
#include "platform/RecordFile.h"
#include "store/Project.h"
#include "support/ChartBuilder.h"
#include "support/ProgramFixture.h"
#include "support/StoreReads.h"

namespace tz::test {

struct InsertionFixture : ProgramFixture {
    std::unique_ptr<ChartBuilder> builder;

    // Starts over with a chart written directly (start symbol "1" only).
    ChartBuilder& chart() {
        builder = std::make_unique<ChartBuilder>(c);
        return *builder;
    }

    // A press on the canvas with the palette on `code`.
    void press(int code, double x = 0, double y = 0) {
        c.g.StructureToInsert = code;
        InsertChosenStructure(c, x, y);
    }

    // Selects an element as a click on it does: "gener.DAT" stands after it.
    void select(const std::string& key) {
        long n = recordOf(key);
        ASSERT_GT(n, 0) << key;
        c.store.get(F_GENER, n);
    }

    long recordOf(const std::string& key) const {
        for (long n = 1; n <= c.store.recordCount(F_GENER); ++n)
            if (element(n).Key.trimmed() == key) return n;
        return 0;
    }
    ElementRecord element(long n) const { return peekRecord<ElementRecord>(c.store, F_GENER, n); }
    ElementRecord element(const std::string& key) const { return element(recordOf(key)); }
    ElementRecord lastElement() const { return element(c.store.recordCount(F_GENER)); }

    template <class R>
    R record(FileNo f, long n) const {
        return peekRecord<R>(c.store, f, n);
    }
    template <class R>
    void rewrite(FileNo f, long n, const std::function<void(R&)>& edit) {
        R r = record<R>(f, n);
        edit(r);
        uint8_t bytes[300];
        r.toBytes(bytes);
        c.store.file(f).write(n, bytes);
    }
    // The connector with that line index, from "LINEA.DAT".
    ConnectorRecord connector(int index) const {
        for (long n = 1; n <= c.store.recordCount(F_LINEA); ++n) {
            auto r = record<ConnectorRecord>(F_LINEA, n);
            if (static_cast<int>(r.LineIndex) == index) return r;
        }
        ADD_FAILURE() << "no connector " << index;
        return {};
    }

    // Gives an element the closing value a close would, without drawing the
    // close: loops get their seven closing lines so a later connection can link
    // their exit path.
    void markClosed(const std::string& key, float closeY) {
        const ElementRecord e = element(key);
        Scene& sc = c.scene;
        auto addLine = [&](const std::string& owner, double x1, double y1, double x2, double y2) {
            int i = ++sc.LINEASCount;
            sc.Load(sc.LINEAS, i);
            Control& l = sc.LINEAS[i];
            l.X1 = x1; l.Y1 = y1; l.X2 = x2; l.Y2 = y2; l.Visible = true;
            ConnectorRecord r;
            r.LineIndex = static_cast<float>(i);
            r.OwnerKey = owner;
            r.NextLink = "**";
            r.X1 = float(x1); r.Y1 = float(y1); r.X2 = float(x2); r.Y2 = float(y2);
            c.store.ConnectorBuffer = r;
            c.store.append(F_LINEA);
            return i;
        };
        switch (e.Kind) {
            case 3: rewrite<ConditionRecord>(F_IF, e.RecordNumber, [&](auto& r) { r.CloseY = closeY; }); break;
            case 4:
            case 9: {
                int join = 0;
                for (int k = 0; k < 7; ++k) {
                    int i = addLine(e.Key.trimmed(), e.X, closeY - 100, e.X, closeY);
                    if (k == 0) join = i;
                }
                rewrite<ConditionRecord>(e.Kind == 4 ? F_WHILE : F_FOR, e.RecordNumber, [&](auto& r) {
                    r.CloseY = closeY;
                    r.JoinLine = float(join);
                    r.FalseLine = float(join + 4);
                });
                break;
            }
            case 5: rewrite<RepeatRecord>(F_REPIT, e.RecordNumber, [&](auto& r) { r.UntilY = closeY; }); break;
            case 7: rewrite<CaseRecord>(F_CASOG, e.RecordNumber, [&](auto& r) { r.CloseY = closeY; }); break;
            default: ADD_FAILURE() << "not a structure: " << key;
        }
    }

    std::string file(const std::string& name) const {
        std::string s;
        readWholeFile(dir.folder() + name, s);
        return s;
    }
    // The selected element: the record "gener.DAT" stands after.
    long selected() const { return c.store.position(F_GENER) - 1; }
};

}  // namespace tz::test
