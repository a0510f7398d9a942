#pragma once
// Scoped holds on the shared record buffers and file positions of the work
// files, for procedures that read and rewrite records on their way but must
// leave the caller's selection and buffers as they found them.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "state/Context.h"
#include "state/WorkFiles.h"

namespace tz {

// Holds the buffer and the position of each of the given files. When the hold
// ends (restore(), or the end of its scope) each of them stands where it stood
// and its buffer holds what it held: a buffer that held the record just
// before its file's position (the record last read or written there) is read
// again from the file, since that record may have been rewritten in place
// meanwhile; any other buffer is put back as it was. release() ends the hold
// and keeps what the scope left.
class BufferHold {
public:
    BufferHold(WorkFiles& s, std::initializer_list<FileNo> files);
    ~BufferHold() { restore(); }
    BufferHold(const BufferHold&) = delete;
    BufferHold& operator=(const BufferHold&) = delete;

    void restore();
    void release() { held_.clear(); }

private:
    struct Held {
        FileNo file;
        long position;
        bool current;  // the buffer held the record just before the position
        std::array<uint8_t, 300> bytes;
    };
    WorkFiles& s_;
    std::vector<Held> held_;
};

// The selection: ElementBuffer and the position of "gener.DAT". A scan that
// finds nothing, or a store that must not move the selection, leaves it where
// it was; one that selects what it found releases the guard.
class SelectionGuard : public BufferHold {
public:
    explicit SelectionGuard(Context& c) : BufferHold(c.store, {F_GENER}) {}
};

}  // namespace tz
