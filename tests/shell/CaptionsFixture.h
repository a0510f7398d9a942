#pragma once
// A small chart written straight into the work files, with its scene controls:
// the start symbol, and whatever elements a test adds.
#include <string>
#include <vector>

#include "state/Context.h"
#include "support/ChartBuilder.h"
#include "support/ProgramFixture.h"
#include "support/StoreReads.h"

namespace tz::test {

struct CaptionChart : ProgramFixture {
    // The start symbol and the blank first records, as a new diagram has them.
    CaptionChart() : ProgramFixture(Folder::Bare) {
        ChartBuilder start(c);
        c.store.get(F_GENER, 1);
    }

    // Adds an element with its kind record (marked by ElementRecordNumber 77 /
    // Width 1234 so a test can see the other fields kept), its image, and its
    // caption label or instruction box. Returns its record number in "gener.DAT".
    long add(int kind, const std::string& key, int controlIndex, int captionIndex, const std::string& text) {
        WorkFiles& s = c.store;
        FileNo f = static_cast<FileNo>(kindFile(kind));
        switch (kind) {
            case 2: s.ProcessBuffer = ProcessRecord{}; s.ProcessBuffer.Key = key; s.ProcessBuffer.Text = text;
                    s.ProcessBuffer.ElementRecordNumber = 77; s.ProcessBuffer.Width = 1234; break;
            case 3: s.IfBuffer = cond(key, text); break;
            case 4: s.WhileBuffer = cond(key, text); break;
            case 9: s.ForBuffer = cond(key, text); break;
            case 5: s.RepeatBuffer = RepeatRecord{}; s.RepeatBuffer.Key = key; s.RepeatBuffer.UntilCondition = text;
                    s.RepeatBuffer.ElementRecordNumber = 77; s.RepeatBuffer.Width = 1234; break;
            case 6: s.TerminalBuffer = TerminalRecord{}; s.TerminalBuffer.Key = key; s.TerminalBuffer.Title = "End"; break;
            case 7: s.CaseBuffer = CaseRecord{}; s.CaseBuffer.Key = key; s.CaseBuffer.Selector = text;
                    s.CaseBuffer.ElementRecordNumber = 77; s.CaseBuffer.Width = 1234; break;
            case 8: s.CaseOptionBuffer = CaseOptionRecord{}; s.CaseOptionBuffer.Key = key; s.CaseOptionBuffer.Value = text;
                    s.CaseOptionBuffer.ElementRecordNumber = 77; s.CaseOptionBuffer.Width = 1234; break;
            default: break;
        }
        long kindRec = kind == 6 ? controlIndex : s.recordCount(f) + 1;
        s.put(f, kindRec);

        s.ElementBuffer = ElementRecord{};
        s.ElementBuffer.Key = key;
        s.ElementBuffer.X = 1000.0f * static_cast<float>(s.recordCount(F_GENER));
        s.ElementBuffer.Y = 700;
        s.ElementBuffer.Kind = static_cast<int16_t>(kind);
        s.ElementBuffer.ControlIndex = static_cast<int16_t>(controlIndex);
        s.ElementBuffer.RecordNumber = static_cast<int16_t>(kindRec);
        s.ElementBuffer.CaptionIndex = static_cast<int16_t>(captionIndex);
        long rec = s.recordCount(F_GENER) + 1;
        s.put(F_GENER, rec);

        Scene& sc = c.scene;
        ControlArray* img = sc.imageArray(kind);
        auto place = [&](ControlArray& a) {
            sc.Load(a, controlIndex);
            a[controlIndex].Left = s.ElementBuffer.X - 250;
            a[controlIndex].Top = 700;
            a[controlIndex].Visible = true;
        };
        place(*img);
        if (kind == 5) {
            place(sc.repite);
            sc.repite[controlIndex].Top = 3000;
        }
        if (kind == 2) {
            sc.Load(sc.cajatexto, captionIndex);
            sc.cajatexto[captionIndex].Text = text;
            sc.cajatexto[captionIndex].Visible = true;
        } else if (kind != 6) {
            sc.Load(sc.TEXTO, captionIndex);
            sc.TEXTO[captionIndex].Text = text;
            sc.TEXTO[captionIndex].Visible = true;
        }
        return rec;
    }

    static ConditionRecord cond(const std::string& key, const std::string& text) {
        ConditionRecord r;
        r.Key = key;
        r.Condition = text;
        r.ElementRecordNumber = 77;
        r.Width = 1234;
        return r;
    }

    // Record n of a file, read without touching buffers or positions.
    template <class R>
    R record(FileNo f, long n) const {
        return peekRecord<R>(c.store, f, n);
    }
};

}  // namespace tz::test
