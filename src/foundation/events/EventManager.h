#pragma once
// The process-wide event bus: an event is a name and one optional payload. Components subscribe when
// enabled and unsubscribe when disabled; a handler is identified by receiver and method, held weakly,
// and delivered over a snapshot of the list taken when the emission starts.
#include <string>
#include <string_view>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "foundation/events/Payload.h"

namespace swarmline {

class EventManager {
public:
    using Handler = engine::Callback<const Payload&>;

    /// Appends the handler to the name's list, creating the entry on first use.
    static void StartListening(std::string_view name, Handler handler);
    template <class C>
    static void StartListening(std::string_view name, C* receiver, void (C::*method)(const Payload&)) {
        StartListening(name, Handler(receiver, method));
    }
    /// Removes every occurrence of the handler (same receiver and method); a name without entry is ignored.
    static void StopListening(std::string_view name, const Handler& handler);
    template <class C>
    static void StopListening(std::string_view name, C* receiver, void (C::*method)(const Payload&)) {
        StopListening(name, Handler(receiver, method));
    }
    /// Calls the name's handlers in subscription order; a name nobody registered does nothing.
    static void EmitEvent(std::string_view name, const Payload& payload = {});

    /// Whether an entry was ever created for the name (entries are never removed).
    static bool HasEntry(std::string_view name);
    /// Handlers currently listed under the name, live or not.
    static int HandlerCount(std::string_view name);
};

/// A scene-placed emitter: `DoEmit` raises `keyEvent` with no payload (bound to buttons and clips).
class DoEmitEvent : public engine::Component {
public:
    static constexpr const char* kTypeName = "DoEmitEvent";
    std::string keyEvent;
    void DoEmit() { EventManager::EmitEvent(keyEvent); }
};

}  // namespace swarmline
