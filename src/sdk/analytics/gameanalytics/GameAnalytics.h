#pragma once
// The GameAnalytics adapter: starts the vendor, reports each successful purchase as a business event and
// offers typed progression and ad calls. Plain hub events are not supported by this vendor.
#include <string>
#include <string_view>

#include "sdk/analytics/AnalyticsModule.h"

namespace velkora {

namespace GameAnalyticsConfiguration {
/// The start-up hook (after the first scene has loaded).
void Configure();
}  // namespace GameAnalyticsConfiguration

class GAAnalyticsSettings final : public SettingsAsset<GAAnalyticsSettings> {
public:
    static constexpr std::string_view kTypeName = "GAAnalyticsSettings";
    static constexpr std::string_view kAssetName = "GAAnalyticsSettings";
    static constexpr std::string_view kSettingsFolderName = "GameAnalytics";

    PlatformSpecificStringSetting _gameKey, _secretKey;
    int _webGlAnalyticsTypesMask = 3;

    const std::string& GameKey() const { return _gameKey.CurrentPlatformValue(); }
    const std::string& SecretKey() const { return _secretKey.CurrentPlatformValue(); }
    std::string IosGameKey() const { return _gameKey.GetCurrentPlatformValue(Platform::Ios); }
    std::string IosSecretKey() const { return _secretKey.GetCurrentPlatformValue(Platform::Ios); }
    std::string AndroidGameKey() const { return _gameKey.GetCurrentPlatformValue(Platform::Android); }
    std::string AndroidSecretKey() const { return _secretKey.GetCurrentPlatformValue(Platform::Android); }
    std::string WebGlGameKey() const { return _gameKey.GetCurrentPlatformValue(Platform::WebGl); }
    std::string WebGlSecretKey() const { return _secretKey.GetCurrentPlatformValue(Platform::WebGl); }
    /// Every bit of `analyticsType` is in the mask.
    bool IsEventEnabled(int analyticsType) const { return (_webGlAnalyticsTypesMask & analyticsType) == analyticsType; }
    void Read(const Dictionary& d) {
        ReadField(d, "_gameKey", _gameKey);
        ReadField(d, "_secretKey", _secretKey);
        ReadField(d, "_webGlAnalyticsTypesMask", _webGlAnalyticsTypesMask);
    }
};

class IGameAnalytics {
public:
    virtual ~IGameAnalytics() = default;
    /// `status`: "Start", "Complete" or "Fail"; `progression01`: the first progression level's name.
    virtual void SendGameEvent(std::string_view status, std::string_view progression01,
                               std::optional<Dictionary> properties) = 0;
    virtual void SendAdEvent(std::string_view adAction, std::string_view adType, std::string_view sdkName,
                             std::string_view placement, std::optional<Dictionary> properties) = 0;
};

class GAAnalyticsService final : public AbstractAnalyticsService, public IGameAnalytics, public IResolvable {
public:
    using Interfaces = Implements<IAnalytics, AbstractAnalyticsService, IInitializable, IGameAnalytics>;
    static constexpr std::string_view kTypeName = "GAAnalyticsService";

    std::string_view ServiceName() const override { return AnalyticsServiceNames::GameAnalytics; }
    std::string_view TypeName() const override { return kTypeName; }
    void ResolveDependencies(IServiceLocator& serviceLocator) override;
    void Initialize(bool isTrackingEnabled) override;
    /// Attaches the global parameters and hands the event on, bypassing the filter and the cache.
    void SendEvent(std::string_view eventName, std::optional<Dictionary> properties,
                   std::optional<Dictionary> customParams, bool force) override;
    using AbstractAnalyticsService::SendEvent;

    void SendGameEvent(std::string_view status, std::string_view progression01,
                       std::optional<Dictionary> properties) override;
    void SendAdEvent(std::string_view adAction, std::string_view adType, std::string_view sdkName,
                     std::string_view placement, std::optional<Dictionary> properties) override;
    /// A design event with fields, or by name alone when there are none.
    static void SendEnrichedDesignEvent(std::string_view eventName, const Dictionary& fields);

protected:
    void SendEventToService(std::string_view eventName, const std::optional<Dictionary>& properties,
                            bool force) override;
};

/// Successful purchases as business events; everything else is not reported here.
class GAInAppPurchasesAnalytics final : public IInAppPurchasesAnalytics {
public:
    std::string_view ServiceName() const { return AnalyticsServiceNames::GameAnalytics; }
    void LogStoreShow(std::string_view, Custom) override {}
    void LogOfferShow(const PurchaseAnalyticsParams&, Custom) override {}
    void LogPurchaseInit(const PurchaseAnalyticsParams&, Custom) override {}
    void LogPurchaseSuccess(const PurchaseAnalyticsParams& p, Custom c) override;
    void LogPurchaseError(const PurchaseAnalyticsParams&, Custom) override {}

    /// Every decimal digit of the price text in order, read as a number (4.99 gives 499); 0 when there
    /// are none or they do not fit in 32 bits.
    static int AmountOf(std::string_view localizedPrice);
};

class GameAnalyticsInstaller final : public AbstractAnalyticsInstaller<GAAnalyticsService> {
public:
    static constexpr std::string_view kTypeName = "GameAnalyticsInstaller";
    std::string_view TypeName() const override { return kTypeName; }

protected:
    void Install() override;
    void InstallIAPAnalytics(IInAppPurchasesAnalyticsService& service) override;
};

}  // namespace velkora
