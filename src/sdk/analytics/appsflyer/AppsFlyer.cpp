/*
 * Brings up the AppsFlyer SDK in two phases and turns the hub's notifications into vendor events.
 * The installer binds the listener factory, the deep link service and the modules' hooks, then
 * calls PreInitialize, which waits for the privacy terms before it creates the listener and
 * initialises the SDK. Initialize later starts the SDK and the modules, and reports Failed if the
 * first phase has not finished. Vendor answers come back through the listener's events, while
 * reporters send through the service or straight to the SDK. Most calls test the SDK pointer
 * first, so a platform without a back end sends nothing but still logs.
 */
#include "sdk/analytics/appsflyer/AppsFlyer.h"

#include <fmt/core.h>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "platform/AppStore.h"
#include "platform/AppsFlyerSdk.h"
#include "sdk/analytics/AnalyticsSettings.h"
#include "sdk/analytics/Reporters.h"
#include "sdk/core/AppUtility.h"
#include "sdk/core/HostComponents.h"
#include "sdk/core/LoggingSettings.h"
#include "sdk/core/ValueUtility.h"
#include "sdk/services/consent/ConsentManager.h"
#include "sdk/services/privacy/PrivacyPolicy.h"

namespace velkora {

namespace {

namespace EventNames = AppsFlyerConstants::EventNames;
namespace Parameters = AppsFlyerConstants::Parameters;

// Sent as the ad source with cross-promotion impressions and clicks, so both must use this one
// value to match up in reports.
constexpr std::string_view kProductName = "Swarmline";

// The existence test comes first so that Instance is not called when there is no asset. A missing
// asset counts as switched off.
bool RewardSwitchOn() {
    return AnalyticsSettings::DoesInstanceExist() &&
           AnalyticsSettings::Instance()._sendRewardEventsToFirebaseAndAppsflyer;
}

// The vendor takes text values only, so each value is turned into its text form. Absent properties
// give an empty map, and the keys come out sorted.
std::map<std::string, std::string> TextMap(const std::optional<Dictionary>& properties) {
    std::map<std::string, std::string> out;
    if (properties)
        for (const auto& [k, v] : *properties) out[k] = v.ToText();
    return out;
}

// Returns a copy, because the fallback is a parameter that ends with the call. The platform's rule
// counts only when it is marked as customised; otherwise its other values are ignored.
EventsSequenceLogicSettings PickRule(const PlatformSpecificSetting<EventsSequenceLogicSettings>& s,
                                     EventsSequenceLogicSettings fallback) {
    const EventsSequenceLogicSettings& current = s.CurrentPlatformValue();
    return current.IsCustomized ? current : fallback;
}

}  // namespace

EventsSequenceLogicSettings AppsFlyerAnalyticsOverridesSettings::CurrentNewGameEventSettings() const {
    // 2147483647 is the largest 32-bit int, so arithmetic that adds to it would overflow.
    return PickRule(_newGameEventSettings, {1, 2147483647});
}
EventsSequenceLogicSettings AppsFlyerAnalyticsOverridesSettings::CurrentNewRewardedEventSettings() const {
    // Uses the same fallback as the new game event rule. SendAdFullyWatched of the new rewarded
    // reporter asks for this rule at each ad, so it is not cached there.
    return PickRule(_newRewardedEventSettings, {1, 2147483647});
}

// The module has to be bound before the installer runs, because the installer walks the bound
// modules to install them.
void AppsFlyerConfiguration::Configure() {
    IServiceLocator& l = Velkora::ServiceLocator();
    l.Bind<IAppsFlyerModule>().AddInstance(std::make_shared<MainAppsFlyerModule>());
    l.AddInstaller(std::make_shared<AppsFlyerInstaller>());
}

void AppsFlyerPurchaseConnectorConfiguration::Configure() {
    // With the connector off nothing is bound here, and the module lists hold no purchase
    // connector.
    if (!AppsFlyerSettings::Instance().IsPurchaseConnectorEnabled()) return;
    IServiceLocator& l = Velkora::ServiceLocator();
    l.Bind<AppsFlyerPurchaseConnectorModule>().AsSingleton<AppsFlyerPurchaseConnectorModule>();
    // The singleton is resolved and added to the module list, so a lookup by its own type and a
    // walk over the modules reach the same object.
    l.Bind<IAppsFlyerModule>().AddInstance(l.Resolve<AppsFlyerPurchaseConnectorModule>());
}

void AppsFlyerPurchaseConnectorModule::Init() {
    Velkora::Logger().LogInfo("AppsFlyer.PurchaseConnector Init.");
    // The service hands over the listener before it calls Init. The receiver goes on the
    // listener's own object because AppsFlyerListener::PurchaseConnector looks for it there.
    if (engine::Component* component = Listener ? Listener->ListenerComponent() : nullptr)
        component->gameObject().Add<PurchaseConnectorListener>();
    else
        Velkora::Logger().LogError(
            "AppsFlyer.PurchaseConnector: AppsFlyerListener must be non-null and have a valid ListenerComponent");
#ifdef NDEBUG
    // The NDEBUG macro alone picks the connector's mode: a build that defines it passes false, any
    // other passes true.
    constexpr bool kDevelopmentBuild = false;
#else
    constexpr bool kDevelopmentBuild = true;
#endif
    if (auto* sdk = platform::AppsFlyerSdk()) sdk->PurchaseConnectorInit(kDevelopmentBuild);
}

void AppsFlyerPurchaseConnectorModule::Start() {
    Velkora::Logger().LogInfo("AppsFlyer.PurchaseConnector Start.");
    // The service calls Start on its modules after StartSdk, so observing begins once the SDK has
    // been started.
    if (auto* sdk = platform::AppsFlyerSdk()) sdk->PurchaseConnectorStartObservingTransactions();
}

engine::Event<std::string_view>& AppsFlyerPurchaseConnectorEvents::DidReceivePurchaseRevenueValidationInfo() {
    // Made on first use, which avoids any dependence on the order in which globals are set up.
    static engine::Event<std::string_view> e;
    // A static initialiser runs once, so the hook is registered a single time however often the
    // event is fetched. It clears the handlers on a process reset, since the event itself lives on
    // and would keep subscribers from before.
    [[maybe_unused]] static const bool reset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { e.Clear(); });
    return e;
}
engine::Event<std::string_view>& AppsFlyerPurchaseConnectorEvents::DidReceivePurchaseRevenueError() {
    static engine::Event<std::string_view> e;
    // Registered once in the same way; each of the two events needs its own hook.
    [[maybe_unused]] static const bool reset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { e.Clear(); });
    return e;
}
void AppsFlyerPurchaseConnectorEvents::InvokeDidReceivePurchaseRevenueValidationInfo(std::string_view info) {
    // Empty info carries no result, so subscribers never have to handle it.
    if (info.empty()) return;
    Velkora::Logger().LogInfo("AppsFlyerPurchaseConnectorEvents: didReceivePurchaseRevenueValidationInfo: " +
                              std::string(info));
    DidReceivePurchaseRevenueValidationInfo().Invoke(info);
}
// An empty error text is still passed on, unlike empty validation info, because the failure
// matters even without a description.
void AppsFlyerPurchaseConnectorEvents::InvokeDidReceivePurchaseRevenueError(std::string_view error) {
    Velkora::Logger().LogInfo("AppsFlyerPurchaseConnectorEvents: didReceivePurchaseRevenueError: " +
                              std::string(error));
    DidReceivePurchaseRevenueError().Invoke(error);
}

