#pragma once
// Identity and weak references. Every game object and component is an Object with a slot in one
// process-wide table; a Ref<T> holds the slot's index and generation, so it reads as empty once its
// target is gone and never dangles.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace engine {

/// Index and generation of a slot in the object table. Generation 0 is never issued.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const Handle&) const = default;
    constexpr explicit operator bool() const { return generation != 0; }
};

/// Thrown when an empty Ref is dereferenced; the engine catches it at the callback boundary.
class DeadReference : public std::runtime_error {
public:
    explicit DeadReference(const char* type);
};

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    Handle GetHandle() const { return _handle; }
    /// Unique for the process, in creation order; stable, so usable for ordering and hashing.
    uint64_t Id() const { return _id; }

    /// The object behind a handle, or null when it is gone.
    static Object* Resolve(Handle h);

private:
    Handle _handle;
    uint64_t _id;
};

/// A weak, generation-checked reference. Dereferencing an empty Ref throws DeadReference.
/// T may be an Object type or an interface implemented by one.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : _h(HandleOf(p)) {}
    Ref(T& p) : _h(HandleOf(&p)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : _h(HandleOf(static_cast<T*>(o.Get()))) {}

    /// The target, or null when it is gone or never was.
    T* Get() const {
        Object* o = Object::Resolve(_h);
        if (!o) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(o);
        else
            return dynamic_cast<T*>(o);
    }
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return _h == o._h; }
    bool operator==(const T* p) const { return Get() == p; }
    Handle GetHandle() const { return _h; }
    void Reset() { _h = {}; }

private:
    static Handle HandleOf(T* p) {
        if (!p) return {};
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<Object*>(p)->GetHandle();
        else {
            auto* o = dynamic_cast<Object*>(p);
            return o ? o->GetHandle() : Handle{};
        }
    }
    T& Checked() const {
        T* p = Get();
        if (!p) throw DeadReference(typeid(T).name());
        return *p;
    }
    Handle _h;
};

}  // namespace engine
