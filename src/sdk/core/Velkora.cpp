/*
 * Holds the SDK's process-wide state and drives its start-up. The static accessors create the
 * logger, service locator, root object and Velkora instance on first use, all kept in the single
 * RootState behind S(). Initialize and InitializeEnumerator both lead to InitializeInternal, which
 * fills in default bindings, runs the installers, awaits the modules and then announces
 * completion. The creation order matters, because the locator needs the logger and the instance
 * needs the locator.
 */
#include "sdk/core/Velkora.h"

#include <fmt/core.h>

#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "sdk/core/AppUtility.h"
#include "sdk/core/DataSaver.h"
#include "sdk/core/HostComponents.h"
#include "sdk/core/LocalizationManager.h"
#include "sdk/core/LoggingSettings.h"

namespace velkora {

namespace {

// Everything here is dropped together at a process reset, so SDK state that must not outlive a run
// belongs in this struct.
struct RootState {
    bool isInitialized = false;
    float progress = 0;
    engine::Event<> onInitializationStarted;
    engine::Event<> onInitialized;
    engine::Event<float> initializationProgress;
    engine::Event<ModuleType> moduleInitialized;
    std::unique_ptr<Configuration> configuration;
    std::shared_ptr<velkora::ServiceLocator> locator;
    std::shared_ptr<velkora::Logger> logger;
    engine::Ref<engine::GameObject> root;
    std::shared_ptr<velkora::UserIdStorage> userIds;
    std::shared_ptr<IWebPresenter> webPresenter;
    std::unique_ptr<Velkora> instance;
};

RootState& S() {
    static RootState state;
    // The services go first, while the objects they were built on still stand (as at the app's exit).
    [[maybe_unused]] static const bool dispose = engine::OnProcessReset(engine::ResetStage::BeforeObjects, [] {
        if (state.locator) state.locator->Dispose();
    });
    // Assigning a fresh state also empties the events and the initialized flag, so start-up can
    // run again after a reset.
    [[maybe_unused]] static const bool reset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { state = {}; });
    return state;
}

/// Binds the logger and its settings to the instances the root already holds.
class LoggerInstaller final : public IServiceInstaller {
public:
    static constexpr std::string_view kTypeName = "LoggerInstaller";
    InstallerPriority Priority() const override { return InstallerPriority::Instant; }
    std::string_view TypeName() const override { return kTypeName; }
    void Install(IServiceLocator& locator) override {
        locator.Bind<LoggingSettings>().FromInstance(LoggingSettings::Instance());
        // Relies on the logger already existing, which ServiceLocator() ensures by calling
        // Logger() before it adds this installer.
        locator.Bind<ILogger>().FromInstance(S().logger);
    }
};

class ModulesInitializerInstaller final : public IServiceInstaller {
public:
    static constexpr std::string_view kTypeName = "ModulesInitializerInstaller";
    InstallerPriority Priority() const override { return InstallerPriority::Instant; }
    std::string_view TypeName() const override { return kTypeName; }
    void Install(IServiceLocator& locator) override {
        locator.Bind<IModulesInitializer>().AsSingleton<velkora::ModulesInitializer>();
    }
};

constexpr char kAfterInitializeTag = 0;

}  // namespace

// An unknown service gives an empty text, the same as a service whose stored id is empty.
std::string UserIdStorage::GetUserId(std::string_view service) const {
    for (const auto& [s, id] : _ids)
        if (s == service) return id;
    return {};
}

void UserIdStorage::SetUserId(std::string_view service, std::string_view id) {
    for (auto& [s, stored] : _ids)
        if (s == service) {
            // Setting the same id again is silent, so listeners hear of real changes only.
            if (stored == id) return;
            stored = std::string(id);
            // The id is stored before the event, so a handler that reads it back sees the new one.
            // Returning right after keeps the loop from going on over entries a handler may have
            // added to.
            _changed.Invoke(service, id);
            return;
        }
    _ids.emplace_back(std::string(service), std::string(id));
    // The first id of a service is announced even when it is empty.
    _changed.Invoke(service, id);
}

bool Velkora::IsInitialized() { return S().isInitialized; }
engine::Event<>& Velkora::OnInitializationStarted() { return S().onInitializationStarted; }
engine::Event<>& Velkora::OnInitialized() { return S().onInitialized; }
engine::Event<float>& Velkora::InitializationProgress() { return S().initializationProgress; }
engine::Event<ModuleType>& Velkora::ModuleInitialized() { return S().moduleInitialized; }
float Velkora::CurrentInitializationProgress() { return S().progress; }

