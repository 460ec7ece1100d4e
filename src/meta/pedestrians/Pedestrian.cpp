/*
 * Moves the walkers along their paths and recycles those that arrive. Each frame OnFrame advances
 * distance, draws the walker toward that point of the path and turns it to its movement. Past the
 * end a patrol starts over, while others go through Board into the pool's queue, from which
 * spawnFromPool takes them again.
 */
#include "meta/pedestrians/Pedestrian.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/panels/UI.h"
#include "foundation/sound/SoundEvents.h"
#include "foundation/sound/SoundSystem.h"
#include "meta/buildings/BaseBuilding.h"
#include "meta/location/MetaGame.h"
#include "meta/pedestrians/Patrol.h"
#include "run/human/HumanMeshAnimator.h"

namespace swarmline::meta {

void Pedestrian::Run() {
    if (humanMeshAnimator) humanMeshAnimator->Run();
}

void Pedestrian::Idle() {
    if (humanMeshAnimator) humanMeshAnimator->Idle();
}

void Pedestrian::OnFrame() {
    const float dt = engine::Time::Delta();
    auto& t = transform();
    if (building) {
        distance += dt * speed;
        // Closes part of the gap per frame, about a sixth at 60 frames per second, and all of it
        // from 0.1 s per frame on.
        t.SetPosition(glm::mix(t.Position(), building->PositionFromDistance(distance), std::clamp(dt * 10, 0.f, 1.f)));
        if (distance > building->length()) {
            if (dynamic_cast<Patrol*>(building)) {
                distance = 0;
            } else {
                Board();
                // Board has cleared building and put the object back in the pool, so nothing more
                // may be done with it this frame.
                return;
            }
        } else if (distance < 0) {
            distance = building->length();
        }
    }
    if (state == State::Single) return;
    pos = t.Position();
    const engine::Vec3 moved = pos - posOld;
    // posOld stays put on tiny moves, so slow creeping adds up until it passes the threshold.
    if (glm::length(moved) > 0.00001f) {
        dir = moved;
        posOld = pos;
    } else {
        dir = t.Forward();
    }
    // Yaw 0 looks along +z, and a move along +x gives 90 degrees. A purely vertical move keeps the
    // old turn.
    if (dir.x * dir.x + dir.z * dir.z > 1e-10f) t.SetEuler({0, glm::degrees(std::atan2(dir.x, dir.z)), 0});
}

void Pedestrian::Board() {
    if (auto* hub = MetaGameController::Instance()) hub->AddPedestrianShip.Invoke();
    building = nullptr;
    if (auto* pool = PedestrianPool::instance) pool->AddBackToPool(gameObject());
    if (auto* ui = UI::Instance(); ui && ui->CurrentPanelId() == LOCATION) {
        _vibrationConfig.Vibrate();
        if (auto* s = sound::SoundSystem::Instance())
            s->PlayOneShot(sound::SoundEvents::META_BUILD_HUMAN_IN_SHIP, nullptr);
    }
    // Taken out and cleared before the call, so the callback may set a new one on this walker
    // without losing it.
    if (auto callback = std::move(callBackLastPedestrianInShip)) {
        callBackLastPedestrianInShip = nullptr;
        callback();
    }
}

engine::GameObject& PedestrianPool::spawnFromPool(engine::Vec3 position, engine::Quat rotation) {
    while (!FreePedestrianQueue.empty()) {
        engine::Ref<engine::GameObject> free = FreePedestrianQueue.front();
        FreePedestrianQueue.pop_front();
        // Walkers destroyed while waiting are dropped. A reused one keeps its old fields, so the
        // caller sets path, distance, speed and state.
        if (!free) continue;
        free->transform().SetPosition(position);
        free->transform().SetRotation(rotation);
        free->SetActive(true);
        return *free;
    }
    ++_created;
    if (!pedastrianTemplate) {
        auto& bare = engine::GameObject::Create("Pedestrian", &transform());
        bare.transform().SetPosition(position);
        bare.transform().SetRotation(rotation);
        bare.Add<Pedestrian>();
        return bare;
    }
    return pedastrianTemplate->Instantiate(position, rotation, &transform());
}

void PedestrianPool::AddBackToPool(engine::GameObject& pedestrian) {
    FreePedestrianQueue.push_back(engine::Ref<engine::GameObject>(pedestrian));
    pedestrian.SetActive(false);
}

}  // namespace swarmline::meta
