#pragma once
// Element key arithmetic. A key is the text before the first blank of its field;
// a child's key extends its parent's, and a next sibling raises the last
// character's code by one, without carry.
#include <string>
#include <string_view>

#include "state/Records.h"

namespace tz::keys {

inline constexpr size_t kMaxLength = 55;
// The codes a key's characters may take: the project reader keeps only these in
// a record's first field and drops the rest, so a key with a character from
// kFirstForbiddenCode on (the 112th element of a level, or option 112 of a CASE)
// would come back from a saved file as another key.
inline constexpr unsigned kFirstKeyCode = 48;
inline constexpr unsigned kFirstForbiddenCode = 160;

// The key as a comparable text: the characters before the first blank.
std::string Trim(std::string_view field);
inline std::string Of(const KeyText& k) { return Trim(std::string_view(k.b.data(), k.b.size())); }

// The key without its last character ("" for a key of one character or none).
std::string Parent(std::string_view key);
// The key with its last character's code raised by one ("" for an empty key).
using tz::NextSibling;

// True when the key fits its field and every character is one the reader keeps.
bool Fits(std::string_view key);
// True when the key's next sibling fits (its raised last character is still kept).
bool SiblingFits(std::string_view key);

// "**" and a line index, the form of a chain link.
std::string Link(double lineIndex);

}  // namespace tz::keys
