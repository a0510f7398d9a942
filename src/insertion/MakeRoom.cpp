// Making room after an insertion: a walk up the key path from the new element
// that widens, level by level, the enclosing IF sides and CASE option columns.
#include "insertion/MakeRoom.h"

#include <string>

#include "insertion/BranchWidening.h"
#include "layout/Shift.h"
#include "store/Queries.h"

namespace tz {

using namespace room;

namespace {

// What the walk keeps from level to level, besides the canvas variables.
struct Walk {
    int levels = 0;               // levels treated so far
    bool casePassed = false;      // went up through a CASE head it did not treat
    std::string firstOptionSide;  // BranchSide at a first level that was a CASE option
};

enum class Pick { First, Trigger };

// Sets OptionKey from the CASE in CaseBuffer: its first option, or the option
// that holds TriggerKey.
void pickOption(Context& c, Pick which) {
    const std::string caseKey = Trim(c.store.CaseBuffer.Key.str());
    if (which == Pick::First) {
        c.mesa.OptionKey = caseKey + "1";
    } else {
        const std::string trigger = Trim(c.mesa.TriggerKey);
        c.mesa.OptionKey = trigger.substr(0, std::min(trigger.size(), caseKey.size() + 1));
    }
}

// One CASE-option level: `key` is an option on the path to the new element,
// found in ElementBuffer. Everything this level moves is reckoned from that
// option's own CASE, the one whose options hold the new element.
void optionLevel(Context& c, Walk& w, const std::string& key) {
    auto& m = c.mesa;
    const int sti = c.g.StructureToInsert;
    const bool isIf = sti == 4;
    const bool anchorCase = m.AnchorKind == 7;

    m.PreviousBranchSide = m.BranchSide;
    FindBranchSide(c);
    LookUp(c, key);
    // CaseBuffer may hold a CASE inside this option, the new CASE, or one an
    // earlier shift read on its way: any of them gives way to the option's
    // own CASE. One that already holds it is kept as the insertion left it.
    const std::string caseKey = ParentOf(key);
    if (Trim(c.store.CaseBuffer.Key.str()) != caseKey) ReadKind(c, "ca", caseKey);
    LookUp(c, key);

    const std::string S = m.BranchSide;
    const std::string P = m.PreviousBranchSide;
    auto ifAll = [&] { if (isIf) ShiftAllOptions700(c); };
    // A set-up made once, and once more straight after for a new IF (which
    // takes two columns): the two are asked of the shift engine as one
    // repeated pass. Each set-up reads only what the first one leaves as it
    // found it, so the second would set up the same passes.
    auto onceMoreForIf = [&](void (*setUp)(Context&)) {
        shift::RepeatedPasses passes(isIf ? 2 : 1);
        setUp(c);
    };
    auto allOnceMoreForIf = [&] { onceMoreForIf(ShiftAllOptions700); };
    // The options before the one that holds TriggerKey are reckoned from the
    // CASE in CaseBuffer, which the first set-up leaves as OptionKey's own:
    // the second sets up the same passes only when it held that CASE already.
    auto beforeLeftOnceMoreForIf = [&] {
        if (Trim(c.store.CaseBuffer.Key.str()) == ParentOf(m.OptionKey)) {
            onceMoreForIf(ShiftOptionsBeforeLeft700);
        } else {
            ShiftOptionsBeforeLeft700(c);
            if (isIf) ShiftOptionsBeforeLeft700(c);
        }
    };

    if (w.levels == 0) {
        w.firstOptionSide = S;
        if (S == "izquierda") {
            if (m.InsideOptionCopy == "S") {
                allOnceMoreForIf();
                pickOption(c, Pick::First);
                ShiftOptionsFromLeft700(c);
                if (isIf) ShiftOptionsBeforeLeft700(c);
            } else {
                ifAll();
                pickOption(c, Pick::Trigger);
                ShiftOptionsFromRight700(c);
                if (isIf) ShiftOptionsAfterRight700(c);
            }
            m.BranchSide = "derecha";
        } else if (S == "derecha") {
            if (isIf || m.InsideOptionCopy == "S") {
                allOnceMoreForIf();
                pickOption(c, Pick::Trigger);
                ShiftOptionsFromRight700(c);
                if (isIf) ShiftOptionsAfterRight700(c);
            } else {
                pickOption(c, Pick::First);
                ShiftOptionsFromLeft700(c);
            }
            m.BranchSide = "izquierda";
        } else {
            pickOption(c, Pick::Trigger);
            if (isIf) ShiftOptionsFromRight700(c);
            if (anchorCase) ShiftOptionsFromRight700(c);
            if (isIf) ShiftOptionsAfterRight700(c);
        }
        ++w.levels;
    } else if (S == "izquierda") {
        if (P == "izquierda") {
            // The options before the trigger's go right and back left: where
            // nothing tells the two apart, only the rest moves.
            if (!ShiftOptionsFromTriggerOnly(c, isIf ? 2 : 1)) {
                allOnceMoreForIf();
                pickOption(c, Pick::Trigger);
                beforeLeftOnceMoreForIf();
            }
            m.BranchSide = "derecha";
        } else if (P == "derecha") {
            allOnceMoreForIf();
            pickOption(c, Pick::First);
            onceMoreForIf(ShiftOptionsFromLeft700);
            m.BranchSide = "derecha";
        }
        // After no side at all, nothing moves and the side stays.
    } else if (S == "derecha") {
        if (P == "izquierda") {
            // The trigger's option and the later ones go left and back
            // right: where nothing tells the two apart, only the rest moves.
            if (!ShiftOptionsBeforeTriggerOnly(c, isIf ? 2 : 1)) {
                allOnceMoreForIf();
                pickOption(c, Pick::Trigger);
                onceMoreForIf(ShiftOptionsFromRight700);
            }
        } else if (P == "derecha") {
            allOnceMoreForIf();
            pickOption(c, Pick::Trigger);
            onceMoreForIf(ShiftOptionsAfterRight700);
        } else {
            allOnceMoreForIf();
            pickOption(c, Pick::Trigger);
            ShiftOptionsFromRight700(c);
            if (isIf) ShiftOptionsAfterRight700(c);
        }
        m.BranchSide = "izquierda";
    } else {
        // For a new IF, as after a right side with a left one before it.
        if (!isIf || !ShiftOptionsBeforeTriggerOnly(c, 1)) {
            ifAll();
            pickOption(c, Pick::Trigger);
            if (isIf) ShiftOptionsFromRight700(c);
        }
        if (anchorCase) {
            onceMoreForIf(ShiftOptionsAfterRight700);
        }
    }
    LookUp(c, key);
}

// One IF-side level: `stem` is the side stem key (it names no element).
void ifSideLevel(Context& c, Walk& w, const std::string& stem) {
    auto& m = c.mesa;
    const int sti = c.g.StructureToInsert;
    const bool isIf = sti == 4;
    const bool anchorCase = m.AnchorKind == 7;
    const bool trueSide = stem.back() == '1';
    // Every set-up starts from the side stem in SearchKey.
    auto run = [&](void (*setUp)(Context&)) {
        m.SearchKey = stem;
        setUp(c);
    };

    if (w.levels == 0) {
        m.BranchSide = trueSide ? "derecha" : "izquierda";
        m.SidePrefixKey = stem;
        run(trueSide ? WidenIfTrueSide700 : WidenIfFalseSide700);
    } else if (m.BranchSide == "derecha" && !trueSide) {
        m.SidePrefixKey = stem;
        const std::string& f = w.firstOptionSide;
        if (isIf) {
            run(WidenIfFalseSide1400);
            if (anchorCase) run(WidenIfFalseSide700);
        } else if (anchorCase && (f == "derecha" || f == "izquierda")) {
            run(m.WidenStep == 1 ? WidenIfFalseSide700 : WidenIfFalseSide1400);
        } else {
            run(WidenIfFalseSide700);
        }
        m.BranchSide = "izquierda";
    } else if (m.BranchSide != "derecha" && trueSide) {
        m.SidePrefixKey = stem;
        const std::string& f = w.firstOptionSide;
        if (isIf) {
            run(WidenIfTrueSide1400);
            if (anchorCase) run(WidenIfTrueSide700);
        } else if (anchorCase && f == "izquierda") {
            run(m.WidenStep == 1 ? WidenIfTrueSide700 : WidenIfTrueSide1400);
        } else if (anchorCase && f == "derecha") {
            if (sti == 7 && c.store.CaseBuffer.BranchCount == 1) {
                run(WidenIfTrueSide700);
            } else {
                run(WidenIfTrueSide1400);
                m.WidenStep = 2;
            }
        } else if (anchorCase) {
            run(WidenIfTrueSide700);
        }
        m.BranchSide = "derecha";
    }
    // The walk goes on from this side's IF, whether or not the side widened
    // (SidePrefixKey may still name a side further down).
    m.SearchKey = stem;
}

}  // namespace

void MakeRoomForInsertion(Context& c) {
    auto& m = c.mesa;
    const int sti = c.g.StructureToInsert;
    Walk w;
    m.WidenStep = 1;
    m.Found = 1;
    m.SearchKey = "1";
    m.PreviousBranchSide.clear();
    m.OptionKey.clear();
    m.BranchSide.clear();

    // The key of the level being examined; the walk never trusts a buffer that
    // a lookup which found nothing left behind.
    std::string level = Trim(c.store.ElementBuffer.Key.str());
    while (!m.SearchKey.empty() && level.size() > 1) {
        bool treated = false;
        while (m.Found == 1 && !treated) {
            const std::string parent = ParentOf(level);
            if (!LookUp(c, parent)) break;
            level = parent;
            const int kind = c.store.ElementBuffer.Kind;
            // Only an option is a level of its own: above a CASE head the walk
            // has passed (for an element inside another CASE's option), the
            // next option up, whatever lies between; for a new IF or CASE,
            // every option on the way. A loop or a CASE head is no option
            // level, so no range is ever reckoned from a CASE whose options do
            // not hold the new element.
            const bool optionWanted = (m.InsideOption == "S" && w.casePassed) || sti == 4 || sti == 7;
            if (kind == 8 && optionWanted) {
                optionLevel(c, w, level);
                treated = true;
            } else if (kind == 7) {
                w.casePassed = true;
            }
        }
        if (treated) {
            // Walk on from the option's CASE head.
            level = ParentOf(level);
            LookUp(c, level);
            continue;
        }
        const std::string missing = Trim(m.SearchKey);
        if (m.Found != 1 && missing.size() > 1) {
            ifSideLevel(c, w, missing);
            ++w.levels;
            m.Found = 1;
            level = ParentOf(missing);
            LookUp(c, level);
            continue;
        }
        break;  // past a top-level element
    }
}

}  // namespace tz
