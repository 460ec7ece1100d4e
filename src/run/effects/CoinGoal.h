#pragma once
// Coins earned in the world fly to the coin counter of the interface: the particle system stays at the
// screen position of its anchor in the world, and in the second half of its life every coin is pulled onto
// the counter's icon, where it pops, pulses the icon, buzzes and plays the reward sound.
#include <array>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/particles/ParticleSystem.h"

namespace engine::render {
class Camera;
}

namespace swarmline {

class VibrationConfig;

class ParticleSystemGoal_FX2 : public engine::Component {
public:
    static constexpr const char* kTypeName = "ParticleSystemGoal_FX2";
    static constexpr int kMaxSteered = 50;
    /// Where the coin counter's icon is when no target is set: the screens point it at the coin counter
    /// enabled last. Returns null while there is none.
    static std::function<engine::Transform*()>& CoinIconFinder();

    engine::Ref<engine::Transform> target;  ///< The icon the coins travel to.
    engine::ParticleSystem* particleSystem = nullptr;
    std::shared_ptr<VibrationConfig> vibration;

    /// The pull of a coin of that age (0 new .. 1 gone) towards the icon, as a share of the distance left.
    static float Pull(float age);

private:
    void OnStart() override;
    void OnLateFrame() override;

    engine::Vec3 targetPos{0};
    engine::Vec3 targetScale{1};
    std::array<engine::Particle, kMaxSteered> array1{};
    engine::Ref<engine::render::Camera> camMain;
    engine::Ref<engine::render::Camera> cameraGUI;
};

}  // namespace swarmline
