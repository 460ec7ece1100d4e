#pragma once
// The Firebase analytics adapter: level and ad milestones under their own names, ad revenue, every other
// hub event the filter lets through, the app-instance id for the user analytics, and the vendor's
// consent state kept in line with the consent platform's TCF data.
#include <string>
#include <string_view>
#include <vector>

#include "sdk/analytics/AdEvents.h"
#include "sdk/analytics/AnalyticsModule.h"

namespace platform {
struct FirebaseTaskError;
}

namespace velkora {

enum class ConsentFormType;

namespace FirebaseAnalyticsConfiguration {
/// The start-up hook (after the first scene has loaded).
void Configure();
}  // namespace FirebaseAnalyticsConfiguration

class FirebaseAnalyticsOverridesSettings final : public AnalyticsConstantsSettings<FirebaseAnalyticsOverridesSettings> {
public:
    static constexpr std::string_view kTypeName = "FirebaseAnalyticsOverridesSettings";
    static constexpr std::string_view kAssetName = "FirebaseAnalyticsOverridesSettings";
    static constexpr std::string_view kSettingsFolderName = "Firebase";
    EventsSequenceLogicSettings DefaultGameEventsSettings() const override { return {5, 20}; }
    EventsSequenceLogicSettings DefaultInterstitialEventsSettings() const override { return {5, 15}; }
    EventsSequenceLogicSettings DefaultRewardedEventsSettings() const override { return {5, 10}; }
};

class FirebaseRevenueFilterSettings final : public SettingsAsset<FirebaseRevenueFilterSettings> {
public:
    static constexpr std::string_view kTypeName = "FirebaseRevenueFilterSettings";
    static constexpr std::string_view kAssetName = "FirebaseRevenueFilterSettings";
    static constexpr std::string_view kSettingsFolderName = "Firebase";
    static inline const std::vector<std::string> DefaultNetworksToFilter{"AdMob", "Google Ad Manager"};

    bool revenueFilterEnabledAndroid = false;
    bool revenueFilterEnabledIos = false;
    std::vector<std::string> networksToFilter = DefaultNetworksToFilter;

    bool RevenueFilterEnabled() const { return revenueFilterEnabledAndroid; }
    void Read(const Dictionary& d) {
        ReadField(d, "revenueFilterEnabledAndroid", revenueFilterEnabledAndroid);
        ReadField(d, "revenueFilterEnabledIos", revenueFilterEnabledIos);
        ReadField(d, "networksToFilter", networksToFilter);
    }
};

struct FirebaseConsentFlags {
    bool analyticsStorage = true, adStorage = true, adUserData = true, adPersonalization = true;
};

/// The consent flags from the IAB TCF v2 data the consent platform stores.
namespace FirebaseUtility {
/// Whether storing and reading device information is allowed; true until first computed.
bool IsStoreAndAccessDeviceInfoAllowed();
void UpdateIsStoreAndAccessDeviceInfoAllowed();
FirebaseConsentFlags GetFirebaseConsentFlags();
/// Whether a failed task's error should be logged; records a vendor error for the crash reporter.
bool IsNeedLogException(const platform::FirebaseTaskError* error, bool isCriticalTask);
}  // namespace FirebaseUtility

class IFirebaseAnalytics {
public:
    virtual ~IFirebaseAnalytics() = default;
    virtual engine::Event<>& OnFirebaseDependenciesReady() = 0;
    /// The callback receives a non-blank id.
    virtual void RequestAnalyticsInstanceIdAsync(std::function<void(std::string)> callback) = 0;
};

class FirebaseAnalyticsService final : public AbstractAnalyticsService, public IFirebaseAnalytics, public IResolvable {
public:
    using Interfaces = Implements<IAnalytics, AbstractAnalyticsService, IInitializable, IFirebaseAnalytics>;
    static constexpr std::string_view kTypeName = "FirebaseAnalyticsService";

    std::string_view ServiceName() const override { return AnalyticsServiceNames::Firebase; }
    std::string_view TypeName() const override { return kTypeName; }
    void ResolveDependencies(IServiceLocator& serviceLocator) override;
    void Initialize(bool isTrackingEnabled) override;
    engine::Event<>& OnFirebaseDependenciesReady() override { return _onDependenciesReady; }
    void RequestAnalyticsInstanceIdAsync(std::function<void(std::string)> callback) override;
    bool IsStoreAndAccessDeviceInfoAllowed() const { return FirebaseUtility::IsStoreAndAccessDeviceInfoAllowed(); }

    /// Sets the four consent types from the TCF flags and collection from analytics storage.
    void UpdateConsentFromTcf();

protected:
    void SendEventToService(std::string_view eventName, const std::optional<Dictionary>& properties,
                            bool force) override;
    void OnInitialized() override;

private:
    /// The consent manager's update handler; nothing subscribes it, so under the consent platform this
    /// adapter sets no consent of its own.
    void OnConsentStatusUpdate(ConsentFormType formType);

    engine::Event<> _onDependenciesReady;
};

class FirebaseGameEventsConstants final : public GameEventsConstants {
public:
    static constexpr std::string_view LevelAchieved = "af_level_achieved";
    std::string_view LevelCompleteEventName() const override { return LevelAchieved; }
};

/// "af_level_achieved" with the level number appended, for the levels the rule passes.
class FirebaseGameEventsAnalytics final : public CoreProgressionAnalytics {
public:
    static constexpr std::string_view kTypeName = "FirebaseGameEventsAnalytics";
    FirebaseGameEventsAnalytics(std::shared_ptr<IGameEventsAnalyticsService> service,
                                std::shared_ptr<IAnalytics> analytics);
    void NotifyLevelCompleted(const LevelAnalyticsParams& level, bool completed, const Dictionary* data,
                              const AnalyticsEventCustomParameters* customParams) override;

protected:
    void SendLevelCompletedEvent(std::string_view eventName, Dictionary properties,
                                 const AnalyticsEventCustomParameters* customParams, const LevelAnalyticsParams& level,
                                 bool completed) override;
};

class FirebaseMediationAdsAnalytics final : public AbstractMediationAdsAnalytics<FirebaseAnalyticsOverridesSettings> {
public:
    FirebaseMediationAdsAnalytics(std::shared_ptr<IMediationAnalyticsService> service,
                                  std::shared_ptr<IAnalytics> analytics);
    void SendAdFullyWatched(const AdActionParams& p) override;
    void SendAdImpressionReceived(const AdActionParams& p) override;

private:
    std::vector<std::string> _networksToIgnore;
};

class FirebaseInstaller final : public AbstractAnalyticsInstaller<FirebaseAnalyticsService> {
public:
    static constexpr std::string_view kTypeName = "FirebaseInstaller";
    std::string_view TypeName() const override { return kTypeName; }

protected:
    void InstallAnalyticsMediationAds(IMediationAnalyticsService& service) override;
    void InstallGameEventsAnalytics(IGameEventsAnalyticsService& service) override;
};

/// Whether the rewarded milestones of the attribution vendors are switched on for this platform.
bool IsRewardEventsSwitchOn();

}  // namespace velkora
