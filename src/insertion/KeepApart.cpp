// Pushing apart the branches of a chart whose element images stand on top of
// each other after an insertion. The placement and room-making rules keep the
// columns of most charts apart; where nested CASE columns still meet (a new
// option placed on an existing column, an inner option widened into the next
// outer one), the later branch at the point where the two elements' key paths
// part moves right, column by column, until no two images overlap. An option
// that a shift took away from its own elements goes back over them first, and
// a segment from a CASE's stub left behind by a shift is drawn again to its
// option last. A chart whose images are all apart, whose options stand over
// their elements and whose stubs meet their options is not touched. During a
// conversion, which asks after every line, the check looks only at what the
// records written since its last look name (ChartWatch below).
#include "insertion/KeepApart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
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

// An element's shown image, as the checks compare them.
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    // Across first: images that share a piece of the chart mostly stand side by side.
    bool overlaps(const Box& q) const { return left < q.right && q.left < right && top < q.bottom && q.top < bottom; }
    // Whether bands of height can hold it: a position that is not a number
    // or lies far out, or an image without height, cannot be. (A position
    // that is not a number, or is infinite, is not within 1e12 of 0.)
    bool inBands() const { return bottom > top && std::fabs(top) <= 1e12 && std::fabs(bottom) <= 1e12; }
};

// The images an element record shows: its kind's image and, for a closed
// REPEAT, its UNTIL symbol, with the kinds' image arrays looked up once for
// many elements. Gives how many (0 to 2).
class ImageArrays {
public:
    explicit ImageArrays(Scene& sc) : until_(&sc.repite) {
        for (int kind = 0; kind < kKinds; ++kind) byKind_[kind] = sc.imageArray(kind);
    }
    int of(int kind, int index, Box out[2]) const {
        const int n = kind >= 0 && kind < kKinds ? add(byKind_[kind], index, out) : 0;
        return kind == 5 ? n + add(until_, index, out + n) : n;
    }

private:
    static constexpr int kKinds = 10;  // every kind with an image is below
    static int add(const ControlArray* a, int index, Box* out) {
        if (!a || !a->IsLoaded(index)) return 0;
        const Control& i = a->items()[static_cast<size_t>(index)];
        if (!i.Visible) return 0;
        *out = {i.Left, i.Top, i.Left + i.Width, i.Top + i.Height};
        return 1;
    }
    const ControlArray* byKind_[kKinds];
    const ControlArray* until_;
};

// The chart as the checks need it, read in one pass over "gener.DAT": each
// element's key, kind and X, and every shown element image. The keys are
// held in one piece of the view's own (a view moved keeps them where they
// are; a view is never copied).
struct ChartView {
    struct Element {
        std::string_view key;  // in keys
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
    std::unique_ptr<char[]> keys;

