#pragma once
// Draws the particle system on the same object: a camera-facing quad or a small mesh per live particle,
// with one material. Particles of equal mesh and material, from any number of systems, share one
// instanced draw. A particle's colour (over-lifetime tint included) multiplies the material's colour.
#include <memory>

#include "engine/core/Component.h"

namespace engine::render {
class Mesh;
class Material;
}  // namespace engine::render

namespace engine {

enum class ParticleRenderMode {
    Billboard,  ///< Faces the camera, turned about the view axis by the particle's rotation.
    Mesh,       ///< Upright in the system's space, turned about y by the particle's rotation.
};

class ParticleRenderer final : public Component {
public:
    static constexpr const char* kTypeName = "ParticleRenderer";

    ParticleRenderMode mode = ParticleRenderMode::Billboard;
    /// Scaled by the particle's size. Billboards use Quad() when this is empty.
    std::shared_ptr<render::Mesh> mesh;
    std::shared_ptr<render::Material> material;  ///< Nothing is drawn without one.

    /// A square of side 1 in the x-y plane, centred, seen from both sides.
    static const std::shared_ptr<render::Mesh>& Quad();

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

}  // namespace engine
