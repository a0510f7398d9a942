#pragma once
// An open CASE head as the anchor: the new element opens a new option of it.
#include "insertion/Insertion.h"

namespace tz {

// Places the new option's first element for the open CASE head in ElementBuffer
// (its CaseRecord in CaseBuffer): sets NewElementX and NewElementY and moves
// columns as needed, and leaves the head in ElementBuffer and its record in
// CaseBuffer. The caller has already checked that the option's keys fit. False
// when the place is refused; the caller then takes the refusal path with
// "Illegal Operation".
bool PlaceAtOpenCaseHead(Context& c, InsertionMode mode);

// The connection's branch for an open CASE head (ConnectNewElement calls it
// with the head in ElementBuffer and its record in CaseBuffer): adds the option,
// its lines and records, sets OptionAdded, and leaves the option's first key in
// ElementBuffer.Key.
void AddCaseOption(Context& c);

}  // namespace tz
