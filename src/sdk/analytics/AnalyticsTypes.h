#pragma once
// The analytics hub's shared types: vendor masks and names, the vendor service as the hub sees it,
// per-event custom parameters, event filters and the global parameters of each vendor.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/Value.h"

namespace velkora {

/// How much of the hang watchdog's reports the health analytics send.
enum class AnrCheckerAnalyticsVerbosityLevel { None = 0, Minimal = 1, All = 2 };

/// Flags; each vendor service has one bit and one name.
enum class AnalyticsServicesMask {
    None = 0,
    AppMetrica = 1,
    AppsFlyer = 2,
    Firebase = 4,
    Orvanta = 8,
    GameAnalytics = 16,
    Facebook = 32,
    All = 63,
    Minimal = 9,
};
constexpr AnalyticsServicesMask operator|(AnalyticsServicesMask a, AnalyticsServicesMask b) {
    return AnalyticsServicesMask(int(a) | int(b));
}

namespace AnalyticsServiceNames {
inline constexpr std::string_view AppMetrica = "AppMetrica";
inline constexpr std::string_view AppsFlyer = "AppsFlyer";
inline constexpr std::string_view Firebase = "Firebase";
inline constexpr std::string_view Orvanta = "Orvanta";
inline constexpr std::string_view GameAnalytics = "GameAnalytics";
inline constexpr std::string_view Facebook = "Facebook";
}  // namespace AnalyticsServiceNames

/// The names of the set bits, in the table's order.
std::vector<std::string_view> ResolveServiceNames(AnalyticsServicesMask mask);
/// Whether the mask includes the named service (All includes every name).
bool MaskIncludes(AnalyticsServicesMask mask, std::string_view serviceName);

namespace AnalyticsConstants::GlobalParameters {
inline constexpr std::string_view PLAYER_LEVEL = "player_level";
inline constexpr std::string_view PLAYER_STAGE = "player_stage";
inline constexpr std::string_view PAID_TOTAL = "paid_total";
}  // namespace AnalyticsConstants::GlobalParameters

class AnalyticsEventCustomParameters;

/// A vendor service as the hub sees it. Parameters are taken by value: a queued event never changes
/// when the caller's dictionary does.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual std::string_view ServiceName() const = 0;
    virtual void SendEvent(std::string_view eventName, std::optional<Dictionary> properties,
                           std::optional<Dictionary> customParams, bool force) = 0;
};

/// Extra parameters a caller attaches to one event, each for a chosen set of vendors.
class AnalyticsEventCustomParameters {
public:
    struct Entry {
        std::string Key;
        Value Val;
        AnalyticsServicesMask Mask;
    };
    /// Ignored for an empty key or the mask None; entries are appended, duplicates allowed.
    AnalyticsEventCustomParameters& Set(std::string_view key, Value value,
                                        AnalyticsServicesMask mask = AnalyticsServicesMask::All);
    AnalyticsEventCustomParameters& Add(const Dictionary& data,
                                        AnalyticsServicesMask mask = AnalyticsServicesMask::All);
    /// The entries that apply to the service; later entries with the same key win.
    void ResolveFor(std::string_view serviceName, Dictionary& destination) const;
    bool Empty() const { return _entries.empty(); }

private:
    std::vector<Entry> _entries;
};

class IEventFilter {
public:
    virtual ~IEventFilter() = default;
    virtual bool CanSendEvent(std::string_view eventName) const = 0;
    virtual std::vector<std::string> GetBlockedEvents() const = 0;
};

class IAnalyticsFilter {
public:
    virtual ~IAnalyticsFilter() = default;
    virtual std::shared_ptr<IEventFilter> GetFilter(std::string_view serviceName) const = 0;
    /// Stores the service's filter (none removes it) and logs the blocked names.
    virtual void SetFilter(std::string_view serviceName, std::shared_ptr<IEventFilter> filter) = 0;

