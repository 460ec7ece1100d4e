#pragma once
// Internal: component lookups for the work that runs on every rect every frame.
#include <cstddef>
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
    static_assert(std::is_final_v<T> && !std::is_same_v<T, Transform>);
    // The first component is always the transform: skipped, so that a rect (nearly always added first)
    // is found at the first comparison, which matches without comparing type names.
    const auto& all = o.Components();
    for (size_t i = 1; i < all.size(); ++i)
        if (typeid(*all[i]) == typeid(T) && !all[i]->IsDestroyed()) return static_cast<T*>(all[i].get());
    return nullptr;
}

inline RectTransform* RectOf(const GameObject& o) { return ExactComponent<RectTransform>(o); }
inline RectTransform* RectOf(const Transform& t) { return RectOf(t.gameObject()); }

}  // namespace engine::ui
