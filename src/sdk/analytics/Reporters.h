#pragma once
// The shared base reporters from which vendor adapters derive for the categories that are not game
// progress, ads or purchases: economy, user, user ids, conversions, remote configuration, service
// responses, application health and deep links. A base reporter sends through the vendor service given
// to it, so the hub's filter, cache and global parameters apply.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Callback.h"
#include "sdk/analytics/Categories.h"

namespace velkora {

// ---- economy ----

struct VirtualCurrencyCategoryPresets {
    static constexpr std::string_view BUY = "buy";
    static constexpr std::string_view SPEED_UP = "speed_up";
    static constexpr std::string_view BOOSTER_USE = "booster_use";
    static constexpr std::string_view LEVEL_REWARD = "level_reward";
    static constexpr std::string_view INAPP = "inapp";
    static constexpr std::string_view CURRENCY_EXCHANGE = "currency_exchange";
    static constexpr std::string_view AD_WATCH = "ad_watch";
};
struct VirtualCurrencyTypePresets {
    static constexpr std::string_view HARD = "hard";
    static constexpr std::string_view SOFT = "soft";
    static constexpr std::string_view OTHER = "other";
    static constexpr std::string_view BOOSTER = "booster";
};

/// The game's economy reports, resolved on first use and kept; while none is bound a call does nothing.
class EconomicsEvents {
public:
    using Custom = const AnalyticsEventCustomParameters*;
    static void SendVirtualCurrencySpend(const VirtualCurrencyAnalyticsParams& p, Custom c = nullptr);
    static void SendVirtualCurrencyEarn(const VirtualCurrencyAnalyticsParams& p, Custom c = nullptr);
    /// Replaces the balance: currency name to amount; none empties it.
    static void SetCurrenciesBalance(const Dictionary* balance);
    static Dictionary GetCurrenciesBalance();
};

/// "virtual_currency_spend" and "virtual_currency_earn": the currency's properties, then the cached
/// balance when the properties have none and it is not empty; not forced.
class AbstractEconomicsAnalytics : public IEconomicsAnalytics {
public:
    explicit AbstractEconomicsAnalytics(std::shared_ptr<IAnalytics> analytics) : _analytics(std::move(analytics)) {}
    void SendVirtualCurrencySpend(const VirtualCurrencyAnalyticsParams& p,
                                  const AnalyticsEventCustomParameters* c) override;
    void SendVirtualCurrencyEarn(const VirtualCurrencyAnalyticsParams& p,
                                 const AnalyticsEventCustomParameters* c) override;

protected:
    /// The economy service's balance by default.
    virtual Dictionary GetCachedBalance() const;
    std::shared_ptr<IAnalytics> _analytics;

private:
    void Send(std::string_view eventName, const VirtualCurrencyAnalyticsParams& p,
              const AnalyticsEventCustomParameters* c);
};

// ---- user ----

struct UserAnalyticsEventConstants {
    struct EventName {
        static constexpr std::string_view ConversionEventName = "conversion_info";
        static constexpr std::string_view ApplicationStartEventName = "application_start";
        static constexpr std::string_view AppForeground = "app_fg";
    };
};

struct UserInfoConstants {
    struct SaveKeys {
        static constexpr std::string_view FirebaseUserId = "FirebaseUserIdHash";
        static constexpr std::string_view AppsFlyerUserId = "AppsFlyerUserIdHash";
    };
};

enum class DataStatus { NoChanges = 0, New = 1, Changed = 2 };

/// "Velkora.Analytics.{0}.{1}": vendor prefix, save key.
inline constexpr std::string_view UserIdAnalyticsPrefsKeyTemplate = "Velkora.Analytics.{0}.{1}";

/// The vendors' ids of this user. A changed id is raised and handed to the core's user-id storage.
class UserInfo {
public:
    static constexpr std::string_view kTypeName = "UserInfo";
    const std::string& FirebaseID() const { return _firebaseId; }
    const std::string& AppsFlyerID() const { return _appsFlyerId; }
    engine::Event<std::string_view>& FirebaseIDChanged() { return _firebaseChanged; }
    engine::Event<std::string_view>& AppsFlyerIDChanged() { return _appsFlyerChanged; }
    void SetFirebaseID(std::string_view id);
    void SetAppsFlyerID(std::string_view id);

private:
    std::string _firebaseId, _appsFlyerId;
    engine::Event<std::string_view> _firebaseChanged, _appsFlyerChanged;
};

/// The user reporter base: "application_start" forced, and "app_fg" with the seconds spent in the
/// background. The consent and start-up reports send nothing here.
class AbstractUserAnalytics : public IUserAnalytics {
public:
    static constexpr std::string_view UserInfoEventName = "application_start";
    explicit AbstractUserAnalytics(std::shared_ptr<IAnalytics> analytics) : analytics(std::move(analytics)) {}

