#pragma once
// The directional key light: it shines along its object's forward direction. Ambient and rim light come
// from the render settings. With none enabled, a soft light from above and behind the camera is used.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::render {

class Light : public Component {
public:
    static constexpr const char* kTypeName = "Light";

    Color color = Color::Hex(0xfff1d6);
    float intensity = 1;

    /// The first enabled light, or null.
    static Light* Key();

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
};

}  // namespace engine::render
