// The glue between particle systems and the renderer: every live particle of every enabled
// ParticleRenderer becomes one instance of the renderer's instanced draws.
#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawSource.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

// Raw pointers that this list does not own: OnEnabled adds one, OnDisabled takes it out, and
// Submit reads through them on each run.
std::vector<ParticleRenderer*> gRenderers;  // enabled, in enabling order

// Walks the enabled renderers and appends to out one instance per live particle whose drawn size
// is positive. A renderer without a material, or whose system is missing, disabled or empty, adds
// nothing.
void Submit(const render::Camera& camera, std::vector<render::DrawInstance>& out) {
    const Quat facing = camera.transform().Rotation();
    for (const ParticleRenderer* r : gRenderers) {
        if (r->gameObject().IsDestroyed() || !r->material) continue;
        const ParticleSystem* ps = r->GetComponent<ParticleSystem>();
        if (!ps || !ps->IsActiveAndEnabled() || ps->ParticleCount() == 0) continue;
        const render::Mesh* mesh = r->mesh ? r->mesh.get() : ParticleRenderer::Quad().get();
        const Transform& t = ps->transform();
        const bool local = ps->main.simulationSpace == SimulationSpace::Local;
        const Mat4& toWorld = t.LocalToWorld();
        const Vec3 s = glm::abs(t.LossyScale());
        // A single factor keeps particles undistorted under uneven scaling: a lossy scale of (1,
        // -3, 2) gives 3, the largest magnitude.
        const float scale = std::max({s.x, s.y, s.z});
        const Quat spaceRotation = local ? t.Rotation() : Quat{1, 0, 0, 0};
        const Color base = r->material->GetColor();
        const int layer = r->gameObject().Layer();
        for (const Particle& p : ps->Live()) {
            const Vec3 position = local ? Vec3(toWorld * Vec4(p.position, 1)) : p.position;
            const float size = ps->DrawnSize(p) * scale;
            if (size <= 0) continue;
            const Color c = ps->DrawnColor(p);
            // The right-hand factor acts first, so a billboard is spun in its own plane and then
            // turned to the camera. Mesh particles take the system's rotation only in local space;
            // in world space they stay upright however the system is turned.
            const Quat rotation = r->mode == ParticleRenderMode::Billboard
                                      ? facing * glm::angleAxis(glm::radians(p.rotation), kForward)
                                      : spaceRotation * glm::angleAxis(glm::radians(p.rotation), kUp);
            Mat4 model = glm::translate(Mat4(1), position) * glm::mat4_cast(rotation);
            model = glm::scale(model, Vec3{size});
            out.push_back(
                {mesh, r->material.get(), model, Color{c.r * base.r, c.g * base.g, c.b * base.b, c.a * base.a}, layer});
        }
    }
}

// The constant exists for its initialiser, which registers Submit as a draw source; its value is
// not read here.
[[maybe_unused]] const int kSource = render::DrawSources::Add(Submit);

}  // namespace

const std::shared_ptr<render::Mesh>& ParticleRenderer::Quad() {
    // Kept for the process: drawing may still hold it while statics are torn down.
    static const auto* quad = [] {
        render::MeshData d;
        d.positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
        d.normals.assign(4, Vec3{0, 0, -1});
        d.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // The second pair of triangles repeats the first with reversed winding, so back-face
        // culling cannot hide the square from either side.
        d.indices = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};  // both windings
        return new std::shared_ptr<render::Mesh>(render::Mesh::Create(std::move(d)));
    }();
    return *quad;
}

void ParticleRenderer::OnEnabled() { gRenderers.push_back(this); }

void ParticleRenderer::OnDisabled() { std::erase(gRenderers, this); }

}  // namespace engine
