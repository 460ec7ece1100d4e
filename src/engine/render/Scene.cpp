// Scene-side state of drawing: materials, global shader values, meshes' CPU side, renderers, lights and
// settings. None of it needs a GPU.
#include <algorithm>
#include <atomic>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshKit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

namespace engine::render {
namespace {
// Starts at 1, so 0 is never handed out as an id. Meshes and materials draw from this one counter,
// so a mesh and a material never share an id.
std::atomic<uint64_t> gNextResourceId{1};

// Shader values that belong to no material, kept in one map per type: the same name can hold a
// float, a colour and a vector at once, and setting one leaves the others alone. The std::less<>
// comparator lets a lookup take a string_view without building a string.
struct Globals {
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, Color, std::less<>> colors;
    std::map<std::string, Vec4, std::less<>> vectors;
};
// Built on first use, so a setter called from another file's static initialiser still finds the
// maps constructed.
Globals& TheGlobals() {
    static Globals g;
    return g;
}

// Enabled renderers in the order they were enabled. Each one's _slot is its index here, so any
// change to the list must keep the two in step.
std::vector<MeshRenderer*>& Renderers() {
    static std::vector<MeshRenderer*> all;
    return all;
}
std::vector<Light*>& Lights() {
    static std::vector<Light*> all;
    return all;
}
}  // namespace

uint64_t NextResourceId() { return gNextResourceId++; }

// ---- bounds and meshes ----

Bounds Bounds::Transformed(const Mat4& m) const {
    // Arvo's method: the new extents are the absolute matrix applied to the old ones.
    Vec3 c = Vec3(m * Vec4(center, 1));
    // m[j][i] is column j, row i. A quarter turn about z takes extents (2, 1, 0) to (1, 2, 0);
    // without the absolute value, negative matrix terms would shrink or flip the box.
    Vec3 e{0};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) e[i] += std::abs(m[j][i]) * extents[j];
    return {c, e};
}

Mesh::Mesh(MeshData data) : _data(std::move(data)), _id(NextResourceId()) { Apply(); }

// Brings the derived state in line with _data. A normal count that differs from the position
// count, as with no normals at all, gets them rebuilt. An empty mesh gets default bounds, because
// positions[0] below would not exist. The version goes up on each call, even if the data is the
// same.
void Mesh::Apply() {
    if (_data.normals.size() != _data.positions.size()) MeshKit::SmoothNormals(_data);
    if (_data.positions.empty()) {
        _bounds = {};
    } else {
        Vec3 lo = _data.positions[0], hi = lo;
        for (const Vec3& p : _data.positions) lo = glm::min(lo, p), hi = glm::max(hi, p);
        _bounds = Bounds::FromMinMax(lo, hi);
    }
    ++_version;
}

// ---- materials ----

Material::Material(MaterialKind kind, Color color) : _kind(kind), _id(NextResourceId()) { SetColor(color); }

void Material::SetColor(std::string_view name, Color value) { _colors.insert_or_assign(std::string(name), value); }
void Material::SetFloat(std::string_view name, float value) { _floats.insert_or_assign(std::string(name), value); }
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    _textures.insert_or_assign(std::string(name), std::move(texture));
}
Color Material::GetColor(std::string_view name, Color fallback) const {
    auto it = _colors.find(name);
    return it == _colors.end() ? fallback : it->second;
}
float Material::GetFloat(std::string_view name, float fallback) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? fallback : it->second;
}
// The returned pointer shares ownership, so the texture outlives a later SetTexture that replaces
// it. An unset name gives null.
std::shared_ptr<Texture> Material::GetTexture(std::string_view name) const {
    auto it = _textures.find(name);
    return it == _textures.end() ? nullptr : it->second;
}

