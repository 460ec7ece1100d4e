#pragma once
// The components that the SDK attaches to its host object: main-thread dispatch, app events, a routine
// runner for services that are not components, screen and reachability watchers, and the fallback
// web presenter.
#include <functional>
#include <mutex>
#include <string_view>
#include <thread>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "sdk/core/Velkora.h"

namespace engine {
class Transform;
}

namespace velkora {

/// Runs actions queued from any thread on the main thread at the start of the next frame.
class MainThreadDispatcher final : public engine::Component {
public:
    static constexpr const char* kTypeName = "MainThreadDispatcher";
    MainThreadDispatcher();
    /// Safe from any thread.
    void Enqueue(std::function<void()> action);
    /// Whether the caller runs on the thread that created the dispatcher (the engine's).
    bool IsMainThread() const { return std::this_thread::get_id() == _mainThread; }

private:
    std::thread::id _mainThread;
};

class IAppEventsDispatcher {
public:
    virtual ~IAppEventsDispatcher() = default;
    virtual engine::Event<bool>& OnPause() = 0;
    virtual engine::Event<bool>& OnFocus() = 0;
    virtual engine::Event<>& OnDispatcherDestroy() = 0;
    virtual bool IsPaused() const = 0;
    virtual bool IsFocused() const = 0;
};

class AppEventsDispatcher final : public engine::Component, public IAppEventsDispatcher {
public:
    static constexpr const char* kTypeName = "AppEventsDispatcher";
    engine::Event<bool>& OnPause() override { return _onPause; }
    engine::Event<bool>& OnFocus() override { return _onFocus; }
    engine::Event<>& OnDispatcherDestroy() override { return _onDestroy; }
    bool IsPaused() const override { return _paused; }
    bool IsFocused() const override { return _focused; }

private:
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroyed() override { _onDestroy.Invoke(); }

    engine::Event<bool> _onPause, _onFocus;
    engine::Event<> _onDestroy;
    bool _paused = false;
    bool _focused = true;
};

class IRoutineRunner {
public:
    virtual ~IRoutineRunner() = default;
    virtual engine::RoutineHandle Run(engine::Routine routine) = 0;
    /// Runs the action after `delay` real seconds.
    virtual engine::RoutineHandle Run(double delay, std::function<void()> action) = 0;
    virtual void Stop(engine::RoutineHandle& routine) = 0;
};

class RoutineRunner final : public engine::Component, public IRoutineRunner {
public:
    static constexpr const char* kTypeName = "RoutineRunner";
    engine::RoutineHandle Run(engine::Routine routine) override { return StartRoutine(std::move(routine)); }
    engine::RoutineHandle Run(double delay, std::function<void()> action) override;
    void Stop(engine::RoutineHandle& routine) override { StopRoutine(routine); }

private:
    engine::Routine Delayed(double delay, std::function<void()> action);
};

enum class ScreenOrientation { Portrait, Landscape };

class IScreenOrientationService {
public:
    virtual ~IScreenOrientationService() = default;
    virtual engine::Event<ScreenOrientation>& OnOrientationChanged() = 0;
    virtual engine::Event<int, int>& OnScreenSizeChanged() = 0;
    virtual engine::Event<float>& AspectChanged() = 0;
    virtual ScreenOrientation Orientation() const = 0;
};

/// Watches the window once per frame, after the frame's update.
class ScreenOrientationService final : public engine::Component, public IScreenOrientationService {
public:
    static constexpr const char* kTypeName = "ScreenOrientationService";
    engine::Event<ScreenOrientation>& OnOrientationChanged() override { return _orientationChanged; }
    engine::Event<int, int>& OnScreenSizeChanged() override { return _sizeChanged; }
    engine::Event<float>& AspectChanged() override { return _aspectChanged; }
    ScreenOrientation Orientation() const override { return _orientation; }

private:
    void OnCreated() override;
    void OnLateFrame() override;

    int _width = 0, _height = 0;
    ScreenOrientation _orientation = ScreenOrientation::Portrait;
    engine::Event<ScreenOrientation> _orientationChanged;
    engine::Event<int, int> _sizeChanged;
    engine::Event<float> _aspectChanged;
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class IInternetReachabilityService {
public:
    virtual ~IInternetReachabilityService() = default;
    virtual engine::Event<NetworkReachability>& InternetReachabilityChanged() = 0;
    virtual NetworkReachability Reachability() const = 0;
};

/// Checks reachability each frame. The desktop's outside services are local stand-ins that always
/// answer, so the default probe reports the local network; a test or the composition root may replace it.
class InternetReachabilityService final : public engine::Component, public IInternetReachabilityService {
public:
    static constexpr const char* kTypeName = "InternetReachabilityService";
    engine::Event<NetworkReachability>& InternetReachabilityChanged() override { return _changed; }
    NetworkReachability Reachability() const override { return _current; }
    static void SetProbe(std::function<NetworkReachability()> probe);

private:
    void OnCreated() override;
    void OnFrame() override;

    NetworkReachability _current = NetworkReachability::ReachableViaLocalAreaNetwork;
    engine::Event<NetworkReachability> _changed;
};

/// Opens a URL with the platform's handler. Only http and https are handed over, never anything a
/// shell could run.
class NativeWebPresenter final : public engine::Component, public IWebPresenter {
public:
    static constexpr const char* kTypeName = "NativeWebPresenter";
    void Show(std::string_view url) override;
    /// The platform's URL handler (set by the composition root).
    static void SetUrlOpener(std::function<void(std::string_view)> opener);
};

/// Placed in the first scene: starts the SDK when that scene starts.
class VelkoraBootstrap final : public engine::Component {
public:
    static constexpr const char* kTypeName = "VelkoraBootstrap";

private:
    void OnStart() override { Velkora::Initialize(); }
};

/// Object templates by name, for SDK modules that build their own objects.
namespace ResourcesUtility {
/// Instantiates the named template under `parent` with the template's name; none, with an error that
/// names the path, when there is no such template.
engine::GameObject* LoadAndInstantiateTemplate(std::string_view path, engine::Transform* parent = nullptr);
}  // namespace ResourcesUtility

/// Background and foreground, and real time since start-up without time spent in the background.
class AppState {
public:
    static void Initialize(engine::GameObject& root);
    static engine::Event<>& OnBackground();
    static engine::Event<>& OnForeground();
    static double RealTimeSinceStartupWithoutBackground();
};

}  // namespace velkora
