/*
 * Spawns the effects of a figure's hit or death and gives a new figure its skin material. Each
 * effect method of KillFX draws a random number against a probability, in some cases also tests
 * the height, and then instantiates a template, returning null when nothing appeared. Effects are
 * placed under the figure's parent, so they do not go away with the figure. HumanSkinColor works
 * apart from this, through a material cache that figures share.
 */
#include "run/human/KillFX.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/config/GameConfig.h"
#include "foundation/saves/Saves.h"

#include <map>
#include <memory>
#include <string>

namespace swarmline {

using engine::Vec3;

void ColoringParticleSystem::Tint(engine::Color c) {
    const engine::Color light = c + _additiveColor;
    // In Fixed mode a draw up to 0.5 gives the lighter colour and one above it gives c, with no
    // blend between: a channel of 0.5 yields 0.6 or 0.5 with the default addition.
    engine::Gradient g({{{light.r, light.g, light.b, 1}, 0.5f}, {{c.r, c.g, c.b, 1}, 1.0f}}, {{1.0f, 0.0f}},
                       engine::GradientMode::Fixed);
    for (auto* ps : gameObject().GetComponentsInChildren<engine::ParticleSystem>(true))
        ps->main.startColor = engine::MinMaxGradient::Random(g);
}

bool KillFX::OnGround() const { return transform().Position().y < kGroundHeight; }

engine::GameObject* KillFX::Spawn(const engine::Template* t, Vec3 position) {
    if (!t) return nullptr;
    return &t->Instantiate(position, engine::Quat(1, 0, 0, 0), transform().Parent());
}

engine::GameObject* KillFX::SpawnTinted(const engine::Template* t, engine::Color c, float scaleMultiplier) {
    if (!t) return nullptr;
    // The random lift of up to 0.01 keeps effects that land on one spot from lying at exactly the
    // same height.
    Vec3 p = transform().Position() + Vec3(0, engine::Random::Range(0.f, 0.01f), 0);
    engine::GameObject& fx = t->Instantiate(p, engine::Quat(1, 0, 0, 0), transform().Parent());
    if (auto* tint = fx.GetComponent<ColoringParticleSystem>()) tint->Tint(c);
    fx.transform().SetLocalScale(fx.transform().LocalScale() * scaleMultiplier);
    return &fx;
}

engine::GameObject* KillFX::CreateFightFXColor(engine::Color c, float scaleMultiplier) {
    // With a probability of 0.7 about 30% of the calls pass; the figure must then also be below
    // kGroundHeight, so one killed in mid-air leaves nothing here.
    if (!(engine::Random::Value() > _probabilityFXfromFight) || !OnGround()) return nullptr;
    return SpawnTinted(_coloringFXFight, c, scaleMultiplier);
}

engine::GameObject* KillFX::CreateFightBossFXColor(engine::Color c) {
    // Shares the ordinary fight probability; _probabilityFXHitBoss governs only HitFxBoss.
    if (!(engine::Random::Value() > _probabilityFXfromFight) || !OnGround()) return nullptr;
    return SpawnTinted(_coloringFXFightBoss, c, 1);
}

engine::GameObject* KillFX::CreateFloorFXColor(engine::Color c) {
    if (!(engine::Random::Value() > _probabilityFXfromFloor)) return nullptr;
    return SpawnTinted(_coloringFXFloor, c, 1);
}

engine::GameObject* KillFX::PuffFx(Vec3 p) {
    if (!(engine::Random::Value() > _probabilityFXPuffFight)) return nullptr;
    return Spawn(_prefFXPuffFight, p);
}

engine::GameObject* KillFX::CreateFxFromArrow() {
    if (!(engine::Random::Value() > _probabilityFXfromArrow) || !OnGround()) return nullptr;
    return Spawn(_prefKillFXArrow, transform().Position());
}

engine::GameObject* KillFX::CreateFxFromFight() {
    // Unlike the tinted fight effect, this one has no height test.
    if (!(engine::Random::Value() > _probabilityFXfromFight)) return nullptr;
    return Spawn(_prefKillFXFight, transform().Position());
}

engine::GameObject* KillFX::FloorKillFx() {
    if (!(engine::Random::Value() > _probabilityFXfromFloor)) return nullptr;
    return Spawn(_prefKillFXFloor, transform().Position());
}

engine::GameObject* KillFX::HitFxBoss() {
    if (!(engine::Random::Value() > _probabilityFXHitBoss)) return nullptr;
    return Spawn(_prefFXHitBoss, transform().Position());
}

void KillFX::SetProbabilityAbsolute() {
    // Zero opens the random test, but the ground tests still apply.
    _probabilityFXfromFight = _probabilityFXfromArrow = _probabilityFXfromFloor = _probabilityFXHitBoss =
        _probabilityFXPuffFight = 0;
}

namespace {
/// Kept for the whole run of the app: a colour's material is looked up once.
std::map<std::string, std::shared_ptr<engine::render::Material>>& SkinCache() {
    static std::map<std::string, std::shared_ptr<engine::render::Material>> cache;
    return cache;
}
}  // namespace

void HumanSkinColor::OnCreated() {
    if (!_render) return;
    const std::string id = Saves::SelectedStoreItemColor().Value();
    auto& cache = SkinCache();
    if (auto it = cache.find(id); it != cache.end()) {
        _render->material = it->second;
        return;
    }
    if (!GameConfig::Instance()) return;
    // A failed lookup is not cached, so the next figure with this id asks again.
    if (auto material = GameConfig::GetSelectedSkinMaterial(id)) {
        _render->material = material;
        cache.emplace(id, std::move(material));
    }
}

}  // namespace swarmline
