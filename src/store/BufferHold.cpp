/*
 * Saves each given work file's buffer and position; restore() puts the position back and refills
 * the buffer, reading the record before the position again when the buffer matched it.
 */
#include "store/BufferHold.h"

#include <algorithm>

namespace tz {

static_assert(ProcessRecord::Length <= 300, "a held buffer's bytes fit its array");

BufferHold::BufferHold(WorkFiles& s, std::initializer_list<FileNo> files) : s_(s) {
    held_.reserve(files.size());
    for (FileNo f : files) {
        Held& h = held_.emplace_back();
        h.file = f;
        h.position = s.position(f);
        s.bufferToBytes(f, h.bytes.data());
        // At position 1 or below no record precedes, so the buffer counts as not current.
        const uint8_t* record = h.position > 1 ? s.peek(f, h.position - 1) : nullptr;
        h.current = record && std::equal(record, record + workFileRecordLength(f), h.bytes.begin());
    }
}

void BufferHold::restore() {
    for (const Held& h : held_) {
        const uint8_t* record = h.current ? s_.peek(h.file, h.position - 1) : nullptr;
        s_.bytesToBuffer(h.file, record ? record : h.bytes.data());
        s_.setPosition(h.file, h.position);
    }
    // Emptied so the destructor's later restore() changes nothing.
    held_.clear();
}

}  // namespace tz
