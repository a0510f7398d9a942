#include "platform/SafeSave.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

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

// Writes `text` as the save copy of `file` and syncs it and its folder, so
// that it survives a kill or a power cut; false (errno set) when no copy could
// be made, and then nothing of one is left. A copy left by an earlier save
// that did not finish stays, unless it holds what the file holds now.
bool makeSaveCopy(const std::string& file, const std::string& text, std::string& copy) {
    const std::vector<std::string> names = saveCopyCandidates(file);
    const std::string besideFolder = folderOf(file);
    bool folderRefuses = false;
    int error = EEXIST;
    for (const std::string& name : names) {
        const std::string folder = folderOf(name);
        if (folderRefuses && folder == besideFolder) continue;
        if (folder != besideFolder) {
            std::error_code ec;
            std::filesystem::create_directories(folder, ec);
        }
        struct stat st {};
        if (::lstat(name.c_str(), &st) == 0) {
            if (!S_ISREG(st.st_mode) || !sameBytes(name, text) || ::unlink(name.c_str()) != 0) continue;
        }
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            error = errno;
            if (folder == besideFolder && (errno == EACCES || errno == EPERM || errno == EROFS)) folderRefuses = true;
            continue;
        }
        bool ok = writeAllBytes(fd, name, reinterpret_cast<const uint8_t*>(text.data()), text.size(), 0) &&
                  ::fsync(fd) == 0;
        int e = errno;
        ::close(fd);
        if (ok && !syncFolder(folder)) {
            ok = false;
            e = errno;
        }
        if (!ok) {
            ::unlink(name.c_str());
            errno = e;
            return false;
        }
        copy = name;
        return true;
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

}  // namespace

bool writeFileAtomically(const std::string& path, const std::string& bytes, bool durable) {
    std::string file;
    if (path.empty() || !followLinks(path, file)) return false;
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

constexpr int kCopiesPerPlace = 20;

}  // namespace

std::vector<std::string> saveCopyCandidates(const std::string& path) {
    namespace fs = std::filesystem;
    std::string file;
    if (path.empty() || !followLinks(path, file)) return {};
    const std::string folder = folderOf(file);
    const std::string name = fs::path(file).filename().string();
    if (name.empty()) return {};
    auto suffix = [](int n) { return n == 1 ? std::string() : "-" + std::to_string(n); };
    std::vector<std::string> names;
    for (int n = 1; n <= kCopiesPerPlace; ++n) names.push_back(folder + "." + name + ".trazalin-copy" + suffix(n));
    const std::string data = userDataFolder();
    if (!data.empty()) {
        std::error_code ec;
        fs::path absolute = fs::absolute(fs::path(folder), ec);
        const fs::path canonical = fs::weakly_canonical(absolute, ec);
        if (!ec) absolute = canonical;
        const std::string mark = folderMark(absolute.string());
        for (int n = 1; n <= kCopiesPerPlace; ++n)
            names.push_back(data + name + "." + mark + ".trazalin-copy" + suffix(n));
    }
    return names;
}

std::vector<std::string> leftSaveCopies(const std::string& path) {
    std::vector<std::string> left;
    for (const std::string& name : saveCopyCandidates(path)) {
        struct stat st {};
        if (::lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode)) left.push_back(name);
    }
    return left;
}

}  // namespace tz
