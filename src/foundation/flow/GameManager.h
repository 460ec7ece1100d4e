#pragma once
// Runs the level scene: decides which kind of level comes next, instantiates its template, opens the
// first screen, turns the run's outcome into one win or one loss with the right delay and screen, counts
// completed levels and reloads the scene for the next level. Its statics carry what the run and the
// screens share while a level is played.
#include <optional>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/events/Payload.h"
#include "foundation/flow/LevelBases.h"
#include "foundation/types/ICrowd.h"

namespace engine::render {
class Camera;
}

namespace swarmline {

class GameManager : public engine::Component {
public:
    static constexpr const char* kTypeName = "GameManager";
    static constexpr float DELAY_WIN = 3.0f;   ///< Scaled seconds.
    static constexpr float DELAY_LOSE = 2.0f;  ///< Scaled seconds.
    static constexpr int kLevelScene = 1;
    static constexpr int kExecutionOrder = -5;  ///< After the configuration, before the reporters.

    // ---- shared while a level is played (they survive the scene's reloads) ----
    static GameManager* Instance();
    static engine::Ref<ICrowd> CrowdPlayer;  ///< Empties itself when the crowd's object goes.
    static bool AllPlayerDestroyToWin;       ///< A used-up crowd counts as a win (stairs, cannon).
    static int CashCouins;                   ///< Coins collected in the running level.
    static TypeWin WinType;                  ///< How the level was won; never reset.
    /// The run camera's rig and its camera, registered by the rig when it is created; both empty
    /// themselves when the rig goes.
    static engine::Ref<engine::Component> CamManager;
    static engine::Ref<engine::render::Camera> GameCameraMain;
    /// The payload of the last "TAP_TO_NEXT" or "TAP_TO_RESTART".
    static Payload& CarriedOffer();
    static BaseLevel* LevelActive();

    /// The kind of the next level, from the stored counters and the A/B values.
    static TypeLevel SelectTypeLevel();
    static bool TheoreticalBosslevel();
    /// True when (n mod BossEachLevel) + 1 equals BossEachLevel; never when that is 0 or less.
    static bool LevelIsBoss(int n);

    static void InitCrowdPlayerIdle(ICrowd& crowd);
    static void InitCrowdPlayer(ICrowd& crowd);
    void LoadLevel();
    void DebugNextLevel();
    /// The translation of a localisation term in the current language.
    static std::string GetLangueText(const std::string& term);

    /// Reports for the analytics: each new multiple of 500 lifetime diamonds, and each completed level.
    static engine::Event<int>& OnDiamondMilestone();
    static engine::Event<int>& OnLevelCompletedReport();

    const std::string& LoseEventName() const { return _loseEvent; }

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    friend struct GameManagerEvents;
    void OnLevelDidLoad(const Payload& p);
    void OnTapToRestart(const Payload& p);
    void OnWin(const Payload& p);
    void OnTapToNext(const Payload& p);
    void OnAllPlayerDestroy(const Payload& p);
    void OnStartBossFight(const Payload& p);
    void OnTapToPlay(const Payload& p);
    void OnLose(const Payload& p);
    void OnLoseBoss(const Payload& p);
    void OnOpenPrizePanel(const Payload& p);
    void OnRegenerateLevel(const Payload& p);
    void OnDiamondFull(int value);
    engine::Routine RaiseAfter(float seconds, bool win);
    void RecomputeGiftProgress();
    /// The first of a win and a loss decides the run; the later one is ignored.
    bool Decide();

    engine::Ref<BaseLevel> _levelActive;
    std::string _loseEvent = "LOSE";
    bool _decided = false;
};

}  // namespace swarmline
