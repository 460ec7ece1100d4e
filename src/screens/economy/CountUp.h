#pragma once
// The shown value of a counter that counts up from the amount shown before a reward.
namespace swarmline {

inline constexpr float COUNT_TIME_DELAY = 0.7f;     ///< Scaled seconds before a count-up starts.
inline constexpr float COUNT_TIME_DURATION = 0.8f;  ///< Scaled seconds of the count itself.

/// trunc(from + (to - from) * clamp(t / 0.8, 0, 1)).
int CountUpValue(int from, int to, float t);

}  // namespace swarmline
