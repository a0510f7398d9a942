#pragma once
// The caption of a new CASE option.
#include <string>

#include "state/Context.h"

namespace tz {

// The caption of option number `option`: "Ask" and the number for a press on
// the canvas (or before the first source line), otherwise taken from the source
// lines around the one being converted, by the language's rules. Never fails:
// where a rule looks for a colon that the line lacks, the caption runs to the
// end of the line. A Delphi/Pascal option line without a colon queues "END;".
std::string CaseOptionCaption(Context& c, int option);

}  // namespace tz
