#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace tz {
// The program's name of a new diagram, shown by the start symbol and held as
// its title.
inline constexpr char kNewProgramName[] = "Program1";
extern const std::array<uint8_t, 282> kEmptyDiagramTemplate;
// The template of earlier versions, whose start symbol's title was "Begin"
// while the symbol showed "Program1": an "inic.lzt" with these bytes is taken
// for the template of today.
bool IsFormerEmptyDiagramTemplate(const std::string& text);
}
