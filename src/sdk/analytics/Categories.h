#pragma once
// The hub's category services and the vendor interfaces each one fans out to. A vendor takes part in a
// category by adding an instance for the category's vendor interface to the locator
// (Bind<I>().AddInstance(...)); the category service resolves that set at every call.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/analytics/AnalyticsTypes.h"
#include "sdk/core/ads/AdTypes.h"

namespace velkora {

class IServiceLocator;
class IVelkoraInitInfo;

/// Calls `f` on every vendor bound for the interface I, in the order they were added.
template <class I, class F>
void ForEachVendor(IServiceLocator& locator, F&& f);

// ---- user ----

/// What the hub knows of the device and user, for vendors that send it.
class IUserAnalyticsInfo {
public:
    virtual ~IUserAnalyticsInfo() = default;
    virtual Dictionary Collect() const = 0;
};

class UserAnalyticsInfo final : public IUserAnalyticsInfo {
public:
    static constexpr std::string_view kTypeName = "UserAnalyticsInfo";
    /// The SDK version, the platform, the app's memory use and the screen.
    Dictionary Collect() const override;
};

/// A completed consent form's result.
struct CmpFormInfo {
    int FormNumber = 0;
    std::string Result;
    Dictionary Data;
};
struct UsPrivacyFormInfo {
    int FormNumber = 0;
    bool SaleOptOut = false;
    bool SharingOptOut = false;
};

class IUserAnalytics {
public:
    virtual ~IUserAnalytics() = default;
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
    virtual void SendAppsFlyerID(std::string_view id) = 0;
    virtual void SendFirebaseID(std::string_view id) = 0;
};
class IConversionAnalytics {
public:
    virtual ~IConversionAnalytics() = default;
    virtual void SendConversion(std::string_view serviceName, const Dictionary& data) = 0;
};

class IUserAnalyticsService {
public:
    virtual ~IUserAnalyticsService() = default;
    virtual void SendUserInfo(const Dictionary& data = {}) = 0;
    virtual void SendAppBackground() = 0;
    virtual void SendAppForeground() = 0;
    virtual void SendVelkoraSdkInitialized(const IVelkoraInitInfo& initInfo) = 0;
    virtual void SendCmpClosed(const CmpFormInfo& info) = 0;
    virtual void SendUsPrivacyClosed(const UsPrivacyFormInfo& info) = 0;
    virtual void SendTryShowUpdateCmp(int formNumber) = 0;
    virtual void SendTryShowUpdateUsPrivacy(int formNumber) = 0;
    virtual void SendAppsFlyerID(std::string_view id) = 0;
    virtual void SendFirebaseID(std::string_view id) = 0;
    virtual void SendConversion(std::string_view serviceName, const Dictionary& data) = 0;
};

class UserAnalyticsService final : public IUserAnalyticsService {
public:
    static constexpr std::string_view kTypeName = "UserAnalyticsService";
    void SendUserInfo(const Dictionary& data = {}) override;
    void SendAppBackground() override;
    void SendAppForeground() override;
    void SendVelkoraSdkInitialized(const IVelkoraInitInfo& initInfo) override;
    void SendCmpClosed(const CmpFormInfo& info) override;
    void SendUsPrivacyClosed(const UsPrivacyFormInfo& info) override;
    void SendTryShowUpdateCmp(int formNumber) override;
    void SendTryShowUpdateUsPrivacy(int formNumber) override;
    void SendAppsFlyerID(std::string_view id) override;
    void SendFirebaseID(std::string_view id) override;
    void SendConversion(std::string_view serviceName, const Dictionary& data) override;
};

// ---- economy ----

struct VirtualCurrencyParams {
    std::string CurrencyName;
    int Amount = 0;
    std::string Placement;
    std::string ItemType;
    std::string ItemId;
};

class IEconomicsAnalytics {
public:
    virtual ~IEconomicsAnalytics() = default;
    virtual void SendVirtualCurrencySpend(const VirtualCurrencyParams& p, const AnalyticsEventCustomParameters* c) = 0;
    virtual void SendVirtualCurrencyEarn(const VirtualCurrencyParams& p, const AnalyticsEventCustomParameters* c) = 0;
};

class IEconomicsAnalyticsService {
public:
    virtual ~IEconomicsAnalyticsService() = default;
    virtual void SendVirtualCurrencySpend(const VirtualCurrencyParams& p,
                                          const AnalyticsEventCustomParameters* c = nullptr) = 0;
    virtual void SendVirtualCurrencyEarn(const VirtualCurrencyParams& p,
                                         const AnalyticsEventCustomParameters* c = nullptr) = 0;
    /// Currency name to amount, as last reported by the game; empty when nothing was reported.
    virtual Dictionary GetCurrenciesBalance() const = 0;
    virtual void SetCurrencyBalance(std::string_view currencyName, int64_t amount) = 0;
};

class EconomicsAnalyticsService final : public IEconomicsAnalyticsService {
public:
    static constexpr std::string_view kTypeName = "EconomicsAnalyticsService";
    void SendVirtualCurrencySpend(const VirtualCurrencyParams& p,
                                  const AnalyticsEventCustomParameters* c = nullptr) override;
    void SendVirtualCurrencyEarn(const VirtualCurrencyParams& p,
                                 const AnalyticsEventCustomParameters* c = nullptr) override;
    Dictionary GetCurrenciesBalance() const override { return _balance; }
    void SetCurrencyBalance(std::string_view currencyName, int64_t amount) override {
        _balance.Set(currencyName, amount);
    }

private:
    Dictionary _balance;
};

// ---- tutorial, rate us ----

class ITutorialAnalytics {
public:
    virtual ~ITutorialAnalytics() = default;
    virtual void NotifyTutorialStepCompleted(std::string_view step, const AnalyticsEventCustomParameters* c) = 0;
    virtual void NotifyTutorialStepSkipped(std::string_view step, const AnalyticsEventCustomParameters* c) = 0;
};
class ITutorialAnalyticsService : public ITutorialAnalytics {};
class TutorialAnalyticsService final : public ITutorialAnalyticsService {
public:
    static constexpr std::string_view kTypeName = "TutorialAnalyticsService";
    void NotifyTutorialStepCompleted(std::string_view step, const AnalyticsEventCustomParameters* c) override;
    void NotifyTutorialStepSkipped(std::string_view step, const AnalyticsEventCustomParameters* c) override;
};

class IRateUsAnalytics {
public:
    virtual ~IRateUsAnalytics() = default;
    virtual void NotifyRateUs(std::string_view placement, std::string_view rateResult,
                              const AnalyticsEventCustomParameters* c) = 0;
};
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
class IApplicationHealthAnalyticsService : public IApplicationHealthAnalytics {};
class ApplicationHealthAnalyticsService final : public IApplicationHealthAnalyticsService {
public:
    static constexpr std::string_view kTypeName = "ApplicationHealthAnalyticsService";
    void LogLowMemoryEvent(const Dictionary& parameters) override;
    void LogAnrDetected(const Dictionary& parameters) override;
    void LogAnrFalsePositive(const Dictionary& parameters) override;
    void LogAnrPreviousSession(const Dictionary& parameters) override;
};

class IServiceResponseAnalytics {
public:
    virtual ~IServiceResponseAnalytics() = default;
    virtual void SendServiceResponse(std::string_view serviceName, std::string_view requestName, int code,
                                     std::string_view message) = 0;
};
class IServiceResponseAnalyticsService : public IServiceResponseAnalytics {};
/// Reports failed responses only: code 200 is logged and ignored.
class ServiceResponseAnalyticsService final : public IServiceResponseAnalyticsService {
public:
    static constexpr std::string_view kTypeName = "ServiceResponseAnalyticsService";
    void SendServiceResponse(std::string_view serviceName, std::string_view requestName, int code,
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
    virtual void AddAnalyticsAds(std::shared_ptr<IMediationAdsAnalytics> reporter, AdType adType) = 0;
    virtual void AddAdReplaceAnalytics(std::shared_ptr<IAdReplaceAnalytics> reporter) = 0;
};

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
    template <class F>
    void ToReporters(std::string_view operation, const AdActionParams& p, F&& f);

    std::vector<std::pair<AdType, std::vector<std::shared_ptr<IMediationAdsAnalytics>>>> _ads;
    std::vector<std::shared_ptr<IAdReplaceAnalytics>> _replace;
    std::vector<std::shared_ptr<IMediationInitializationAnalytics>> _init;
    std::vector<std::shared_ptr<IMediationInitializationAnalyticsWithCustomAdapters>> _custom;
};

}  // namespace velkora

#include "sdk/core/ServiceLocator.h"

namespace velkora {
template <class I, class F>
void ForEachVendor(IServiceLocator& locator, F&& f) {
    if (!locator.IsBound<I>()) return;
    for (const auto& vendor : locator.ResolveMany<I>())
        if (vendor) f(*vendor);
}
}  // namespace velkora
