/*
 * Takes analytics reports from the SDK and passes them on to vendor reporters, category by
 * category. In the locator-based categories the service holds no vendor list: ForEachVendor looks
 * up the instances bound for the category's vendor interface and runs a callable on them in turn.
 * The mediation service differs in keeping its own reporter lists, which its Add methods fill. The
 * user service has a set life cycle: construction, then ResolveDependencies, then Dispose at the
 * end. Two services also keep state between calls: the currency balance and the verbosity level
 * for hang reports.
 */
#pragma once
// The hub's category services and the vendor interfaces each one fans out to. A vendor takes part in a
// category by adding an instance for the category's vendor interface to the locator
// (Bind<I>().AddInstance(...)); the category service resolves that set at every call.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"
#include "sdk/analytics/AnalyticsTypes.h"
#include "sdk/core/ServiceLocator.h"
#include "sdk/core/ads/AdTypes.h"

namespace velkora {

// The declarations below use these types only through references and shared_ptr, for which a
// forward declaration is enough. The body of ForEachVendor at the end needs more: the complete
// locator.
class IServiceLocator;
class IVelkoraInitInfo;
class IInitObserver;
class IAppEventsDispatcher;
class UserInfo;

/// Calls `f` on every vendor bound for the interface I, in the order they were added.
template <class I, class F>
void ForEachVendor(IServiceLocator& locator, F&& f);

// ---- user ----

/// What the hub knows of the device and user, for vendors that send it.
class IUserAnalyticsInfo {
public:
    virtual ~IUserAnalyticsInfo() = default;
    // Returns by value, so the caller owns the dictionary and may add to it or change it without
    // touching the source.
    virtual Dictionary Collect() const = 0;
};

class UserAnalyticsInfo final : public IUserAnalyticsInfo {
public:
    // Spelled by hand because C++ has no portable readable class name: the text of typeid is left
    // to the implementation. Renaming the class does not change this string.
    static constexpr std::string_view kTypeName = "UserAnalyticsInfo";
    /// The device information sent with "application_start", as far as a desktop can tell it.
    Dictionary Collect() const override;
};

/// A completed consent form's result.
struct CmpFormInfo {
    int FormNumber = 0;
    std::string Result;
    Dictionary Data;
};
/// A US-privacy form's outcome as the consent module read it when the form closed.
struct UsPrivacyFormInfo {
    int FormNumber = 0;
    float Time = 0;  ///< Seconds from the form's showing to its result.
    std::string GppString, GppSegmentsIds;
    // These have three states, so a plain if on the optional asks whether there is an answer, not
    // what it is: an optional holding false still tests as true. Read the value only after that
    // test. Unset must not be reported as false, since "did not opt out" and "not stated" are
    // different answers.
    std::optional<bool> SaleOptOut, SharingOptOut;  ///< Unset when the string gave no US National section.
    // An unset error does not promise that the opt-outs are set. A string can decode well and
    // still hold no US National section, which leaves ParseError, SaleOptOut and SharingOptOut all
    // unset.
    std::optional<std::string> ParseError;          ///< The decoder's message when the string did not decode.
};

class IUserAnalytics {
public:
    virtual ~IUserAnalytics() = default;
    // Both arguments are borrowed for the length of the call. A vendor that sends later, or on
    // another thread, has to copy what it needs first.
    virtual void SendUserInfo(const IUserAnalyticsInfo& info, const Dictionary& data) = 0;
    virtual void SendAppBackground() = 0;
    virtual void SendAppForeground() = 0;
    virtual void SendVelkoraSdkInitialized(const IVelkoraInitInfo& initInfo) = 0;
    virtual void SendCmpClosed(const CmpFormInfo& info) = 0;
    virtual void SendUsPrivacyClosed(const UsPrivacyFormInfo& info) = 0;
    virtual void SendTryShowUpdateCmp(int formNumber) = 0;
    virtual void SendTryShowUpdateUsPrivacy(int formNumber) = 0;
};
class IUserIdAnalytics {
public:
    virtual ~IUserIdAnalytics() = default;
    // A string_view does not own its characters and need not end in a zero byte. A vendor that
    // keeps the id or hands it to a C interface must make a std::string of it.
    virtual void SendAppsFlyerID(std::string_view id) = 0;
    virtual void SendFirebaseID(std::string_view id) = 0;
};
// Kept apart from IUserAnalytics and IUserIdAnalytics, so a vendor can take conversions without
// implementing the other user reports. One class may implement several of these interfaces, but it
// has to be bound for each of them.
class IConversionAnalytics {
public:
    virtual ~IConversionAnalytics() = default;
    virtual void SendConversion(std::string_view serviceName, const Dictionary& data) = 0;
};

/// A vendor that learns the install attribution; the user analytics forwards its data to the conversion
/// reporters.
class IConversionSource {
public:
    virtual ~IConversionSource() = default;
    virtual std::string_view ServiceName() const = 0;
    // Hands out a reference to the source's event, so the source has to outlive whoever uses that
    // reference. The event passes the source along with the data, which lets one handler serve
    // many sources and ask the sender for its ServiceName.
    virtual engine::Event<IConversionSource&, const Dictionary&>& OnConversionDataReceived() = 0;
    virtual void Dispose() = 0;
};

class IUserAnalyticsService {
public:
    virtual ~IUserAnalyticsService() = default;
    // Inside this class and those derived from it, the method's name hides the class of the same
    // name. Code there that means the type has to write velkora::UserAnalyticsInfo or class
    // UserAnalyticsInfo. The returned reference is borrowed, so it must not outlive the service.
    virtual const IUserAnalyticsInfo& UserAnalyticsInfo() const = 0;
    /// The device information as "application_start", to every user reporter, on the main thread.
    virtual void SendUserInfo() = 0;
    virtual void SendCmpClosed(const CmpFormInfo& info) = 0;
    virtual void SendUsPrivacyClosed(const UsPrivacyFormInfo& info) = 0;
    virtual void SendTryShowUpdateUsPrivacy(int formNumber) = 0;
    virtual void SendVelkoraSdkInitialized(const IVelkoraInitInfo& initInfo) = 0;
    virtual void SendTryShowUpdateCmp(int formNumber) = 0;
    /// Ignored when already registered; its conversion data then reaches every conversion reporter.
    virtual void RegisterConversionSource(std::shared_ptr<IConversionSource> conversionSource) = 0;
};

/// Fans the user reports out to the vendors. On creation it waits for the SDK's start-up to report its
/// timings; once its dependencies are resolved it follows the application's background and foreground
/// and the vendors' id changes.
class UserAnalyticsService final : public IUserAnalyticsService, public IResolvable {
public:
    static constexpr std::string_view kTypeName = "UserAnalyticsService";
    // The characters in single quotes are literal separators. Case matters: MM is the month and mm
    // the minute, while HH is the hour on a 24-hour clock, so seven minutes past two in the
    // afternoon ends in 14:07:00. This is not a strftime pattern and cannot be handed to that
    // function.
    static constexpr std::string_view DATE_TIME_FORMAT = "yyyy'-'MM'-'dd HH':'mm':'ss";
    UserAnalyticsService();
    ~UserAnalyticsService() override;
    void ResolveDependencies(IServiceLocator& serviceLocator) override;

