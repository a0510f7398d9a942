// Repeated column passes, the settled ones made at once.
#include "insertion/ColumnPasses.h"

#include <cmath>
#include <cstring>
#include <span>
#include <string>
#include <vector>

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

void takeControl(const Control& k, PassState& s) {
    s.positions.push_back(k.Left);
    s.positions.push_back(k.X1);
    s.positions.push_back(k.X2);
    s.controls.insert(s.controls.end(), {k.Loaded ? 1.0 : 0.0, k.Visible ? 1.0 : 0.0, k.Top, k.Width, k.Height, k.Y1,
                                         k.Y2, static_cast<double>(k.Z), static_cast<double>(k.MousePointer)});
}

}  // namespace

bool PassState::sameApartFromPositions(const PassState& o) const {
    return bytes == o.bytes && where == o.where && controls == o.controls && lookup == o.lookup &&
           positions.size() == o.positions.size();
}

PassState Take(Context& c) {
    PassState s;
    WorkFiles& w = c.store;
    for (FileNo f : kFiles) {
        std::string out;
        const size_t length = static_cast<size_t>(workFileRecordLength(f));
        for (long n = 1; n <= w.recordCount(f); ++n) takeRecord(f, w.peek(f, n), length, s, out);
        s.bytes.push_back(std::move(out));
        uint8_t buffer[300];
        std::string b;
        bufferBytes(w, f, buffer);
        takeRecord(f, buffer, length, s, b);
        s.bytes.push_back(std::move(b));
        s.where.push_back(w.position(f));
        s.where.push_back(w.eof(f) ? 1 : 0);
        s.where.push_back(w.length(f));
    }
    eachControlArray(c.scene, [&](const std::vector<Control>& items) {
        s.controls.push_back(static_cast<double>(items.size()));
        for (const Control& k : items) takeControl(k, s);
    });
    takeControl(c.scene.MARCA, s);
    s.lookup = c.mesa;
    return s;
}

namespace {
// Whole numbers well inside single precision add and copy exactly, in the
// records as on the canvas.
bool exact(double v) { return v == std::floor(v) && std::fabs(v) <= 8388608.0; }
}  // namespace

void AllowSkips(bool allowed) { skipsAllowed = allowed; }
long SkipsMade() { return skipsMade; }

bool Settled(const PassState& a, const PassState& b, const PassState& c, long later, std::vector<double>& step) {
    if (!skipsAllowed) return false;
    if (!a.sameApartFromPositions(b) || !b.sameApartFromPositions(c)) return false;
    step.resize(c.positions.size());
    for (size_t i = 0; i < step.size(); ++i) {
        const double x = a.positions[i], y = b.positions[i], z = c.positions[i];
        step[i] = z - y;
        if (!exact(x) || !exact(y) || !exact(z) || y - x != z - y || !exact(z + step[i] * static_cast<double>(later)))
            return false;
    }
    return true;
}

void Advance(Context& c, const PassState& s, const std::vector<double>& step, long later) {
    ++skipsMade;
    WorkFiles& w = c.store;
    size_t i = 0;
    auto next = [&] {
        const double v = s.positions[i] + step[i] * static_cast<double>(later);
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

void RepeatColumnPass(Context& c, long times, const std::function<void()>& pass) {
    // Each pass rewrites the records it moves: the disk gets them once.
    WriteHold held(c.store);
    // Three passes show whether they settle; the jump pays from the fifth on.
    if (times < 5) {
        for (long i = 0; i < times; ++i) pass();
        return;
    }
    using namespace passes;
    pass();
    const PassState first = Take(c);
    pass();
    const PassState second = Take(c);
    pass();
    const PassState third = Take(c);
    long made = 3;
    std::vector<double> step;
    if (Settled(first, second, third, times - 1 - made, step)) {
        Advance(c, third, step, times - 1 - made);
        made = times - 1;
    }
    for (; made < times; ++made) pass();
}

}  // namespace tz
