/*
 * Draws the simulated humans straight from the entity world. While enabled, a registered draw
 * source emits an instance for each player and enemy that has meshes, plus an optional shadow. The
 * late-frame pass eases headings into _figures, and the draw callback reads them there by entity
 * index.
 */
#include "shipattack/view/CrowdView.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Time.h"
#include "engine/entities/Components.h"
#include "engine/render/DrawSource.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "shipattack/controller/ManagerShipAttack.h"
#include "shipattack/simulation/AttackData.h"

namespace swarmline::shipattack {

using engine::Entity;
using engine::LocalTransform;
using engine::PhysicsVelocity;

void CrowdView::OnEnabled() {
    // The callback captures this, so OnDisabled must remove the source before the component goes
    // away.
    _source = engine::render::DrawSources::Add(
        [this](const engine::render::Camera&, std::vector<engine::render::DrawInstance>& out) {
            engine::World* w = world ? world : ManagerShipAttack::World;
            _last = 0;
            if (!w || !material) return;
            const double now = engine::Time::Now();
            auto emit = [&](Entity e, const LocalTransform& t, const std::shared_ptr<const CharacterMeshes>& set) {
                if (!set) return;
                const PhysicsVelocity* v = w->TryGet<PhysicsVelocity>(e);
                float speed = v ? std::sqrt(v->linear.x * v->linear.x + v->linear.z * v->linear.z) : 0;
                const auto& loop = speed > kRunSpeed ? set->MeshesRun() : set->MeshesIdle();
                // Also keeps the modulo below from a zero size. With 8 meshes, entity 3 at 0.63 s
                // shows (10 + 21) % 8 = 7.
                if (loop.empty()) return;
                // Each figure keeps its own phase, so the crowd does not step in lockstep.
                size_t frame = (size_t(now / kFrameTime) + e.index * 7u) % loop.size();
                float yaw = e.index < _figures.size() ? _figures[e.index].yaw : 0;
                engine::Mat4 model = glm::translate(engine::Mat4(1), t.position) *
                                     glm::rotate(engine::Mat4(1), glm::radians(yaw), engine::Vec3(0, 1, 0));
                out.push_back({loop[frame].get(), material.get(), model, material->GetColor(), 0});
                ++_last;
                if (shadow && shadowMaterial) {
                    // Lifted slightly so the disc does not flicker against the ground.
                    engine::Mat4 s = glm::translate(engine::Mat4(1), t.position + engine::Vec3(0, 0.02f, 0));
                    out.push_back({shadow.get(), shadowMaterial.get(), s, shadowMaterial->GetColor(), 0});
                }
            };
            w->Each<LocalTransform, ComponentPlayer>(
                [&](Entity e, LocalTransform& t, ComponentPlayer&) { emit(e, t, player); });
            w->Each<LocalTransform, ComponentEnemy>(
                [&](Entity e, LocalTransform& t, ComponentEnemy&) { emit(e, t, enemy); });
        });
}

void CrowdView::OnDisabled() {
    if (_source >= 0) engine::render::DrawSources::Remove(_source);
    _source = -1;
}

void CrowdView::OnLateFrame() {
    engine::World* w = world ? world : ManagerShipAttack::World;
    if (!w) return;
    // Capped at 1 so a long frame lands on the goal instead of overshooting; 1/60 s covers a fifth
    // of the turn.
    const float ease = std::min(1.f, engine::Time::Delta() * 12);
    w->Each<LocalTransform, PhysicsVelocity>([&](Entity e, LocalTransform&, PhysicsVelocity& v) {
        if (_figures.size() <= e.index) _figures.resize(e.index + 1);
        Figure& f = _figures[e.index];
        // Squared: below 0.5 units per second the last heading stays.
        if (v.linear.x * v.linear.x + v.linear.z * v.linear.z < 0.25f) return;
        float goal = glm::degrees(std::atan2(v.linear.x, v.linear.z));
        // Takes the short way round: from 170 to -170 degrees is +20, not -340.
        float diff = std::remainder(goal - f.yaw, 360.f);
        f.yaw += diff * ease;
    });
}

}  // namespace swarmline::shipattack