    const IUserAnalyticsInfo& UserAnalyticsInfo() const override;
    void SendUserInfo() override;
    void SendCmpClosed(const CmpFormInfo& info) override;
    void SendUsPrivacyClosed(const UsPrivacyFormInfo& info) override;
    void SendTryShowUpdateUsPrivacy(int formNumber) override;
    void SendVelkoraSdkInitialized(const IVelkoraInitInfo& initInfo) override;
    void SendTryShowUpdateCmp(int formNumber) override;
    // Subscribing twice to one source would deliver its data twice and so count one install as two
    // conversions; this is why a repeated registration has to be ignored.
    void RegisterConversionSource(std::shared_ptr<IConversionSource> conversionSource) override;
    // This and SendAppForeground are not part of IUserAnalyticsService, so code that holds the
    // service by its interface cannot call them. They belong to the application events that the
    // service follows.
    void SendAppBackground();
    void SendAppForeground();
    /// Ends every subscription and forgets the conversion sources.
    void Dispose();

private:
    void OnFirebaseIdChanged(std::string_view id);
    void OnAppsFlyerIdChanged(std::string_view id);
    // The parameters match those of IConversionSource's event. The source supplies the service
    // name that IConversionAnalytics::SendConversion wants beside the data.
    void OnConversion(IConversionSource& source, const Dictionary& data);

