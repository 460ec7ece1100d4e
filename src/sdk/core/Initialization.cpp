/*
 * Starts SDK modules and their services in a set order, collects their results and measures how
 * long they take. An installer binds its module and registers itself with ModulesInitializer,
 * which later awaits the modules' routines one at a time. ServicesInitializer starts a group of
 * services over successive frames and finishes when the last pending one has reported through
 * InvokeOnServiceInitialized. InitObserver listens to the same start and result events to record
 * durations, so it has to be subscribed before a service starts.
 */
#include "sdk/core/Initialization.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/Time.h"
#include "sdk/core/Velkora.h"

namespace velkora {

namespace {
// Indexed by the numeric value of ModuleType, so the order must match that enum; a name inserted
// in the middle shifts those after it.
constexpr std::string_view kModuleNames[] = {
    "Core",
    "WebGl",
    "PrivacyPolicy",
    "Att",
    "Analytics",
    "RemoteConfig",
    "Advertising",
    "Hub",
    "Debug",
    "InAppPurchasing",
    "CrossPromo",
    "FacebookAdsAdapter",
    "AppLovin",
    "AdMob",
    "GameAnalytics",
    "GameAnalyticsRemoteConfig",
    "Orvanta",
    "Firebase",
    "FirebaseCrashlytics",
    "FirebaseRemoteConfig",
    "AppsFlyer",
    "AppsFlyerPurchaseConnector",
    "AppMetrica",
    "Facebook",
    "AnrChecker",
    "BuildPlugin",
    "WebPresenter",
};
}  // namespace

std::string_view ModuleTypeName(ModuleType type) {
    auto i = static_cast<size_t>(type);
    // A value past the table gives "Unknown" instead of reading out of bounds.
    return i < std::size(kModuleNames) ? kModuleNames[i] : "Unknown";
}

std::string_view InitializationStatusName(InitializationStatus status) {
    switch (status) {
        case InitializationStatus::None:
            return "None";
        case InitializationStatus::Success:
            return "Success";
        case InitializationStatus::Failed:
            return "Failed";
        case InitializationStatus::Warning:
            return "Warning";
    }
    return "None";
}

// ---- AbstractInitializable ----

void AbstractInitializable::Initialize(bool) { _onStart.Invoke(*this); }

// Order matters to listeners: the status hook runs first, then the subscribers, and the
// initialized flag and OnInitialized come last. A subscriber therefore runs before this call has
// set the flag. Failed, Warning and None leave the flag as it was.
void AbstractInitializable::InvokeOnServiceInitialized(InitializationStatus status) {
    OnStatusReported(status);
    _onInitialized.Invoke(*this, status);
    if (status == InitializationStatus::Success) {
        _isInitialized = true;
        OnInitialized();
    }
}

// ---- ServicesInitializer ----

ServicesInitializer::~ServicesInitializer() {
    // The handlers capture a raw this, and the services are shared and may outlive this object, so
    // those still pending must be unsubscribed.
    for (auto& s : _initializingServices) s->OnServiceInitialized().Remove(HandlerKeyOf(this));
}

engine::Routine ServicesInitializer::Initialize(std::vector<std::shared_ptr<IInitializable>> services,
                                                bool isTrackingEnabled) {
    // With nothing to wait for, no service report would ever trigger Finish, so completion is
    // raised here with None. AfterInitializationCallback is not called on this path.
    if (services.empty()) {
        BeforeInitializationCallback(InitializationStatus::None);
        _isInitialized = true;
        OnInitialized.Invoke(InitializationStatus::None);
        co_return;
    }
    std::vector<std::shared_ptr<IInitializable>> added;
    for (auto& s : services) {
        // Skips nulls and services still pending, whether repeated in this list or left from an
        // earlier call. One that has already reported has left the pending list and would be
        // started again.
        if (!s ||
            std::find(_initializingServices.begin(), _initializingServices.end(), s) != _initializingServices.end())
            continue;
        // The whole batch becomes pending before the first start. If the first of three services
        // reports inside its own Initialize, two are still pending and Finish waits for them.
        _initializingServices.push_back(s);
        added.push_back(s);
    }
    // Higher priority first, ties by type name: B with 5, Z with 10 and A with 5 start as Z, A, B.
    // Full ties keep the caller's order.
    std::stable_sort(added.begin(), added.end(), [](const auto& a, const auto& b) {
        if (a->Priority() != b->Priority()) return a->Priority() > b->Priority();
        return a->TypeName() < b->TypeName();
    });
    for (size_t i = 0; i < added.size(); ++i) {
        auto& s = added[i];
        // Subscribed before the start, because a service may report synchronously from Initialize
        // and that result would be lost.
        s->OnServiceInitialized().Add(Handler<IInitializable&, InitializationStatus>(
            this, [this](IInitializable& service, InitializationStatus status) {
                ServiceOnServiceInitialized(service, status);
            }));
        s->Initialize(isTrackingEnabled);
        // Spreads the starts over frames, one service each, with no extra frame after the last. It
        // does not wait for the service's result.
        if (i + 1 < added.size()) co_await engine::NextFrame{};
    }
}

// The first report of any status takes a service off the pending list. Success also makes it
// available and Failed marks the whole run; Warning and None do neither, so they don't hold up
// completion.
void ServicesInitializer::ServiceOnServiceInitialized(IInitializable& service, InitializationStatus status) {
    auto it = std::find_if(_initializingServices.begin(), _initializingServices.end(),
                           [&](const auto& s) { return s.get() == &service; });
    // A second reference, needed because the erase below drops the list's own; it also supplies
    // the shared pointer for the available list.
    std::shared_ptr<IInitializable> owned = it != _initializingServices.end() ? *it : nullptr;
    auto inAvailable = [&] {
        return std::find_if(_availableServices.begin(), _availableServices.end(),
                            [&](const auto& s) { return s.get() == &service; });
    };
    if (status == InitializationStatus::Success) {
        if (owned && inAvailable() == _availableServices.end()) _availableServices.push_back(owned);
    } else if (status == InitializationStatus::Failed) {
        _isAnyServiceInitializationFailed = true;
        Velkora::Logger().LogError(
            fmt::format("Service {} initialized with status {}", service.TypeName(), InitializationStatusName(status)));
        // Applies to a service that succeeded in an earlier run and has now failed.
        if (auto a = inAvailable(); a != _availableServices.end()) _availableServices.erase(a);
    }
    if (it != _initializingServices.end()) {
        service.OnServiceInitialized().Remove(HandlerKeyOf(this));
        _initializingServices.erase(it);
    }
    // One failure decides the total: Success, Warning, Failed ends as Failed, while Success and
    // Warning end as Success. The flag check keeps completion from being raised again when
    // services are added later.
    if (_initializingServices.empty() && !_isInitialized)
        Finish(_isAnyServiceInitializationFailed ? InitializationStatus::Failed : InitializationStatus::Success);
}

// BeforeInitializationCallback runs with the flag still unset; OnInitialized handlers already see
// it set.
void ServicesInitializer::Finish(InitializationStatus status) {
    BeforeInitializationCallback(status);
    _isInitialized = true;
    OnInitialized.Invoke(status);
    AfterInitializationCallback(status);
}

// ---- ModulesInitializer ----

void ModulesInitializer::ResolveDependencies(IServiceLocator& serviceLocator) { _serviceLocator = &serviceLocator; }

// Each refusal logs an error and leaves the map unchanged, so the first initializer registered for
// a module wins.
void ModulesInitializer::AddInitializer(std::shared_ptr<IModuleInitializer> initializer) {
    ILogger& log = Velkora::Logger();
    if (_isInitialized) {
        log.LogError("Cannot add module initializer, when modules already initialized.");
        return;
    }
    if (!initializer) {
        log.LogError("Initializer cannot be null.");
        return;
    }
    if (_modulesInitializers.contains(initializer->Module())) {
        log.LogError(fmt::format("{} initializer already added!", ModuleTypeName(initializer->Module())));
        return;
    }
    // std::move is only a cast here; the pointer is emptied by the assignment itself, after
    // Module() has been read for the key.
    _modulesInitializers[initializer->Module()] = std::move(initializer);
}

// Modules are active by default; just an explicit false from TrySetModuleActive turns one off.
bool ModulesInitializer::IsModuleNeedInitialization(ModuleType type) const {
    auto it = _modulesActivity.find(type);
    return it == _modulesActivity.end() || it->second;
}

engine::Routine ModulesInitializer::InitializeAllModules() {
    if (_isInitialized) co_return;
    IServiceLocator& locator = _serviceLocator ? *_serviceLocator : Velkora::ServiceLocator();
    std::shared_ptr<IInitObserver> observer = locator.Resolve<IInitObserver>();
    // Copy: a module's routine may not add initializers, but it must not invalidate this walk either.
    std::vector<std::shared_ptr<IModuleInitializer>> modules;
    for (auto& [type, init] : _modulesInitializers) modules.push_back(init);
    // Each module's share of the progress; the empty case avoids dividing by zero.
    float step = modules.empty() ? 1.0f : 1.0f / static_cast<float>(modules.size());
    float loaded = 0;
    for (auto& module : modules) {
        // Activity is looked up when the walk reaches the module, so switching off a later one
        // during the run still takes effect.
        if (module->IsInitialized() || !IsModuleNeedInitialization(module->Module())) continue;
        float start = observer ? observer->CurrentTime() : 0;
        Velkora::Logger().LogInfo(fmt::format("{} Module Initialization", ModuleTypeName(module->Module())));
        // The next module doesn't start until this routine has finished, so a slow one delays
        // those after it.
        co_await module->Initialize();
        if (observer) observer->SetModuleInitTime(module->Module(), start);
        loaded += step;
        _progress.Invoke(loaded);
        _onModuleInitialized.Invoke(module->Module());
    }
    // Skipped modules add no step: with four modules and one skipped, progress goes 0.25, 0.5,
    // 0.75 and reaches 1 here. This also covers float rounding.
    _progress.Invoke(1.0f);
    // Runs after the last routine is done, and for skipped modules as well, so PostInitialize
    // can't assume that its own module was initialized.
    for (auto& module : modules) module->PostInitialize();
    _isInitialized = true;
}

bool ModulesInitializer::IsModuleInitialized(ModuleType moduleType) const {
    auto it = _modulesInitializers.find(moduleType);
    return it != _modulesInitializers.end() && it->second->IsInitialized();
}

// Works before the module's initializer is registered, since an unknown module counts as not
// initialized. Once the module is initialized, the setting is refused.
bool ModulesInitializer::TrySetModuleActive(ModuleType moduleType, bool isActive) {
    if (IsModuleInitialized(moduleType)) return false;
    _modulesActivity[moduleType] = isActive;
    return true;
}

// ---- installers ----

IServiceLocator& AbstractServiceInstaller::ServiceLocator() const {
    return _serviceLocator ? *_serviceLocator : Velkora::ServiceLocator();
}

// The module is installed before it is registered, so a missing modules initializer leaves it
// installed but never queued for initialization.
void AbstractModuleInstaller::Install() {
    if (!IsModuleNeedToBeInstalled()) return;
    InstallModule();
    auto initializers = ServiceLocator().Resolve<IModulesInitializer>();
    if (!initializers) {
        Velkora::Logger().LogError(fmt::format("{}: no modules initializer bound", TypeName()));
        return;
    }
    // Installers are handed to the locator as shared objects; one made otherwise stays the caller's.
    std::shared_ptr<AbstractModuleInstaller> self = weak_from_this().lock();
    // The second form shares no ownership: it points to this installer with an empty owner. It
    // still passes AddInitializer's null check, but the caller must keep the installer alive for
    // as long as the initializer uses it.
    initializers->AddInitializer(self ? std::shared_ptr<IModuleInitializer>(self)
                                      : std::shared_ptr<IModuleInitializer>(std::shared_ptr<void>{}, this));
}

// ---- InitObserver ----

float ModuleInfo::UserDependentTime() const {
    // Sums the records flagged as waiting on the user: 0.5 and 0.3 flagged plus 1.2 unflagged
    // gives 0.8.
    float sum = 0;
    for (const TimeRecord& r : Records)
        if (r.IsUserDependent) sum += r.Time;
    return sum;
}

InitObserver::~InitObserver() = default;

// Counted from InitStarted. Start times given to the methods below must come from this clock, as
// they are subtracted from it. Subtracting as doubles before narrowing keeps precision when the
// process has run for long.
float InitObserver::CurrentTime() const { return static_cast<float>(engine::Time::RealNow() - _timeSinceStartup); }

void InitObserver::InitStarted() {
    Velkora::Logger().LogInfo("Start VelkoraSDK initialization");
    _timeSinceStartup = engine::Time::RealNow();
}

void InitObserver::InitCompleted() {
    // Read once, so the log and the reported info carry the same figure.
    _initTime = CurrentTime();
    Velkora::Logger().LogInfo(fmt::format("VelkoraSDK initialization time {}", _initTime));
    // A local that is gone when this method returns; a handler must copy what it wants to keep.
    const VelkoraInitInfo info(TimeSinceStartup(), _initTime, _moduleInfos);
    _onInitDataReady.Invoke(info);
}

ModuleInfo& InitObserver::InfoOf(ModuleType type) {
    // The entry is created on first use, by whichever setter comes first, and named once, for
    // example "CoreModule".
    auto [it, added] = _moduleInfos.try_emplace(type);
    if (added) it->second.Name = std::string(ModuleTypeName(type)) + "Module";
    return it->second;
}

void InitObserver::SetModuleUnitInitTime(ModuleType moduleType, std::string_view name, float startTime,
                                         bool isUserDependent) {
    // A unit started at 1.5 and recorded at 2.25 took 0.75.
    float time = CurrentTime() - startTime;
    ModuleInfo& info = InfoOf(moduleType);
    info.Records.push_back({isUserDependent, std::string(name), time});
    Velkora::Logger().LogInfo(fmt::format("{} time in {} (+{}) {}", name, info.Name, time, CurrentTime()));
}

void InitObserver::SetModuleInitTime(ModuleType moduleType, float startTime) {
    ModuleInfo& info = InfoOf(moduleType);
    info.InitTime = CurrentTime() - startTime;
    Velkora::Logger().LogInfo(fmt::format("{} Initialization time: (+{}) {}", info.Name, info.InitTime, CurrentTime()));
}

void InitObserver::SubscribeToInitializer(IInitializable& initializable, ModuleType moduleType,
                                          std::string_view serviceName) {
    // A repeated call keeps the first name and module and avoids a second start handler.
    if (_initializers.contains(&initializable)) return;
    _initializers[&initializable] = {std::string(serviceName), 0, moduleType};
    initializable.OnServiceInitializationStart().Add(
        Handler<IInitializable&>(this, [this](IInitializable& s) { OnStart(s); }));
}

void InitObserver::OnStart(IInitializable& service) {
    auto it = _initializers.find(&service);
    if (it == _initializers.end()) return;
    it->second.InitStartTime = CurrentTime();
    // The result handler is added at the start event, so a result without a start is not timed.
    service.OnServiceInitialized().Add(Handler<IInitializable&, InitializationStatus>(
        this, [this](IInitializable& s, InitializationStatus status) { OnResult(s, status); }));
}

void InitObserver::OnResult(IInitializable& service, InitializationStatus status) {
    // None is not an outcome, so the timing goes on until another status arrives.
    if (status == InitializationStatus::None) return;
    auto it = _initializers.find(&service);
    if (it == _initializers.end()) return;
    // Copied because the erase below invalidates the iterator, and the values are needed after it.
    InitializerInfo info = it->second;
    service.OnServiceInitialized().Remove(HandlerKeyOf(this));
    service.OnServiceInitializationStart().Remove(HandlerKeyOf(this));
    _initializers.erase(it);
    SetModuleUnitInitTime(info.Module, info.Name, info.InitStartTime, false);
}

}  // namespace velkora
