/*
 * Destroys the whole object, not just this component, after the wait.
 */
#include "run/effects/DestroyAfter.h"

#include "engine/core/GameObject.h"

namespace swarmline {

engine::Routine DestroyAfter::Wait() {
    co_await engine::Seconds{_seconds};
    engine::GameObject::Destroy(gameObject());
}

}  // namespace swarmline
