// Pushing apart the branches of a chart whose element images stand on top of
// each other after an insertion. The placement and room-making rules keep the
// columns of most charts apart; where nested CASE columns still meet (a new
// option placed on an existing column, an inner option widened into the next
// outer one), the later branch at the point where the two elements' key paths
// part moves right, column by column, until no two images overlap. An option
// that a shift took away from its own elements goes back over them first, and
// a segment from a CASE's stub left behind by a shift is drawn again to its
// option last. A chart whose images are all apart, whose options stand over
// their elements and whose stubs meet their options is not touched.
#include "insertion/KeepApart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "insertion/BranchWidening.h"
#include "insertion/ColumnPasses.h"
#include "layout/Shift.h"
#include "store/BufferHold.h"
#include "store/ChartExtent.h"
#include "store/Queries.h"

namespace tz {

using namespace room;

namespace {

// The chart as the checks need it, read in one pass over "gener.DAT": each
// element's key, kind and X, and every shown element image.
struct ChartView {
    struct Element {
        std::string key;
        int kind;
        double x;
        long record;  // in the kind's file
    };
    struct Image {
        size_t element;
        double left, top, right, bottom;
    };
    std::vector<Element> elements;
    std::vector<Image> images;
};

ChartView viewOf(Context& c) {
    ChartView v;
    const WorkFiles& s = c.store;
    const long count = s.recordCount(F_GENER);
    v.elements.reserve(static_cast<size_t>(count));
    v.images.reserve(static_cast<size_t>(count));
    ElementRecord e;
    for (long n = 1; n <= count; ++n) {
        const uint8_t* raw = s.peek(F_GENER, n);
        if (!raw) break;
        e.fromBytes(raw);
        std::string key = e.Key.trimmed();
        if (key.empty()) continue;
        const size_t at = v.elements.size();
        v.elements.push_back({std::move(key), e.Kind, e.X, e.RecordNumber});
        auto add = [&](ControlArray* a) {
            if (!a || !a->IsLoaded(e.ControlIndex)) return;
            const Control& k = (*a)[e.ControlIndex];
            if (k.Visible) v.images.push_back({at, k.Left, k.Top, k.Left + k.Width, k.Top + k.Height});
        };
        add(c.scene.imageArray(e.Kind));
        if (e.Kind == 5) add(&c.scene.repite);  // a closed REPEAT's UNTIL symbol
    }
    return v;
}

// Where two overlapping elements' paths part: the CASE or IF whose branches
// hold them, and the branch to move right (an option key, or an IF's true
// side stem). Empty when they do not part at a branching structure.
struct Parting {
    std::string at;      // the CASE or IF key
    std::string branch;  // the option or side stem that moves right
    bool isIf = false;
};

Parting partingOf(const ChartView& v, const std::string& a, const std::string& b) {
    size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
    if (n == 0 || n == a.size() || n == b.size()) return {};
    const std::string at = a.substr(0, n);
    for (const ChartView::Element& e : v.elements) {
        if (e.key != at) continue;
        // The later option by character code, from 128 on too.
        if (e.kind == 7)
            return {at, at + (static_cast<unsigned char>(a[n]) > static_cast<unsigned char>(b[n]) ? a[n] : b[n])};
        if (e.kind == 3) return {at, at + "1", true};
        break;
    }
    return {};
}

// The overlap to mend first: the one whose elements part deepest, so that an
// inner structure is spread before the outer ones make room for it. The
// images are swept from the top down, each compared with those still open
// at its top only.
bool nextOverlap(const ChartView& v, Parting& found) {
    const std::vector<ChartView::Image>& images = v.images;
    std::vector<size_t> order(images.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return images[a].top < images[b].top; });
    std::vector<size_t> open;
    size_t best = 0;
    bool any = false;
    for (size_t i : order) {
        const ChartView::Image& p = images[i];
        open.erase(std::remove_if(open.begin(), open.end(), [&](size_t j) { return images[j].bottom <= p.top; }),
                   open.end());
        for (size_t j : open) {
            const ChartView::Image& q = images[j];
            if (!(p.left < q.right && q.left < p.right) || p.element == q.element) continue;
            const Parting part = partingOf(v, v.elements[p.element].key, v.elements[q.element].key);
            if (part.at.empty()) continue;
            if (!any || part.at.size() > best) {
                found = part;
                best = part.at.size();
                any = true;
            }
        }
        open.push_back(i);
    }
    return any;
}

// An option standing apart from its first element: the option's key and how
// far it has to move to stand over it again.
struct Detached {
    std::string option;
    double dx = 0;
};

bool nextDetachedOption(const ChartView& v, Detached& found) {
    std::unordered_map<std::string_view, double> options;  // key: X
    for (const ChartView::Element& e : v.elements)
        if (e.kind == 8) options.emplace(e.key, e.x);
    if (options.empty()) return false;
    bool any = false;
    for (const ChartView::Element& e : v.elements) {
        if (e.kind == 6 || e.key.size() < 2 || e.key.back() != '1') continue;
        const auto option = options.find(std::string_view(e.key).substr(0, e.key.size() - 1));
        if (option == options.end()) continue;
        const double dx = e.x - (option->second + 250);
        // Only whole columns: anything else is not a shift's doing. The first
        // in key order, so that a chart is always mended the same way.
        if (dx != 0 && static_cast<long>(dx) % 700 == 0 && (!any || option->first < found.option)) {
            found = {std::string(option->first), dx};
            any = true;
        }
    }
    return any;
}

// The segment that joins a CASE's stub to one of its options, when it does not
// run between the two: a shift moved the head or the option without it.
struct StaleCross {
    double line = 0;
    double stubX = 0, optionX = 0;
};

bool nextStaleCross(Context& c, const ChartView& v, StaleCross& found) {
    std::unordered_map<std::string_view, long> heads;  // key: CaseRecord number
    for (const ChartView::Element& e : v.elements)
        if (e.kind == 7) heads.emplace(e.key, e.record);
    const ControlArray& lines = c.scene.LINEAS;
    for (const ChartView::Element& e : v.elements) {
        if (e.kind != 8) continue;
        const auto head = heads.find(std::string_view(e.key).substr(0, e.key.size() - 1));
        const uint8_t* optionRaw = c.store.peek(F_CASOE, e.record);
        if (head == heads.end() || !optionRaw) continue;
        const uint8_t* headRaw = c.store.peek(F_CASOG, head->second);
        if (!headRaw) continue;
        CaseOptionRecord option;
        option.fromBytes(optionRaw);
        CaseRecord caseHead;
        caseHead.fromBytes(headRaw);
        const int stub = static_cast<int>(caseHead.OutLine);
        const int cross = static_cast<int>(option.InLine) - 1;
        if (stub <= 0 || cross <= 0 || !lines.IsLoaded(stub) || !lines.IsLoaded(cross)) continue;
        const double xs = lines[stub].X1;
        const double xo = e.x + 250;
        const Control& l = lines[cross];
        if ((l.X1 == xs && l.X2 == xo) || (l.X1 == xo && l.X2 == xs)) continue;
        found = {static_cast<double>(cross), xs, xo};
        return true;
    }
    return false;
}

// The X of the element in the file, by key (0 when it has none).
double elementX(const Context& c, const std::string& key) {
    ElementRecord e;
    return PeekElementByKey(c.store, key, &e) ? e.X : 0;
}

// One move of the mending: which branch moves, and which way.
struct Move {
    int kind = 0;  // 1 an option back over its elements, 2 an IF's true side, 3 a CASE's options
    std::string key;
    bool right = true;
    bool operator==(const Move&) const = default;
};

// The last i in [-1, limit] up to which a test of f(i) = f0 + i k answers as it
// does at -1 (limit itself when it always does; -2 when the test is not
// monotone in i, which a threshold on a line always is).
long lastAlike(double f0, double k, long limit, const std::function<bool(double)>& test) {
    auto at = [&](long i) { return test(f0 + static_cast<double>(i) * k); };
    const bool first = at(-1);
    if (k == 0 || at(limit) == first) return limit;
    long lo = -1, hi = limit;  // at(lo) == first, at(hi) != first
    while (hi - lo > 1) {
        const long mid = lo + (hi - lo) / 2;
        (at(mid) == first ? lo : hi) = mid;
    }
    return lo;
}

// How many moves in a row, from the present one on, choose the same move as
// the one before, when every position keeps moving as it did from the view
// `before` (at the move before) to the view `now`: the choice rests on which
// image pairs overlap and which options stand whole columns apart from their
// elements, and each of those answers, for positions that move along a line,
// stays as it is over a run of moves that a look at its two ends tells. At
// most `limit`; 0 when the views do not match.
long movesAlike(const ChartView& before, const ChartView& now, const Move& move, long limit) {
    const size_t ne = now.elements.size(), ni = now.images.size();
    if (before.elements.size() != ne || before.images.size() != ni) return 0;
    for (size_t i = 0; i < ne; ++i)
        if (before.elements[i].key != now.elements[i].key || before.elements[i].kind != now.elements[i].kind)
            return 0;
    for (size_t i = 0; i < ni; ++i) {
        const ChartView::Image &a = before.images[i], &b = now.images[i];
        if (a.element != b.element || a.top != b.top || a.bottom != b.bottom ||
            a.right - a.left != b.right - b.left)
            return 0;
    }
    // With now at move 0 and before at move -1: the last move up to which
    // every answer holds, the moves alike being those from 0 to it.
    long last = limit - 1;
    auto keep = [&](double f0, double fBefore, const std::function<bool(double)>& test) {
        last = std::min(last, lastAlike(f0, f0 - fBefore, last, test));
    };
    // Options whole columns apart from their first elements.
    std::unordered_map<std::string_view, size_t> options;
    for (size_t i = 0; i < ne; ++i)
        if (now.elements[i].kind == 8) options.emplace(now.elements[i].key, i);
    for (size_t i = 0; i < ne && last >= 0; ++i) {
        const ChartView::Element& e = now.elements[i];
        if (e.kind == 6 || e.key.size() < 2 || e.key.back() != '1') continue;
        const auto o = options.find(std::string_view(e.key).substr(0, e.key.size() - 1));
        if (o == options.end()) continue;
        const double dx = e.x - (now.elements[o->second].x + 250);
        const double dxBefore = before.elements[i].x - (before.elements[o->second].x + 250);
        const double k = dx - dxBefore;
        if (k != 0 && static_cast<long>(k) % 700 != 0) return 0;  // whole columns now and then
        keep(dx, dxBefore, [](double d) { return d > 0; });
        keep(dx, dxBefore, [](double d) { return d < 0; });
        keep(dx, dxBefore, [](double d) { return d != 0 && static_cast<long>(d) % 700 == 0; });
    }
    if (move.kind != 1) {
        // Every pair of images side by side at some height, as the sweep of
        // nextOverlap meets them.
        std::vector<size_t> order(ni);
        for (size_t i = 0; i < ni; ++i) order[i] = i;
        std::sort(order.begin(), order.end(),
                  [&](size_t a, size_t b) { return now.images[a].top < now.images[b].top; });
        std::vector<size_t> open;
        for (size_t i : order) {
            const ChartView::Image& p = now.images[i];
            open.erase(std::remove_if(open.begin(), open.end(),
                                      [&](size_t j) { return now.images[j].bottom <= p.top; }),
                       open.end());
            for (size_t j : open) {
                if (last < 0) return 0;
                const ChartView::Image& q = now.images[j];
                if (p.element == q.element) continue;
                const ChartView::Image &pb = before.images[i], &qb = before.images[j];
                keep(q.right - p.left, qb.right - pb.left, [](double d) { return d > 0; });
                keep(p.right - q.left, pb.right - qb.left, [](double d) { return d > 0; });
            }
            open.push_back(i);
        }
    }
    return last + 1;
}

std::string_view trimView(const char* k, size_t width) {
    size_t b = 0, e = width;
    for (uint64_t w; e >= 8; e -= 8) {  // trailing blanks eight at a time
        std::memcpy(&w, k + e - 8, 8);
        if (w != 0x2020202020202020ULL) break;
    }
    while (e > 0 && k[e - 1] == ' ') --e;
    while (b < e && k[b] == ' ') ++b;
    return std::string_view(k + b, e - b);
}

// Whether the chart has anything to mend: the answer the three checks above
// give on the chart's view (an option apart from its elements, two images on
// top of each other where their elements' paths part, a segment from a CASE
// stub that misses its option), found without building the view. Every
// insertion asks it, so a chart that is apart, as nearly every chart is, costs
// a look at each element's record and image and nothing more: no key is
// copied, and the images are sorted into bands of height instead of by their
// tops. A chart whose images the bands cannot hold (a position that is not a
// number or lies far out, an image without height) is checked on its view.
bool anythingToMend(Context& c) {
    const WorkFiles& s = c.store;
    Scene& sc = c.scene;
    const long count = s.recordCount(F_GENER);
    if (count <= 0) return false;
    // Element records: the key at 0, X at 55, Kind at 63, ControlIndex at 65,
    // RecordNumber at 67.
    struct Image {
        const uint8_t* element;  // its record
        double left, top, right, bottom;
    };
    auto i16 = [](const uint8_t* p) { return static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8)); };
    auto keyOf = [](const uint8_t* rec) { return std::string_view(trimView(reinterpret_cast<const char*>(rec), KeyText::width)); };
    // Kept from one call to the next for their room only: a chart's worth of
    // memory is not asked for again at every insertion.
    static thread_local std::vector<Image> images;
    static thread_local std::vector<const uint8_t*> options;
    images.clear();
    options.clear();
    bool inBands = true;
    for (long n = 1; n <= count; ++n) {
        const uint8_t* rec = s.peek(F_GENER, n);
        if (!rec) break;
        // A key of blanks only names no element. Keys are read as they are
        // needed: most elements need only their kind and their image.
        const char* k = reinterpret_cast<const char*>(rec);
        if (k[0] == ' ' && keyOf(rec).empty()) continue;
        const int kind = i16(rec + 63);
        const int index = i16(rec + 65);
        if (kind == 8) options.push_back(rec);
        auto add = [&](const ControlArray* a) {
            if (!a || !a->IsLoaded(index)) return;
            const Control& i = (*a)[index];
            if (!i.Visible) return;
            images.push_back({rec, i.Left, i.Top, i.Left + i.Width, i.Top + i.Height});
            const Image& m = images.back();
            if (!(m.bottom > m.top) || !std::isfinite(m.top) || !std::isfinite(m.bottom) ||
                std::fabs(m.top) > 1e12 || std::fabs(m.bottom) > 1e12)
                inBands = false;
        };
        add(sc.imageArray(kind));
        if (kind == 5) add(&sc.repite);
    }

    // The records of a key, ascending, from the work files' index.
    const ElementKeyOrder& byKey = s.elementsByKey();
    auto recordsOf = [&](std::string_view key) -> const std::vector<long>* {
        const auto it = byKey.find(key);
        return it == byKey.end() ? nullptr : &it->second;
    };
    // The first element of a kind under a key, in file order (nullptr: none).
    auto firstOfKind = [&](std::string_view key, int kind) -> const uint8_t* {
        if (const std::vector<long>* at = recordsOf(key))
            for (long n : *at)
                if (const uint8_t* rec = s.peek(F_GENER, n); rec && i16(rec + 63) == kind) return rec;
        return nullptr;
    };
    auto x = [](const uint8_t* rec) -> double { return getF32(rec + 55); };

    // An option (the first of its key) whole columns apart from an element
    // of the key below it.
    for (const uint8_t* option : options) {
        const std::string_view key = keyOf(option);
        if (firstOfKind(key, 8) != option) continue;
        const std::vector<long>* below = recordsOf(std::string(key) + "1");
        if (!below) continue;
        for (long n : *below) {
            const uint8_t* e = s.peek(F_GENER, n);
            if (!e || i16(e + 63) == 6) continue;
            const double dx = x(e) - (x(option) + 250);
            if (dx != 0 && static_cast<long>(dx) % 700 == 0) return true;
        }
    }

    // Two images on top of each other where their elements part at an IF or
    // a CASE. Two images of height overlap in height exactly when some band
    // of 1024 twips holds part of both.
    auto partsAtBranch = [&](const Image& p, const Image& q) {
        const std::string_view a = keyOf(p.element), b = keyOf(q.element);
        size_t n = 0;
        while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
        if (n == 0 || n == a.size() || n == b.size()) return false;
        // The first element of the parting key, as the view's scan meets it:
        // the file's index names it. A key is held without blanks at either
        // end, so a parting key with one names no element.
        const std::string_view at = a.substr(0, n);
        if (at.front() == ' ' || at.back() == ' ') return false;
        const long first = s.file(F_GENER).firstWithKey(at);
        const uint8_t* rec = first >= 1 ? s.peek(F_GENER, first) : nullptr;
        if (!rec) return false;
        const int kind = i16(rec + 63);
        return kind == 7 || kind == 3;
    };
    auto overlap = [&](const Image& p, const Image& q) {
        return p.top < q.bottom && q.top < p.bottom && p.left < q.right && q.left < p.right &&
               p.element != q.element && partsAtBranch(p, q);
    };
    auto anyOverlap = [&] {
        auto onView = [&] {
            const ChartView v = viewOf(c);
            Parting part;
            return nextOverlap(v, part);
        };
        if (!inBands) return onView();
        if (images.size() < 2) return false;
        constexpr double kBand = 1024;
        double lowest = images[0].top, highest = images[0].bottom;
        for (const Image& i : images) {
            lowest = std::min(lowest, i.top);
            highest = std::max(highest, i.bottom);
        }
        const long first = static_cast<long>(std::floor(lowest / kBand));
        const long bands = static_cast<long>(std::floor(highest / kBand)) - first + 1;
        auto bandsOf = [&](const Image& i, long& lo, long& hi) {
            lo = static_cast<long>(std::floor(i.top / kBand)) - first;
            hi = static_cast<long>(std::floor(i.bottom / kBand)) - first;
        };
        long lo = 0, hi = 0, entries = 0;
        for (const Image& i : images) {
            bandsOf(i, lo, hi);
            entries += hi - lo + 1;
        }
        // A chart spread far apart, or of images many bands high: the view's
        // sweep does better.
        const long most = 16 * static_cast<long>(images.size()) + 65536;
        if (bands > most || entries > most) return onView();
        // The images of each band, counted and then placed (a counting sort).
        static thread_local std::vector<uint32_t> start, members, fill;
        start.assign(static_cast<size_t>(bands) + 1, 0);
        for (const Image& i : images) {
            bandsOf(i, lo, hi);
            for (long r = lo; r <= hi; ++r) ++start[static_cast<size_t>(r) + 1];
        }
        for (size_t r = 1; r < start.size(); ++r) start[r] += start[r - 1];
        members.assign(start.back(), 0);
        fill.assign(start.begin(), start.end() - 1);
        for (uint32_t i = 0; i < images.size(); ++i) {
            bandsOf(images[i], lo, hi);
            for (long r = lo; r <= hi; ++r) members[fill[static_cast<size_t>(r)]++] = i;
        }
        for (size_t r = 0; r + 1 < start.size(); ++r)
            for (uint32_t x = start[r]; x < start[r + 1]; ++x)
                for (uint32_t y = x + 1; y < start[r + 1]; ++y)
                    if (overlap(images[members[x]], images[members[y]])) return true;
        return false;
    };
    if (anyOverlap()) return true;

    // A segment from a CASE's stub that does not run to its option.
    const ControlArray& lines = sc.LINEAS;
    for (const uint8_t* option : options) {
        const std::string_view key = keyOf(option);
        if (key.size() < 2) continue;  // a head's key is never blank
        const uint8_t* headElement = firstOfKind(key.substr(0, key.size() - 1), 7);
        const uint8_t* optionRaw = s.peek(F_CASOE, i16(option + 67));
        if (!headElement || !optionRaw) continue;
        const uint8_t* headRaw = s.peek(F_CASOG, i16(headElement + 67));
        if (!headRaw) continue;
        // CaseRecord: OutLine at 80; CaseOptionRecord: InLine at 87.
        const int stub = static_cast<int>(getF32(headRaw + 80));
        const int cross = static_cast<int>(getF32(optionRaw + 87)) - 1;
        if (stub <= 0 || cross <= 0 || !lines.IsLoaded(stub) || !lines.IsLoaded(cross)) continue;
        const double xs = lines[stub].X1;
        const double xo = x(option) + 250;
        const Control& l = lines[cross];
        if ((l.X1 == xs && l.X2 == xo) || (l.X1 == xo && l.X2 == xs)) continue;
        return true;
    }
    return false;
}

}  // namespace

