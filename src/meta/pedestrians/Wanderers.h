#pragma once
// Town decor that wanders inside a rectangle of the ground: lone townsfolk, sheep and birds. Each keeps
// its mover inside the rectangle centred on its area transform, the area's local x and z scale giving
// width and depth; at the edge it steps back, and once a new direction leads inside it pauses before
// setting off that way. The sail of the ship passes its wind values on to its material.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::render {
class MeshRenderer;
}

namespace swarmline::meta {

class Pedestrian;

/// What the three wanderers share: the walk inside the area and the pause at its edge.
class AreaWanderer : public engine::Component {
public:
    engine::render::MeshRenderer* mr = nullptr;  ///< The area marker's renderer, hidden while the game runs.

protected:
    /// Moves `mover` one frame inside the area of `area`; `pause` returns the seconds to wait at an edge.
    void Wander(engine::Transform& mover, const engine::Transform& area, float speed, bool turn, float pause);
    /// Whether the parent's world scale is one (the location is not being scaled).
    bool ParentAtUnitScale() const;
    void HideMarker();
    bool Inside(const engine::Transform& area, engine::Vec3 p) const;
    virtual void OnSetOff() {}
    virtual void OnPause() {}

    engine::Vec3 dir{1, 0, 0}, dirTest{0};
    float time = 100;
    bool isStop = false, isRun = true;
    engine::Vec3 pos{0}, posOld{0};
    float waitTime = 0;
};

/// A lone townsman strolling on its own patch, three times a unit's size, in the lone walkers' colour.
class SinglePedestrians : public AreaWanderer {
public:
    static constexpr const char* kTypeName = "SinglePedestrians";
    static constexpr float SCALE_DEFAULT = 3.0f;
    static constexpr float kSpeed = 3;

    engine::Ref<engine::GameObject> pedestrianTrans;
    Pedestrian* pedestrian = nullptr;

private:
    void OnStart() override;
    void OnFrame() override;
    void OnSetOff() override;
    void OnPause() override;
};

/// A sheep grazing in its meadow; it squashes as it goes.
class Sheep : public AreaWanderer {
public:
    static constexpr const char* kTypeName = "Sheep";
    static constexpr float kSpeed = 1;
    engine::Transform* square = nullptr;

private:
    void OnStart() override;
    void OnFrame() override;
};

/// A bird circling over its patch of the harbour: `bird_p1` spins and bobs, `bird_p2` breathes and
/// faces where it flies.
class Bird : public AreaWanderer {
public:
    static constexpr const char* kTypeName = "Bird";
    static constexpr float kSpeed = 3;
    engine::Transform* square = nullptr;
    engine::Transform* bird_p1 = nullptr;
    engine::Transform* bird_p2 = nullptr;
    float rotSpeed = 20;  ///< Degrees per second about up.

private:
    void OnStart() override;
    void OnFrame() override;
    engine::Vec3 birdPosOld{0};
};

/// Copies the sail's wind into its material each frame.
class Sail : public engine::Component {
public:
    static constexpr const char* kTypeName = "Sail";
    engine::render::MeshRenderer* mr = nullptr;
    float intensive = 1;
    float wind = 1;

private:
    void OnFrame() override;
};

}  // namespace swarmline::meta
