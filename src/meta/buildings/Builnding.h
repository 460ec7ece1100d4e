#pragma once
// The view of one building: its place holder's look per state, the lock, the animator's triggers, the
// build particles and its route to the ship, along which it releases its walkers.
#include <memory>
#include <vector>

#include "meta/buildings/BaseBuilding.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine
namespace engine::render {
class Material;
class MeshRenderer;
}  // namespace engine::render

namespace swarmline::sound {
class IAudioSource;
}

namespace swarmline::meta {

class Builnding : public BaseBuilding {
public:
    static constexpr const char* kTypeName = "Builnding";
    enum class State { Inactive = 0, Active = 1, Open = 2, Ready = 3 };
    static constexpr float kRunnerSpeed = 25;        ///< Units per second of a released walker.
    static constexpr float kReleaseSpacing = 0.07f;  ///< Seconds between two releases.

    State state = State::Inactive;
    std::shared_ptr<engine::render::Material> placeHolderInactive, placeHolderActive, placeHolderOpen;
    engine::Ref<engine::GameObject> placeHolder;      ///< Its children's renderers take the state's material.
    engine::Ref<engine::GameObject> placeHolderLock;  ///< Shown only while Inactive.
    engine::Animator* anim = nullptr;                 ///< Triggers "Hide", "Build", "Ready", "Spawn".
    engine::ParticleSystem* builndingFX = nullptr;    ///< Played when the state becomes Open.
    float blink = 0;                                  ///< Copied each frame into "_BlinkFX".
    sound::IAudioSource* _iAudioSource = nullptr;     ///< Taken from its own object at start, when it has one.

    static float Remap(float val, float in1, float in2, float out1, float out2) {
        return meta::Remap(val, in1, in2, out1, out2);
    }

    /// Releases 10 walkers.
    void RunToBoot() { RunToBoot(10); }
    /// Triggers "Spawn" and releases walkers one by one along the route.
    void RunToBoot(int countSpawn);
    /// Applies the current state's look.
    void Switch();
    engine::Vec3 PositionFromDistance(float distance) const override { return PathPosition(distance); }
    void PlaySoundRuninigPedestrian();
    void StopSoundRuningPedestrian();

private:
    void OnStart() override;
    void OnFrame() override;
    engine::Routine Spawn(int countSpawn);

    std::vector<engine::render::MeshRenderer*> meshRenders;
    State stateOld = State::Inactive;
};

}  // namespace swarmline::meta
