// Pinned charts: a few hundred charts of nested structures, built by seeded
// random presses and closes, each reduced to one hash of the project text
// after every action. A chart whose hash differs from the one kept in
// golden_charts.txt (beside this file) had some coordinate, line or record
// change, somewhere in its build; the failure names the charts and replays
// the actions of the first one.
//
// When a change to the layout is meant to move charts, check the charts it
// moves (the failure lists them), then renew the expected hashes and commit
// the file with the change that explains it:
//   TRAZALIN_GOLDEN_RENEW=1 core_tests --gtest_filter='GoldenCharts.*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

#include "shell/StartUp.h"
#include "insertion/RoomChecks.h"
#include "canvas/Selection.h"
#include "store/ProjectText.h"
#include "support/Presses.h"
#include "support/TestHost.h"
#include "support/SourceFolder.h"

namespace tz::test {
namespace {

constexpr int kCharts = 300;
constexpr int kActions = 40;
constexpr uint32_t kFirstSeed = 4001;

std::filesystem::path expectedFile() { return SourceFolderOf(__FILE__) / "golden_charts.txt"; }

// 64-bit FNV-1a: the same value on every platform and standard library.
uint64_t fold(uint64_t h, const std::string& bytes) {
    for (unsigned char b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}
constexpr uint64_t kFoldStart = 14695981039346656037ull;

std::string hex(uint64_t h) {
    std::ostringstream o;
    o << std::hex << std::setw(16) << std::setfill('0') << h;
    return o.str();
}

// One work folder for every chart, in memory where the system has a memory
// file system (each press writes its undo snapshot through to the disk).
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path();
        if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) base = "/dev/shm";
        path_ = base / ("tz-golden-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path_, ec);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string folder() const { return path_.string() + "/"; }

private:
    std::filesystem::path path_;
};

bool isStructure(int kind) { return kind == 3 || kind == 4 || kind == 5 || kind == 7 || kind == 9; }

// One chart, from a fresh diagram: its actions in words and the hash of the
// project text after each of them.
class GoldenChart {
public:
    GoldenChart(const std::string& folder, uint32_t seed) : rng_(seed) {
        c_.g.WorkFolder = folder;
        c_.store.folder = folder;
        CreateEmptyDiagram(c_);
    }

    uint64_t build() {
        for (int i = 0; i < kActions; ++i) {
            act();
            hash_ = fold(hash_, BuildProjectText(c_.store));
        }
        return hash_;
    }
    const std::vector<std::string>& actions() const { return actions_; }

private:
    TestHost host_;
    Context c_{host_, ProgramAnswers()};
    std::mt19937 rng_;
    uint64_t hash_ = kFoldStart;
    std::vector<std::string> actions_;
    std::string last_ = "1";  // the element inserted last

    int pick(int n) { return n <= 0 ? 0 : static_cast<int>(rng_() % static_cast<uint32_t>(n)); }

    std::vector<ElementRecord> elements() const { return allRecords<ElementRecord>(c_.store, F_GENER); }

    // The structures above the element, itself included.
    int depth(const std::string& key) const {
        int n = 0;
        for (const ElementRecord& e : elements()) {
            const std::string k = e.Key.trimmed();
            if (isStructure(e.Kind) && key.compare(0, k.size(), k) == 0) ++n;
        }
        return n;
    }

