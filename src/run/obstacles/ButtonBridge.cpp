/*
 * Runs a bridge's action: StartAction notes the curve's length, sends the commands, plays the
 * sound and starts one Raise routine per leaf, then ends without waiting for them. Each Raise
 * waits out its own delay and turns its leaf frame by frame.
 */
#include "run/obstacles/ButtonBridge.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "foundation/sound/SoundSystem.h"
#include "run/obstacles/GameCommands.h"
#include "run/obstacles/Obstacles.h"

namespace swarmline {

engine::Routine SwatterButtonBridge::StartAction() {
    _maxValue = _curveRotate.Duration();
    for (auto& send : _sendGameCommand)
        if (SendGameCommand* s = send.Get()) s->Send();
    if (sound::AudioSourceComponent* source = _audioSourceComponent.Get())
        source->PlaySound(sound::SoundEvents::BRIDGE_UP);
    for (size_t i = 0; i < _anchors.size(); ++i) StartRoutine(Raise(i));
    co_return;
}

engine::Routine SwatterButtonBridge::Raise(size_t index) {
    if (const float delay = _anchors[index].Delay; delay > 0) co_await engine::Seconds{delay};
    auto pose = [this, index](float a) {
        if (engine::Transform* x = _anchors[index].Anchor.Get()) {
            const engine::Vec3 e = x->LocalEuler();
            x->SetLocalEuler({e.x, e.y, -a});
        }
    };
    for (float t = 0; t < _maxValue; t += engine::Time::Delta()) {
        pose(_curveRotate.Evaluate(obstacle_motion::Wrap(t, _maxValue)));
        co_await engine::EndOfFrame{};
    }
    if (engine::Collider* hold = _holdTrigger.Get()) hold->gameObject().SetActive(false);
    // The loop stops short of the curve's end, so the last angle is set here; a curve of length 0
    // skips the loop and lands here directly.
    pose(_curveRotate.Evaluate(_maxValue));
}

}  // namespace swarmline
