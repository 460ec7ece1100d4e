/*
 * Drives a run from level choice to outcome screen, mostly in response to bus events. Creation
 * stores the kind of the next level, and the start instantiates its template; the level then
 * registers itself through "LEVEL_DID_LOAD", which also clears the previous outcome. The first win
 * or loss to pass Decide fixes the result, and a later tap calls LoadLevel, which reloads the
 * scene when a level is active. Statics and saved values carry the offer, counters and level kind
 * across that reload.
 */
#include "foundation/flow/GameManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/localization/Localization.h"
#include "foundation/config/GameConfig.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/TransitionPanel.h"
#include "foundation/panels/UI.h"
#include "foundation/saves/Saves.h"
#include "foundation/types/Rewards.h"

namespace swarmline {
namespace {

engine::Ref<GameManager>& Current() {
    static engine::Ref<GameManager> instance;
    return instance;
}

// Without a UI instance the request is dropped silently, so callers need no check of their own.
void OpenPanel(int id, std::shared_ptr<const IDataProvider> data = nullptr) {
    if (UI* ui = UI::Instance()) ui->Open(id, std::move(data));
}

std::shared_ptr<const IDataProvider> OneBool(bool v) {
    return std::make_shared<DataProvider>(DataProvider{Payload(v)});
}

}  // namespace

// The events the manager hears, with their handlers.
struct GameManagerEvents {
    struct Subscription {
        const char* name;
        void (GameManager::*method)(const Payload&);
    };
    // Enabling and disabling both walk this one table, so each subscription has its matching
    // removal. A new event needs only a row here and its handler.
    static constexpr Subscription kAll[] = {
        {"LEVEL_DID_LOAD", &GameManager::OnLevelDidLoad},
        {"TAP_TO_RESTART", &GameManager::OnTapToRestart},
        {"WIN", &GameManager::OnWin},
        {"TAP_TO_NEXT", &GameManager::OnTapToNext},
        {"ALL_HUMAN_IN_CROWD_PALYER_DESTROY", &GameManager::OnAllPlayerDestroy},
        {"START_BOSS_FIGHT", &GameManager::OnStartBossFight},
        {"TAP_TO_PLAY", &GameManager::OnTapToPlay},
        {"LOSE", &GameManager::OnLose},
        {"LOSE_BOSS", &GameManager::OnLoseBoss},
        {"OPEN_PRIZE_PANEL", &GameManager::OnOpenPrizePanel},
        {"REGENERATE_LEVEL", &GameManager::OnRegenerateLevel},
    };
};

engine::Ref<ICrowd> GameManager::CrowdPlayer;
bool GameManager::AllPlayerDestroyToWin = false;
int GameManager::CashCouins = 0;
TypeWin GameManager::WinType = TypeWin::STAIRS;
engine::Ref<engine::Component> GameManager::CamManager;
engine::Ref<engine::render::Camera> GameManager::GameCameraMain;
// The process reset restores the plain values only. Between levels, OnLevelDidLoad clears the
// first two but leaves WinType as the last win set it.
[[maybe_unused]] static const bool reset61 = engine::OnProcessReset(engine::ResetStage::AfterObjects, [] {
    GameManager::AllPlayerDestroyToWin = false;
    GameManager::CashCouins = 0;
    GameManager::WinType = TypeWin::STAIRS;
});

Payload& GameManager::CarriedOffer() {
    static Payload offer;
    [[maybe_unused]] static const bool reset66 =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { offer = Payload(); });
    return offer;
}

GameManager* GameManager::Instance() { return Current().Get(); }

BaseLevel* GameManager::LevelActive() {
    GameManager* m = Instance();
    return m ? m->_levelActive.Get() : nullptr;
}

engine::Event<int>& GameManager::OnDiamondMilestone() {
    static engine::Event<int> e;
    [[maybe_unused]] static const bool reset79 =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { e.Clear(); });
    return e;
}
engine::Event<int>& GameManager::OnLevelCompletedReport() {
    static engine::Event<int> e;
    [[maybe_unused]] static const bool reset83 =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { e.Clear(); });
    return e;
}

