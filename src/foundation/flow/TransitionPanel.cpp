#include "foundation/flow/TransitionPanel.h"

#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "foundation/saves/Saves.h"
#include "platform/Preferences.h"

namespace swarmline {
namespace {

engine::Ref<TransitionPanel>& Current() {
    static engine::Ref<TransitionPanel> instance;
    return instance;
}

/// Progress after one more frame; a zero or negative duration jumps to the end.
float Advance(float t, float time) {
    if (!(time > 0)) return 1;
    return t + engine::Time::Delta() / time;
}

}  // namespace

TransitionPanel* TransitionPanel::Instance() { return Current().Get(); }

void TransitionPanel::OnCreated() {
    if (Current()) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Current() = this;
    _pannel = gameObject().GetComponentInChildren<engine::ui::CanvasGroup>(true);
    engine::GameObject::DontDestroyOnLoad(gameObject());
}

void TransitionPanel::OnDestroyed() {
    if (Current().Get() == this) Current().Reset();
}

float TransitionPanel::Opacity() const {
    engine::ui::CanvasGroup* g = _pannel.Get();
    return g ? g->alpha : 0;
}

void TransitionPanel::SetOpacity(float alpha) {
    if (engine::ui::CanvasGroup* g = _pannel.Get()) {
        g->alpha = alpha;
        g->blocksRaycasts = alpha > 0;  // a visible fade swallows touches
    }
}

void TransitionPanel::Open(float delay, float time, std::function<void()> callback) {
    StartRoutine(FadeIn(delay, time, std::move(callback)));
}

void TransitionPanel::Close(float delay, float time, std::function<void()> callback) {
    StartRoutine(FadeOut(delay, time, std::move(callback)));
}

engine::Routine TransitionPanel::FadeIn(float delay, float time, std::function<void()> callback) {
    if (delay > 0) co_await engine::Seconds{delay};
    float t = 0;
    SetOpacity(ease.Evaluate(0));
    co_await engine::EndOfFrame{};
    for (;;) {
        t = Advance(t, time);
        if (t >= 1) break;
        SetOpacity(ease.Evaluate(t));
        co_await engine::EndOfFrame{};
    }
    SetOpacity(1);
    if (callback) callback();
    co_await engine::NextFrame{};
    engine::Assets::UnloadUnused();  // what the left scene held and nobody holds now
}

engine::Routine TransitionPanel::FadeOut(float delay, float time, std::function<void()> callback) {
    if (Opacity() == 0) co_return;
    if (delay > 0) co_await engine::Seconds{delay};
    float t = 0;
    SetOpacity(1 - ease.Evaluate(0));
    co_await engine::EndOfFrame{};
    for (;;) {
        t = Advance(t, time);
        if (t >= 1) break;
        SetOpacity(1 - ease.Evaluate(t));
        co_await engine::EndOfFrame{};
    }
    SetOpacity(0);
    if (callback) callback();
}

void LoadAsyncScene::OnStart() { StartRoutine(Load()); }

engine::Routine LoadAsyncScene::Load() {
    if (waitForSdk) {
        // A player who accepted the terms in an earlier version is not asked again by the SDK.
        if (Saves::PrivacyPolicy().Value() > 0) platform::Prefs().SetInt("VelkoraGDPR", 1);
        while (!(sdkReady && sdkReady())) co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
    std::shared_ptr<engine::AsyncLoad> load = engine::SceneManager::LoadAsync(scene);
    while (load && !load->IsDone()) co_await engine::NextFrame{};
}

}  // namespace swarmline
