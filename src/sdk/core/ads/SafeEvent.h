#pragma once
// An event whose handlers may be added and removed from any thread; it is raised on the main thread
// over a snapshot of the handlers.
#include <mutex>
#include <vector>

#include "engine/core/Callback.h"

namespace velkora {

template <class... Args>
class SafeEvent {
public:
    using Handler = engine::Callback<Args...>;

    void Add(Handler h) {
        if (!h) return;
        std::lock_guard lock(_mutex);
        _handlers.push_back(std::move(h));
    }
    template <class C, class M>
    void Add(C* receiver, M method) {
        Add(Handler(receiver, method));
    }
    /// Removes the most recently added match; nothing when there is none.
    void Remove(const engine::HandlerKey& key) {
        std::lock_guard lock(_mutex);
        for (auto it = _handlers.rbegin(); it != _handlers.rend(); ++it)
            if (it->Key() == key) {
                _handlers.erase(std::next(it).base());
                return;
            }
    }
    template <class C, class M>
    void Remove(C* receiver, M method) {
        Remove(Handler(receiver, method).Key());
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _handlers.clear();
    }
    bool Empty() const {
        std::lock_guard lock(_mutex);
        return _handlers.empty();
    }
    void Invoke(Args... a) {
        std::vector<Handler> snapshot;
        {
            std::lock_guard lock(_mutex);
            snapshot = _handlers;
        }
        bool dead = false;
        for (const Handler& h : snapshot) dead |= !h(a...);
        if (dead) {
            std::lock_guard lock(_mutex);
            std::erase_if(_handlers, [](const Handler& h) { return !h.Alive(); });
        }
    }

private:
    mutable std::mutex _mutex;
    std::vector<Handler> _handlers;
};

}  // namespace velkora