    // Shared ownership keeps a registered source, and with it the event subscribed to, alive until
    // the list lets go of it. A subscription should therefore end before its source is dropped
    // from here.
    std::vector<std::shared_ptr<IConversionSource>> _conversionSources;
    // UserAnalyticsInfo() gives out a plain reference, which does not keep this object alive.
    // Replacing the pointer while a caller still holds that reference could leave it dangling.
    std::shared_ptr<IUserAnalyticsInfo> _userAnalyticsInfo;
    std::shared_ptr<IInitObserver> _initObserver;
    std::shared_ptr<IAppEventsDispatcher> _appEvents;
    std::shared_ptr<UserInfo> _userInfo;
};

// ---- economy ----

struct VirtualCurrencyAnalyticsParams {
    std::string Name;
    std::string Category;
    std::string Placement;
    int CurrentValue = 0;
    // Unsigned, so the amount carries no direction: the choice between the Spend and Earn methods
    // tells it. Do not pass a negative amount for a spend, because -5 converts to 4294967291
    // without an error. CurrentValue is signed and can go below zero.
    uint32_t Value = 0;
    std::string Type;
    VirtualCurrencyAnalyticsParams() = default;
    // The strings are taken by value and moved into place, so a caller that passes temporaries
    // pays for no extra copy. Name, category and placement are neighbours of one type, as are the
    // two numbers in effect, so swapped arguments still compile.
    VirtualCurrencyAnalyticsParams(std::string name, std::string category, std::string placement, int currentValue,
                                   uint32_t value, std::string type)
        : Name(std::move(name)),
          Category(std::move(category)),
          Placement(std::move(placement)),
          CurrentValue(currentValue),
          Value(value),
          Type(std::move(type)) {}
    /// "name", "category", "placement", "current_value", "value", "type", in that order.
    Dictionary CreateProperties() const;
};

class IEconomicsAnalytics {
public:
    virtual ~IEconomicsAnalytics() = default;
    virtual void SendVirtualCurrencySpend(const VirtualCurrencyAnalyticsParams& p,
                                          const AnalyticsEventCustomParameters* c) = 0;
    virtual void SendVirtualCurrencyEarn(const VirtualCurrencyAnalyticsParams& p,
                                         const AnalyticsEventCustomParameters* c) = 0;
};

// Does not derive from IEconomicsAnalytics, unlike the tutorial and rate-us services with their
// vendor interfaces. The two look alike, but only this one lets callers leave out the custom
// parameters.
class IEconomicsAnalyticsService {
public:
    virtual ~IEconomicsAnalyticsService() = default;
    virtual void SendVirtualCurrencySpend(const VirtualCurrencyAnalyticsParams& p,
                                          const AnalyticsEventCustomParameters* c = nullptr) = 0;
    virtual void SendVirtualCurrencyEarn(const VirtualCurrencyAnalyticsParams& p,
                                         const AnalyticsEventCustomParameters* c = nullptr) = 0;
    /// Clears the stored balance, then copies every pair of the given one (currency name to amount).
    virtual void SetCurrenciesBalance(const Dictionary* balance) = 0;
    /// A copy of the stored balance.
    virtual Dictionary GetCurrenciesBalance() const = 0;
};

class EconomicsAnalyticsService final : public IEconomicsAnalyticsService {
public:
    static constexpr std::string_view kTypeName = "EconomicsAnalyticsService";
    // A default argument is chosen by the static type of the object at the call, not by the
    // override that runs. The nullptr here must stay equal to the one in the interface, or the
    // same call would differ between a caller holding the class and one holding the interface.
    void SendVirtualCurrencySpend(const VirtualCurrencyAnalyticsParams& p,
                                  const AnalyticsEventCustomParameters* c = nullptr) override;
    void SendVirtualCurrencyEarn(const VirtualCurrencyAnalyticsParams& p,
                                 const AnalyticsEventCustomParameters* c = nullptr) override;
    // Replaces the balance and does not merge. After a balance of gold 100 and gems 5, setting one
    // with only gold 80 leaves no gems entry at all, so callers have to pass the complete set of
    // currencies each time.
    void SetCurrenciesBalance(const Dictionary* balance) override;
    Dictionary GetCurrenciesBalance() const override { return _currenciesBalance; }

private:
    Dictionary _currenciesBalance;
};

// ---- tutorial, rate us ----

class ITutorialAnalytics {
public:
    virtual ~ITutorialAnalytics() = default;
    virtual void NotifyTutorialStepCompleted(std::string_view step, const AnalyticsEventCustomParameters* c) = 0;
    virtual void NotifyTutorialStepSkipped(std::string_view step, const AnalyticsEventCustomParameters* c) = 0;
};
// Adds no methods; its use is to be a separate type, so the locator can tell the service from the
// vendors bound as ITutorialAnalytics. Binding the service under the vendor interface as well
// would put it into the very set it calls, and it would call itself without end.
class ITutorialAnalyticsService : public ITutorialAnalytics {};
class TutorialAnalyticsService final : public ITutorialAnalyticsService {
public:
    static constexpr std::string_view kTypeName = "TutorialAnalyticsService";
    // There is no default for the custom parameters here, so a caller without any passes nullptr
    // explicitly.
    void NotifyTutorialStepCompleted(std::string_view step, const AnalyticsEventCustomParameters* c) override;
    void NotifyTutorialStepSkipped(std::string_view step, const AnalyticsEventCustomParameters* c) override;
};

class IRateUsAnalytics {
public:
    virtual ~IRateUsAnalytics() = default;
    virtual void NotifyRateUs(std::string_view placement, std::string_view rateResult,
                              const AnalyticsEventCustomParameters* c) = 0;
};
// A separate type for the same reason as ITutorialAnalyticsService: callers ask for this one, and
// vendors are bound as IRateUsAnalytics.
class IRateUsAnalyticsService : public IRateUsAnalytics {};
class RateUsAnalyticsService final : public IRateUsAnalyticsService {
public:
    static constexpr std::string_view kTypeName = "RateUsAnalyticsService";
    void NotifyRateUs(std::string_view placement, std::string_view rateResult,
                      const AnalyticsEventCustomParameters* c) override;
};

/// Tutorial steps: "tutorial" or "tutorial_skip" with "step".
class CommonTutorialAnalytics final : public ITutorialAnalytics {
public:
    // Adapts a general IAnalytics to this category, so a vendor with no tutorial calls of its own
    // can still be bound as ITutorialAnalytics. The pointer is stored without a check, so pass a
    // live one. The explicit keyword stops an IAnalytics pointer from turning into an adapter
    // unnoticed.
    explicit CommonTutorialAnalytics(std::shared_ptr<IAnalytics> analytics) : _analytics(std::move(analytics)) {}
    void NotifyTutorialStepCompleted(std::string_view step, const AnalyticsEventCustomParameters* c) override;
    void NotifyTutorialStepSkipped(std::string_view step, const AnalyticsEventCustomParameters* c) override;

private:
    std::shared_ptr<IAnalytics> _analytics;
};

/// "rate_us" with "placement" and "rate_result".
class CommonRateUsAnalytics final : public IRateUsAnalytics {
public:
    explicit CommonRateUsAnalytics(std::shared_ptr<IAnalytics> analytics) : _analytics(std::move(analytics)) {}
    void NotifyRateUs(std::string_view placement, std::string_view rateResult,
                      const AnalyticsEventCustomParameters* c) override;

private:
    // Shares ownership, so the underlying analytics lives at least as long as this adapter.
    std::shared_ptr<IAnalytics> _analytics;
};

// ---- health, service responses, deep links ----

class IApplicationHealthAnalytics {
public:
    virtual ~IApplicationHealthAnalytics() = default;
    virtual void LogLowMemoryEvent(const Dictionary& parameters) = 0;
    virtual void LogAnrDetected(const Dictionary& parameters) = 0;
    virtual void LogAnrFalsePositive(const Dictionary& parameters) = 0;
    virtual void LogAnrPreviousSession(const Dictionary& parameters) = 0;
};
class IApplicationHealthAnalyticsService : public IApplicationHealthAnalytics {
public:
    /// How much of the hang watchdog's reports reach the vendors.
    virtual void SetAnrCheckerEventVerbosityLevel(AnrCheckerAnalyticsVerbosityLevel level) = 0;
};
/// Low memory always reaches the vendors; hangs and false alarms only at All; the previous run's hang at
/// any level but None.
/// Feeds the health service from the hang watchdog; the analytics module asks it, once every module has
/// started, whether the previous run ended in a hang.
class IApplicationHealthAnalyticsEventHandler {
public:
    virtual ~IApplicationHealthAnalyticsEventHandler() = default;
    // Has to wait until the modules have started, because a report made before the vendors are
    // bound would find nobody to receive it.
    virtual void CheckPreviousSession() = 0;
};

// At the starting level, Minimal, a low-memory event and a hang from the previous run go out, but
// a hang or false alarm from the current run does not. At All the four kinds go out, and at None
// only low memory does.
class ApplicationHealthAnalyticsService final : public IApplicationHealthAnalyticsService {
public:
    static constexpr std::string_view kTypeName = "ApplicationHealthAnalyticsService";
    // Only stores the level. It affects reports made afterwards, and one held back earlier is not
    // sent when the level rises, so set it before the check of the previous session.
    void SetAnrCheckerEventVerbosityLevel(AnrCheckerAnalyticsVerbosityLevel level) override {
        _analyticsSendingVerbosityLevel = level;
    }
    void LogLowMemoryEvent(const Dictionary& parameters) override;
    void LogAnrDetected(const Dictionary& parameters) override;
    void LogAnrFalsePositive(const Dictionary& parameters) override;
    void LogAnrPreviousSession(const Dictionary& parameters) override;

private:
    // Held in memory only: a new instance begins at Minimal again, so another level has to be set
    // in each run.
    AnrCheckerAnalyticsVerbosityLevel _analyticsSendingVerbosityLevel = AnrCheckerAnalyticsVerbosityLevel::Minimal;
};

class IServiceResponseAnalytics {
public:
    virtual ~IServiceResponseAnalytics() = default;
    // A vendor reached through the service does not see code 200, which is dropped before the
    // fan-out. It cannot work out a success rate from these calls.
    virtual void SendServiceResponse(std::string_view serviceName, std::string_view requestName, int code,
                                     std::string_view message) = 0;
};
class IServiceResponseAnalyticsService {
public:
    virtual ~IServiceResponseAnalyticsService() = default;
    /// Hands an outside service's answer to every reporter, unless it succeeded (code 200).
    virtual void SendResponseFromService(std::string_view serviceName, std::string_view requestName, int code,
                                         std::string_view message) = 0;
};
/// Reports failed responses only: code 200 is logged and ignored.
class ServiceResponseAnalyticsService final : public IServiceResponseAnalyticsService {
public:
    static constexpr std::string_view kTypeName = "ServiceResponseAnalyticsService";
    void SendResponseFromService(std::string_view serviceName, std::string_view requestName, int code,
                                 std::string_view message) override;
};

class IDeepLinkAnalytics {
public:
    virtual ~IDeepLinkAnalytics() = default;
    virtual void SendDeepLinkReceived(std::string_view sourceServiceName, const Dictionary& deepLink) = 0;
};
class IDeepLinkAnalyticsService : public IDeepLinkAnalytics {};
class DeepLinkAnalyticsService final : public IDeepLinkAnalyticsService {
public:
    static constexpr std::string_view kTypeName = "DeepLinkAnalyticsService";
    void SendDeepLinkReceived(std::string_view sourceServiceName, const Dictionary& deepLink) override;
};

// ---- remote configuration and A/B tests ----

class IRemoteConfigAnalytics {
public:
    virtual ~IRemoteConfigAnalytics() = default;
    virtual void SendRemotesRequested(std::string_view serviceName) = 0;
    // The service name is what ties an answer to its request, since no request id is passed. Two
    // overlapping requests to one service cannot be told apart here.
    virtual void SendRemotesResponse(std::string_view serviceName, const Dictionary& keyValues) = 0;
    virtual void SendRemotesResponseError(std::string_view serviceName, std::string_view errorMessage) = 0;
    virtual void SendRemotesUpdate(std::string_view serviceName, const Dictionary& values) = 0;
};
class IRemoteConfigAnalyticsService : public IRemoteConfigAnalytics {};
class RemoteConfigAnalyticsService final : public IRemoteConfigAnalyticsService {
public:
    static constexpr std::string_view kTypeName = "RemoteConfigAnalyticsService";
    void SendRemotesRequested(std::string_view serviceName) override;
    void SendRemotesResponse(std::string_view serviceName, const Dictionary& keyValues) override;
    void SendRemotesResponseError(std::string_view serviceName, std::string_view errorMessage) override;
    void SendRemotesUpdate(std::string_view serviceName, const Dictionary& values) override;
};

class IAbTestsAnalytics {
public:
    virtual ~IAbTestsAnalytics() = default;
    virtual void SetAbProperties(std::string_view remoteServiceAbbreviation, const Dictionary& properties) = 0;
    // Takes no service abbreviation, unlike SetAbProperties, so a caller cannot limit the removal
    // to the properties of one remote service.
    virtual void RemoveAbProperties() = 0;
};
class IAbTestsAnalyticsService : public IAbTestsAnalytics {};
class AbTestsAnalyticsService final : public IAbTestsAnalyticsService {
public:
    static constexpr std::string_view kTypeName = "AbTestsAnalyticsService";
    void SetAbProperties(std::string_view remoteServiceAbbreviation, const Dictionary& properties) override;
    void RemoveAbProperties() override;
};

// ---- ads ----

class IMediationAdsAnalytics {
public:
    virtual ~IMediationAdsAnalytics() = default;
    virtual void SendAdRequested(const AdActionParams& p) = 0;
    virtual void SendAdLoaded(const AdActionParams& p) = 0;
    virtual void SendAdLoadFailed(const AdActionParams& p) = 0;
    virtual void SendAdTryShow(const AdActionParams& p) = 0;
    virtual void SendAdShow(const AdActionParams& p) = 0;
    virtual void SendAdShowFailed(const AdActionParams& p) = 0;
    virtual void SendAdFullyWatched(const AdActionParams& p) = 0;
    virtual void SendAdClosed(const AdActionParams& p) = 0;
    virtual void SendAdClicked(const AdActionParams& p) = 0;
    virtual void SendAdImpressionReceived(const AdActionParams& p) = 0;
    virtual void SendAdTryDestroy(const AdActionParams& p) = 0;
    virtual void SendAdDestroy(const AdActionParams& p) = 0;
    virtual void SendAdDestroyFailed(const AdActionParams& p) = 0;
};

class IAdReplaceAnalytics {
public:
    virtual ~IAdReplaceAnalytics() = default;
    virtual void SendAdReplaced(const AdReplacementData& data) = 0;
};

// One struct serves the start, success, failure and timeout calls. The defaults stand for whatever
// a call has no value for, so an ErrorCode of 0 with an empty message means that no error was
// given.
struct CustomAdapterRequestAdData {
    std::string Mediation;
    std::string Adapter;
    AdType Type = AdType::None;
    std::string AdUnitId;
    float Time = 0;  ///< Seconds.
    int ErrorCode = 0;
    std::string ErrorMessage;
    Dictionary Data;
};
using ICustomAdapterRequestAdData = CustomAdapterRequestAdData;

class IMediationInitializationAnalytics {
public:
    virtual ~IMediationInitializationAnalytics() = default;
    virtual void SendMediationInit(std::string_view mediationName, std::string_view version) = 0;
    virtual void SendMediationInitSuccess(std::string_view mediationName, std::string_view version) = 0;
    virtual void SendMediationInitFail(std::string_view mediationName, std::string_view version) = 0;
    virtual void SendDynamicBidFloorError(std::string_view countryCode, std::string_view errorType,
                                          std::string_view adFormat) = 0;
};
// A vendor opts in to the custom adapter calls by implementing this wider interface. One that
// implements only the base still gets the initialization and bid floor reports and need not stub
// out the rest.
class IMediationInitializationAnalyticsWithCustomAdapters : public IMediationInitializationAnalytics {
public:
    virtual void SendCustomAdapterAdRequestStart(const CustomAdapterRequestAdData& data) = 0;
    virtual void SendCustomAdapterAdRequestSuccess(const CustomAdapterRequestAdData& data) = 0;
    virtual void SendCustomAdapterAdRequestFail(const CustomAdapterRequestAdData& data) = 0;
    virtual void SendCustomAdapterAdRequestTimeout(const CustomAdapterRequestAdData& data) = 0;
};

/// Ad reports by ad type: each operation reaches only the reporters registered for the report's type.
class IMediationAnalyticsService : public IMediationAdsAnalytics,
                                   public IAdReplaceAnalytics,
                                   public IMediationInitializationAnalyticsWithCustomAdapters {
public:
    virtual void AddMediationInitializationAnalytics(std::shared_ptr<IMediationInitializationAnalytics> reporter) = 0;
    // One call ties a reporter to one ad type, so a reporter that wants two types has to be added
    // twice, once for each. If it is added for the first type only, a report of the second type
    // passes it by.
    virtual void AddAnalyticsAds(std::shared_ptr<IMediationAdsAnalytics> reporter, AdType adType) = 0;
    virtual void AddAdReplaceAnalytics(std::shared_ptr<IAdReplaceAnalytics> reporter) = 0;
};

// The service is itself an ad, replacement and initialization reporter, so code that raises
// reports can hold it by those narrow interfaces. For the same reason it must not be added to its
// own lists, where a report would come back to it endlessly.
class MediationAnalyticsService final : public IMediationAnalyticsService {
public:
    static constexpr std::string_view kTypeName = "MediationAnalyticsService";
    void AddMediationInitializationAnalytics(std::shared_ptr<IMediationInitializationAnalytics> reporter) override;
    void AddAnalyticsAds(std::shared_ptr<IMediationAdsAnalytics> reporter, AdType adType) override;
    void AddAdReplaceAnalytics(std::shared_ptr<IAdReplaceAnalytics> reporter) override;

