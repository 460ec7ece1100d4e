#include "run/finales/StairRules.h"

#include <cmath>

#include "run/level/Counts.h"

namespace swarmline {

std::string StairLabel(int stairIndex) {
    const float f = 1.0f + COEFF_STAIR * static_cast<float>(stairIndex);
    const float whole = std::trunc(f);
    if (f == whole) return "x" + std::to_string(static_cast<long long>(whole)) + ".0";
    // The first decimal: the fractional part times 10, rounded with ties to even (the default mode).
    const long long tenth = std::llrint((f - whole) * 10.0f);
    if (tenth >= 10) return "x" + std::to_string(static_cast<long long>(whole) + 1) + ".0";
    return "x" + std::to_string(static_cast<long long>(whole)) + "." + std::to_string(tenth);
}

int StairCoinsBeforeIncome(int stairNumber, float earnedStairs) {
    const float factor = static_cast<float>(stairNumber - 1) * COEFF_STAIR + 1.0f;
    const float coins = factor * earnedStairs;
    return TruncCount(coins);
}

}  // namespace swarmline
