/*
 * Builds small scenery pieces and particle bursts out of shared resources. SharedMesh keeps its
 * meshes in one function-static list, hands out shared pointers to them and trims the list before
 * each new build. Burst sets up a particle system and passes it to ShowParticles with the puff
 * mesh, which comes from that same list. The lit and the flat material are function statics as
 * well, so a change to one shows on everything drawn with it.
 */
#include "content/Props.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshKit.h"

namespace content {

std::shared_ptr<engine::render::Material> LitMaterial() {
    static auto m = engine::render::Material::Create(engine::render::MaterialKind::Lit, engine::Color{1, 1, 1, 1});
    return m;
}

namespace {

struct CachedMesh {
    std::string key;
    std::shared_ptr<engine::render::Mesh> mesh;
    uint64_t used = 0;  ///< When it was last asked for, counting every ask.
};

/// Meshes that no scene or template holds any more, kept for the next level that builds the same piece.
constexpr size_t kSpareMeshes = 24;

// Keys carry sizes and themes, so a long play asks for ever more of them: the least recently asked of
// the meshes nobody holds go first.
void DropSpares(std::vector<CachedMesh>& meshes) {
    // A use count of 1 means that the list's own pointer is the only one left.
    std::vector<size_t> spares;
    for (size_t i = 0; i < meshes.size(); ++i)
        if (meshes[i].mesh.use_count() == 1) spares.push_back(i);
    if (spares.size() <= kSpareMeshes) return;
    std::sort(spares.begin(), spares.end(), [&](size_t a, size_t b) { return meshes[a].used < meshes[b].used; });
    // Sorted by age, the oldest stand first: of 30 spares the first 6 are kept here as the ones to
    // erase, and 24 meshes stay.
    spares.resize(spares.size() - kSpareMeshes);
    // Back in index order and erased from the highest down: an erase shifts only what lies after
    // it, so the smaller indices still hold.
    std::sort(spares.begin(), spares.end());
    for (size_t k = spares.size(); k-- > 0;) meshes.erase(meshes.begin() + static_cast<std::ptrdiff_t>(spares[k]));
}

}  // namespace

// The key alone decides: on a hit build is not called, so a key must name everything that changes
// the mesh.
std::shared_ptr<engine::render::Mesh> SharedMesh(const std::string& key,
                                                 const std::function<engine::render::MeshData()>& build) {
    static std::vector<CachedMesh> meshes;
    static uint64_t asked = 0;
    ++asked;
    for (auto& m : meshes)
        if (m.key == key) {
            m.used = asked;
            return m.mesh;
        }
    // Trim before adding: until the caller has its copy, the new entry would count as a spare too.
    DropSpares(meshes);
    meshes.push_back({key, engine::render::Mesh::Create(build()), asked});
    return meshes.back().mesh;
}

engine::GameObject& Prop(engine::GameObject& parent, const std::string& name, engine::Vec3 at, engine::Vec3 euler) {
    engine::GameObject& o = engine::GameObject::Create(name, &parent.transform());
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalEuler(euler);
    return o;
}

std::shared_ptr<engine::render::Mesh> PuffMesh() {
    return SharedMesh("puff", [] { return engine::render::MeshKit::Sphere(0.5f, engine::Color{1, 1, 1, 1}, 8, 6); });
}

engine::ParticleRenderer& ShowParticles(engine::ParticleSystem& ps, std::shared_ptr<engine::render::Mesh> mesh) {
    static auto flat = engine::render::Material::Create(engine::render::MaterialKind::Unlit, engine::Color{1, 1, 1, 1});
    // Each call adds another renderer, so call it once per system.
    auto& r = ps.gameObject().Add<engine::ParticleRenderer>();
    r.material = flat;
    if (mesh) {
        r.mode = engine::ParticleRenderMode::Mesh;
        r.mesh = std::move(mesh);
    }
    return r;
}

engine::ParticleSystem& Burst(engine::GameObject& o, engine::Color a, engine::Color b, int count, float speed,
                              float size, BurstShape shape) {
    auto& ps = o.Add<engine::ParticleSystem>();
    ps.main.duration = shape.duration;
    ps.main.looping = false;
    ps.main.startLifetime = engine::MinMaxCurve::Between(0.4f, 0.8f);
    // A speed of 4 gives starts between 2 and 4.
    ps.main.startSpeed = engine::MinMaxCurve::Between(speed * 0.5f, speed);
    ps.main.startSize = engine::MinMaxCurve::Between(size * 0.6f, size);
    ps.main.startColor = engine::MinMaxGradient::Between(a, b);
    ps.main.gravityModifier = shape.gravity;
    ps.main.simulationSpace = engine::SimulationSpace::World;
    ps.main.maxParticles = count + 4;
    ps.emission.rateOverTime = 0;
    ps.emission.bursts = {{.time = 0, .count = count}};
    ps.shape.type = engine::ShapeType::Sphere;
    ps.shape.radius = shape.radius;
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.size = engine::MinMaxCurve::Over(engine::Curve::Linear(0, 1, 1, shape.endSize));
    ShowParticles(ps, PuffMesh());
    return ps;
}

}  // namespace content
