/*
 * Checks the arithmetic behind the shop and the counters as plain functions, with no engine or
 * saves. Prices and rewards are tried at low levels and at sizes beyond an int, the shop's choice
 * of button states runs from a table of cases, and the count is sampled along its rise.
 */
#include <gtest/gtest.h>

#include "screens/economy/CountUp.h"
#include "screens/upgrades/UpgradeRules.h"

using namespace swarmline;
using St = TypeStateButtonUpgrade;

TEST(UpgradeRules, PricesGrowLinearly) {
    EXPECT_EQ(UpgradeCost(100, 50, 1), 100);
    EXPECT_EQ(UpgradeCost(100, 50, 2), 150);
    EXPECT_EQ(UpgradeCost(100, 50, 3), 200);
    // The sum would be 100 + 2 * 2000000000, beyond an int, so the price stops at the maximum
    // instead of wrapping round.
    EXPECT_EQ(UpgradeCost(100, 2000000000, 3), std::numeric_limits<int>::max());
}

TEST(UpgradeRules, IncomeRaisesEveryRewardByATenthPerLevel) {
    EXPECT_EQ(ApplayIncome(50, 1), 50);
    EXPECT_EQ(ApplayIncome(10, 2), 11);
    EXPECT_EQ(ApplayIncome(50, 2), 55);
    // Level 1 adds nothing, so level 3 adds two tenths: 50 * 1.2 = 60.
    EXPECT_EQ(ApplayIncome(50, 3), 60);
    EXPECT_FLOAT_EQ(ApplayIncome(0.5f, 3), 0.6f);
    EXPECT_EQ(ApplayIncome(2000000000, 200), std::numeric_limits<int>::max());
}

TEST(UpgradeRules, ShopOffersOneVideoUnderStandardRules) {
    struct Case {
        std::vector<int> prices;
        int coins, pumping, didThisLevel, countBetween;
        std::vector<St> states;
    };
    // Under standard rules the dearest upgrade out of reach gets the video, the later one on a
    // tie, unless one was used this level. With pumping 3 a count of 2 offers none and a count of
    // 3 turns both buttons to videos; -1 behaves as standard.
    const Case cases[] = {
        {{150, 200}, 100, 0, 0, 1, {St::DISABLE, St::ADS}},     {{150, 150}, 100, 0, 0, 1, {St::DISABLE, St::ADS}},
        {{250, 150}, 100, 0, 0, 1, {St::ADS, St::DISABLE}},     {{100, 200}, 160, 0, 0, 1, {St::NORMAL, St::ADS}},
        {{100, 200}, 160, 0, 1, 1, {St::NORMAL, St::DISABLE}},  {{100, 200}, 500, 0, 0, 1, {St::NORMAL, St::NORMAL}},
        {{100, 200}, 160, 3, 0, 2, {St::NORMAL, St::DISABLE}},  {{100, 200}, 160, 3, 0, 3, {St::ADS, St::ADS}},
        {{100, 200}, 160, -1, 1, 9, {St::NORMAL, St::DISABLE}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShopStates(c.prices, c.coins, c.pumping, c.didThisLevel, c.countBetween), c.states)
            << c.prices[0] << "/" << c.prices[1] << " coins " << c.coins << " pumping " << c.pumping;
}

TEST(CountUp, RisesLinearlyAndEndsOnTheTarget) {
    EXPECT_EQ(CountUpValue(250, 350, 0), 250);
    // The rise lasts 0.8 s, so 0.4 s is halfway: 250 + 100 / 2 = 300.
    EXPECT_EQ(CountUpValue(250, 350, 0.4f), 300);
    EXPECT_EQ(CountUpValue(250, 350, 0.8f), 350);
    EXPECT_EQ(CountUpValue(250, 350, 5), 350);
}
