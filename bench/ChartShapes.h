#pragma once
// The shapes of chart the benchmarks time, each made by presses as a user
// would make it, and kept as project files so that later runs, and a build of
// another version, open the same charts:
//   flat   IFs side by side under the start symbol, each side a run of boxes;
//   deep   towers of WHILEs twenty deep side by side in a CASE's options,
//          boxes in the two innermost levels of each and after it;
//   case   one CASE whose options each hold a run of boxes and a WHILE of more;
//   mixed  random presses: CASEs nested in IF sides and loops (PressedChart);
//   loops  WHILEs holding CASEs holding IFs: a CASE under the start symbol,
//          each of its options a column of WHILEs one under the other, each
//          WHILE holding a CASE of five options, each option an IF with a run
//          of boxes on either side.
// The charts lie in the folder TZ_BENCH_CHARTS (default "bench-charts" in the
// current folder), one file a shape and size.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "PressedChart.h"
#include "closing/Closing.h"
#include "platform/SafeSave.h"
#include "store/ProjectText.h"
#include "support/ProgramFixture.h"

namespace tz::bench {

inline const std::vector<std::string>& scaleShapes() {
    static const std::vector<std::string> shapes = {"flat", "deep", "case", "mixed", "loops"};
    return shapes;
}
inline const std::vector<long>& scaleSizes() {
    static const std::vector<long> sizes = {1000, 5000, 10000, 20000};
    return sizes;
}

inline std::string chartFolder() {
    const char* env = std::getenv("TZ_BENCH_CHARTS");
    std::string d = env && *env ? env : "bench-charts";
    if (d.back() != '/') d += '/';
    std::filesystem::create_directories(d);
    return d;
}
inline std::string chartFile(const std::string& shape, long size) {
    return chartFolder() + shape + "-" + std::to_string(size) + ".pro";
}

namespace shapes {

constexpr int Box = 1, While = 2, If = 4, Case = 7;

// The key after `key` on the same level.
inline std::string next(const std::string& key) {
    std::string k = key;
    k.back() = static_cast<char>(k.back() + 1);
    return k;
}

inline void close(Context& c, const std::string& key, void (*how)(Context&)) {
    if (selectElement(c, key)) how(c);
}

// Saves the chart at each size it reaches; done once it reached the largest.
struct Saver {
    std::string shape;
    size_t at = 0;
    bool done(Context& c) {
        const std::vector<long>& sizes = scaleSizes();
        while (at < sizes.size() && elements(c) >= sizes[at]) {
            writeFileAtomically(chartFile(shape, sizes[at]), BuildProjectText(c.store));
            std::fprintf(stderr, "made %s at %ld\n", shape.c_str(), sizes[at]);
            ++at;
        }
        return at == sizes.size();
    }
};

inline void makeFlat(Context& c, Saver& s) {
    std::string head = "2";
    press(c, "1", If);
    while (true) {
        for (const bool right : {true, false}) {
            std::string box = head + (right ? "11" : "21");
            if (!press(c, head, Box, right)) return;
            for (int i = 0; i < 90; ++i, box = next(box))
                if (!press(c, box, Box) || s.done(c)) return;
        }
        close(c, head, CloseIfStructure);
        if (!press(c, head, If)) return;
        head = next(head);
    }
}

// One above the other, the towers would reach the lowest place a chart can
// take before 20,000 elements: they stand side by side in a CASE's options.
inline void makeDeep(Context& c, Saver& s) {
    press(c, "1", Case);
    for (char o = '1'; o < '1' + 110; ++o) {
        // A new option at the head holds the tower's outer WHILE.
        if (!press(c, "2", While)) return;
        const std::string outer = std::string("2") + o + "1";
        std::string k = outer;
        for (int d = 1; d < 20; ++d, k += "1")
            if (!press(c, k, While)) return;
        // 100 boxes in the innermost WHILE, 80 after it once it is closed.
        std::string box = k + "1";
        if (!press(c, k, Box)) return;
        for (int i = 0; i < 99; ++i, box = next(box))
            if (!press(c, box, Box) || s.done(c)) return;
        close(c, k, CloseWhileStructure);
        box = k;
        for (int i = 0; i < 80; ++i, box = next(box))
            if (!press(c, box, Box) || s.done(c)) return;
        for (std::string w = k.substr(0, k.size() - 1); w.size() >= outer.size(); w.pop_back())
            close(c, w, CloseWhileStructure);
        // And 80 after the tower in its option, so that fewer towers make the
        // largest chart.
        box = outer;
        for (int i = 0; i < 80; ++i, box = next(box))
            if (!press(c, box, Box) || s.done(c)) return;
    }
}

inline void makeCase(Context& c, Saver& s) {
    press(c, "1", Case);
    for (char o = '1'; o < '1' + 110; ++o) {
        // A new option at the head holds a box; 89 more follow it, then a
        // WHILE of 100.
        if (!press(c, "2", Box)) return;
        std::string box = std::string("2") + o + "1";
        for (int i = 0; i < 89; ++i, box = next(box))
            if (!press(c, box, Box) || s.done(c)) return;
        if (!press(c, box, While)) return;
        const std::string loop = next(box);
        std::string inner = loop + "1";
        if (!press(c, loop, Box)) return;
        for (int i = 0; i < 99; ++i, inner = next(inner))
            if (!press(c, inner, Box) || s.done(c)) return;
        close(c, loop, CloseWhileStructure);
    }
}

// A WHILE pressed after `after` (or as the option's first element, pressed at
// the head), holding a CASE of five options, each an IF with thirteen boxes
// more on either side of its first. False when a press made nothing.
inline bool makeLoop(Context& c, const std::string& at, const std::string& loop, Saver& s) {
    if (!press(c, at, While)) return false;
    const std::string head = loop + "1";
    if (!press(c, loop, Case)) return false;
    for (int o = 0; o < 5; ++o) {
        if (!press(c, head, If)) return false;
        const std::string cond = head + static_cast<char>('1' + o) + "1";
        for (const bool right : {true, false}) {
            std::string box = cond + (right ? "11" : "21");
            if (!press(c, cond, Box, right)) return false;
            for (int i = 0; i < 13; ++i, box = next(box))
                if (!press(c, box, Box)) return false;
        }
        close(c, cond, CloseIfStructure);
    }
    close(c, head, CloseCaseStructure);
    close(c, loop, CloseWhileStructure);
    return !s.done(c);
}

inline void makeLoops(Context& c, Saver& s) {
    press(c, "1", Case);
    for (char o = '1'; o < '1' + 60; ++o) {
        // A column of twelve WHILEs in each option.
        std::string loop = std::string("2") + o + "1";
        if (!makeLoop(c, "2", loop, s)) return;
        for (int i = 1; i < 12; ++i) {
            const std::string after = loop;
            loop = next(loop);
            if (!makeLoop(c, after, loop, s)) return;
        }
    }
}

}  // namespace shapes

// The charts of a shape at every size, made once. (The presses may stop short
// of the largest size: that size then has no file.)
inline void ensureShape(const std::string& shape) {
    if (std::filesystem::exists(chartFile(shape, scaleSizes().front()))) return;
    test::ProgramFixture f;
    shapes::Saver s{shape};
    if (shape == "flat") shapes::makeFlat(f.c, s);
    else if (shape == "deep") shapes::makeDeep(f.c, s);
    else if (shape == "case") shapes::makeCase(f.c, s);
    else if (shape == "loops") shapes::makeLoops(f.c, s);
    else {
        PressedChart chart(f.c, 0, 29);
        for (long size : scaleSizes()) {
            chart.grow(size);
            s.done(f.c);
        }
    }
    s.done(f.c);
}

}  // namespace tz::bench