    std::shared_ptr<IEventFilter> OrvantaFilter() const { return GetFilter(AnalyticsServiceNames::Orvanta); }
    void SetOrvantaFilter(std::shared_ptr<IEventFilter> f) { SetFilter(AnalyticsServiceNames::Orvanta, std::move(f)); }
    std::shared_ptr<IEventFilter> AppMetricaAnalyticsFilter() const {
        return GetFilter(AnalyticsServiceNames::AppMetrica);
    }
    void SetAppMetricaAnalyticsFilter(std::shared_ptr<IEventFilter> f) {
        SetFilter(AnalyticsServiceNames::AppMetrica, std::move(f));
    }
    std::shared_ptr<IEventFilter> AppsFlyerAnalyticsFilter() const {
        return GetFilter(AnalyticsServiceNames::AppsFlyer);
    }
    void SetAppsFlyerAnalyticsFilter(std::shared_ptr<IEventFilter> f) {
        SetFilter(AnalyticsServiceNames::AppsFlyer, std::move(f));
    }
    std::shared_ptr<IEventFilter> GameAnalyticsFilter() const {
        return GetFilter(AnalyticsServiceNames::GameAnalytics);
    }
    void SetGameAnalyticsFilter(std::shared_ptr<IEventFilter> f) {
        SetFilter(AnalyticsServiceNames::GameAnalytics, std::move(f));
    }
    std::shared_ptr<IEventFilter> FacebookAnalyticsFilter() const { return GetFilter(AnalyticsServiceNames::Facebook); }
    void SetFacebookAnalyticsFilter(std::shared_ptr<IEventFilter> f) {
        SetFilter(AnalyticsServiceNames::Facebook, std::move(f));
    }
    std::shared_ptr<IEventFilter> FirebaseAnalyticsFilter() const { return GetFilter(AnalyticsServiceNames::Firebase); }
    void SetFirebaseAnalyticsFilter(std::shared_ptr<IEventFilter> f) {
        SetFilter(AnalyticsServiceNames::Firebase, std::move(f));
    }
    std::shared_ptr<IEventFilter> GetFilterForAnalytics(const IAnalytics& analytics) const {
        return GetFilter(analytics.ServiceName());
    }
};

class AnalyticsFilter final : public IAnalyticsFilter {
public:
    static constexpr std::string_view kTypeName = "AnalyticsFilter";
    std::shared_ptr<IEventFilter> GetFilter(std::string_view serviceName) const override;
    void SetFilter(std::string_view serviceName, std::shared_ptr<IEventFilter> filter) override;

private:
    std::map<std::string, std::shared_ptr<IEventFilter>, std::less<>> _filters;
};

/// The global parameters of one vendor.
class AnalyticsGlobalParameters {
public:
    /// Ignores an empty key; replaces an existing value.
    void Set(std::string_view key, Value value);
    void Remove(std::string_view key) { _values.Erase(key); }
    void Clear() { _values.Clear(); }
    const Dictionary& Values() const { return _values; }
    /// Adds every global parameter the event lacks; a key the event has keeps the event's value and
    /// logs the conflict. Without parameters the properties come back unchanged (none stays none).
    std::optional<Dictionary> ApplyTo(std::optional<Dictionary> properties) const;

private:
    Dictionary _values;
};

class IAnalyticsGlobalParametersRegistry {
public:
    virtual ~IAnalyticsGlobalParametersRegistry() = default;
    virtual AnalyticsGlobalParameters& GetFor(std::string_view serviceName) = 0;
    AnalyticsGlobalParameters& GetFor(const IAnalytics& analytics) { return GetFor(analytics.ServiceName()); }
    virtual void Set(std::string_view key, Value value, AnalyticsServicesMask mask) = 0;
    virtual void Remove(std::string_view key, AnalyticsServicesMask mask) = 0;
    virtual void Clear(AnalyticsServicesMask mask) = 0;
    /// Every vendor's parameters, by vendor name in name order.
    virtual std::map<std::string, Dictionary> GetAllSnapshots() const = 0;
};

class AnalyticsGlobalParametersRegistry final : public IAnalyticsGlobalParametersRegistry {
public:
    static constexpr std::string_view kTypeName = "AnalyticsGlobalParametersRegistry";
    AnalyticsGlobalParameters& GetFor(std::string_view serviceName) override;
    using IAnalyticsGlobalParametersRegistry::GetFor;
    void Set(std::string_view key, Value value, AnalyticsServicesMask mask) override;
    void Remove(std::string_view key, AnalyticsServicesMask mask) override;
    void Clear(AnalyticsServicesMask mask) override;
    std::map<std::string, Dictionary> GetAllSnapshots() const override;

private:
    std::map<std::string, AnalyticsGlobalParameters, std::less<>> _parameters;
    AnalyticsGlobalParameters _unnamed;
};

/// The enrichment a vendor service performs, for vendor code that sends outside SendEvent.
namespace AnalyticsEventPropertiesEnricher {
std::optional<Dictionary> Enrich(std::string_view serviceName, std::optional<Dictionary> properties,
                                 const AnalyticsEventCustomParameters* customParams);
/// The parameters as texts; none for no or empty input; a null value becomes empty text.
std::optional<std::map<std::string, std::string>> ToStringMap(const std::optional<Dictionary>& properties);
}  // namespace AnalyticsEventPropertiesEnricher

/// Merges custom parameters: a key already present keeps the event's value and logs the conflict.
void MergeCustomParams(Dictionary& properties, const Dictionary& customParams);

}  // namespace velkora
