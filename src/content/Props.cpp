#include "content/Props.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content {

std::shared_ptr<engine::render::Material> LitMaterial() {
    static auto m = engine::render::Material::Create(engine::render::MaterialKind::Lit, engine::Color{1, 1, 1, 1});
    return m;
}

std::shared_ptr<engine::render::Mesh> SharedMesh(const std::string& key,
                                                 const std::function<engine::render::MeshData()>& build) {
    static std::vector<std::pair<std::string, std::shared_ptr<engine::render::Mesh>>> meshes;
    for (auto& [k, m] : meshes)
        if (k == key) return m;
    meshes.emplace_back(key, engine::render::Mesh::Create(build()));
    return meshes.back().second;
}

engine::GameObject& Prop(engine::GameObject& parent, const std::string& name, engine::Vec3 at, engine::Vec3 euler) {
    engine::GameObject& o = engine::GameObject::Create(name, &parent.transform());
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalEuler(euler);
    return o;
}

engine::ParticleSystem& Burst(engine::GameObject& o, engine::Color a, engine::Color b, int count, float speed,
                              float size, BurstShape shape) {
    auto& ps = o.Add<engine::ParticleSystem>();
    ps.main.duration = shape.duration;
    ps.main.looping = false;
    ps.main.startLifetime = engine::MinMaxCurve::Between(0.4f, 0.8f);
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
    return ps;
}

}  // namespace content
