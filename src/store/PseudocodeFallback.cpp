// Stands in for the pseudocode encoder until the encoder is part of the build:
// a weak definition that lists nothing. The encoder's own definition replaces
// it; delete this file once the encoder has landed.
#include "pseudocode/Pseudocode.h"

namespace tz {

__attribute__((weak)) void EncodePseudocode(Context&) {}

}  // namespace tz
