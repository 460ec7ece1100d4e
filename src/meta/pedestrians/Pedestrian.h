#pragma once
// The town's walkers: one walker follows a path (to the ship once, or round a decor path) or is steered
// by a wanderer; the pool keeps the walkers that have boarded for reuse.
#include <deque>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "foundation/types/VibrationConfig.h"

namespace engine {
class Template;
}
namespace engine::render {
class MeshRenderer;
}

namespace swarmline {
class HumanMeshAnimator;
}

namespace swarmline::meta {

class BaseBuilding;

class Pedestrian : public engine::Component {
public:
    static constexpr const char* kTypeName = "Pedestrian";
    enum class State {
        Runner = 0,  ///< Walks to the ship once and boards.
        Patrol = 1,  ///< Loops its path.
        Single = 2,  ///< Steered by a wanderer.
    };

    VibrationConfig _vibrationConfig;  ///< When it boards over the location's own screen.
    HumanMeshAnimator* humanMeshAnimator = nullptr;
    engine::render::MeshRenderer* mr = nullptr;
    BaseBuilding* building = nullptr;  ///< The path it follows, or none.
    float distance = 0;                ///< Units along the path.
    float speed = 0;                   ///< Units per second; negative walks a patrol backwards.
    State state = State::Runner;
    std::function<void()> callBackLastPedestrianInShip;  ///< Run once when this walker boards.

    void Run();
    void Idle();

private:
    void OnFrame() override;
    void Board();

    engine::Vec3 pos{0}, posOld{0}, dir{0, 0, 1};
};

class PedestrianPool : public engine::Component {
public:
    static constexpr const char* kTypeName = "PedestrianPool";
    static inline PedestrianPool* instance = nullptr;

    engine::Color pedastrianSingleColor{1, 1, 1, 1};  ///< Tint of the lone walkers.
    std::deque<engine::Ref<engine::GameObject>> FreePedestrianQueue;
    const engine::Template* pedastrianTemplate = nullptr;

    /// A free walker placed, turned and shown; a new one from the template when none is free.
    engine::GameObject& spawnFromPool(engine::Vec3 position, engine::Quat rotation);
    void AddBackToPool(engine::GameObject& pedestrian);
    /// Walkers made from the template so far.
    int Created() const { return _created; }

private:
    void OnCreated() override { instance = this; }
    void OnDestroyed() override {
        if (instance == this) instance = nullptr;
    }
    int _created = 0;
};

}  // namespace swarmline::meta
