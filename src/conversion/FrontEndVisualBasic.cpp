// The Visual Basic front end.
#include "conversion/FrontEnd.h"

namespace tz::conv {

PlainForm PlainFormVisualBasic(const std::vector<std::string>& raw) { return PlainFormAsTyped(raw); }

}  // namespace tz::conv
