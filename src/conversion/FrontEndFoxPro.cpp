// The FoxPro front end.
#include "conversion/FrontEnd.h"

namespace tz::conv {

PlainForm PlainFormFoxPro(const std::vector<std::string>& raw) { return PlainFormAsTyped(raw); }

}  // namespace tz::conv
