/*
 * RecordFile keeps an entire file of fixed-length records in data_, with records numbered from 1.
 * Reads are served from that memory copy, and each change is written out to the backing store for
 * its byte range. The backing store is a file descriptor, or, once useMemoryFiles has installed a
 * set, a shared byte string per path. A failed write clears inStep_, and a later write then
 * rewrites and truncates the whole file instead of only a range. The observer is told of both the
 * failure and the recovery. An optional index on each record's leading field (a 55-byte key
 * trimmed of blanks, or a 4-byte float) maps each field value to the record numbers that hold it,
 * lowest first.
 */
#include "platform/RecordFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>

namespace tz {

namespace {

// A function-local static, so the hook is built at first use whatever the order of static
// initialisation.
WriteFaultHook& faultHook() {
    static WriteFaultHook hook;
    return hook;
}

}  // namespace

// 0 means no fault; any other value is the errno that the write is made to fail with.
int writeFaultFor(const std::string& path) { return faultHook() ? faultHook()(path) : 0; }

// A negative offset writes at the descriptor's current position, any other offset uses pwrite. The
// loop continues across partial writes, and done counts the bytes written even when the write
// fails part way.
bool writeAllBytes(int fd, const std::string& path, const uint8_t* p, size_t count, long long offset, size_t* done) {
    if (done) *done = 0;
    if (int e = writeFaultFor(path)) {
        errno = e;
        return false;
    }
    while (count > 0) {
        ssize_t w = offset < 0 ? ::write(fd, p, count) : ::pwrite(fd, p, count, static_cast<off_t>(offset));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            // A write that returns 0 would otherwise leave errno unset, so it is reported as out
            // of space.
            if (w == 0) errno = ENOSPC;
            return false;
        }
        p += w;
        count -= static_cast<size_t>(w);
        if (offset >= 0) offset += w;
        if (done) *done += static_cast<size_t>(w);
    }
    return true;
}

void setWriteFaultHook(WriteFaultHook hook) { faultHook() = std::move(hook); }

RecordFile::~RecordFile() { close(); }

bool RecordFile::open(const std::string& path, int recordLength) {
    close();
    reshaped();
    path_ = path;
    recLen_ = recordLength;
    if (!backingOpen(false)) return false;
    if (mem_) {
        data_.assign(mem_->begin(), mem_->end());
    } else {
        struct stat st {};
        if (::fstat(fd_, &st) != 0) {
            backingClose();
            return false;
        }
        data_.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        // The loop reads until the size that fstat reported, and a file that shrank meanwhile ends
        // early at r == 0. The resize then keeps only what was actually read.
        while (got < data_.size()) {
            ssize_t r = ::pread(fd_, data_.data() + got, data_.size() - got, static_cast<off_t>(got));
            if (r < 0 && errno == EINTR) continue;
            if (r < 0) {
                backingClose();
                data_.clear();
                return false;
            }
            if (r == 0) break;
            got += static_cast<size_t>(r);
        }
        data_.resize(got);
    }
    recount();
    open_ = true;
    // The index is built after the record count is known, because reindex walks records 1 to
    // recordCount().
    reindex();
    return true;
}

bool RecordFile::create(const std::string& path, int recordLength) {
    close();
    reshaped();
    path_ = path;
    recLen_ = recordLength;
    open_ = true;  // empty in memory, whatever the disk says
    index_.clear();
    // The backing is opened with truncation, so it matches the empty copy in memory.
    if (!backingOpen(true)) {
        failed(errno);
        return false;
    }
    return true;
}

void RecordFile::close() {
    reshaped();
    if (held_ > 0) {
        // Any depth of nested holds is collapsed to one, so the single release below writes out
        // every pending range before the backing closes.
        held_ = 1;
        releaseWrites();
    }
    backingClose();
    open_ = false;
    inStep_ = true;
    data_.clear();
    recount();
    index_.clear();
    eof_ = false;
    pos_ = 1;
}