bool GameManager::LevelIsBoss(int n) {
    const int b = GameConfig::BossEachLevel();
    if (b <= 0) return false;
    // With BossEachLevel at 5, n = 4 gives 4 + 1 = 5 and is a boss level, as are 9 and 14; n = 5
    // gives 1 and is not.
    return (n % b) + 1 == b;  // the remainder takes the sign of n
}

bool GameManager::TheoreticalBosslevel() { return LevelIsBoss(Saves::LevelCompleteSum().Value()); }

// The order of the checks sets the priority: cannon before boss, boss before stairs. With the test
// on, f = 3 and p = 4, the first check picks s = 6 (6 - 3 + 1 = 4) and s = 10, and the second adds
// s = 2. That second check applies even with the test off. Testing p != 0 before the remainder
// prevents a division by zero.
TypeLevel GameManager::SelectTypeLevel() {
    const int64_t s = Saves::LevelCompleteSum().Value();
    const int64_t f = Saves::ABTestGunLevelFromNumberLevel().Value();
    const int64_t p = Saves::ABTestGunLevelPerEachLevel().Value();
    if (Saves::ABTestGunLevel().Value() == 1 && s >= f && p != 0 && (s - f + 1) % p == 0) return TypeLevel::CANNON;
    if (s + 1 == f) return TypeLevel::CANNON;
    if (LevelIsBoss(static_cast<int>(s))) return TypeLevel::BOSS;
    return Saves::ABTestStairsChest().Value() == 1 ? TypeLevel::STAIR_IMPROVEMENT : TypeLevel::STAIR;
}

void GameManager::InitCrowdPlayerIdle(ICrowd& crowd) {
    CrowdPlayer = &crowd;
    // One human fewer than the upgrade level is added, so level 4 adds three and level 1 none. A
    // negative count simply skips the loop; the batch variant below has to clamp it to 0 instead.
    const int extra = Saves::LevelUpgradeHumans().Value() - 1;
    for (int i = 0; i < extra; ++i) crowd.AddHuman(1);
    crowd.Idle();
}

void GameManager::InitCrowdPlayer(ICrowd& crowd) {
    CrowdPlayer = &crowd;
    crowd.AddHumanBatch(std::max(Saves::LevelUpgradeHumans().Value() - 1, 0));
}

std::string GameManager::GetLangueText(const std::string& term) { return engine::Localization::Translate(term); }

// Progress climbs by d per completed level and wraps to 0 after k steps. With d = 25, k is 4, so a
// = 3 gives 75 and a = 4 gives 0; with d = 30, k is again 4 and the peak is 90. From the sixth
// completion on, the other step applies and counting restarts, with s = 6 giving a = 1.
void GameManager::RecomputeGiftProgress() {
    const int s = Saves::LevelCompleteSum().Value();
    const bool later = s >= 6;
    const float d = later ? GameConfig::GiftProgressDelta() : GameConfig::GiftProgressStartDelta();
    const int a = std::max(later ? s - 5 : s, 0);
    // A step of 0 (or one that makes the cycle longer than any count) gives no progress.
    const double k = std::ceil(100.0 / d);
    // These tests must run before the cast to int below, because converting an out-of-range double
    // is undefined. Writing !(d > 0) also catches NaN.
    if (!(d > 0) || !std::isfinite(k) || k > std::numeric_limits<int>::max()) {
        Saves::GiftProgress().SetValue(0);
        return;
    }
    Saves::GiftProgress().SetValue(d * static_cast<float>(a % std::max(static_cast<int>(k), 1)));
}

