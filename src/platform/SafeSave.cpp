#include "platform/SafeSave.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/RecordFile.h"

namespace tz {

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

// Makes a rename in the folder last through a crash. A folder the user may
// not read cannot be opened to be synced, and a file system that cannot sync
// a folder keeps its entries by other means; neither is a failure.
bool syncFolder(const std::string& folder) {
    const std::string named = folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder;
    if (int e = writeFaultFor(named)) {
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

// The folder a path lies in, with a trailing '/'.
std::string folderOf(const std::string& file) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(file).parent_path();
    return (dir.empty() ? fs::path(".") : dir).string() + "/";
}

bool sameBytes(const std::string& file, const std::string& bytes) {
    int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    std::string held;
    const bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && readAll(fd, held) && held == bytes;
    ::close(fd);
    return same;
}

// A place where save copies of a file go: its folder and the start of their
// names; the copies are named that start alone, or followed by "-2", "-3" ...
struct CopyPlace {
    std::string folder, start;
};
std::vector<CopyPlace> copyPlaces(const std::string& path);
std::string copySuffix(long n) { return n == 1 ? std::string() : "-" + std::to_string(n); }
constexpr long kMostCopies = 99999;  // a suffix of six bytes at most

// Gives the whole, synced temporary file `temp` the first free copy name of
// the place; false (errno set) when none can be given.
bool nameCopy(const std::string& temp, const CopyPlace& place, const std::string& text, std::string& copy) {
    for (long n = 1; n <= kMostCopies; ++n) {
        const std::string name = place.folder + place.start + copySuffix(n);
        // A copy of an earlier save that holds the same text is needless: this one takes its name.
        struct stat st {};
        if (::lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode) && sameBytes(name, text)) ::unlink(name.c_str());
        int r = ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE);
        if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system that cannot rename without replacing: a second name, then the first goes.
            r = ::link(temp.c_str(), name.c_str());
            if (r == 0) ::unlink(temp.c_str());
        }
        if (r == 0) {
            copy = name;
            return true;
        }
        if (errno != EEXIST) return false;
    }
    errno = EEXIST;
    return false;
}

// Writes `text` as the save copy of `file` and syncs it and its folder, so
// that it survives a kill or a power cut; false (errno set) when no copy could
// be made, and then nothing of one is left. The copy is written whole and
// synced under a temporary name first, and only then gets its copy name, so a
// copy never holds less than the whole text. Copies left by earlier saves
// that did not finish stay, unless they hold what the file holds now.
bool makeSaveCopy(const std::string& file, const std::string& text, std::string& copy) {
    const std::string besideFolder = folderOf(file);
    int error = EEXIST;
    for (const CopyPlace& place : copyPlaces(file)) {
        if (place.folder != besideFolder) {
            std::error_code ec;
            std::filesystem::create_directories(place.folder, ec);
            removeDeadTemporaryFiles(place.folder);
        }
        std::string temp;
        int fd = makeLockedTemporaryFile(place.folder, 0600, temp);
        if (fd < 0) {
            error = errno;
            continue;  // a folder that takes no new file: the next place
        }
        bool ok = writeAllBytes(fd, temp, reinterpret_cast<const uint8_t*>(text.data()), text.size(), 0) &&
                  ::fsync(fd) == 0;
        ok = ok && nameCopy(temp, place, text, copy);
        int e = errno;
        if (ok && !syncFolder(place.folder)) {
            ok = false;
            e = errno;
            ::unlink(copy.c_str());
        }
        if (!ok) ::unlink(temp.c_str());
        ::close(fd);  // the lock goes once the temporary name is gone
        if (ok) return true;
        errno = e;
        return false;
    }
    errno = error;
    return false;
}

void removeSaveCopy(const std::string& copy) {
    ::unlink(copy.c_str());
    (void)syncFolder(folderOf(copy));
}

