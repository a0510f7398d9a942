#include "store/KeyTree.h"

#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "state/Records.h"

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

// The key a record starts with, without the blanks that pad it.
std::string keyAt(const uint8_t* record) {
    KeyText k;
    std::memcpy(k.b.data(), record, k.b.size());
    return k.trimmed();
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
    const auto* bytes = reinterpret_cast<const uint8_t*>(p.sections[0].data());
    std::unordered_map<std::string, int> kinds;  // key -> element kind
    kinds.reserve(static_cast<size_t>(n));
    std::vector<ElementRecord> elements(static_cast<size_t>(n));
    for (long i = 0; i < n; ++i) {
        ElementRecord& e = elements[static_cast<size_t>(i)];
        e.fromBytes(bytes + i * ElementRecord::Length);
        const std::string key = e.Key.trimmed();
        if (key.empty() || (i == 0 && key != "1")) return false;
        for (unsigned char ch : key)
            if (ch < '1') return false;
        if (!kinds.emplace(key, e.Kind).second) return false;  // a key twice
        // The kind record the element names is its own.
        const uint8_t* own = recordOf(p, kindFile(e.Kind), static_cast<long>(e.RecordNumber) - 1);
        if (!own || keyAt(own) != key) return false;
    }
    for (const ElementRecord& e : elements) {
        const std::string key = e.Key.trimmed();
        if (key.size() == 1) {
            if (e.Kind == kCaseOption) return false;
            continue;
        }
        const std::string_view parent(key.data(), key.size() - 1);
        if (const auto it = kinds.find(std::string(parent)); it != kinds.end()) {
            if (!holds(it->second, e.Kind)) return false;
            continue;
        }
        // No element: a side of an IF.
        if (e.Kind == kCaseOption || parent.size() < 2 || (parent.back() != '1' && parent.back() != '2')) return false;
        const auto ifAt = kinds.find(std::string(parent.substr(0, parent.size() - 1)));
        if (ifAt == kinds.end() || ifAt->second != kIf) return false;
    }
    return true;
}

}  // namespace tz
