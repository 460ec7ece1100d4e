/*
 * Declares the types that take the SDK from installation to a report of how long the start took.
 * An installer receives the locator, sets up its module's services and goes to the modules
 * initializer as an IModuleInitializer, filed under its ModuleType. Results travel by events, not
 * return values: a service raises one event when its start begins and another with its status;
 * ServicesInitializer has a handler for the status, the observer for both. Services and installers
 * are held by shared_ptr, while locators are raw pointers that have to outlive their users.
 */
#pragma once
// How SDK modules and services start: module installers hand themselves to the modules initializer,
// which initialises the modules one after another in ModuleType order; inside a module a services
// initializer starts its services by priority, one per frame; the init observer records timings.
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Routine.h"
#include "sdk/core/ServiceLocator.h"

namespace velkora {

class ILogger;

/// A handler for an SDK event from a plain function object; `tag` identifies it for removal.
template <class... A, class F>
engine::Callback<A...> Handler(const void* tag, F&& f) {
    return engine::Callback<A...>::Free(tag, std::forward<F>(f));
}
/// The identity of every handler made with Handler(tag, ...), for removal.
inline engine::HandlerKey HandlerKeyOf(const void* tag) {
    engine::HandlerKey key;
    // Copies the bytes of the pointer itself, not what it points to, so the key follows the tag's
    // address alone: equal objects at different addresses give different keys. The pointer has to
    // fit into key.method.
    std::memcpy(key.method, &tag, sizeof tag);
    return key;
}

// The numbers are more than labels: ModulesInitializer keys its map by this type, so renumbering
// an entry moves its module to another place in the start.
enum class ModuleType {
    Core = 0,
    WebGl = 1,
    PrivacyPolicy = 2,
    Att = 3,
    Analytics = 4,
    RemoteConfig = 5,
    Advertising = 6,
    Hub = 7,
    Debug = 8,
    InAppPurchasing = 9,
    CrossPromo = 10,
    FacebookAdsAdapter = 11,
    AppLovin = 12,
    AdMob = 13,
    GameAnalytics = 14,
    GameAnalyticsRemoteConfig = 15,
    Orvanta = 16,
    Firebase = 17,
    FirebaseCrashlytics = 18,
    FirebaseRemoteConfig = 19,
    AppsFlyer = 20,
    AppsFlyerPurchaseConnector = 21,
    AppMetrica = 22,
    Facebook = 23,
    AnrChecker = 24,
    BuildPlugin = 25,
    WebPresenter = 26,
};
std::string_view ModuleTypeName(ModuleType type);

enum class InitializationStatus { None = 0, Success = 1, Failed = 2, Warning = 3 };
std::string_view InitializationStatusName(InitializationStatus status);

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual engine::Event<IInitializable&>& OnServiceInitializationStart() = 0;
    virtual engine::Event<IInitializable&, InitializationStatus>& OnServiceInitialized() = 0;
    virtual int Priority() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Initialize(bool isTrackingEnabled) = 0;
    virtual std::string_view TypeName() const = 0;
};

/// Base of services that start asynchronously and report a status once.
class AbstractInitializable : public IInitializable {
public:
    engine::Event<IInitializable&>& OnServiceInitializationStart() override { return _onStart; }
    engine::Event<IInitializable&, InitializationStatus>& OnServiceInitialized() override { return _onInitialized; }
    bool IsInitialized() const override { return _isInitialized; }
    // Zero is the middle place: with higher priorities starting first, an override returning 5
    // goes ahead of the services that keep this default and one returning -5 goes after them.
    int Priority() const override { return 0; }
    /// Raises the start event; derived services report through InvokeOnServiceInitialized.
    void Initialize(bool isTrackingEnabled) override;

protected:
    virtual void OnInitialized() {}
    /// Every reported status, before OnInitialized.
    virtual void OnStatusReported(InitializationStatus) {}
    /// Raises the result; only Success marks the service initialised and calls OnInitialized.
    void InvokeOnServiceInitialized(InitializationStatus status);

private:
    engine::Event<IInitializable&> _onStart;
    engine::Event<IInitializable&, InitializationStatus> _onInitialized;
    bool _isInitialized = false;
};

