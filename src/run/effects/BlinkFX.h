#pragma once
// A short-lived flash over the crowd's figures: its animation drives one global shader value that the
// figures' material reads; two seconds after it starts the value is back at 0 and the effect is gone.
#include "engine/core/Component.h"

namespace engine {
class Animator;
}

namespace swarmline {

class BlinkFX : public engine::Component {
public:
    static constexpr const char* kTypeName = "BlinkFX";
    static constexpr const char* PLAY = "Play";
    static constexpr const char* BLINK_FX = "BlinkFX";
    static constexpr float kLifetime = 2;  ///< Scaled seconds.

    float blinkFX = 0;  ///< The intensity, animated by the object's animation.
    engine::Animator* anim = nullptr;

private:
    void OnEnabled() override;
    void OnStart() override;
    void OnFrame() override;
    engine::Routine End();
};

}  // namespace swarmline
