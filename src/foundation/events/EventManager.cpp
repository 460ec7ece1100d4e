/*
 * Keeps a process-wide table from event name to handler list and delivers payloads through it.
 * Subscribing and unsubscribing edit the live list, while an emission walks its own copy and
 * afterwards sweeps dead handlers out of the live one. Handlers may therefore subscribe,
 * unsubscribe or emit again during delivery.
 */
#include "foundation/events/EventManager.h"

#include "engine/core/ProcessState.h"

#include <map>
#include <vector>

namespace swarmline {
namespace {

using Handler = EventManager::Handler;

struct ObjectEvent {
    std::vector<Handler> handlers;
};

std::map<std::string, ObjectEvent, std::less<>>& Table() {
    // The map is allocated once and not deleted, so no destructor runs at exit; the process reset
    // empties it instead. The transparent comparator lets find take a string_view without building
    // a string.
    static auto* table = new std::map<std::string, ObjectEvent, std::less<>>;
    [[maybe_unused]] static const bool reset15 =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { table->clear(); });
    return *table;
}

}  // namespace

void EventManager::StartListening(std::string_view name, Handler handler) {
    if (!handler) return;
    auto& table = Table();
    auto it = table.find(name);
    if (it == table.end()) it = table.emplace(std::string(name), ObjectEvent{}).first;
    // Duplicates are kept: a handler added twice is called twice per emission, until one
    // StopListening removes both.
    it->second.handlers.push_back(std::move(handler));
}

void EventManager::StopListening(std::string_view name, const Handler& handler) {
    auto& table = Table();
    auto it = table.find(name);
    if (it == table.end()) return;
    std::erase_if(it->second.handlers, [&](const Handler& h) { return h.Key() == handler.Key(); });
}

void EventManager::EmitEvent(std::string_view name, const Payload& payload) {
    auto& table = Table();
    auto it = table.find(name);
    if (it == table.end() || it->second.handlers.empty()) return;
    // Changes made by handlers take effect from the next emission.
    const std::vector<Handler> snapshot = it->second.handlers;
    bool dead = false;
    for (const Handler& h : snapshot) {
        try {
            // A false result marks a handler for the sweep below. A throwing handler is reported,
            // and the loop goes on to the remaining ones.
            dead |= !h(payload);
        } catch (...) { engine::detail::ReportHandlerFailure(h.Receiver()); }
    }
    if (dead) {
        // Look the entry up again: a handler may have added names, and map nodes stay put, but be plain.
        auto again = table.find(name);
        std::erase_if(again->second.handlers, [](const Handler& h) { return !h.Alive(); });
    }
}

bool EventManager::HasEntry(std::string_view name) { return Table().count(name) != 0; }

int EventManager::HandlerCount(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? 0 : static_cast<int>(it->second.handlers.size());
}

}  // namespace swarmline
