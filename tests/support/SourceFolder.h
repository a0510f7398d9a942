#pragma once
// Files that lie beside a test's source (corpora, expected charts), found
// from the test binary wherever it is run from.
#include <filesystem>
#include <system_error>

namespace tz::test {

// The folder of the source file `file` (a test's __FILE__). A compiler cache
// that shares its builds among clones names the file from the build folder,
// where the test binary lies, rather than from the root: such a name is taken
// from the binary's folder, not from the folder the tests were started in.
inline std::filesystem::path SourceFolderOf(const char* file) {
    const std::filesystem::path source(file);
    if (source.is_absolute()) return source.parent_path();
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::canonical("/proc/self/exe", error);
    const std::filesystem::path from = error ? std::filesystem::current_path() : binary.parent_path();
    return (from / source).lexically_normal().parent_path();
}

}  // namespace tz::test
