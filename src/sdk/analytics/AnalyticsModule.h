#pragma once
// The analytics module: its start-up hook, the module installer that binds the category services, the
// manager that starts every vendor service, and the base of vendor installers.
#include <fmt/core.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "sdk/analytics/AbstractAnalyticsService.h"
#include "sdk/analytics/AnalyticsSettings.h"
#include "sdk/analytics/Categories.h"
#include "sdk/analytics/CrossPromo.h"
#include "sdk/analytics/GameEvents.h"
#include "sdk/analytics/Performance.h"
#include "sdk/analytics/PurchaseEvents.h"
#include "sdk/core/Initialization.h"
#include "sdk/core/Velkora.h"
#include "sdk/core/ads/AdvertisingSettings.h"

namespace engine {
class GameObject;
}

namespace velkora {

namespace AnalyticsModuleConfiguration {
/// The start-up hook (before the first scene loads).
void Configure();
}  // namespace AnalyticsModuleConfiguration

class IAnalyticsManagerSettings {
public:
    virtual ~IAnalyticsManagerSettings() = default;
    virtual bool IsTrackingEnabled() const = 0;
    virtual bool UseLegacyEventSystem() const = 0;
    virtual engine::GameObject* ParentObject() const = 0;
    virtual const std::vector<std::shared_ptr<IAnalytics>>& Services() const = 0;
};

class AnalyticsManagerSettings final : public IAnalyticsManagerSettings {
public:
    static constexpr std::string_view kTypeName = "AnalyticsManagerSettings";
    bool isTrackingEnabled = false;
    bool useLegacyEventSystem = false;
    engine::Ref<engine::GameObject> parentObject;
    std::vector<std::shared_ptr<IAnalytics>> services;
    bool IsTrackingEnabled() const override { return isTrackingEnabled; }
    bool UseLegacyEventSystem() const override { return useLegacyEventSystem; }
    engine::GameObject* ParentObject() const override { return parentObject.Get(); }
    const std::vector<std::shared_ptr<IAnalytics>>& Services() const override { return services; }
};

/// The analytics hub as a whole: whether its vendors have started, its category services, and the
/// global event parameters of each vendor.
class IAnalyticsManager {
public:
    virtual ~IAnalyticsManager() = default;
    virtual bool IsInitialized() const = 0;
    virtual std::shared_ptr<IMediationAnalyticsService> MediationAnalyticsService() const = 0;
    virtual std::shared_ptr<IGameEventsAnalyticsService> GameEventsAnalyticsService() const = 0;
    virtual std::shared_ptr<IUserAnalyticsService> UserAnalyticsService() const = 0;
    virtual std::shared_ptr<IInAppPurchasesAnalyticsService> InAppPurchasesAnalyticsService() const = 0;
    virtual std::shared_ptr<IEconomicsAnalyticsService> EconomicsAnalyticsService() const = 0;
    virtual std::shared_ptr<ITutorialAnalyticsService> TutorialAnalyticsService() const = 0;
    virtual std::shared_ptr<IRateUsAnalyticsService> RateUsAnalyticsService() const = 0;
    virtual std::shared_ptr<ICrossPromoAnalyticsService> CrossPromoAnalyticsService() const = 0;
    virtual std::shared_ptr<IApplicationHealthAnalyticsService> ApplicationHealthAnalyticsService() const = 0;
    virtual std::shared_ptr<IServiceResponseAnalyticsService> ServiceResponseAnalyticsService() const = 0;
    virtual std::shared_ptr<IDeepLinkAnalyticsService> DeepLinkAnalyticsService() const = 0;
    virtual std::shared_ptr<IRemoteConfigAnalyticsService> RemoteConfigAnalyticsService() const = 0;
    virtual std::shared_ptr<IAbTestsAnalyticsService> AbTestsAnalyticsService() const = 0;
    virtual engine::Routine Initialize() = 0;
    virtual void SetGlobalEventParameter(std::string_view key, Value value, AnalyticsServicesMask mask) = 0;
    virtual void RemoveGlobalEventParameter(std::string_view key, AnalyticsServicesMask mask) = 0;
    virtual void ClearGlobalEventParameters(AnalyticsServicesMask mask) = 0;
};

/// Starts the vendor services (highest priority first, one per frame) and keeps those that succeeded.
class AnalyticsManager final : public ServicesInitializer, public IAnalyticsManager {
public:
    static constexpr std::string_view kTypeName = "AnalyticsManager";
    bool IsInitialized() const override { return ServicesInitializer::IsInitialized(); }
    std::shared_ptr<IMediationAnalyticsService> MediationAnalyticsService() const override;
    std::shared_ptr<IGameEventsAnalyticsService> GameEventsAnalyticsService() const override;
    std::shared_ptr<IUserAnalyticsService> UserAnalyticsService() const override;
    std::shared_ptr<IInAppPurchasesAnalyticsService> InAppPurchasesAnalyticsService() const override;
    std::shared_ptr<IEconomicsAnalyticsService> EconomicsAnalyticsService() const override;
    std::shared_ptr<ITutorialAnalyticsService> TutorialAnalyticsService() const override;
    std::shared_ptr<IRateUsAnalyticsService> RateUsAnalyticsService() const override;
    std::shared_ptr<ICrossPromoAnalyticsService> CrossPromoAnalyticsService() const override;
    std::shared_ptr<IApplicationHealthAnalyticsService> ApplicationHealthAnalyticsService() const override;
    std::shared_ptr<IServiceResponseAnalyticsService> ServiceResponseAnalyticsService() const override;
    std::shared_ptr<IDeepLinkAnalyticsService> DeepLinkAnalyticsService() const override;
    std::shared_ptr<IRemoteConfigAnalyticsService> RemoteConfigAnalyticsService() const override;
    std::shared_ptr<IAbTestsAnalyticsService> AbTestsAnalyticsService() const override;
    engine::Routine Initialize() override;
    /// A vendor service that reported Success, by its type; none otherwise.
    template <class T>
    std::shared_ptr<T> GetService() const {
        for (const auto& s : AvailableServices())
            if (auto t = std::dynamic_pointer_cast<T>(s)) return t;
        return nullptr;
    }
    void SetGlobalEventParameter(std::string_view key, Value value, AnalyticsServicesMask mask) override;
    void RemoveGlobalEventParameter(std::string_view key, AnalyticsServicesMask mask) override;
    void ClearGlobalEventParameters(AnalyticsServicesMask mask) override;

protected:
    void BeforeInitializationCallback(InitializationStatus status) override;
};

class AnalyticsModuleInstaller final : public AbstractModuleInstaller {
public:
    static constexpr std::string_view kTypeName = "AnalyticsModuleInstaller";
    ModuleType Module() const override { return ModuleType::Analytics; }
    std::string_view TypeName() const override { return kTypeName; }
    engine::Routine Initialize() override;
    /// Once every module has started: a hang of the previous run is reported, and ad reports of the
    /// advertising module reach ad analytics.
    void PostInitialize() override;

protected:
    void InstallModule() override;
};

/// Binds the hub's filter map, at once.
class AnalyticsFilterInstaller final : public AbstractServiceInstaller {
public:
    static constexpr std::string_view kTypeName = "AnalyticsFilterInstaller";
    InstallerPriority Priority() const override { return InstallerPriority::Instant; }
    std::string_view TypeName() const override { return kTypeName; }

protected:
    void Install() override;
};

/// Binds the global-parameter registry with "paid_total" 0 for the Minimal vendors, at once.
class AnalyticsGlobalParametersInstaller final : public AbstractServiceInstaller {
public:
    static constexpr std::string_view kTypeName = "AnalyticsGlobalParametersInstaller";
    InstallerPriority Priority() const override { return InstallerPriority::Instant; }
    std::string_view TypeName() const override { return kTypeName; }

protected:
    void Install() override;
};

/// Base of a vendor's installer: binds the vendor service T and offers it to each category through
/// the hooks, in a fixed order.
template <class T>
class AbstractAnalyticsInstaller : public AbstractServiceInstaller {
public:
    InstallerPriority Priority() const override { return InstallerPriority::AnalyticsService; }
    virtual bool IsEnabled() const { return true; }
    std::shared_ptr<T> Service() {
        if (!_service) _service = ServiceLocator().template Resolve<T>();
        return _service;
    }

protected:
    void Install() override;

