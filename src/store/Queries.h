#pragma once
// Point lookups and key-range queries over the work files. Like every canvas
// procedure they take their inputs from, and leave their results in, the context
// (SearchKey, Found, the record buffers, file positions ...).
#include <string_view>

#include "state/Context.h"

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

// The first element record whose key is `key` (both compared without blanks
// at either end): its record number in "gener.DAT", or 0 when there is none
// (an empty key names none); the record itself in `out` when given. A pure
// read: no buffer, file position, Found or SearchKey changes.
long PeekElementByKey(const WorkFiles& s, std::string_view key, ElementRecord* out = nullptr);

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
