/*
 * Announces the loss of the player's crowd after the next physics step, then at the frame's end
 * runs the callback before destroying the object.
 */
#include "run/crowd/PlayerAllDestroy.h"

#include "engine/core/GameObject.h"
#include "foundation/events/EventManager.h"

namespace swarmline {

engine::Routine PlayerAllDestroy::DelayAllDestroy() {
    co_await engine::NextPhysicsStep{};
    if (!_didEvent) {
        EventManager::EmitEvent("ALL_HUMAN_IN_CROWD_PALYER_DESTROY");
        _didEvent = true;
    }
    co_await engine::EndOfFrame{};
    if (callBackAllDestroy) callBackAllDestroy();
    engine::GameObject::Destroy(gameObject());
}

}  // namespace swarmline