void GameManager::OnCreated() {
    Current() = this;
    // LoadLevel reads this stored kind, so it has to be written before OnStart runs.
    Saves::CurrentLevelType().SetValue(static_cast<int>(SelectTypeLevel()));
    RecomputeGiftProgress();
    if (Saves::SelectedStoreItem().Value().empty())
        if (const IItemSettings* item = GameConfig::DefaultCharacter()) Saves::SelectedStoreItem().SetValue(item->Id());
    if (Saves::SelectedStoreItemColor().Value().empty())
        if (const IItemSettings* item = GameConfig::DefaultMaterial())
            Saves::SelectedStoreItemColor().SetValue(item->Id());
    // This subscription lasts from creation to destruction, unlike the bus events, which follow
    // enabling and disabling.
    Saves::DiamondFull().OnChanged.Add(this, &GameManager::OnDiamondFull);
    if (Saves::DiamondSquade().Value() > 0) Saves::DiamondSquade().SetValue(0);
}

void GameManager::OnEnabled() {
    for (const auto& s : GameManagerEvents::kAll) EventManager::StartListening(s.name, this, s.method);
}

void GameManager::OnDisabled() {
    for (const auto& s : GameManagerEvents::kAll) EventManager::StopListening(s.name, this, s.method);
}

void GameManager::OnDestroyed() {
    Saves::DiamondFull().OnChanged.Remove(this, &GameManager::OnDiamondFull);
    if (Current().Get() == this) Current().Reset();
}

void GameManager::OnStart() {
    LoadLevel();
    if (TransitionPanel* fade = TransitionPanel::Instance()) fade->Close(0, 0.2f);
}

void GameManager::OnFrame() {
    if (engine::Input::GetKeyDown(engine::Key::A)) OpenPanel(PRISE);
}

// Has two phases. With a level active it only drops the reference and reloads the scene, leaving
// the carried offer for the next manager. Without one it instantiates the stored kind and opens
// the first screen; a missing template is logged, and the screen still opens.
void GameManager::LoadLevel() {
    if (_levelActive) {
        _levelActive.Reset();
        engine::SceneManager::Load(kLevelScene);
        return;
    }
    const auto type = static_cast<TypeLevel>(Saves::CurrentLevelType().Value());
    if (const engine::Template* level = GameConfig::GetLevel(type))
        level->Instantiate();
    else
        engine::Log::Warn("the balance configuration has no level template of kind {}", TypeLevelName(type));

    // The rate-us screen comes first and is shown once, guarded by its saved flag; it takes the
    // place of a boost offer, which is then discarded. The boost branch returns early so that the
    // offer stays readable while its panel is open.
    const int s = Saves::LevelCompleteSum().Value();
    const int rateUs = Saves::ABTestRateUsLevel().Value();
    if (rateUs > 0 && s >= rateUs && Saves::DidRateUs().Value() == 0) {
        OpenPanel(RATEUS);
        Saves::DidRateUs().SetValue(1);
    } else if (const auto* offer = CarriedOffer().Get<BoostOfferInfo>(); offer && offer->CanShowBoost) {
        OpenPanel(BOOST_OFFER, OneBool(offer->IsBossBoost));
        return;
    } else {
        OpenPanel(START);
    }
    CarriedOffer() = Payload();
}

void GameManager::DebugNextLevel() {
    // The counter must rise first because SelectTypeLevel reads it. This path skips OnWin, so no
    // completion is reported and no coins are paid.
    Saves::LevelCompleteSum().Add(1);
    Saves::CurrentLevelType().SetValue(static_cast<int>(SelectTypeLevel()));
    LoadLevel();
}

// Latches on the first call and stays set until the next "LEVEL_DID_LOAD", so repeated or
// competing outcome events cannot pay or count twice.
bool GameManager::Decide() {
    if (_decided) return false;
    _decided = true;
    return true;
}

void GameManager::OnLevelDidLoad(const Payload& p) {
    AllPlayerDestroyToWin = false;
    CashCouins = 0;
    BaseLevel* level = p.Get<BaseLevel>();
    // The comparison keeps a level that announces itself twice from being destroyed. A payload
    // without a level still removes the old one and leaves the reference empty.
    if (BaseLevel* old = _levelActive.Get(); old && old != level)
        if (engine::GameObject* root = old->RootObject()) engine::GameObject::Destroy(*root);
    _levelActive = level;
    _loseEvent = "LOSE";
    _decided = false;
}

