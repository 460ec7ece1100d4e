#pragma once
// The base of every analytics vendor service. One event passes through: custom parameters for this
// vendor, the filter, then either the vendor (once it reported Success) with the global parameters
// current at that moment, or the vendor's cache, replayed in order after Success. A vendor that failed
// for good receives nothing more: its cache is dropped and later events are not queued.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/analytics/AnalyticsTypes.h"
#include "sdk/core/Initialization.h"

namespace velkora {

class IServiceLocator;

/// The pending sends of one vendor, first in first out.
class EventsCache {
public:
    static constexpr int MAX_EVENTS_IN_CACHE = 2147483647;
    struct Send {
        std::string EventName;
        std::optional<Dictionary> Properties;
        bool Force = false;
    };
    explicit EventsCache(std::string serviceName) : _serviceName(std::move(serviceName)) {}
    void Add(Send send);
    std::deque<Send> TakeAll() { return std::exchange(_sends, {}); }
    size_t Count() const { return _sends.size(); }
    void Clear() { _sends.clear(); }

private:
    std::string _serviceName;
    std::deque<Send> _sends;
};

class AbstractAnalyticsService : public AbstractInitializable, public IAnalytics {
public:
    using Interfaces = Implements<IAnalytics, AbstractAnalyticsService, IInitializable>;

    AbstractAnalyticsService();
    explicit AbstractAnalyticsService(IServiceLocator& serviceLocator);

    void SendEvent(std::string_view eventName, std::optional<Dictionary> properties,
                   std::optional<Dictionary> customParams, bool force) override;
    void SendEvent(std::string_view eventName, std::optional<Dictionary> properties,
                   const AnalyticsEventCustomParameters& customParams, bool force);
    void SendEvent(std::string_view eventName, std::optional<Dictionary> properties, bool force = false);

    size_t CachedEventsCount() const { return _cache ? _cache->Count() : 0; }
    /// The filter for this service's name, or none.
    std::shared_ptr<IEventFilter> EventFilter();

protected:
    void OnInitialized() override;
    void OnStatusReported(InitializationStatus status) override;
    /// The vendor call.
    virtual void SendEventToService(std::string_view eventName, const std::optional<Dictionary>& properties,
                                    bool force) = 0;
    virtual bool ShouldSendEvent(std::string_view eventName);
    std::optional<Dictionary> AttachGlobalParameters(std::optional<Dictionary> properties);
    IServiceLocator& ServiceLocator() const { return _serviceLocator; }

private:
    void Dispatch(EventsCache::Send send);

    IServiceLocator& _serviceLocator;
    std::unique_ptr<EventsCache> _cache;
    std::shared_ptr<IAnalyticsFilter> _filter;
    std::shared_ptr<IAnalyticsGlobalParametersRegistry> _globals;
    bool _failed = false;
};

}  // namespace velkora
