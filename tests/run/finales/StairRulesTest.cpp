/*
 * Checks the arithmetic of the stair finale without a scene: labels, coins before income, and how
 * far a crowd exceeds its limit.
 */
#include <gtest/gtest.h>

#include "run/finales/StairRules.h"

using namespace swarmline;

TEST(StairRules, LabelsStepByPointTwo) {
    const char* expected[] = {"x1.0", "x1.2", "x1.4", "x1.6", "x1.8", "x2.0", "x2.2", "x2.4", "x2.6", "x2.8", "x3.0"};
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(StairLabel(i), expected[i]) << i;
    EXPECT_EQ(StairLabel(45), "x10.0");
}

TEST(StairRules, StairPaysTheFactorOfTheStairBelow) {
    // Stair n pays base * (1 + 0.2 * (n - 1)), so stair 0 gets 0.8 * 100 = 80.
    const int expected[] = {80, 100, 120, 140, 160, 180, 200};
    for (int n = 0; n <= 6; ++n) EXPECT_EQ(StairCoinsBeforeIncome(n, 100), expected[n]) << n;
    EXPECT_EQ(StairCoinsBeforeIncome(5, 10), 18) << "stair 5 (x2.0) pays x1.8";
    EXPECT_EQ(ExcessHumans(250, 200), 50);
    EXPECT_EQ(ExcessHumans(450, 400), 50);
    EXPECT_EQ(ExcessHumans(120, 200), 0);
}