/// Starts a set of services, highest priority first (ties by type name), one per frame.
class ServicesInitializer {
public:
    virtual ~ServicesInitializer();
    engine::Event<InitializationStatus> OnInitialized;
    bool IsInitialized() const { return _isInitialized; }
    // Takes the list by value because the work runs on over later frames, when a caller's own
    // vector may have changed or gone. The shared_ptr entries keep the services alive meanwhile.
    engine::Routine Initialize(std::vector<std::shared_ptr<IInitializable>> services, bool isTrackingEnabled);
    const std::vector<std::shared_ptr<IInitializable>>& AvailableServices() const { return _availableServices; }

protected:
    virtual void BeforeInitializationCallback(InitializationStatus) {}
    virtual void AfterInitializationCallback(InitializationStatus) {}

private:
    void ServiceOnServiceInitialized(IInitializable& service, InitializationStatus status);
    void Finish(InitializationStatus status);

    std::vector<std::shared_ptr<IInitializable>> _availableServices;
    std::vector<std::shared_ptr<IInitializable>> _initializingServices;
    bool _isAnyServiceInitializationFailed = false;
    bool _isInitialized = false;
};

class IModuleInitializer {
public:
    virtual ~IModuleInitializer() = default;
    virtual bool IsInitialized() const = 0;
    virtual ModuleType Module() const = 0;
    virtual engine::Routine Initialize() = 0;
    virtual void PostInitialize() = 0;
};

class IModulesInitializer {
public:
    virtual ~IModulesInitializer() = default;
    virtual engine::Event<ModuleType>& OnModuleInitialized() = 0;
    virtual engine::Event<float>& ModuleInitializationProgress() = 0;
    virtual void AddInitializer(std::shared_ptr<IModuleInitializer> initializer) = 0;
    virtual engine::Routine InitializeAllModules() = 0;
    virtual bool IsModuleInitialized(ModuleType moduleType) const = 0;
    virtual bool TrySetModuleActive(ModuleType moduleType, bool isActive) = 0;
};

class ModulesInitializer final : public IModulesInitializer, public IResolvable {
public:
    static constexpr std::string_view kTypeName = "ModulesInitializer";
    engine::Event<ModuleType>& OnModuleInitialized() override { return _onModuleInitialized; }
    engine::Event<float>& ModuleInitializationProgress() override { return _progress; }
    void AddInitializer(std::shared_ptr<IModuleInitializer> initializer) override;
    engine::Routine InitializeAllModules() override;
    bool IsModuleInitialized(ModuleType moduleType) const override;
    bool TrySetModuleActive(ModuleType moduleType, bool isActive) override;
    void ResolveDependencies(IServiceLocator& serviceLocator) override;

private:
    bool IsModuleNeedInitialization(ModuleType type) const;

    std::map<ModuleType, bool> _modulesActivity;
    // A map has room for one initializer per type, so a module cannot be listed twice. Adding
    // Analytics (4), Core (0) and Att (3) in that order still walks them as Core, Att, Analytics.
    std::map<ModuleType, std::shared_ptr<IModuleInitializer>> _modulesInitializers;  ///< Sorted by type.
    bool _isInitialized = false;
    IServiceLocator* _serviceLocator = nullptr;
    engine::Event<ModuleType> _onModuleInitialized;
    engine::Event<float> _progress;
};

/// Base of installers: keeps the locator handed to Install and calls the derived Install().
class AbstractServiceInstaller : public IServiceInstaller {
public:
    void Install(IServiceLocator& serviceLocator) final {
        // Stored before the call below, because a derived Install() reaches the locator through
        // ServiceLocator(); in the other order a first install would find the pointer still null.
        // As this overload is final, a derived class cannot skip the storing.
        _serviceLocator = &serviceLocator;
        Install();
    }
    IServiceLocator& ServiceLocator() const;

protected:
    virtual void Install() = 0;

private:
    IServiceLocator* _serviceLocator = nullptr;
};

/// Base of a module: installs its services, then registers with the modules initializer.
class AbstractModuleInstaller : public AbstractServiceInstaller,
                                public IModuleInitializer,
                                public std::enable_shared_from_this<AbstractModuleInstaller> {
public:
    InstallerPriority Priority() const override { return InstallerPriority::Module; }
    bool IsInitialized() const override { return _isInitialized; }
    void PostInitialize() override {}

protected:
    // By C++ name lookup this also hides Install(IServiceLocator&) here, so outside callers go
    // through a base such as IServiceInstaller. The modules initializer takes a shared_ptr, and
    // shared_from_this can give one only if a shared_ptr already owns the installer; otherwise it
    // throws std::bad_weak_ptr.
    void Install() override;
    virtual void InstallModule() = 0;
    virtual bool IsModuleNeedToBeInstalled() { return true; }
    // One way only: the flag is private and nothing in this class lowers it, so a derived module
    // can report itself ready but not take that back.
    void SetInitialized() { _isInitialized = true; }

private:
    bool _isInitialized = false;
};

