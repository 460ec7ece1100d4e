#pragma once
// One-shot delayed actions and per-frame tests for code that is not a component. Each is driven by a
// hidden UpdateHook on a scene object of its own in the scene it is bound to, so unloading that scene
// cancels it. Timers may carry a name so that callers can cancel the pending ones by name.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Scene;
}

namespace swarmline {

/// Calls OnUpdate every frame while set.
class UpdateHook final : public engine::Component {
public:
    static constexpr const char* kTypeName = "UpdateHook";
    std::function<void()> OnUpdate;

private:
    void OnFrame() override {
        if (OnUpdate) OnUpdate();
    }
};

class FunctionTimer : public std::enable_shared_from_this<FunctionTimer> {
public:
    static std::shared_ptr<FunctionTimer> Create(engine::Scene& scene, std::function<void()> action, float timer);
    static std::shared_ptr<FunctionTimer> Create(engine::Scene& scene, std::function<void()> action, float timer,
                                                 std::string functionName);
    /// Counts `timer` seconds (real ones when useUnscaledDeltaTime) and then runs the action once.
    /// With stopAllWithSameName the pending timers of that name are cancelled first.
    static std::shared_ptr<FunctionTimer> Create(engine::Scene& scene, std::function<void()> action, float timer,
                                                 std::string functionName, bool useUnscaledDeltaTime,
                                                 bool stopAllWithSameName);

    /// Cancels every pending timer of that name without running it.
    static void StopAllTimersWithName(const std::string& functionName);
    /// Cancels the earliest created pending timer of that name.
    static void StopFirstTimerWithName(const std::string& functionName);
    /// Pending timers in creation order (valid registry only).
    static int PendingCount();

    engine::GameObject* RootObject() const;
    const std::string& FunctionName() const { return _functionName; }
    float Remaining() const { return _timer; }
    /// False once it has fired or been cancelled.
    bool Pending() const { return !_ended; }

private:
    FunctionTimer() = default;
    void Step();
    void End();

    engine::Ref<engine::GameObject> _root;
    float _timer = 0;
    std::string _functionName;
    bool _useUnscaledDeltaTime = false;
    bool _ended = false;
    std::function<void()> _action;
};

class FunctionUpdater : public std::enable_shared_from_this<FunctionUpdater> {
public:
    static std::shared_ptr<FunctionUpdater> Create(engine::Scene& scene, std::function<bool()> updateFunc);
    /// Calls updateFunc every frame while active, until it returns true.
    static std::shared_ptr<FunctionUpdater> Create(engine::Scene& scene, std::function<bool()> updateFunc,
                                                   std::string functionName, bool active, bool stopAllWithSameName);
    static void StopAllUpdatersWithName(const std::string& functionName);
    static int LiveCount();

    void DestroySelf();
    void SetActive(bool active) { _active = active; }
    bool Live() const { return !_ended; }
    engine::GameObject* RootObject() const;
    const std::string& FunctionName() const { return _functionName; }

private:
    FunctionUpdater() = default;
    void Step();

    engine::Ref<engine::GameObject> _root;
    std::string _functionName;
    bool _active = true;
    bool _ended = false;
    std::function<bool()> _updateFunc;
};

}  // namespace swarmline
