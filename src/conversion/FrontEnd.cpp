// The choice of the front end by language, and the plain form of a text read
// line by line as typed.
#include "conversion/FrontEnd.h"

#include <cctype>

#include "conversion/ConversionText.h"

namespace tz::conv {

PlainForm PlainFormAsTyped(const std::vector<std::string>& raw) {
    PlainForm out;
    for (size_t i = 0; i < raw.size(); ++i)
        if (!TrimBlanks(raw[i]).empty()) out.lines.push_back({raw[i], static_cast<long>(i) + 1});
    return out;
}

std::string TrimBlanksAndTabs(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return std::string();
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

std::string UpperAscii(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return s;
}

PlainForm ToPlainForm(int targetLanguage, const std::vector<std::string>& raw) {
    switch (targetLanguage) {
        case 1: return PlainFormPascal(raw);
        case 2: return PlainFormFoxPro(raw);
        case 3: return PlainFormVisualBasic(raw);
        case 4: return PlainFormJava(raw);
        case 5: return PlainFormPhp(raw);
        default: return PlainFormAsTyped(raw);
    }
}

}  // namespace tz::conv
