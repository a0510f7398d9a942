// The Java and PHP front ends.
#include "conversion/FrontEnd.h"

namespace tz::conv {

PlainForm PlainFormJava(const std::vector<std::string>& raw) { return PlainFormAsTyped(raw); }

PlainForm PlainFormPhp(const std::vector<std::string>& raw) { return PlainFormAsTyped(raw); }

}  // namespace tz::conv
