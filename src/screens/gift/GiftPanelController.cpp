/*
 * Runs a gift whose progress grows each time the controller is enabled, and hands over the skin
 * once it is full. Enabling picks a locked skin, saves the raised progress and animates the bar
 * from the old value to the new one. ShowButtons then reads the saved progress and either offers
 * the skin or signals that the win panel may go on. The receive button grants the skin after a
 * rewarded video, resets the gift's saved state and schedules the step to the next level. The
 * saved gift id keeps the same skin on offer until it is claimed.
 */
#include "screens/gift/GiftPanelController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "foundation/ads/VideoAdvertisingAdapter.h"
#include "foundation/config/GameConfig.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/GameManager.h"
#include "foundation/saves/Saves.h"
#include "foundation/sound/SoundSystem.h"
#include "foundation/store/StoreItems.h"
#include "foundation/timers/FunctionTimer.h"
#include "screens/boost/BoostOfferDecision.h"
#include "screens/layout/LayoutHelpers.h"

namespace swarmline {
namespace {

void OneShot(sound::SoundEvents e) {
    if (auto* s = sound::SoundSystem::Instance()) s->PlayOneShot(e, nullptr);
}

// The skin pages' items in page order, then item order.
std::vector<const StoreItemSettingsAsset*> SkinItems() {
    std::vector<const StoreItemSettingsAsset*> items;
    // The collected pointers do not own anything; they refer to items held by the store
    // configuration.
    for (const StorePage& page : GameConfig::StorePageSettings().StorePages())
        for (const auto& item : page._items)
            if (item) items.push_back(item.get());
    return items;
}

// A skin can be the gift only with a picture and an outline picture.
const std::vector<std::string>* GiftSprites(const IItemSettings& item) {
    // An item can carry its pictures through either of two types, and the character's list wins if
    // it has both. A non-null result has at least two entries, so callers may read the first and
    // second without checking.
    const std::vector<std::string>* sprites = nullptr;
    if (auto* extended = dynamic_cast<const StoreItemSettingsExtended*>(&item)) sprites = &extended->GiftSprites();
    if (auto* character = dynamic_cast<const IStoreCharacter*>(&item)) sprites = &character->GiftSprites();
    return sprites && sprites->size() >= 2 ? sprites : nullptr;
}

bool Locked(const IItemSettings& item) { return Saves::StoreItem(item).IsLocked(); }

}  // namespace

// Empty until other code assigns it, so it has to be tested before it is called.
std::function<engine::ui::Sprite(const std::string&)>& GiftPanelController::SpriteLookup() {
    static std::function<engine::ui::Sprite(const std::string&)> lookup;
    return lookup;
}

void GiftPanelController::ShowValue(float value) {
    if (_fillImage) _fillImage->fillAmount = value / 100;
    // Cut and not rounded, so 99.6 reads 99% and the text does not claim a full gift too early.
    if (_percentsText) _percentsText->SetText(std::to_string(static_cast<int>(std::trunc(value))) + "%");
}

void GiftPanelController::SetNewSkinTitle() {
    if (auto* panel = GetComponent<IGiftTitle>()) panel->SetTitle(GameManager::GetLangueText(NEW_SKIN));
}

void GiftPanelController::ForceSetText() { SetNewSkinTitle(); }

// Returns true with a locked skin in Skin and its id saved. Returns false when no showable skin is
// locked: Skin is then a random one already owned, or null if there are none, and the gift panel
// is hidden.
bool GiftPanelController::ChooseSkin() {
    // Items that cannot be shown (no two gift sprites) are never chosen.
    std::vector<const StoreItemSettingsAsset*> all;
    for (const auto* item : SkinItems())
        if (GiftSprites(*item)) all.push_back(item);

    const std::string& current = Saves::GiftSkinId().Value();
    // A gift already in progress is kept while it is still locked, so the picture does not change
    // between levels as the bar fills.
    for (const auto* item : all)
        if (item->Id() == current && Locked(*item)) {
            Skin = item;
            return true;
        }

    std::vector<const StoreItemSettingsAsset*> locked;
    for (const auto* item : all)
        if (Locked(*item)) locked.push_back(item);
    if (!locked.empty()) {
        const std::string lastId = Saves::GiftLastId().Value();
        bool known = std::any_of(all.begin(), all.end(), [&](const auto* i) { return i->Id() == lastId; });
        if (!known) Saves::GiftLastId().SetValue("");
        const std::string& last = Saves::GiftLastId().Value();
        std::vector<std::pair<int, const StoreItemSettingsAsset*>> keyed;
        // Random keys followed by a sort make a shuffle, of which the first item is taken. The
        // last gift gets the highest possible key, above the whole random range, so it is picked
        // only when nothing else is locked: with A and B locked and B last, A is chosen.
        for (const auto* item : locked)
            keyed.emplace_back(
                item->Id() == last ? std::numeric_limits<int>::max() : engine::Random::Range(0, 2147483646), item);
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        Skin = keyed.front().second;
        Saves::GiftSkinId().SetValue(Skin->Id());
        return true;
    }

    Skin = nullptr;
    if (!all.empty()) {
        std::vector<std::pair<int, const StoreItemSettingsAsset*>> keyed;
        for (const auto* item : all) keyed.emplace_back(engine::Random::Range(0, 2147483647), item);
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        Skin = keyed.front().second;
    }
    OnInitFullItem.Invoke();
    if (_giftPanel) _giftPanel->SetActive(false);
    return false;
}

void GiftPanelController::OnEnabled() {
    const float stored = Saves::GiftProgress().Value();
    if (_giftPanel) {
        // Placed by the progress before this raise, since the new value has not been worked out
        // yet.
        SetUiLocalPosition(*_giftPanel, stored >= kCompleteFrom ? POSITION_GIFT_COMPLETE : POSITION_GIFT_DEFAULT);
        _giftPanel->SetActive(true);
    }
    if (_animatorGift) _animatorGift->SetTrigger("Idle");
    if (_fullRewardButtons) _fullRewardButtons->SetActive(false);

    // With nothing left to win, the saved progress stays as it is and no fill is played.
    if (!ChooseSkin()) return;

    if (const auto* sprites = GiftSprites(*Skin); sprites && SpriteLookup()) {
        if (_skinPreview) _skinPreview->sprite = SpriteLookup()((*sprites)[0]);
        if (_skinOutlinePreview) {
            _skinOutlinePreview->sprite = SpriteLookup()((*sprites)[1]);
            _skinOutlinePreview->preserveAspect = true;  // width / height of the outline picture
        }
    }

    const float from = stored;
    ShowValue(from);
    // The start delta applies to the first five completed levels and the regular one from the
    // sixth on. The sum is capped, so 80 plus 30 ends at 100.
    const float delta =
        Saves::LevelCompleteSum().Value() >= 6 ? GameConfig::GiftProgressDelta() : GameConfig::GiftProgressStartDelta();
    const float to = std::min(100.0f, std::max(0.0f, from + delta));
    // Saved before the animation, so that leaving halfway does not lose the progress, and because
    // ShowButtons decides by the saved value.
    Saves::GiftProgress().SetValue(to);
    StopRoutine(_fillRoutine);
    _fillRoutine = StartRoutine(Fill(from, to));
}

engine::Routine GiftPanelController::Fill(float from, float to) {
    ShowValue(from);
    co_await engine::Seconds{_delay};
    const double start = engine::Time::Now();
    const double end = start + _duration;
    const float change = to - from;
    OneShot(sound::SoundEvents::SKIN_FILL);
    // Bar and text follow separate curves over the same time: from 20 to 60, a curve value of 0.5
    // shows 40. A duration of zero skips the loop, and with it the division.
    while (engine::Time::Now() < end) {
        const float t = static_cast<float>((engine::Time::Now() - start) / _duration);
        if (_fillImage) _fillImage->fillAmount = (from + _fillCurve.Evaluate(t) * change) / 100;
        if (_percentsText)
            _percentsText->SetText(
                std::to_string(static_cast<int>(std::trunc(from + _textCurve.Evaluate(t) * change))) + "%");
        co_await engine::NextFrame{};
    }
    // The last frame of the loop falls somewhat before the end, so the final values are set
    // explicitly.
    if (_fillImage) _fillImage->fillAmount = (from + _fillCurve.Evaluate(1) * change) / 100;
    if (_percentsText) _percentsText->SetText(std::to_string(static_cast<int>(std::trunc(to))) + "%");
    co_await engine::Seconds{_delay};
    _fillRoutine = {};
    ShowButtons();
}

// A full gift leaves the flow waiting on the reward buttons; OnInitWinPanel is invoked only when
// the gift is not full yet.
void GiftPanelController::ShowButtons() {
    if (Saves::GiftProgress().Value() > kFullAbove) {
        OneShot(sound::SoundEvents::SKIN_GET);
        if (_fullRewardButtons) _fullRewardButtons->SetActive(true);
        if (_animatorGift) _animatorGift->SetTrigger("Complete");
        SetNewSkinTitle();
    } else {
        if (_fullRewardButtons) _fullRewardButtons->SetActive(false);
        OnInitWinPanel.Invoke();
    }
}

// The keys play the gift's animations only; progress and skin stay untouched.
void GiftPanelController::OnFrame() {
    if (!_animatorGift) return;
    if (engine::Input::GetKeyDown(engine::Key::Z)) _animatorGift->SetTrigger("Idle");
    if (engine::Input::GetKeyDown(engine::Key::X)) _animatorGift->SetTrigger("Open");
    if (engine::Input::GetKeyDown(engine::Key::C)) _animatorGift->SetTrigger("Complete");
}

void GiftPanelController::OnDisabled() {
    if (_giftPanel) _giftPanel->SetActive(false);
    if (_fullRewardButtons) _fullRewardButtons->SetActive(false);
    // Switches the component itself off, so that reactivating its object does not run OnEnabled
    // and add progress again. It has to be enabled explicitly for the next gift.
    SetEnabled(false);
}

// ---- GiftReceiveButton ----

void GiftReceiveButton::ClickHandler() {
    GiftPanelController* panel = _giftPanel.Get();
    if (!panel || !panel->Skin) return;
    VideoAdvertisingAdapter::ShowRewardedVideo(
        [self = engine::Ref<GiftReceiveButton>(this), id = panel->Skin->Id()] { Grant(self, id); }, _adsPlacement);
}

void GiftReceiveButton::Grant(engine::Ref<GiftReceiveButton> button, std::string skinId) {
    // The watched video earns the skin even when its panel has gone meanwhile; only the show needs the button.
    Saves::GiftSkinId().SetValue("");
    if (const StoreItemSettingsAsset* item = GameConfig::StorePageSettings().Find(skinId))
        Saves::StoreItem(*item).SetIsLocked(false);
    Saves::SelectedStoreItem().SetValue(skinId);
    // With the gift id cleared above, zero progress makes the next enabling choose a new skin and
    // fill from the start.
    Saves::GiftProgress().SetValue(0);

    GiftReceiveButton* b = button.Get();
    // Everything saved is already written at this point; what follows is only the show and the
    // move onward.
    if (!b || b->IsDestroyed()) return;
    engine::Scene& scene = *b->gameObject().GetScene();
    // The timer is given the scene and not the button, and its callback looks the button up again,
    // since it may be destroyed during the wait.
    FunctionTimer::Create(
        scene,
        [button] {
            if (GiftReceiveButton* still = button.Get(); still && still->_animator)
                still->_animator->SetTrigger(still->_claimTriggerName);
        },
        0.3f);
    for (auto& o : b->_hide)
        if (o) o->SetActive(false);
    for (auto& o : b->_show)
        if (o) o->SetActive(true);
    // Captures nothing from the button, so the step to the next level does not depend on the
    // button still being there after 2.5 seconds.
    FunctionTimer::Create(
        scene, [] { EventManager::EmitEvent("TAP_TO_NEXT", Payload(BoostOfferInfo(true))); }, 2.5f, "CloseWin");
}

}  // namespace swarmline