    void SendAdRequested(const AdActionParams& p) override;
    void SendAdLoaded(const AdActionParams& p) override;
    void SendAdLoadFailed(const AdActionParams& p) override;
    void SendAdTryShow(const AdActionParams& p) override;
    void SendAdShow(const AdActionParams& p) override;
    void SendAdShowFailed(const AdActionParams& p) override;
    void SendAdFullyWatched(const AdActionParams& p) override;
    void SendAdClosed(const AdActionParams& p) override;
    void SendAdClicked(const AdActionParams& p) override;
    void SendAdImpressionReceived(const AdActionParams& p) override;
    void SendAdTryDestroy(const AdActionParams& p) override;
    void SendAdDestroy(const AdActionParams& p) override;
    void SendAdDestroyFailed(const AdActionParams& p) override;
    void SendAdReplaced(const AdReplacementData& data) override;
    void SendMediationInit(std::string_view mediationName, std::string_view version) override;
    void SendMediationInitSuccess(std::string_view mediationName, std::string_view version) override;
    void SendMediationInitFail(std::string_view mediationName, std::string_view version) override;
    void SendDynamicBidFloorError(std::string_view countryCode, std::string_view errorType,
                                  std::string_view adFormat) override;
    void SendCustomAdapterAdRequestStart(const CustomAdapterRequestAdData& data) override;
    void SendCustomAdapterAdRequestSuccess(const CustomAdapterRequestAdData& data) override;
    void SendCustomAdapterAdRequestFail(const CustomAdapterRequestAdData& data) override;
    void SendCustomAdapterAdRequestTimeout(const CustomAdapterRequestAdData& data) override;

private:
    // The ad calls share one parameter type, so the choice of reporters by ad type can live in
    // this one place, with f making the particular call on a reporter. A new ad operation should
    // go through here too, or it would miss the routing by type.
    template <class F>
    void ToReporters(std::string_view operation, const AdActionParams& p, F&& f);

