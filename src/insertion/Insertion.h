#pragma once
// Inserting the chosen structure at the selected element: the canvas press, the
// placement rules, the builders, the connection and the enclosing-structure queries.
// The source-to-chart conversion runs the same placement and builders in its own mode.
#include <string>
#include <string_view>

#include "state/Context.h"

namespace tz {

// Who asks for the new element: a press on the canvas, or the conversion of a
// source line. The modes differ in gates, refusal texts, captions and frames.
enum class InsertionMode { Press, Conversion };

// The press on the canvas at (x, y), in canvas twips. Every button and shift
// state inserts alike, so they are not passed.
void InsertChosenStructure(Context& c, double x, double y);

// How a placement ended; true when the new element may go there. A refusal
// has been shown and the view reset, but for one the conversion meets at a
// limit of the chart (a key the project reader could not keep, a record number
// past 16 bits): nothing is shown then, and the conversion ends its run.
struct PlaceResult {
    bool placed = false;
    bool atLimit = false;
    // At a limit, whether it is the 16-bit record numbers of the work files
    // (rather than a key that cannot be formed).
    bool recordsFull = false;
    explicit operator bool() const { return placed; }
};

// The placement rules for the anchor in ElementBuffer: sets NewElementX and
// NewElementY (the conversion leaves its branch column in NewElementX before the
// call) and leaves the anchor in ElementBuffer. In the conversion, sourceLine is
// the line being converted, quoted by the else-side refusal.
PlaceResult PlaceNewElement(Context& c, InsertionMode mode, std::string_view sourceLine = {});

// The builder of StructureToInsert, after an accepted placement. In the
// conversion, text is the new element's caption as the source gives it (the
// instruction line for a process box, the condition or header otherwise).
void BuildChosenStructure(Context& c, InsertionMode mode, std::string_view text = {});

// Connects the new element to the anchor in ElementBuffer: its connector lines
// and records, the anchor's line field, and its key left in ElementBuffer.Key.
void ConnectNewElement(Context& c);

// Enclosing-structure queries.
void FindEnclosingCaseOption(Context& c);
void FindEnclosingKind(Context& c);
void CheckInsertionPoint(Context& c);

}  // namespace tz
