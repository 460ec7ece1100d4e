#pragma once
// The prize screen: three closed chests, two of coins or diamonds and a third that holds a locked skin
// when one is available, else diamonds. The first opening is free, the next two cost a rewarded video each.
// Until the third opening, a tap on an expensive chest (or on a best-prize chest while there is no skin
// chest) opens another closed chest in its place, so the best prize normally comes last.
#include <functional>
#include <string>
#include <vector>

#include "engine/animation/AnimationEvents.h"
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/sound/SoundEvents.h"
#include "foundation/store/ItemSettings.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class Template;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace swarmline {

class CharacterStoreItemSettings;
class RewardedAdsAbilityControl;
class BasePrizeItem;

/// A chest's open button: free before the first opening, a rewarded video after it. Its animation events
/// can call `DoPotOutImageToInto`.
class SuitcaseRewardedButton : public engine::Component, public engine::IAnimationEventReceiver {
public:
    static constexpr const char* kTypeName = "SuitcaseRewardedButton";
    static constexpr float kBackDelay = 0.1f;  ///< Scaled seconds before the copy becomes the back.
    engine::Ref<BasePrizeItem> suitcaseItem;
    engine::Ref<engine::GameObject> _checker;  ///< Tick shown once opened.
    engine::Ref<RewardedAdsAbilityControl> _rewardedAdsAbilityControl;

    void Init(std::function<std::string()> getPlacement, std::function<int()> getIteration,
              std::function<void(BasePrizeItem&)> clickHandler);
    void OnClick();
    void SetActiveState();
    void SetDeactiveState();
    /// Copies the button's image into a child "back" that stays on the button's bottom edge, behind the
    /// rest of the button, and leaves the button's own image clear.
    void DoPotOutImageToInto();
    bool OnAnimationEvent(const engine::AnimationEvent& e) override { return kEvents.Call(*this, e); }

private:
    static constexpr engine::AnimationEventTable<SuitcaseRewardedButton, 1> kEvents{
        {{{"DoPotOutImageToInto", &SuitcaseRewardedButton::DoPotOutImageToInto}}}};
    void OnFrame() override;
    engine::Routine PutImageBack(engine::Ref<engine::ui::Image> source, engine::Ref<engine::ui::Image> copy);
    std::function<std::string()> _getPlacement;
    std::function<int()> _getIteration;
    std::function<void(BasePrizeItem&)> _clickHandler;
};

class BasePrizeItem : public engine::Component, public IItemSettings {
public:
    static constexpr const char* STATE_SECOND = "Play";
    engine::Ref<engine::Animator> _animatorMain, _animatorRoot;
    engine::Ref<engine::GameObject> _rootObject;
    engine::Ref<SuitcaseRewardedButton> _suitcaseRewarded;
    engine::Ref<engine::GameObject> _firstStateButton;
    engine::Ref<engine::GameObject> _buttonPostOpen;
    engine::Ref<engine::AudioSource> _audioSource;
    bool _isBestReward = false;
    std::string Type;
    int Priority = 0;
    engine::Event<BasePrizeItem&> OnClicked;

    /// The chest as a store item (its Id is the item's, not the object's).
    const IItemSettings& Item() const { return *this; }
    bool CanBeSell() const override { return true; }
    bool IsLocked() const override { return _locked; }
    virtual int Cost() const = 0;
    virtual const std::string& LockedSprite() const { return Sprite(); }
    bool IsAvailable() const { return true; }
    int VideoAdsCount() const { return 1; }
    bool IsBestReward() const { return _isBestReward; }
    SuitcaseRewardedButton* ButtonRewarded() const { return _suitcaseRewarded.Get(); }
    void ButtonRewarded(engine::Ref<SuitcaseRewardedButton> button) { _suitcaseRewarded = button; }
    /// The object shown once the chest is open.
    engine::GameObject* ButtonPostOpen() const { return _buttonPostOpen.Get(); }

