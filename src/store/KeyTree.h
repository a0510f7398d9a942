#pragma once
// The elements' keys as the chart's tree.
#include "store/ProjectText.h"

namespace tz {

// Whether the element keys of a parsed project form the tree the chart's
// presses and closings build, so that every lookup by key finds the element
// meant:
// - the first element, the start symbol, has the key "1"; every other key of
//   one character is an element of the main column, and never a CASE option;
// - every character of a key is a level from "1" up (the reader keeps no code
//   from 160 on);
// - a longer key's parent (the key without its last character) is an element
//   that holds elements: a WHILE, FOR or REPEAT body, a CASE head (whose
//   children are its options, and only those) or a CASE option; or it is no
//   element but the side "1" or "2" of an IF, two characters up;
// - no key stands twice;
// - each element's record in its kind file carries the element's key.
bool KeysFormChartTree(const ParsedProject& p);

}  // namespace tz
