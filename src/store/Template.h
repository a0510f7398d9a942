#pragma once
#include <array>
#include <cstdint>

namespace tz {
extern const std::array<uint8_t, 279> kEmptyDiagramTemplate;
}
