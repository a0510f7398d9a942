#include "platform/RecordFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tz {

namespace {

WriteFaultHook& faultHook() {
    static WriteFaultHook hook;
    return hook;
}

// The test seam's answer for a write to `path`: 0, or the error it fails with.
int faultFor(const std::string& path) { return faultHook() ? faultHook()(path) : 0; }

// Writes all `count` bytes at `offset` (at the file's position when offset is
// negative); false with errno set when the disk refuses. `done`, when given,
// counts the bytes that did reach the file.
bool writeAll(int fd, const std::string& path, const uint8_t* p, size_t count, long long offset,
              size_t* done = nullptr) {
    if (done) *done = 0;
    if (int e = faultFor(path)) {
        errno = e;
        return false;
    }
    while (count > 0) {
        ssize_t w = offset < 0 ? ::write(fd, p, count) : ::pwrite(fd, p, count, static_cast<off_t>(offset));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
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

}  // namespace

void setWriteFaultHook(WriteFaultHook hook) { faultHook() = std::move(hook); }

RecordFile::~RecordFile() { close(); }

bool RecordFile::open(const std::string& path, int recordLength) {
    close();
    path_ = path;
    recLen_ = recordLength;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return false;
    }
    data_.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < data_.size()) {
        ssize_t r = ::pread(fd, data_.data() + got, data_.size() - got, static_cast<off_t>(got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) {
            ::close(fd);
            data_.clear();
            return false;
        }
        if (r == 0) break;
        got += static_cast<size_t>(r);
    }
    data_.resize(got);
    fd_ = fd;
    open_ = true;
    reindex();
    return true;
}

bool RecordFile::create(const std::string& path, int recordLength) {
    close();
    path_ = path;
    recLen_ = recordLength;
    open_ = true;  // empty in memory, whatever the disk says
    index_.clear();
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        failed(errno);
        return false;
    }
    return true;
}

void RecordFile::close() {
    if (held_ > 0) {
        held_ = 1;
        releaseWrites();
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    open_ = false;
    inStep_ = true;
    data_.clear();
    index_.clear();
    eof_ = false;
    pos_ = 1;
}

const uint8_t* RecordFile::peek(long n) const {
    if (n < 1 || recLen_ <= 0) return nullptr;
    size_t off = static_cast<size_t>(n - 1) * static_cast<size_t>(recLen_);
    if (off + static_cast<size_t>(recLen_) > data_.size()) return nullptr;
    return data_.data() + off;
}

bool RecordFile::read(long n, uint8_t* out) {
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
    size_t off = static_cast<size_t>(n - 1) * static_cast<size_t>(recLen_);
    const long before = recordCount();
    if (leading_ != Leading::None && n <= before) indexRemove(n);
    if (off + static_cast<size_t>(recLen_) > data_.size()) data_.resize(off + static_cast<size_t>(recLen_), 0);
    std::memcpy(data_.data() + off, in, static_cast<size_t>(recLen_));
    if (leading_ != Leading::None) {
        // A write past the end makes whole records of what lay between (zeros,
        // or the bytes of a record cut short) as well as its own.
        for (long i = before + 1; i < n; ++i) indexAdd(i);
        indexAdd(n);
    }
    pos_ = n + 1;
    if (held_ > 0) {
        if (heldFrom_ == heldTo_) heldFrom_ = heldTo_ = off;
        heldFrom_ = std::min(heldFrom_, off);
        heldTo_ = std::max(heldTo_, off + static_cast<size_t>(recLen_));
        return true;
    }
    if (!inStep_) return bringDiskInStep();
    if (writeOut(off, static_cast<size_t>(recLen_))) return true;
    failed(errno);
    return false;
}

void RecordFile::indexBy(Leading field) {
    leading_ = field;
    reindex();
}

bool RecordFile::indexKey(const uint8_t* rec, std::string& key) const {
    if (!rec) return false;
    if (leading_ == Leading::Key55) {
        size_t b = 0, e = 55;
        if (recLen_ < 55) return false;
        while (b < e && rec[b] == ' ') ++b;
        while (e > b && rec[e - 1] == ' ') --e;
        key.assign(reinterpret_cast<const char*>(rec) + b, e - b);
        return true;
    }
    if (leading_ == Leading::Float32) {
        if (recLen_ < 4) return false;
        float v;
        std::memcpy(&v, rec, 4);
        if (std::isnan(v)) return false;
        if (v == 0) v = 0;  // -0 equals +0
        key.assign(reinterpret_cast<const char*>(&v), 4);
        return true;
    }
    return false;
}

void RecordFile::indexAdd(long n) {
    std::string key;
    if (!indexKey(peek(n), key)) return;
    std::vector<long>& at = index_[key];
    at.insert(std::upper_bound(at.begin(), at.end(), n), n);
}

void RecordFile::indexRemove(long n) {
    std::string key;
    if (!indexKey(peek(n), key)) return;
    const auto it = index_.find(key);
    if (it == index_.end()) return;
    std::vector<long>& at = it->second;
    const auto pos = std::lower_bound(at.begin(), at.end(), n);
    if (pos != at.end() && *pos == n) at.erase(pos);
    if (at.empty()) index_.erase(it);
}

void RecordFile::reindex() {
    index_.clear();
    if (leading_ == Leading::None) return;
    const long count = recordCount();
    for (long n = 1; n <= count; ++n) indexAdd(n);
}

long RecordFile::firstWithKey(std::string_view trimmedKey) const {
    if (leading_ != Leading::Key55) return 0;
    const auto it = index_.find(std::string(trimmedKey));
    return it == index_.end() ? 0 : it->second.front();
}

long RecordFile::firstWithValue(double value) const {
    if (leading_ != Leading::Float32 || std::isnan(value)) return 0;
    if (std::isfinite(value) && std::fabs(value) > FLT_MAX) return 0;
    float v = static_cast<float>(value);
    if (static_cast<double>(v) != value) return 0;  // no float holds it
    if (v == 0) v = 0;
    const auto it = index_.find(std::string(reinterpret_cast<const char*>(&v), 4));
    return it == index_.end() ? 0 : it->second.front();
}

bool RecordFile::releaseWrites() {
    if (held_ == 0 || --held_ > 0) return true;
    const size_t from = heldFrom_, to = heldTo_;
    heldFrom_ = heldTo_ = 0;
    if (!open_ || from == to) return true;
    if (!inStep_) return bringDiskInStep();
    if (writeOut(from, to - from)) return true;
    failed(errno);
    return false;
}

bool RecordFile::writeOut(size_t offset, size_t count) {
    return writeAll(fd_, path_, data_.data() + offset, count, static_cast<long long>(offset));
}

// The whole copy in memory onto the disk, the file cut to its length.
bool RecordFile::bringDiskInStep() {
    if (fd_ < 0) fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0 || !writeOut(0, data_.size()) || ::ftruncate(fd_, static_cast<off_t>(data_.size())) != 0) {
        failed(errno);
        return false;
    }
    inStep_ = true;
    if (observer_) observer_->diskBackInStep(*this);
    return true;
}