void Velkora::SetCurrentInitializationProgress(float progress) {
    // Stored before the event, so handlers that ask for the current progress get the value they
    // were just told.
    S().progress = progress;
    S().initializationProgress.Invoke(progress);
}

Configuration& Velkora::GetConfiguration() {
    if (!S().configuration) S().configuration = std::make_unique<Configuration>();
    return *S().configuration;
}

ILogger& Velkora::Logger() {
    RootState& s = S();
    if (!s.logger) {
        // Settings may log while they load, so the logger exists before its level is known.
        s.logger = std::make_shared<velkora::Logger>(LogLevel::Info);
        // Calls back into Logger() made while the settings load find the pointer set and return
        // the Info logger instead of recursing.
        s.logger->SetLogLevel(LoggingSettings::Instance().CurrentLogLevel());
    }
    return *s.logger;
}

IServiceLocator& Velkora::ServiceLocator() {
    RootState& s = S();
    if (s.locator) return *s.locator;
    Logger();
    // The namespace is spelled out because, inside a member, the plain name means this method and
    // not the class.
    s.locator = std::make_shared<velkora::ServiceLocator>();
    IServiceLocator& l = *s.locator;
    l.Bind<AppUtility>().AsSingleton<AppUtility>();
    l.AddInstaller(std::make_shared<LoggerInstaller>());
    l.AddInstaller(std::make_shared<ModulesInitializerInstaller>());
    l.Bind<ILocalizationManager>().AsSingleton<LocalizationManager>();
    s.userIds = std::make_shared<velkora::UserIdStorage>();
    // Both interfaces are bound to one object, so an id written through the setter is seen by the
    // readers.
    l.Bind<IUserIdStorage>().FromInstance(s.userIds);
    l.Bind<IUserIdStorageSetter>().FromInstance(s.userIds);
    return l;
}

engine::GameObject& Velkora::RootObject() {
    RootState& s = S();
    // The reference yields null when there is no live object, in which case a new root is made; it
    // is kept across scene loads.
    if (engine::GameObject* root = s.root.Get()) return *root;
    engine::GameObject& root = engine::GameObject::Create("Velkora");
    engine::GameObject::DontDestroyOnLoad(root);
    s.root = root;
    return root;
}

IUserIdStorage& Velkora::UserIdStorage() {
    // Called for its effect: building the locator is what creates userIds.
    ServiceLocator();
    return *S().userIds;
}

std::shared_ptr<IWebPresenter> Velkora::WebPresenter() {
    // The presenter is resolved once and then kept, so a different binding made after the first
    // successful call is not picked up here.
    if (!S().webPresenter) S().webPresenter = ServiceLocator().Resolve<IWebPresenter>();
    return S().webPresenter;
}

std::shared_ptr<IModulesInitializer> Velkora::ModulesInitializer() {
    return ServiceLocator().Resolve<IModulesInitializer>();
}

Velkora& Velkora::Instance() {
    // The pointer is set only after the constructor returns, so nothing the constructor calls may
    // ask for Instance().
    if (!S().instance) S().instance.reset(new Velkora());
    return *S().instance;
}

Velkora::Velkora() {
    IServiceLocator& locator = ServiceLocator();
    _initObserver = std::make_shared<InitObserver>();
    locator.Bind<IInitObserver>().FromInstance(_initObserver);
    // The observer starts before the components are added. The time taken next is handed back as
    // the Core module's time once the installers have run.
    _initObserver->InitStarted();
    _initializationStartTime = _initObserver->CurrentTime();

    engine::GameObject& root = RootObject();
    auto& dispatcher = root.Add<MainThreadDispatcher>();
    auto& appEvents = root.Add<AppEventsDispatcher>();
    auto& runner = root.Add<RoutineRunner>();
    auto& screen = root.Add<ScreenOrientationService>();
    auto& reachability = root.Add<InternetReachabilityService>();

    // The components above were added to the root first, since the bindings below refer to those
    // existing instances.
    locator.Bind<Velkora>().FromInstance(*this);
    locator.Bind<MainThreadDispatcher>().FromInstance(dispatcher);
    locator.Bind<ScreenUtility>().AsSingleton<ScreenUtility>();
    locator.Bind<IAppEventsDispatcher>().FromInstance(appEvents);
    locator.Bind<IRoutineRunner>().FromInstance(runner);
    locator.Bind<IScreenOrientationService>().FromInstance(screen);
    locator.Bind<IInternetReachabilityService>().FromInstance(reachability);
    AppState::Initialize(root);
}

