// Edit > Undo: the diagram of the undo snapshot back in place of the open one.
#include "store/ProjectLoad.h"

namespace tz {

void UndoLastChange(Context& c) {
    // The snapshot is read in place, so a project saved under a name is never
    // overwritten by it.
    if (!LoadUndoSnapshot(c)) return;
    if (c.g.UndoViewSaved == 9) {
        c.mesa.Picture1.Top = c.g.SavedPictureTop;
        c.mesa.Picture1.Left = c.g.SavedPictureLeft;
        c.mesa.HScroll1.Top = c.g.SavedHScrollTop;
        c.mesa.HScroll1.Left = c.g.SavedHScrollLeft;
        c.mesa.VScroll1.Left = c.g.SavedVScrollLeft;
        c.mesa.VScroll1.Top = c.g.SavedVScrollTop;
    }
    c.g.UndoViewSaved = 0;
    c.g.SelectionChanged = 1;
}

}  // namespace tz