// Writes the text over the file itself, from its first byte, and cuts the
// file to the text's length; the file keeps its owner, group, permissions and
// every name it has. Room for the whole text is taken first, so a full disk
// refuses the save before a byte of it is written. Before a byte of the file
// changes, its whole old text is made its save copy; the save fails when no
// copy can be made. When a write fails part-way (an input-output error, the
// file-size limit), the bytes that were overwritten are put back and the file
// is cut to its old length, so it is as it was. Only when putting them back
// fails too does the file keep what the failed save left, and the copy stays.
bool writeInPlace(const std::string& path, const std::string& file, const struct stat& old,
                  const std::string& bytes) {
    int fd = ::open(file.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat now {};
    std::string before, copy;
    bool ok = ::fstat(fd, &now) == 0 && S_ISREG(now.st_mode) && sameFile(now, old) && readAll(fd, before);
    if (ok && bytes.size() > before.size() &&
        ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size())) != 0)
        ok = errno == EOPNOTSUPP || errno == ENOSYS;  // a file system that cannot reserve room
    ok = ok && makeSaveCopy(file, before, copy);
    if (!ok) {
        const int e = errno;
        ::close(fd);
        errno = e;
        return false;
    }
    size_t done = 0;
    const bool written =
        writeAllBytes(fd, path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 0, &done);
    ok = written && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
    bool whole = ok;  // the file holds one text whole, the new or the old
    if (!ok) {
        const int e = errno;
        whole = !written && done == 0;
        if (!whole) {
            const size_t changed = written ? before.size() : std::min(done, before.size());
            whole = writeAllBytes(fd, path, reinterpret_cast<const uint8_t*>(before.data()), changed, 0) &&
                    ::ftruncate(fd, static_cast<off_t>(before.size())) == 0 && ::fsync(fd) == 0;
        }
        errno = e;
    }
    ::close(fd);
    if (whole) {
        const int e = errno;
        removeSaveCopy(copy);
        errno = e;
    }
    return ok;
}

// An exclusive advisory lock (flock) on a file while a save writes it, so
// that saves of two programs never interleave: the second waits until the
// first has written its text whole, and gives up after a while when the
// first never ends. A save that renames a new file over the name replaces
// the file that was locked; the waiting save then locks the new one.
class SaveLock {
public:
    SaveLock() = default;
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;
    ~SaveLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    // False (errno EWOULDBLOCK) when another save held the file too long. A
    // name that leads to no regular file, or to one that cannot be opened, has
    // nothing to lock: the save goes on and meets it there.
    bool take(const std::string& file) {
        timespec start {};
        ::clock_gettime(CLOCK_MONOTONIC, &start);
        for (;;) {
            fd_ = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd_ < 0) return true;
            struct stat held {}, now {};
            if (::fstat(fd_, &held) != 0 || !S_ISREG(held.st_mode)) return release();
            int r;
            while ((r = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EWOULDBLOCK) {
                timespec t {};
                ::clock_gettime(CLOCK_MONOTONIC, &t);
                if (t.tv_sec - start.tv_sec >= kWaitSeconds) {
                    release();
                    errno = EWOULDBLOCK;
                    return false;
                }
                const timespec pause {0, 2'000'000};
                ::nanosleep(&pause, nullptr);
            }
            if (r != 0) return release();  // a file system without locks
            if (::stat(file.c_str(), &now) == 0 && sameFile(held, now)) return true;
            release();  // renamed over while this save waited: the new file is locked
        }
    }

private:
    static constexpr long kWaitSeconds = 10;
    bool release() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        return true;
    }
    int fd_ = -1;
};

}  // namespace

