#pragma once
// The boost offer: a card that promises extra humans for the next attempt, free the first time (unless a
// remote switch says otherwise) and for a rewarded video after that. A taken boost keeps the bonus in the
// shared state, regenerates the level and announces the humans once the card has gone. The panel is kept
// across the reload that it causes, so that it finishes its show and listens to every start tap once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Texture.h"
#include "foundation/events/Payload.h"
#include "foundation/panels/UI.h"
#include "foundation/types/Rewards.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine::ui

namespace swarmline {

class RewardedAdsAbilityControl;

/// The growth of the offer's amount; designer values.
struct BoostOfferSettings {
    int _increaseAmount = 5;
    int _increaseEveryNAttempts = 3;
    int _maxAmount = 40;
    /// The extra humans of the next boost, from the remote base amount and the offers shown so far.
    int GetAmount() const;
};

/// Its statics `_attemptsRemainToUnlock`, `BonusMobs` and `InProcess` are the shared boost state, which the
/// run reads without the screens.
class BoostOfferPanel : public engine::Component, public IPanel, public IDataConsumer, public BoostOfferState {
public:
    static constexpr const char* kTypeName = "BoostOfferPanel";
    /// Whether an offer of that variant may be shown now.
    static bool CanShowBoostPanel(bool beforeBoss);
    static constexpr const char* PUSH_TRIGGER_NAME = "Push";
    static constexpr float FX_DELAY_AFTER_VIDEO = 0.6f;
    static constexpr const char* BOOST_PLACEMENT_LOSE = "boost_offer_lose";
    static constexpr const char* BOOST_PLACEMENT_BOSS = "boost_offer_boss";
    static constexpr const char* EVENT_PLACE_BOSS_FREE = "boost_offer_boss_free";
    static constexpr const char* EVENT_PLACE_LOSE_FREE = "boost_offer_lose_free";
    static constexpr const char* EVENT_PLACE_BOSS_ADS = "boost_offer_boss_ads";
    static constexpr const char* EVENT_PLACE_LOSE_ADS = "boost_offer_lose_ads";

    engine::Ref<engine::ui::CanvasGroup> _topCanvasGroup;
    engine::Ref<engine::Animator> _cardAnimator;
    engine::Ref<engine::ui::Text> _bonusAmountText;
    BoostOfferSettings _boostAmountSettings;
    engine::Ref<engine::ui::CanvasGroup> _startPanelTransition;
    engine::Ref<engine::AudioSource> _audioPush;
    engine::Ref<engine::ui::Image> _cardImage;
    engine::ui::Sprite _cardLoseSprite, _cardBossSprite;
    engine::Ref<engine::ui::Text> _bottomText1;
    std::string _menText = "BOOST_OFFER";
    engine::Color _menTextColorBoss{1, 1, 1, 1}, _menTextColorLose{1, 1, 1, 1};
    engine::Ref<engine::ui::Text> _bottomText2;
    std::string _levelText = "BOOST_NEXT_RUN";
    engine::Color _levelTextColorBoss{1, 1, 1, 1}, _levelTextColorLose{1, 1, 1, 1};
    engine::Ref<engine::ui::Text> _headerText;
    std::string _headerTextBoss = "BOSS_BOOST_TITLE", _headerTextLose = "BOOST_TITLE";
    engine::Ref<engine::GameObject> _bottomFree, _bottomAds;
    engine::Ref<RewardedAdsAbilityControl> _rewardedAvailabilityChecker;
    engine::Ref<engine::ui::Button> _closeButton, _rewardedButton, _freeButton;

    int Id() const override { return BOOST_OFFER; }
    engine::Routine Show() override;
    engine::Routine Hide() override;
    void SetData(const IDataProvider& data) override;
    void InitPanel(bool isBoss);
    void IterateAttempt(const Payload&);

    void ClosePanelClickHandler();
    void UpgradeRewardedClickHandler();
    void UpgradeFreeClickHandler();
    bool IsBoss() const { return _isBoss; }
    const std::string& RewardedPlacement() const { return _rewardedPlacement; }

private:
    void OnStart() override;
    engine::Routine ClosePanelAfterSuccess();

    float _fxDelay = 0;
    std::string _rewardedPlacement;
    bool _isBoss = false;
    bool _started = false;
};

}  // namespace swarmline
