// The Pascal front end.
#include "conversion/FrontEnd.h"

namespace tz::conv {

PlainForm PlainFormPascal(const std::vector<std::string>& raw) { return PlainFormAsTyped(raw); }

}  // namespace tz::conv