void AbstractAppsFlyerModule::Install() { Velkora::Logger().LogInfo(std::string(TypeName()) + " install"); }

AppsFlyerListener::AppsFlyerListener() {
    platform::IAppsFlyerSdk* sdk = platform::AppsFlyerSdk();
    // Without a back end the listener still exists and its events can be subscribed to; they just
    // get nothing from the SDK.
    if (!sdk) return;
    platform::AppsFlyerCallbacks callbacks;
    // These lambdas hold a bare this pointer. They stay valid because OnComponentDestroyed
    // replaces the whole set with an empty one.
    callbacks.conversionDataSuccess = [this](std::string_view json) { _conversionSuccess.Invoke(json); };
    callbacks.conversionDataFail = [this](std::string_view error) { _conversionFail.Invoke(error); };
    callbacks.deepLinkReceived = [this](const platform::AppsFlyerDeepLink& link) {
        // Links that arrive while the flag is off are dropped, not kept for later.
        if (_deepLinksOn) _deepLink.Invoke(link);
    };
    callbacks.requestResponse = [this](int code, std::string_view description) { _response.Invoke(code, description); };
    // The purchase connector calls its own callback object, on the listener's object while it is on.
    callbacks.purchaseRevenueValidationInfo = [this](std::string_view info) {
        // Looked up at each call, since the module's Init adds the receiver after this constructor
        // has run, and it is absent when the connector is off.
        if (PurchaseConnectorListener* p = PurchaseConnector()) p->didReceivePurchaseRevenueValidationInfo(info);
    };
    callbacks.purchaseRevenueError = [this](std::string_view error) {
        if (PurchaseConnectorListener* p = PurchaseConnector()) p->didReceivePurchaseRevenueError(error);
    };
    callbacks.inviteLinkGenerated = [this](std::string_view link) { _inviteLink.Invoke(link); };
    callbacks.inviteLinkGeneratedFailure = [this](std::string_view error) { _inviteLinkFailure.Invoke(error); };
    callbacks.openStoreLinkGenerated = [this](std::string_view link) { _crossPromoLink.Invoke(link); };
    // The two receipt callbacks capture nothing and only log; no event is raised for them.
    callbacks.validateReceiptResult = [](std::string_view result) {
        Velkora::Logger().LogInfo("AppsFlyer: Receipt validation result: " + std::string(result));
    };
    callbacks.validateReceiptError = [](std::string_view error) {
        Velkora::Logger().LogInfo("AppsFlyer: Receipt validation failed: " + std::string(error));
    };
    // Hands over the complete set at once, so a new callback has to be filled in above this line.
    sdk->SetCallbacks(std::move(callbacks));
}

PurchaseConnectorListener* AppsFlyerListener::PurchaseConnector() const {
    engine::Component* component = ListenerComponent();
    // Null both when the listener has no component and when no receiver was added, so callers test
    // the result.
    return component ? component->gameObject().GetComponent<PurchaseConnectorListener>() : nullptr;
}

