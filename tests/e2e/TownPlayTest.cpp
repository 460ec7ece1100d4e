// How the pilot reads the ship attack's gates as a player sees them, and picks the path a finger can draw.
#include <gtest/gtest.h>

#include <string>

#include "pilot/Town.h"

namespace {

TEST(TownPlay, GateLabelsReadAsThePlayerSeesThem) {
    struct Case {
        const char* label;
        int crowd, expected;
    };
    for (const Case& c :
         {Case{"+12", 20, 32}, Case{"-5", 20, 15}, Case{"x2", 20, 40}, Case{"X3", 10, 30}, Case{" + 4 ", 1, 5},
          Case{"\xc3\x97"
               "2",
               7, 14},
          Case{"", 9, 9}, Case{"+", 9, 9}, Case{"x2y", 9, 9}, Case{"12", 9, 9}})
        EXPECT_EQ(pilot::ApplyGateLabel(c.label, c.crowd), c.expected) << '"' << c.label << '"';
}

TEST(TownPlay, TheBestPathIsTheRichestAFingerCanDraw) {
    // For a big crowd the richest chain, x5 then x5 from column 0 to column 2 (7500), skips a column: out
    // of the finger's reach. Which chain is best depends on the crowd the first line receives.
    const std::array<std::array<std::string, 3>, 3> labels{{
        {"x5", "+10", "-30"},
        {"+1", "-25", "x5"},
        {"x9", "+40", "x3"},
    }};
    EXPECT_EQ(pilot::BestGateColumns(labels, 1), (std::array<int, 3>{1, 2, 2}));    // (1 + 10) * 5 * 3 = 165
    EXPECT_EQ(pilot::BestGateColumns(labels, 100), (std::array<int, 3>{0, 0, 0}));  // (500 + 1) * 9 = 4509
}

}  // namespace
