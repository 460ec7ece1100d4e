/*
 * Switches a component on and off, calling OnCreated, OnEnabled and OnDisabled at once when its
 * object is active, and otherwise just storing the switch.
 */
#include "engine/core/Component.h"

#include "engine/core/CoreInternal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Transform& Component::transform() const { return _owner->transform(); }

bool Component::IsActiveAndEnabled() const { return _enabled && _owner && _owner->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
    if (!_owner) {  // not yet added: only the switch
        _enabled = enabled;
        return;
    }
    // An object's transform cannot be switched, and repeating the current state calls nothing.
    if (_enabled == enabled || this == &_owner->transform()) return;
    _enabled = enabled;
    if (!_owner->ActiveInHierarchy() || _destroyed || _owner->IsDestroyed()) return;
    Handle h = GetHandle();
    if (enabled) {
        if (!_created) {
            // Set before the call, so that toggling the switch inside OnCreated does not run it
            // twice.
            _created = true;
            detail::Call(this, "OnCreated", [this] { OnCreated(); });
        }
        // OnCreated may have destroyed or disabled this component, so the handle is resolved
        // before any member is read.
        if (Object::Resolve(h) == this && _enabled && !_enabledCalled) {
            _enabledCalled = true;
            detail::Call(this, "OnEnabled", [this] { OnEnabled(); });
        }
        if (Object::Resolve(h) == this && _enabledCalled) ComponentAccess::EnqueueStart(*this);
    } else if (_enabledCalled) {
        _enabledCalled = false;
        detail::Call(this, "OnDisabled", [this] { OnDisabled(); });
    }
}

std::string Component::DebugName() const {
    return (_owner ? _owner->Path() : std::string("?")) + " (" + _typeName + ")";
}

}  // namespace engine
