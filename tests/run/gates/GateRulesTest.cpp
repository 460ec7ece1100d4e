/*
 * Checks the gate arithmetic on plain numbers: the change a gate makes, the count that results and
 * the sign it shows.
 */
#include <gtest/gtest.h>

#include "run/gates/GateRules.h"

using namespace swarmline;
using S = TypeMathSymbol;

TEST(GateRules, ChangesAndResults) {
    struct Case {
        S type;
        int value, count;
        bool adds;
        int amount, result;
    };
    // Division rounds the remaining count down: 13 / 3 leaves 4, so 9 are removed. Subtraction may
    // go below zero, and division by 0 removes everyone.
    const Case cases[] = {
        {S::MULTIPLY, 3, 12, true, 24, 36}, {S::DIVISION, 3, 13, false, 9, 4},  {S::DIVISION, 3, 2, false, 2, 0},
        {S::ADD, 10, 0, true, 10, 10},      {S::MINUS, 50, 20, false, 50, -30}, {S::DIVISION, 0, 7, false, 7, 0},
    };
    for (const Case& c : cases) {
        const GateChange d = ComputeGateChange(c.type, c.value, c.count);
        EXPECT_EQ(d.adds, c.adds) << static_cast<int>(c.type);
        EXPECT_EQ(d.amount, c.amount) << static_cast<int>(c.type);
        const bool byCount = c.type == S::ADD || c.type == S::MINUS;
        // The value for adding and subtracting has its own parameter, apart from the factor; the
        // unused one is 0.
        EXPECT_EQ(GateResultCount(c.type, byCount ? c.value : 0, byCount ? 0 : c.value, c.count), c.result);
    }
    EXPECT_STREQ(GateSign(S::DIVISION), "\xC3\xB7");
    EXPECT_STREQ(GateSign(S::MULTIPLY), "x");
    // The true amount, 9,999,900,000, does not fit an int and is capped.
    EXPECT_EQ(ComputeGateChange(S::MULTIPLY, 100000, 100000).amount, std::numeric_limits<int>::max());
}
