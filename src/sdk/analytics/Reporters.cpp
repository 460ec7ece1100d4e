/*
 * Turns economy, user, conversion, remote configuration, service response and health reports into
 * named events and passes them to the IAnalytics each reporter holds. Economy calls enter through
 * static methods that look up the bound service, and the economy reporters read the balance back
 * by the same route. User ids take two paths: one raises a change and hands the id to storage, the
 * other compares a stored hash to tell new from known. The last argument of SendEvent is the force
 * flag, true here only for user info and conversions.
 */
#include "sdk/analytics/Reporters.h"

#include <fmt/core.h>
#include <fmt/format.h>

#include "engine/core/ProcessState.h"
#include "platform/Preferences.h"
#include "platform/WallClock.h"
#include "sdk/analytics/TextHash.h"
#include "sdk/core/ValueUtility.h"
#include "sdk/core/Velkora.h"

namespace velkora {

namespace {

// Gives no value both for absent parameters and for ones that resolve to nothing under this
// vendor's service name, so an empty custom dictionary is not passed on.
std::optional<Dictionary> CustomFor(const IAnalytics& analytics, const AnalyticsEventCustomParameters* c) {
    if (!c) return std::nullopt;
    Dictionary d;
    c->ResolveFor(analytics.ServiceName(), d);
    return d.Empty() ? std::nullopt : std::optional<Dictionary>(std::move(d));
}

std::shared_ptr<IEconomicsAnalyticsService> Economy() {
    // Resolved on first use and kept for the life of the SDK's locator.
    static std::weak_ptr<IEconomicsAnalyticsService> kept;
    // The static initialiser registers the callback once, on the first call. A process reset then
    // empties the pointer, so the next call looks the service up afresh.
    [[maybe_unused]] static const bool reset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { kept.reset(); });
    // The weak pointer does not keep the service alive: once its owners drop it, lock fails and
    // the lookup below runs again.
    if (auto e = kept.lock()) return e;
    // An unbound service caches nothing, so calls made before binding are dropped and later ones
    // can still find it.
    if (!Velkora::ServiceLocator().IsBound<IEconomicsAnalyticsService>()) return nullptr;
    auto e = Velkora::ServiceLocator().Resolve<IEconomicsAnalyticsService>();
    kept = e;
    return e;
}

}  // namespace

// ---- economy ----

void EconomicsEvents::SendVirtualCurrencySpend(const VirtualCurrencyAnalyticsParams& p, Custom c) {
    if (auto e = Economy()) e->SendVirtualCurrencySpend(p, c);
}
void EconomicsEvents::SendVirtualCurrencyEarn(const VirtualCurrencyAnalyticsParams& p, Custom c) {
    if (auto e = Economy()) e->SendVirtualCurrencyEarn(p, c);
}
void EconomicsEvents::SetCurrenciesBalance(const Dictionary* balance) {
    if (auto e = Economy()) e->SetCurrenciesBalance(balance);
}
Dictionary EconomicsEvents::GetCurrenciesBalance() {
    auto e = Economy();
    // With no service the balance is empty, which AbstractEconomicsAnalytics::Send takes as
    // nothing to add.
    return e ? e->GetCurrenciesBalance() : Dictionary{};
}

void AbstractEconomicsAnalytics::SendVirtualCurrencySpend(const VirtualCurrencyAnalyticsParams& p,
                                                          const AnalyticsEventCustomParameters* c) {
    Send("virtual_currency_spend", p, c);
}
void AbstractEconomicsAnalytics::SendVirtualCurrencyEarn(const VirtualCurrencyAnalyticsParams& p,
                                                         const AnalyticsEventCustomParameters* c) {
    Send("virtual_currency_earn", p, c);
}
Dictionary AbstractEconomicsAnalytics::GetCachedBalance() const { return EconomicsEvents::GetCurrenciesBalance(); }

void AbstractEconomicsAnalytics::Send(std::string_view eventName, const VirtualCurrencyAnalyticsParams& p,
                                      const AnalyticsEventCustomParameters* c) {
    Dictionary properties = p.CreateProperties();
    // A balance in the event's own properties wins, and the cached one is then not asked for.
    if (!properties.Contains("balance"))
        if (Dictionary balance = GetCachedBalance(); !balance.Empty()) properties.Set("balance", std::move(balance));
    _analytics->SendEvent(eventName, std::move(properties), CustomFor(*_analytics, c), false);
}

// ---- user ----

void UserInfo::SetFirebaseID(std::string_view id) {
    if (id == _firebaseId) return;
    // The field is set before the event is raised, so a listener that reads FirebaseID sees the
    // new id; storage gets it after the listeners have run. Setting the same id again does
    // neither, nor does an empty id while none is set.
    _firebaseId = std::string(id);
    _firebaseChanged.Invoke(_firebaseId);
    if (auto setter = Velkora::ServiceLocator().Resolve<IUserIdStorageSetter>()) setter->SetFirebaseId(id);
}

void UserInfo::SetAppsFlyerID(std::string_view id) {
    if (id == _appsFlyerId) return;
    _appsFlyerId = std::string(id);
    _appsFlyerChanged.Invoke(_appsFlyerId);
    if (auto setter = Velkora::ServiceLocator().Resolve<IUserIdStorageSetter>()) setter->SetAppsFlyerId(id);
}

// The info object is ignored, so whatever must be reported has to be in data already.
void AbstractUserAnalytics::SendUserInfo(const IUserAnalyticsInfo&, const Dictionary& data) {
    analytics->SendEvent(UserInfoEventName, data, std::nullopt, true);
}

void AbstractUserAnalytics::SendAppBackground() { _backgroundTimestamp = platform::WallClock().LocalSeconds(); }

