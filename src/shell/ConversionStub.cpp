// Placeholder until the source-to-chart conversion lands: the canvas's focus runs nothing.
#include "core/Context.h"

namespace tz {
void ConvertSourceToChart(Context&) {}
}  // namespace tz