bool RecordFile::backingOpen(bool emptied) {
    if (MemoryFiles* files = memoryFiles()) {
        mem_ = files->make(path_);
        if (emptied) mem_->clear();
        return true;
    }
    // SIGXFSZ is ignored, so a write past the file-size limit fails with an error instead of
    // ending the process.
    ignoreFileSizeSignal();
    // A missing file is created empty, with its permissions limited by the umask.
    fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | (emptied ? O_TRUNC : 0), 0666);
    return fd_ >= 0;
}

void RecordFile::backingClose() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    mem_.reset();
}

bool RecordFile::backingTruncate(size_t size) {
    if (mem_) {
        mem_->resize(size);
        return true;
    }
    if (fd_ < 0) {
        errno = EBADF;
        return false;
    }
    return ::ftruncate(fd_, static_cast<off_t>(size)) == 0;
}

bool RecordFile::read(long n, uint8_t* out) {
    // pos_ moves past n even when the read fails, and eof_ records whether the record existed.
    pos_ = n + 1;
    const uint8_t* p = peek(n);
    if (!open_ || !p) {
        eof_ = true;
        return false;
    }
    std::memcpy(out, p, static_cast<size_t>(recLen_));
    eof_ = false;
    return true;
}

bool RecordFile::write(long n, const uint8_t* in) {
    if (!open_ || n < 1 || recLen_ <= 0) return false;
    reshaped();
    // For example, record 3 with records 100 bytes long starts at byte 200.
    size_t off = static_cast<size_t>(n - 1) * static_cast<size_t>(recLen_);
    const long before = recordCount();
    // A rewrite that leaves the leading field as it was (a record moved
    // sideways) keeps its place in the index.
    const bool reindexed = leading_ != Leading::None && !(n <= before && sameLeading(data_.data() + off, in));
    // indexRemove reads the key from the record's current bytes, so it has to run before the
    // memcpy overwrites them.
    if (reindexed && n <= before) indexRemove(n);
    if (off + static_cast<size_t>(recLen_) > data_.size()) {
        data_.resize(off + static_cast<size_t>(recLen_), 0);
        recount();
    }
    std::memcpy(data_.data() + off, in, static_cast<size_t>(recLen_));
    if (reindexed) {
        // A write past the end makes whole records of what lay between (zeros,
        // or the bytes of a record cut short) as well as its own.
        for (long i = before + 1; i < n; ++i) indexAdd(i);
        // For example, with 5 records a write to record 8 indexes records 6, 7 and 8.
        indexAdd(n);
    }
    pos_ = n + 1;
    return changed(off, static_cast<size_t>(recLen_));
}

bool RecordFile::writeSideways(long n, const uint8_t* in) {
    // A closed file, or a record number outside the file, goes through write, which rejects or
    // grows it as usual.
    if (!open_ || n < 1 || n > recordCount()) return write(n, in);
    const size_t off = static_cast<size_t>(n - 1) * static_cast<size_t>(recLen_);
    // A record whose leading field changes is no sideways rewrite.
    if (!sameLeading(data_.data() + off, in)) return write(n, in);
    // The index is left alone: the leading field is unchanged, so every holder list stays correct.
    std::memcpy(data_.data() + off, in, static_cast<size_t>(recLen_));
    pos_ = n + 1;
    return changed(off, static_cast<size_t>(recLen_));
}

// Starts from the current record, or from zeros when there is none. A float that would not fit
// entirely inside the record is skipped; for example, with records of 20 bytes an offset of 16
// fits and an offset of 18 does not.
bool RecordFile::writeFloatsCopied(long n, size_t at1, float v1, size_t at2, float v2) {
    const size_t length = static_cast<size_t>(recLen_);
    std::vector<uint8_t> bytes(length, 0);
    if (const uint8_t* now = peek(n)) std::memcpy(bytes.data(), now, length);
    if (at1 <= length && length - at1 >= 4) storeFloat(bytes.data() + at1, v1);
    if (at2 <= length && length - at2 >= 4) storeFloat(bytes.data() + at2, v2);
    return writeSideways(n, bytes.data());
}

