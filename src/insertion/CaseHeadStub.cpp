// Until CASE options are built, an open CASE head takes no new element.
#include "insertion/CaseHead.h"

namespace tz {

bool PlaceAtOpenCaseHead(Context&, InsertionMode) { return false; }
void AddCaseOption(Context&) {}

}  // namespace tz
