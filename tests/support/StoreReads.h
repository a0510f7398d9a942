#pragma once
// Reads of the work files for the checks of a test: they leave the buffers and
// the file positions as they are, so what the test looks at afterwards is still
// the program's own state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/WorkFiles.h"

namespace tz::test {

// Record n of a file; a blank record when there is none.
template <class R>
R peekRecord(const WorkFiles& w, FileNo f, long n) {
    R r;
    if (const uint8_t* p = w.peek(f, n)) r.fromBytes(p);
    return r;
}

// Every record of a file, in file order.
template <class R>
std::vector<R> allRecords(const WorkFiles& w, FileNo f) {
    std::vector<R> out;
    for (long n = 1; n <= w.recordCount(f); ++n) out.push_back(peekRecord<R>(w, f, n));
    return out;
}

// The first element record with that key; a blank one, and a failure of the
// test, when there is none.
inline ElementRecord elementWithKey(const WorkFiles& w, const std::string& key) {
    for (const ElementRecord& e : allRecords<ElementRecord>(w, F_GENER))
        if (e.Key.trimmed() == key) return e;
    ADD_FAILURE() << "no element " << key;
    return {};
}

// The record of an element in its kind's file.
template <class R>
R kindRecordOf(const WorkFiles& w, const ElementRecord& e) {
    return peekRecord<R>(w, static_cast<FileNo>(kindFile(e.Kind)), e.RecordNumber);
}

}  // namespace tz::test