void AppsFlyerListener::OnComponentDestroyed() {
    // Detaching from the SDK comes first, so that no vendor answer can arrive while the events are
    // being cleared.
    if (platform::IAppsFlyerSdk* sdk = platform::AppsFlyerSdk()) sdk->SetCallbacks({});
    for (engine::Event<std::string_view>* e :
         {&_conversionSuccess, &_conversionFail, &_inviteLink, &_inviteLinkFailure, &_crossPromoLink})
        e->Clear();
    _deepLink.Clear();
    _isDestroyed = true;
}

void AppsFlyerListenerComponent::OnDestroyed() {
    // The component does not own the listener. If the listener is already gone the lock yields
    // null and there is nothing left to tidy up.
    if (auto listener = Listener.lock()) listener->OnComponentDestroyed();
}

void PurchaseConnectorListener::didReceivePurchaseRevenueValidationInfo(std::string_view validationInfo) {
    if (validationInfo.empty()) return;
    AppsFlyerPurchaseConnectorEvents::InvokeDidReceivePurchaseRevenueValidationInfo(validationInfo);
}

void PurchaseConnectorListener::didReceivePurchaseRevenueError(std::string_view error) {
    AppsFlyerPurchaseConnectorEvents::InvokeDidReceivePurchaseRevenueError(error);
}

// The caller receives the owning pointer. The game object owns the component, and the component
// refers back weakly, so the two do not keep each other alive.
std::shared_ptr<IAppsFlyerListener> AppsFlyerListenerFactory::CreateListener() {
    auto listener = std::make_shared<AppsFlyerListener>();
    engine::GameObject& object = engine::GameObject::Create(std::string(ListenerObjectName));
    // The listener must outlast scene changes: if its object were destroyed, OnComponentDestroyed
    // would cut off the vendor's callbacks.
    engine::GameObject::DontDestroyOnLoad(object);
    auto& component = object.Add<AppsFlyerListenerComponent>();
    // The link is made in both directions: the component reports its destruction to the listener,
    // and Attach lets the listener find the object it sits on.
    component.Listener = listener;
    listener->Attach(component);
    return listener;
}

// ---- service ----

std::vector<std::shared_ptr<IAppsFlyerModule>> AppsFlyerAnalyticsService::Modules() {
    // Having no module is a normal state, so it is tested for and gives an empty list instead of
    // resolving a type that is not bound.
    if (!ServiceLocator().IsBound<IAppsFlyerModule>()) return {};
    return ServiceLocator().ResolveMany<IAppsFlyerModule>();
}

void AppsFlyerAnalyticsService::PreInitialize() {
    Velkora::Logger().LogInfo("[AppsFlyer] PreInitialize AppsFlyer, but waiting for GDPR");
    // Without a privacy service there are no terms to wait for, and the vendor is initialised
    // within this call.
    if (!ServiceLocator().Resolve<IPrivacyPolicyService>()) {
        InitialiseVendor();
        return;
    }
    // The wait runs as a routine, so PreInitialize returns before the vendor is ready. With no
    // runner the wait never begins, _vendorInitialised stays false and Initialize later reports
    // Failed.
    if (auto runner = ServiceLocator().Resolve<IRoutineRunner>())
        runner->Run(PreInitializeAfterGdprAccepted());
    else
        Velkora::Logger().LogError("[AppsFlyer] no routine runner to wait for the terms on");
}

engine::Routine AppsFlyerAnalyticsService::PreInitializeAfterGdprAccepted() {
    // The acceptance flag is polled once a frame. Terms that were accepted earlier cost no wait,
    // because the test comes before the first suspension.
    auto privacy = Velkora::ServiceLocator().Resolve<IPrivacyPolicyService>();
    while (privacy && !privacy->IsGdprAccepted()) co_await engine::NextFrame{};
    InitialiseVendor();
}

// A missing factory is recoverable and the default one steps in. A factory that returns null is
// not: the result is false and InitialiseVendor stops.
bool AppsFlyerAnalyticsService::CreateAndBindAppsFlyerListener() {
    ILogger& log = Velkora::Logger();
    auto factory = ServiceLocator().Resolve<IAppsFlyerListenerFactory>();
    if (!factory) {
        log.LogError("AppsFlyerListenerFactory must be non-null. Default factory will be used.");
        factory = std::make_shared<AppsFlyerListenerFactory>();
    }
    _listener = factory->CreateListener();
    if (!_listener) {
        log.LogError(std::string("AppsFlyerListener must be non-null. Not valid factory was provided: ") +
                     std::string(TypeNameOf<IAppsFlyerListenerFactory>()));
        return false;
    }
    // Bound so that other code resolves the very listener that the SDK reports to.
    ServiceLocator().Bind<IAppsFlyerListener>().FromInstance(_listener);
    return true;
}

