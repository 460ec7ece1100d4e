/*
 * Turns elapsed time into the whole number a counter shows, using double so that large balances
 * keep their last digits.
 */
#include "screens/economy/CountUp.h"

#include <algorithm>

namespace swarmline {

int CountUpValue(int from, int to, float t) {
    const float k = std::clamp(t / COUNT_TIME_DURATION, 0.0f, 1.0f);
    const double v = static_cast<double>(from) + (static_cast<double>(to) - from) * k;
    return static_cast<int>(v);
}

}  // namespace swarmline
