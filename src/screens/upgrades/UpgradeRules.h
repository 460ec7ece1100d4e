#pragma once
// The upgrade shop's arithmetic: the income multiplier every coin reward of a level passes through,
// the price of a level, and which button the shop offers for a video.
#include <vector>

namespace swarmline {

enum class TypeStateButtonUpgrade : int { NORMAL = 0, ADS = 1, DISABLE = 2 };

/// m + m * 0.1 * (incomeLevel - 1) in single precision; the integer form truncates toward zero.
float ApplayIncome(float sourceMoney, int incomeLevel);
int ApplayIncome(int sourceMoney, int incomeLevel);

/// StartCostUpgrade + CoeffUpgradeCost * (level - 1), saturated.
int UpgradeCost(int startCost, int coeffCost, int level);

/// The states of the shop's buttons, from their prices and the stored counters.
/// `pumping` is the A/B value (0 or less: standard rules).
std::vector<TypeStateButtonUpgrade> ShopStates(const std::vector<int>& prices, int coins, int pumping,
                                               int didUpgradeThisLevel, int didCountUpgradeBetweenAds);

}  // namespace swarmline