void AppsFlyerAnalyticsService::InitialiseVendor() {
    ILogger& log = Velkora::Logger();
    log.LogInfo("[AppsFlyer] PreInitialize AppsFlyer after GDPR");
    // Leaving here keeps _vendorInitialised false, which is how Initialize learns that this phase
    // failed.
    platform::IAppsFlyerSdk* sdk = platform::AppsFlyerSdk();
    if (!sdk) {
        log.LogError("[AppsFlyer] no vendor back end");
        return;
    }
    const bool debug = LoggingSettings::Instance().IsExternalSdkInfoLogEnabled();
    // The debug flag is set before InitSdk and before the modules' Init, so it already holds while
    // they run.
    sdk->SetIsDebug(debug);
    for (auto& m : Modules()) m->SetDebug(debug);
    // Without a listener there is nothing to receive the vendor's answers: the start stops here and
    // the service reports Failed when the analytics module initialises it.
    if (!CreateAndBindAppsFlyerListener()) return;
    const AppsFlyerSettings& settings = AppsFlyerSettings::Instance();
    // Subscribed ahead of InitSdk and StartSdk, so the answer to the start request cannot be
    // missed. Without the setting OnResponseReceived is never hooked up here.
    if (settings.IsInitializationAnalyticsActive())
        _listener->RequestResponseReceived().Add(this, &AppsFlyerAnalyticsService::OnResponseReceived);
    sdk->InitSdk(settings.DevKey(), settings.IosAppId());
    // Passes a raw pointer, so _listener has to stay alive for as long as AppsFlyerEvents may use
    // it.
    AppsFlyerEvents::SetAppsFlyerListener(_listener.get());
    for (auto& m : Modules()) {
        // Must come before Init, because the purchase connector attaches its receiver to this
        // listener there.
        m->SetAppsFlyerListener(_listener);
        m->Init();
    }
    // Set before InvokeInitCalled, so a subscriber to that event finds the service already marked
    // as ready.
    _vendorInitialised = true;
    AppsFlyerEvents::InvokeInitCalled();
    // Only the presence of a consent manager is tested. With one, the SDK collects the TCF consent
    // data itself; without one it gets a default-constructed consent value.
    if (ServiceLocator().Resolve<IConsentManager>())
        sdk->EnableTcfDataCollection(true);
    else
        sdk->SetConsentData(platform::AppsFlyerConsent{});
}

// Second phase, which relies on InitialiseVendor having run to its end. Each path through it
// reports exactly one status, Failed or Success.
void AppsFlyerAnalyticsService::Initialize(bool isTrackingEnabled) {
    AbstractAnalyticsService::Initialize(isTrackingEnabled);
    ILogger& log = Velkora::Logger();
    log.LogInfo("[AppsFlyer] Initialize AppsFlyer (StartSdk)");
    platform::IAppsFlyerSdk* sdk = platform::AppsFlyerSdk();
    // This also catches a call made while the routine is still waiting for the terms, since
    // _vendorInitialised is false until then.
    if (!sdk || !_vendorInitialised || !_listener) {
        log.LogError("[AppsFlyer] cannot start: the vendor was not initialised");
        InvokeOnServiceInitialized(InitializationStatus::Failed);
        return;
    }
    // The listener's object joins the analytics manager's.
    auto managerSettings = ServiceLocator().Resolve<IAnalyticsManagerSettings>();
    engine::Component* component = _listener->ListenerComponent();
    // Either object may be missing; the listener's object then stays where it is, and the start
    // goes on.
    if (engine::GameObject* parent = managerSettings ? managerSettings->ParentObject() : nullptr; parent && component)
        component->gameObject().transform().SetParent(&parent->transform());
    // The deep link service is set up and the listener subscribed before StartSdk, so a link
    // delivered during the start finds its receiver.
    _deepLinks = ServiceLocator().Resolve<IAppsFlyerDeepLinkService>();
    if (_deepLinks) _deepLinks->Initialise();
    _listener->SubscribeToDeepLinkEvents();
    sdk->StartSdk();
    for (auto& m : Modules()) m->Start();
    AppsFlyerEvents::InvokeStartCalled();
    // Success means that the start calls were made, not that the vendor has answered. The answer
    // arrives later through OnResponseReceived, if that was subscribed.
    InvokeOnServiceInitialized(InitializationStatus::Success);
    if (auto runner = ServiceLocator().Resolve<IRoutineRunner>()) runner->Run(WatchAppsFlyerId());
}

// Publishes the id at once and then again only when it changes. Readings of an empty id, then A,
// then A again lead to two writes: the empty text and A. The loop has no exit of its own, so it
// runs for as long as the runner keeps it.
engine::Routine AppsFlyerAnalyticsService::WatchAppsFlyerId() {
    auto users = Velkora::ServiceLocator().Resolve<UserInfo>();
    std::string last = GetUserId();
    if (users) users->SetAppsFlyerID(last);
    while (true) {
        co_await engine::RealSeconds{kIdWatchSeconds};
        std::string id = GetUserId();
        // Skipping equal ids keeps UserInfo from being written on each pass.
        if (id == last) continue;
        last = id;
        if (users) users->SetAppsFlyerID(id);
    }
}

std::string AppsFlyerAnalyticsService::GetUserId() {
    platform::IAppsFlyerSdk* sdk = platform::AppsFlyerSdk();
    // An empty text stands for no back end, and WatchAppsFlyerId passes it on like any other id.
    return sdk ? sdk->GetAppsFlyerId() : std::string();
}

