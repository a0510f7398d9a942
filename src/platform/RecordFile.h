#pragma once
// Random-access files of fixed-length records, numbered from 1.
// Every write goes to the file at once; a copy of the file's bytes is kept
// in memory for reading. The copy in memory is the one that counts: a write
// the disk refuses is kept there, the file is marked out of step, and the next
// write puts the whole copy back on disk, so the two agree again as soon as the
// disk takes writes again.
// The files may live in memory instead of on the disk (MemoryFiles below):
// the records, their bytes and the refusals the write fault hook asks for are
// the same; only the disk is not touched.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tz {

class RecordFile {
public:
    // Told of every write the disk refuses, and when the file is whole on
    // disk again after one.
    class Observer {
    public:
        virtual void diskWriteFailed(const RecordFile& file, int error) = 0;
        virtual void diskBackInStep(const RecordFile& file) = 0;

    protected:
        ~Observer() = default;
    };

    RecordFile() = default;
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Opens for random access, creating a missing file. Position becomes 1.
    bool open(const std::string& path, int recordLength);
    // Opens the file emptied (created when missing). When the disk refuses,
    // the file is still open, empty and out of step, and the observer is told.
    bool create(const std::string& path, int recordLength);
    void close();
    bool isOpen() const { return open_; }
    const std::string& path() const { return path_; }
    int recordLength() const { return recLen_; }
    // False while the file on disk lags behind the copy in memory.
    bool inStep() const { return inStep_; }
    void setObserver(Observer* o) { observer_ = o; }

    // Reads record n into out (recordLength bytes). A read with no whole
    // record at n sets end of file and leaves out unchanged. Position := n + 1.
    bool read(long n, uint8_t* out);
    // Writes record n (n = count + 1 appends). Position := n + 1. The record is
    // kept in memory in any case; false when the disk did not take it.
    bool write(long n, const uint8_t* in);
    // Rewrites record n, which exists already, with bytes that differ from
    // it only in fields a layout moves sideways: as write, but the shape
    // stays as it was. A write past the end or of another leading field is
    // made as by write.
    bool writeSideways(long n, const uint8_t* in);
    // writeSideways of record n as it stands with the float at `at1` set to
    // v1 and the one at `at2` to v2 (the same field twice for one), made in
    // place: where the record is there and both fields lie past its leading
    // field, nothing is copied or compared. Any other write is made as
    // writeSideways makes it (a record that is not there taken as zeros, a
    // field that does not fit in a record left out).
    bool writeFloatsSideways(long n, size_t at1, float v1, size_t at2, float v2) {
        const size_t length = static_cast<size_t>(recLen_);
        if (!(open_ && n >= 1 && n <= count_ && at1 >= leadingWidth_ && at2 >= leadingWidth_ && at1 + 4 <= length &&
              at2 + 4 <= length))
            return writeFloatsCopied(n, at1, v1, at2, v2);
        const size_t off = static_cast<size_t>(n - 1) * length;
        uint8_t* rec = data_.data() + off;
        storeFloat(rec + at1, v1);
        storeFloat(rec + at2, v2);
        pos_ = n + 1;
        return changed(off, length);
    }
    // A number that changes with every open, close, write and assign that is
    // not a sideways rewrite, and is never used for another file or another
    // time (0: none yet). While it stays, the records hold what they held
    // but for their sideways fields.
    uint64_t shape() const { return shape_; }
    // Makes the file hold exactly `size` bytes (whole records) of `bytes`:
    // only the records that differ are written, and the file is cut when it
    // was longer. Position and end of file stay as they were. False when the
    // disk did not take it (the bytes are kept in memory as by write).
    bool assign(const uint8_t* bytes, size_t size);

    // While held, writes change the copy in memory only; the last release
    // puts every byte they changed on the disk in one write (or the whole
    // copy, while the file is out of step), and tells a refusal as a write
    // would. Holds nest; closing the file releases them all.
    void holdWrites() { ++held_; }
    bool releaseWrites();

    // Room in memory for `records` records, so that a file filled record by
    // record is not copied as it grows. Changes nothing else.
    void reserve(long records) {
        if (records > 0 && recLen_ > 0) data_.reserve(static_cast<size_t>(records) * static_cast<size_t>(recLen_));
    }

    long length() const { return static_cast<long>(data_.size()); }
    long recordCount() const { return count_; }
    long position() const { return pos_; }
    void setPosition(long n) { pos_ = n; }
    // Position 1 and end of file clear, as a file just opened.
    void rewind() {
        pos_ = 1;
        eof_ = false;
    }
    bool eof() const { return eof_; }
    // Direct view of record n's bytes (nullptr if there is none); no side effects.
    const uint8_t* peek(long n) const {
        if (n < 1 || n > count_) return nullptr;
        return data_.data() + static_cast<size_t>(n - 1) * static_cast<size_t>(recLen_);
    }

