/*
 * Sells the next building level for diamonds or for a rewarded video. ToChekedBuy redraws the
 * offer and ties the button to one of two clicks; a press or the CLICK_META_BUILD event goes
 * through OnClicked, and a payment ends in ToBuildBuilding, which marks the offer paid and raises
 * OnSelected and OnBuild. A change of the stored diamonds redraws the offer, and _isBuild keeps
 * the button locked through such redraws until OnButtonActivated brings the next one. _videoOpen
 * ties a video's reward to its close, so a close without a reward gives the offer back.
 */
#include "meta/buildings/BuildButtonComponent.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ads/RewardedAdsAbilityControl.h"
#include "foundation/ads/VideoAdvertisingAdapter.h"
#include "foundation/events/EventManager.h"
#include "foundation/saves/Saves.h"
#include "foundation/timers/FunctionTimer.h"
#include "meta/location/Location.h"
#include "meta/location/MetaGame.h"
#include "sdk/core/ads/VelkoraAdvertising.h"

namespace swarmline::meta {
namespace {

void Show(engine::Ref<engine::GameObject>& o, bool shown) {
    if (o && o->ActiveSelf() != shown) o->SetActive(shown);
}

}  // namespace

void BuildButtonComponent::OnCreated() {
    if (!_buttonBuy) _buttonBuy = GetComponent<engine::ui::Button>();
    SetClick(false);
    SetAdControl(false);
}

// The flag set at the end lets OnDestroyed skip the removal for a button that was destroyed before
// it started.
void BuildButtonComponent::OnStart() {
    Saves::Diamond().OnChanged.Add(this, &BuildButtonComponent::Hammer_OnChanged);
    EventManager::StartListening("CLICK_META_BUILD", this, &BuildButtonComponent::OnClickUIBuild);
    velkora::VelkoraAdvertising::OnAdClosed().Add(this, &BuildButtonComponent::OnAdClosed);
    _subscribed = true;
}

void BuildButtonComponent::OnDestroyed() {
    if (!_subscribed) return;
    Saves::Diamond().OnChanged.Remove(this, &BuildButtonComponent::Hammer_OnChanged);
    EventManager::StopListening("CLICK_META_BUILD", this, &BuildButtonComponent::OnClickUIBuild);
    velkora::VelkoraAdvertising::OnAdClosed().Remove(this, &BuildButtonComponent::OnAdClosed);
}

void BuildButtonComponent::SetAdControl(bool on) {
    RewardedAdsAbilityControl* control = _rewardedAdsAbilityControl;
    if (!control) return;
    if (control->Enabled() != on) control->SetEnabled(on);
    // On an object of its own the control is switched with it, which also ends its pending poll: a
    // poll left over from an earlier video offer would light the button up again.
    if (&control->gameObject() != &gameObject() && control->gameObject().ActiveSelf() != on)
        control->gameObject().SetActive(on);
}

// Only the button's own listener goes: the rewarded-ad control's click block and the click sound listen
// on the same button.
void BuildButtonComponent::RemoveOwnClick() {
    if (_buttonBuy) _buttonBuy->onClick.Remove(engine::Callback<>::Owned(this, this, [] {}));
}

// The old listener goes first, so one press runs OnClicked once however often the offer has been
// redrawn.
void BuildButtonComponent::SetClick(bool isAds) {
    if (!_buttonBuy) return;
    RemoveOwnClick();
    if (isAds)
        _buttonBuy->onClick.Add(engine::Callback<>::Owned(this, this, [this] { OnClicked(true); }));
    else
        _buttonBuy->onClick.Add(engine::Callback<>::Owned(this, this, [this] { OnClicked(false); }));
}

// At a price of 5 with 3 held, the text is set to "3/5". A player who bought the no-ads option
// gets a disabled button with the second sprites; others get a live button that offers the video,
// with the counter and the label hidden. With 5 held, both get the diamond offer.
void BuildButtonComponent::ToChekedBuy(int currentHammer) {
    if (_text) _text->SetText(std::to_string(currentHammer) + "/" + std::to_string(Cost));
    int index = 0;
    bool gloss = true, display = true, isAds = false;
    if (Saves::PurchaseNoAds().Value() != 0) {
        SetAdControl(false);
        const bool affordable = currentHammer >= Cost;
        if (_buttonBuy) _buttonBuy->interactable = affordable;
        index = affordable ? 0 : 1;
        gloss = affordable;
    } else {
        if (_buttonBuy) _buttonBuy->interactable = true;
        if (currentHammer < Cost) {
            Show(_adsText, true);
            if (_text) _text->gameObject().SetActive(false);
            Show(_label, false);
            SetAdControl(true);
            isAds = true;
            display = false;
        }
    }
    // Skipped for the video offer, whose counter and label were hidden above and must stay so.
    if (display) {
        SetAdControl(false);
        if (_buttonBuy)
            if (auto* image = _buttonBuy->gameObject().GetComponent<engine::ui::Image>();
                image && _spritesBtn[index].texture)
                image->sprite = _spritesBtn[index];
        if (_hammerIcon && _spritesHammer[index].texture) _hammerIcon->sprite = _spritesHammer[index];
        Show(_glossFx, gloss);
        if (_text) _text->gameObject().SetActive(true);
        Show(_label, true);
        Show(_adsIcon, false);
        Show(_adsText, false);
        Show(_indicatorIcon, false);
    }
    SetClick(isAds);
    // Comes after the drawing so that a paid offer stays locked whatever was drawn: paying changes
    // the diamonds, which calls this method again through Hammer_OnChanged.
    if (_isBuild) {
        if (_buttonBuy) {
            _buttonBuy->interactable = false;
            if (auto* image = _buttonBuy->gameObject().GetComponent<engine::ui::Image>();
                image && _spritesBtn[1].texture)
                image->sprite = _spritesBtn[1];
        }
        if (_hammerIcon && _spritesHammer[1].texture) _hammerIcon->sprite = _spritesHammer[1];
    }
}

// The paid mark is cleared before the redraw, which would otherwise lock the new offer at once.
void BuildButtonComponent::OnButtonActivated() {
    _isBuild = false;
    ToChekedBuy(Saves::Diamond().Value());
}

// When the location controller exists, the object is not switched here: the wish is stored and
// UpdateUI is asked to act on it.
void BuildButtonComponent::SetShown(bool shown) {
    _shown = shown;
    if (auto* hub = MetaGameController::Instance())
        hub->UpdateUI();
    else if (gameObject().ActiveSelf() != shown)
        gameObject().SetActive(shown);
}

// Caps the shown amount at the price: with a price of 5, a change to 8 reads "5/5".
void BuildButtonComponent::Hammer_OnChanged(int value) { ToChekedBuy(value >= Cost ? Cost : Saves::Diamond().Value()); }

// A payload that holds no bool counts as a payment in diamonds.
void BuildButtonComponent::OnClickUIBuild(const Payload& payload) {
    const bool* isAds = payload.Get<bool>();
    OnClicked(isAds && *isAds);
}

// The button is disabled and its listener removed before anything else, so a second press can't
// pay twice. Paths that end without a build must call ToChekedBuy to bring both back.
void BuildButtonComponent::OnClicked(bool isAds) {
    if (_buttonBuy) {
        _buttonBuy->interactable = false;
        RemoveOwnClick();
    }
    if (auto* hub = MetaGameController::Instance()) hub->AnalyticsBuilding = 1;
    if (!isAds) {
        // A press that reaches here without the diamonds (the event of a marker shown earlier) would
        // take the stored diamonds below zero: it builds nothing and shows the offer again.
        if (!LocationLevel || Saves::Diamond().Value() < LocationLevel->Cost) {
            if (auto* hub = MetaGameController::Instance()) hub->IsWorldClickBuild = false;
            ToChekedBuy(std::min(Saves::Diamond().Value(), Cost));
            return;
        }
        ToBuildBuilding(false);
        return;
    }
    // Raised before the video is requested, so a reward or a close that arrives during the call
    // already finds it set.
    _videoOpen = true;
    auto self = engine::Ref<engine::GameObject>(gameObject());
    VideoAdvertisingAdapter::ShowRewardedVideo(
        [this, self] {
            // The button may have been destroyed while the video ran; the captured reference is
            // checked before any member is touched.
            if (!self) return;
            _videoOpen = false;
            ToBuildBuilding(true);
        },
        kPlacement);
}

void BuildButtonComponent::OnAdClosed(velkora::AdType) {
    // A video closed without its reward would leave the button dead for the rest of the visit: the
    // offer is shown again, a frame later so that a reward delivered at the close is seen first.
    if (!_videoOpen) return;
    auto self = engine::Ref<engine::GameObject>(gameObject());
    FunctionTimer::Create(
        *gameObject().GetScene(),
        [this, self] {
            // A reward that came in the meantime has lowered the flag, and the paid offer is then
            // left alone.
            if (!self || !_videoOpen) return;
            _videoOpen = false;
            ToChekedBuy(std::min(Saves::Diamond().Value(), Cost));
        },
        0.f);
}

// The paid mark must be set before the diamonds are taken, because that change redraws the offer.
// A build paid by video takes no diamonds.
void BuildButtonComponent::ToBuildBuilding(bool isAds) {
    _isBuild = true;
    if (IsDestroyed() || gameObject().IsDestroyed()) return;
    if (LocationLevel) OnSelected.Invoke(IBuildButton::Id, *LocationLevel);
    if (!isAds && LocationLevel) Saves::Diamond().SetValue(Saves::Diamond().Value() - LocationLevel->Cost);
    OnBuild.Invoke(true, isAds);
    _vibroClick.Vibrate();
    // Cleared only after OnBuild, since BuildingComponent::Build reads this flag to choose how the
    // build finishes.
    if (auto* hub = MetaGameController::Instance()) hub->IsWorldClickBuild = false;
}

// Dimming wins over the rest. While the rewarded-ad control is enabled and the screen isn't
// dimmed, the gloss is left as it was.
void BuildButtonComponent::OnFrame() {
    auto* hub = MetaGameController::Instance();
    if (hub && hub->Dimmed())
        Show(_glossFx, false);
    else if (!(_rewardedAdsAbilityControl && _rewardedAdsAbilityControl->Enabled()))
        Show(_glossFx, true);
}

}  // namespace swarmline::meta
