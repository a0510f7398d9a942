#pragma once
// Random-access files of fixed-length records, numbered from 1.
// Every write goes to the file at once; a copy of the file's bytes is kept
// in memory for reading. The copy in memory is the one that counts: a write
// the disk refuses is kept there, the file is marked out of step, and the next
// write puts the whole copy back on disk, so the two agree again as soon as the
// disk takes writes again.
#include <cstdint>
#include <functional>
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
    bool readNext(uint8_t* out) { return read(pos_, out); }
    // Writes record n (n = count + 1 appends). Position := n + 1. The record is
    // kept in memory in any case; false when the disk did not take it.
    bool write(long n, const uint8_t* in);
    bool writeNext(const uint8_t* in) { return write(pos_, in); }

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
    long recordCount() const { return recLen_ > 0 ? length() / recLen_ : 0; }
    long position() const { return pos_; }
    void setPosition(long n) { pos_ = n; }
    bool eof() const { return eof_; }
    // Direct view of record n's bytes (nullptr if there is none); no side effects.
    const uint8_t* peek(long n) const;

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
    bool writeOut(size_t offset, size_t count);
    bool bringDiskInStep();
    void failed(int error);
    // The index's key of a record's bytes; false when the record has none
    // (a float that is not a number equals nothing).
    bool indexKey(const uint8_t* rec, std::string& key) const;
    void indexAdd(long n);
    void indexRemove(long n);
    void reindex();

    int fd_ = -1;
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
    // Leading field -> record numbers holding it, ascending.
    std::unordered_map<std::string, std::vector<long>> index_;
};

// Removes a file; false when it does not exist or cannot be removed.
bool deleteFile(const std::string& path);
bool fileExists(const std::string& path);
// Reads a whole file; false if it cannot be read.
bool readWholeFile(const std::string& path, std::string& out);
// Writes the text to a temporary file in the same folder and renames it over
// the target, so a failure leaves the old file whole; after the rename the
// folder is synced, so a save that succeeded lasts through a crash. A
// symbolic link is written through: the file it names (at the end of a chain
// of links) is replaced, or made when it is not there, and the link stays.
// A file the user may not write by its permissions is left as it is and the
// save fails; for the superuser that is a file nobody may write. The new file
// keeps the old one's owner, group and permissions; a new one gets read and
// write for all less the umask. Where the old file cannot be replaced by an
// equal one (it has other names, it belongs to another user or to a group the
// user is not in, or the folder takes no new file) the text is written into
// the file itself; a write there that fails part-way puts the old bytes back
// (see writeInPlace). The temporary file is locked while it is written;
// temporary files of saves that died (no lock on them) are removed from that
// folder first, and only files under the names this program gives them.
// With `durable` false nothing is synced: the file is still replaced whole or
// not at all, but a crash may lose the new text (for copies the program can do
// without, such as the undo snapshot).
bool writeFileAtomically(const std::string& path, const std::string& bytes, bool durable = true);

// Test seam: while set, every write of file bytes (records and whole files)
// asks the hook first, with the path written to; a non-zero answer fails the
// write with that error number, as a full disk would. The sync of a folder
// after a save's rename asks too, with the folder's path. Empty by default.
using WriteFaultHook = std::function<int(const std::string& path)>;
void setWriteFaultHook(WriteFaultHook hook);

}  // namespace tz
