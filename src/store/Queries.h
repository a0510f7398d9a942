#pragma once
// Point lookups and key-range queries over the work files. Like every canvas
// procedure they take their inputs from, and leave their results in, the context
// (SearchKey, Found, the record buffers, file positions ...).
#include "core/Context.h"

namespace tz {

// Element, kind-record and connector lookups.
void FindElementByKey(Context& c);
void FindConvertFromElement(Context& c);
void FindKindRecord(Context& c);
void FindKindRecordByAltKey(Context& c);
void FindConnectorByIndex(Context& c);
void FindLineAfterWhile(Context& c);
void FindLineAfterFor(Context& c);
void extraeiren(Context& c);

// Key-range queries and extents.
void FindBranchSide(Context& c);
void CountLoopsInRange(Context& c);
void CountForsInRange(Context& c);
void FindRightExtent(Context& c);
void FindLeftExtent(Context& c);
void FindSubtreeRightX(Context& c);
void FindChartBottom(Context& c);
void FindLastBranchElement(Context& c);

}  // namespace tz