    // An index of the records by the field they start with, kept exact through
    // every open, write and close, so that a lookup by that field costs the
    // same on a chart of ten thousand elements as on one of ten.
    enum class Leading {
        None,
        Key55,    // a 55-byte key, compared without blanks at either end
        Float32,  // a 4-byte float, compared by value
    };
    // Chooses the field (None drops the index); the records held are indexed at once.
    void indexBy(Leading field);
    // The first record (lowest number) whose leading key, without blanks at
    // either end, is `trimmedKey`; 0 when there is none. Key55 files only.
    long firstWithKey(std::string_view trimmedKey) const;
    // The first record whose leading float equals `value`; 0 when there is
    // none (never for a value that is not a number). Float32 files only.
    long firstWithValue(double value) const;

private:
    // The file behind the copy in memory: a file on disk (fd_) or one held in
    // memory (mem_). Each answers as a file on disk does.
    bool backingOpen(bool emptied);
    void backingClose();
    bool backingTruncate(size_t size);
    bool writeOut(size_t offset, size_t count);
    // Puts bytes just changed in memory on the disk (or notes them while held).
    bool changed(size_t offset, size_t count) {
        if (held_ == 0) return changedOnDisk(offset, count);
        // While held, the range to put on the disk at the release grows.
        if (heldFrom_ == heldTo_) heldFrom_ = heldTo_ = offset;
        heldFrom_ = std::min(heldFrom_, offset);
        heldTo_ = std::max(heldTo_, offset + count);
        return true;
    }
    bool changedOnDisk(size_t offset, size_t count);
    bool writeFloatsCopied(long n, size_t at1, float v1, size_t at2, float v2);
    // A float field's bytes, little-endian as the records hold them.
    static void storeFloat(uint8_t* p, float v) {
        const uint32_t u = std::bit_cast<uint32_t>(v);
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(p, &u, 4);
        } else {
            for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
        }
    }
    bool sameLeading(const uint8_t* a, const uint8_t* b) const;
    bool bringDiskInStep();
    void failed(int error);
    // The index's key of a record's bytes; false when the record has none
    // (a float that is not a number equals nothing).
    // `room` holds a float's bytes when the key is one.
    bool indexKey(const uint8_t* rec, char (&room)[4], std::string_view& key) const;
    void indexAdd(long n);
    void indexRemove(long n);
    void reindex();

    void reshaped() { shape_ = ++lastShape_; }
    // The whole records the bytes hold, counted again whenever their length
    // or the record length changes.
    void recount() { count_ = recLen_ > 0 ? static_cast<long>(data_.size()) / recLen_ : 0; }
    long count_ = 0;
    static inline uint64_t lastShape_ = 0;
    uint64_t shape_ = 0;

    int fd_ = -1;
    std::shared_ptr<std::string> mem_;
    bool open_ = false;
    bool inStep_ = true;
    Observer* observer_ = nullptr;
    std::string path_;
    int recLen_ = 0;
    long pos_ = 1;
    bool eof_ = false;
    std::vector<uint8_t> data_;
    int held_ = 0;
    size_t heldFrom_ = 0, heldTo_ = 0;  // the bytes changed while held
    Leading leading_ = Leading::None;
    size_t leadingWidth_ = 0;  // its bytes: a sideways rewrite leaves them as they are
    // Leading field -> record numbers holding it: the lowest, then the
    // others ascending (most fields are held by one record, which then needs
    // no list of its own).
    struct Holders {
        long first = 0;
        std::vector<long> more;
    };
    struct KeyHash {
        using is_transparent = void;
        size_t operator()(std::string_view k) const { return std::hash<std::string_view>{}(k); }
    };
    std::unordered_map<std::string, Holders, KeyHash, std::equal_to<>> index_;
};

// Files held in memory, by path, for a run that must not touch the disk (a
// fuzz target that runs a conversion a million times). A name leads to its
// bytes as a folder entry leads to a file: a file removed or replaced (a save
// renames a new file over the name) while a RecordFile has it open stays that
// RecordFile's, unnamed, as an open file on disk does. Folders are not kept:
// any path can name a file. Saves make no save copies and no lock, as nothing
// else can reach these files.
class MemoryFiles {
public:
    using Bytes = std::shared_ptr<std::string>;
    // The file the path names; null when there is none.
    Bytes find(const std::string& path) const;
    // The file the path names, made empty when there is none.
    Bytes make(const std::string& path);
    // A new file with these bytes takes the name.
    void replace(const std::string& path, std::string bytes);
    // False when there was no such file.
    bool remove(const std::string& path);
    void clear() { names_.clear(); }
    const std::unordered_map<std::string, Bytes>& names() const { return names_; }

private:
    std::unordered_map<std::string, Bytes> names_;
};

// While set, every file the functions of this layer and writeFileAtomically
// open, read, write, remove or look for lives in `files` instead of on the
// disk; null (the program's way) goes back to the disk. Files open at a
// switch stay where they were opened.
void useMemoryFiles(MemoryFiles* files);
MemoryFiles* memoryFiles();

// Removes a file; false when it does not exist or cannot be removed.
bool deleteFile(const std::string& path);
bool fileExists(const std::string& path);
// Reads a whole regular file; false if it cannot be read or is no regular
// file (a FIFO, a device, a folder): it is opened without waiting for a
// writer, looked at, and only then read.
bool readWholeFile(const std::string& path, std::string& out);
// Test seam: while set, every write of file bytes (records and whole files)
// asks the hook first, with the path written to; a non-zero answer fails the
// write with that error number, as a full disk would. The sync of a folder
// by a save (after its rename, after a save copy is written or removed) asks
// too, with the folder's path. Empty by default.
using WriteFaultHook = std::function<int(const std::string& path)>;
void setWriteFaultHook(WriteFaultHook hook);
// The hook's answer for a write to `path`: 0, or the error to fail it with.
int writeFaultFor(const std::string& path);

// Writes all `count` bytes at `offset` (at the file's position when offset is
// negative), asking the hook first; false with errno set when the disk
// refuses. `done`, when given, counts the bytes that did reach the file.
bool writeAllBytes(int fd, const std::string& path, const uint8_t* p, size_t count, long long offset,
                   size_t* done = nullptr);

// A write past the file-size limit fails with EFBIG instead of ending the
// program, so that a save under the limit fails as a full disk would. Every
// opening of a record file and every save makes sure of it.
void ignoreFileSizeSignal();

}  // namespace tz