void AbstractUserAnalytics::SendAppForeground() {
    if (!_backgroundTimestamp) return;
    // Both readings must come from the same clock: background at 100.0 and foreground at 112.5
    // gives 12.5 seconds.
    const double seconds = platform::WallClock().LocalSeconds() - *_backgroundTimestamp;
    analytics->SendEvent(UserAnalyticsEventConstants::EventName::AppForeground,
                         Dictionary{{"time_in_bg", ValueUtility::RoundToDecimal(seconds, 2)}}, std::nullopt, false);
}

std::string AbstractUserIdAnalytics::GetPrefsKey(std::string_view saveKey) const {
    // The template is parsed at run time, so its placeholders must match these two arguments.
    // Prefix "X" with save key "FirebaseUserIdHash" gives
    // "Velkora.Analytics.X.FirebaseUserIdHash".
    return fmt::format(fmt::runtime(UserIdAnalyticsPrefsKeyTemplate), SaveKeyPrefix(), saveKey);
}

// Expects the full key built by GetPrefsKey, not the bare save key, and writes nothing.
DataStatus AbstractUserIdAnalytics::GetDataStatus(std::string_view userId, std::string_view key) const {
    platform::IPreferences& prefs = platform::Prefs();
    if (!prefs.HasKey(key)) return DataStatus::New;
    // The stored number is narrowed to the hash's own 32-bit signed type, so that negative hashes
    // compare equal too.
    return static_cast<int32_t>(prefs.GetInt(key)) != StableTextHash(userId) ? DataStatus::Changed
                                                                             : DataStatus::NoChanges;
}

// The check itself records the id: a first call with an id returns New, a second with the same id
// NoChanges. A caller must therefore act on the first result, since asking again loses it.
DataStatus AbstractUserIdAnalytics::CheckDataForChanges(std::string_view userId, std::string_view saveKey) {
    const std::string key = GetPrefsKey(saveKey);
    const DataStatus status = GetDataStatus(userId, key);
    if (status != DataStatus::NoChanges) {
        platform::IPreferences& prefs = platform::Prefs();
        prefs.SetInt(key, StableTextHash(userId));
        prefs.Flush();
    }
    return status;
}

void AbstractConversionAnalytics::SendConversion(std::string_view serviceName, const Dictionary& data) {
    Dictionary p{{std::string(ServiceParameter), std::string(serviceName)}};
    for (const auto& [k, v] : data) p.Set(k, v);
    analytics->SendEvent(ConversionEventName, std::move(p), std::nullopt, true);
}

// ---- remote configuration, responses ----

void AbstractRemoteConfigAnalytics::SendRemotesRequested(std::string_view serviceName) {
    Analytics->SendEvent("remote_config_request", Dictionary{{"source", std::string(serviceName)}}, std::nullopt,
                         false);
}
void AbstractRemoteConfigAnalytics::SendRemotesResponse(std::string_view serviceName, const Dictionary& keyValues) {
    // The values stay nested under "config_params", so their keys cannot clash with "source".
    Analytics->SendEvent("remote_config_response",
                         Dictionary{{"source", std::string(serviceName)}, {"config_params", keyValues}}, std::nullopt,
                         false);
}
void AbstractRemoteConfigAnalytics::SendRemotesResponseError(std::string_view serviceName,
                                                             std::string_view errorMessage) {
    Analytics->SendEvent("remote_config_response_error",
                         Dictionary{{"source", std::string(serviceName)}, {"error_type", std::string(errorMessage)}},
                         std::nullopt, false);
}
void AbstractRemoteConfigAnalytics::SendRemotesUpdate(std::string_view serviceName, const Dictionary& keyValues) {
    Analytics->SendEvent("remote_config_update",
                         Dictionary{{"source", std::string(serviceName)}, {"config_params", keyValues}}, std::nullopt,
                         false);
}

void AbstractServicesResponseAnalytics::SendServiceResponse(std::string_view serviceName, std::string_view requestName,
                                                            int code, std::string_view message) {
    Dictionary p{{"service_name", std::string(serviceName)}};
    if (!requestName.empty()) p.Set("request_name", std::string(requestName));
    // The code is set even when it is 0, while an empty request name or message leaves its key
    // out.
    p.Set("code", code);
    if (!message.empty()) p.Set("message", std::string(message));
    Analytics->SendEvent("service_response", std::move(p), std::nullopt, false);
}

std::string ServiceResponseData::ToString() const {
    // Doubled braces print as single literal ones; the four plain pairs take the fields in order.
    return fmt::format("ServiceResponseData {{ ServiceName = {}, RequestName = {}, Code = {}, Description = {} }}",
                       ServiceName, RequestName, Code, Description);
}

// ---- health ----

void AbstractApplicationHealthAnalytics::LogLowMemoryEvent(const Dictionary& parameters) {
    Analytics->SendEvent(ApplicationHealthEvents::Events::LowMemory, parameters, std::nullopt, false);
}
void AbstractApplicationHealthAnalytics::LogAnrDetected(const Dictionary& parameters) {
    Analytics->SendEvent(ApplicationHealthEvents::Events::AnrDetected, parameters, std::nullopt, false);
}
void AbstractApplicationHealthAnalytics::LogAnrFalsePositive(const Dictionary& parameters) {
    Analytics->SendEvent(ApplicationHealthEvents::Events::AnrFalsePositive, parameters, std::nullopt, false);
}
void AbstractApplicationHealthAnalytics::LogAnrPreviousSession(const Dictionary& parameters) {
    Analytics->SendEvent(ApplicationHealthEvents::Events::AnrPreviousSession, parameters, std::nullopt, false);
}

}  // namespace velkora
