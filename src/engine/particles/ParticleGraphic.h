#pragma once
// Draws a particle system inside its canvas, as one sprite quad per live particle, in the canvas's drawing
// order: above the graphics before it and under those after it. The cameras do not draw it. The system may
// sit on an object outside the layout (so that moving it between parents never moves its emitter); the
// graphic then only needs a rect where it should draw. The system simulates in the canvas's units (world
// simulation uses the transforms of the canvas hierarchy), so sizes and speeds are in canvas units too.
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Texture.h"

namespace engine {

class ParticleSystem;

class ParticleGraphic final : public ui::Graphic {
public:
    static constexpr const char* kTypeName = "ParticleGraphic";

    ui::Sprite sprite;           ///< Without a texture each particle is a plain square.
    Ref<ParticleSystem> system;  ///< None: the system on its own object.

    ParticleGraphic() { raycastTarget = false; }
    void Build(ui::MeshBuilder& out, const Rect& rect) override;
    bool HitLocal(Vec2) const override { return false; }
};

}  // namespace engine
