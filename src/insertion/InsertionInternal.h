#pragma once
// Helpers shared by the insertion's own files.
#include <string>

#include "insertion/Insertion.h"

namespace tz::insertion {

// Looks the key up in "gener.DAT" (SearchKey, Found, ElementBuffer).
bool LookUp(Context& c, const std::string& key);
// Selects the anchor kept at the press again.
void ReselectAnchor(Context& c);

// The refusal forms of a placement.
enum class Refusal {
    KeyInUse,         // the key the new element would take exists
    InsideClosed,     // a process box in a closed structure
    ElseExists,       // the conversion's second else side
    ClosedEnclosing,  // a closed structure's enclosing structure is closed
    OptionAnchor,     // the anchor is a CASE option
    Other,            // any further text with the title "ERROR"
};
// Shows the refusal and ends the press: re-selects the anchor, brings the tool
// window to the front and resets the canvas view.
void Refuse(Context& c, InsertionMode mode, Refusal kind, const std::string& text,
            std::string_view sourceLine = {});

// The end symbol's scan: the first open IF or WHILE in file order, refused.
// True when none is open.
bool NoOpenIfOrWhile(Context& c, InsertionMode mode);

// Window order of the desktop.
void BringToolWindowToFront(Context& c);
void BringEditorToFront(Context& c);

}  // namespace tz::insertion
