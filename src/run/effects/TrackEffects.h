#pragma once
// Small visual components that designers put on track pieces, coins and scenery. None takes part in the
// game's rules; each reacts to time or to being enabled. Times are scaled game seconds, angles degrees.
#include <memory>
#include <vector>

#include "engine/animation/AnimationEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
namespace render {
class MeshRenderer;
}
}  // namespace engine

namespace swarmline {

/// Spins its object: the local Euler angles grow by `speed` every second.
class Rotator : public engine::Component {
public:
    static constexpr const char* kTypeName = "Rotator";
    engine::Vec3 speed{0};  ///< Degrees per second about each axis.

private:
    void OnFrame() override;
    engine::Vec3 rot{0};
};

/// Shrinks its children as its own scale grows: full size at x scale 1, almost nothing at 3 (not clamped).
class CoinCracked : public engine::Component {
public:
    static constexpr const char* kTypeName = "CoinCracked";
    std::vector<engine::Ref<engine::Transform>> childs;

    /// The children's scale for an own x scale of s.
    static float ChildScale(float s) { return 1 + (s - 1) * (0.000001f - 1) / 2; }

private:
    void OnFrame() override;
};

/// Blows its pieces apart each time it is enabled, starting from the rest pose recorded the first time.
class Explosion : public engine::Component {
public:
    static constexpr const char* kTypeName = "Explosion";
    engine::Curve anim1;  ///< Growth of the pieces' root over t in 0..1, times `dist`.
    engine::Curve anim2;  ///< Scale of every piece over t in 0..1.
    float dist = 1;
    float time = 1;  ///< Seconds the blast takes.
    engine::Ref<engine::Transform> piesesRoot;

    bool Running() const { return static_cast<bool>(_blast); }

private:
    void OnEnabled() override;
    void Restore();
    engine::Routine Blast();

    struct Piece {
        engine::Ref<engine::Transform> transform;
        engine::Vec3 position{0};
        engine::Quat rotation{1, 0, 0, 0};
    };
    bool _recorded = false;
    std::vector<Piece> _pieces;
    engine::Vec3 _rootScale{1};
    engine::RoutineHandle _blast;
};

/// Bobs and tilts one part and turns another, in phase with its peers unless `isSync` is off.
class Floating_FX : public engine::Component {
public:
    static constexpr const char* kTypeName = "Floating_FX";
    bool isSync = true;
    engine::Ref<engine::Transform> p1;  ///< Bobs and tilts.
    engine::Ref<engine::Transform> p2;  ///< Turns about its own up axis.
    float speedFloat = 4;
    float speedRot = 2;

private:
    void OnStart() override;
    void OnFrame() override;
    float _offset = 0;
};

/// Moves to the x and z of its sender when it starts, keeping its height.
class HammerFX : public engine::Component {
public:
    static constexpr const char* kTypeName = "HammerFX";
    engine::Ref<engine::Transform> sender;

private:
    void OnStart() override;
};

/// Keeps a lava plane 55 units ahead of the main camera.
class LavaFX : public engine::Component {
public:
    static constexpr const char* kTypeName = "LavaFX";

private:
    void OnStart() override;
    void OnFrame() override;
    engine::Ref<engine::Transform> _camera;
};

/// Two trails and puffs played by animation events ("LPlay", "RPlay") of the animator on the same object:
/// each trail's texture offset sweeps in and out.
class Trails_Anim : public engine::Component, public engine::IAnimationEventReceiver {
public:
    static constexpr const char* kTypeName = "Trails_Anim";
    static constexpr const char* MAIN_TEX_OFFSET_X = "_MainTex_OffsetX";  ///< The material's offset values.
    static constexpr const char* MAIN_TEX_OFFSET_Y = "_MainTex_OffsetY";
    engine::Ref<engine::render::MeshRenderer> trail_L, trail_R;
    engine::Ref<engine::ParticleSystem> puff_L, puff_R;
    engine::Ref<engine::Component> _audioSource;  ///< Not used.

    void LPlay();
    void RPlay();
    /// The trail's current "_MainTex" offset.
    static engine::Vec2 Offset(const engine::render::MeshRenderer& trail);
    bool OnAnimationEvent(const engine::AnimationEvent& e) override { return kEvents.Call(*this, e); }

private:
    static constexpr engine::AnimationEventTable<Trails_Anim, 2> kEvents{
        {{{"LPlay", &Trails_Anim::LPlay}, {"RPlay", &Trails_Anim::RPlay}}}};
    void OnStart() override;
    void Play(engine::render::MeshRenderer* trail, engine::ParticleSystem* puff, engine::RoutineHandle& handle);
    engine::Routine Sweep(engine::Ref<engine::render::MeshRenderer> trail);
    static void SetOffset(engine::render::MeshRenderer& trail, engine::Vec2 offset);

    engine::RoutineHandle _left, _right;
};

/// Keeps itself across scene loads and sets the global shadow colour and blink value every frame.
class Test_01 : public engine::Component {
public:
    static constexpr const char* kTypeName = "Test_01";
    engine::Color color{0, 0, 0, 1};
    float v = 0;

private:
    void OnCreated() override;
    void OnFrame() override;
};

/// Holds meshes for the designers; no behaviour.
class GetMeshesFromFBX : public engine::Component {
public:
    static constexpr const char* kTypeName = "GetMeshesFromFBX";
};

}  // namespace swarmline