    void act() {
        const std::vector<ElementRecord> all = elements();
        const int r = pick(100);
        if (r < 20) {
            std::vector<std::string> structures;
            for (const ElementRecord& e : all)
                if (isStructure(e.Kind)) structures.push_back(e.Key.trimmed());
            if (!structures.empty()) return close(structures[static_cast<size_t>(pick(int(structures.size())))]);
        }
        // A third of the presses go to the selection the last action left, as
        // a person presses again under the element just inserted; the others
        // click an element first, half of them the one inserted last.
        std::string key;
        bool click = true;
        if (r < 47) {
            click = false;
            const long n = c_.store.position(F_GENER) - 1;
            key = peekRecord<ElementRecord>(c_.store, F_GENER, n >= 1 ? n : 1).Key.trimmed();
        } else {
            key = pick(2) ? last_ : all[static_cast<size_t>(pick(int(all.size())))].Key.trimmed();
        }
        static constexpr int kCodes[] = {Case, Case, Case, If, If, Box, Box, While, Repeat, For};
        int code = kCodes[pick(10)];
        if (depth(key) >= 5) code = Box;
        press(key, click, code, pick(2) ? 'T' : 'F');
    }

    // A press 400 right (T) or left (F) of the element's X and 100 below its Y.
    void press(const std::string& key, bool click, int code, char side) {
        std::ostringstream a;
        a << (click ? "select " : "at ") << key << ", palette " << code << " (" << side << ")";
        actions_.push_back(a.str());
        if (click) clickElement(c_, key);
        const ElementRecord e = elementWithKey(c_.store, key);
        const long before = c_.store.recordCount(F_GENER);
        pressCanvas(c_, code, side == 'T' ? e.X + 400 : e.X - 400, e.Y + 100);
        if (c_.store.recordCount(F_GENER) > before) last_ = c_.store.ElementBuffer.Key.trimmed();
    }

    // A right-button press on a structure's symbol.
    void close(const std::string& key) {
        actions_.push_back("close " + key);
        const ElementRecord e = elementWithKey(c_.store, key);
        rightPressSymbol(c_, e);
    }
};

// seed -> hash, as the expected file keeps them ("seed hash" a line, "#" notes).
std::map<uint32_t, std::string> readExpected(const std::filesystem::path& file) {
    std::map<uint32_t, std::string> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream l(line);
        uint32_t seed = 0;
        std::string h;
        if (l >> seed >> h) out[seed] = h;
    }
    return out;
}

TEST(GoldenCharts, EveryPinnedChartIsBuiltAsBefore) {
    ScratchFolder scratch;
    std::map<uint32_t, std::string> got;
    for (uint32_t seed = kFirstSeed; seed < kFirstSeed + kCharts; ++seed)
        got[seed] = hex(GoldenChart(scratch.folder(), seed).build());

    const std::filesystem::path file = expectedFile();
    const char* renew = std::getenv("TRAZALIN_GOLDEN_RENEW");
    if (renew && *renew && std::string(renew) != "0") {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << "# Hash of the project text after every action of each seeded chart of\n"
               "# tests/insertion/golden_charts_test.cpp: seed hash. Renewed by\n"
               "#   TRAZALIN_GOLDEN_RENEW=1 core_tests --gtest_filter='GoldenCharts.*'\n";
        for (const auto& [seed, h] : got) out << seed << " " << h << "\n";
        out.close();
        ASSERT_TRUE(out) << "could not write " << file;
        std::cout << "renewed " << file << "\n";
        return;
    }

    const std::map<uint32_t, std::string> expected = readExpected(file);
    ASSERT_EQ(expected.size(), got.size()) << "expected hashes missing or incomplete in " << file
                                           << "; renew them with TRAZALIN_GOLDEN_RENEW=1";
    std::vector<uint32_t> changed;
    for (const auto& [seed, h] : got) {
        const auto e = expected.find(seed);
        if (e == expected.end() || e->second != h) changed.push_back(seed);
    }
    if (changed.empty()) return;
    std::ostringstream o;
    o << changed.size() << " of " << got.size() << " pinned charts are built differently now; seeds:";
    for (uint32_t s : changed) o << " " << s;
    GoldenChart first(scratch.folder(), changed.front());
    first.build();
    o << "\nthe actions of chart " << changed.front() << ":";
    for (const std::string& a : first.actions()) o << "\n  " << a;
    ADD_FAILURE() << o.str();
}

}  // namespace
}  // namespace tz::test
