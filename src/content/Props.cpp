#include "content/Props.h"

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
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

}  // namespace content
