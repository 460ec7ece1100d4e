#pragma once
// The arithmetic of the stairs finale: the multiplier printed on each stair and the coins a stair pays.
#include <string>

namespace swarmline {

inline constexpr float COEFF_STAIR = 0.2f;  ///< Multiplier step per stair.

/// "x" and the factor 1 + 0.2 i in single precision, with one decimal: x1.0, x1.2, ... x2.0.
std::string StairLabel(int stairIndex);

/// Coins for reaching stair n, before the income upgrade: trunc(((n - 1) * 0.2 + 1) * earned) in single
/// precision. Stair n pays the factor printed on stair n - 1, the one that lights up at the end.
int StairCoinsBeforeIncome(int stairNumber, float earnedStairs);

/// How many humans at the head of a crowd of `count` go before the climb.
inline int ExcessHumans(int count, int maxHumans) { return count > maxHumans ? count - maxHumans : 0; }

}  // namespace swarmline
