#pragma once
// How a chunk spreads its enemy total over its crowds, and its difficulty product.
#include <limits>
#include <vector>

namespace swarmline {

/// What the spread reads of one enemy crowd.
struct CrowdShareRule {
    float difficulty = 1;                            ///< The share is divided by it.
    int minCount = 1;                                ///< The least the crowd gets.
    int maxCount = std::numeric_limits<int>::max();  ///< The most it gets; it wins over minCount.
};

/// Each crowd but the last takes a share of 0.2 to 0.8 of what remains, the last takes the rest;
/// count = min(max(trunc(share / difficulty), minimum), maximum).
std::vector<int> SpreadEnemyTotal(int total, const std::vector<CrowdShareRule>& crowds);

/// The product of the coefficients; 1 for none.
float DifficultyProduct(const std::vector<float>& coefficients);

}  // namespace swarmline
