#pragma once
// Element key arithmetic. A key is the text before the first blank of its field;
// a child's key extends its parent's, and a next sibling raises the last
// character's code by one, without carry.
#include <string>
#include <string_view>

#include "store/Records.h"

namespace tz::keys {

inline constexpr size_t kMaxLength = 55;
// A last character from this code on would be read as a field mark of the
// project text, so no key may reach it.
inline constexpr unsigned kFirstForbiddenCode = 0xAB;

// The key as a comparable text: the characters before the first blank.
std::string Trim(std::string_view field);
inline std::string Of(const KeyText& k) { return Trim(std::string_view(k.b.data(), k.b.size())); }

// The key without its last character ("" for a key of one character or none).
std::string Parent(std::string_view key);
// The key with its last character's code raised by one ("" for an empty key).
std::string NextSibling(std::string_view key);

// True when the key fits its field and its last character stays below the marks.
bool Fits(std::string_view key);
// True when the key's next sibling fits (its raised last character stays below the marks).
bool SiblingFits(std::string_view key);

// "**" and a line index, the form of a chain link.
std::string Link(double lineIndex);

}  // namespace tz::keys
