#include "engine/particles/ParticleGraphic.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

void ParticleGraphic::Build(ui::MeshBuilder& out, const Rect&) {
    const ParticleSystem* ps = system ? system.Get() : GetComponent<ParticleSystem>();
    if (!ps || !ps->IsActiveAndEnabled() || ps->ParticleCount() == 0) return;
    // The graphic's own units are its transform's local space: the canvas places both alike. Particles
    // are taken into the world from the system's space, then into the graphic's.
    const Transform& t = transform();
    const bool world = ps->main.simulationSpace == SimulationSpace::World;
    const Mat4 toLocal = glm::inverse(t.LocalToWorld()) * (world ? Mat4(1) : ps->transform().LocalToWorld());
    const Vec3 s = glm::abs(t.LossyScale());
    const Vec3 from = world ? Vec3(1) : glm::abs(ps->transform().LossyScale());
    const float scale = std::max({from.x, from.y, 1e-6f}) / std::max({s.x, s.y, 1e-6f});
    const Vec2 uv0 = sprite.texture ? sprite.Uv({0, 0}) : Vec2{0.5f};
    const Vec2 uv1 = sprite.texture ? sprite.Uv({sprite.pixels.width, sprite.pixels.height}) : Vec2{0.5f};
    out.Use(sprite.texture.get());
    for (const Particle& p : ps->Live()) {
        const float half = ps->DrawnSize(p) * scale / 2;
        if (half <= 0) continue;
        const Vec2 centre = Vec2(toLocal * Vec4(p.position, 1));
        const Color pc = ps->DrawnColor(p);
        const Color c{pc.r * color.r, pc.g * color.g, pc.b * color.b, pc.a * color.a};
        // Turned about the view axis by the particle's rotation, as billboards are.
        const float a = glm::radians(p.rotation);
        const Vec2 x = Vec2{std::cos(a), std::sin(a)} * half;
        const Vec2 y = Vec2{-x.y, x.x};
        const ui::UIVertex v[4] = {{centre - x - y, uv0, c},
                                   {centre - x + y, {uv0.x, uv1.y}, c},
                                   {centre + x + y, uv1, c},
                                   {centre + x - y, {uv1.x, uv0.y}, c}};
        out.Quad(v);
    }
}

}  // namespace engine
