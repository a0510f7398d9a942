/*
 * Converts between the window server's pixels and the toolkit's, rounding each edge separately. It
 * also narrows a screen by the panels' struts in server pixels before converting the result back.
 */
#include "shell/WindowPlansQt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tz::front {

namespace {
int logical(int device, double ratio) { return static_cast<int>(std::lround(device / ratio)); }
int device(int logical, double ratio) { return static_cast<int>(std::lround(logical * ratio)); }
}  // namespace

QMargins LogicalMargins(const QMargins& d, double ratio) {
    // A ratio of zero or less would divide by zero or flip signs, so the values pass through
    // unchanged.
    if (ratio <= 0) return d;
    return QMargins(logical(d.left(), ratio), logical(d.top(), ratio), logical(d.right(), ratio),
                    logical(d.bottom(), ratio));
}

QRect LogicalRect(const QRect& d, double ratio) {
    if (ratio <= 0) return d;
    // By the edges: left and top, and the far edges past the last pixel.
    const int left = logical(d.left(), ratio), top = logical(d.top(), ratio);
    // At ratio 1.5, device x 3 with width 3 gives a left edge of 2 and a far edge of
    // lround(6/1.5)=4, so width 2. A neighbour starting at 6 also starts at 4.
    return QRect(QPoint(left, top), QPoint(logical(d.left() + d.width(), ratio) - 1,
                                           logical(d.top() + d.height(), ratio) - 1));
}

QRect DeviceRect(const QRect& l, double ratio) {
    if (ratio <= 0) return l;
    return QRect(QPoint(device(l.left(), ratio), device(l.top(), ratio)),
                 QPoint(device(l.left() + l.width(), ratio) - 1, device(l.top() + l.height(), ratio) - 1));
}

QRect AreaLeftByStruts(const QRect& logicalScreen, const QSize& root, const std::vector<Strut>& struts,
                       double ratio) {
    const QRect screen = DeviceRect(logicalScreen, ratio);
    QRect area = screen;
    // Whether a span along an edge reaches the screen's own span there.
    const auto reaches = [](std::uint32_t from, std::uint32_t to, int first, int last) {
        if (from == 0 && to == 0) return true;  // no span named: the whole edge
        // Widened to 64 bits so that span ends above INT_MAX compare as large values rather than
        // negative ones.
        return static_cast<std::int64_t>(from) <= last && static_cast<std::int64_t>(to) >= first;
    };
    // Caps a strut width at 2^20 so that the root size minus it cannot overflow.
    const auto kept = [](std::uint32_t width) { return static_cast<int>(std::min<std::uint32_t>(width, 1u << 20)); };
    for (const Strut& s : struts) {
        if (s.left && reaches(s.leftFrom, s.leftTo, screen.top(), screen.bottom()))
            area.setLeft(std::max(area.left(), kept(s.left)));
        if (s.right && reaches(s.rightFrom, s.rightTo, screen.top(), screen.bottom()))
            area.setRight(std::min(area.right(), root.width() - kept(s.right) - 1));
        if (s.top && reaches(s.topFrom, s.topTo, screen.left(), screen.right()))
            area.setTop(std::max(area.top(), kept(s.top)));
        if (s.bottom && reaches(s.bottomFrom, s.bottomTo, screen.left(), screen.right()))
            area.setBottom(std::min(area.bottom(), root.height() - kept(s.bottom) - 1));
    }
    // Panels that leave nothing of the screen are not believed.
    return area.isValid() ? LogicalRect(area, ratio) : logicalScreen;
}

}  // namespace tz::front
