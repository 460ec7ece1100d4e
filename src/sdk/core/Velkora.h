#pragma once
// The SDK's static root: initialised flag and events, configuration, logger and the service locator.
// One call, Velkora::Initialize(), starts the whole SDK as a routine over the following frames.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Callback.h"
#include "engine/core/Routine.h"
#include "sdk/core/Initialization.h"
#include "sdk/core/Logger.h"
#include "sdk/core/ServiceLocator.h"
#include "sdk/core/Settings.h"

namespace engine {
class GameObject;
}

namespace velkora {

/// An empty holder that modules attach their configuration to.
class Configuration {
public:
    static constexpr std::string_view kTypeName = "Configuration";
};

class IUserIdStorage {
public:
    virtual ~IUserIdStorage() = default;
    /// The id a service gave this user ("AppsFlyer", "Firebase", ...), or empty text.
    virtual std::string GetUserId(std::string_view service) const = 0;
    virtual engine::Event<std::string_view, std::string_view>& UserIdChanged() = 0;
};

class IUserIdStorageSetter {
public:
    virtual ~IUserIdStorageSetter() = default;
    virtual void SetUserId(std::string_view service, std::string_view id) = 0;
    void SetFirebaseId(std::string_view id) { SetUserId("Firebase", id); }
    void SetAppsFlyerId(std::string_view id) { SetUserId("AppsFlyer", id); }
};

class UserIdStorage final : public IUserIdStorage, public IUserIdStorageSetter {
public:
    static constexpr std::string_view kTypeName = "UserIdStorage";
    std::string GetUserId(std::string_view service) const override;
    engine::Event<std::string_view, std::string_view>& UserIdChanged() override { return _changed; }
    void SetUserId(std::string_view service, std::string_view id) override;

private:
    std::vector<std::pair<std::string, std::string>> _ids;
    engine::Event<std::string_view, std::string_view> _changed;
};

class IWebPresenter {
public:
    virtual ~IWebPresenter() = default;
    virtual void Show(std::string_view url) = 0;
};

class InitObserver;

class Velkora {
public:
    static constexpr std::string_view kTypeName = "Velkora";
    static constexpr std::string_view SDK_VERSION = "3.3.0";
    static constexpr float INITIALIZATION_PROGRESS_BEFORE_MODULES_INIT = 0.1f;

    /// False until start-up completes; then true for the rest of the process.
    static bool IsInitialized();
    /// One-shot events: their subscribers are dropped once raised.
    static engine::Event<>& OnInitializationStarted();
    static engine::Event<>& OnInitialized();
    static engine::Event<float>& InitializationProgress();
    static engine::Event<ModuleType>& ModuleInitialized();
    /// The SDK's settings container.
    static const velkora::Settings& Settings() { return velkora::Settings::Instance(); }
    static float CurrentInitializationProgress();
    static void SetCurrentInitializationProgress(float progress);

    static Configuration& GetConfiguration();
    static IServiceLocator& ServiceLocator();
    static ILogger& Logger();
    /// The SDK's host object "Velkora", kept across scene loads.
    static engine::GameObject& RootObject();
    static IUserIdStorage& UserIdStorage();
    static std::shared_ptr<IWebPresenter> WebPresenter();
    static std::shared_ptr<IModulesInitializer> ModulesInitializer();
    static Velkora& Instance();

    /// Starts start-up and returns at once; a second call warns and starts nothing.
    static void Initialize();
    /// The same start-up as a routine a caller can wait on.
    static engine::Routine InitializeEnumerator();
    /// Runs the action at once when initialised, else when start-up ends.
    static void InvokeAfterInitialize(std::function<void()> action);

    Velkora(const Velkora&) = delete;

private:
    Velkora();
    engine::Routine InitializeInternal();

    std::shared_ptr<InitObserver> _initObserver;
    float _initializationStartTime = 0;
    bool _isInitializationInvoked = false;
};

}  // namespace velkora
