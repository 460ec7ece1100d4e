#pragma once
// What the finales do alike to the crowd that enters them.
#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace swarmline {

/// One physics step of centring a crowd: straight towards x = 0 by at most maxStep units, landing on 0 when
/// within it. False once the crowd is on the centre line.
inline bool StepToCentre(engine::Transform& t, float maxStep) {
    const engine::Vec3 p = t.Position();
    if (p.x == 0) return false;
    const float step = std::min(std::abs(p.x), maxStep);
    t.SetPosition({p.x - std::copysign(step, p.x), p.y, p.z});
    return true;
}

}  // namespace swarmline
