/*
 * Shows the look of a building's state and sends walkers down its route. Other code changes the
 * state by writing the public field; the frame update compares it with the last applied value and
 * calls Switch when they differ. RunToBoot starts a coroutine that takes walkers from the shared
 * pool, binds each to this building and sets it running. The number of walkers is the caller's
 * choice: nothing here reads or lowers the building's pedestrian count.
 */
#include "meta/buildings/Builnding.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/events/EventManager.h"
#include "foundation/sound/SoundEvents.h"
#include "foundation/sound/SoundSystem.h"
#include "meta/pedestrians/Pedestrian.h"

namespace swarmline::meta {

void Builnding::OnStart() {
    if (!_iAudioSource) _iAudioSource = GetComponent<sound::AudioSourceComponent>();
    meshRenders = gameObject().GetComponentsInChildren<engine::render::MeshRenderer>(true);
    BuildPath();
    // Applied here because a building that starts Inactive already equals stateOld, so OnFrame
    // would see no change and leave the look unset.
    Switch();
}

void Builnding::Switch() {
    stateOld = state;
    // Open and Ready share this material and differ in their trigger and the build particles.
    std::shared_ptr<engine::render::Material> material = placeHolderOpen;
    const char* trigger = "Ready";
    switch (state) {
        case State::Inactive:
            material = placeHolderInactive;
            trigger = "Hide";
            break;
        case State::Active:
            material = placeHolderActive;
            trigger = "Hide";
            break;
        case State::Open:
            trigger = "Build";
            if (builndingFX) {
                builndingFX->Clear();
                builndingFX->Play();
            }
            break;
        case State::Ready:
            break;
    }
    // A renderer on the place holder itself keeps its material; the ones below it change.
    if (placeHolder && material)
        for (auto* r : placeHolder->GetComponentsInChildren<engine::render::MeshRenderer>(true))
            if (&r->gameObject() != placeHolder.Get()) r->material = material;
    if (placeHolderLock) placeHolderLock->SetActive(state == State::Inactive);
    if (anim) anim->SetTrigger(trigger);
}

void Builnding::OnFrame() {
    if (state != stateOld) Switch();
    for (auto* r : meshRenders)
        if (r->material) r->material->SetFloat("_BlinkFX", blink);
}

void Builnding::RunToBoot(int countSpawn) {
    if (anim) anim->SetTrigger("Spawn");
    StartRoutine(Spawn(countSpawn));
}

engine::Routine Builnding::Spawn(int countSpawn) {
    if (auto* s = sound::SoundSystem::Instance())
        s->PlayOneShot(sound::SoundEvents::META_BUILD_COLLECT_HUMANS, nullptr);
    PlaySoundRuninigPedestrian();
    // The first walker leaves at once and the tenth no sooner than 9 * 0.07 = 0.63 seconds later.
    for (int i = 0; i < countSpawn; ++i) {
        auto* pool = PedestrianPool::instance;
        if (!pool || route.empty()) co_return;
        engine::GameObject& walker = pool->spawnFromPool(PositionFromDistance(0), engine::Quat{1, 0, 0, 0});
        if (auto* p = walker.GetComponent<Pedestrian>()) {
            p->building = this;
            p->distance = 0;
            p->speed = kRunnerSpeed;
            p->state = Pedestrian::State::Runner;
            // A pooled walker may still carry the callback of an earlier run, so it is emptied
            // before the last walker alone receives one.
            p->callBackLastPedestrianInShip = nullptr;
            if (i == countSpawn - 1)
                p->callBackLastPedestrianInShip = [] { EventManager::EmitEvent("STOP_PEDESTRIAN_RUN"); };
            p->Run();
        }
        co_await engine::Seconds(kReleaseSpacing);
    }
}

void Builnding::PlaySoundRuninigPedestrian() { EventManager::EmitEvent("START_PEDESTRIAN_RUN"); }

void Builnding::StopSoundRuningPedestrian() { EventManager::EmitEvent("STOP_PEDESTRIAN_RUN"); }

}  // namespace swarmline::meta
