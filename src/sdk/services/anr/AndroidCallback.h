#pragma once
// The bridge over which the device's hang watchdog calls back into the SDK: a callback object that the
// device side calls with one text or none, and the dispatcher that knows which thread is the main one.
// The device side may call from any thread of its own.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/core/Component.h"

namespace velkora {

/// Holds one callback and invokes it with the arguments the device side passed: a text, or none.
class AndroidCallback {
public:
    using ProxyCallback = std::function<void(std::optional<std::string> text)>;
    AndroidCallback() = default;
    explicit AndroidCallback(ProxyCallback callback) { SetupCallback(std::move(callback)); }
    void SetupCallback(ProxyCallback callback);
    /// Calls the held callback; nothing when none is held.
    void DynamicInvoke(std::optional<std::string> text) const;

private:
    mutable std::mutex _m;
    std::shared_ptr<ProxyCallback> _callback;
};

/// The object the device side calls: with its report text, or with no argument.
class AndroidProxyCallback {
public:
    explicit AndroidProxyCallback(std::shared_ptr<AndroidCallback> callback) : _callback(std::move(callback)) {}
    void call(std::string text) const { _callback->DynamicInvoke(std::move(text)); }
    void call() const { _callback->DynamicInvoke(std::nullopt); }

private:
    std::shared_ptr<AndroidCallback> _callback;
};

/// Records the main thread when it wakes. Callback objects are made through CheckThreadAttach: directly
/// on the main thread, else with the thread attached to the device's runtime for the making (a desktop
/// process has no such runtime, so nothing is attached there).
class AndroidCallbackDispatcher final : public engine::Component {
public:
    static constexpr const char* kTypeName = "AndroidCallbackDispatcher";
    static constexpr std::string_view kObjectName = "ANRChecker - AndroidCallbackDispatcher";

    /// True when no dispatcher exists, when it has recorded no thread, or when `thread` is the recorded one.
    static bool IsMainThread(std::thread::id thread);
    /// Creates, once, an object kept across scene loads that carries the dispatcher.
    static void Initialize();
    template <class F>
    static auto CheckThreadAttach(F&& create) {
        if (IsMainThread(std::this_thread::get_id())) return create();
        AttachCurrentThread();
        struct Detach {
            ~Detach() { DetachCurrentThread(); }
        } detach;
        return create();
    }

private:
    void OnCreated() override;
    void OnDestroyed() override;
    static void AttachCurrentThread() {}
    static void DetachCurrentThread() {}
};

}  // namespace velkora
