#pragma once
// What the five closes share: key arithmetic, lookups, the two forms of a
// refusal, the body end lookup and drawing closing lines.
#include <string>

#include "state/Context.h"

namespace tz::closing {

// "**" followed by n in decimal.
std::string Link(int n);
// A number as the refusal prompt shows it: a leading blank, or the minus sign.
std::string SignedNumber(int n);

// SearchKey := key; FindElementByKey. True when found.
bool Lookup(Context& c, const std::string& key);
// Reads the kind record of the element in ElementBuffer at its record number
// into the kind's buffer. False when the element has no kind file or the read fails.
bool ReadKindRecord(Context& c);
// The closing value in the buffer of an element kind (3, 4, 5, 7 or 9), else 0.
float ClosingValueOf(Context& c, int kind);

// Brings the tool window to the front.
void RaiseToolWindow(Context& c);

// The texts of one refusal.
struct Refusal {
    std::string text;       // interactive form: the message
    std::string title;      // interactive form: the title
    std::string convTitle;  // conversion form: the title
    std::string prompt = "Error on line:";
};

// Shows the refusal in the form Converting selects; the conversion form then
// stops the conversion (ConversionFailed "SI", Converting "NO").
void ShowRefusal(Context& c, const Refusal& r);
// ShowRefusal, then the put back of key and the tool window to the front.
void Refuse(Context& c, const std::string& key, const Refusal& r);

// The last top-level element of the body [first, end), after a passed inner-open
// test: left in ElementBuffer with its kind record read. Returns its key, trimmed.
std::string FindBodyLastElement(Context& c, const std::string& first, const std::string& end);

// The extents and loop counts of a body [key of ElementBuffer, RangeEnd), as
// the key-range queries of the store give them (LeftExtent, RightExtent,
// LoopCount, with the same buffers and file positions left behind), read from
// the elements of the range alone rather than from the whole file.
void BodyLeftExtent(Context& c);
void BodyRightExtent(Context& c);
void CountBodyLoops(Context& c);  // WHILE and REPEAT
void CountBodyFors(Context& c);

// Runs the inner-open test over [first, end); true when an open structure lies in it.
bool BodyHoldsOpenStructure(Context& c, const std::string& first, const std::string& end);

// The two halves of AppendClosingLine, for closes that record a line's number
// elsewhere between drawing it and appending its record.
int DrawClosingLine(Context& c, double x1, double y1, double x2, double y2);
void RecordClosingLine(Context& c, int n, double x1, double y1, double x2, double y2, const std::string& owner,
                       const std::string& next);

}  // namespace tz::closing
