#pragma once
// A chart that the program itself makes, press by press: a CASE under the
// start symbol, then seeded random presses (and now and then a close) on its
// elements, structures nested at most five deep, until the chart holds the
// elements asked for. Every element lies inside the CASE's options, so a new
// option at its head moves the whole chart back under the centre line.
//
//   tz::bench::PressedChart chart(c, 2000, seed);   // c: a context over an empty diagram
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "state/Context.h"
#include "insertion/Insertion.h"
#include "canvas/Selection.h"
#include "store/Queries.h"

namespace tz::bench {

// A click on the element's image: it becomes the selection, its kind record in
// its buffer. False when no element has the key.
inline bool selectElement(Context& c, const std::string& key) {
    c.mesa.SearchKey = key;
    FindElementByKey(c);
    if (c.mesa.Found != 1) return false;
    const ElementRecord e = c.store.ElementBuffer;
    c.store.get(static_cast<FileNo>(kindFile(e.Kind)), e.RecordNumber);
    c.mesa.SearchKey = key;
    FindElementByKey(c);
    return true;
}

// A press on the canvas under the selection with `code` chosen in the palette.
inline void pressAt(Context& c, int code, double x, double y) {
    c.g.StructureToInsert = code;
    InsertChosenStructure(c, x, y);
}

class PressedChart {
public:
    PressedChart(Context& c, long elements, uint32_t seed) : c_(c), rng_(seed) {
        selectElement(c_, "1");
        pressAt(c_, 7, 150350, 900);  // the CASE at "2"
        grow(elements);
    }
    // More presses, until the chart holds `elements` elements.
    void grow(long elements) {
        for (long guard = 0; c_.store.recordCount(F_GENER) < elements && guard < elements * 20; ++guard) act();
    }

private:
    Context& c_;
    std::mt19937 rng_;
    std::string last_ = "2";

    int pick(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
    static bool isStructure(int kind) { return kind == 3 || kind == 4 || kind == 5 || kind == 7 || kind == 9; }

    std::vector<ElementRecord> elements() const {
        std::vector<ElementRecord> out;
        for (long n = 1; n <= c_.store.recordCount(F_GENER); ++n) {
            ElementRecord e;
            e.fromBytes(c_.store.peek(F_GENER, n));
            out.push_back(e);
        }
        return out;
    }

    void act() {
        const std::vector<ElementRecord> all = elements();
        const int r = pick(100);
        if (r < 8) {
            // Close a structure other than the CASE at the top.
            const ElementRecord& e = all[static_cast<size_t>(pick(static_cast<int>(all.size())))];
            static constexpr std::pair<int, ImageArray> kSymbols[] = {{3, ImageArray::si},
                                                                       {4, ImageArray::mientras},
                                                                       {5, ImageArray::ini_repe},
                                                                       {7, ImageArray::casos},
                                                                       {9, ImageArray::POR}};
            if (e.Key.trimmed() == "2") return;
            for (const auto& [kind, symbol] : kSymbols)
                if (e.Kind == kind) SelectElement(c_, symbol, ImageEvent::MouseDown, e.ControlIndex, kRightButton);
            return;
        }
        std::string key;
        // The head gets its first options early on and none later, so the
        // columns grow to the right of the centre line as the options fill.
        if (r < 12) key = c_.store.recordCount(F_GENER) < 60 ? "2" : last_;
        else if (r < 55) key = last_;
        else key = all[static_cast<size_t>(pick(static_cast<int>(all.size())))].Key.trimmed();
        if (key == "1") key = "2";
        static constexpr int kCodes[] = {7, 7, 4, 4, 1, 1, 1, 2, 3, 9};  // CASE, IF, box, WHILE, REPEAT, FOR
        int code = kCodes[pick(10)];
        int depth = 0;
        for (const ElementRecord& e : all) {
            const std::string k = e.Key.trimmed();
            if (isStructure(e.Kind) && key.compare(0, k.size(), k) == 0) ++depth;
        }
        if (depth >= 5) code = 1;
        if (!selectElement(c_, key)) return;
        const ElementRecord e = c_.store.ElementBuffer;
        const long before = c_.store.recordCount(F_GENER);
        pressAt(c_, code, pick(2) ? e.X + 400 : e.X - 400, e.Y + 100);
        if (c_.store.recordCount(F_GENER) > before) last_ = c_.store.ElementBuffer.Key.trimmed();
    }
};

// How many elements the chart holds.
inline long elements(Context& c) { return c.store.recordCount(F_GENER); }

// A press under the element at `key`, right or left of it; false when it made nothing.
inline bool press(Context& c, const std::string& key, int code, bool right = true) {
    if (!selectElement(c, key)) return false;
    const ElementRecord e = c.store.ElementBuffer;
    const long before = elements(c);
    pressAt(c, code, right ? e.X + 400 : e.X - 400, e.Y + 100);
    return elements(c) > before;
}

// The element a box is pressed after at the end of the chart: the process box
// made last.
inline std::string lastBox(Context& c) {
    for (long n = elements(c); n >= 1; --n) {
        ElementRecord e;
        e.fromBytes(c.store.peek(F_GENER, n));
        if (e.Kind == 2) return e.Key.trimmed();
    }
    return "1";
}

// The first CASE head in the file; empty where there is none.
inline std::string firstCase(Context& c) {
    for (long n = 1; n <= elements(c); ++n) {
        ElementRecord e;
        e.fromBytes(c.store.peek(F_GENER, n));
        if (e.Kind == 7) return e.Key.trimmed();
    }
    return "";
}

}  // namespace tz::bench
