#pragma once
// Internal: component lookups for the work that runs on every rect every frame.
#include <type_traits>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

/// The component of an exact (final) type on an object, or null: one type check per component instead of
/// a cast through the class hierarchy.
template <class T>
T* ExactComponent(const GameObject& o) {
    static_assert(std::is_final_v<T>);
    for (const auto& c : o.Components())
        if (typeid(*c) == typeid(T) && !c->IsDestroyed()) return static_cast<T*>(c.get());
    return nullptr;
}

inline RectTransform* RectOf(const GameObject& o) { return ExactComponent<RectTransform>(o); }
inline RectTransform* RectOf(const Transform& t) { return RectOf(t.gameObject()); }

}  // namespace engine::ui
