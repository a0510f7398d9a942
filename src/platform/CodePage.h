#pragma once
// Texts in records and project files are single-byte Windows-1252. The core keeps
// them as bytes; the front converts at its edge.
#include <string>

namespace tz {
std::string cp1252ToUtf8(const std::string& bytes);
// Characters without a Windows-1252 form become '?'.
std::string utf8ToCp1252(const std::string& utf8);
// True when the bytes are well-formed UTF-8 (plain ASCII included).
bool isValidUtf8(const std::string& bytes);
}  // namespace tz