namespace {

// A save among the files held in memory: the new text takes the name whole,
// or the save fails and the old one stays. The write and the folder's sync ask
// the write fault hook as they do on disk, with the same paths.
bool saveInMemory(MemoryFiles& files, const std::string& path, const std::string& bytes, bool durable) {
    if (path.empty()) return false;
    if (int e = writeFaultFor(path)) {
        errno = e;
        return false;
    }
    files.replace(path, bytes);
    if (!durable) return true;
    const std::string folder = folderOf(path);
    if (int e = writeFaultFor(folder.size() > 1 ? folder.substr(0, folder.size() - 1) : folder)) {
        errno = e;
        return false;
    }
    return true;
}

}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& bytes, bool durable) {
    if (MemoryFiles* files = memoryFiles()) return saveInMemory(*files, path, bytes, durable);
    std::string file;
    if (path.empty() || !followLinks(path, file)) return false;
    // One writer at a time: another program's save of the file ends first.
    SaveLock lock;
    if (!lock.take(file)) return false;
    const std::string folder = folderOf(file);
    ignoreFileSizeSignal();
    struct stat old {};
    const bool replaces = ::stat(file.c_str(), &old) == 0;
    // Only a project file is replaced: a device, a FIFO or a folder under the
    // name stays as it is.
    if (replaces && !S_ISREG(old.st_mode)) {
        errno = EINVAL;
        return false;
    }
    // A file the user may not write (read-only, or another user's) stays as
    // it is, even where the folder would let it be replaced.
    if (replaces && !writableByItsPermissions(file, old)) {
        errno = EACCES;
        return false;
    }
    const bool regular = replaces;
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
    ok = ok && writeAllBytes(fd, path, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), -1) &&
         (!replaces || ::fchmod(fd, old.st_mode & 07777) == 0) && (!durable || ::fsync(fd) == 0);
    // A file renamed over another has its bytes sent to the disk there and
    // then by some file systems (a guard against losing both texts to a
    // crash): a wait of milliseconds that a copy the program can do without
    // need not take. The two files swap names instead, as atomically, and the
    // old one goes; where the file system cannot swap, the rename does it.
    bool swapped = false;
    if (ok && !durable && replaces) {
        swapped = ::renameat2(AT_FDCWD, name.c_str(), AT_FDCWD, file.c_str(), RENAME_EXCHANGE) == 0;
        if (swapped) ::unlink(name.c_str());
    }
    ok = ok && (swapped || ::rename(name.c_str(), file.c_str()) == 0);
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

namespace tz {

namespace {

// The user's data folder for the program's own files, with a trailing '/'.
std::string userDataFolder() {
    const char* data = std::getenv("XDG_DATA_HOME");
    std::string base;
    if (data && data[0] == '/') base = data;
    else if (const char* home = std::getenv("HOME"); home && home[0] == '/') base = std::string(home) + "/.local/share";
    else return "";
    return base + "/trazalin/copies/";
}

// A short mark of a folder's path, so that copies of equally named files of
// different folders keep apart in the data folder.
std::string folderMark(const std::string& folder) {
    uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char ch : folder) {
        h ^= ch;
        h *= 0x100000001b3ULL;
    }
    static const char hex[] = "0123456789abcdef";
    std::string mark(16, '0');
    for (char& ch : mark) {
        ch = hex[h & 15];
        h >>= 4;
    }
    return mark;
}

// The longest name a file may have in the folder (the usual 255 for a folder
// not made yet).
size_t nameLimit(const std::string& folder) {
    const long n = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    return n > 0 ? static_cast<size_t>(n) : 255;
}

// The file's name cut to `room` bytes where it is longer, with a mark of the
// whole name in its last bytes, so that two long names keep apart.
std::string fittedName(const std::string& name, size_t room) {
    if (name.size() <= room) return name;
    const std::string mark = folderMark(name);
    return name.substr(0, room > mark.size() + 1 ? room - mark.size() - 1 : 0) + "~" + mark;
}

constexpr char kCopyMark[] = ".trazalin-copy";
constexpr size_t kSuffixRoom = 6;  // "-99999"

std::vector<CopyPlace> copyPlaces(const std::string& path) {
    namespace fs = std::filesystem;
    std::string file;
    if (path.empty() || !followLinks(path, file)) return {};
    const std::string folder = folderOf(file);
    const std::string name = fs::path(file).filename().string();
    if (name.empty()) return {};
    const size_t copyMark = sizeof kCopyMark - 1;
    std::vector<CopyPlace> places;
    const size_t besideRoom = nameLimit(folder) - 1 - copyMark - kSuffixRoom;
    places.push_back({folder, "." + fittedName(name, besideRoom) + kCopyMark});
    const std::string data = userDataFolder();
    if (!data.empty()) {
        std::error_code ec;
        fs::path absolute = fs::absolute(fs::path(folder), ec);
        const fs::path canonical = fs::weakly_canonical(absolute, ec);
        if (!ec) absolute = canonical;
        const std::string mark = folderMark(absolute.string());
        const size_t dataRoom = nameLimit(data) - 1 - mark.size() - copyMark - kSuffixRoom;
        places.push_back({data, fittedName(name, dataRoom) + "." + mark + kCopyMark});
    }
    return places;
}

}  // namespace