struct TimeRecord {
    bool IsUserDependent = false;
    std::string Name;
    float Time = 0;
};

struct ModuleInfo {
    std::string Name;  ///< The module type's name followed by "Module".
    float InitTime = 0;
    std::vector<TimeRecord> Records;
    float UserDependentTime() const;
};

// Implemented both by the running InitObserver, whose figures may still change, and by
// VelkoraInitInfo, which holds its own. ModuleInfos returns a reference into the implementing
// object, so a handler that wants the figures later has to copy the map.
class IVelkoraInitInfo {
public:
    virtual ~IVelkoraInitInfo() = default;
    virtual float TimeSinceStartup() const = 0;
    virtual float InitTime() const = 0;
    virtual const std::map<ModuleType, ModuleInfo>& ModuleInfos() const = 0;
};

/// The timings of one start, as they stood when it completed.
class VelkoraInitInfo final : public IVelkoraInitInfo {
public:
    // Taking the map by value and moving it in gives the snapshot its own storage: a caller
    // passing its live map pays one copy, and later changes there do not show up here.
    VelkoraInitInfo(float timeSinceStartup, float initTime, std::map<ModuleType, ModuleInfo> moduleInfos)
        : _timeSinceStartup(timeSinceStartup), _initTime(initTime), _moduleInfos(std::move(moduleInfos)) {}
    float TimeSinceStartup() const override { return _timeSinceStartup; }
    float InitTime() const override { return _initTime; }
    const std::map<ModuleType, ModuleInfo>& ModuleInfos() const override { return _moduleInfos; }

private:
    float _timeSinceStartup, _initTime;
    std::map<ModuleType, ModuleInfo> _moduleInfos;
};

class IInitObserver {
public:
    virtual ~IInitObserver() = default;
    virtual engine::Event<const IVelkoraInitInfo&>& OnInitDataReady() = 0;
    virtual float CurrentTime() const = 0;  ///< Seconds since InitStarted.
    virtual void InitStarted() = 0;
    virtual void InitCompleted() = 0;
    virtual void SetModuleUnitInitTime(ModuleType moduleType, std::string_view name, float startTime,
                                       bool isUserDependent) = 0;
    virtual void SetModuleInitTime(ModuleType moduleType, float startTime) = 0;
    // Call it before the service's Initialize, which raises the start event; a later subscription
    // would miss the moment timing begins.
    virtual void SubscribeToInitializer(IInitializable& initializable, ModuleType moduleType,
                                        std::string_view serviceName) = 0;
};

class InitObserver final : public IInitObserver, public IVelkoraInitInfo {
public:
    static constexpr std::string_view kTypeName = "InitObserver";
    ~InitObserver() override;
    engine::Event<const IVelkoraInitInfo&>& OnInitDataReady() override { return _onInitDataReady; }
    float CurrentTime() const override;
    void InitStarted() override;
    void InitCompleted() override;
    void SetModuleUnitInitTime(ModuleType moduleType, std::string_view name, float startTime,
                               bool isUserDependent) override;
    void SetModuleInitTime(ModuleType moduleType, float startTime) override;
    void SubscribeToInitializer(IInitializable& initializable, ModuleType moduleType,
                                std::string_view serviceName) override;

    // Kept as a double and narrowed only on reading. Near 20000 seconds neighbouring floats lie
    // about 0.002 apart, so arithmetic done in float would lose milliseconds that the double
    // retains.
    float TimeSinceStartup() const override { return static_cast<float>(_timeSinceStartup); }
    float InitTime() const override { return _initTime; }
    const std::map<ModuleType, ModuleInfo>& ModuleInfos() const override { return _moduleInfos; }

private:
    // The events bring only the service and a status, so the name and module given to
    // SubscribeToInitializer, and the time noted at the start, have to wait here for the result.
    struct InitializerInfo {
        std::string Name;
        float InitStartTime = 0;
        ModuleType Module = ModuleType::Core;
    };
    ModuleInfo& InfoOf(ModuleType type);
    void OnStart(IInitializable& service);
    void OnResult(IInitializable& service, InitializationStatus status);

    std::map<ModuleType, ModuleInfo> _moduleInfos;
    // Keyed by address, which does not keep the service alive. An entry fits only as long as the
    // object stays where it is, and subscribing one service twice leads to the same key.
    std::map<const IInitializable*, InitializerInfo> _initializers;  ///< Looked up only, never iterated.
    double _timeSinceStartup = 0;
    float _initTime = 0;
    engine::Event<const IVelkoraInitInfo&> _onInitDataReady;
};

}  // namespace velkora