    ChartView() = default;
    ChartView(ChartView&&) = default;
    ChartView& operator=(ChartView&&) = default;
    ChartView(const ChartView&) = delete;
    ChartView& operator=(const ChartView&) = delete;
};

// Element records: the key at 0, X at 55, Kind at 63, ControlIndex at 65,
// RecordNumber at 67 (see ElementRecord).
ChartView viewOf(Context& c) {
    ChartView v;
    const WorkFiles& s = c.store;
    const long count = s.recordCount(F_GENER);
    v.elements.reserve(static_cast<size_t>(count));
    v.images.reserve(static_cast<size_t>(count));
    v.keys = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(std::max(count, 0L)) * KeyText::width + 1);
    char* free = v.keys.get();
    const ImageArrays shown(c.scene);
    for (long n = 1; n <= count; ++n) {
        const uint8_t* raw = s.peek(F_GENER, n);
        if (!raw) break;
        const std::string_view field =
            trimmedView(std::string_view(reinterpret_cast<const char*>(raw), KeyText::width));
        if (field.empty()) continue;
        std::memcpy(free, field.data(), field.size());
        const std::string_view key(free, field.size());
        free += field.size();
        const int kind = getI16(raw + 63), index = getI16(raw + 65);
        const size_t at = v.elements.size();
        v.elements.push_back({key, kind, getF32(raw + 55), getI16(raw + 67)});
        Box b[2];
        const int images = shown.of(kind, index, b);
        for (int i = 0; i < images; ++i) v.images.push_back({at, b[i].left, b[i].top, b[i].right, b[i].bottom});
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

Parting partingOf(const ChartView& v, std::string_view a, std::string_view b) {
    size_t n = 0;
    while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
    if (n == 0 || n == a.size() || n == b.size()) return {};
    const std::string_view at = a.substr(0, n);
    for (const ChartView::Element& e : v.elements) {
        if (e.key != at) continue;
        // The later option by character code, from 128 on too.
        if (e.kind == 7) {
            const char later = static_cast<unsigned char>(a[n]) > static_cast<unsigned char>(b[n]) ? a[n] : b[n];
            return {std::string(at), std::string(at) + later};
        }
        if (e.kind == 3) return {std::string(at), std::string(at) + "1", true};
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
    // Each image's top beside it: the sort compares as it would the images'
    // tops, and so leaves the images in the same order.
    struct Top {
        double top;
        size_t image;
    };
    std::vector<Top> order(images.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = {images[i].top, i};
    std::sort(order.begin(), order.end(), [](const Top& a, const Top& b) { return a.top < b.top; });
    std::vector<size_t> open;
    size_t best = 0;
    bool any = false;
    for (const Top& t : order) {
        const size_t i = t.image;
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

// The options of a view by key, the first of each key in file order: an open
// table of the keys, asked once for every element that may stand under one.
class OptionsByKey {
public:
    explicit OptionsByKey(const ChartView& v) {
        size_t count = 0;
        for (const ChartView::Element& e : v.elements) count += e.kind == 8 ? 1 : 0;
        size_t size = 16;
        while (size < 2 * count) size *= 2;
        slots_.assign(size, nullptr);
        for (const ChartView::Element& e : v.elements)
            if (e.kind == 8)
                if (const ChartView::Element** at = slot(e.key); !*at) *at = &e;
        empty_ = count == 0;
    }
    bool empty() const { return empty_; }
    const ChartView::Element* find(std::string_view key) { return *slot(key); }

private:
    // The slot that holds the key, or the free one where it would go.
    const ChartView::Element** slot(std::string_view key) {
        uint64_t h = 1469598103934665603ULL;
        for (const char ch : key) h = (h ^ static_cast<unsigned char>(ch)) * 1099511628211ULL;
        const size_t mask = slots_.size() - 1;
        for (size_t i = static_cast<size_t>(h) & mask;; i = (i + 1) & mask)
            if (!slots_[i] || slots_[i]->key == key) return &slots_[i];
    }
    std::vector<const ChartView::Element*> slots_;  // a power of two of them, at most half taken
    bool empty_ = true;
};

bool nextDetachedOption(const ChartView& v, Detached& found) {
    OptionsByKey options(v);
    if (options.empty()) return false;
    bool any = false;
    for (const ChartView::Element& e : v.elements) {
        if (e.kind == 6 || e.key.size() < 2 || e.key.back() != '1') continue;
        const ChartView::Element* option = options.find(e.key.substr(0, e.key.size() - 1));
        if (!option) continue;
        const double dx = e.x - (option->x + 250);
        // Only whole columns: anything else is not a shift's doing. The first
        // in key order, so that a chart is always mended the same way.
        if (dx != 0 && static_cast<long>(dx) % 700 == 0 && (!any || option->key < found.option)) {
            found = {std::string(option->key), dx};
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

// What the checks read of the records, straight from the files' bytes.
// Element records: the key at 0, X at 55, Kind at 63, ControlIndex at 65,
// RecordNumber at 67.
struct Reads {
    const WorkFiles& s;

    static int i16(const uint8_t* p) { return static_cast<int16_t>(static_cast<uint16_t>(p[0] | p[1] << 8)); }
    static std::string_view keyOf(const uint8_t* rec) {
        return trimmedView(std::string_view(reinterpret_cast<const char*>(rec), KeyText::width));
    }
    static int kindOf(const uint8_t* rec) { return i16(rec + 63); }
    static double x(const uint8_t* rec) { return getF32(rec + 55); }

    // The records of a key, ascending, from the work files' index.
    const std::vector<long>* recordsOf(std::string_view key) const {
        const ElementKeyOrder& byKey = s.elementsByKey();
        const auto it = byKey.find(key);
        return it == byKey.end() ? nullptr : &it->second;
    }
    // The first element of a kind under a key, in file order (nullptr: none).
    const uint8_t* firstOfKind(std::string_view key, int kind) const {
        if (const std::vector<long>* at = recordsOf(key))
            for (long n : *at)
                if (const uint8_t* rec = s.peek(F_GENER, n); rec && kindOf(rec) == kind) return rec;
        return nullptr;
    }

    // Whether an option (the first of its key) stands whole columns apart from
    // an element of the key below it.
    bool optionApart(const uint8_t* option) const {
        const std::vector<long>* below = recordsOf(std::string(keyOf(option)) + "1");
        if (!below) return false;
        for (long n : *below) {
            const uint8_t* e = s.peek(F_GENER, n);
            if (e && kindOf(e) != 6 && columnsApart(option, e)) return true;
        }
        return false;
    }
    // Whether element e stands whole columns apart from the option over it.
    static bool columnsApart(const uint8_t* option, const uint8_t* e) {
        const double dx = x(e) - (x(option) + 250);
        return dx != 0 && static_cast<long>(dx) % 700 == 0;
    }

    // Whether two elements' keys part at an IF or a CASE.
    bool partsAtBranch(std::string_view a, std::string_view b) const {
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
        const int kind = kindOf(rec);
        return kind == 7 || kind == 3;
    }

    // Whether the segment from the stub of an option's CASE misses the
    // option.
    bool crossStale(const Scene& sc, const uint8_t* option) const {
        const std::string_view key = keyOf(option);
        if (key.size() < 2) return false;  // a head's key is never blank
        return crossStale(sc, option, firstOfKind(key.substr(0, key.size() - 1), 7), [](int) {});
    }
    // The same, told the element of the option's CASE (nullptr: none).
    // `read` is told the two lines it looks at.
    template <class Read>
    bool crossStale(const Scene& sc, const uint8_t* option, const uint8_t* headElement, Read&& read) const {
        const uint8_t* optionRaw = s.peek(F_CASOE, i16(option + 67));
        if (!headElement || !optionRaw) return false;
        const uint8_t* headRaw = s.peek(F_CASOG, i16(headElement + 67));
        if (!headRaw) return false;
        // CaseRecord: OutLine at 80; CaseOptionRecord: InLine at 87.
        const int stub = static_cast<int>(getF32(headRaw + 80));
        const int cross = static_cast<int>(getF32(optionRaw + 87)) - 1;
        read(stub);
        read(cross);
        const ControlArray& lines = sc.LINEAS;
        if (stub <= 0 || cross <= 0 || !lines.IsLoaded(stub) || !lines.IsLoaded(cross)) return false;
        const double xs = lines[stub].X1;
        const double xo = x(option) + 250;
        const Control& l = lines[cross];
        return !((l.X1 == xs && l.X2 == xo) || (l.X1 == xo && l.X2 == xs));
    }
};


// Two images of height overlap in height exactly when some band of 1024
// twips holds part of both.
constexpr double kBand = 1024;
long bandOf(double y) { return static_cast<long>(std::floor(y / kBand)); }

// The same holds for bands of any height, and across: two images overlap
// exactly when some cell of a row and a column holds part of both. An image
// reaches the cells from the column of its left edge to that of its right
// one (of the lesser to the greater, should an image be drawn right to
// left). Cells several columns of the chart wide hold few images each, and
// an image moved by a column of the chart mostly stays in its cells.
constexpr double kRow = 1024, kColumn = 16384;
struct Cells {
    long row0 = 0, row1 = -1, column0 = 0, column1 = -1;
    bool operator==(const Cells&) const = default;
};

// The greatest whole number not above v, for v of a size a long holds
// (what std::floor gives, without a call).
inline long floorOf(double v) {
    const long t = static_cast<long>(v);
    return static_cast<double>(t) > v ? t - 1 : t;
}

// The cells an image reaches; false when it cannot be held so (see
// Box::inBands), lies far out across or reaches too many of them.
bool cellsOf(const Box& b, Cells& out) {
    if (!b.inBands() || !(std::fabs(b.left) <= 1e12) || !(std::fabs(b.right) <= 1e12)) return false;
    const long row0 = floorOf(b.top / kRow);
    const long row1 = floorOf(b.bottom / kRow);
    const long column0 = floorOf(std::min(b.left, b.right) / kColumn);
    const long column1 = floorOf(std::max(b.left, b.right) / kColumn);
    if (row1 - row0 > 4096 || (row1 - row0 + 1) * (column1 - column0 + 1) > 16384) return false;
    out = {row0, row1, column0, column1};
    return true;
}

// Whether an image whose top and bottom are those of an image held in
// `cells` is held in them too: its left and right edges fall in their
// columns (as cellsOf finds them).
bool sameColumns(const Box& b, const Cells& cells) {
    if (!(std::fabs(b.left) <= 1e12) || !(std::fabs(b.right) <= 1e12)) return false;
    return floorOf(std::min(b.left, b.right) / kColumn) == cells.column0 &&
           floorOf(std::max(b.left, b.right) / kColumn) == cells.column1;
}

// The key of the cell of a row and a column.
inline uint64_t cellKey(long row, long column) {
    return static_cast<uint64_t>(static_cast<uint32_t>(row)) << 32 | static_cast<uint32_t>(column);
}

// Calls f with the key of every cell in `cells`.
template <class F>
void forEachCell(const Cells& cells, F&& f) {
    for (long b = cells.row0; b <= cells.row1; ++b)
        for (long k = cells.column0; k <= cells.column1; ++k) f(cellKey(b, k));
}

// Whether the chart has anything to mend: the answer the three checks above
// give on the chart's view (an option apart from its elements, two images on
// top of each other where their elements' paths part, a segment from a CASE
// stub that misses its option), found without building the view. A chart
// that is apart, as nearly every chart is, costs a look at each element's
// record and image and nothing more: no key is copied, and the images are
// sorted into bands of height instead of by their tops. A chart whose images
// the bands cannot hold is checked on its view.
bool anythingToMend(Context& c) {
    const WorkFiles& s = c.store;
    Scene& sc = c.scene;
    const Reads r{s};
    const long count = s.recordCount(F_GENER);
    if (count <= 0) return false;
    struct Image {
        const uint8_t* element;  // its record
        Box box;
    };
    // Kept from one call to the next for their room only: a chart's worth of
    // memory is not asked for again at every insertion.
    static thread_local std::vector<Image> images;
    static thread_local std::vector<const uint8_t*> options;
    images.clear();
    options.clear();
    bool inBands = true;
    const ImageArrays arrays(sc);
    for (long n = 1; n <= count; ++n) {
        const uint8_t* rec = s.peek(F_GENER, n);
        if (!rec) break;
        // A key of blanks only names no element. Keys are read as they are
        // needed: most elements need only their kind and their image.
        const char* k = reinterpret_cast<const char*>(rec);
        if (k[0] == ' ' && Reads::keyOf(rec).empty()) continue;
        const int kind = Reads::kindOf(rec);
        if (kind == 8) options.push_back(rec);
        Box shown[2];
        const int n2 = arrays.of(kind, Reads::i16(rec + 65), shown);
        for (int i = 0; i < n2; ++i) {
            images.push_back({rec, shown[i]});
            if (!shown[i].inBands()) inBands = false;
        }
    }

    // An option (the first of its key) whole columns apart from an element
    // of the key below it.
    for (const uint8_t* option : options)
        if (r.firstOfKind(Reads::keyOf(option), 8) == option && r.optionApart(option)) return true;

    // Two images on top of each other where their elements part at an IF or
    // a CASE.
    auto overlap = [&](const Image& p, const Image& q) {
        return p.box.overlaps(q.box) && p.element != q.element &&
               r.partsAtBranch(Reads::keyOf(p.element), Reads::keyOf(q.element));
    };
    auto anyOverlap = [&] {
        auto onView = [&] {
            const ChartView v = viewOf(c);
            Parting part;
            return nextOverlap(v, part);
        };
        if (!inBands) return onView();
        if (images.size() < 2) return false;
        double lowest = images[0].box.top, highest = images[0].box.bottom;
        for (const Image& i : images) {
            lowest = std::min(lowest, i.box.top);
            highest = std::max(highest, i.box.bottom);
        }
        const long first = bandOf(lowest);
        const long bands = bandOf(highest) - first + 1;
        auto bandsOf = [&](const Image& i, long& lo, long& hi) {
            lo = bandOf(i.box.top) - first;
            hi = bandOf(i.box.bottom) - first;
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
            for (long b = lo; b <= hi; ++b) ++start[static_cast<size_t>(b) + 1];
        }
        for (size_t b = 1; b < start.size(); ++b) start[b] += start[b - 1];
        members.assign(start.back(), 0);
        fill.assign(start.begin(), start.end() - 1);
        for (uint32_t i = 0; i < images.size(); ++i) {
            bandsOf(images[i], lo, hi);
            for (long b = lo; b <= hi; ++b) members[fill[static_cast<size_t>(b)]++] = i;
        }
        // In each band of more than a few images, the images by their left
        // edge: an image meets only those that begin left of its right edge.
        // Each pair is asked in the order of the images, as a look at every
        // pair would ask it. Positions that are not numbers cannot be put in
        // order: every pair of such a band is looked at.
        for (size_t b = 0; b + 1 < start.size(); ++b) {
            const auto first = members.begin() + start[b], last = members.begin() + start[b + 1];
            const bool ordered = last - first > 12 && std::all_of(first, last, [&](uint32_t i) {
                return std::isfinite(images[i].box.left) && std::isfinite(images[i].box.right);
            });
            if (ordered)
                std::sort(first, last, [&](uint32_t p, uint32_t q) {
                    return images[p].box.left < images[q].box.left || (images[p].box.left == images[q].box.left && p < q);
                });
            for (auto x = first; x != last; ++x)
                for (auto y = x + 1; y != last; ++y) {
                    if (ordered && images[*y].box.left >= images[*x].box.right) break;
                    if (overlap(images[std::min(*x, *y)], images[std::max(*x, *y)])) return true;
                }
        }
        return false;
    };
    if (anyOverlap()) return true;

    // A segment from a CASE's stub that does not run to its option.
    for (const uint8_t* option : options)
        if (r.crossStale(sc, option)) return true;
    return false;
}

// A set of numbers from 0 up, emptied at once: which records a look has
// met already.
class Marks {
public:
    void clear() {
        if (++stamp_ == 0) {
            std::fill(at_.begin(), at_.end(), 0);
            stamp_ = 1;
        }
    }
    // Marks n; whether it was not marked since the last clear.
    bool mark(size_t n) {
        if (n >= at_.size()) at_.resize(n + n / 2 + 16, 0);
        if (at_[n] == stamp_) return false;
        at_[n] = stamp_;
        return true;
    }
    bool marked(size_t n) const { return n < at_.size() && at_[n] == stamp_; }

private:
    std::vector<uint32_t> at_;
    uint32_t stamp_ = 0;
};

// The images in each cell, by the cell's key: an open table of the keys
// met, each naming its list. Emptied, it keeps its lists' room for the next
// chart.
class CellIndex {
public:
    void clear() {
        if (used_ == 0) return;
        std::fill(slots_.begin(), slots_.end(), Slot{});
        for (size_t i = 0; i < used_; ++i) lists_[i].clear();
        used_ = 0;
    }
    // The images of a cell; nullptr when none was ever put there.
    std::vector<uint64_t>* find(uint64_t cell) {
        if (slots_.empty()) return nullptr;
        for (size_t i = slotOf(cell);; i = (i + 1) & (slots_.size() - 1)) {
            const Slot& at = slots_[i];
            if (at.list == 0) return nullptr;
            if (at.key == cell) return &lists_[at.list - 1];
        }
    }
    // The number of a cell's list, made where there is none: it names the
    // list until the index is emptied.
    uint32_t numberOf(uint64_t cell) {
        if (2 * (used_ + 1) > slots_.size()) grow();
        for (size_t i = slotOf(cell);; i = (i + 1) & (slots_.size() - 1)) {
            Slot& at = slots_[i];
            if (at.list == 0) {
                if (used_ == lists_.size()) lists_.emplace_back();
                at = {cell, ++used_};
                return static_cast<uint32_t>(used_ - 1);
            }
            if (at.key == cell) return static_cast<uint32_t>(at.list - 1);
        }
    }
    std::vector<uint64_t>& list(uint32_t number) { return lists_[number]; }

private:
    struct Slot {
        uint64_t key = 0;
        size_t list = 0;  // 1 + its place in lists_; 0: a free slot
    };
    size_t slotOf(uint64_t cell) const { return static_cast<size_t>((cell * 0x9E3779B97F4A7C15ULL) >> shift_); }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        const size_t size = old.empty() ? 1024 : 2 * old.size();
        slots_.assign(size, Slot{});
        shift_ = 64;
        for (size_t n = size; n > 1; n >>= 1) --shift_;
        for (const Slot& o : old) {
            if (o.list == 0) continue;
            size_t i = slotOf(o.key);
            while (slots_[i].list != 0) i = (i + 1) & (size - 1);
            slots_[i] = o;
        }
    }
    std::vector<Slot> slots_;  // a power of two of them, at most half taken
    int shift_ = 64;
    std::vector<std::vector<uint64_t>> lists_;
    size_t used_ = 0;
};

// The checks' answer while a conversion runs, where every line inserts an
// element and asks again: what the last look saw of a chart it found apart
// is kept, and each look after it reads only what the records written since
// name (an element record, a kind record and its element, a connector and
// the options whose segments it may be), so that a long text costs each
// line the part of the chart that line moved. A chart can only have come
// together where something moved: every other pair of images, option and
// segment stands as the last look found it, apart.
//
// What it keeps holds as long as every change to the chart goes with a
// write of its records through the work files: the shifts, the builders,
// the closes and the mending write the element, kind and connector records
// of every image and segment they move or show, so that the looks go on
// following the chart through the mending. The column passes made at once write
// straight to the files; a pass made so, a chart of images the cells cannot
// hold, a change of an element's key or kind, and anything the list of
// writes cannot tell send the next look to the whole chart again.
class ChartWatch {
public:
    enum class Answer { Apart, ToMend, CannotTell };

    // Reads the whole chart, found apart just now, and follows its writes
    // from here on.
    void start(Context& c) {
        drop();
        WorkFiles& s = c.store;
        const Reads r{s};
        const Scene& sc = c.scene;
        const long count = s.recordCount(F_GENER);
        seen_.resize(static_cast<size_t>(count) + 1);  // each taken anew below
        boxes_.resize(2 * (static_cast<size_t>(count) + 1));
        ownerNext_.assign(static_cast<size_t>(count) + 1, 0);
        if (linksOf_.size() > 4 * static_cast<size_t>(count) + 4096) {  // keys of charts gone
            links_.clear();
            linksOf_.clear();
        }
        const ImageArrays shown(c.scene);
        for (long n = 1; n <= count; ++n)
            if (!take(c, shown, n)) return;
        for (long n = 1; n <= count; ++n)
            if (seen_[n].kind == 8 && !seen_[n].key.empty()) crossStale(r, sc, n);
        count_ = count;
        keyEpoch_ = s.keyEpoch(F_GENER);
        files_ = &s;
        skips_ = passes::SkipsMade();
        list_ = s.followWrites();
    }

    // Forgets the chart. The room of the lists is kept, and so are the keys
    // met, whose links the next start begins anew as it meets them.
    void drop() {
        list_ = 0;
        unchecked_.clear();
        uncheckedLines_.clear();
        files_ = nullptr;
        count_ = 0;
        cells_.clear();
        for (std::vector<long>& first : ownerFirst_) first.clear();
        ++round_;
        for (std::vector<long>& users : lineUsers_) users.clear();
        std::fill(lineRead_.begin(), lineRead_.end(), 0);
        farLineUsers_.clear();
    }

    // A look that finds something to mend stops there: what it had still to
    // check is checked by the next look, together with what the mending
    // writes in between (the mending's moves are writes of the records like
    // any other, and a move made at once is told by passes::SkipsMade).
    Answer look(Context& c) {
        const Answer a = follow(c);
        if (a == Answer::ToMend) {
            unchecked_ = dirty_;
            uncheckedLines_ = lines_;
        } else {
            unchecked_.clear();
            uncheckedLines_.clear();
        }
        return a;
    }

private:
    Answer follow(Context& c) {
        WorkFiles& s = c.store;
        if (list_ == 0 || files_ != &s || skips_ != passes::SkipsMade()) return Answer::CannotTell;
        if (!s.writtenSince(list_, written_)) return Answer::CannotTell;
        const long count = s.recordCount(F_GENER);
        if (count < count_) return Answer::CannotTell;
        const Reads r{s};
        Scene& sc = c.scene;

        // The elements whose records, kind records or images may have
        // changed, and the lines that may have moved which a segment from a
        // CASE's stub reads (no option reads most of them; a line that none
        // reads now is read by none before the look at the options' segments
        // below, and an option that notes it later reads it as it stands).
        // A record is written many times over by the passes of one
        // insertion: each is taken once (the list of writes names each
        // record once already; an element is named by its kind record too).
        // The connectors are most of the list: their lines are read first.
        dirty_.clear();
        lines_.clear();
        elementsMet_.clear();
        auto element = [&](long n) {
            if (elementsMet_.mark(static_cast<size_t>(n))) dirty_.push_back(n);
        };
        const RecordFile& connectors = s.file(F_LINEA);
        for (const WorkFiles::WrittenRecord& w : written_) {
            if (w.file == F_LINEA) {
                if (const uint8_t* rec = connectors.peek(w.record)) {
                    const int line = static_cast<int>(getF32(rec));  // its LineIndex
                    if (isRead(line)) lines_.push_back(line);
                }
            } else if (w.file == F_GENER) {
                if (w.record >= 1 && w.record <= count_) element(w.record);
            } else if (w.file >= 0 && static_cast<size_t>(w.file) < ownerFirst_.size()) {
                const std::vector<long>& first = ownerFirst_[static_cast<size_t>(w.file)];
                const uint64_t at = ownerSlot(w.record);
                for (long n = at < first.size() ? first[at] : 0; n != 0; n = ownerNext_[static_cast<size_t>(n)])
                    element(n);
            }
        }
        // What the last look left unchecked is looked at in full, whether
        // it moved since or not.
        uncheckedMet_.clear();
        for (const long n : unchecked_) {
            element(n);
            uncheckedMet_.mark(static_cast<size_t>(n));
        }
        lines_.insert(lines_.end(), uncheckedLines_.begin(), uncheckedLines_.end());
        for (long n = count_ + 1; n <= count; ++n) dirty_.push_back(n);

        // Brought up to date first, so that every comparison below meets
        // the images where they stand now.
        // An element written but standing where the last look saw it (a
        // shift that took it one column away and another that brought it
        // back) stands apart from all it stood apart from then: whatever it
        // is compared with and moved was written too, and is compared with
        // it from its own side. Only the segments from its
        // stub are looked at again, as its kind record may have changed.
        // Keys are compared only when a key of the file may have changed
        // since the last look: records added at its end change none.
        const bool keysMayDiffer = s.keyEpoch(F_GENER) != keyEpoch_;
        seen_.resize(static_cast<size_t>(count) + 1);
        boxes_.resize(2 * (static_cast<size_t>(count) + 1));
        ownerNext_.resize(static_cast<size_t>(count) + 1, 0);
        stays_.assign(dirty_.size(), 0);
        const ImageArrays shown(sc);
        for (size_t d = 0; d < dirty_.size(); ++d) {
            const long n = dirty_[d];
            if (n > count_) {
                if (!take(c, shown, n)) return Answer::CannotTell;
                continue;
            }
            const uint8_t* rec = s.peek(F_GENER, n);
            Seen& e = seen_[n];
            if (!rec || (keysMayDiffer && Reads::keyOf(rec) != e.key)) return Answer::CannotTell;
            if (e.key.empty()) continue;  // still no element
            if (Reads::kindOf(rec) != e.kind || Reads::i16(rec + 67) != e.record) return Answer::CannotTell;
            const int index = Reads::i16(rec + 65);
            const uint32_t x = xBits(rec);
            Box now[2];
            const int images = shown.of(e.kind, index, now);
            if (index == e.index && x == e.x && sameImages(n, now, images)) {
                stays_[d] = !uncheckedMet_.marked(static_cast<size_t>(n));
                continue;
            }
            e.index = index;
            e.x = x;
            if (!placeAcross(n, now, images) && !place(n, now, images)) return Answer::CannotTell;
        }
        count_ = count;
        keyEpoch_ = s.keyEpoch(F_GENER);

        options_.clear();
        optionsMet_.clear();
        for (size_t d = 0; d < dirty_.size(); ++d) {
            const long n = dirty_[d];
            const Seen& e = seen_[n];
            if (e.key.empty()) continue;
            if (stays_[d]) {
                if (e.kind == 8) option(n);
                if (e.kind == 7) optionsOf(e);
                continue;
            }
            // An option apart from its element, by the option or by the element.
            if (e.kind == 8) {
                const KeyLinks& own = links_[static_cast<size_t>(e.own)];
                if (const uint8_t* first = s.peek(F_GENER, own.firstOption))
                    for (const long b : own.below)
                        if (const uint8_t* below = s.peek(F_GENER, b); below && Reads::columnsApart(first, below))
                            return Answer::ToMend;
                option(n);
            }
            if (e.below)
                if (const uint8_t* option = s.peek(F_GENER, links_[static_cast<size_t>(e.parent)].firstOption))
                    if (const uint8_t* rec = s.peek(F_GENER, n); rec && Reads::columnsApart(option, rec))
                        return Answer::ToMend;
            // Its images against those that share a cell with them.
            for (int i = 0; i < e.images; ++i) {
                const Box p = boxes_[imageId(n, i)];
                auto meets = [&](const std::vector<uint64_t>& members) __attribute__((always_inline)) {
                    for (const uint64_t id : members) {
                        if (!p.overlaps(boxes_[id])) continue;
                        const long m = static_cast<long>(id >> 1);
                        if (m != n && r.partsAtBranch(e.key, seen_[m].key)) return true;
                    }
                    return false;
                };
                if (e.lists[i] >= 0) {
                    for (int k = 0; k < e.lists[i]; ++k)
                        if (meets(cells_.list(e.list[i][k]))) return Answer::ToMend;
                    continue;
                }
                const Cells& cells = e.cells[i];
                for (long b = cells.row0; b <= cells.row1; ++b)
                    for (long k = cells.column0; k <= cells.column1; ++k) {
                        const std::vector<uint64_t>* members = cells_.find(cellKey(b, k));
                        if (members && meets(*members)) return Answer::ToMend;
                    }
            }
            // A CASE head's options, whose segments start at its stub.
            if (e.kind == 7) optionsOf(e);
        }
        for (int line : lines_)
            if (const std::vector<long>* users = usersOf(line, false))
                for (const long n : *users) option(n);
        for (long n : options_)
            if (crossStale(r, sc, n)) return Answer::ToMend;
        return Answer::Apart;
    }

    static constexpr int kListsKept = 4;
    struct Seen {
        std::string key;  // without blanks at either end; empty: no element
        int kind = 0;
        int index = 0;    // ControlIndex
        int record = 0;   // RecordNumber, in the kind's file
        uint32_t x = 0;   // X, as its bits
        int images = 0;  // their boxes in boxes_, by imageId
        Cells cells[2];  // the cells that hold each image
        // The numbers of the cells' lists (CellIndex::numberOf), in the
        // order of forEachCell, for an image in at most kListsKept cells;
        // -1: in more, looked up by the cells.
        int lists[2] = {0, 0};
        uint32_t list[2][kListsKept];
        int own = -1;     // an option's or a CASE head's: the links_ of its key
        int parent = -1;  // an option's or a first element's: of its key without the last character
        bool below = false;  // the first element under an option's key (kind not 6)
        int lines[2] = {0, 0};  // an option's: the last lines noted as its segment's (noteUser)
        int noted = 0;
    };

    // What the checks ask of a key, kept as the elements are read: the
    // first option and the first CASE head with the key (0: none yet; an
    // element read later comes later in the file, so the first stays the
    // first), the elements under an option of the key (the key and "1", of
    // a kind other than 6) and the options under a CASE of the key.
    struct KeyLinks {
        long firstOption = 0, firstHead = 0;
        std::vector<long> below, options;
        uint64_t round = 0;  // the start that met the key first (round_)
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view k) const { return std::hash<std::string_view>{}(k); }
    };

    int linksOf(std::string_view key) {
        int at = 0;
        if (const auto it = linksOf_.find(key); it != linksOf_.end()) {
            at = it->second;
        } else {
            links_.emplace_back();
            at = static_cast<int>(links_.size()) - 1;
            linksOf_.emplace(std::string(key), at);
        }
        KeyLinks& l = links_[static_cast<size_t>(at)];
        if (l.round != round_) {  // met first since the chart was read
            l.firstOption = l.firstHead = 0;
            l.below.clear();
            l.options.clear();
            l.round = round_;
        }
        return at;
    }

    // Option n's segment is looked at, once a look.
    void option(long n) {
        if (optionsMet_.mark(static_cast<size_t>(n))) options_.push_back(n);
    }
    void optionsOf(const Seen& head) {
        for (const long n : links_[static_cast<size_t>(head.own)].options) option(n);
    }

    // Whether option n's segment from its CASE's stub misses it; the lines
    // it reads are noted, so that a write of them looks at it again.
    bool crossStale(const Reads& r, const Scene& sc, long n) {
        Seen& e = seen_[n];
        const long head = e.parent >= 0 ? links_[static_cast<size_t>(e.parent)].firstHead : 0;
        return r.crossStale(sc, r.s.peek(F_GENER, n), head ? r.s.peek(F_GENER, head) : nullptr, [&](int line) {
            // The lines it noted last need no note again.
            for (int k = 0; k < e.noted; ++k)
                if (e.lines[k] == line) return;
            noteUser(line, n);
            if (e.noted == 2) e.lines[0] = e.lines[1];
            e.lines[std::min(e.noted, 1)] = line;
            e.noted = std::min(e.noted + 1, 2);
        });
    }

    static uint32_t xBits(const uint8_t* rec) {
        uint32_t bits;
        std::memcpy(&bits, rec + 55, sizeof bits);
        return bits;
    }

    // Whether element n's images, as the scene shows them now, stand as the
    // last look saw them.
    bool sameImages(long n, const Box* now, int images) const {
        if (images != seen_[n].images) return false;
        for (int i = 0; i < images; ++i) {
            const Box& was = boxes_[imageId(n, i)];
            if (now[i].left != was.left || now[i].right != was.right || now[i].top != was.top ||
                now[i].bottom != was.bottom)
                return false;
        }
        return true;
    }

    // Where a kind record's number is kept in ownerFirst_: 0, 1, -1, 2, -2...
    // as 0, 2, 1, 4, 3...
    static uint64_t ownerSlot(long record) {
        return record >= 0 ? 2 * static_cast<uint64_t>(record) : 2 * static_cast<uint64_t>(-(record + 1)) + 1;
    }

    // Reads element record n for the first time.
    bool take(Context& c, const ImageArrays& shown, long n) {
        const WorkFiles& s = c.store;
        const uint8_t* rec = s.peek(F_GENER, n);
        if (!rec) return false;
        Seen& e = seen_[n];
        e = Seen{};
        const std::string_view key = Reads::keyOf(rec);
        if (key.empty()) return true;
        e.key = key;
        e.kind = Reads::kindOf(rec);
        e.index = Reads::i16(rec + 65);
        e.record = Reads::i16(rec + 67);
        e.x = xBits(rec);
        // A new record that becomes the first of a key the keys of elements
        // read before begin with changes where their paths part: the whole
        // chart is looked at again. (Elements new as it is are looked at
        // anyway.)
        if (files_ && s.file(F_GENER).firstWithKey(key) == n) {
            const ElementKeyOrder& byKey = s.elementsByKey();
            for (auto it = byKey.upper_bound(key); it != byKey.end(); ++it) {
                if (it->first.size() <= key.size() || std::string_view(it->first).substr(0, key.size()) != key) break;
                if (it->second.front() <= count_) return false;
            }
        }
        if (const int file = kindFile(e.kind)) {
            std::vector<long>& first = ownerFirst_[static_cast<size_t>(file)];
            const uint64_t at = ownerSlot(e.record);
            if (at >= first.size()) first.resize(at + 1, 0);
            ownerNext_[static_cast<size_t>(n)] = first[at];
            first[at] = n;
        }
        // Only options, CASE heads and the first elements under an option
        // have links to keep.
        e.below = e.key.size() >= 2 && e.key.back() == '1' && e.kind != 6;
        if (e.kind == 7 || e.kind == 8) e.own = linksOf(e.key);
        if (e.key.size() >= 2 && (e.kind == 8 || e.below))
            e.parent = linksOf(std::string_view(e.key).substr(0, e.key.size() - 1));
        if (e.own >= 0) {
            KeyLinks& own = links_[static_cast<size_t>(e.own)];
            if (e.kind == 8 && own.firstOption == 0) own.firstOption = n;
            if (e.kind == 7 && own.firstHead == 0) own.firstHead = n;
        }
        if (e.parent >= 0) {
            KeyLinks& parent = links_[static_cast<size_t>(e.parent)];
            if (e.kind == 8) parent.options.push_back(n);
            if (e.below) parent.below.push_back(n);
        }
        Box now[2];
        const int images = shown.of(e.kind, e.index, now);
        return place(n, now, images);
    }

    // Element n's images are now `now`: they are put into the cells they
    // reach, unless they reach the cells they were in. False when cells
    // cannot hold them.
    bool place(long n, const Box* now, int images) {
        Seen& e = seen_[n];
        Cells cells[2];
        for (int i = 0; i < images; ++i)
            if (!cellsOf(now[i], cells[i])) return false;
        bool same = images == e.images;
        for (int i = 0; same && i < images; ++i) same = cells[i] == e.cells[i];
        if (!same) {
            auto remove = [](std::vector<uint64_t>& v, uint64_t id) {
                if (const auto at = std::find(v.begin(), v.end(), id); at != v.end()) {
                    *at = v.back();
                    v.pop_back();
                }
            };
            for (int i = 0; i < e.images; ++i) {
                const uint64_t id = imageId(n, i);
                if (e.lists[i] >= 0) {
                    for (int k = 0; k < e.lists[i]; ++k) remove(cells_.list(e.list[i][k]), id);
                    continue;
                }
                forEachCell(e.cells[i], [&](uint64_t cell) {
                    if (std::vector<uint64_t>* v = cells_.find(cell)) remove(*v, id);
                });
            }
            for (int i = 0; i < images; ++i) {
                int kept = 0;
                forEachCell(cells[i], [&](uint64_t cell) {
                    const uint32_t number = cells_.numberOf(cell);
                    cells_.list(number).push_back(imageId(n, i));
                    if (kept >= 0 && kept < kListsKept) e.list[i][kept++] = number;
                    else kept = -1;
                });
                e.lists[i] = kept;
            }
        }
        e.images = images;
        for (int i = 0; i < images; ++i) {
            boxes_[imageId(n, i)] = now[i];
            e.cells[i] = cells[i];
        }
        return true;
    }

    // Element n's images are now `now`, as place puts them, where they moved
    // across only, each within the columns of the cells it stood in: they
    // stand in the same cells. False, and nothing done, where they did not.
    [[gnu::always_inline]] bool placeAcross(long n, const Box* now, int images) {
        const Seen& e = seen_[n];
        if (images != e.images) return false;
        for (int i = 0; i < images; ++i) {
            const Box& was = boxes_[imageId(n, i)];
            if (!(now[i].top == was.top && now[i].bottom == was.bottom && sameColumns(now[i], e.cells[i])))
                return false;
        }
        for (int i = 0; i < images; ++i) boxes_[imageId(n, i)] = now[i];
        return true;
    }

    static uint64_t imageId(long n, int i) { return static_cast<uint64_t>(n) << 1 | static_cast<uint64_t>(i); }

    // Option n's segment reads this line: a write of the line looks at it again.
    void noteUser(int line, long n) {
        std::vector<long>& users = *usersOf(line, true);
        if (std::find(users.begin(), users.end(), n) == users.end()) users.push_back(n);
        if (line >= 0 && line < (1 << 20)) lineRead_[static_cast<size_t>(line)] = 1;
    }

    const WorkFiles* files_ = nullptr;
    uint64_t list_ = 0;
    long skips_ = 0;
    long count_ = 0;  // element records read
    std::vector<Seen> seen_;  // by record number
    std::vector<Box> boxes_;  // by imageId: the images as the last look saw them
    CellIndex cells_;  // cell: (record << 1 | image)
    // The elements that name a kind record: by kind file, by the record's
    // slot (ownerSlot) the last one taken, and by element the one taken
    // before it (0: none).
    std::array<std::vector<long>, 16> ownerFirst_;
    std::vector<long> ownerNext_;
    std::vector<KeyLinks> links_;
    uint64_t round_ = 1;  // how many times the chart was forgotten, and 1
    std::unordered_map<std::string, int, KeyHash, std::equal_to<>> linksOf_;  // key: its links_
    // The options whose segments read a line, by the line's index: of the
    // lines a chart has, and of any other number a record may name.
    std::vector<std::vector<long>> lineUsers_;
    std::vector<uint8_t> lineRead_;  // by the line's index, as lineUsers_: 1 when some option reads it
    std::unordered_map<int, std::vector<long>> farLineUsers_;
    // Whether an option's segment reads the line.
    bool isRead(int line) const {
        if (line >= 0 && line < (1 << 20))
            return static_cast<size_t>(line) < lineRead_.size() && lineRead_[static_cast<size_t>(line)] != 0;
        const auto it = farLineUsers_.find(line);
        return it != farLineUsers_.end() && !it->second.empty();
    }
    std::vector<long>* usersOf(int line, bool make) {
        if (line >= 0 && line < (1 << 20)) {
            const size_t at = static_cast<size_t>(line);
            if (at >= lineUsers_.size()) {
                if (!make) return nullptr;
                lineUsers_.resize(at + 1);
                lineRead_.resize(at + 1, 0);
            }
            return &lineUsers_[at];
        }
        if (make) return &farLineUsers_[line];
        const auto it = farLineUsers_.find(line);
        return it == farLineUsers_.end() ? nullptr : &it->second;
    }
    std::vector<WorkFiles::WrittenRecord> written_;
    std::vector<long> dirty_, options_;
    Marks elementsMet_, uncheckedMet_, optionsMet_;
    uint64_t keyEpoch_ = 0;  // the file's key number at the last look (WorkFiles::keyEpoch)
    // What the last look, which found something to mend, left unchecked:
    // the elements and the lines' indexes it had taken.
    std::vector<long> unchecked_;
    std::vector<int> uncheckedLines_;
    std::vector<uint8_t> stays_;  // by dirty_: the element stands as the last look saw it
    std::vector<int> lines_;
};

bool compareWithWholeChart = false;
bool followChanges = true;
long answersFollowed = 0, answersDiffering = 0, answersFromWholeChart = 0;

// Whether the chart has anything to mend: during a conversion from what
// changed since the last look, else from the whole chart.
bool needsMending(Context& c) {
    static thread_local ChartWatch watch;
    if (!c.g.ConversionRunning || !followChanges) {
        watch.drop();
        return anythingToMend(c);
    }
    const ChartWatch::Answer a = watch.look(c);
    if (a == ChartWatch::Answer::CannotTell) {
        ++answersFromWholeChart;
        const bool any = anythingToMend(c);
        if (any)
            watch.drop();
        else
            watch.start(c);
        return any;
    }
    ++answersFollowed;
    const bool any = a == ChartWatch::Answer::ToMend;
    if (compareWithWholeChart && any != anythingToMend(c)) ++answersDiffering;
    return any;
}

}  // namespace

namespace keepapart {
void CompareWithWholeChart(bool on) { compareWithWholeChart = on; }
void FollowChanges(bool on) { followChanges = on; }
long AnswersFollowed() { return answersFollowed; }
long AnswersDiffering() { return answersDiffering; }
long AnswersFromWholeChart() { return answersFromWholeChart; }
}  // namespace keepapart

void KeepBranchesApart(Context& c) {
    if (!needsMending(c)) return;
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
    // Once a move has left nothing to mend, which the check before the
    // mending tells at less cost than a view of the chart (while a
    // conversion runs it follows the moves' writes), no view is read again:
    // the view would find no move to make and no segment to draw again.
    bool apart = false;
    for (long moves = 0; moves < most; ++moves) {
        if (moves > 0 && !needsMending(c)) {
            apart = true;
            break;
        }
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
    for (int lines = 0; !apart && lines < 10000 && nextStaleCross(c, viewOf(c), stale); ++lines) {
        if (!SetLineX(c, stale.line, stale.stubX, stale.optionX)) break;
        apart = !needsMending(c);
    }
    buffers.restore();
    c.mesa.lookupState() = variables;
    // The frame follows the selected element.
    c.scene.MARCA.Left += elementX(c, selected) - x0;
}

}  // namespace tz
