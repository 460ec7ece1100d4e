/*
 * Turns host callbacks and per-frame polling into events for the rest of the SDK. Pause and focus
 * calls are stored and re-raised by AppEventsDispatcher, and AppState listens to its pause event
 * to tell background time from foreground time. Window size and reachability are polled instead: a
 * baseline is taken in OnCreated, and later frames raise events when the value differs from it.
 * The reachability probe and the URL opener are process-wide functions supplied from outside.
 */
#include "sdk/core/HostComponents.h"

#include <fmt/core.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Screen.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

namespace velkora {

MainThreadDispatcher::MainThreadDispatcher() : _mainThread(std::this_thread::get_id()) {}

// An empty action is dropped here, because calling an empty std::function later would throw far
// from the code that queued it.
void MainThreadDispatcher::Enqueue(std::function<void()> action) {
    if (!action) return;
    engine::Engine::Post(std::move(action));
}

void AppEventsDispatcher::OnApplicationPause(bool paused) {
    // Stored before the event, so a handler that reads IsPaused() sees the new state.
    _paused = paused;
    _onPause.Invoke(paused);
}

void AppEventsDispatcher::OnApplicationFocus(bool focused) {
    _focused = focused;
    _onFocus.Invoke(focused);
}

engine::RoutineHandle RoutineRunner::Run(double delay, std::function<void()> action) {
    return StartRoutine(Delayed(delay, std::move(action)));
}

// The parameters are taken by value so that they live in the coroutine frame; references could
// dangle once the wait suspends it.
engine::Routine RoutineRunner::Delayed(double delay, std::function<void()> action) {
    co_await engine::RealSeconds{delay};
    if (action) action();
}

void ScreenOrientationService::OnCreated() {
    _width = engine::Screen::WindowWidth();
    _height = engine::Screen::WindowHeight();
    // A square window counts as portrait.
    _orientation = _width > _height ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
}

// One resize can raise up to three events, in the order size, aspect, orientation. Going from
// 1920x1080 to 1280x720 raises the size event alone, as the ratio is unchanged; 1080x1920 raises
// the three. A size or aspect handler that reads Orientation() still gets the previous value.
void ScreenOrientationService::OnLateFrame() {
    int w = engine::Screen::WindowWidth(), h = engine::Screen::WindowHeight();
    if (w == _width && h == _height) return;
    // Must be computed before the fields are overwritten. Zero height gives 0, since 0/0 would be
    // NaN, which compares unequal even to itself.
    float oldAspect = _height > 0 ? static_cast<float>(_width) / static_cast<float>(_height) : 0;
    _width = w;
    _height = h;
    _sizeChanged.Invoke(w, h);
    float aspect = h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 0;
    if (aspect != oldAspect) _aspectChanged.Invoke(aspect);
    ScreenOrientation o = w > h ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
    if (o != _orientation) {
        _orientation = o;
        _orientationChanged.Invoke(o);
    }
}

namespace {
std::function<NetworkReachability()>& Probe() {
    static std::function<NetworkReachability()> probe;
    return probe;
}
std::function<void(std::string_view)>& UrlOpener() {
    static std::function<void(std::string_view)> opener;
    return opener;
}
}  // namespace

void InternetReachabilityService::SetProbe(std::function<NetworkReachability()> probe) { Probe() = std::move(probe); }

// Takes the first answer without raising the event; with no probe the field's default stays.
void InternetReachabilityService::OnCreated() {
    if (Probe()) _current = Probe()();
}

void InternetReachabilityService::OnFrame() {
    if (!Probe()) return;
    NetworkReachability now = Probe()();
    if (now == _current) return;
    _current = now;
    _changed.Invoke(now);
}

void NativeWebPresenter::SetUrlOpener(std::function<void(std::string_view)> opener) { UrlOpener() = std::move(opener); }

// The prefix test is case-sensitive, so a scheme in capitals is refused too.
void NativeWebPresenter::Show(std::string_view url) {
    if (!(url.starts_with("https://") || url.starts_with("http://"))) {
        Velkora::Logger().LogWarning(fmt::format("[NativeWebPresenter] Only http and https links open: {}", url));
        return;
    }
    if (!UrlOpener()) {
        Velkora::Logger().LogWarning(fmt::format("[NativeWebPresenter] No URL handler to open {}", url));
        return;
    }
    UrlOpener()(url);
}

engine::GameObject* ResourcesUtility::LoadAndInstantiateTemplate(std::string_view path, engine::Transform* parent) {
    const engine::Template* t = engine::Template::Find(path);
    if (!t) {
        Velkora::Logger().LogError(fmt::format("[ResourcesUtility] No template at {}", path));
        return nullptr;
    }
    engine::GameObject& instance = t->Instantiate(parent);
    instance.SetName(t->Name());
    Velkora::Logger().LogInfo(fmt::format("[ResourcesUtility] Instantiated {}", instance.Name()));
    return &instance;
}

namespace {
struct AppStateData {
    engine::Event<> background, foreground;
    // Real time at which the current background stay began; -1 means the app is in the foreground.
    double backgroundSince = -1;
    double backgroundTotal = 0;
};
AppStateData& AS() {
    static AppStateData data;
    // The static makes the reset hook register once, on first use. A reset also drops the
    // subscribers, not just the times.
    [[maybe_unused]] static const bool reset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { data = {}; });
    return data;
}
constexpr char kAppStateTag = 0;
}  // namespace

// The root must already carry an AppEventsDispatcher; otherwise nothing is subscribed and neither
// event is raised.
void AppState::Initialize(engine::GameObject& root) {
    auto* events = root.GetComponent<AppEventsDispatcher>();
    if (!events) return;
    events->OnPause().Add(engine::Callback<bool>::Free(&kAppStateTag, [](bool paused) {
        AppStateData& s = AS();
        // The sign of backgroundSince filters repeats: a second pause, or a resume without a
        // pause, raises nothing and leaves the total alone.
        if (paused && s.backgroundSince < 0) {
            s.backgroundSince = engine::Time::RealNow();
            s.background.Invoke();
        } else if (!paused && s.backgroundSince >= 0) {
            s.backgroundTotal += engine::Time::RealNow() - s.backgroundSince;
            s.backgroundSince = -1;
            s.foreground.Invoke();
        }
    }));
}

engine::Event<>& AppState::OnBackground() { return AS().background; }
engine::Event<>& AppState::OnForeground() { return AS().foreground; }

double AppState::RealTimeSinceStartupWithoutBackground() {
    const AppStateData& s = AS();
    double now = engine::Time::RealNow();
    // Includes a stay still in progress, so the result stands still in the background. With now
    // 100, total 15 and a pause since 90, away is 25 and the result 75.
    double away = s.backgroundTotal + (s.backgroundSince >= 0 ? now - s.backgroundSince : 0);
    return now - away;
}

}  // namespace velkora
