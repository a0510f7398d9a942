#pragma once
// Closing the structures of a chart: the checks of their bodies, the closing
// lines and their connector records, and the closing point. Each close works on
// the element in ElementBuffer (its kind record loaded), as a right-button press
// on its symbol or the converter leaves it.
#include "state/Context.h"

namespace tz {

void CloseCaseStructure(Context& c);
void CloseIfStructure(Context& c);
void CloseRepeatStructure(Context& c);
void CloseWhileStructure(Context& c);
void CloseForStructure(Context& c);

// The inner-open test over [SearchKey, RangeEnd): InnerStructureOpen := 1 at the
// first open IF, WHILE, REPEAT, CASE or FOR in key order; LastBranchElement := SearchKey.
void CheckInnerStructureOpen(Context& c);

// Draws connector line LINEASCount + 1 from (x1, y1) to (x2, y2) and appends its
// record to "LINEA.DAT" with the given owner and link texts. Returns its index.
int AppendClosingLine(Context& c, double x1, double y1, double x2, double y2, const std::string& owner,
                      const std::string& next);

// For the converter: the nearest structure of kind StructureToInsert above the
// element in ElementBuffer (a WHILE or REPEAT found is closed at once), and the
// nearest WHILE or REPEAT above it (closed at once).
void FindEnclosingStructure(Context& c);
void FindEnclosingLoop(Context& c);

// The tag of a structure kind's record: "if" (3), "wh" (4), "re" (5), "ca" (7),
// "po" (9); "" for any other kind.
const char* StructureKindTag(int kind);
// Takes the structure in ElementBuffer as a search's find: loads its kind
// record, closes it when it is a WHILE or a REPEAT, and sets Found to 1.
void TakeStructure(Context& c);

}  // namespace tz
