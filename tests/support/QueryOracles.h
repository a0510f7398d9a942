#pragma once
// Queries over the whole of a work file, written as the plain scans they stand
// for: every record read in turn from record 1 into its buffer, so that a scan
// that runs off the end leaves end of file set and the last record in the
// buffer. The program reads only what it needs (a key range, an index); the
// tests hold its answers, buffers and file positions against these.
#include <string>
#include <string_view>

#include "state/Context.h"
#include "store/Queries.h"

namespace tz::test {

namespace oracle_detail {

// Calls fn(ElementBuffer) for every element record whose trimmed key K lies in
// start <= K < end, reading the whole of "gener.DAT".
template <class Fn>
void scanRange(WorkFiles& s, const std::string& start, const std::string& end, Fn fn) {
    for (bool ok = s.get(F_GENER, 1); ok; ok = s.getNext(F_GENER)) {
        const std::string k = s.ElementBuffer.Key.trimmed();
        if (start < end && start <= k && k < end) fn(s.ElementBuffer);
    }
}

inline void lineAfter(Context& c, float falseLine) {
    WorkFiles& s = c.store;
    const std::string owner = trimBlanks(c.mesa.LineOwnerKey);
    for (bool ok = s.get(F_LINEA, 1); ok; ok = s.getNext(F_LINEA))
        if (s.ConnectorBuffer.LineIndex > falseLine && s.ConnectorBuffer.OwnerKey.trimmed() == owner) {
            c.mesa.Found = 1;
            return;
        }
    c.mesa.Found = 0;
}

}  // namespace oracle_detail

// The first connector line of the owner LineOwnerKey whose index lies past the
// WHILE's (FOR's) false line: Found 1 and the line in ConnectorBuffer.
inline void FindLineAfterWhile(Context& c) { oracle_detail::lineAfter(c, c.store.WhileBuffer.FalseLine); }
inline void FindLineAfterFor(Context& c) { oracle_detail::lineAfter(c, c.store.ForBuffer.FalseLine); }

// LoopCount := the WHILEs and REPEATs (CountLoopsInRange), or the FORs
// (CountForsInRange), whose keys lie from ElementBuffer's key up to RangeEnd.
inline void CountLoopsInRange(Context& c) {
    int count = 0;
    oracle_detail::scanRange(c.store, c.store.ElementBuffer.Key.trimmed(), trimBlanks(c.mesa.RangeEnd),
                             [&](const ElementRecord& e) { count += e.Kind == 4 || e.Kind == 5; });
    c.mesa.LoopCount = count;
}
inline void CountForsInRange(Context& c) {
    int count = 0;
    oracle_detail::scanRange(c.store, c.store.ElementBuffer.Key.trimmed(), trimBlanks(c.mesa.RangeEnd),
                             [&](const ElementRecord& e) { count += e.Kind == 9; });
    c.mesa.LoopCount = count;
}

// RightExtent := the furthest right edge (X + half the width) in the range,
// from ElementBuffer's own X; each element's width comes from its kind record.
inline void FindRightExtent(Context& c) {
    WorkFiles& s = c.store;
    float right = s.ElementBuffer.X, h = 0;
    oracle_detail::scanRange(s, s.ElementBuffer.Key.trimmed(), trimBlanks(c.mesa.RangeEnd), [&](const ElementRecord& e) {
        const float x = e.X;
        h = HalfWidthOfKind(s, e.Kind, e.RecordNumber, h);
        if (right <= x + h) right = x + h;
    });
    c.mesa.RightExtent = right;
}

// LeftExtent := the furthest left edge in the range: an IF's X - 700, any
// element at or left of the edge so far makes it its X - 250.
inline void FindLeftExtent(Context& c) {
    WorkFiles& s = c.store;
    float left = s.ElementBuffer.X;
    oracle_detail::scanRange(s, s.ElementBuffer.Key.trimmed(), trimBlanks(c.mesa.RangeEnd), [&](const ElementRecord& e) {
        if (e.Kind == 3 && e.X - 700 < left) left = e.X - 700;
        if (e.X <= left) left = e.X - 250;
    });
    c.mesa.LeftExtent = left;
}

}  // namespace tz::test
