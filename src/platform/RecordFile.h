#pragma once
// Random-access files of fixed-length records, numbered from 1.
// Every write goes to the file at once; a copy of the file's bytes is kept
// in memory for reading, and the two never disagree.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace tz {

class RecordFile {
public:
    RecordFile() = default;
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Opens for random access, creating a missing file. Position becomes 1.
    bool open(const std::string& path, int recordLength);
    void close();
    bool isOpen() const { return fp_ != nullptr; }
    const std::string& path() const { return path_; }
    int recordLength() const { return recLen_; }

    // Reads record n into out (recordLength bytes). A read with no whole
    // record at n sets end of file and leaves out unchanged. Position := n + 1.
    bool read(long n, uint8_t* out);
    bool readNext(uint8_t* out) { return read(pos_, out); }
    // Writes record n (n = count + 1 appends). Position := n + 1.
    bool write(long n, const uint8_t* in);
    bool writeNext(const uint8_t* in) { return write(pos_, in); }

    long length() const { return static_cast<long>(data_.size()); }
    long recordCount() const { return recLen_ > 0 ? length() / recLen_ : 0; }
    long position() const { return pos_; }
    void setPosition(long n) { pos_ = n; }
    bool eof() const { return eof_; }
    // Direct view of record n's bytes (nullptr if there is none); no side effects.
    const uint8_t* peek(long n) const;

private:
    std::FILE* fp_ = nullptr;
    std::string path_;
    int recLen_ = 0;
    long pos_ = 1;
    bool eof_ = false;
    std::vector<uint8_t> data_;
};

// Removes a file; false when it does not exist or cannot be removed.
bool deleteFile(const std::string& path);
bool fileExists(const std::string& path);
// Reads a whole file; false if it cannot be read.
bool readWholeFile(const std::string& path, std::string& out);
// Writes the text to a temporary file in the same folder and renames it over
// the target, so a failure leaves the old file whole.
bool writeFileAtomically(const std::string& path, const std::string& bytes);
// Copies a file by the same atomic replacement.
bool copyFileAtomically(const std::string& from, const std::string& to);

}  // namespace tz
