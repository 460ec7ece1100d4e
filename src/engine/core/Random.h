#pragma once
// The one random source of the game, seeded at start so that a seed and input give one run.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine::Random {

void Seed(uint64_t seed);
uint64_t Next();                ///< 64 uniform bits.
float Value();                  ///< In [0, 1], both ends possible.
float Range(float a, float b);  ///< In [a, b], both ends possible.
int Range(int a, int b);        ///< In [a, b), or a when b <= a.
Vec3 InsideUnitSphere();
Vec2 InsideUnitCircle();

/// Saves and restores the generator, for tests and for the state hash.
uint64_t State();
void SetState(uint64_t state);

}  // namespace engine::Random
