#include "platform/RecordFile.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace tz {

RecordFile::~RecordFile() { close(); }

bool RecordFile::open(const std::string& path, int recordLength) {
    close();
    path_ = path;
    recLen_ = recordLength;
    pos_ = 1;
    eof_ = false;
    data_.clear();
    fp_ = std::fopen(path.c_str(), "r+b");
    if (!fp_) fp_ = std::fopen(path.c_str(), "w+b");
    if (!fp_) return false;
    std::fseek(fp_, 0, SEEK_END);
    long size = std::ftell(fp_);
    if (size > 0) {
        data_.resize(static_cast<size_t>(size));
        std::fseek(fp_, 0, SEEK_SET);
        size_t got = std::fread(data_.data(), 1, data_.size(), fp_);
        data_.resize(got);
    }
    return true;
}

void RecordFile::close() {
    if (fp_) std::fclose(fp_);
    fp_ = nullptr;
    data_.clear();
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
    if (!fp_ || !p) {
        eof_ = true;
        return false;
    }
    std::memcpy(out, p, static_cast<size_t>(recLen_));
    eof_ = false;
    return true;
}

bool RecordFile::write(long n, const uint8_t* in) {
    if (!fp_ || n < 1 || recLen_ <= 0) return false;
    size_t off = static_cast<size_t>(n - 1) * static_cast<size_t>(recLen_);
    if (off + static_cast<size_t>(recLen_) > data_.size()) data_.resize(off + static_cast<size_t>(recLen_), 0);
    std::memcpy(data_.data() + off, in, static_cast<size_t>(recLen_));
    pos_ = n + 1;
    if (std::fseek(fp_, static_cast<long>(off), SEEK_SET) != 0) return false;
    bool ok = std::fwrite(in, 1, static_cast<size_t>(recLen_), fp_) == static_cast<size_t>(recLen_);
    std::fflush(fp_);
    return ok;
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

bool writeFileAtomically(const std::string& path, const std::string& bytes) {
    namespace fs = std::filesystem;
    fs::path target(path);
    fs::path dir = target.parent_path();
    std::string tmpl = (dir.empty() ? fs::path(".") : dir).string() + "/.tz-XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    const char* p = bytes.data();
    size_t left = bytes.size();
    bool ok = true;
    while (left > 0) {
        ssize_t w = ::write(fd, p, left);
        if (w <= 0) { ok = false; break; }
        p += w;
        left -= static_cast<size_t>(w);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    std::error_code ec;
    if (ok) {
        fs::permissions(name.data(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                         fs::perms::others_read, ec);
        fs::rename(name.data(), target, ec);
        if (ec) ok = false;
    }
    if (!ok) fs::remove(name.data(), ec);
    return ok;
}

bool copyFileAtomically(const std::string& from, const std::string& to) {
    std::string bytes;
    if (!readWholeFile(from, bytes)) return false;
    return writeFileAtomically(to, bytes);
}

}  // namespace tz