void AppsFlyerAnalyticsService::SendAdRevenue(const AdRevenueData& data,
                                              const std::map<std::string, std::string>& additional) {
    // Without a back end the revenue is dropped, with no error and no later retry.
    if (auto* sdk = platform::AppsFlyerSdk())
        sdk->LogAdRevenue(data.MonetizationNetwork, data.MediationNetwork, data.CurrencyIso4217Code, data.EventRevenue,
                          additional);
}

// The force argument is unnamed and has no effect for this vendor.
void AppsFlyerAnalyticsService::SendEventToService(std::string_view eventName,
                                                   const std::optional<Dictionary>& properties, bool) {
    const std::map<std::string, std::string> values = TextMap(properties);
    if (auto* sdk = platform::AppsFlyerSdk()) sdk->SendEvent(eventName, values);
    Dictionary logged;
    // The log is rebuilt from the converted text values, so it shows what the SDK was given and
    // not the original types. It is written even when there is no back end.
    for (const auto& [k, v] : values) logged.Set(k, v);
    Velkora::Logger().LogEvent(ServiceName(), eventName, logged);
}

void AppsFlyerAnalyticsService::OnResponseReceived(int code, std::string_view description) {
    // The response service is optional; without it the vendor's answer is dropped.
    if (auto responses = ServiceLocator().ResolveInterface<IServiceResponseAnalyticsService>())
        responses->SendResponseFromService("AppsFlyer", "Start", code, description);
}

// ---- reporters ----

AppsFlyerGameEventsAnalytics::AppsFlyerGameEventsAnalytics(std::shared_ptr<IGameEventsAnalyticsService> service,
                                                           std::shared_ptr<IAnalytics> analytics)
    : CoreProgressionAnalytics(std::move(service), std::move(analytics),
                               std::make_shared<AppsFlyerGameEventConstants>(),
                               AppsFlyerAnalyticsOverridesSettings::Instance().CurrentGameEventSettings()) {}

void AppsFlyerGameEventsAnalytics::NotifyLevelCompleted(const LevelAnalyticsParams& level, bool completed,
                                                        const Dictionary* data,
                                                        const AnalyticsEventCustomParameters* c) {
    // Levels that were not completed stop here, before the base class sees them, so they cannot
    // affect its rule or send anything.
    if (completed) CoreProgressionAnalytics::NotifyLevelCompleted(level, completed, data, c);
}

void AppsFlyerGameEventsAnalytics::SendLevelCompletedEvent(std::string_view eventName, Dictionary properties,
                                                           const AnalyticsEventCustomParameters* c,
                                                           const LevelAnalyticsParams& level, bool) {
    // The level number is joined to the event name without a separator, so each level has its own
    // event: a base name of level_ and level 12 would give level_12.
    SendAnalyticsEvent(std::string(eventName) + std::to_string(level.LevelNumber), std::move(properties), c, false);
}

AppsFlyerNewGameEventsAnalytics::AppsFlyerNewGameEventsAnalytics(std::shared_ptr<IGameEventsAnalyticsService> service,
                                                                 std::shared_ptr<IAnalytics> analytics)
    : CoreProgressionAnalytics(std::move(service), std::move(analytics),
                               std::make_shared<AppsFlyerGameEventConstants>(),
                               AppsFlyerAnalyticsOverridesSettings::Instance().CurrentNewGameEventSettings()) {}

void AppsFlyerNewGameEventsAnalytics::NotifyLevelCompleted(const LevelAnalyticsParams& level, bool completed,
                                                           const Dictionary* data,
                                                           const AnalyticsEventCustomParameters* c) {
    // Applies the same filter as the milestone reporter: an attempt that did not complete the
    // level is not passed to the base.
    if (completed) CoreProgressionAnalytics::NotifyLevelCompleted(level, completed, data, c);
}

void AppsFlyerNewGameEventsAnalytics::SendLevelCompletedEvent(std::string_view eventName, Dictionary properties,
                                                              const AnalyticsEventCustomParameters* c,
                                                              const LevelAnalyticsParams& level, bool) {
    // One event name serves all levels and the number travels as a parameter. It goes in first and
    // the rest follow through TryAdd, so a property with the same key does not replace it.
    Dictionary p{{std::string(_constants->LevelParameter()), level.LevelNumber}};
    for (const auto& [k, v] : properties) p.TryAdd(k, v);
    SendAnalyticsEvent(eventName, std::move(p), c, false);
}

void AppsFlyerMediationAdsAnalytics::SendAdFullyWatched(const AdActionParams& p) {
    const int c = p.ShowInLifetimeCount;
    if (p.Type == AdType::RewardedVideo) {
        // The rule is tested before the reward switch, so the skip message is logged only for
        // counts that would have been sent.
        if (!IsShouldNotify(c, AdType::RewardedVideo)) return;
        if (RewardSwitchOn())
            Analytics->SendEvent(std::string(EventNames::REWARDED_WATCHED) + std::to_string(c), std::nullopt,
                                 std::nullopt, false);
        else
            Velkora::Logger().LogInfo("AppsFlyerMediationAdsAnalytics: Skipped sending rewarded event");
    } else if (p.Type == AdType::Interstitial) {
        // Interstitials follow their own rule and do not depend on the reward switch.
        if (IsShouldNotify(c, AdType::Interstitial))
            Analytics->SendEvent(std::string(EventNames::INTER_WATCHED) + std::to_string(c), std::nullopt, std::nullopt,
                                 false);
    } else {
        // The installer registers this reporter for banners too, because it also handles their
        // impressions; a banner that ended up here would only cause this warning.
        Velkora::Logger().LogWarning(
            fmt::format("{}: Not supported AdType ({})", "AppsFlyerMediationAdsAnalytics", AdTypeName(p.Type)));
    }
}

