#pragma once
// How animation events reach game code without reflection: a component that takes events implements
// IAnimationEventReceiver, usually by handing the call to a small table of its handlers by name.
//
//     class Boss : public Human, public IAnimationEventReceiver {
//         bool OnAnimationEvent(const AnimationEvent& e) override { return kEvents.Call(*this, e); }
//         static constexpr AnimationEventTable<Boss, 1> kEvents{{{{"HitEvent", &Boss::HitEvent}}}};
//     };
#include <array>
#include <cstddef>
#include <string_view>

#include "engine/animation/AnimationClip.h"

namespace engine {

class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    /// Runs the handler named e.function; returns false when this receiver has none by that name.
    virtual bool OnAnimationEvent(const AnimationEvent& e) = 0;
};

/// One named handler: a method taking nothing or the event.
template <class T>
struct AnimationEventHandler {
    constexpr AnimationEventHandler(std::string_view n, void (T::*m)()) : name(n), plain(m) {}
    constexpr AnimationEventHandler(std::string_view n, void (T::*m)(const AnimationEvent&)) : name(n), full(m) {}
    std::string_view name;
    void (T::*plain)() = nullptr;
    void (T::*full)(const AnimationEvent&) = nullptr;
};

template <class T, size_t N>
struct AnimationEventTable {
    std::array<AnimationEventHandler<T>, N> handlers;

    bool Call(T& receiver, const AnimationEvent& e) const {
        for (const auto& h : handlers) {
            if (h.name != e.function) continue;
            if (h.full)
                (receiver.*h.full)(e);
            else
                (receiver.*h.plain)();
            return true;
        }
        return false;
    }
};

}  // namespace engine
