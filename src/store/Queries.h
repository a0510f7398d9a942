#pragma once
// Point lookups and key-range queries over the work files. Like every canvas
// procedure they take their inputs from, and leave their results in, the context
// (SearchKey, Found, the record buffers, file positions ...).
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "state/Context.h"

namespace tz {

// Element, kind-record and connector lookups.
void FindElementByKey(Context& c);
void FindConvertFromElement(Context& c);
void FindKindRecord(Context& c);
void FindKindRecordByAltKey(Context& c);
void FindConnectorByIndex(Context& c);

// The connector lines grouped by owner, for many lookups of the line after a
// loop in a row: valid while no line is added or removed and no line's index
// or owner changes (a sideways shift moves X only). Built from the file's
// memory copy when made.
class LinesByOwner {
public:
    explicit LinesByOwner(const WorkFiles& s);
    // Brings the grouping in step with the file's lines again: lines added
    // after those it holds join it; should any line it holds be gone, or
    // have another owner now where the file's key field holds it (a change
    // past the key field leaves a line in its group), it groups every line
    // afresh.
    void refresh(const WorkFiles& s);
    // The first line of the owner LineOwnerKey whose index lies past the
    // WHILE's false line: Found 1 and the line read into ConnectorBuffer, the
    // file positioned after it; else Found 0 and the file at its end.
    void findLineAfterWhile(Context& c) const;

private:
    // Groups the lines from record `from` on, those before it grouped already.
    void add(const WorkFiles& s, long from);
    // Every grouped line's owner text, in file order.
    std::string owners_;
    // Hash of the owner's first characters (without blanks at either end),
    // where they lie in the file's key field -> its records: the records of
    // an owner in file order, with now and then another owner's mixed in.
    std::unordered_map<uint64_t, std::vector<long>> byOwner_;
    // The records, in file order, of the lines whose owner starts past the
    // key field's first characters (or has none in it): its group would
    // depend on the characters past the key field.
    std::vector<long> pastKey_;
    // The file's key number (WorkFiles::keyEpoch) when the owners were last
    // taken or compared.
    uint64_t keyEpoch_ = 0;
};
void extraeiren(Context& c);

// The first element record whose key is `key` (both compared without blanks
// at either end): its record number in "gener.DAT", or 0 when there is none
// (an empty key names none); the record itself in `out` when given. A pure
// read: no buffer, file position, Found or SearchKey changes.
long PeekElementByKey(const WorkFiles& s, std::string_view key, ElementRecord* out = nullptr);

// Key-range queries and extents.
void FindBranchSide(Context& c);
// Half an element's width by its kind and kind record (read into the kind's
// buffer); last where the kind has no record of its own.
float HalfWidthOfKind(WorkFiles& s, int kind, long kindRec, float last);
void FindSubtreeRightX(Context& c);
void FindChartBottom(Context& c);

}  // namespace tz