bool RecordFile::changedOnDisk(size_t off, size_t count) {
    // After an earlier failure the disk state is unknown, so a single range cannot be trusted and
    // the whole file is rewritten.
    if (!inStep_) return bringDiskInStep();
    if (writeOut(off, count)) return true;
    failed(errno);
    return false;
}

bool RecordFile::sameLeading(const uint8_t* a, const uint8_t* b) const {
    switch (leading_) {
        // Raw bytes are compared, blanks included, so keys that differ only in padding count as
        // different here even though indexKey trims them.
        case Leading::Key55: return recLen_ >= 55 && std::memcmp(a, b, 55) == 0;
        case Leading::Float32: return recLen_ >= 4 && std::memcmp(a, b, 4) == 0;
        case Leading::None: return true;
    }
    return false;
}

bool RecordFile::assign(const uint8_t* bytes, size_t size) {
    if (!open_ || recLen_ <= 0) return false;
    reshaped();
    const size_t len = static_cast<size_t>(recLen_);
    // Only whole records are taken; for example, 25 bytes with records 10 bytes long keep 20.
    size = size / len * len;
    const size_t old = data_.size();
    const size_t common = std::min(old, size) / len * len;
    // The records that differ, each moved in the index only when its leading
    // field differs.
    size_t from = common, to = 0;
    // Only the records that differ are copied and re-indexed, and from and to grow to span them
    // for a single write afterwards.
    for (size_t off = 0; off < common; off += len) {
        if (std::memcmp(data_.data() + off, bytes + off, len) == 0) continue;
        const long n = static_cast<long>(off / len) + 1;
        const bool reindexed = leading_ != Leading::None && !sameLeading(data_.data() + off, bytes + off);
        if (reindexed) indexRemove(n);
        std::memcpy(data_.data() + off, bytes + off, len);
        if (reindexed) indexAdd(n);
        from = std::min(from, off);
        to = off + len;
    }
    // Records beyond the new end leave the index now, while their bytes are still in data_ for
    // indexRemove to read.
    if (old > common && leading_ != Leading::None)
        for (long n = static_cast<long>(common / len) + 1; n <= static_cast<long>(old / len); ++n) indexRemove(n);
    data_.resize(size);
    recount();
    if (size > common) {
        std::memcpy(data_.data() + common, bytes + common, size - common);
        if (common == 0)
            reindex();  // the whole file is new: one build of the index
        else if (leading_ != Leading::None)
            for (long n = static_cast<long>(common / len) + 1; n <= static_cast<long>(size / len); ++n) indexAdd(n);
        from = std::min(from, common);
        to = size;
    }
    // A file that was longer (or held a record cut short) is cut to the new
    // length on disk too.
    if (old != size) {
        // After an earlier failure, bringDiskInStep writes and truncates everything, which covers
        // this change too.
        if (!inStep_) return bringDiskInStep();
        if (!backingTruncate(size)) {
            failed(errno);
            return false;
        }
    }
    // When nothing differed, from stays at or after to and no write is made; a file that only
    // shrank has already been truncated above.
    return from >= to || changed(from, to - from);
}

void RecordFile::indexBy(Leading field) {
    leading_ = field;
    // Records shorter than this width cannot be indexed; indexKey rejects them.
    leadingWidth_ = field == Leading::Key55 ? 55 : field == Leading::Float32 ? 4 : 0;
    reindex();
}