void RecordFile::failed(int error) {
    inStep_ = false;
    if (observer_) observer_->diskWriteFailed(*this, error);
}

bool deleteFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::remove(path, ec) && !ec;
}

bool fileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool readWholeFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return false;
    out = ss.str();
    return true;
}

namespace {

// A save writes its temporary file under a name of the program's own: the
// prefix below, ten random letters or digits, a dot and six more that are a
// check of those ten by a rule of this program. A user's file never has such a
// name by chance, so a file whose check does not hold is never taken for one.
// The save holds an exclusive lock on its temporary file from the moment it
// makes it until it has renamed or removed it, so a temporary file that can be
// locked belongs to a save that died.
constexpr char kTempPrefix[] = ".trazalin-save-";
constexpr size_t kTempPrefixLength = sizeof kTempPrefix - 1;
constexpr size_t kTempRandomLength = 10;
constexpr size_t kTempCheckLength = 6;
constexpr size_t kTempNameLength = kTempPrefixLength + kTempRandomLength + 1 + kTempCheckLength;
constexpr char kTempAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyz";

std::string tempCheck(const char* random) {
    uint64_t h = 0x54726163655361ULL;  // a hash of the ten, from a seed of this program's own
    for (size_t i = 0; i < kTempRandomLength; ++i) {
        h ^= static_cast<unsigned char>(random[i]);
        h *= 0x100000001b3ULL;
    }
    h ^= h >> 29;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 32;
    std::string check(kTempCheckLength, '0');
    for (char& ch : check) {
        ch = kTempAlphabet[h % 36];
        h /= 36;
    }
    return check;
}

std::string newTempName() {
    // Random where the system gives randomness; otherwise different enough,
    // as a name that is taken already is only passed over.
    uint64_t r = 0;
    if (::getrandom(&r, sizeof r, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof r)) {
        static std::atomic<uint64_t> counter{0};
        timespec t {};
        ::clock_gettime(CLOCK_REALTIME, &t);
        r = (static_cast<uint64_t>(t.tv_sec) * 1000000007ULL) ^ static_cast<uint64_t>(t.tv_nsec) ^
            (static_cast<uint64_t>(::getpid()) << 40) ^ (++counter * 0x9e3779b97f4a7c15ULL);
    }
    std::string random(kTempRandomLength, '0');
    for (char& ch : random) {
        ch = kTempAlphabet[r % 36];
        r /= 36;
    }
    return kTempPrefix + random + "." + tempCheck(random.data());
}

bool isTempName(const char* name) {
    if (std::strlen(name) != kTempNameLength || std::strncmp(name, kTempPrefix, kTempPrefixLength) != 0) return false;
    const char* random = name + kTempPrefixLength;
    for (size_t i = 0; i < kTempRandomLength; ++i)
        if (!((random[i] >= '0' && random[i] <= '9') || (random[i] >= 'a' && random[i] <= 'z'))) return false;
    return random[kTempRandomLength] == '.' && tempCheck(random) == random + kTempRandomLength + 1;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Removes the temporary files of dead saves from the folder. Each is locked
// first and removed only while the name still leads to the locked file, so
// neither a running save nor a file it has just renamed is ever touched.
void removeDeadTemporaryFiles(const std::string& folder) {
    DIR* d = ::opendir(folder.c_str());
    if (!d) return;
    std::vector<std::string> names;
    while (const dirent* e = ::readdir(d))
        if (isTempName(e->d_name)) names.emplace_back(e->d_name);
    const int dfd = ::dirfd(d);
    for (const std::string& name : names) {
        int fd = ::openat(dfd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat held {}, now {};
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dfd, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(held, now))
            ::unlinkat(dfd, name.c_str(), 0);
        ::close(fd);  // lets the lock go
    }
    ::closedir(d);
}

// Makes a new temporary file in the folder with the given mode (less the
// umask) and locks it; -1 when none can be made. A cleaner of another save may
// take a new file for a dead one's in the moment before it is locked: then it
// is gone, and another is made.
int makeLockedTemporaryFile(const std::string& folder, mode_t mode, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string made = folder + newTempName();
        int fd = ::open(made.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return -1;
        int r;
        do r = ::flock(fd, LOCK_EX);
        while (r != 0 && errno == EINTR);
        // Where the file system has no locks, nobody can take the file for a
        // dead one either.
        struct stat held {}, now {};
        if (r != 0 || (::fstat(fd, &held) == 0 && ::stat(made.c_str(), &now) == 0 && sameFile(held, now))) {
            name = made;
            return fd;
        }
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

// The file a save to `path` replaces: a symbolic link is followed, through a
// chain of them, to the file it names, whether that exists or not; false
// (errno set) for a loop or a link that cannot be read.
bool followLinks(const std::string& path, std::string& file) {
    namespace fs = std::filesystem;
    file = path;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(file.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        if (hops == 40) {
            errno = ELOOP;
            return false;
        }
        std::string target(static_cast<size_t>(st.st_size) + 1, '\0');
        ssize_t n;
        while ((n = ::readlink(file.c_str(), target.data(), target.size())) >= static_cast<ssize_t>(target.size()))
            target.resize(target.size() * 2);  // the link changed under us
        if (n < 0) return false;
        target.resize(static_cast<size_t>(n));
        file = target.front() == '/' ? target : (fs::path(file).parent_path() / target).string();
    }
}

// Whether the user may change the file, by its permissions. The superuser
// passes every permission check, yet a file that nobody may write is
// read-only for it as well: it is refused when no write permission is set.
bool writableByItsPermissions(const std::string& file, const struct stat& st) {
    if (::geteuid() == 0) return (st.st_mode & 0222) != 0;
    return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0;
}

bool readAll(int fd, std::string& out) {
    out.clear();
    char chunk[65536];
    for (off_t at = 0;;) {
        ssize_t r = ::pread(fd, chunk, sizeof chunk, at);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return false;
        if (r == 0) return true;
        out.append(chunk, static_cast<size_t>(r));
        at += r;
    }
}

// Writes the text over the file itself, from its first byte, and cuts the
// file to the text's length; the file keeps its owner, group, permissions and
// every name it has. Room for the whole text is taken first, so a full disk
// refuses the save before a byte of it is written. When a write still fails
// part-way (an input-output error, the file-size limit), the bytes that were
// overwritten are put back from a copy read first and the file is cut to its
// old length, so it is as it was. Only when putting them back fails too does
// the file keep what the failed save left: the new text's first part in place
// of the old text's, the rest of the old text after it.
bool writeInPlace(const std::string& path, const std::string& file, const struct stat& old,
                  const std::string& bytes) {
    int fd = ::open(file.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat now {};
    std::string before;
    bool ok = ::fstat(fd, &now) == 0 && S_ISREG(now.st_mode) && sameFile(now, old) && readAll(fd, before);
    if (ok && bytes.size() > before.size() &&
        ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0)
        ok = errno == EOPNOTSUPP || errno == ENOSYS;  // a file system that cannot reserve room
    if (!ok) {
        const int e = errno;
        ::close(fd);
        errno = e;
        return false;
    }
    size_t done = 0;
    const bool written = writeAll(fd, path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 0, &done);
    ok = written && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
    if (!ok) {
        const int e = errno;
        if (written || done > 0) {
            const size_t changed = written ? before.size() : std::min(done, before.size());
            (void)(writeAll(fd, path, reinterpret_cast<const uint8_t*>(before.data()), changed, 0) &&
                   ::ftruncate(fd, static_cast<off_t>(before.size())) == 0 && ::fsync(fd) == 0);
        }
        errno = e;
    }
    ::close(fd);
    return ok;
}

// Makes a rename in the folder last through a crash. A folder the user may
// not read cannot be opened to be synced, and a file system that cannot sync
// a folder keeps its entries by other means; neither is a failure.
bool syncFolder(const std::string& folder) {
    const std::string named = folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder;
    if (int e = faultFor(named)) {
        errno = e;
        return false;
    }
    int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return true;
    int r;
    do r = ::fsync(dfd);
    while (r != 0 && errno == EINTR);
    const int e = errno;
    ::close(dfd);
    errno = e;
    return r == 0 || e == EINVAL;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& bytes, bool durable) {
    namespace fs = std::filesystem;
    std::string file;
    if (path.empty() || !followLinks(path, file)) return false;
    fs::path dir = fs::path(file).parent_path();
    const std::string folder = (dir.empty() ? fs::path(".") : dir).string() + "/";
    struct stat old {};
    const bool replaces = ::stat(file.c_str(), &old) == 0;
    // A file the user may not write (read-only, or another user's) stays as
    // it is, even where the folder would let it be replaced.
    if (replaces && !writableByItsPermissions(file, old)) {
        errno = EACCES;
        return false;
    }
    const bool regular = replaces && S_ISREG(old.st_mode);
    removeDeadTemporaryFiles(folder);
    // A file with more than one name is written in place: a new file renamed
    // over this name would leave the other names with the old text.
    if (regular && old.st_nlink > 1) return writeInPlace(path, file, old, bytes);
    // The new file takes the old one's place only when it can be the same to
    // its users: the same owner, group and permissions. A temporary file that
    // replaces one stays private until it has them.
    std::string name;
    int fd = makeLockedTemporaryFile(folder, replaces ? 0600 : 0666, name);
    if (fd < 0) {
        // A folder that takes no new file: the file itself may still be written.
        if (regular && (errno == EACCES || errno == EPERM)) return writeInPlace(path, file, old, bytes);
        return false;
    }
    bool ok = true, inPlace = false;
    if (replaces) {
        struct stat made {};
        ok = ::fstat(fd, &made) == 0;
        if (ok && (made.st_uid != old.st_uid || made.st_gid != old.st_gid) &&
            ::fchown(fd, made.st_uid != old.st_uid ? old.st_uid : static_cast<uid_t>(-1),
                     made.st_gid != old.st_gid ? old.st_gid : static_cast<gid_t>(-1)) != 0) {
            // Another user's file, or a group the user is not in: only the
            // file itself has them.
            inPlace = regular && (errno == EPERM || errno == EINVAL);
            ok = false;
        }
    }
    ok = ok && writeAll(fd, path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), -1) &&
         (!replaces || ::fchmod(fd, old.st_mode & 07777) == 0) && (!durable || ::fsync(fd) == 0) &&
         ::rename(name.c_str(), file.c_str()) == 0;
    const int e = errno;
    if (!ok) ::unlink(name.c_str());
    // Closed only now, so the lock is held until the name is gone; the bytes
    // reached the disk at fsync, so closing can lose nothing.
    ::close(fd);
    if (inPlace) return writeInPlace(path, file, old, bytes);
    errno = e;
    return ok && (!durable || syncFolder(folder));
}

}  // namespace tz
