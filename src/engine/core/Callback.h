#pragma once
// Handlers identified by receiver and method. A handler bound to an Object holds it weakly: once the
// receiver is gone the handler is skipped and dropped. Events dispatch over a snapshot, so a handler may
// add or remove handlers (itself included) while it runs; a handler removed during a dispatch still
// gets that dispatch, unless its receiver is gone.
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
/// Logs the exception being handled as a failed event handler (naming the receiver when it is a component).
void ReportHandlerFailure(Handle receiver);
}  // namespace detail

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
        if constexpr (std::is_base_of_v<Object, C>) _weak = static_cast<const Object*>(receiver)->GetHandle();
        _fn = std::make_shared<const Fn>(
            [receiver, method](Args... a) { (receiver->*method)(std::forward<Args>(a)...); });
    }

    /// A function object with an explicit owner: the handler dies with the owner, and the pair
    /// (owner, tag) identifies it for removal.
    template <class F>
    static Callback Owned(const Object* owner, const void* tag, F&& f) {
        Callback c;
        c._key.receiver = owner;
        std::memcpy(c._key.method, &tag, sizeof tag);
        if (owner) c._weak = owner->GetHandle();
        c._fn = std::make_shared<const Fn>(std::forward<F>(f));
        if (!*c._fn) c._fn.reset();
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
    /// The weakly held receiver (empty for free functions and plain receivers).
    Handle Receiver() const { return _weak; }

    /// Calls the handler when its receiver still lives; returns whether it ran.
    bool operator()(Args... a) const {
        if (!Alive()) return false;
        (*_fn)(std::forward<Args>(a)...);
        return true;
    }

private:
    using Fn = std::function<void(Args...)>;
    HandlerKey _key;
    Handle _weak;
    // Shared, so that copying a handler (into a dispatch snapshot) never allocates.
    std::shared_ptr<const Fn> _fn;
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
        static_assert(sizeof(M) <= sizeof(HandlerKey::method));
        HandlerKey key;
        key.receiver = receiver;
        std::memcpy(key.method, &method, sizeof(M));
        Remove(key);
    }

    void Clear() { _handlers.clear(); }
    bool Empty() const { return _handlers.empty(); }
    size_t Count() const { return _handlers.size(); }

    /// Calls every live handler in the order they were added, over a snapshot taken now. A handler that
    /// throws is logged and the others still run.
    void Invoke(Args... a) {
        if (_handlers.empty()) return;
        // The outermost dispatch reuses one buffer, so a steady stream of events does not allocate.
        std::vector<Handler> nested;
        std::vector<Handler>& snapshot = _depth == 0 ? _snapshot : nested;
        snapshot.assign(_handlers.begin(), _handlers.end());
        ++_depth;
        bool dead = false;
        for (const Handler& h : snapshot) {
            try {
                dead |= !h(a...);
            } catch (...) { detail::ReportHandlerFailure(h.Receiver()); }
        }
        --_depth;
        snapshot.clear();
        if (dead) std::erase_if(_handlers, [](const Handler& h) { return !h.Alive(); });
    }
    void operator()(Args... a) { Invoke(a...); }

private:
    std::vector<Handler> _handlers;
    std::vector<Handler> _snapshot;
    int _depth = 0;
};

}  // namespace engine
