/*
 * Turns the designer's route into a path measured by distance. BuildPath must run before
 * PathPosition, which gives the object's own position while the distances don't match the route.
 */
#include "meta/buildings/BaseBuilding.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace swarmline::meta {

// An empty route slot counts as the world origin, so it still adds to the measured length.
engine::Vec3 BaseBuilding::Point(size_t i) const {
    return route[i] ? route[i]->transform().Position() : engine::Vec3{0};
}

// The reversal is done in place, so a second call would turn the path round again.
void BaseBuilding::BuildPath() {
    std::reverse(route.begin(), route.end());
    diffList.clear();
    if (route.empty()) return;
    diffList.push_back(0);
    for (size_t i = 1; i < route.size(); ++i)
        diffList.push_back(diffList.back() + glm::distance(Point(i - 1), Point(i)));
}

// With running distances 0, 4 and 10, a distance of 7 picks the second segment and blends it at (7
// - 4) / 6 = 0.5.
engine::Vec3 BaseBuilding::PathPosition(float s) const {
    if (route.empty() || diffList.size() != route.size()) return transform().Position();
    if (route.size() == 1) return Point(0);
    size_t seg = 0;
    for (size_t i = 0; i + 1 < diffList.size(); ++i)
        if (diffList[i] < s && s < diffList[i + 1]) seg = i;
    const float span = diffList[seg + 1] - diffList[seg];
    const float t = span > 0 ? std::clamp((s - diffList[seg]) / span, 0.f, 1.f) : 0.f;
    return glm::mix(Point(seg), Point(seg + 1), t);
}

float Remap(float val, float in1, float in2, float out1, float out2) {
    return (val - in1) * (out2 - out1) / (in2 - in1) + out1;
}

}  // namespace swarmline::meta
