#pragma once
// The two win panels and their one-line buttons. The regular panel pays the level's coins, offers twice
// that for a rewarded video and hosts the skin gift; the boss panel pays a fixed diamond reward and runs
// the multiplier wheel whose result a video collects. Both leave the level through "TAP_TO_NEXT".
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/misc/SmallComponents.h"
#include "foundation/panels/UI.h"
#include "foundation/types/Rewards.h"
#include "screens/gift/GiftPanelController.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace swarmline {

class AddRewardedCoinsButton;
class BaseWinSequence;
class BonusGateWin;

/// What both win panels share; the panel with its id, the payload and the extra reward's callback.
class WinPanelBase : public engine::Component, public IPanel, public IDataConsumer, public IRewardCallback {
public:
    int _panelId = WIN;
    engine::Ref<engine::ui::Text> _titleWin;
    engine::Ref<engine::ui::Text> _moneyCount;
    engine::Ref<AddRewardedCoinsButton> _addRewardedCoinsButton;
    engine::Ref<engine::GameObject> _rewardedUsual;
    engine::Ref<BaseWinSequence> _baseWinSequences;
    int _rewardIncrease = 2;
    int _coins = 0;

    int Id() const override { return _panelId; }
    engine::Routine Show() override;
    engine::Routine Hide() override;
    void SetData(const IDataProvider& data) override;
    void Reward() override;
};

/// The regular win panel (WIN).
class WinGiftPanel : public WinPanelBase, public IGiftTitle {
public:
    static constexpr const char* kTypeName = "WinGiftPanel";
    static constexpr const char* LEVEL_COMPLETED = "LEVEL_COMPLETED";
    static constexpr engine::Vec3 POSITION_REWARED_DEFAULT{-15.7f, -324, 0};
    static constexpr engine::Vec3 POSITION_GIFT_COMPLETE{-15.7f, -438, 0};
    /// Real seconds the panel waits for an interstitial that has not begun to show before going on.
    static constexpr float kInterstitialStartLimit = 5;

    engine::Ref<engine::GameObject> _nextLevel;
    engine::Ref<engine::GameObject> _startFx;
    engine::Ref<GiftPanelController> _giftPanelController;
    std::vector<engine::Ref<engine::GameObject>> _objectsToDisableOnInit;

    bool IsEquip() const { return _isEquip; }
    bool IsGiftComplete() const;
    bool IsOpenGift() const { return _isOpenGift; }
    bool InterstitialCompleted() const { return _interstitialCompleted; }
    void SetData(const IDataProvider& data) override;
    void SetTitle(const std::string& title) override;
    void Init() {}

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    engine::Routine InitRoutine();
    void InitGiftNoComplete();

    engine::RoutineHandle _initRoutine;
    bool _isOpenGift = false;
    bool _isEquip = false;
    bool _interstitialCompleted = false;
};

/// The boss win panel (WIN_BOSS).
class WinDiamondPanel : public WinPanelBase {
public:
    static constexpr const char* kTypeName = "WinDiamondPanel";
    static constexpr const char* LEVELWIN = "LEVEL_COMPLETE_BOSS";
    static constexpr float kCloseDelay = 1.8f;  ///< Scaled seconds from the extra reward to leaving.

    engine::Ref<AddRewardedCoinsButton> _firstSession;
    engine::Ref<BonusGateWin> _bonusGateWin;

    bool IsFirstSession() const { return _isFirstSessiaon; }
    virtual void Init();
    void Reward() override;

private:
    void OnEnabled() override;
    void OnDestroyed() override;
    engine::Routine OpenWheel();
    bool _isFirstSessiaon = false;
};

/// Leaves the regular win panel; the next level may open with the boost offer.
class ContinueWinGiftPanel : public engine::Component {
public:
    static constexpr const char* kTypeName = "ContinueWinGiftPanel";
    void OnClick();
};

/// Refuses the offered gift skin: the progress starts again and another skin comes next.
class GiftWinRefuseButton : public engine::Component {
public:
    static constexpr const char* kTypeName = "GiftWinRefuseButton";
    engine::Ref<GiftPanelController> _giftPanelController;
    void ClickHandler();
};

/// "TAP_TO_NEXT" with no payload.
class ButtonWin : public BaseButton {
public:
    static constexpr const char* kTypeName = "ButtonWin";

private:
    void OnStart() override;
    void Click();
};

/// The testers' skip: the level counts as completed and the next one loads.
class ButtonTapToNextLevel : public BaseButton {
public:
    static constexpr const char* kTypeName = "ButtonTapToNextLevel";

private:
    void OnStart() override;
    void Click();
};

/// The testers' win: raises "WIN".
class ButtonTapToWinLevel : public BaseButton {
public:
    static constexpr const char* kTypeName = "ButtonTapToWinLevel";

private:
    void OnStart() override;
    void Click();
};

}  // namespace swarmline
