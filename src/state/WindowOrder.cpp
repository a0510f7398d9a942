/*
 * Raises a named window to the front of the shared stacking order.
 */
#include "state/WindowOrder.h"

#include <algorithm>

namespace tz {

void BringWindowToFront(Context& c, const std::string& name) {
    auto& order = c.g.WindowOrder;
    // Erasing every copy first keeps the name listed once: raising B in A,B,C gives B,A,C.
    order.erase(std::remove(order.begin(), order.end(), name), order.end());
    order.insert(order.begin(), name);
}

}  // namespace tz
