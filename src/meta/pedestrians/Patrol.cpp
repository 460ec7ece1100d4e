/*
 * Builds the path once at start and spreads pooled walkers over it at random distances; after that
 * each Pedestrian moves itself, reading positions through its building pointer.
 */
#include "meta/pedestrians/Patrol.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "meta/pedestrians/Pedestrian.h"

namespace swarmline::meta {

void Patrol::OnStart() {
    BuildPath();
    auto* pool = PedestrianPool::instance;
    if (!pool || route.empty()) return;
    for (int i = 0; i < kWalkers; ++i) {
        engine::GameObject& o = pool->spawnFromPool(Point(route.size() - 1), engine::Quat{1, 0, 0, 0});
        auto* p = o.GetComponent<Pedestrian>();
        if (!p) continue;
        p->building = this;
        p->distance = engine::Random::Range(0.f, length());
        const float speed = engine::Random::Range(3.f, 5.f);
        // A negative speed runs from the end to the start, where Pedestrian wraps distance back to
        // length().
        p->speed = engine::Random::Range(0, 2) == 0 ? speed : -speed;
        p->state = Pedestrian::State::Patrol;
        p->Run();
    }
}

}  // namespace swarmline::meta
