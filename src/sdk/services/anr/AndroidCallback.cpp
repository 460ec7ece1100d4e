/*
 * Passes calls from the device side's threads to a replaceable callback, and records which thread
 * is the main one.
 */
#include "sdk/services/anr/AndroidCallback.h"

#include <atomic>

#include "engine/core/GameObject.h"

namespace velkora {

void AndroidCallback::SetupCallback(ProxyCallback callback) {
    std::lock_guard lock(_m);
    // An empty function is stored as null, so DynamicInvoke needs only the pointer test.
    _callback = callback ? std::make_shared<ProxyCallback>(std::move(callback)) : nullptr;
}

void AndroidCallback::DynamicInvoke(std::optional<std::string> text) const {
    std::shared_ptr<ProxyCallback> callback;
    {
        std::lock_guard lock(_m);
        // Only the pointer is copied under the lock. The callback then runs unlocked, so it may
        // call SetupCallback itself, and it stays alive if another thread replaces it meanwhile.
        callback = _callback;
    }
    if (callback) (*callback)(std::move(text));
}

namespace {
// Read from the device side's threads, written on the main thread.
std::atomic<bool> gExists{false};
std::atomic<bool> gRecorded{false};
std::thread::id gMainThread;
engine::Ref<engine::GameObject> gObject;
}  // namespace

bool AndroidCallbackDispatcher::IsMainThread(std::thread::id thread) {
    if (!gExists.load() || !gRecorded.load()) return true;
    return thread == gMainThread;
}

void AndroidCallbackDispatcher::Initialize() {
    if (gObject.Get()) return;
    engine::GameObject& o = engine::GameObject::Create(std::string(kObjectName));
    engine::GameObject::DontDestroyOnLoad(o);
    o.Add<AndroidCallbackDispatcher>();
    gObject = o;
}

void AndroidCallbackDispatcher::OnCreated() {
    // The id is written before the flags: a thread that sees both flags set also sees the recorded
    // id.
    gMainThread = std::this_thread::get_id();
    gRecorded = true;
    gExists = true;
}

void AndroidCallbackDispatcher::OnDestroyed() {
    gExists = false;
    gRecorded = false;
}

}  // namespace velkora
