#pragma once
// A 32-bit hash of a text that is the same in every run and on every device, for values stored to tell
// whether something changed since it was last seen.
#include <cstdint>
#include <string_view>

namespace velkora {

/// Runs over the UTF-16 code units of the UTF-8 text, up to the first zero unit, in two lanes of
/// (lane × 33) XOR unit from 5381; the result is lane 1 + lane 2 × 1566083941.
int32_t StableTextHash(std::string_view utf8);

}  // namespace velkora
