/*
 * Funnels the three SendEvent overloads into Dispatch, which delivers, queues or drops an event by
 * the service's current state. Queued events hold their properties without global parameters,
 * because these are attached at delivery. OnStatusReported and OnInitialized move the state: a
 * failure empties the queue, and a later success clears the failed mark and feeds the queue
 * through Dispatch again.
 */
#include "sdk/analytics/AbstractAnalyticsService.h"

#include <fmt/core.h>

#include "sdk/core/ValueUtility.h"
#include "sdk/core/Velkora.h"

namespace velkora {

void EventsCache::Add(Send send) {
    // At the limit the oldest send makes room, so the count stays at or below the maximum and the
    // newest event is kept.
    if (_sends.size() >= static_cast<size_t>(MAX_EVENTS_IN_CACHE)) _sends.pop_front();
    _sends.push_back(std::move(send));
}

AbstractAnalyticsService::AbstractAnalyticsService() : AbstractAnalyticsService(Velkora::ServiceLocator()) {}

AbstractAnalyticsService::AbstractAnalyticsService(IServiceLocator& serviceLocator) : _serviceLocator(serviceLocator) {}

std::shared_ptr<IEventFilter> AbstractAnalyticsService::EventFilter() {
    // Resolved on first use and asked for again while the locator gives nothing, so a filter
    // registered after construction is still found. A null result means nothing is blocked.
    if (!_filter) _filter = _serviceLocator.Resolve<IAnalyticsFilter>();
    return _filter ? _filter->GetFilter(ServiceName()) : nullptr;
}

void AbstractAnalyticsService::SendEvent(std::string_view eventName, std::optional<Dictionary> properties,
                                         std::optional<Dictionary> customParams, bool force) {
    if (customParams && !customParams->Empty()) {
        // The merge needs a dictionary to write to, so absent properties become an empty one
        // first; without custom parameters they stay absent.
        if (!properties) properties.emplace();
        MergeCustomParams(*properties, *customParams);
    }
    Dispatch({std::string(eventName), std::move(properties), force});
}

void AbstractAnalyticsService::SendEvent(std::string_view eventName, std::optional<Dictionary> properties,
                                         const AnalyticsEventCustomParameters& customParams, bool force) {
    Dictionary resolved;
    customParams.ResolveFor(ServiceName(), resolved);
    SendEvent(eventName, std::move(properties),
              resolved.Empty() ? std::nullopt : std::optional<Dictionary>(std::move(resolved)), force);
}

void AbstractAnalyticsService::SendEvent(std::string_view eventName, std::optional<Dictionary> properties, bool force) {
    SendEvent(eventName, std::move(properties), std::optional<Dictionary>{}, force);
}

bool AbstractAnalyticsService::ShouldSendEvent(std::string_view eventName) {
    ILogger& log = Velkora::Logger();
    if (ValueUtility::Trim(eventName).empty()) {
        log.LogError(fmt::format("{} : has empty event name", ServiceName()));
        return false;
    }
    if (auto filter = EventFilter(); filter && !filter->CanSendEvent(eventName)) {
        log.LogInfo(fmt::format("{} : {} was blocked by filter", ServiceName(), eventName));
        return false;
    }
    return true;
}

std::optional<Dictionary> AbstractAnalyticsService::AttachGlobalParameters(std::optional<Dictionary> properties) {
    if (!_globals) _globals = _serviceLocator.Resolve<IAnalyticsGlobalParametersRegistry>();
    if (!_globals) return properties;
    return _globals->GetFor(ServiceName()).ApplyTo(std::move(properties));
}

void AbstractAnalyticsService::Dispatch(EventsCache::Send send) {
    // A replayed event passes this check a second time, so a filter that has changed since
    // queueing can still block it.
    if (!ShouldSendEvent(send.EventName)) return;
    if (IsInitialized()) {
        std::optional<Dictionary> properties = AttachGlobalParameters(std::move(send.Properties));
        SendEventToService(send.EventName, properties, send.Force);
        return;
    }
    if (_failed) {
        Velkora::Logger().LogInfo(
            [&] { return fmt::format("Event '{}' dropped: {} failed to initialize", send.EventName, ServiceName()); });
        return;
    }
    if (!_cache) _cache = std::make_unique<EventsCache>(std::string(ServiceName()));
    // Logged before the move below, which leaves the name in send unspecified.
    Velkora::Logger().LogInfo(
        [&] { return fmt::format("Event '{}' was added in {}'s cache", send.EventName, ServiceName()); });
    _cache->Add(std::move(send));
}

void AbstractAnalyticsService::OnStatusReported(InitializationStatus status) {
    if (status != InitializationStatus::Failed || IsInitialized()) return;
    _failed = true;
    // Counted before Clear, or the warning would report 0.
    size_t dropped = CachedEventsCount();
    if (_cache) _cache->Clear();
    Velkora::Logger().LogWarning(fmt::format(
        "{} failed to initialize: {} cached events dropped, later events are not queued", ServiceName(), dropped));
}

void AbstractAnalyticsService::OnInitialized() {
    _failed = false;
    if (!_cache) return;
    Velkora::Logger().LogInfo(fmt::format("Sending all cached events for {}", ServiceName()));
    // TakeAll empties the cache before the first Dispatch, so the loop walks its own deque even if
    // a send is queued meanwhile.
    for (EventsCache::Send& send : _cache->TakeAll()) Dispatch(std::move(send));
}

}  // namespace velkora
