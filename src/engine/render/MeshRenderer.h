#pragma once
// Draws a mesh with a material at its object's transform, on its object's layer. Renderers of equal
// mesh and material are drawn together in one instanced call.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine::render {

class Mesh;
struct Bounds;

class MeshRenderer : public Component {
public:
    static constexpr const char* kTypeName = "MeshRenderer";

    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh_, std::shared_ptr<Material> material_)
        : mesh(std::move(mesh_)), material(std::move(material_)) {}

    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;
    bool castShadow = true;       ///< A soft blob on the ground below it.
    float shadowScale = 1;        ///< Blob radius relative to the bounds' footprint.
    MaterialPropertyBlock block;  ///< This renderer's own colour, over the shared material's.

    void SetColor(Color color) { block.color = color; }
    /// The colour drawn: the block's, else the material's.
    Color DrawColor() const;
    /// The mesh's bounds in world space (empty at the object's position without a mesh).
    Bounds WorldBounds() const;

    /// Every renderer that is enabled on an active object, in the order they were enabled.
    static const std::vector<MeshRenderer*>& All();

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void Unregister();
    int _slot = -1;
};

}  // namespace engine::render
