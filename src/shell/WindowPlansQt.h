#pragma once
// The pure planners of the window code in the toolkit's units: the work area
// the panels leave, and the window server's pixels in the toolkit's. The X11
// adapter (WindowHintsQt) reads what they take and carries out what they
// answer; the stacking planners are plain C++ (StackingPlans).
#include <QMargins>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <vector>

#include "shell/StackingPlans.h"

namespace tz::front {

// The window server's pixels in the toolkit's, at `ratio` of the one to the
// other (2 at scale 2 or 192 dpi): the edges are rounded each on its own, so
// that rectangles that meet on the server meet in the toolkit's units too. At
// ratio 1 they are the same.
QMargins LogicalMargins(const QMargins& device, double ratio);
QRect LogicalRect(const QRect& device, double ratio);
// The toolkit's pixels in the window server's.
QRect DeviceRect(const QRect& logical, double ratio);

// The stacking planners (StackingPlans.h) are the window code's too.
using tz::PlanBelowOwned;
using tz::PlanRestack;
using tz::PlanTogether;
using tz::RestackRequest;

// The edges a panel keeps for itself (_NET_WM_STRUT_PARTIAL): the widths kept
// at the left, right, top and bottom of the root window, then for each edge the
// span along it that the panel covers (left and right: from y to y; top and
// bottom: from x to x). A span left naught (as _NET_WM_STRUT leaves them all)
// is the whole edge.
struct Strut {
    std::uint32_t left = 0, right = 0, top = 0, bottom = 0;
    std::uint32_t leftFrom = 0, leftTo = 0, rightFrom = 0, rightTo = 0;
    std::uint32_t topFrom = 0, topTo = 0, bottomFrom = 0, bottomTo = 0;
};

// The part of `screen` (in root-window coordinates, the root `root` large)
// that the panels' struts leave to windows: an edge's strut narrows each
// screen its span reaches. The root and the struts are in the window server's
// pixels; the screen and the area in the toolkit's, at `ratio` server pixels
// to one.
QRect AreaLeftByStruts(const QRect& screen, const QSize& root, const std::vector<Strut>& struts, double ratio = 1);

}  // namespace tz::front
