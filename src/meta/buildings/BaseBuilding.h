#pragma once
// A path that walkers follow by distance: a building's route to the ship or a decor path.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace swarmline::meta {

class BaseBuilding : public engine::Component {
public:
    /// The path's points, listed by the designer from its far end; reversed at start.
    std::vector<engine::Ref<engine::GameObject>> route;
    std::vector<float> diffList;  ///< Running distance at each route point; the first is 0.

    /// The path's total length, world units.
    float length() const { return diffList.empty() ? 0.f : diffList.back(); }
    /// The point at a distance along the path, read from the route points' current positions.
    virtual engine::Vec3 PositionFromDistance(float distance) const = 0;

protected:
    /// Reverses the route and measures it.
    void BuildPath();
    /// Blends the two points of the last segment that holds the distance strictly inside, else of the
    /// first segment; the blend is clamped to the segment.
    engine::Vec3 PathPosition(float distance) const;
    engine::Vec3 Point(size_t i) const;
};

/// (val - in1) x (out2 - out1) / (in2 - in1) + out1.
float Remap(float val, float in1, float in2, float out1, float out2);

}  // namespace swarmline::meta