    // Pairs of an ad type and the reporters added for it. A type is found by searching the pairs,
    // which suits a short list, and a type with no pair has no reporters. The shared pointers keep
    // the reporters alive as long as the service.
    std::vector<std::pair<AdType, std::vector<std::shared_ptr<IMediationAdsAnalytics>>>> _ads;
    // A flat list with no ad type, as AddAdReplaceAnalytics takes none: replacements are not
    // routed by type as the ad reports are.
    std::vector<std::shared_ptr<IAdReplaceAnalytics>> _replace;
    std::vector<std::shared_ptr<IMediationInitializationAnalytics>> _init;
    // Typed by the wider interface, because a pointer in _init offers no custom adapter calls.
    std::vector<std::shared_ptr<IMediationInitializationAnalyticsWithCustomAdapters>> _custom;
};

}  // namespace velkora

#include "sdk/core/ServiceLocator.h"

namespace velkora {
template <class I, class F>
void ForEachVendor(IServiceLocator& locator, F&& f) {
    // A category without vendors is a normal case and ends quietly here, whatever ResolveMany
    // would do for an interface that nobody has bound.
    if (!locator.IsBound<I>()) return;
    for (const auto& vendor : locator.ResolveMany<I>())
        if (vendor) f(*vendor);
}
}  // namespace velkora
