#pragma once
// Helpers for the walks over every element in reading order (the listing and
// the code): fast trimming of blank-padded fields, the first record of each
// key without a node per key, and a trail of the reads that leaves the work
// files' buffers as reads one by one would.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include "state/WorkFiles.h"

namespace tz {

// The text without the blanks (code 32) at either end; padded fields end in
// long runs of blanks, which are passed eight at a time.
inline std::string_view TrimmedView(std::string_view s) {
    static constexpr char kEight[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    size_t a = 0, e = s.size();
    while (e - a >= 8 && std::memcmp(s.data() + e - 8, kEight, 8) == 0) e -= 8;
    while (e > a && s[e - 1] == ' ') --e;
    while (a < e && s[a] == ' ') ++a;
    return s.substr(a, e - a);
}

// Trimmed key -> the first (lowest) record number holding it, in one block of
// memory. The keys are views: what they point into must outlive the table.
class FirstRecordByKey {
public:
    explicit FirstRecordByKey(size_t keys) {
        size_t n = 16;
        while (n < keys * 2) n *= 2;
        slots_.resize(n);
    }
    // Records the key's record unless the key already has one.
    void add(std::string_view key, long record) {
        Slot& s = find(key);
        if (s.record == 0) s = Slot{key, record};
    }
    // 0 when no record holds the key.
    long at(std::string_view key) const { return const_cast<FirstRecordByKey*>(this)->find(key).record; }

private:
    struct Slot {
        std::string_view key;
        long record = 0;
    };
    Slot& find(std::string_view key) {
        const size_t mask = slots_.size() - 1;
        for (size_t i = std::hash<std::string_view>{}(key) & mask;; i = (i + 1) & mask)
            if (slots_[i].record == 0 || slots_[i].key == key) return slots_[i];
    }
    std::vector<Slot> slots_;
};

// Orders 55-byte key fields by character code, as their texts compare.
struct KeyFieldLess {
    bool operator()(const char* a, const char* b) const {
        // The first eight characters decide most comparisons at once.
        uint64_t x, y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y) {
            x = __builtin_bswap64(x);
            y = __builtin_bswap64(y);
            return x < y;
        }
        return std::memcmp(a + 8, b + 8, 47) < 0;
    }
};

// The reads of the work files a walk makes, kept as the last read of each
// file: the walk reads the records' bytes in place, and afterwards every
// file's buffer, position and end-of-file mark are left as the reads one by
// one would have left them.
class ReadTrail {
public:
    explicit ReadTrail(WorkFiles& w) : w_(w) {}
    // Notes a read of record n of f; the record's bytes, null when it does not exist.
    const uint8_t* read(FileNo f, long n) {
        LastRead& l = last_.at(static_cast<size_t>(f));
        l.tried = n;
        l.any = true;
        const uint8_t* p = w_.peek(f, n);
        if (p) l.found = n;
        return p;
    }
    // Makes the last reads for real: the last that found its record, then a
    // later one that did not.
    void settle() {
        for (size_t f = 0; f < last_.size(); ++f) {
            const LastRead& l = last_[f];
            if (!l.any) continue;
            if (l.found > 0) w_.get(static_cast<FileNo>(f), l.found);
            if (l.tried != l.found) w_.get(static_cast<FileNo>(f), l.tried);
            last_[f] = LastRead{};
        }
    }
    // The last reads noted so far; a walk whose reads are known without
    // making them takes them over, to be settled the same way.
    const LastReads& reads() const { return last_; }
    void takeOver(const LastReads& reads) { last_ = reads; }

private:
    WorkFiles& w_;
    LastReads last_{};
};

}  // namespace tz
