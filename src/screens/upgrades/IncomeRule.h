#pragma once
// The income upgrade's multiplier, which every coin reward of a level passes through. Header-only so
// that the run's finales, which pay those rewards, share it with the shop without depending on screens.
#include <limits>

#include "foundation/saves/Saves.h"

namespace swarmline {

/// m + m * 0.1 * (level - 1), evaluated in single precision as ((m * 0.1) * (level - 1)) + m.
inline float ApplayIncomeAt(float sourceMoney, int incomeLevel) {
    const float step = sourceMoney * 0.1f;
    return step * static_cast<float>(incomeLevel - 1) + sourceMoney;
}

/// The integer form: m converted to float first, the result truncated toward zero (saturated).
inline int ApplayIncomeAt(int sourceMoney, int incomeLevel) {
    const float v = ApplayIncomeAt(static_cast<float>(sourceMoney), incomeLevel);
    if (!(v == v)) return 0;
    if (v >= 2147483520.0f) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

/// The rule at the stored income level.
inline int ApplayUpgradeIncome(int sourceMoney) {
    return ApplayIncomeAt(sourceMoney, Saves::LevelUpgradeIncome().Value());
}
inline float ApplayUpgradeIncome(float sourceMoney) {
    return ApplayIncomeAt(sourceMoney, Saves::LevelUpgradeIncome().Value());
}

}  // namespace swarmline
