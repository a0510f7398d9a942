#pragma once
// The code the program writes for a chart, as a user would paste it back into
// the conversion, and random charts written as each language writes names and
// strings.
#include <string>
#include <vector>

#include "codegen/CodeGen.h"
#include "conversion/RandomChart.h"
#include "state/Context.h"

namespace tz::test {

// The code of the chart in a language, without the program's first and last
// lines (which name the program and end it).
inline std::string GeneratedBody(Context& c, int lang) {
    c.g.TargetLanguage = lang;
    GenerateCode(c);
    const std::vector<std::string>& code = c.menupri.listacod.items;
    const size_t head = lang == 1 || lang >= 4 ? 2 : 1;
    const size_t foot = lang >= 4 ? 2 : 1;
    std::string text;
    for (size_t i = head; i + foot < code.size(); ++i) text += code[i] + "\r\n";
    return text;
}

// Random chart options with the language's quotes, Pascal's counting down and
// PHP's variable sigil.
inline RandomChartOptions OptionsForLanguage(int lang, RandomChartOptions o = {}) {
    o.quote = lang == 1 ? '\'' : '"';
    o.downto = lang == 1;
    if (lang == 5) o.sigil = "$";
    return o;
}

}  // namespace tz::test
