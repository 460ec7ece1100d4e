/*
 * Publishes the animated intensity as a global shader value each frame; the value belongs to no
 * object, so End() zeroes it before destroying this one.
 */
#include "run/effects/BlinkFX.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"

namespace swarmline {

void BlinkFX::OnEnabled() {
    if (anim) anim->SetTrigger(PLAY);
}

void BlinkFX::OnStart() { StartRoutine(End()); }

void BlinkFX::OnFrame() { engine::render::Shader::SetGlobalFloat(BLINK_FX, blinkFX); }

engine::Routine BlinkFX::End() {
    co_await engine::Seconds{kLifetime};
    engine::render::Shader::SetGlobalFloat(BLINK_FX, 0);
    engine::GameObject::Destroy(gameObject());
}

}  // namespace swarmline
