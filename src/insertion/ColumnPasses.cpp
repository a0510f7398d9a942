// Repeated column passes, the settled ones made at once.
#include "insertion/ColumnPasses.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "layout/Shift.h"
#include "state/Records.h"

namespace tz {
namespace passes {

namespace {

// The sideways positions a pass moves, by byte offset in each record: an
// element's X, a line's X1 and X2, a CASE's next option column.
std::span<const size_t> positionsOf(FileNo f) {
    static constexpr size_t kElement[] = {55}, kLine[] = {114, 122}, kCase[] = {94};
    switch (f) {
        case F_GENER: return kElement;
        case F_LINEA: return kLine;
        case F_CASOG: return kCase;
        default: return {};
    }
}

bool skipsAllowed = true;
long skipsMade = 0;

constexpr FileNo kFiles[] = {F_GENER, F_TRABAJ, F_IF, F_WHILE, F_REPIT, F_INIFI, F_CASOG, F_CASOE, F_LINEA, F_FOR};

// The bytes of a record with its positions blanked, the positions apart.
void takeRecord(FileNo f, const uint8_t* rec, size_t length, PassState& s, std::string& out) {
    const size_t start = out.size();
    out.append(reinterpret_cast<const char*>(rec), length);
    for (size_t at : positionsOf(f)) {
        float v;
        std::memcpy(&v, rec + at, 4);
        s.positions.push_back(v);
        std::memset(out.data() + start + at, 0, 4);
    }
}

void bufferBytes(const WorkFiles& w, FileNo f, uint8_t* out) {
    switch (f) {
        case F_GENER: w.ElementBuffer.toBytes(out); break;
        case F_TRABAJ: w.ProcessBuffer.toBytes(out); break;
        case F_IF: w.IfBuffer.toBytes(out); break;
        case F_WHILE: w.WhileBuffer.toBytes(out); break;
        case F_REPIT: w.RepeatBuffer.toBytes(out); break;
        case F_INIFI: w.TerminalBuffer.toBytes(out); break;
        case F_CASOG: w.CaseBuffer.toBytes(out); break;
        case F_CASOE: w.CaseOptionBuffer.toBytes(out); break;
        case F_LINEA: w.ConnectorBuffer.toBytes(out); break;
        case F_FOR: w.ForBuffer.toBytes(out); break;
        default: break;
    }
}

template <class Fn>
void eachControlArray(Scene& sc, Fn fn) {
    for (ControlArray* a : {&sc.INICIO, &sc.trabajo, &sc.si, &sc.mientras, &sc.ini_repe, &sc.repite, &sc.casos,
                            &sc.OPCION, &sc.POR, &sc.TEXTO, &sc.cajatexto, &sc.LINEAS})
        fn(a->items());
}

// A control's values but its texts and positions, in the order kept.
constexpr size_t kControlValues = 9;
void controlValues(const Control& k, double* out) {
    out[0] = k.Loaded ? 1.0 : 0.0;
    out[1] = k.Visible ? 1.0 : 0.0;
    out[2] = k.Top;
    out[3] = k.Width;
    out[4] = k.Height;
    out[5] = k.Y1;
    out[6] = k.Y2;
    out[7] = static_cast<double>(k.Z);
    out[8] = static_cast<double>(k.MousePointer);
}

void takeControl(const Control& k, PassState& s) {
    s.positions.push_back(k.Left);
    s.positions.push_back(k.X1);
    s.positions.push_back(k.X2);
    double values[kControlValues];
    controlValues(k, values);
    s.controls.insert(s.controls.end(), values, values + kControlValues);
}

// What takeControl keeps of each of `items`, written in place: the room for
// all of them is made at once.
void takeControls(const std::vector<Control>& items, PassState& s) {
    const size_t p = s.positions.size(), v = s.controls.size();
    s.positions.resize(p + 3 * items.size());
    s.controls.resize(v + kControlValues * items.size());
    double* position = s.positions.data() + p;
    double* values = s.controls.data() + v;
    for (const Control& k : items) {
        *position++ = k.Left;
        *position++ = k.X1;
        *position++ = k.X2;
        controlValues(k, values);
        values += kControlValues;
    }
}

}  // namespace

bool PassState::sameApartFromPositions(const PassState& o) const {
    return bytes == o.bytes && where == o.where && controls == o.controls && lookup == o.lookup &&
           positions.size() == o.positions.size();
}

void TakeInto(Context& c, PassState& s) {
    WorkFiles& w = c.store;
    // Room for all of it first: a chart of twenty thousand elements holds
    // megabytes, and growing into them costs more than the copy.
    size_t positions = 0, controls = 0;
    for (FileNo f : kFiles) positions += positionsOf(f).size() * static_cast<size_t>(w.recordCount(f) + 1);
    eachControlArray(c.scene, [&](const std::vector<Control>& items) {
        positions += 3 * items.size();
        controls += 1 + kControlValues * items.size();
    });
    s.positions.clear();
    s.positions.reserve(positions + 3);
    s.controls.clear();
    s.controls.reserve(controls + kControlValues);
    s.where.clear();
    s.bytes.resize(2 * std::size(kFiles));
    size_t i = 0;
    for (FileNo f : kFiles) {
        const size_t length = static_cast<size_t>(workFileRecordLength(f));
        std::string& out = s.bytes[i++];
        // The file's records lie one after another: their bytes are copied
        // in one piece, then each record's positions taken out.
        const long count = w.recordCount(f);
        const uint8_t* first = count > 0 ? w.peek(f, 1) : nullptr;
        if (first)
            out.assign(reinterpret_cast<const char*>(first), length * static_cast<size_t>(count));
        else
            out.clear();
        for (long n = 0; n < count; ++n) {
            const size_t start = static_cast<size_t>(n) * length;
            for (size_t at : positionsOf(f)) {
                float v;
                std::memcpy(&v, first + start + at, 4);
                s.positions.push_back(v);
                std::memset(out.data() + start + at, 0, 4);
            }
        }
        uint8_t buffer[300];
        std::string& b = s.bytes[i++];
        b.clear();
        bufferBytes(w, f, buffer);
        takeRecord(f, buffer, length, s, b);
        s.where.push_back(w.position(f));
        s.where.push_back(w.eof(f) ? 1 : 0);
        s.where.push_back(w.length(f));
    }
    eachControlArray(c.scene, [&](const std::vector<Control>& items) {
        s.controls.push_back(static_cast<double>(items.size()));
        takeControls(items, s);
    });
    takeControl(c.scene.MARCA, s);
    s.lookup = c.mesa;
}

PassState Take(Context& c) {
    PassState s;
    TakeInto(c, s);
    return s;
}

namespace {

// A record's bytes against the bytes Take kept of it, its positions passed
// over and collected.
bool sameRecord(FileNo f, const uint8_t* rec, const char* kept, size_t length, std::vector<double>& positions) {
    size_t from = 0;
    for (size_t at : positionsOf(f)) {
        if (std::memcmp(rec + from, kept + from, at - from) != 0) return false;
        float v;
        std::memcpy(&v, rec + at, 4);
        positions.push_back(v);
        from = at + 4;
    }
    return std::memcmp(rec + from, kept + from, length - from) == 0;
}

// A control against what takeControl kept of it from `at` on.
bool sameControl(const Control& k, const std::vector<double>& kept, size_t& at, std::vector<double>& positions) {
    positions.push_back(k.Left);
    positions.push_back(k.X1);
    positions.push_back(k.X2);
    if (kept.size() - at < kControlValues) return false;
    double now[kControlValues];
    controlValues(k, now);
    const double* was = kept.data() + at;
    at += kControlValues;
    bool same = true;
    for (size_t i = 0; i < kControlValues; ++i) same &= now[i] == was[i];
    return same;
}

}  // namespace

bool SameApartFromPositions(Context& c, const PassState& s, std::vector<double>& positions) {
    WorkFiles& w = c.store;
    positions.clear();
    positions.reserve(s.positions.size());
    if (s.bytes.size() != 2 * std::size(kFiles) || s.where.size() != 3 * std::size(kFiles)) return false;
    size_t i = 0, wi = 0;
    for (FileNo f : kFiles) {
        const size_t length = static_cast<size_t>(workFileRecordLength(f));
        const std::string& kept = s.bytes[i++];
        const long count = w.recordCount(f);
        if (kept.size() != length * static_cast<size_t>(count)) return false;
        // The records lie one after another; a file without positions is
        // compared in one piece.
        const uint8_t* first = count > 0 ? w.peek(f, 1) : nullptr;
        if (positionsOf(f).empty()) {
            if (first && std::memcmp(first, kept.data(), kept.size()) != 0) return false;
        } else {
            for (long n = 0; n < count; ++n) {
                const size_t start = length * static_cast<size_t>(n);
                if (!sameRecord(f, first + start, kept.data() + start, length, positions)) return false;
            }
        }
        uint8_t buffer[300];
        bufferBytes(w, f, buffer);
        const std::string& b = s.bytes[i++];
        if (b.size() != length || !sameRecord(f, buffer, b.data(), length, positions)) return false;
        if (s.where[wi++] != w.position(f) || s.where[wi++] != (w.eof(f) ? 1 : 0) || s.where[wi++] != w.length(f))
            return false;
    }
    size_t at = 0;
    bool same = true;
    eachControlArray(c.scene, [&](const std::vector<Control>& items) {
        if (!same) return;
        same = at < s.controls.size() && s.controls[at++] == static_cast<double>(items.size());
        for (size_t k = 0; same && k < items.size(); ++k) same = sameControl(items[k], s.controls, at, positions);
    });
    same = same && sameControl(c.scene.MARCA, s.controls, at, positions);
    return same && at == s.controls.size() && s.lookup == static_cast<const LookupState&>(c.mesa) &&
           positions.size() == s.positions.size();
}

namespace {
// Whole numbers well inside single precision add and copy exactly, in the
// records as on the canvas.
// (Within the bound, a whole number is one that an int32_t holds as it is.)
bool exact(double v) { return std::fabs(v) <= 8388608.0 && static_cast<double>(static_cast<int32_t>(v)) == v; }
}  // namespace

// Whether every sideways position a pass may move (the records', their
// buffers' and the controls') is a whole number well inside single precision
// that stays one moved by `distance` either way: then adding the distance at
// once gives what adding it a step at a time gives.
bool PositionsStayExact(Context& c, double distance) {
    const auto fits = [&](double v) { return exact(v) && exact(v + distance) && exact(v - distance); };
    WorkFiles& w = c.store;
    for (FileNo f : kFiles) {
        const std::span<const size_t> at = positionsOf(f);
        if (at.empty()) continue;
        const size_t length = static_cast<size_t>(workFileRecordLength(f));
        const long count = w.recordCount(f);
        const uint8_t* rec = count > 0 ? w.peek(f, 1) : nullptr;
        for (long n = 1; n <= count; ++n, rec += length)
            for (size_t a : at) {
                float v;
                std::memcpy(&v, rec + a, 4);
                if (!fits(v)) return false;
            }
    }
    if (!fits(w.ElementBuffer.X) || !fits(w.ConnectorBuffer.X1) || !fits(w.ConnectorBuffer.X2) ||
        !fits(w.CaseBuffer.NextBranchX))
        return false;
    bool all = true;
    const auto control = [&](const Control& k) { all = all && fits(k.Left) && fits(k.X1) && fits(k.X2); };
    eachControlArray(c.scene, [&](const std::vector<Control>& items) {
        for (const Control& k : items) control(k);
    });
    control(c.scene.MARCA);
    return all;
}

void AllowSkips(bool allowed) { skipsAllowed = allowed; }
long SkipsMade() { return skipsMade; }

bool Settled(const std::vector<double>& a, const std::vector<double>& b, const std::vector<double>& c, long later,
             std::vector<double>& step) {
    if (!skipsAllowed) return false;
    if (a.size() != b.size() || b.size() != c.size()) return false;
    step.resize(c.size());
    for (size_t i = 0; i < step.size(); ++i) {
        const double x = a[i], y = b[i], z = c[i];
        step[i] = z - y;
        // Most positions do not move: three equal ones ask one question.
        if (x == y && y == z) {
            if (!exact(z)) return false;
            continue;
        }
        if (!exact(x) || !exact(y) || !exact(z) || y - x != z - y || !exact(z + step[i] * static_cast<double>(later)))
            return false;
    }
    return true;
}

bool Settled(const PassState& a, const PassState& b, const PassState& c, long later, std::vector<double>& step) {
    if (!skipsAllowed) return false;
    if (!a.sameApartFromPositions(b) || !b.sameApartFromPositions(c)) return false;
    return Settled(a.positions, b.positions, c.positions, later, step);
}

void Advance(Context& c, const PassState& s, const std::vector<double>& step, long later) {
    Advance(c, s.positions, step, later);
}

void Advance(Context& c, const std::vector<double>& positions, const std::vector<double>& step, long later) {
    ++skipsMade;
    WorkFiles& w = c.store;
    size_t i = 0;
    auto next = [&] {
        const double v = positions[i] + step[i] * static_cast<double>(later);
        ++i;
        return v;
    };
    auto place = [&](FileNo f, uint8_t* rec) {
        bool moved = false;
        for (size_t at : positionsOf(f)) {
            moved = moved || step[i] != 0;
            const float v = static_cast<float>(next());
            std::memcpy(rec + at, &v, 4);
        }
        return moved;
    };
    for (FileNo f : kFiles) {
        const size_t length = static_cast<size_t>(workFileRecordLength(f));
        const long at = w.position(f);
        uint8_t rec[300];
        for (long n = 1; n <= w.recordCount(f); ++n) {
            std::memcpy(rec, w.peek(f, n), length);
            if (place(f, rec)) w.file(f).write(n, rec);
        }
        w.setPosition(f, at);
        // The buffer's positions.
        switch (f) {
            case F_GENER: w.ElementBuffer.X = static_cast<float>(next()); break;
            case F_LINEA:
                w.ConnectorBuffer.X1 = static_cast<float>(next());
                w.ConnectorBuffer.X2 = static_cast<float>(next());
                break;
            case F_CASOG: w.CaseBuffer.NextBranchX = static_cast<float>(next()); break;
            default: break;
        }
    }
    auto placeControl = [&](Control& k) {
        k.Left = next();
        k.X1 = next();
        k.X2 = next();
    };
    eachControlArray(c.scene, [&](std::vector<Control>& items) {
        for (Control& k : items) placeControl(k);
    });
    placeControl(c.scene.MARCA);
}

}  // namespace passes

void RepeatShiftPass(Context& c, long times, const shift::ShiftProfile& profile, const std::function<void()>& pass) {
    using namespace passes;
    if (times >= 2 && times <= 1000000 && skipsAllowed && shift::PassesMerge(c, profile) &&
        PositionsStayExact(c, std::fabs(static_cast<double>(profile.step)) * static_cast<double>(times))) {
        WriteHold held(c.store);
        ++skipsMade;
        shift::RepeatedPasses merged(static_cast<int>(times), true);
        pass();
        return;
    }
    RepeatColumnPass(c, times, pass);
}

void RepeatColumnPass(Context& c, long times, const std::function<void()>& pass) {
    // Each pass rewrites the records it moves: the disk gets them once.
    WriteHold held(c.store);
    // Three passes show whether they settle; the jump pays from the fifth on.
    if (times < 5) {
        for (long i = 0; i < times; ++i) pass();
        return;
    }
    using namespace passes;
    // The state after the first pass is kept whole; the two after it are
    // compared with it in place, their positions alone kept. Equal to the
    // first but for positions, each equals the one before it but for them.
    // The room of the kept state serves the next press again.
    static PassState first;
    static std::vector<double> second, third;
    pass();
    TakeInto(c, first);
    pass();
    bool alike = SameApartFromPositions(c, first, second);
    pass();
    alike = alike && SameApartFromPositions(c, first, third);
    // Settled, the state after the third pass is, but for its positions,
    // the state after every later one: the rest are made at once.
    const long made = 3;
    std::vector<double> step;
    if (alike && Settled(first.positions, second, third, times - made, step)) {
        Advance(c, third, step, times - made);
        return;
    }
    for (long i = made; i < times; ++i) pass();
}

}  // namespace tz
