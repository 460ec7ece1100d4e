/*
 * Fills the screen with chests each time it is enabled, pays out what they hold and finally leaves
 * for the win panel. A tap on a chest's button reaches ChestClicked() directly or after a video;
 * there the manager picks the chest that really opens and advances _iteration. That counter is the
 * shared state: it decides whether the next opening needs a video, which ad placement is used and
 * which exit button shows. A button does nothing until Init() has given it its callbacks, which
 * Create() does. Disabling the screen destroys the chests.
 */
#include "screens/prize/ScreenPrizeManager.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ads/RewardedAdsAbilityControl.h"
#include "foundation/ads/VideoAdvertisingAdapter.h"
#include "foundation/config/GameConfig.h"
#include "foundation/events/EventManager.h"
#include "foundation/panels/DataProvider.h"
#include "foundation/panels/UI.h"
#include "foundation/saves/Saves.h"
#include "foundation/sound/SoundSystem.h"
#include "foundation/store/StoreItems.h"
#include "screens/store/StoreController.h"

namespace swarmline {

using sound::SoundEvents;
using sound::SoundSystem;

// ---- SuitcaseRewardedButton ----

void SuitcaseRewardedButton::Init(std::function<std::string()> getPlacement, std::function<int()> getIteration,
                                  std::function<void(BasePrizeItem&)> clickHandler) {
    _getPlacement = std::move(getPlacement);
    _getIteration = std::move(getIteration);
    _clickHandler = std::move(clickHandler);
}

void SuitcaseRewardedButton::OnClick() {
    // Both callbacks are empty until Init() runs; a click before that is logged and dropped.
    if (!_getPlacement || !_getIteration) {
        engine::Log::Error("_getPlacement null {}, _getIteration is null {}", !_getPlacement ? "True" : "False",
                           !_getIteration ? "True" : "False");
        return;
    }
    BasePrizeItem* chest = suitcaseItem.Get();
    if (!chest || !_clickHandler) return;
    // A count of 0 means nothing is open yet, so the handler runs at once; from 1 on it runs only
    // from the video's callback.
    if (_getIteration() <= 0) {
        _clickHandler(*chest);
        return;
    }
    // The button may be gone when the video ends, so the callback holds a Ref and checks the
    // button, its chest and its handler again.
    engine::Ref<SuitcaseRewardedButton> self(this);
    VideoAdvertisingAdapter::ShowRewardedVideo(
        [self] {
            SuitcaseRewardedButton* b = self.Get();
            if (b && b->suitcaseItem && b->_clickHandler) b->_clickHandler(*b->suitcaseItem);
        },
        _getPlacement());
}

void SuitcaseRewardedButton::OnFrame() {
    // Refreshed each frame because the placement follows the count: "prize_box2" at 0 and 1,
    // "prize_box3" from 2.
    if (_rewardedAdsAbilityControl && _getPlacement) _rewardedAdsAbilityControl->_placement = _getPlacement();
}

void SuitcaseRewardedButton::SetActiveState() {
    if (_checker) _checker->SetActive(false);
    gameObject().SetActive(true);
}

void SuitcaseRewardedButton::SetDeactiveState() {
    if (_checker) _checker->SetActive(true);
    gameObject().SetActive(false);
}

void SuitcaseRewardedButton::DoPotOutImageToInto() {
    // The button's image is the graphic it tints, wherever it sits on the button.
    auto* button = GetComponentInChildren<engine::ui::Button>(true);
    // A button that tints something other than an Image gives null here, and nothing is copied.
    auto* source = button ? dynamic_cast<engine::ui::Image*>(button->targetGraphic.Get()) : nullptr;
    if (!source) return;
    engine::GameObject& back = engine::GameObject::Create("Image copy", &source->transform());
    back.Add<engine::ui::RectTransform>().Stretch();
    engine::ui::Image& copy = back.Add<engine::ui::Image>();
    copy.sprite = source->sprite;
    copy.type = source->type;
    copy.color = source->color;
    // Keeps the copy from catching taps meant for the button.
    copy.raycastTarget = false;
    StartRoutine(PutImageBack(source, copy));
}

engine::Routine SuitcaseRewardedButton::PutImageBack(engine::Ref<engine::ui::Image> source,
                                                     engine::Ref<engine::ui::Image> copy) {
    co_await engine::Seconds{kBackDelay};
    // Either image may have been destroyed during the delay.
    if (!source || !copy) co_return;
    engine::GameObject& back = copy->gameObject();
    back.transform().SetSiblingIndex(0);
    // Made transparent and not deactivated, because the copy is its child and would vanish with
    // it.
    source->color = engine::Color{1, 1, 1, 0};
    // Read again, since the sprite may have changed during the delay.
    copy->sprite = source->sprite;
    back.SetName("back");
    // The copy is the face now: the button's press and disabled tints go to it.
    if (auto* button = GetComponentInChildren<engine::ui::Button>(true);
        button && button->targetGraphic.Get() == source.Get())
        button->targetGraphic = copy.Get();
    // Both vertical anchors on the bottom edge; the copy keeps the button's height, so it stays put
    // while the button above it is scaled or moved.
    if (auto* rect = back.GetComponent<engine::ui::RectTransform>()) {
        const float height = source->GetComponent<engine::ui::RectTransform>()->Size().y;
        rect->anchorMin.y = rect->anchorMax.y = 0;
        rect->sizeDelta.y = height;
        // Puts the lower edge on the anchor for any pivot. With height 120 and pivot 0.5 the
        // position is 60, and the edge lies at 60 - 0.5 * 120 = 0.
        rect->anchoredPosition.y = height * rect->pivot.y;
    }
}

// ---- chests ----

void BasePrizeItem::SetTrigger(engine::Animator* animator, const char* trigger) {
    if (animator) animator->SetTrigger(trigger);
}

void BasePrizeItem::Hide() {
    if (_rootObject) _rootObject->SetActive(false);
}

void BasePrizeItem::StateSecond() {
    // The manager calls this on every chest after each opening; the flag makes the trigger fire
    // once per chest.
    if (_isStateSecond) return;
    _isStateSecond = true;
    SetTrigger(_animatorMain.Get(), STATE_SECOND);
    if (_firstStateButton) _firstStateButton->SetActive(false);
}

void BasePrizeItem::OnClick() {
    if (SuitcaseRewardedButton* b = _suitcaseRewarded.Get()) b->OnClick();
}

void BasePrizeItem::PlaySound(SoundEvents e) {
    if (!_audioSource) return;
    if (SoundSystem* s = SoundSystem::Instance()) s->Play(e, _audioSource.Get());
}

void BasePrizeItem::StopSound() {
    if (_audioSource) _audioSource->Stop();
}

void PrizeItemCurrency::Show() {
    if (_text) _text->SetText(std::to_string(_cost));
    if (_rootObject) _rootObject->SetActive(true);
    SetTrigger(_animatorMain.Get(), "begin");
}

// Nothing here tests _locked, so a second call would pay again. Callers must check IsLocked()
// first, as ChestClicked() does.
void PrizeItemCurrency::Unlock() {
    _locked = false;
    SetTrigger(_animatorRoot.Get(), "Open");
    Pay();
    PlaySound(SoundEvents::PRIZE_OPEN_BOX);
}

const std::string& PrizeItemCoins::Id() const {
    static const std::string id = "Coin";
    return id;
}
void PrizeItemCoins::Pay() { Saves::SoftCurrency().Add(_cost); }

const std::string& PrizeItemDiamonds::Id() const {
    static const std::string id = "Diamond";
    return id;
}
// The same amount goes to both saved values, so a change to the payout has to reach both.
void PrizeItemDiamonds::Pay() {
    Saves::Diamond().Add(_cost);
    Saves::DiamondFull().Add(_cost);
}

namespace {
// The getters below return references, so the fallback needs a string that outlives the call.
const std::string& Empty() {
    static const std::string e;
    return e;
}
}  // namespace

const std::string& PrizeItemSkin::Id() const { return _storeItemSettings ? _storeItemSettings->Id() : Empty(); }
const std::string& PrizeItemSkin::Sprite() const { return _storeItemSettings ? _storeItemSettings->Sprite() : Empty(); }
const std::string& PrizeItemSkin::LockedSprite() const {
    return _storeItemSettings ? _storeItemSettings->LockedSprite() : Empty();
}
int PrizeItemSkin::Price() const { return _storeItemSettings ? _storeItemSettings->Price() : 0; }

void PrizeItemSkin::OnStart() {
    if (_preview && _storeItemSettings && !_storeItemSettings->GiftSprites().empty() && StoreSpriteLookup())
        _preview->sprite = StoreSpriteLookup()(_storeItemSettings->GiftSprites()[0]);
}

void PrizeItemSkin::Show() {
    if (_rootObject) _rootObject->SetActive(true);
    SetTrigger(_animatorMain.Get(), "Begin");
}

// Unlocks the skin in the saves and, if asked, makes it the selected one. Without settings the
// chest still opens and plays its sound, but nothing is saved.
void PrizeItemSkin::Open(bool select) {
    if (_storeItemSettings) {
        Saves::StoreItem(*_storeItemSettings).SetIsLocked(false);
        if (select) Saves::SelectedStoreItem().SetValue(_storeItemSettings->Id());
    }
    _locked = false;
    SetTrigger(_animatorRoot.Get(), "Open");
    PlaySound(SoundEvents::PRIZE_OPEN_BOX);
}

// ---- the screen ----

void ScreenPrizeManager::OnEnabled() {
    // Drops null templates, those without a chest component and those whose item the config does
    // not know. The result replaces _itemSkins, and the search for the third chest relies on it
    // when it uses a prototype without a null check.
    std::vector<const engine::Template*> skins;
    for (const engine::Template* t : _itemSkins) {
        const auto* proto = t ? t->Prototype().GetComponent<BasePrizeItem>() : nullptr;
        if (proto && GameConfig::GetStoreItem(proto->Item().Id())) skins.push_back(t);
    }
    _itemSkins = skins;
    if (_animator) _animator->SetTrigger("In");
    // The component is reused between showings, so the count, the skin flag and the list start
    // over here.
    _iteration = 0;
    _hasSkin = false;
    _chestItems.clear();

    // The front() calls and Create() below depend on this check.
    if (_itemCoins.empty() || _itemDiamonds.empty() || !_content) {
        engine::Log::Error("ScreenPrizeManager: the chest templates and the content are required");
        return;
    }
    for (int i = 0; i < 2; ++i) {
        // With the default chance of 50, draws 1 to 50 give coins and 51 to 100 give diamonds. The
        // two chests are drawn independently, so both may be of one kind.
        const int r = engine::Random::Range(1, 101);
        Create(r <= _chanceToOpenDiamond ? *_itemCoins.front() : *_itemDiamonds.front());
    }
    // Takes the first item in page order that is locked, can be sold and is not the current gift
    // skin. The second break is needed to leave the outer loop too.
    const IItemSettings* candidate = nullptr;
    for (const StorePage& page : GameConfig::StorePageSettings().StorePages()) {
        for (const IItemSettings* item : page.Items())
            if (item->Id() != Saves::GiftSkinId().Value() && Saves::StoreItem(*item).IsLocked() && item->CanBeSell()) {
                candidate = item;
                break;
            }
        if (candidate) break;
    }
    // Diamonds remain the third chest if there is no candidate, if it is the default character, or
    // if no skin template matches its Id.
    const engine::Template* third = _itemDiamonds.front();
    const IItemSettings* defaultCharacter = GameConfig::DefaultCharacter();
    if (candidate && (!defaultCharacter || candidate->Id() != defaultCharacter->Id()))
        for (const engine::Template* t : _itemSkins)
            if (t->Prototype().GetComponent<BasePrizeItem>()->Item().Id() == candidate->Id()) {
                third = t;
                _hasSkin = true;
                break;
            }
    Create(*third);

    if (auto* best = _bestAwardContent.Get()) {
        auto lookup = StoreSpriteLookup();
        if (candidate && !candidate->Sprite().empty() && _hasSkin) {
            if (lookup) best->sprite = lookup(candidate->Sprite());
            best->gameObject().SetActive(true);
        } else if (lookup) {
            best->sprite = lookup(_itemDiamonds.front()->Prototype().GetComponent<BasePrizeItem>()->Sprite());
        }
    }
    StartRoutine(Appear());
    if (_noThankYouButton) _noThankYouButton->SetActive(false);
    if (_nextButton) _nextButton->SetActive(false);
    if (SoundSystem* s = SoundSystem::Instance()) {
        s->Play(SoundEvents::PRIZE_OPEN_PANEL, _prizeOpen.Get());
        s->Play(SoundEvents::PRIZE_ROTATE_BOX, _prizeRotate.Get());
    }
}

// Returns null if the template has no chest component; the new object is then destroyed and takes
// no slot in the list.
BasePrizeItem* ScreenPrizeManager::Create(const engine::Template& t) {
    engine::GameObject& o = t.Instantiate(&_content->transform());
    auto* chest = o.GetComponent<BasePrizeItem>();
    if (!chest) {
        engine::Log::Error("ScreenPrizeManager: template '{}' is no chest", t.Name());
        engine::GameObject::Destroy(o);
        return nullptr;
    }
    // Side by side, in creation order.
    if (auto* rect = o.GetComponent<engine::ui::RectTransform>())
        rect->anchoredPosition = {-320.f + 320.f * static_cast<float>(_chestItems.size()), 0};
    // These callbacks may be called after the screen is gone, hence the Ref and the fallback
    // values.
    engine::Ref<ScreenPrizeManager> self(this);
    if (SuitcaseRewardedButton* b = chest->ButtonRewarded())
        b->Init([self] { return self ? self->Placement() : std::string("prize_box2"); },
                [self] { return self ? self->_iteration : 0; },
                [self](BasePrizeItem& c) {
                    if (ScreenPrizeManager* m = self.Get()) m->ChestClicked(c);
                });
    // A second way into ChestClicked() beside the button's handler; DestroyChests() removes it.
    chest->OnClicked.Add(this, &ScreenPrizeManager::ChestClicked);
    // Added only after placing, because the list's size picks the slot: sizes 0, 1 and 2 give x =
    // -320, 0 and 320.
    _chestItems.push_back(engine::Ref<BasePrizeItem>(chest));
    // Stays hidden until Appear() shows it.
    chest->Hide();
    return chest;
}

// Shows the chests in creation order. With a delay of 0.25 the third follows the first by about
// half a second.
engine::Routine ScreenPrizeManager::Appear() {
    for (size_t i = 0; i < _chestItems.size(); ++i) {
        if (BasePrizeItem* c = _chestItems[i].Get()) c->Show();
        co_await engine::Seconds{_delayShowChests};
    }
}

void ScreenPrizeManager::ChestClicked(BasePrizeItem& tapped) {
    // A call that comes while the screen is inactive, as from a late video callback, opens
    // nothing.
    if (!gameObject().ActiveInHierarchy()) return;
    if (tapped.IsLocked()) {
        BasePrizeItem* chosen = &tapped;
        // A chest costing 100 opens itself, while one costing 500 is swapped for another. Without
        // a skin chest, a best-reward chest is swapped at any cost.
        const bool cheapEnough = tapped.Cost() <= 300 && (!tapped.IsBestReward() || _hasSkin);
        if (_iteration < 2 && !cheapEnough) {
            for (auto& ref : _chestItems) {
                BasePrizeItem* other = ref.Get();
                if (!other || other == &tapped || !other->IsLocked()) continue;
                // The first other closed chest in list order is taken, whatever its own cost. If
                // none is left, the tapped chest opens after all.
                chosen = other;
                auto* a = tapped.gameObject().GetComponent<engine::ui::RectTransform>();
                auto* b = other->gameObject().GetComponent<engine::ui::RectTransform>();
                // The chests trade places, so the one that opens appears where the player tapped
                // and the tapped one moves, still closed, to the other slot.
                if (a && b) std::swap(a->anchoredPosition, b->anchoredPosition);
                break;
            }
        }
        chosen->Unlock();
        ++_iteration;
        // Applies to the chest that opened, which after a swap is not the tapped one; that one
        // keeps its button.
        if (SuitcaseRewardedButton* b = chosen->ButtonRewarded()) b->SetDeactiveState();
    }
    if (_iteration >= 1) {
        for (auto& ref : _chestItems)
            if (BasePrizeItem* c = ref.Get()) c->StateSecond();
        // Compares with the real number of chests, so the next button also appears when Create()
        // failed for one of them.
        if (_iteration == static_cast<int>(_chestItems.size())) {
            if (_noThankYouButton) _noThankYouButton->SetActive(false);
            if (_nextButton) _nextButton->SetActive(true);
        }
        if (_iteration == 1) StartRoutine(NoThanksLater());
        if (_iteration >= 3) {
            // Stops a pending NoThanksLater(), which could otherwise still be waiting when the
            // last chest opens.
            StopAllRoutines();
            if (_noThankYouButton) _noThankYouButton->SetActive(false);
            if (_nextButton) _nextButton->SetActive(true);
        }
    }
    // Sent after the count has advanced, so the first opening reports 1.
    EventManager::EmitEvent("OPEN_SUITCASE", Payload(_iteration));
}

engine::Routine ScreenPrizeManager::NoThanksLater() {
    co_await engine::Seconds{_delayNoThanks};
    // Checked after the wait, as all chests may have been opened meanwhile.
    if (_noThankYouButton && _iteration < COUNT_ITEMS) _noThankYouButton->SetActive(true);
}

void ScreenPrizeManager::DestroyChests() {
    for (auto& ref : _chestItems)
        if (BasePrizeItem* c = ref.Get()) {
            // Unsubscribed before the object is destroyed; chests that are already gone are
            // skipped.
            c->OnClicked.Remove(this, &ScreenPrizeManager::ChestClicked);
            engine::GameObject::Destroy(c->gameObject());
        }
    _chestItems.clear();
}

void ScreenPrizeManager::OnDisabled() { DestroyChests(); }

// Deactivating leads to OnDisabled(), which destroys the chests.
void ScreenPrizeManager::Close() { gameObject().SetActive(false); }

// ---- NoThanksPrizeButton ----

void NoThanksPrizeButton::OnClick() {
    // Further taps are ignored while the screen is already leaving.
    if (!_closing.Running()) _closing = StartRoutine(Leave());
}

engine::Routine NoThanksPrizeButton::Leave() {
    if (auto* animator = gameObject().GetComponentInParent<engine::Animator>()) animator->SetTrigger(OUT);
    // A fixed wait after the trigger; it is not read from the animation, so the two have to be
    // kept in step by hand.
    co_await engine::Seconds{0.8f};
    // Cleared before Open(): if the win panel's opening disables this button, OnDisabled() must
    // not stop the routine that is still running.
    _closing = {};
    if (UI* ui = UI::Instance()) ui->Open(WIN, std::make_shared<DataProvider>(DataProvider{Payload(true)}));
}

}  // namespace swarmline
