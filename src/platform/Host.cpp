/*
 * Gives the local time of day as seconds since local midnight, built from hours, minutes and
 * seconds.
 */
#include "platform/Host.h"

#include <chrono>
#include <ctime>

namespace tz {
int Host::secondsOfDay() {
    std::time_t t = std::time(nullptr);
    std::tm tmv{};
    localtime_r(&t, &tmv);
    return tmv.tm_hour * 3600 + tmv.tm_min * 60 + tmv.tm_sec;
}
}  // namespace tz
