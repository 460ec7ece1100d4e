#pragma once
// The effects a figure leaves when it dies or is hit: a puff tinted with the figure's colour, a splash on
// the floor, a burst at the boss. Each shows only when a draw from [0, 1] beats its probability
// (0 shows it almost always, 1 never); the death effects also need the figure near the ground.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Template;
class GameObject;
namespace render {
class MeshRenderer;
}
}  // namespace engine

namespace swarmline {

/// Sits on an effect template: tints every particle system of the effect with a figure's colour.
class ColoringParticleSystem : public engine::Component {
public:
    static constexpr const char* kTypeName = "ColoringParticleSystem";
    engine::Color _additiveColor{0.1f, 0.1f, 0.1f, 1};
    /// Each particle starts either slightly lighter than c or exactly c, about half and half.
    void Tint(engine::Color c);
};

class KillFX : public engine::Component {
public:
    static constexpr const char* kTypeName = "KillFX";
    const engine::Template* _prefKillFXArrow = nullptr;
    const engine::Template* _prefKillFXFight = nullptr;
    const engine::Template* _prefKillFXFloor = nullptr;
    const engine::Template* _prefFXHitBoss = nullptr;
    const engine::Template* _prefFXPuffFight = nullptr;
    float _probabilityFXfromFight = 0;
    float _probabilityFXfromArrow = 0;
    float _probabilityFXfromFloor = 0;
    float _probabilityFXHitBoss = 0;
    float _probabilityFXPuffFight = 0;
    /// Templates carrying a ColoringParticleSystem.
    const engine::Template* _coloringFXFight = nullptr;
    const engine::Template* _coloringFXFightBoss = nullptr;
    const engine::Template* _coloringFXFloor = nullptr;

    static constexpr float kGroundHeight = 0.02f;  ///< Death effects show only below this world y.

    engine::GameObject* CreateFightFXColor(engine::Color c, float scaleMultiplier);
    engine::GameObject* CreateFightBossFXColor(engine::Color c);
    engine::GameObject* CreateFloorFXColor(engine::Color c);
    engine::GameObject* PuffFx(engine::Vec3 p);
    engine::GameObject* CreateFxFromArrow();
    engine::GameObject* CreateFxFromFight();
    engine::GameObject* FloorKillFx();
    engine::GameObject* HitFxBoss();
    void SetProbabilityAbsolute();

private:
    bool OnGround() const;
    engine::GameObject* Spawn(const engine::Template* t, engine::Vec3 position);
    engine::GameObject* SpawnTinted(const engine::Template* t, engine::Color c, float scaleMultiplier);
};

}  // namespace swarmline

namespace swarmline {

/// Puts the selected colour skin's material on the figure, once, when the figure is created.
class HumanSkinColor : public engine::Component {
public:
    static constexpr const char* kTypeName = "HumanSkinColor";
    engine::render::MeshRenderer* _render = nullptr;

private:
    void OnCreated() override;
};

}  // namespace swarmline
