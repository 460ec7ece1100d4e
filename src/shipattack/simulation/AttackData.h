#pragma once
// The attack's entity data: what every simulated human, the castle's hit volume and the obstacles carry,
// the template record of the streamed sub-scene, and the queue through which removed humans reach the
// attack's controller.
#include <deque>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <mutex>

#include "engine/entities/World.h"

namespace swarmline::shipattack {

/// Every human of both crowds.
struct ComponentHuman {
    bool toDestroy = false;     ///< Marked for removal; nothing unmarks it.
    float delayDestroy = 0.1f;  ///< Seconds still to pass after marking before removal.
    bool isPlayer = false;
};
/// Marks the player's crowd; `id` is always 0 and nothing reads it.
struct ComponentPlayer {
    int id = 0;
};
/// Marks the enemy crowd; `id` is always 0 and nothing reads it.
struct ComponentEnemy {
    int id = 0;
};
/// The castle's hit volume.
struct ComponentCastleDestroy {
    int count = 0;            ///< Player humans that have hit the castle; never reset.
    int bufferReduceHit = 0;  ///< Hits the castle's controller has not taken over yet.
};
/// An obstacle volume; both counters rise by 1 for every player human it kills, and nothing reads them.
struct ComponentHumanDestroy {
    int count = 0;
    int bufferReduceHit = 0;
};
/// A point a fresh enemy is pushed towards, and the push time left.
struct ComponentMoveTarget {
    glm::vec3 targetMove{0};
    float maxTimeMove = 0;  ///< Seconds.
};
/// The pose of the animated scene object that drives an obstacle, written from the object every frame.
struct ComponentCopyTransforms {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
};
/// Placed by the designers in the sub-scene; destroyed when the mode ends.
struct ComponentLeveleUnloadDestroy {};

/// The sub-scene's templates, from which every simulated body is instantiated. The castle's (third) being
/// set is what tells the mode that the sub-scene is ready.
struct Converter {
    engine::Entity PrefEntityPlayer;
    engine::Entity PrefEntityEnemy;
    engine::Entity PrefEntityCastleHuman;
    engine::Entity PrefEntitiesObstaclesHammers;
    engine::Entity PrefEntitiesObstaclesSaws;
    engine::Entity PrefEntitiesObstaclesSaw;
};

/// A request to stream an entity sub-scene in.
struct SceneLoader {
    const engine::SubScene* SceneReference = nullptr;
};

/// A removed human: where it stood and whose it was.
struct DataDestroyHuman {
    glm::vec3 position{0};
    bool isPlayer = false;
};

/// First in, first out; written from any thread, read on the main thread between system updates.
class DeathQueue {
public:
    void Enqueue(const DataDestroyHuman& d) {
        std::lock_guard lock(_mutex);
        _items.push_back(d);
    }
    int Count() const {
        std::lock_guard lock(_mutex);
        return int(_items.size());
    }
    /// The oldest record; Count must be above 0.
    DataDestroyHuman Dequeue() {
        std::lock_guard lock(_mutex);
        DataDestroyHuman d = _items.front();
        _items.pop_front();
        return d;
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _items.clear();
    }

private:
    mutable std::mutex _mutex;
    std::deque<DataDestroyHuman> _items;
};

}  // namespace swarmline::shipattack
