#pragma once
// The pseudocode listing of the chart in the tool window's code panel, and the
// way back from a listed line to the element it lists.
#include "state/Context.h"

namespace tz {

// Lists the whole chart, in key order, as indented pseudocode in
// UTILES.listacod, and fills PseudocodeLineKeys so that entry k holds the key
// of the element listed on line k ("1" for the program line, "-1" for a line
// that leads to no element). Writes no file; ElementBuffer and the position of
// "gener.DAT" are as the caller left them. Does not enable the list. The
// store asks for it after every load. A chart whose every value the listing
// reads is that of the listing shown, or of the one shown when the last undo
// snapshot was taken, gets that listing again without the walk.
void EncodePseudocode(Context& c);
// Test seam: while false, every listing is made by the walk.
void AllowMadeListings(bool allowed);
// How many listings were shown again without the walk since the program began.
long ListingsShownAgain();
// Test seam: whether the listing takes the keys in the order the work files
// keep them when that order is the listing's own (the default), or always
// sorts them itself.
void AllowListingInKeyOrder(bool allowed);

// The press on a line of UTILES.listacod: selects the element the line lists,
// brings it into view on the canvas and frames it with MARCA.
void GoToListedElement(Context& c);

}  // namespace tz