    virtual void InstallAnalyticsMediationAds(IMediationAnalyticsService&) {}
    virtual void InstallGameEventsAnalytics(IGameEventsAnalyticsService&) {}
    virtual void InstallAnalyticsUser(IUserAnalyticsService&) {}
    virtual void InstallIAPAnalytics(IInAppPurchasesAnalyticsService&) {}
    virtual void InstallEconomicsAnalytics(IEconomicsAnalyticsService&) {}
    virtual void InstallTutorialAnalytics(ITutorialAnalyticsService&) {}
    virtual void InstallRateUsAnalytics(IRateUsAnalyticsService&) {}
    virtual void InstallAnalyticsCrossPromoAds(ICrossPromoAnalyticsService&) {}
    virtual void InstallApplicationHealthAnalytics(IApplicationHealthAnalyticsService&) {}
    virtual void InstallServiceResponseAnalytics(IServiceResponseAnalyticsService&) {}
    virtual void InstallDeepLinkAnalytics(IDeepLinkAnalyticsService&) {}
    virtual void InstallRemotesAnalytics(IRemoteConfigAnalyticsService&) {}
    virtual void InstallAbTestsAnalytics(IAbTestsAnalyticsService&) {}

    /// Registers an ad reporter when the advertising settings enable the ad type.
    void InstallAnalyticsMediationAds(std::shared_ptr<IMediationAdsAnalytics> reporter, AdType adType);
    void InstallAnalyticsReplaceAds(std::shared_ptr<IAdReplaceAnalytics> reporter);
    /// Registers a cross-promotion reporter when both the advertising and cross-promotion settings
    /// enable the ad type.
    void InstallAnalyticsCrossPromoAds(std::shared_ptr<ICrossPromoAdsAnalytics> reporter, AdType adType);
    /// Adds a reporter to the vendor set of a category interface.
    template <class I>
    void AddReporter(std::shared_ptr<I> reporter) {
        ServiceLocator().template Bind<I>().AddInstance(std::move(reporter));
    }

private:
    template <class S, class F>
    void Offer(F&& hook) {
        if (auto s = ServiceLocator().template Resolve<S>()) hook(*s);
    }
    std::shared_ptr<T> _service;
};

template <class T>
void AbstractAnalyticsInstaller<T>::Install() {
    ILogger& log = Velkora::Logger();
    if (!IsEnabled()) return;
    if (!AnalyticsSettings::DoesInstanceExist()) {
        log.LogError(fmt::format("{} will not be installed! No analytics module settings!", TypeName()));
        return;
    }
    ServiceLocator().template Bind<T>().template AsSingleton<T>();
    if (!Service()) {
        log.LogError(fmt::format("{} will not be installed! No {}!", TypeName(), TypeNameOf<T>()));
        return;
    }
    if (AdvertisingSettings::DoesInstanceExist())
        Offer<IMediationAnalyticsService>([this](auto& s) { InstallAnalyticsMediationAds(s); });
    else if (ServiceLocator().template IsBound<IMediationAnalyticsService>())
        log.LogError("No advertising settings are configured! => Ignore mediation analytics!");
    Offer<IGameEventsAnalyticsService>([this](auto& s) { InstallGameEventsAnalytics(s); });
    Offer<IUserAnalyticsService>([this](auto& s) { InstallAnalyticsUser(s); });
    Offer<IInAppPurchasesAnalyticsService>([this](auto& s) { InstallIAPAnalytics(s); });
    Offer<IEconomicsAnalyticsService>([this](auto& s) { InstallEconomicsAnalytics(s); });
    Offer<ITutorialAnalyticsService>([this](auto& s) { InstallTutorialAnalytics(s); });
    Offer<IRateUsAnalyticsService>([this](auto& s) { InstallRateUsAnalytics(s); });
    Offer<ICrossPromoAnalyticsService>([this](auto& s) { InstallAnalyticsCrossPromoAds(s); });
    Offer<IApplicationHealthAnalyticsService>([this](auto& s) { InstallApplicationHealthAnalytics(s); });
    Offer<IServiceResponseAnalyticsService>([this](auto& s) { InstallServiceResponseAnalytics(s); });
    Offer<IDeepLinkAnalyticsService>([this](auto& s) { InstallDeepLinkAnalytics(s); });
    Offer<IRemoteConfigAnalyticsService>([this](auto& s) { InstallRemotesAnalytics(s); });
    Offer<IAbTestsAnalyticsService>([this](auto& s) { InstallAbTestsAnalytics(s); });
}

template <class T>
void AbstractAnalyticsInstaller<T>::InstallAnalyticsMediationAds(std::shared_ptr<IMediationAdsAnalytics> reporter,
                                                                 AdType adType) {
    if (!AdvertisingSettings::DoesInstanceExist() || !AdvertisingSettings::Instance().IsAdTypeEnabled(adType)) return;
    if (auto s = ServiceLocator().template Resolve<IMediationAnalyticsService>())
        s->AddAnalyticsAds(std::move(reporter), adType);
}

template <class T>
void AbstractAnalyticsInstaller<T>::InstallAnalyticsCrossPromoAds(std::shared_ptr<ICrossPromoAdsAnalytics> reporter,
                                                                  AdType adType) {
    if (!AdvertisingSettings::DoesInstanceExist() || !AdvertisingSettings::Instance().IsAdTypeEnabled(adType)) return;
    if (!CrossPromoSettings::DoesInstanceExist() || !CrossPromoSettings::Instance().IsAdTypeEnabled(adType)) return;
    if (auto s = ServiceLocator().template Resolve<ICrossPromoAnalyticsService>())
        s->AddCrossPromoAdsAnalytics(std::move(reporter), adType);
}

template <class T>
void AbstractAnalyticsInstaller<T>::InstallAnalyticsReplaceAds(std::shared_ptr<IAdReplaceAnalytics> reporter) {
    if (auto s = ServiceLocator().template Resolve<IMediationAnalyticsService>())
        s->AddAdReplaceAnalytics(std::move(reporter));
}

}  // namespace velkora
