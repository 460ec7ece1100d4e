#pragma once
// The one optional payload of a bus event. Values (int, float, bool, vectors, records) travel boxed;
// game objects and components travel as weak handles, so a payload never keeps a dead object alive.
// A receiver asks for the type it expects and treats anything else as absent.
#include <any>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Object.h"

namespace swarmline {

class Payload {
public:
    Payload() = default;
    Payload(std::nullptr_t) {}

    /// A pointer to an engine object is held weakly; any other value is copied in.
    template <class T>
    requires(!std::is_same_v<std::decay_t<T>, Payload>) Payload(T&& value) {
        using V = std::decay_t<T>;
        if constexpr (std::is_pointer_v<V> &&
                      std::is_base_of_v<engine::Object, std::remove_cv_t<std::remove_pointer_t<V>>>) {
            if (value) _object = value->GetHandle();
        } else if constexpr (std::is_same_v<V, const char*> || std::is_same_v<V, char*> ||
                             std::is_same_v<V, std::string_view>) {
            _value = std::string(value);  // texts are owned, never views into the sender's memory
        } else {
            _value = std::forward<T>(value);
        }
    }

    bool IsNone() const { return !_value.has_value() && !_object; }

    /// The payload as T, or null when it is none, of another type, or an object that is gone.
    /// Polymorphic types (components, interfaces) are looked up on the held object.
    template <class T>
    T* Get() const {
        if constexpr (std::is_polymorphic_v<T>) {
            return dynamic_cast<T*>(engine::Object::Resolve(_object));
        } else {
            return const_cast<T*>(std::any_cast<T>(&_value));
        }
    }
    /// The boxed value, or the fallback when the payload holds no T.
    template <class T>
    T ValueOr(T fallback) const {
        const T* v = Get<T>();
        return v ? *v : fallback;
    }

private:
    std::any _value;
    engine::Handle _object;
};

}  // namespace swarmline
