/*
 * Splits a chunk's enemy total into crowd counts by random shares, and multiplies difficulty
 * coefficients.
 */
#include "run/level/ChunkRules.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "run/level/Counts.h"

namespace swarmline {

std::vector<int> SpreadEnemyTotal(int total, const std::vector<CrowdShareRule>& crowds) {
    std::vector<int> counts;
    float remaining = static_cast<float>(total);
    for (size_t i = 0; i < crowds.size(); ++i) {
        float share = remaining;
        if (i + 1 < crowds.size()) {
            share = remaining * engine::Random::Range(0.2f, 0.8f);
            // The raw share is deducted, before difficulty and limits: of 100, a draw of 0.3
            // leaves 70, though a difficulty of 2 makes that crowd 15. The counts therefore need
            // not add up to the total.
            remaining -= share;
        }
        // A difficulty of 0 gives an infinite share: it saturates instead of being undefined.
        const int count = std::max(TruncCount(share / crowds[i].difficulty), crowds[i].minCount);
        counts.push_back(std::min(count, crowds[i].maxCount));
    }
    return counts;
}

float DifficultyProduct(const std::vector<float>& coefficients) {
    float p = 1;
    for (float c : coefficients) p *= c;
    return p;
}

}  // namespace swarmline
