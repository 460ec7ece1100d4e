#pragma once
// The attack's screen (panel META_ATTACK): the tries as check-boxes, the banner before a later try, the
// tutorial's hint, the back button, and after the outcome the win popup (diamonds, a multiplier for a
// rewarded video) or the defeat popup (two more tries for a rewarded video, or back). It reports the
// attack's end and leads back to the location scene with the flags that reopen the world map in the
// right mode. `TutorialSquad` shows how to draw a path while the player stays idle before a run.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/events/Payload.h"
#include "foundation/panels/UI.h"
#include "foundation/types/Rewards.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace engine::render {
class Camera;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace swarmline {
class BonusGateWin;
}

namespace swarmline::shipattack {

class ListenerPath;
class MetaAttackPanel;
class Squad;

/// The win popup.
class WonPopup : public engine::Component, public IRewardCallback {
public:
    static constexpr const char* kTypeName = "WonPopup";
    static constexpr float kClaimDelay = 2;  ///< Seconds from the claim to the way back.

    int _countWonStart = 25;
    engine::ui::Text* _earnedWon = nullptr;
    BonusGateWin* _bonusGateWin = nullptr;  ///< The multiplier wheel; its button lies among the popup's children.
    std::vector<engine::GameObject*> _objectsForReset;
    engine::ui::CanvasGroup* _canvasGroupForReset = nullptr;
    engine::GameObject* _buildButton = nullptr;
    bool _isActive = true;
    std::vector<engine::ui::Button*> _buttons;  ///< Locked together after the first press.

    int CountWon() const { return _countWon; }
    /// The reward: the base per ship level times the ship level, 1 to 10.
    int ComputeReward() const;
    void AddDiamond();
    void OnClickClaim();
    void Reward() override { OnClickClaim(); }
    bool Claimed() const { return _claimed; }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    engine::Routine Leave();

    int _countWon = 0;
    bool _claimed = false;  ///< One latch for the claim and the video: the reward is paid once.
    engine::RoutineHandle _leave;
};

/// The defeat popup.
class DefeatePopup : public engine::Component {
public:
    static constexpr const char* kTypeName = "DefeatePopup";
    static constexpr float DELAY_SHOW_BUTTON_NO_THANKS = 1.5f;
    engine::GameObject* _buttonNoThanks = nullptr;

    void Show();
    void OnClickTryAgain();

private:
    void OnDisabled() override;
    engine::Routine ShowNoThanks();
    engine::RoutineHandle _noThanks;
};

class MetaAttackPanel : public engine::Component, public IPanel {
public:
    static constexpr const char* kTypeName = "MetaAttackPanel";
    static constexpr float DELAY_BACK_SCENE = 0.0f;
    static constexpr float DELAY_DEFEATE_OPEN_POPUP = 1.2f;
    static constexpr float DELAY_WON_POPUP = 1.5f;
    static constexpr float kBannerTime = 1.5f;
    static constexpr int kLocationScene = 2;

    engine::ui::RectTransform* _counterTry = nullptr;
    engine::Vec2 _anchorPositionCounterTry{0, -150};
    engine::GameObject* _diamondValue = nullptr;
    engine::ui::Button* _backButton = nullptr;
    std::vector<engine::GameObject*> _checkBoxTryAttack;  ///< Child 0 the free mark, child 1 the used mark.
    WonPopup* _wonPanel = nullptr;
    DefeatePopup* _defeatPopup = nullptr;
    engine::GameObject* _manualText = nullptr;
    engine::GameObject* _panelTextNextTry = nullptr;

    int Id() const override { return META_ATTACK; }
    engine::Routine Show() override;
    engine::Routine Hide() override;

    void BackToBuldMap();
    void LoseBackToBuldMap();
    void OnGetDiamonts();
    void BackToWorldMap();
    void UpdateCheckBoxNumTry();
    void PlaySoundOpenPopup();

    int NumAttemptChecker() const { return _numAttemptChecker; }
    int NumTryForAnalitycs() const { return _numTryForAnalitycs; }
    /// Set from the win on: the way back could forfeit the land.
    bool BackBlocked() const { return _won || _blockBackScene; }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnNewTry(const Payload& p);
    void OnDefeat(const Payload&);
    void OnWin(const Payload&);
    void OnShowManual(const Payload&);
    void OnHideManual(const Payload&);
    void OnStartRun(const Payload&);
    void OnAddTry(const Payload&);
    void OnOpenPopup(const Payload&);
    void OnClosePopup(const Payload&);
    void RefreshBack();
    void StartBanner();
    engine::Routine Banner();
    engine::Routine WinPopup();
    engine::Routine DefeatPopup();
    engine::Routine WinExit();

    int _numAttemptChecker = 0;
    int _numTryForAnalitycs = 0;
    int _openPopups = 0;
    bool _blockBackScene = false;
    bool _won = false;
    bool _leaving = false;  ///< A way back has begun; every other is off.
    engine::RoutineHandle _banner;
};

/// Shows how to draw a path while the player leaves the grid untouched before a run.
class TutorialSquad : public engine::Component {
public:
    static constexpr const char* kTypeName = "TutorialSquad";
    bool blockManual = false;
    float _delayTimeBetwenCicle = 2;
    float _speedFinger = 9;  ///< Units per second.
    ListenerPath* _listener = nullptr;
    engine::GameObject* _finger = nullptr;
    Squad* _squad = nullptr;
    engine::Transform* _pointStartDraw = nullptr;
    float time = 0;  ///< Idle seconds counted.

    bool Showing() const { return _corTutorial.Running(); }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void StopRoutineTutorial();
    void Block(const Payload&);
    void Unblock(const Payload&);
    engine::Routine StartTutorial();
    engine::Routine MoveFinger(engine::Vec3 to);

    engine::RoutineHandle _corTutorial;
};

/// Switches the tutorial camera with the tutorial.
class CameraTutorial : public engine::Component {
public:
    static constexpr const char* kTypeName = "CameraTutorial";
    engine::render::Camera* _camTutorial = nullptr;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void Show(const Payload&);
    void Hide(const Payload&);
};

}  // namespace swarmline::shipattack
