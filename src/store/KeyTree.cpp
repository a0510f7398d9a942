#include "store/KeyTree.h"

#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "state/Records.h"
#include "store/KeyOrder.h"
#include "store/RecordBytes.h"

namespace tz {

namespace {

constexpr int kIf = 3, kWhile = 4, kRepeat = 5, kCaseHead = 7, kCaseOption = 8, kFor = 9;

// The bytes of record n (from 0) of the section that holds work file f; null
// when there is none.
const uint8_t* recordOf(const ParsedProject& p, int f, long n) {
    for (size_t s = 0; s < kProjectSections.size(); ++s) {
        if (kProjectSections[s].file != f) continue;
        if (n < 0 || n >= p.recordCount(s)) return nullptr;
        return reinterpret_cast<const uint8_t*>(p.sections[s].data()) + n * workFileRecordLength(kProjectSections[s].file);
    }
    return nullptr;
}

// The key a record starts with, without the blanks that pad it (a view into
// the record's bytes).
std::string_view keyAt(const uint8_t* record) {
    return TrimmedView(std::string_view(reinterpret_cast<const char*>(record), KeyText::width));
}

// Whether an element of kind `child` may stand under the element of kind `parent`.
bool holds(int parent, int child) {
    switch (parent) {
        case kWhile:
        case kRepeat:
        case kFor:
        case kCaseOption: return child != kCaseOption;
        case kCaseHead: return child == kCaseOption;
        default: return false;  // a process box, an IF (through its sides only), a start or end symbol
    }
}

}  // namespace

bool KeysFormChartTree(const ParsedProject& p) {
    const long n = p.recordCount(0);
    const auto* data = reinterpret_cast<const uint8_t*>(p.sections[0].data());
    // Key -> element kind; the keys are views into the section's bytes.
    std::unordered_map<std::string_view, int> kinds;
    kinds.reserve(static_cast<size_t>(n));
    auto element = [&](long i) { return data + i * ElementRecord::Length; };
    auto kindOf = [](const uint8_t* e) { return getI16(e + bytes::element::Kind); };
    for (long i = 0; i < n; ++i) {
        const uint8_t* e = element(i);
        const std::string_view key = keyAt(e);
        if (key.empty() || (i == 0 && key != "1")) return false;
        for (unsigned char ch : key)
            if (ch < '1') return false;
        if (!kinds.emplace(key, kindOf(e)).second) return false;  // a key twice
        // The kind record the element names is its own.
        const long number = getI16(e + bytes::element::RecordNumber);
        const uint8_t* own = recordOf(p, kindFile(kindOf(e)), number - 1);
        if (!own || keyAt(own) != key) return false;
    }
    for (long i = 0; i < n; ++i) {
        const uint8_t* e = element(i);
        const std::string_view key = keyAt(e);
        const int kind = kindOf(e);
        if (key.size() == 1) {
            if (kind == kCaseOption) return false;
            continue;
        }
        const std::string_view parent = key.substr(0, key.size() - 1);
        if (const auto it = kinds.find(parent); it != kinds.end()) {
            if (!holds(it->second, kind)) return false;
            continue;
        }
        // No element: a side of an IF.
        if (kind == kCaseOption || parent.size() < 2 || (parent.back() != '1' && parent.back() != '2')) return false;
        const auto ifAt = kinds.find(parent.substr(0, parent.size() - 1));
        if (ifAt == kinds.end() || ifAt->second != kIf) return false;
    }
    return true;
}

}  // namespace tz