// Only the exact name AppLovin gives 3. Editor gives 13 quietly, and any other name gives 13 with
// an error in the log, so revenue is still sent for an unknown mediation.
int AppsFlyerMediationAdsAnalytics::MapMediation(std::string_view name) {
    if (name == "AppLovin") return 3;
    if (name != "Editor") Velkora::Logger().LogError("Not supported mediation: " + std::string(name) + ".");
    return 13;
}

// Runs for whichever ad type it is registered with and applies no notify rule, so each impression
// is sent as revenue.
void AppsFlyerMediationAdsAnalytics::SendAdImpressionReceived(const AdActionParams& p) {
    const std::string text =
        fmt::format("Revenue: Format: {}, Mediation: {}, AdNetwork: {}, Revenue: {}", AdTypeName(p.Type),
                    p.MediationName, p.AdNetworkName, ValueUtility::ToStringRoundTrip(p.Revenue));
    AdRevenueData data{p.AdNetworkName, MapMediation(p.MediationName), "USD", p.Revenue};
    // The reporter holds the general analytics interface, which has no revenue call, hence the
    // cast. If it fails, the same figures go straight to the SDK, so the revenue is not lost.
    if (auto af = std::dynamic_pointer_cast<IAppsFlyerAnalytics>(Analytics)) {
        af->SendAdRevenue(data, {});
    } else {
        Velkora::Logger().LogWarning(
            "AppsFlyerMediationAdsAnalytics has analytics reference that do not inherits IAppsFlyerAnalytics, fallback "
            "to AppsFlyer sdk direct usage.");
        if (auto* sdk = platform::AppsFlyerSdk())
            sdk->LogAdRevenue(data.MonetizationNetwork, data.MediationNetwork, "USD", data.EventRevenue, {});
    }
    Velkora::Logger().LogEvent(AnalyticsServiceNames::AppsFlyer, text, std::string_view{});
}

void AppsFlyerNewRewardedAdsAnalytics::SendAdFullyWatched(const AdActionParams& p) {
    // Complements the numbered event from the other reporter. With the switch on and both rules
    // met, the third rewarded ad sends two events: the name with 3 appended, and the plain name
    // with a count parameter of 3.
    if (p.Type != AdType::RewardedVideo) return;
    const int c = p.ShowInLifetimeCount;
    if (!Overrides.CurrentNewRewardedEventSettings().IsShouldNotify(c)) return;
    if (RewardSwitchOn())
        Analytics->SendEvent(EventNames::REWARDED_WATCHED, Dictionary{{std::string(Parameters::REWARDED_COUNT), c}},
                             std::nullopt, false);
    else
        Velkora::Logger().LogInfo("AppsFlyerMediationAdsAnalytics: Skipped sending rewarded event");
}

void AppsFlyerInAppPurchasesAnalytics::LogPurchaseSuccess(const PurchaseAnalyticsParams& p, Custom c) {
    ILogger& log = Velkora::Logger();
    // The connector observes the store's transactions itself, so sending the purchase from here as
    // well would report it twice. The skip is logged to explain the missing event.
    if (AppsFlyerSettings::Instance().IsPurchaseConnectorEnabled()) {
        log.LogEvent(AnalyticsServiceNames::AppsFlyer,
                     "Event " + std::string(EventNames::ITEM_PURCHASED) + " (productId: " + p.ProductId +
                         ") is skipped due to AppsFlyer.PurchaseConnector being enabled",
                     std::string_view{});
        return;
    }
    // Starts from no properties, so the map holds just what the enricher supplies; when it
    // supplies nothing, an empty map is sent.
    std::optional<Dictionary> enriched =
        AnalyticsEventPropertiesEnricher::Enrich(AnalyticsServiceNames::AppsFlyer, std::nullopt, c);
    const std::map<std::string, std::string> additional =
        AnalyticsEventPropertiesEnricher::ToStringMap(enriched).value_or(std::map<std::string, std::string>{});
    // The product type is compared as exact text. Anything other than Subscription, including
    // different letter case, is sent as an ordinary purchase.
    if (auto* sdk = platform::AppsFlyerSdk())
        sdk->ValidateAndSendInAppPurchase(p.ProductType == "Subscription", p.TransactionId, p.ProductId, additional);
    log.LogEvent(AnalyticsServiceNames::AppsFlyer,
                 std::string(EventNames::ITEM_PURCHASED) + " (productId: " + p.ProductId + ")", std::string_view{});
}

