#pragma once
// Handlers identified by receiver and method. A handler bound to an Object holds it weakly: once the
// receiver is gone the handler is skipped and dropped. Events dispatch over a snapshot, so a handler may
// add or remove handlers (itself included) while it runs.
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

/// Identity of a handler: receiver plus method bytes, or a unique key for a free function object.
struct HandlerKey {
    const void* receiver = nullptr;
    unsigned char method[2 * sizeof(void*)] = {};
    bool operator==(const HandlerKey& o) const {
        return receiver == o.receiver && std::memcmp(method, o.method, sizeof method) == 0;
    }
};

template <class... Args>
class Callback {
public:
    Callback() = default;

    /// A member function of an Object (or of a class deriving from one); held weakly.
    template <class C, class M>
    requires std::is_member_function_pointer_v<M> Callback(C* receiver, M method) {
        _key.receiver = receiver;
        static_assert(sizeof(M) <= sizeof _key.method);
        std::memcpy(_key.method, &method, sizeof(M));
        if constexpr (std::is_base_of_v<Object, C>) _weak = static_cast<Object*>(receiver)->GetHandle();
        _fn = [receiver, method](Args... a) { (receiver->*method)(std::forward<Args>(a)...); };
    }

    /// A function object with an explicit owner: the handler dies with the owner, and the pair
    /// (owner, tag) identifies it for removal.
    template <class F>
    static Callback Owned(const Object* owner, const void* tag, F&& f) {
        Callback c;
        c._key.receiver = owner;
        std::memcpy(c._key.method, &tag, sizeof tag);
        if (owner) c._weak = owner->GetHandle();
        c._fn = std::forward<F>(f);
        return c;
    }

    /// A free function object, identified by the address of its tag (any static object).
    template <class F>
    static Callback Free(const void* tag, F&& f) {
        return Owned(nullptr, tag, std::forward<F>(f));
    }

    explicit operator bool() const { return static_cast<bool>(_fn); }
    /// False once a weakly held receiver is gone.
    bool Alive() const { return _fn && (!_weak || Object::Resolve(_weak) != nullptr); }
    const HandlerKey& Key() const { return _key; }

    /// Calls the handler when its receiver still lives; returns whether it ran.
    bool operator()(Args... a) const {
        if (!Alive()) return false;
        _fn(std::forward<Args>(a)...);
        return true;
    }

private:
    HandlerKey _key;
    Handle _weak;
    std::function<void(Args...)> _fn;
};

/// A multicast event. Adding the same handler twice calls it twice; removing one that was never added
/// does nothing; removal takes the most recently added match.
template <class... Args>
class Event {
public:
    using Handler = Callback<Args...>;

    void Add(Handler h) {
        if (h) _handlers.push_back(std::move(h));
    }
    template <class C, class M>
    void Add(C* receiver, M method) {
        Add(Handler(receiver, method));
    }

    void Remove(const HandlerKey& key) {
        for (auto it = _handlers.rbegin(); it != _handlers.rend(); ++it)
            if (it->Key() == key) {
                _handlers.erase(std::next(it).base());
                return;
            }
    }
    void Remove(const Handler& h) { Remove(h.Key()); }
    template <class C, class M>
    void Remove(C* receiver, M method) {
        Remove(Handler(receiver, method).Key());
    }

    void Clear() { _handlers.clear(); }
    bool Empty() const { return _handlers.empty(); }
    size_t Count() const { return _handlers.size(); }

    /// Calls every live handler in the order they were added, over a snapshot taken now.
    void Invoke(Args... a) {
        if (_handlers.empty()) return;
        std::vector<Handler> snapshot = _handlers;
        bool dead = false;
        for (const Handler& h : snapshot) dead |= !h(a...);
        if (dead) std::erase_if(_handlers, [](const Handler& h) { return !h.Alive(); });
    }
    void operator()(Args... a) { Invoke(a...); }

private:
    std::vector<Handler> _handlers;
};

}  // namespace engine
