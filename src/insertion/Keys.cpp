/*
 * Implements the key arithmetic: trimming a stored field to its key, cutting a key to its parent,
 * checking that a key and its next sibling fit, and forming chain links.
 */
#include "insertion/Keys.h"

namespace tz::keys {

std::string Trim(std::string_view field) {
    size_t n = 0;
    while (n < field.size() && field[n] != ' ' && field[n] != '\0') ++n;
    return std::string(field.substr(0, n));
}

std::string Parent(std::string_view key) {
    if (key.empty()) return {};
    return std::string(key.substr(0, key.size() - 1));
}

bool Fits(std::string_view key) {
    if (key.empty() || key.size() > kMaxLength) return false;
    for (char ch : key) {
        const unsigned code = static_cast<unsigned char>(ch);
        if (code < kFirstKeyCode || code >= kFirstForbiddenCode) return false;
    }
    return true;
}

bool SiblingFits(std::string_view key) { return Fits(key) && Fits(NextSibling(key)); }

std::string Link(double lineIndex) { return "**" + std::to_string(static_cast<long>(lineIndex)); }

}  // namespace tz::keys
