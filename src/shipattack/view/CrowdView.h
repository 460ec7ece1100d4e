#pragma once
// Draws the attack's simulated humans: no game object per figure, but one instance per entity handed to
// the renderer, so equal frames of a skin make one instanced draw. Each figure plays the baked run loop
// while it moves and the idle loop while it stands, with its own phase, and faces where it runs; a soft
// disc under it stands for its shadow.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/entities/World.h"
#include "foundation/store/CharacterMeshes.h"

namespace engine::render {
class Material;
class Mesh;
}  // namespace engine::render

namespace swarmline::shipattack {

class CrowdView : public engine::Component {
public:
    static constexpr const char* kTypeName = "CrowdView";
    static constexpr float kFrameTime = 0.06f;  ///< Scaled seconds each baked frame shows.
    static constexpr float kRunSpeed = 0.8f;    ///< Units per second above which a figure runs.

    std::shared_ptr<const CharacterMeshes> player, enemy;
    std::shared_ptr<engine::render::Material> material;
    std::shared_ptr<engine::render::Mesh> shadow;  ///< Flat, drawn under each figure; optional.
    std::shared_ptr<engine::render::Material> shadowMaterial;
    engine::World* world = nullptr;  ///< The controller's world when null.

    /// The instances of the last frame, for tests: one per figure (and one per shadow).
    int LastInstanceCount() const { return _last; }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnLateFrame() override;

    struct Figure {
        float yaw = 0;  ///< Degrees; eased toward the direction of travel.
    };
    std::vector<Figure> _figures;  ///< By entity index.
    int _source = -1;
    int _last = 0;
};

}  // namespace swarmline::shipattack
