#include "sdk/analytics/AnalyticsModule.h"

#include "sdk/analytics/Reporters.h"

#include <fmt/core.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "sdk/analytics/AdEvents.h"
#include "sdk/core/HostComponents.h"
#include "sdk/core/ads/AdvertisingManager.h"
#include "sdk/services/privacy/Att.h"

namespace velkora {

void AnalyticsModuleConfiguration::Configure() {
    IServiceLocator& l = Velkora::ServiceLocator();
    l.Bind<IUserAnalyticsInfo>().AsSingleton<UserAnalyticsInfo>();
    l.AddInstaller(std::make_shared<AnalyticsModuleInstaller>());
    l.AddInstaller(std::make_shared<AnalyticsFilterInstaller>());
    l.AddInstaller(std::make_shared<AnalyticsGlobalParametersInstaller>());
}

void AnalyticsFilterInstaller::Install() {
    ServiceLocator().Bind<IAnalyticsFilter>().FromInstance(std::make_shared<AnalyticsFilter>());
}

void AnalyticsGlobalParametersInstaller::Install() {
    auto registry = std::make_shared<AnalyticsGlobalParametersRegistry>();
    registry->Set(AnalyticsConstants::GlobalParameters::PAID_TOTAL, 0, AnalyticsServicesMask::Minimal);
    ServiceLocator().Bind<IAnalyticsGlobalParametersRegistry>().FromInstance(registry);
}

void AnalyticsModuleInstaller::InstallModule() {
    IServiceLocator& l = ServiceLocator();
    l.Bind<AnalyticsManager>().AsSingleton<AnalyticsManager>();
    l.Bind<IAnalyticsManager>().FromMethod(
        [&l]() -> std::shared_ptr<IAnalyticsManager> { return l.Resolve<AnalyticsManager>(); });
    l.Bind<IMediationAnalyticsService>().AsSingleton<MediationAnalyticsService>();
    l.Bind<ICrossPromoAnalyticsService>().AsSingleton<CrossPromoAnalyticsService>();
    l.Bind<IGameEventsAnalyticsService>().AsSingleton<GameEventsAnalyticsService>();
    l.Bind<UserInfo>().AsSingleton<UserInfo>();
    l.Bind<IUserAnalyticsService>().AsSingleton<UserAnalyticsService>();
    l.Bind<IInAppPurchasesAnalyticsService>().AsSingleton<InAppPurchasesAnalyticsService>();
    l.Bind<IEconomicsAnalyticsService>().AsSingleton<EconomicsAnalyticsService>();
    l.Bind<ITutorialAnalyticsService>().AsSingleton<TutorialAnalyticsService>();
    l.Bind<IRateUsAnalyticsService>().AsSingleton<RateUsAnalyticsService>();
    l.Bind<IApplicationHealthAnalyticsService>().AsSingleton<ApplicationHealthAnalyticsService>();
    l.Bind<IServiceResponseAnalyticsService>().AsSingleton<ServiceResponseAnalyticsService>();
    l.Bind<IDeepLinkAnalyticsService>().AsSingleton<DeepLinkAnalyticsService>();
    l.Bind<IRemoteConfigAnalyticsService>().AsSingleton<RemoteConfigAnalyticsService>();
    l.Bind<IAbTestsAnalyticsService>().AsSingleton<AbTestsAnalyticsService>();
    l.Bind<IPerformanceAnalyticsService>().FromInstance(std::make_shared<PerformanceAnalyticsService>());
}

engine::Routine AnalyticsModuleInstaller::Initialize() {
    IServiceLocator& l = ServiceLocator();
    std::shared_ptr<IAttService> att = l.Resolve<IAttService>();
    engine::GameObject& parent = engine::GameObject::Create("AnalyticsManager", &Velkora::RootObject().transform());

    std::vector<std::shared_ptr<IAnalytics>> services = l.ResolveAll<IAnalytics>();
    std::string names;
    for (const auto& s : services) names.append(" ").append(s->ServiceName());
    Velkora::Logger().LogInfo(fmt::format("[Initialization] Analytics services:{}", names));

    auto settings = std::make_shared<AnalyticsManagerSettings>();
    settings->isTrackingEnabled = att && att->IsTrackingEnabled();  // false without the tracking module
    settings->useLegacyEventSystem = AnalyticsSettings::Instance()._useLegacyEventSystem;
    settings->parentObject = parent;
    settings->services = services;
    l.Bind<IAnalyticsManagerSettings>().FromInstance(settings);

    if (auto manager = l.Resolve<AnalyticsManager>()) co_await manager->Initialize();
    co_await engine::NextFrame{};
    SetInitialized();
}

void AnalyticsModuleInstaller::PostInitialize() {
    IServiceLocator& l = ServiceLocator();
    if (auto health = l.Resolve<IApplicationHealthAnalyticsEventHandler>()) health->CheckPreviousSession();
    auto events = l.Resolve<IAdvertisingManagerEvents>();
    auto ads = l.Resolve<IMediationAnalyticsService>();
    if (events && ads) l.Bind<AdAnalyticsBridge>().FromInstance(std::make_shared<AdAnalyticsBridge>(events, ads));
}

engine::Routine AnalyticsManager::Initialize() {
    IServiceLocator& l = Velkora::ServiceLocator();
    std::vector<std::shared_ptr<AbstractAnalyticsService>> vendors = l.ResolveAll<AbstractAnalyticsService>();
    auto settings = l.Resolve<IAnalyticsManagerSettings>();
    auto observer = l.Resolve<IInitObserver>();
    std::vector<std::shared_ptr<IInitializable>> services;
    for (const auto& v : vendors) {
        if (observer) observer->SubscribeToInitializer(*v, ModuleType::Analytics, v->ServiceName());
        services.push_back(v);
    }
    co_await ServicesInitializer::Initialize(services, settings && settings->IsTrackingEnabled());
    co_await engine::Until{[this] { return IsInitialized(); }};
}

void AnalyticsManager::BeforeInitializationCallback(InitializationStatus) {
    if (auto user = Velkora::ServiceLocator().Resolve<IUserAnalyticsService>()) user->SendUserInfo();
}

std::shared_ptr<IMediationAnalyticsService> AnalyticsManager::MediationAnalyticsService() const {
    return Velkora::ServiceLocator().Resolve<IMediationAnalyticsService>();
}
std::shared_ptr<IGameEventsAnalyticsService> AnalyticsManager::GameEventsAnalyticsService() const {
    return Velkora::ServiceLocator().Resolve<IGameEventsAnalyticsService>();
}
std::shared_ptr<IUserAnalyticsService> AnalyticsManager::UserAnalyticsService() const {
    return Velkora::ServiceLocator().Resolve<IUserAnalyticsService>();
}
std::shared_ptr<IInAppPurchasesAnalyticsService> AnalyticsManager::InAppPurchasesAnalyticsService() const {
    return Velkora::ServiceLocator().Resolve<IInAppPurchasesAnalyticsService>();
}
std::shared_ptr<IEconomicsAnalyticsService> AnalyticsManager::EconomicsAnalyticsService() const {
    return Velkora::ServiceLocator().Resolve<IEconomicsAnalyticsService>();
}
std::shared_ptr<ITutorialAnalyticsService> AnalyticsManager::TutorialAnalyticsService() const {
    return Velkora::ServiceLocator().Resolve<ITutorialAnalyticsService>();
}
std::shared_ptr<IRateUsAnalyticsService> AnalyticsManager::RateUsAnalyticsService() const {
    return Velkora::ServiceLocator().Resolve<IRateUsAnalyticsService>();
}
std::shared_ptr<ICrossPromoAnalyticsService> AnalyticsManager::CrossPromoAnalyticsService() const {
    return Velkora::ServiceLocator().Resolve<ICrossPromoAnalyticsService>();
}
std::shared_ptr<IApplicationHealthAnalyticsService> AnalyticsManager::ApplicationHealthAnalyticsService() const {
    return Velkora::ServiceLocator().Resolve<IApplicationHealthAnalyticsService>();
}
std::shared_ptr<IServiceResponseAnalyticsService> AnalyticsManager::ServiceResponseAnalyticsService() const {
    return Velkora::ServiceLocator().Resolve<IServiceResponseAnalyticsService>();
}
std::shared_ptr<IDeepLinkAnalyticsService> AnalyticsManager::DeepLinkAnalyticsService() const {
    return Velkora::ServiceLocator().Resolve<IDeepLinkAnalyticsService>();
}
std::shared_ptr<IRemoteConfigAnalyticsService> AnalyticsManager::RemoteConfigAnalyticsService() const {
    return Velkora::ServiceLocator().Resolve<IRemoteConfigAnalyticsService>();
}
std::shared_ptr<IAbTestsAnalyticsService> AnalyticsManager::AbTestsAnalyticsService() const {
    return Velkora::ServiceLocator().Resolve<IAbTestsAnalyticsService>();
}

void AnalyticsManager::SetGlobalEventParameter(std::string_view key, Value value, AnalyticsServicesMask mask) {
    if (auto r = Velkora::ServiceLocator().Resolve<IAnalyticsGlobalParametersRegistry>())
        r->Set(key, std::move(value), mask);
}
void AnalyticsManager::RemoveGlobalEventParameter(std::string_view key, AnalyticsServicesMask mask) {
    if (auto r = Velkora::ServiceLocator().Resolve<IAnalyticsGlobalParametersRegistry>()) r->Remove(key, mask);
}
void AnalyticsManager::ClearGlobalEventParameters(AnalyticsServicesMask mask) {
    if (auto r = Velkora::ServiceLocator().Resolve<IAnalyticsGlobalParametersRegistry>()) r->Clear(mask);
}

}  // namespace velkora
