// An open CASE head as the anchor: choosing the new option's column, and moving
// the columns around it so that the options stand side by side.
#include "insertion/CaseHead.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "insertion/BranchWidening.h"
#include "insertion/ColumnPasses.h"
#include "layout/Shift.h"
#include "store/ChartExtent.h"
#include "store/Queries.h"

namespace tz {

using namespace room;

namespace {

constexpr double kMainColumn = 150350;

// Looks the CASE at TriggerKey up and returns its record number in "gener.DAT".
long lookUpCase(Context& c) {
    LookUp(c, Trim(c.mesa.TriggerKey));
    return c.store.position(F_GENER) - 1;
}

void writeCase(Context& c, long caseRecordNumber) { c.store.put(F_CASOG, caseRecordNumber); }

// Every key character above the blank: then a record's key, padded with
// blanks as it is stored, lies between two such keys only when its key
// without blanks does.
bool aboveBlank(std::string_view key) {
    for (const char ch : key)
        if (static_cast<unsigned char>(ch) <= ' ') return false;
    return !key.empty();
}

// The numbers of the element records whose keys (without blanks) lie from
// `low` to `high`, ascending, found in the key order; false (and nothing
// found) when the keys do not allow it or when they are more than `most`,
// so that reading the whole file costs less.
bool subtreeRecords(const WorkFiles& s, const std::string& low, const std::string& high, long most,
                    std::vector<long>& out) {
    out.clear();
    if (!aboveBlank(low) || !aboveBlank(high) || !(low < high)) return false;
    const ElementKeyOrder& keys = s.elementsByKey();
    for (auto it = keys.lower_bound(low); it != keys.end() && it->first <= high; ++it) {
        out.insert(out.end(), it->second.begin(), it->second.end());
        if (static_cast<long>(out.size()) > most) {
            out.clear();
            return false;
        }
    }
    std::sort(out.begin(), out.end());
    return true;
}

// The right edge of a CASE's subtree with the head itself taking part: the
// greatest X among the head and everything in its options (an equal X later in
// the file takes over), 700 further when an IF gives it. The store's subtree
// query leaves the head out; the main-column and IF-side placements count it.
void subtreeRightWithHead(Context& c, const std::string& caseKey) {
    const WorkFiles& s = c.store;
    const std::string next = NextSiblingOf(caseKey);
    // The first element seen sets the edge: a chart left of the canvas's edge
    // has its whole subtree at X below 0.
    std::optional<int32_t> right;
    int kind = 0;
    // The records are read in place: the key (all its characters, blanks
    // included), X and the kind.
    constexpr size_t kXAt = 55, kKindAt = 63;
    auto consider = [&](const uint8_t* raw) {
        const float x = getF32(raw + kXAt);
        if (!right || x >= *right) {
            right = static_cast<int32_t>(std::lrint(x));
            kind = getI16(raw + kKindAt);
        }
    };
    auto take = [&](long n) {
        const uint8_t* raw = s.peek(F_GENER, n);
        const std::string_view key(reinterpret_cast<const char*>(raw), KeyText::width);
        if (std::string_view(caseKey) < key && key < std::string_view(next)) consider(raw);
    };
    const long count = s.recordCount(F_GENER);
    std::vector<long> records;
    // Where `next` is the key with its last character's code one higher (no
    // carry), the keys between the two are those that begin with the key and
    // are longer: the whole file is read for that beginning alone.
    const size_t length = caseKey.size();
    const bool byBeginning = length >= 1 && length < KeyText::width &&
                             static_cast<unsigned char>(caseKey.back()) != 0xFF &&
                             next == NextSibling(caseKey);
    if (subtreeRecords(s, caseKey, next, count / 8, records)) {
        for (const long n : records) take(n);
    } else if (byBeginning && count >= 1) {
        const uint8_t* raw = s.peek(F_GENER, 1);
        for (long n = 1; n <= count; ++n, raw += ElementRecord::Length)
            if (std::memcmp(raw, caseKey.data(), length) == 0) consider(raw);
    } else {
        for (long n = 1; n <= count; ++n) take(n);
    }
    if (kind == 3) *right += 700;
    c.mesa.SubtreeKey = caseKey;
    c.mesa.SubtreeRightX = right.value_or(0);
}

// The outer column step, option move: the enclosing option `option` of an outer
// CASE moves by dx with its elements up to the CASE, then the CASE head itself.
void moveEnclosingOption(Context& c, const std::string& option, double dx) {
    auto& m = c.mesa;
    auto& s = c.store;
    const long optionRecord = s.position(F_GENER) - 1;
    if (!ReadKind(c, "op", option)) return;
    const double inLine = s.CaseOptionBuffer.InLine;
    const double outLine = s.CaseOptionBuffer.OutLine;
    MoveElementBy(c, optionRecord, dx);
    if (MoveLine(c, inLine, dx, dx)) {
        const double x1 = c.scene.LINEAS[static_cast<int>(inLine)].X1;
        const int cross = LinkIndex(s.ConnectorBuffer.OwnerKey.str());
        if (cross > 0) {
            // The cross segment from the outer CASE's stub stretches to the option.
            m.AltKindRecordKey = ParentOf(option);
            m.KindTag = "ca";
            const CaseRecord before = s.CaseBuffer;
            FindKindRecordByAltKey(c);
            if (m.Found == 1) {
                const double x2 = c.scene.LINEAS[static_cast<int>(s.CaseBuffer.OutLine)].X1;
                SetLineX(c, cross, x1, x2);
            } else {
                s.CaseBuffer = before;
            }
        }
    }
    MoveLine(c, outLine, dx, dx);

    LookUp(c, option + "1");
    m.ShiftStartKey = option + "1";
    m.ShiftEndKey = m.TriggerKey;
    m.ParentKey = ParentOf(option);  // the outer CASE: its nested heads keep in step
    if (dx > 0)
        ShiftSideRangeRight700(c);
    else
        ShiftSideRangeLeft700(c);

    const long caseRecord = lookUpCase(c);
    if (!ReadKind(c, "ca", Trim(m.TriggerKey))) return;
    MoveElementBy(c, caseRecord, dx);
    if (MoveLine(c, s.CaseBuffer.OutLine, dx, dx) && dx > 0 && s.CaseBuffer.BranchCount >= 1) {
        // The first option's cross segment goes along to the right only.
        MoveLine(c, LinkIndex(s.ConnectorBuffer.NextLink.str()), 700, 700);
    }
}

// The outer column step, IF-side move: the side holding the CASE (stem given)
// moves up to and including the CASE head, then every option's cross segment
// is redrawn from the head's stub.
void moveEnclosingSide(Context& c, const std::string& stem, long k, InsertionMode mode) {
    auto& m = c.mesa;
    auto& s = c.store;
    const char t = stem.back();
    const std::string ifKey = ParentOf(stem);
    const std::string caseKey = Trim(m.TriggerKey);
    LookUp(c, ifKey);
    m.ParentKey = ifKey;
    if (!ReadKind(c, "if", ifKey)) return;

    auto pass = [&](double dx) {
        const double across = t == '2' ? s.IfBuffer.FalseLine : s.IfBuffer.TrueLine;
        MoveLine(c, across, 0, dx);
        MoveLine(c, across + 1, dx, dx);
        m.ShiftStartKey = ifKey + t;
        m.ShiftEndKey = caseKey + "1";
        if (dx > 0)
            ShiftSideRangeRight700(c);
        else
            ShiftSideRangeLeft700(c);
    };
    if (k > 0) {
        pass(700);
    } else if (t == '2') {
        pass(-700);
    } else {
        RepeatColumnPass(c, MostColumnPasses(-k, s.recordCount(F_GENER)), [&] {
            ReadKind(c, "if", ifKey);
            pass(-700);
        });
    }

    if (!ReadKind(c, "ca", caseKey)) return;
    const double xs = c.scene.LINEAS[static_cast<int>(s.CaseBuffer.OutLine)].X2;
    const int count = s.CaseBuffer.BranchCount;
    for (int i = 1; i <= count; ++i) {
        if (!ReadKind(c, "op", OptionKeyOf(caseKey, i))) continue;
        const double inLine = s.CaseOptionBuffer.InLine;
        if (!FindLine(c, inLine)) continue;
        const double xo = s.ConnectorBuffer.X1;
        // The conversion draws a segment moved left from the option to the stub.
        if (mode == InsertionMode::Conversion && k < 0)
            SetLineX(c, inLine - 1, xo, xs);
        else
            SetLineX(c, inLine - 1, xs, xo);
    }
}

// Moves the nearest enclosing option column or IF side, with the CASE head, one
// column toward the CASE's middle option.
void outerColumnStep(Context& c, InsertionMode mode) {
    auto& s = c.store;
    const std::string caseKey = Trim(c.mesa.TriggerKey);
    const double x0 = s.ElementBuffer.X;
    const int middle = s.CaseBuffer.BranchCount / 2 + 1;
    if (!LookUp(c, OptionKeyOf(caseKey, middle))) return;
    const double d = s.ElementBuffer.X - x0;
    long k;
    if (d > 300 && d < 700) {
        k = 1;
    } else {
        k = std::lround(d) / 700;
        k = k > 0 ? k + 1 : k - 1;
    }

    std::string key = caseKey;
    while (key.size() > 1) {
        key.pop_back();
        if (!LookUp(c, key)) {
            moveEnclosingSide(c, key, k, mode);
            return;
        }
        if (s.ElementBuffer.Kind == 8) {
            moveEnclosingOption(c, key, k > 0 ? 700 : -700);
            return;
        }
    }
}

// Inside an option of another CASE.
void placeInsideOption(Context& c, long caseRecord) {
    auto& m = c.mesa;
    auto& s = c.store;
    CaseRecord& cr = s.CaseBuffer;
    const double caseX = s.ElementBuffer.X;
    if (cr.Side.str() == "D") {
        if (cr.BranchCount >= 1) {
            m.SubtreeKey = s.ElementBuffer.Key.str();  // padded: the head is not counted
            FindSubtreeRightX(c);
            cr.NextBranchX = static_cast<float>(m.SubtreeRightX);
            m.NewElementX = m.SubtreeRightX;
            lookUpCase(c);
            writeCase(c, caseRecord);
        } else {
            m.NewElementX = cr.NextBranchX;
        }
        ShiftAllOptions700(c);
    } else {
        if (cr.BranchCount >= 1) {
            m.SubtreeKey = s.ElementBuffer.Key.str();
            FindSubtreeRightX(c);
            lookUpCase(c);
            m.NewElementX = m.SubtreeRightX;
        } else {
            m.NewElementX = caseX;
        }
        cr.NextBranchX = static_cast<float>(m.NewElementX);
        writeCase(c, caseRecord);
    }
}

// On the main column: the options are re-centred on the chart's centre line and
// the new one goes to their right.
void placeOnMainColumn(Context& c, long caseRecord) {
    auto& m = c.mesa;
    auto& s = c.store;
    CaseRecord& cr = s.CaseBuffer;
    if (cr.BranchCount == 0) {
        m.NewElementX = cr.NextBranchX - 700;
        return;
    }
    const std::string caseKey = Trim(m.TriggerKey);
    subtreeRightWithHead(c, caseKey);
    const double right = m.SubtreeRightX;
    LookUp(c, caseKey + "1");
    const double x1 = s.ElementBuffer.X;
    const long span = std::lround(right + 700 - x1) / 700;
    const long column = std::lround(right - kMainColumn + 700) / 700;
    const long steps = span / 2 - column + 1;

    m.ShiftStartKey = caseKey + "1";
    m.ShiftEndKey = OptionKeyOf(caseKey, cr.BranchCount + 1);
    m.ParentKey = caseKey;  // nested heads in the options keep in step
    const long times = MostColumnPasses(steps > 0 ? steps : 1 - steps, s.recordCount(F_GENER));
    const shift::ShiftProfile& profile = steps > 0 ? shift::RangeRight700Profile() : shift::RangeLeft700Profile();
    RepeatShiftPass(c, times, profile, [&] {
        shift::RunShift(c, profile);
        lookUpCase(c);
        ReadKind(c, "ca", caseKey);
    });
    lookUpCase(c);
    ReadKind(c, "ca", caseKey);
    subtreeRightWithHead(c, caseKey);
    lookUpCase(c);
    cr.NextBranchX = static_cast<float>(m.SubtreeRightX + 700);
    writeCase(c, caseRecord);
    lookUpCase(c);
    m.NewElementX = cr.NextBranchX;
}

// On an IF side, in no option of another CASE.
void placeOnIfSide(Context& c, long caseRecord) {
    auto& m = c.mesa;
    auto& s = c.store;
    CaseRecord& cr = s.CaseBuffer;
    const std::string caseKey = Trim(m.TriggerKey);
    if (cr.Side.str() == "D") {
        if (cr.BranchCount >= 1) {
            subtreeRightWithHead(c, caseKey);
            lookUpCase(c);
            cr.NextBranchX = static_cast<float>(m.SubtreeRightX);
            m.NewElementX = m.SubtreeRightX;
            writeCase(c, caseRecord);
        } else {
            m.NewElementX = cr.NextBranchX;
        }
        ShiftAllOptions700(c);
    } else {
        if (cr.BranchCount >= 1) {
            subtreeRightWithHead(c, caseKey);
            lookUpCase(c);
            if (cr.NextBranchX > m.SubtreeRightX) {
                m.NewElementX = cr.NextBranchX;
            } else {
                cr.NextBranchX = static_cast<float>(m.SubtreeRightX + 700);
                m.NewElementX = cr.NextBranchX;
                writeCase(c, caseRecord);
            }
        } else {
            m.NewElementX = cr.NextBranchX;
        }
        m.BranchSide = "izquierda";
    }
}

}  // namespace

bool PlaceAtOpenCaseHead(Context& c, InsertionMode mode) {
    auto& m = c.mesa;
    auto& s = c.store;
    const std::string caseKey = Trim(s.ElementBuffer.Key.str());
    m.TriggerKey = s.ElementBuffer.Key.str();
    m.SearchKey = m.TriggerKey;
    m.BranchSide.clear();
    FindBranchSide(c);
    lookUpCase(c);
    FindEnclosingCaseOption(c);
    m.InsideOption = m.Found == 2 ? "S" : "N";
    m.InsideOptionCopy = m.InsideOption;
    lookUpCase(c);
    const long caseRecord = s.ElementBuffer.RecordNumber;
    s.get(F_CASOG, caseRecord);

    if (caseKey.size() > 1 && s.CaseBuffer.BranchCount >= 1 && (m.InsideOption == "S" || !m.BranchSide.empty())) {
        outerColumnStep(c, mode);
        lookUpCase(c);
        m.TriggerKey = s.ElementBuffer.Key.str();
        m.SearchKey = m.TriggerKey;
        m.BranchSide.clear();
        FindBranchSide(c);
        lookUpCase(c);
        s.get(F_CASOG, caseRecord);
    }

    m.NewElementY = s.ElementBuffer.Y + 1400;
    if (m.InsideOptionCopy == "S")
        placeInsideOption(c, caseRecord);
    else if (m.BranchSide.empty())
        placeOnMainColumn(c, caseRecord);
    else
        placeOnIfSide(c, caseRecord);

    // The connection takes the head from ElementBuffer and its record from CaseBuffer.
    lookUpCase(c);
    s.get(F_CASOG, caseRecord);
    return true;
}

}  // namespace tz
