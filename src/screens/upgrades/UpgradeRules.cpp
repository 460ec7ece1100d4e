/*
 * Works out prices and button states purely from its arguments, so the shop reads the saves and
 * passes the values in. ApplayIncome forwards to the header-only rule, which keeps the formula in
 * one place.
 */
#include "screens/upgrades/UpgradeRules.h"

#include "screens/upgrades/IncomeRule.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace swarmline {

float ApplayIncome(float sourceMoney, int incomeLevel) { return ApplayIncomeAt(sourceMoney, incomeLevel); }

int ApplayIncome(int sourceMoney, int incomeLevel) { return ApplayIncomeAt(sourceMoney, incomeLevel); }

int UpgradeCost(int startCost, int coeffCost, int level) {
    // Computed in 64 bits so a large product cannot overflow before the clamp; start 100,
    // coefficient 50 and level 3 give 200.
    const int64_t cost = int64_t{startCost} + int64_t{coeffCost} * (int64_t{level} - 1);
    return static_cast<int>(
        std::clamp<int64_t>(cost, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::vector<TypeStateButtonUpgrade> ShopStates(const std::vector<int>& prices, int coins, int pumping,
                                               int didUpgradeThisLevel, int didCountUpgradeBetweenAds) {
    using S = TypeStateButtonUpgrade;
    std::vector<S> states;
    for (int price : prices) states.push_back(coins >= price ? S::NORMAL : S::DISABLE);
    if (pumping > 0) {
        if (didCountUpgradeBetweenAds >= pumping) std::fill(states.begin(), states.end(), S::ADS);
        return states;
    }
    if (states.size() < 2 || didUpgradeThisLevel != 0) return states;
    const bool off0 = states[0] == S::DISABLE, off1 = states[1] == S::DISABLE;
    // With neither affordable, the dearer button gets the video: prices 300 and 200 pick index 0,
    // and equal prices pick index 1.
    if (off0 && off1)
        states[prices[0] > prices[1] ? 0 : 1] = S::ADS;
    else if (off0)
        states[0] = S::ADS;
    else if (off1)
        states[1] = S::ADS;
    return states;
}

}  // namespace swarmline
