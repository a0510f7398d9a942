// Fuzz target for the project reader: any bytes are either refused or give
// records whose project text is read back again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "store/ProjectText.h"
#include "state/Records.h"

namespace {

std::string write(const tz::ParsedProject& p) {
    std::string out;
    for (size_t s = 0; s < tz::kProjectSections.size(); ++s) {
        const int len = tz::workFileRecordLength(tz::kProjectSections[s].file);
        const auto* bytes = reinterpret_cast<const uint8_t*>(p.sections[s].data());
        for (long i = 0; i < p.recordCount(s); ++i) tz::AppendRecordItem(out, tz::kProjectSections[s], bytes + i * len);
        tz::AppendSectionEndItem(out);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tz::ParsedProject first;
    if (!tz::ParseProjectText(std::string_view(reinterpret_cast<const char*>(data), size), first)) return 0;
    // What was accepted is written and read again; from then on it is stable.
    const std::string text = write(first);
    tz::ParsedProject second;
    if (!tz::ParseProjectText(text, second)) std::abort();
    if (first.recordCount(0) != second.recordCount(0)) std::abort();
    tz::ParsedProject third;
    if (!tz::ParseProjectText(write(second), third)) std::abort();
    for (size_t s = 0; s < 11; ++s) {
        if (first.recordCount(s) != second.recordCount(s)) std::abort();
        // Keys, texts and integers come back exactly; floats after one round.
        if (second.sections[s] != third.sections[s] && write(second) != write(third)) std::abort();
    }
    return 0;
}
