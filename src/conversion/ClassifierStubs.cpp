// Stand-ins until the language classifiers land: every line is left as the
// previous line left the shared state.
#include "conversion/Classifiers.h"

namespace tz {

void ClassifyPascalLine(Context&) {}
void ClassifyJavaLine(Context&) {}
void ClassifyPhpLine(Context&) {}

}  // namespace tz