namespace Shader {
void SetGlobalFloat(std::string_view name, float value) {
    TheGlobals().floats.insert_or_assign(std::string(name), value);
}
void SetGlobalColor(std::string_view name, Color value) {
    TheGlobals().colors.insert_or_assign(std::string(name), value);
}
void SetGlobalVector(std::string_view name, Vec4 value) {
    TheGlobals().vectors.insert_or_assign(std::string(name), value);
}
float GetGlobalFloat(std::string_view name, float fallback) {
    auto it = TheGlobals().floats.find(name);
    return it == TheGlobals().floats.end() ? fallback : it->second;
}
Color GetGlobalColor(std::string_view name, Color fallback) {
    auto it = TheGlobals().colors.find(name);
    return it == TheGlobals().colors.end() ? fallback : it->second;
}
Vec4 GetGlobalVector(std::string_view name, Vec4 fallback) {
    auto it = TheGlobals().vectors.find(name);
    return it == TheGlobals().vectors.end() ? fallback : it->second;
}
}  // namespace Shader

// Visits floats first, then colours, then vectors, each in name order. The kind is the number of
// floats behind v: 1 or 4. A name set both as a colour and as a vector is reported twice, the
// vector last. For colours v points to a local array, so the callback must copy what it wants to
// keep.
void ForEachGlobal(const std::function<void(const std::string&, int kind, const float* v)>& fn) {
    for (const auto& [name, v] : TheGlobals().floats) fn(name, 1, &v);
    for (const auto& [name, c] : TheGlobals().colors) {
        const float v[4] = {c.r, c.g, c.b, c.a};
        fn(name, 4, v);
    }
    for (const auto& [name, v] : TheGlobals().vectors) fn(name, 4, &v.x);
}

// ---- renderers ----

Color MeshRenderer::DrawColor() const {
    // The renderer's own block overrides the material, which lets objects share one material and
    // still differ in colour.
    if (block.color) return *block.color;
    return material ? material->GetColor() : Color{};
}

Bounds MeshRenderer::WorldBounds() const {
    const Mat4& m = transform().LocalToWorld();
    // Without a mesh the bounds shrink to a point at the object's position, the matrix's fourth
    // column.
    if (!mesh) return {Vec3(m[3]), Vec3{0}};
    return mesh->GetBounds().Transformed(m);
}

// This is the live list, not a copy: enabling or disabling a renderer while looping over it
// invalidates the iterators.
const std::vector<MeshRenderer*>& MeshRenderer::All() { return Renderers(); }

void MeshRenderer::OnEnabled() {
    // A slot of 0 or more means already listed; a second entry would leave a stale pointer behind
    // after Unregister.
    if (_slot >= 0) return;
    _slot = int(Renderers().size());
    Renderers().push_back(this);
}
void MeshRenderer::OnDisabled() { Unregister(); }
void MeshRenderer::OnDestroyed() { Unregister(); }
// Runs on both disabling and destruction; whichever comes second sees _slot at -1 and returns.
void MeshRenderer::Unregister() {
    if (_slot < 0) return;
    auto& all = Renderers();
    // Keeps enabling order: drawing sorts anyway, but All() promises it.
    all.erase(all.begin() + _slot);
    // Everything behind the gap moved down by one. With A, B, C in slots 0, 1, 2, removing A
    // leaves B at 0 and C at 1. Skipping this would make a later Unregister erase the wrong
    // renderer.
    for (size_t i = size_t(_slot); i < all.size(); ++i) all[i]->_slot = int(i);
    _slot = -1;
}

// ---- lights and settings ----

Light* Light::Key() { return Lights().empty() ? nullptr : Lights().front(); }
void Light::OnEnabled() {
    if (std::find(Lights().begin(), Lights().end(), this) == Lights().end()) Lights().push_back(this);
}
void Light::OnDisabled() { std::erase(Lights(), this); }
void Light::OnDestroyed() { std::erase(Lights(), this); }

RenderSettings& RenderSettings::Current() {
    static RenderSettings settings;
    // A static initialiser runs once, so the reset hook is registered on the first call only. It
    // assigns defaults into the same object, so references callers hold stay valid.
    [[maybe_unused]] static const bool reset161 =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { settings = RenderSettings(); });
    return settings;
}

}  // namespace engine::render
