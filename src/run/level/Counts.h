#pragma once
// Turning designer floats into counts. Curves and powers can give NaN or values past the int range;
// a count is then 0 (NaN) or the nearest end of the range, never undefined behaviour.
#include <cmath>
#include <cstdint>
#include <limits>

namespace swarmline {

/// Truncates toward zero; NaN gives 0 and values outside the int range give its nearest end.
constexpr int TruncCount(double x) {
    if (x != x) return 0;
    if (x >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (x <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int>(x);
}

}  // namespace swarmline