std::vector<std::string> saveCopyCandidates(const std::string& path) {
    std::vector<std::string> names;
    for (const CopyPlace& place : copyPlaces(path)) names.push_back(place.folder + place.start);
    return names;
}

std::vector<std::string> leftSaveCopies(const std::string& path) {
    if (memoryFiles()) return {};  // a save in memory is never written in place
    std::vector<std::pair<long, std::string>> left;
    std::vector<std::string> out;
    for (const CopyPlace& place : copyPlaces(path)) {
        left.clear();
        DIR* d = ::opendir(place.folder.c_str());
        if (!d) continue;
        while (const dirent* e = ::readdir(d)) {
            const std::string name = e->d_name;
            if (name.compare(0, place.start.size(), place.start) != 0) continue;
            const std::string rest = name.substr(place.start.size());
            long n = 1;
            if (!rest.empty()) {
                if (rest.size() < 2 || rest.size() > kSuffixRoom || rest[0] != '-' || rest[1] == '0') continue;
                n = 0;
                bool digits = true;
                for (size_t i = 1; i < rest.size(); ++i) {
                    digits = digits && rest[i] >= '0' && rest[i] <= '9';
                    n = n * 10 + (rest[i] - '0');
                }
                if (!digits || n < 2) continue;
            }
            struct stat st {};
            const std::string full = place.folder + name;
            if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode)) left.emplace_back(n, full);
        }
        ::closedir(d);
        std::sort(left.begin(), left.end());
        for (auto& [n, name] : left) out.push_back(std::move(name));
    }
    return out;
}

int removeNeedlessSaveCopies(const std::string& path) {
    if (memoryFiles()) return 0;
    std::string text;
    if (!readWholeFile(path, text)) return 0;
    int removed = 0;
    for (const std::string& copy : leftSaveCopies(path)) {
        struct stat st {};
        if (::lstat(copy.c_str(), &st) != 0) continue;
        // An empty copy holds no project; one that holds the file's text adds nothing to it.
        if (st.st_size == 0 || sameBytes(copy, text)) {
            if (::unlink(copy.c_str()) == 0) ++removed;
        }
    }
    return removed;
}

bool ProjectInUse::mark(const std::string& path) {
    release();
    if (memoryFiles()) return false;  // no other program reaches a file in memory
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return false;
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        release();
        return false;
    }
    struct flock probe {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = kMarkAt;
    probe.l_len = 1;
    const bool others = ::fcntl(fd_, F_OFD_GETLK, &probe) == 0 && probe.l_type != F_UNLCK;
    struct flock mine {};
    mine.l_type = F_RDLCK;
    mine.l_whence = SEEK_SET;
    mine.l_start = kMarkAt;
    mine.l_len = 1;
    if (::fcntl(fd_, F_OFD_SETLK, &mine) != 0) release();
    return others;
}

void ProjectInUse::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace tz