void GameManager::OnStartBossFight(const Payload&) { _loseEvent = "LOSE_BOSS"; }

void GameManager::OnTapToPlay(const Payload&) {
    Saves::LevelCountTapToPlay().Add(1);
    OpenPanel(GAMEPLAY);
}

void GameManager::OnAllPlayerDestroy(const Payload&) {
    // The flag is sampled before the wait, so a change during the delay does not alter this
    // outcome.
    const bool win = AllPlayerDestroyToWin;
    StartRoutine(RaiseAfter(win ? DELAY_WIN : DELAY_LOSE, win));
}

engine::Routine GameManager::RaiseAfter(float seconds, bool win) {
    co_await engine::Seconds{seconds};
    if (_decided) co_return;  // the finale or the boss decided the run meanwhile
    // The lose name is read now: a boss fight may have started during the wait.
    EventManager::EmitEvent(win ? std::string("WIN") : _loseEvent);
}

void GameManager::OnLose(const Payload&) {
    if (!Decide()) return;
    OpenPanel(LOSE);
}

void GameManager::OnLoseBoss(const Payload&) {
    if (!Decide()) return;
    // A boss loss still pays out the coins collected in the run, whereas OnLose adds none.
    Saves::SoftCurrency().Add(CashCouins);
    OpenPanel(LOSEBOSS);
}

void GameManager::OnWin(const Payload&) {
    if (!Decide()) return;
    // Must be read before the counter rises: it asks whether the level just played was in a boss
    // slot, and afterwards it would answer for the next one.
    const bool bossSlot = TheoreticalBosslevel();
    Saves::LevelCompleteSum().Add(1);
    const int s = Saves::LevelCompleteSum().Value();
    OnLevelCompletedReport().Invoke(s);
    if (Saves::BuildTutorial().Value() == 3) Saves::BuildTutorial().SetValue(4);
    // Runs after the increment, so the stored kind belongs to the level that follows.
    Saves::CurrentLevelType().SetValue(static_cast<int>(SelectTypeLevel()));

    // Holds for s = 2, 8, 14 and so on, once the configured minimum is reached; the prize panel
    // then replaces both win screens.
    if (s % 6 == 2 && s >= GameConfig::MinLevelShowPrizePanel()) {
        OpenPanel(PRISE);
        return;
    }
    // Here s already includes this win, so a boss win shows this screen from the fifth completion
    // on. Clearing the coins after paying them keeps the shared count from being paid again.
    if ((WinType == TypeWin::BOSS && s > 4) || (WinType == TypeWin::GUN && bossSlot)) {
        Saves::SoftCurrency().Add(CashCouins);
        CashCouins = 0;
        OpenPanel(WIN_BOSS, OneBool(true));
        return;
    }
    OpenPanel(WIN, OneBool(true));
}

void GameManager::OnOpenPrizePanel(const Payload&) { OpenPanel(PRISE); }

void GameManager::OnTapToNext(const Payload& p) {
    // Stored before loading because the reload replaces this manager, and the next one reads the
    // offer from the static. A tap without a payload overwrites any older offer.
    CarriedOffer() = p;
    LoadLevel();
}

void GameManager::OnTapToRestart(const Payload& p) {
    CarriedOffer() = p;
    LoadLevel();
}

void GameManager::OnRegenerateLevel(const Payload&) {
    CarriedOffer() = Payload();
    LoadLevel();
}

// Reports every milestone passed, even in one jump: with the saved counter at 1, a value of 1200
// reports 500 and 1000 and leaves the counter at 3. As the counter is saved, a milestone is not
// reported again when the value drops and recovers.
void GameManager::OnDiamondFull(int value) {
    if (Saves::LevelDiamondAnalytics().Value() < 1) Saves::LevelDiamondAnalytics().SetValue(1);
    while (value / 500 >= Saves::LevelDiamondAnalytics().Value()) {
        OnDiamondMilestone().Invoke(Saves::LevelDiamondAnalytics().Value() * 500);
        Saves::LevelDiamondAnalytics().Add(1);
    }
}

}  // namespace swarmline
