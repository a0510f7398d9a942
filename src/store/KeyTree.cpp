#include "store/KeyTree.h"

#include <cstring>
#include <string_view>
#include <functional>
#include <vector>

#include "state/Records.h"
#include "store/KeyOrder.h"
#include "store/RecordBytes.h"

namespace tz {

namespace {

constexpr int kIf = 3, kWhile = 4, kRepeat = 5, kCaseHead = 7, kCaseOption = 8, kFor = 9;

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
    auto element = [&](long i) { return data + i * ElementRecord::Length; };
    auto kindOf = [](const uint8_t* e) { return getI16(e + bytes::element::Kind); };
    // The section of each kind's file, looked up once.
    struct KindSection {
        const uint8_t* bytes = nullptr;
        long count = 0;
        long length = 0;
    };
    KindSection kinds[10];
    for (int k = 0; k < 10; ++k) {
        const int f = kindFile(k);
        for (size_t s = 0; f != 0 && s < kProjectSections.size(); ++s)
            if (kProjectSections[s].file == f) {
                kinds[k] = {reinterpret_cast<const uint8_t*>(p.sections[s].data()), p.recordCount(s),
                            workFileRecordLength(kProjectSections[s].file)};
                break;
            }
    }

    // Each element's key, and a table of them by key (open addressing: a slot
    // holds an element's number + 1, 0 when free).
    std::vector<std::string_view> keys(static_cast<size_t>(n));
    size_t size = 16;
    while (size < static_cast<size_t>(n) * 2) size *= 2;
    const size_t mask = size - 1;
    std::vector<uint32_t> slots(size, 0);
    const std::hash<std::string_view> hash;
    // The element with the key, -1 when none; `free` gets the slot it would take.
    auto find = [&](std::string_view key, size_t* free = nullptr) -> long {
        for (size_t at = hash(key) & mask;; at = (at + 1) & mask) {
            const uint32_t e = slots[at];
            if (e == 0) {
                if (free) *free = at;
                return -1;
            }
            if (keys[e - 1] == key) return static_cast<long>(e) - 1;
        }
    };
    for (long i = 0; i < n; ++i) {
        const uint8_t* e = element(i);
        const std::string_view key = keyAt(e);
        if (key.empty() || (i == 0 && key != "1")) return false;
        for (unsigned char ch : key)
            if (ch < '1') return false;
        keys[static_cast<size_t>(i)] = key;
        size_t free = 0;
        if (find(key, &free) >= 0) return false;  // a key twice
        slots[free] = static_cast<uint32_t>(i) + 1;
        // The kind record the element names is its own.
        const int kind = kindOf(e);
        const long number = getI16(e + bytes::element::RecordNumber);
        if (kind < 0 || kind >= 10 || !kinds[kind].bytes || number < 1 || number > kinds[kind].count) return false;
        if (keyAt(kinds[kind].bytes + (number - 1) * kinds[kind].length) != key) return false;
    }
    auto kindAt = [&](std::string_view key) {
        const long e = find(key);
        return e < 0 ? -1 : static_cast<int>(kindOf(element(e)));
    };
    for (long i = 0; i < n; ++i) {
        const std::string_view key = keys[static_cast<size_t>(i)];
        const int kind = kindOf(element(i));
        if (key.size() == 1) {
            if (kind == kCaseOption) return false;
            continue;
        }
        const std::string_view parent = key.substr(0, key.size() - 1);
        if (const int held = kindAt(parent); held >= 0) {
            if (!holds(held, kind)) return false;
            continue;
        }
        // No element: a side of an IF.
        if (kind == kCaseOption || parent.size() < 2 || (parent.back() != '1' && parent.back() != '2')) return false;
        if (kindAt(parent.substr(0, parent.size() - 1)) != kIf) return false;
    }
    return true;
}

}  // namespace tz