// The view returned for a float points into room, so it lives only as long as the caller's buffer.
// That is why indexAdd copies it into a std::string before storing it. An all-blank key trims to
// an empty view, which is still indexed.
bool RecordFile::indexKey(const uint8_t* rec, char (&room)[4], std::string_view& key) const {
    if (!rec) return false;
    if (leading_ == Leading::Key55) {
        size_t b = 0, e = 55;
        if (recLen_ < 55) return false;
        while (b < e && rec[b] == ' ') ++b;
        while (e > b && rec[e - 1] == ' ') --e;
        key = std::string_view(reinterpret_cast<const char*>(rec) + b, e - b);
        return true;
    }
    if (leading_ == Leading::Float32) {
        if (recLen_ < 4) return false;
        float v;
        std::memcpy(&v, rec, 4);
        // NaN equals nothing, so a NaN record is left out of the index.
        if (std::isnan(v)) return false;
        if (v == 0) v = 0;  // -0 equals +0
        std::memcpy(room, &v, 4);
        key = std::string_view(room, 4);
        return true;
    }
    return false;
}

void RecordFile::indexAdd(long n) {
    char room[4];
    std::string_view key;
    if (!indexKey(peek(n), room, key)) return;
    auto it = index_.find(key);
    if (it == index_.end()) {
        index_.emplace(std::string(key), Holders{n, {}});
        return;
    }
    Holders& at = it->second;
    // The lowest number always stays in first and the rest are kept sorted; for example, first 5
    // with more {9}, adding 3, gives first 3 and more {5, 9}.
    if (n < at.first) std::swap(n, at.first);
    at.more.insert(std::upper_bound(at.more.begin(), at.more.end(), n), n);
}

void RecordFile::indexRemove(long n) {
    char room[4];
    std::string_view key;
    if (!indexKey(peek(n), room, key)) return;
    const auto it = index_.find(key);
    if (it == index_.end()) return;
    Holders& at = it->second;
    // When the lowest holder goes, the next one in sorted order takes its place, and the entry
    // disappears with its last holder.
    if (at.first == n) {
        if (at.more.empty()) {
            index_.erase(it);
            return;
        }
        at.first = at.more.front();
        at.more.erase(at.more.begin());
        return;
    }
    const auto pos = std::lower_bound(at.more.begin(), at.more.end(), n);
    if (pos != at.more.end() && *pos == n) at.more.erase(pos);
}

void RecordFile::reindex() {
    index_.clear();
    if (leading_ == Leading::None) return;
    const long count = recordCount();
    index_.reserve(static_cast<size_t>(count));
    // Records in ascending order: each joins the end of its field's list.
    char room[4];
    std::string_view key;
    for (long n = 1; n <= count; ++n) {
        if (!indexKey(peek(n), room, key)) continue;
        auto it = index_.find(key);
        if (it == index_.end()) index_.emplace(std::string(key), Holders{n, {}});
        else it->second.more.push_back(n);
    }
}

// The key must already be trimmed of blanks. The result is 0 when the file is not indexed by key
// or no record holds that key.
long RecordFile::firstWithKey(std::string_view trimmedKey) const {
    if (leading_ != Leading::Key55) return 0;
    const auto it = index_.find(trimmedKey);
    return it == index_.end() ? 0 : it->second.first;
}

long RecordFile::firstWithValue(double value) const {
    if (leading_ != Leading::Float32 || std::isnan(value)) return 0;
    // Values beyond float range are rejected before the cast, which would otherwise overflow.
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX) return 0;
    float v = static_cast<float>(value);
    // The value must round-trip exactly through float; for example, the double 0.1 does not, so it
    // finds nothing.
    if (static_cast<double>(v) != value) return 0;  // no float holds it
    if (v == 0) v = 0;
    const auto it = index_.find(std::string_view(reinterpret_cast<const char*>(&v), 4));
    return it == index_.end() ? 0 : it->second.first;
}

