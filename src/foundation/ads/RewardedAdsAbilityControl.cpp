/*
 * Drives a rewarded-ad button from three sources: enabling, which starts it as unavailable and
 * asks the adapter one frame later; OnFrame, which asks again at intervals; and a click, which
 * blocks it for TIME_BLOCK. All three go through ActualizeVisuals, which switches the button,
 * icon, spinner, listed objects and animator together. The choice of icon sprite is separate and
 * follows the no-ads purchase value.
 */
#include "foundation/ads/RewardedAdsAbilityControl.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/ads/VideoAdvertisingAdapter.h"
#include "foundation/saves/Saves.h"

namespace swarmline {

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}
}  // namespace

void RewardedAdsAbilityControl::OnEnabled() {
    // Read afresh, since changes made while disabled went unheard.
    RefreshIcon(Saves::PurchaseNoAds().Value());
    Saves::PurchaseNoAds().OnChanged.Add(this, &RewardedAdsAbilityControl::OnNoAdsChanged);
    _skipUpdatesLeft = SkipUpdates;
    ActualizeVisuals(false);
    StartRoutine(PollNextFrame());
}

void RewardedAdsAbilityControl::OnDisabled() {
    // Pairs with the Add in OnEnabled; without it, enabling again would add the listener a second
    // time.
    Saves::PurchaseNoAds().OnChanged.Remove(this, &RewardedAdsAbilityControl::OnNoAdsChanged);
    _corBloking = {};
}

engine::Routine RewardedAdsAbilityControl::PollNextFrame() {
    co_await engine::NextFrame{};
    _adAvailable = VideoAdvertisingAdapter::IsRewardedVideoAvailable(_placement);
    if (_adAvailable) ActualizeVisuals(true);
}

void RewardedAdsAbilityControl::OnNoAdsChanged(int value) { RefreshIcon(value); }

void RewardedAdsAbilityControl::RefreshIcon(int noAds) {
    if (engine::ui::Image* icon = _adsIcon.Get()) icon->sprite = noAds == 1 ? _iconNoAds : _iconAds;
}

void RewardedAdsAbilityControl::OnFrame() {
    if (engine::GameObject* spinner = _indicator.Get(); spinner && spinner->ActiveSelf()) {
        _rotationEuler.z += kSpinDegreesPerSecond * engine::Time::Delta();
        spinner->transform().SetLocalEuler(_rotationEuler);
    }
    --_skipUpdatesLeft;
    // From 60 the counter drops below zero on the 61st frame. It also counts during a block, so a
    // poll that fell due meanwhile comes right after it.
    if (_skipUpdatesLeft >= 0 || _corBloking.Running()) return;
    _skipUpdatesLeft = SkipUpdates;
    const bool available = VideoAdvertisingAdapter::IsRewardedVideoAvailable(_placement);
    // Acting on changes alone keeps the animator's trigger from being set again at every poll.
    if (available != _adAvailable) {
        _adAvailable = available;
        ActualizeVisuals(available);
    }
}

void RewardedAdsAbilityControl::ClickHandler() {
    if (_corBloking.Running() || !gameObject().ActiveInHierarchy()) return;
    _corBloking = StartRoutine(Block());
}

engine::Routine RewardedAdsAbilityControl::Block() {
    ActualizeVisuals(false);
    co_await engine::Seconds{TIME_BLOCK};
    ActualizeVisuals(VideoAdvertisingAdapter::IsRewardedVideoAvailable(_placement));
}

void RewardedAdsAbilityControl::ActualizeVisuals(bool available) {
    if (engine::ui::Button* b = button.Get()) b->interactable = available;
    if (engine::ui::Image* icon = _adsIcon.Get()) icon->gameObject().SetActive(available);
    SetActive(_indicator, !available);
    for (const auto& o : _adsHide) SetActive(o, !available);
    for (const auto& o : _adsShow) SetActive(o, available);
    SetActive(_glossFX, available);
    if (engine::Animator* a = _animator.Get()) a->SetTrigger(available ? "Play" : "Stop");
    // Both sprites must be set, or the button's image is left alone.
    if (_spriteHideBtn && _spriteShowBtn)
        if (auto* image = gameObject().GetComponent<engine::ui::Image>())
            image->sprite = available ? *_spriteShowBtn : *_spriteHideBtn;
}

}  // namespace swarmline