void AppsFlyerCrossPromoAdsAnalytics::SendAdImpressionReceived(const CrossPromoAdActionParams& p) {
    // The base handles the impression first; the vendor's own cross-promotion call comes on top of
    // that.
    AbstractCrossPromoAdsAnalytics::SendAdImpressionReceived(p);
    std::map<std::string, std::string> parameters{{std::string(Parameters::AD_TYPE), std::string(AdTypeName(p.Type))},
                                                  {std::string(Parameters::AD_NAME), p.CreativeName},
                                                  {std::string(Parameters::AD_ID), p.CreativeId},
                                                  {std::string(Parameters::AD_SOURCE), std::string(kProductName)}};
    if (auto* sdk = platform::AppsFlyerSdk())
        sdk->RecordCrossPromoteImpression(p.PlatformAppId, p.CampaignName, parameters);
    // The app id and campaign went to the SDK as separate arguments, so the log needs its own
    // dictionary to show them beside the other values.
    Dictionary logged{{std::string(Parameters::PROMOTED_APP), p.PlatformAppId},
                      {std::string(Parameters::AD_CAMPAIGN), p.CampaignName},
                      {std::string(Parameters::AD_TYPE), std::string(AdTypeName(p.Type))},
                      {std::string(Parameters::AD_NAME), p.CreativeName},
                      {std::string(Parameters::AD_ID), p.CreativeId},
                      {std::string(Parameters::AD_SOURCE), std::string(kProductName)}};
    Velkora::Logger().LogEvent(AnalyticsServiceNames::AppsFlyer, EventNames::CROSS_PROMOTION_IMPRESSION, logged);
}

// Keeps letters, digits and the four marks - . _ ~ and writes any other byte as % and two hex
// digits. It works on bytes, so a UTF-8 character of two bytes becomes two such groups.
std::string PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned: a negative char would be undefined for isalnum and would give a
    // wrong index into kHex.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            out += '%';
            // High half first: a slash is 0x2F, so 0x2F >> 4 is 2 and 0x2F & 15 is 15, which gives
            // %2F.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string AppsFlyerCrossPromoClickProcessor::ClickLink(
    std::string_view appId, const std::vector<std::pair<std::string, std::string>>& parameters) {
    // The app id comes with the ad: encoded as one path segment it cannot change where the link goes.
    std::string link = std::string(ClickLinkEndpoint) + PercentEncode(appId) + "?";
    // The order of the pairs is kept. The pairs (a, 1) and (b, x&y) give a=1&b=x%26y, so an
    // ampersand inside a value cannot start a new parameter. An empty list leaves the link ending
    // in a question mark.
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i) link += '&';
        link += PercentEncode(parameters[i].first) + "=" + PercentEncode(parameters[i].second);
    }
    return link;
}

// Passes the platform's two store events on to this object's own. The handlers are keyed by this,
// which is what the destructor uses to remove them.
AppStoreUtility::AppStoreUtility() {
    platform::AppStoreLoadingStarted().Add(Handler<>(this, [this] { _loadingStarted.Invoke(); }));
    platform::AppStoreClosed().Add(Handler<>(this, [this] { _closed.Invoke(); }));
}

AppStoreUtility::~AppStoreUtility() {
    // The platform's events outlive this object, so a handler left behind would be called with a
    // dangling pointer.
    platform::AppStoreLoadingStarted().Remove(HandlerKeyOf(this));
    platform::AppStoreClosed().Remove(HandlerKeyOf(this));
}

std::string StoreLinkBuilder::GetStoreLink(std::string_view appId) {
    return std::string(StorePageAddress) + PercentEncode(appId);
}

IAppStoreUtility& AppsFlyerCrossPromoClickProcessor::AppStore() {
    // Created on first use, with the handlers added in the same branch, so repeated calls do not
    // add them twice. The game is paused natively when the store starts loading and resumed when
    // it closes.
    if (!_appStoreUtility) {
        _appStoreUtility = std::make_unique<AppStoreUtility>();
        _appStoreUtility->OnLoadingStarted().Add(Handler<>(this, [] { AppNativePauseUtility::SetNativePause(true); }));
        _appStoreUtility->OnClosed().Add(Handler<>(this, [] { AppNativePauseUtility::SetNativePause(false); }));
    }
    return *_appStoreUtility;
}

void AppsFlyerCrossPromoClickProcessor::OnClick(const CrossPromoAdActionParams& ad) {
    _clickedAdData = ad;
    // Kept as a list because a map would sort the keys. The click link is built from this order,
    // while the SDK call takes the map made from it.
    const std::vector<std::pair<std::string, std::string>> ordered{
        {std::string(Parameters::AD_TYPE), std::string(AdTypeName(ad.Type))},
        {std::string(Parameters::AD_NAME), ad.CreativeName},
        {std::string(Parameters::AD_ID), ad.CreativeId},
        {std::string(Parameters::AD_CAMPAIGN), ad.CampaignName},
        {std::string(Parameters::AD_SOURCE), std::string(kProductName)}};
    std::map<std::string, std::string> parameters(ordered.begin(), ordered.end());
    platform::IAppsFlyerSdk* sdk = platform::AppsFlyerSdk();
    // The flag makes the subscription happen on the first click only; otherwise one generated link
    // would be logged once for each click so far.
    if (!_listensForLinks) {
        // The vendor answers through its listener; the promoted app's link is only logged.
        _listensForLinks = true;
        // The address of this static serves as the handler's key. The callback is a free function
        // that does not touch the processor, so it stays valid after the processor is gone.
        static const char tag = 0;
        AppsFlyerEvents::CrossPromoLinkGenerated().Add(engine::Callback<std::string_view>::Free(
            &tag, [](std::string_view link) { Velkora::Logger().LogInfo("CrossPromo link: " + std::string(link)); }));
    }
    if (sdk) sdk->AttributeAndOpenStore(ad.PlatformAppId, ad.CampaignName, parameters);
    auto reachability = Velkora::ServiceLocator().Resolve<IInternetReachabilityService>();
    if (reachability && reachability->Reachability() == NetworkReachability::NotReachable && sdk)
        sdk->OpenUrl(ClickLink(ad.PlatformAppId, ordered));
    Dictionary logged;
    for (const auto& [k, v] : ordered) logged.Set(k, v);
    Velkora::Logger().LogEvent(AnalyticsServiceNames::AppsFlyer, "af_cross_promotion", logged);
}

