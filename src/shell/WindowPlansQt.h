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
#include "shell/WindowReadings.h"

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

// The edges a panel keeps for itself, as its properties are read (WindowReadings).
using tz::Strut;

// The part of `screen` (in root-window coordinates, the root `root` large)
// that the panels' struts leave to windows: an edge's strut narrows each
// screen its span reaches. The root and the struts are in the window server's
// pixels; the screen and the area in the toolkit's, at `ratio` server pixels
// to one.
QRect AreaLeftByStruts(const QRect& screen, const QSize& root, const std::vector<Strut>& struts, double ratio = 1);

}  // namespace tz::front
