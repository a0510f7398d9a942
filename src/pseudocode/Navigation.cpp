// From a line of the pseudocode listing to the element it lists.
#include <cmath>

#include "pseudocode/Pseudocode.h"
#include "store/Queries.h"
#include "state/Records.h"

namespace tz {

namespace {

// The image a listed element is framed by; a REPEAT by its UNTIL symbol.
ControlArray* listedImageArray(Scene& s, int kind) {
    switch (kind) {
        case 2: return &s.trabajo;
        case 3: return &s.si;
        case 4: return &s.mientras;
        case 5: return &s.repite;
        case 6: return &s.INICIO;
        case 7: return &s.casos;
        case 8: return &s.OPCION;
        case 9: return &s.POR;
        default: return nullptr;
    }
}

}  // namespace

void GoToListedElement(Context& c) {
    const Utiles& u = c.utiles;
    const int line = u.listacod.ListIndex;
    if (line < 0) return;
    // A line without a key entry (the empty line Encode adds for a moment) leads nowhere.
    if (static_cast<size_t>(line) >= u.PseudocodeLineKeys.size()) return;
    const std::string key = trimBlanks(u.PseudocodeLineKeys[static_cast<size_t>(line)]);
    if (key == "-1") {
        c.host.messageBox("Select a structure", "Attention", MsgButtons::OK, MsgIcon::None);
        return;
    }

    // The element: the first record with the key. A key no record carries
    // leaves the selection as it was.
    WorkFiles& s = c.store;
    const long found = PeekElementByKey(s, key);
    if (found == 0 || !s.get(F_GENER, found)) return;
    const ElementRecord& e = s.ElementBuffer;

    // Bring it into view when it lies outside the region the window shows.
    Mesa& m = c.mesa;
    const float x = e.X, y = e.Y;
    const float top = static_cast<float>(std::fabs(m.Picture1.Top));
    const float bottom = static_cast<float>(std::fabs(m.Picture1.Top) + 0.8 * c.host.screenHeightTwips());
    if (top > y || bottom < y) {
        m.Picture1.Top = 1000.0 - y;
        m.VScroll1.Top = y - 868.0;
        m.HScroll1.Top = y - 628.0;
    }
    const float left = static_cast<float>(std::fabs(m.Picture1.Left));
    const float right = static_cast<float>(std::fabs(m.Picture1.Left) + 12000.0);
    if (right < x || left > x) {
        m.Picture1.Left = 5000.0 - x;
        m.VScroll1.Left = x + 4228.0;
        m.HScroll1.Left = x + 4000.0;
    }

    if (ControlArray* images = listedImageArray(c.scene, e.Kind); images && images->IsLoaded(e.ControlIndex))
        c.scene.Frame((*images)[e.ControlIndex], FrameKind::Selection);
}

}  // namespace tz