    virtual void Hide();
    virtual void Show() = 0;
    /// Opens without paying (the skin is unlocked but not selected).
    virtual void UnlockWitoutApplay() { Unlock(); }
    virtual void Unlock() = 0;
    void StateSecond();
    void OnClick();
    void PlaySound(sound::SoundEvents e);
    void StopSound();

protected:
    void SetTrigger(engine::Animator* animator, const char* trigger);
    bool _locked = true;
    bool _isStateSecond = false;
};

/// Pays coins or diamonds.
class PrizeItemCurrency : public BasePrizeItem {
public:
    int _cost = 100;
    std::string _sprite;
    engine::Ref<engine::ui::Text> _text;

    const std::string& Sprite() const override { return _sprite; }
    int Price() const override { return 100; }
    int Cost() const override { return _cost; }
    void Show() override;
    void Unlock() override;

protected:
    virtual void Pay() = 0;
};

class PrizeItemCoins final : public PrizeItemCurrency {
public:
    static constexpr const char* kTypeName = "PrizeItemCoins";
    const std::string& Id() const override;

private:
    void Pay() override;
};

class PrizeItemDiamonds final : public PrizeItemCurrency {
public:
    static constexpr const char* kTypeName = "PrizeItemDiamonds";
    const std::string& Id() const override;

private:
    void Pay() override;
};

/// Holds one locked character skin: opening it unlocks and selects the skin.
class PrizeItemSkin final : public BasePrizeItem {
public:
    static constexpr const char* kTypeName = "PrizeItemSkin";
    const CharacterStoreItemSettings* _storeItemSettings = nullptr;
    engine::Ref<engine::ui::Image> _preview;

    const std::string& Id() const override;
    const std::string& Sprite() const override;
    const std::string& LockedSprite() const override;
    int Price() const override;
    int Cost() const override { return Price(); }
    void Show() override;
    void Unlock() override { Open(true); }
    void UnlockWitoutApplay() override { Open(false); }

private:
    void OnStart() override;
    void Open(bool select);
};

class ScreenPrizeManager : public engine::Component {
public:
    static constexpr const char* kTypeName = "ScreenPrizeManager";
    static constexpr int COUNT_ITEMS = 3;
    int _chanceToOpenDiamond = 50;  ///< Percent: a draw of 1..100 at most this gives a coin chest.
    std::vector<const engine::Template*> _itemDiamonds, _itemCoins, _itemSkins;
    engine::Ref<engine::ui::Image> _bestAwardContent;
    engine::Ref<engine::GameObject> _noThankYouButton, _nextButton, _content;
    engine::Ref<engine::Animator> _animator;
    float _delayShowChests = 0.25f;
    float _delayNoThanks = 1.5f;
    engine::Ref<engine::AudioSource> _prizeOpen, _prizeRotate;

    const std::vector<engine::Ref<BasePrizeItem>>& Chests() const { return _chestItems; }
    int Opened() const { return _iteration; }
    bool HasSkin() const { return _hasSkin; }
    std::string Placement() const { return _iteration < 2 ? "prize_box2" : "prize_box3"; }
    void ChestClicked(BasePrizeItem& chest);
    void Close();

private:
    void OnEnabled() override;
    void OnDisabled() override;
    BasePrizeItem* Create(const engine::Template& t);
    engine::Routine Appear();
    engine::Routine NoThanksLater();
    void DestroyChests();

    std::vector<engine::Ref<BasePrizeItem>> _chestItems;
    bool _hasSkin = false;
    int _iteration = 0;
};

/// Leaves the prize screen for the win panel.
class NoThanksPrizeButton : public engine::Component {
public:
    static constexpr const char* kTypeName = "NoThanksPrizeButton";
    static constexpr const char* OUT = "Out";
    void OnClick();

private:
    void OnDisabled() override { StopRoutine(_closing); }
    engine::Routine Leave();
    engine::RoutineHandle _closing;
};

}  // namespace swarmline
