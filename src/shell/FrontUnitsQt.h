#pragma once
// Twips and pixels: the one place where the front converts the model's twips.
#include <QRect>
#include <QtGlobal>

namespace tz::front {

inline constexpr double kTwipsPerPixel = 15.0;  // 1440 twips per inch at 96 dots per inch

inline int px(double twips) { return qRound(twips / kTwipsPerPixel); }
inline double twips(double pixels) { return pixels * kTwipsPerPixel; }
inline QRect pxRect(double left, double top, double width, double height) {
    int l = px(left), t = px(top);
    return QRect(l, t, px(left + width) - l, px(top + height) - t);
}

}  // namespace tz::front
