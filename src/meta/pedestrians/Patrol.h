#pragma once
// A decor path that five walkers loop, each at its own speed, some one way and some the other. A
// walker past the end starts over at the beginning, so the designer closes the loop by repeating the
// first point at the end.
#include "meta/buildings/BaseBuilding.h"

namespace swarmline::meta {

class Patrol : public BaseBuilding {
public:
    static constexpr const char* kTypeName = "Patrol";
    static constexpr int kWalkers = 5;

    engine::Vec3 PositionFromDistance(float distance) const override { return PathPosition(distance); }
    static float remap(float val, float in1, float in2, float out1, float out2) {
        return Remap(val, in1, in2, out1, out2);
    }

private:
    void OnStart() override;
};

}  // namespace swarmline::meta