void KeepBranchesApart(Context& c) {
    if (!anythingToMend(c)) return;
    Parting part;
    Detached detached;
    StaleCross stale;

    // The shifts read and rewrite the records of every element they move, and
    // of its lines (the process texts they leave alone), and set the lookup
    // state on their way: all of it is given back.
    const LookupState variables = c.mesa;
    WriteHold held(c.store);
    BufferHold buffers(c.store, {F_GENER, F_TRABAJ, F_IF, F_WHILE, F_REPIT, F_INIFI, F_CASOG, F_CASOE, F_LINEA,
                                 F_FOR});
    const std::string selected = c.store.ElementBuffer.Key.trimmed();
    const double x0 = elementX(c, selected);
    auto& m = c.mesa;
    m.TriggerKey.clear();
    // Every move either puts an option back over its elements or widens a
    // branching structure by one column, so the chart only grows apart. A move
    // that moves nothing (a damaged chart) ends the mending, and so does the
    // bound: no chart needs more moves than it has columns.
    //
    // A damaged chart can ask for the same move again and again, each moving
    // the same columns by the same amount: once three moves in a row have done
    // so, the moves that would follow alike are made at once (see
    // RepeatColumnPass).
    std::vector<double> before;
    const long most = MostColumnPasses(10000, c.store.recordCount(F_GENER));
    Move last;
    std::vector<passes::PassState> after;  // after each of the last moves alike, three at most
    ChartView previous;
    for (long moves = 0; moves < most; ++moves) {
        ChartView v = viewOf(c);
        std::vector<double> xs;
        xs.reserve(v.elements.size());
        for (const ChartView::Element& e : v.elements) xs.push_back(e.x);
        if (moves > 0 && xs == before) break;
        before = std::move(xs);
        Move move;
        if (nextDetachedOption(v, detached)) move = {1, detached.option, detached.dx > 0};
        else if (nextOverlap(v, part)) move = {part.isIf ? 2 : 3, part.branch, true};
        else break;
        if (after.size() == 3 && move == last) {
            const long alike = movesAlike(previous, v, move, most - moves - 1);
            std::vector<double> step;
            if (alike >= 1 && passes::Settled(after[0], after[1], after[2], alike, step)) {
                passes::Advance(c, after[2], step, alike);
                after.clear();
                // The view of the present move no longer holds: the next move
                // looks again, as the one after the skipped ones would.
                moves += alike - 1;
                continue;
            }
        }
        // The state after each move that repeats the one before, the last three.
        const bool again = move == last;
        if (!again) {
            after.clear();
            last = move;
        } else if (after.size() == 3) {
            after.erase(after.begin());
        }
        previous = std::move(v);
        if (move.kind == 1) {
            // The option alone, with its lines.
            m.ShiftStartKey = detached.option;
            m.ShiftEndKey = detached.option + "1";
            m.ParentKey = ParentOf(detached.option);
            if (detached.dx > 0)
                ShiftRangeRight700(c);
            else
                ShiftRangeLeft700(c);
        } else if (move.kind == 2) {
            m.SearchKey = part.branch;
            WidenIfTrueSide700(c);
        } else {
            m.OptionKey = part.branch;
            ShiftOptionsFromRight700(c);
        }
        if (again) after.push_back(passes::Take(c));
    }
    // With every image in place, the segments from the CASE stubs are drawn
    // again to the options they lead to.
    for (int lines = 0; lines < 10000 && nextStaleCross(c, viewOf(c), stale); ++lines)
        if (!SetLineX(c, stale.line, stale.stubX, stale.optionX)) break;
    buffers.restore();
    c.mesa.lookupState() = variables;
    // The frame follows the selected element.
    c.scene.MARCA.Left += elementX(c, selected) - x0;
}

}  // namespace tz