void Velkora::Initialize() {
    if (IsInitialized()) {
        Logger().LogWarning("Velkora already initialized");
        return;
    }
    // Must come before the resolve below, because the constructor is what binds IRoutineRunner.
    Velkora& instance = Instance();
    auto runner = ServiceLocator().Resolve<IRoutineRunner>();
    // IsInitialized turns true only at the end, so a second call during start-up gets this far and
    // is turned away inside InitializeInternal.
    runner->Run(instance.InitializeInternal());
}

engine::Routine Velkora::InitializeEnumerator() {
    if (IsInitialized()) {
        Logger().LogWarning("Velkora already initialized");
        co_return;
    }
    co_await Instance().InitializeInternal();
}

void Velkora::InvokeAfterInitialize(std::function<void()> action) {
    if (!action) return;
    // After completion the event has been fired and cleared, so a late action has to run at once
    // or it would never run.
    if (IsInitialized()) {
        action();
        return;
    }
    OnInitialized().Add(engine::Callback<>::Free(&kAfterInitializeTag, std::move(action)));
}

engine::Routine Velkora::InitializeInternal() {
    // This flag covers the time between the start and IsInitialized. A repeated call ends after
    // one frame and does not wait for the first to finish.
    if (_isInitializationInvoked) {
        Logger().LogWarning("Velkora initialization has already begun");
        co_await engine::NextFrame{};
        co_return;
    }
    IServiceLocator& locator = ServiceLocator();
    // Defaults are bound only where the app has bound nothing. This one is settled before the
    // started event, so an app's own presenter must be bound earlier than that.
    if (!locator.IsBound<IWebPresenter>()) {
        auto& presenter = RootObject().Add<NativeWebPresenter>();
        locator.Bind<IWebPresenter>().FromInstance(presenter);
    }
    _isInitializationInvoked = true;
    OnInitializationStarted().Invoke();
    // The event fires once per start-up, so its subscribers are released right away.
    OnInitializationStarted().Clear();

    // Checked after the started event, so a data saver or migration bound by one of its handlers
    // takes precedence.
    if (!locator.IsBound<IDataSaver>()) locator.Bind<IDataSaver>().AsSingleton<PrefsDataSaver>();
    if (!locator.IsBound<IDataServiceMigration>())
        locator.Bind<IDataServiceMigration>().FromInstance(std::make_shared<DefaultDataServiceMigrator>());

    // Comes before the modules initializer is resolved, as that binding is made by
    // ModulesInitializerInstaller.
    locator.ProcessInstallers();
    _initObserver->SetModuleInitTime(ModuleType::Core, _initializationStartTime);
    SetCurrentInitializationProgress(INITIALIZATION_PROGRESS_BEFORE_MODULES_INIT);

    std::shared_ptr<IModulesInitializer> modules = ModulesInitializer();
    // Those who listen to module completion now hear it from the modules initializer; a subscriber
    // added from here on is not among them.
    static constexpr char kModuleTag = 0, kProgressTag = 0;
    // The callback shares ownership of this copy, so it lasts as long as the callback does, even
    // after the original event is cleared at the end.
    auto present = std::make_shared<engine::Event<ModuleType>>(ModuleInitialized());
    modules->OnModuleInitialized().Add(
        engine::Callback<ModuleType>::Free(&kModuleTag, [present](ModuleType type) { present->Invoke(type); }));
    modules->ModuleInitializationProgress().Add(engine::Callback<float>::Free(
        &kProgressTag, [](float p) { SetCurrentInitializationProgress(0.9f * p + 0.1f); }));

    co_await modules->InitializeAllModules();
    co_await engine::NextFrame{};

    SetCurrentInitializationProgress(1.0f);
    _initObserver->InitCompleted();
    // Set before the event fires, so a handler that calls InvokeAfterInitialize has its action run
    // directly and not added to an event about to be cleared.
    S().isInitialized = true;
    OnInitialized().Invoke();
    OnInitialized().Clear();
    ModuleInitialized().Clear();
}

}  // namespace velkora