// ---- installer ----

void AppsFlyerInstaller::Install() {
    // A disabled installer binds nothing at all, so lookups of the listener factory and the deep
    // link service find nothing from here.
    if (!IsEnabled()) return;
    IServiceLocator& l = ServiceLocator();
    l.Bind<AppsFlyerSettings>().FromInstance(AppsFlyerSettings::Instance());
    // Has to be bound before PreInitialize, which may create the listener in the same call.
    l.Bind<IAppsFlyerListenerFactory>().FromInstance(std::make_shared<AppsFlyerListenerFactory>());
    auto deepLinks = std::make_shared<AppsFlyerDeepLinkService>();
    l.Bind<IAppsFlyerDeepLinkService>().FromInstance(deepLinks);
    // The same object is bound under both interfaces, so the vendor's service and the general list
    // of deep link services share one state.
    l.Bind<IDeepLinkService>().AddInstance(deepLinks);
    AbstractAnalyticsInstaller::Install();
    auto service = Service();
    // Without a service there is nothing for the modules to work with, so their Install is skipped
    // as well.
    if (!service) return;
    if (l.IsBound<IAppsFlyerModule>())
        for (auto& m : l.ResolveMany<IAppsFlyerModule>()) m->Install();
    // Comes last because it may initialise the modules at once when there is no privacy service,
    // and by then they must be installed.
    service->PreInitialize();
}

void AppsFlyerInstaller::InstallAnalyticsMediationAds(IMediationAnalyticsService& service) {
    // The reporters need an owning pointer, which the reference parameter cannot give, so the
    // service is resolved again.
    auto mediation = ServiceLocator().Resolve<IMediationAnalyticsService>();
    auto ads = std::make_shared<AppsFlyerMediationAdsAnalytics>(mediation, Service());
    // One reporter object serves all three types and tells them apart by the type in the
    // parameters.
    for (AdType t : {AdType::Banner, AdType::Interstitial, AdType::RewardedVideo}) service.AddAnalyticsAds(ads, t);
    service.AddAnalyticsAds(std::make_shared<AppsFlyerNewRewardedAdsAnalytics>(mediation, Service()),
                            AdType::RewardedVideo);
}

void AppsFlyerInstaller::InstallAnalyticsUser(IUserAnalyticsService& service) {
    // Bound and registered as one object, so code that resolves the source sees the same one the
    // user service works with.
    auto source = std::make_shared<AppsFlyerConversionSource>();
    ServiceLocator().Bind<AppsFlyerConversionSource>().FromInstance(source);
    service.RegisterConversionSource(source);
}

void AppsFlyerInstaller::InstallGameEventsAnalytics(IGameEventsAnalyticsService&) {
    auto events = ServiceLocator().Resolve<IGameEventsAnalyticsService>();
    // Both reporters get the same notifications under separate rules: one puts the level in the
    // event name, the other in a parameter. A completed level can therefore send an event from
    // each.
    auto milestones = MakeGameEventsAnalytics<AppsFlyerGameEventsAnalytics>(events, Service());
    auto every = MakeGameEventsAnalytics<AppsFlyerNewGameEventsAnalytics>(events, Service());
    ServiceLocator().Bind<AppsFlyerGameEventsAnalytics>().FromInstance(milestones);
    ServiceLocator().Bind<AppsFlyerNewGameEventsAnalytics>().FromInstance(every);
    AddReporter<ICoreProgressionAnalytics>(milestones);
    AddReporter<ICoreProgressionAnalytics>(every);
}

void AppsFlyerInstaller::InstallIAPAnalytics(IInAppPurchasesAnalyticsService&) {
    // Takes no service, because it sends purchases straight to the SDK.
    AddReporter<IInAppPurchasesAnalytics>(std::make_shared<AppsFlyerInAppPurchasesAnalytics>());
}

void AppsFlyerInstaller::InstallAnalyticsCrossPromoAds(ICrossPromoAnalyticsService& service) {
    AbstractAnalyticsInstaller::InstallAnalyticsCrossPromoAds(service);
    // A singleton, because the processor keeps state between clicks: the clicked ad, the store
    // helper and the flag that stops a second subscription.
    ServiceLocator().Bind<ICrossPromoClickProcessor>().AsSingleton<AppsFlyerCrossPromoClickProcessor>();
    // Registered for banners alone, so cross-promotion ads of another type do not reach this
    // reporter.
    service.AddCrossPromoAdsAnalytics(std::make_shared<AppsFlyerCrossPromoAdsAnalytics>(), AdType::Banner);
}

}  // namespace velkora
