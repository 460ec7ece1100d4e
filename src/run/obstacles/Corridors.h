#pragma once
// Tight corridors that a crowd cannot pass side by side. The entry takes the figures out of the player's
// steering (each runs ahead on its own, or is only pulled towards a point inside); the exit hands each
// figure back to its crowd as it arrives; a squeeze presses a crowd together for a number of steps.
#include <map>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace swarmline {

class Human;

class TriggerCorridorMove : public engine::Component {
public:
    static constexpr const char* kTypeName = "TriggerCorridorMove";
    engine::Ref<engine::Transform> _target;  ///< The point inside the corridor the figures are pulled to.
    engine::Ref<engine::Collider> _coll;
    float _speedZ = 6;            ///< Units per second of a detached figure.
    bool _disableControl = true;  ///< Detach the figures and take the steering away.

    /// The entry rule: only the crowd's own collider starts it, once. Returns whether it did.
    bool Enter(engine::Collider& other);

private:
    void OnTriggerEnter(engine::Collider& other) override { Enter(other); }
};

class TriggerResumeControl : public engine::Component {
public:
    static constexpr const char* kTypeName = "TriggerResumeControl";

    /// The exit rule for one collider; returns whether it handed a figure back.
    bool Enter(engine::Collider& other);

private:
    void OnTriggerEnter(engine::Collider& other) override { Enter(other); }
    std::map<const engine::Collider*, engine::Ref<Human>> _catch;  // keyed by collider, never iterated
};

class TriggerShrinkCrowd : public engine::Component {
public:
    static constexpr const char* kTypeName = "TriggerShrinkCrowd";
    int _countPhysicsTick = 10;
    float _forceSrink = 10;  ///< Pull towards the crowd's centre.
    engine::Ref<engine::Collider> _coll;

    bool Enter(engine::Collider& other);

private:
    void OnTriggerEnter(engine::Collider& other) override { Enter(other); }
};

}  // namespace swarmline