bool RecordFile::releaseWrites() {
    // Only the outermost release writes: each nested hold just lowers the count.
    if (held_ == 0 || --held_ > 0) return true;
    // A file cut shorter while held has nothing to write past its end.
    const size_t to = std::min(heldTo_, data_.size()), from = std::min(heldFrom_, to);
    heldFrom_ = heldTo_ = 0;
    if (!open_ || from == to) return true;
    if (!inStep_) return bringDiskInStep();
    if (writeOut(from, to - from)) return true;
    failed(errno);
    return false;
}

bool RecordFile::writeOut(size_t offset, size_t count) {
    if (mem_) {
        // The fault hook applies to memory files too, so failures can be produced without a disk.
        if (int e = writeFaultFor(path_)) {
            errno = e;
            return false;
        }
        if (mem_->size() < offset + count) mem_->resize(offset + count);  // a gap reads as zeros, as on disk
        std::memcpy(mem_->data() + offset, data_.data() + offset, count);
        return true;
    }
    return writeAllBytes(fd_, path_, data_.data() + offset, count, static_cast<long long>(offset));
}

// The whole copy in memory onto the disk, the file cut to its length.
bool RecordFile::bringDiskInStep() {
    // A backing that was closed is reopened first; if that fails, the check below reports it.
    if (fd_ < 0 && !mem_) backingOpen(false);
    if ((fd_ < 0 && !mem_) || !writeOut(0, data_.size()) || !backingTruncate(data_.size())) {
        failed(errno);
        return false;
    }
    inStep_ = true;
    if (observer_) observer_->diskBackInStep(*this);
    return true;
}

void RecordFile::failed(int error) {
    // From now on every write rewrites the whole file, until bringDiskInStep succeeds.
    inStep_ = false;
    if (observer_) observer_->diskWriteFailed(*this, error);
}

namespace {
MemoryFiles* memoryInUse = nullptr;
}  // namespace

void useMemoryFiles(MemoryFiles* files) { memoryInUse = files; }
MemoryFiles* memoryFiles() { return memoryInUse; }

MemoryFiles::Bytes MemoryFiles::find(const std::string& path) const {
    const auto it = names_.find(path);
    return it == names_.end() ? nullptr : it->second;
}

MemoryFiles::Bytes MemoryFiles::make(const std::string& path) {
    Bytes& at = names_[path];
    // The buffer is shared, so every RecordFile opened on the same path sees the same bytes.
    if (!at) at = std::make_shared<std::string>();
    return at;
}

void MemoryFiles::replace(const std::string& path, std::string bytes) {
    // A fresh buffer replaces the old one under this name, and files that already hold the old one
    // keep it.
    names_[path] = std::make_shared<std::string>(std::move(bytes));
}

bool MemoryFiles::remove(const std::string& path) { return names_.erase(path) > 0; }

bool deleteFile(const std::string& path) {
    if (MemoryFiles* files = memoryFiles()) return files->remove(path);
    std::error_code ec;
    // False when nothing existed at the path, or when removal failed.
    return std::filesystem::remove(path, ec) && !ec;
}

bool fileExists(const std::string& path) {
    if (MemoryFiles* files = memoryFiles()) return files->find(path) != nullptr;
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool readWholeFile(const std::string& path, std::string& out) {
    if (MemoryFiles* files = memoryFiles()) {
        const MemoryFiles::Bytes bytes = files->find(path);
        if (bytes) out = *bytes;
        return bytes != nullptr;
    }
    // O_NONBLOCK keeps the open from waiting on a FIFO or device, and the S_ISREG check below
    // refuses anything that is not a regular file.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    std::string text;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) text.reserve(static_cast<size_t>(st.st_size));
    char chunk[65536];
    while (ok) {
        const ssize_t r = ::read(fd, chunk, sizeof chunk);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) {
            // A read of 0 is the normal end; a negative result is an error, and out is then left
            // as it was.
            ok = r == 0;
            break;
        }
        text.append(chunk, static_cast<size_t>(r));
    }
    ::close(fd);
    if (ok) out = std::move(text);
    return ok;
}

void ignoreFileSizeSignal() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
}

}  // namespace tz