    void SendUserInfo(const IUserAnalyticsInfo& info, const Dictionary& data) override;
    void SendAppBackground() override;
    /// Nothing when this run has seen no background report.
    void SendAppForeground() override;
    void SendVelkoraSdkInitialized(const IVelkoraInitInfo&) override {}
    void SendCmpClosed(const CmpFormInfo&) override {}
    void SendUsPrivacyClosed(const UsPrivacyFormInfo&) override {}
    void SendTryShowUpdateCmp(int) override {}
    void SendTryShowUpdateUsPrivacy(int) override {}

protected:
    std::shared_ptr<IAnalytics> analytics;
    std::optional<double> _backgroundTimestamp;  ///< Wall-clock seconds.
};

/// Tells a vendor whether an id is new, changed or already reported, by a stored hash per vendor.
class AbstractUserIdAnalytics : public IUserIdAnalytics {
public:
    virtual std::string_view SaveKeyPrefix() const = 0;
    std::string GetPrefsKey(std::string_view saveKey) const;
    DataStatus GetDataStatus(std::string_view userId, std::string_view key) const;
    /// Stores the id's hash when it is new or changed.
    DataStatus CheckDataForChanges(std::string_view userId, std::string_view saveKey);
};

/// "conversion_info", forced: "_service" first, then the conversion data.
class AbstractConversionAnalytics : public IConversionAnalytics {
public:
    static constexpr std::string_view ConversionEventName = "conversion_info";
    static constexpr std::string_view ServiceParameter = "_service";
    explicit AbstractConversionAnalytics(std::shared_ptr<IAnalytics> analytics) : analytics(std::move(analytics)) {}
    void SendConversion(std::string_view serviceName, const Dictionary& data) override;

protected:
    std::shared_ptr<IAnalytics> analytics;
};

// ---- remote configuration, service responses ----

class AbstractRemoteConfigAnalytics : public IRemoteConfigAnalytics {
public:
    explicit AbstractRemoteConfigAnalytics(std::shared_ptr<IAnalytics> analytics) : Analytics(std::move(analytics)) {}
    void SendRemotesRequested(std::string_view serviceName) override;
    void SendRemotesResponse(std::string_view serviceName, const Dictionary& keyValues) override;
    void SendRemotesResponseError(std::string_view serviceName, std::string_view errorMessage) override;
    void SendRemotesUpdate(std::string_view serviceName, const Dictionary& keyValues) override;

protected:
    std::shared_ptr<IAnalytics> Analytics;
};

/// "service_response" with the service, the request when given, the code and the message when given.
class AbstractServicesResponseAnalytics : public IServiceResponseAnalytics {
public:
    explicit AbstractServicesResponseAnalytics(std::shared_ptr<IAnalytics> analytics)
        : Analytics(std::move(analytics)) {}
    void SendServiceResponse(std::string_view serviceName, std::string_view requestName, int code,
                             std::string_view message) override;

protected:
    std::shared_ptr<IAnalytics> Analytics;
};

struct ServiceResponseData {
    std::string ServiceName;
    std::string RequestName;
    int Code = 0;
    std::string Description;
    bool operator==(const ServiceResponseData&) const = default;
    std::string ToString() const;
};

/// A vendor listener that sees the responses of web services.
class IResponseHandler {
public:
    virtual ~IResponseHandler() = default;
    virtual engine::Event<const ServiceResponseData&>& RequestResponseReceived() = 0;
};

// ---- health, deep links ----

struct ApplicationHealthEvents {
    struct Events {
        static constexpr std::string_view LowMemory = "low_memory_detected";
        static constexpr std::string_view AnrDetected = "anr_detected";
        static constexpr std::string_view AnrFalsePositive = "anr_false_positive_detected";
        static constexpr std::string_view AnrPreviousSession = "anr_previous_session_error";
    };
    struct Parameters {
        static constexpr std::string_view Title = "title";
        static constexpr std::string_view TimeSinceStartup = "time_since_startup";
        static constexpr std::string_view Device = "device";
        static constexpr std::string_view StackTrace = "stack_trace";
    };
};

/// The four health events with the given parameters, not forced.
class AbstractApplicationHealthAnalytics : public IApplicationHealthAnalytics {
public:
    explicit AbstractApplicationHealthAnalytics(std::shared_ptr<IAnalytics> analytics)
        : Analytics(std::move(analytics)) {}
    void LogLowMemoryEvent(const Dictionary& parameters) override;
    void LogAnrDetected(const Dictionary& parameters) override;
    void LogAnrFalsePositive(const Dictionary& parameters) override;
    void LogAnrPreviousSession(const Dictionary& parameters) override;

protected:
    std::shared_ptr<IAnalytics> Analytics;
};

/// Sends nothing: a vendor that takes deep links overrides it.
class AbstractDeepLinkAnalytics : public IDeepLinkAnalytics {
public:
    void SendDeepLinkReceived(std::string_view, const Dictionary&) override {}
};

}  // namespace velkora
