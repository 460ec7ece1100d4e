/*
 * Drives the attack's screen from events: run, try, win and defeat events become check-boxes, a
 * banner, a delayed popup and a single way back to the location scene. OPEN_POPUP and CLOSE_POPUP
 * tie the classes together: the popups send them, the panel counts them to lock its back button,
 * and an opened popup also blocks the finger tutorial until a banner ends. After a win, control
 * runs from OnWin to the win popup, whose claim hands back to the panel through OnGetDiamonts.
 * After a defeat, the popup either earns more tries through ADD_TRY_REWARDED or the player leaves
 * by LoseBackToBuldMap. Once _leaving is set, no second scene change starts.
 */
#include "shipattack/screens/AttackScreens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ads/VideoAdvertisingAdapter.h"
#include "foundation/analytics/EventsAnalytics.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/TransitionPanel.h"
#include "foundation/saves/Saves.h"
#include "foundation/sound/SoundSystem.h"
#include "meta/location/LocationController.h"
#include "run/bonus/BonusWheels.h"
#include "screens/win/AddRewardedCoinsButton.h"
#include "shipattack/grid/Squad.h"

namespace swarmline::shipattack {

using engine::Vec3;

namespace {
// Accepts null, so a scene reference that isn't set simply has no effect.
void SetActive(engine::GameObject* o, bool active) {
    if (o) o->SetActive(active);
}
void PlayOpenPopup() {
    if (auto* s = sound::SoundSystem::Instance()) s->PlayOneShot(sound::SoundEvents::OPEN_POPUP, nullptr);
}
/// Fades the screen in and runs the step once it is covered (at once without the fade).
void Covered(std::function<void()> step) {
    if (TransitionPanel* fade = TransitionPanel::Instance())
        fade->Open(0, 0.2f, std::move(step));
    else
        step();
}
}  // namespace

// --- MetaAttackPanel -----------------------------------------------------------------------------------

engine::Routine MetaAttackPanel::Show() {
    // Nothing is animated here; the co_return only gives IPanel the routine it asks for.
    gameObject().SetActive(true);
    co_return;
}
engine::Routine MetaAttackPanel::Hide() {
    gameObject().SetActive(false);
    co_return;
}

void MetaAttackPanel::OnEnabled() {
    if (_counterTry) {
        _counterTry->gameObject().SetActive(true);
        _counterTry->anchoredPosition = _anchorPositionCounterTry;
    }
    SetActive(_diamondValue, false);
    SetActive(_manualText, false);
    // The popups go off before _openPopups is zeroed and before CLOSE_POPUP is listened to, so the
    // events they send while closing can't disturb the new count.
    if (_wonPanel) _wonPanel->gameObject().SetActive(false);
    if (_defeatPopup) _defeatPopup->gameObject().SetActive(false);
    SetActive(_panelTextNextTry, false);
    _numAttemptChecker = 0;
    _numTryForAnalitycs = 0;
    _blockBackScene = false;
    _won = false;
    _openPopups = 0;
    UpdateCheckBoxNumTry();
    RefreshBack();
    EventManager::StartListening("START_NEW_TRY", this, &MetaAttackPanel::OnNewTry);
    EventManager::StartListening("DEFEATE_TWO_TRY", this, &MetaAttackPanel::OnDefeat);
    EventManager::StartListening("WIN_META_ATTACK", this, &MetaAttackPanel::OnWin);
    EventManager::StartListening("SHOW_MANUAL_SHIP_ATTACK", this, &MetaAttackPanel::OnShowManual);
    EventManager::StartListening("HIDE_MANUAL_ATTACK", this, &MetaAttackPanel::OnHideManual);
    EventManager::StartListening("START_RUN", this, &MetaAttackPanel::OnStartRun);
    EventManager::StartListening("ADD_TRY_REWARDED", this, &MetaAttackPanel::OnAddTry);
    EventManager::StartListening("OPEN_POPUP", this, &MetaAttackPanel::OnOpenPopup);
    EventManager::StartListening("CLOSE_POPUP", this, &MetaAttackPanel::OnClosePopup);
}

void MetaAttackPanel::OnDisabled() {
    EventManager::StopListening("START_NEW_TRY", this, &MetaAttackPanel::OnNewTry);
    EventManager::StopListening("DEFEATE_TWO_TRY", this, &MetaAttackPanel::OnDefeat);
    EventManager::StopListening("WIN_META_ATTACK", this, &MetaAttackPanel::OnWin);
    EventManager::StopListening("SHOW_MANUAL_SHIP_ATTACK", this, &MetaAttackPanel::OnShowManual);
    EventManager::StopListening("HIDE_MANUAL_ATTACK", this, &MetaAttackPanel::OnHideManual);
    EventManager::StopListening("START_RUN", this, &MetaAttackPanel::OnStartRun);
    EventManager::StopListening("ADD_TRY_REWARDED", this, &MetaAttackPanel::OnAddTry);
    EventManager::StopListening("OPEN_POPUP", this, &MetaAttackPanel::OnOpenPopup);
    EventManager::StopListening("CLOSE_POPUP", this, &MetaAttackPanel::OnClosePopup);
}

// Boxes fill from the left: with _numAttemptChecker at 1, box 0 shows its used mark and box 1 its
// free mark. A box without both children is skipped.
void MetaAttackPanel::UpdateCheckBoxNumTry() {
    for (size_t i = 0; i < _checkBoxTryAttack.size(); ++i) {
        engine::GameObject* box = _checkBoxTryAttack[i];
        if (!box || box->transform().ChildCount() < 2) continue;
        bool used = int(i) < _numAttemptChecker;
        box->transform().Child(0).gameObject().SetActive(!used);
        box->transform().Child(1).gameObject().SetActive(used);
    }
}

void MetaAttackPanel::PlaySoundOpenPopup() { PlayOpenPopup(); }

// Both counters grow with a run, but a rewarded video resets only the first. Two runs give 2 and
// 2, the video makes them 0 and 2, and the next run 1 and 3: one box is ticked while analytics
// reports three tries.
void MetaAttackPanel::OnStartRun(const Payload&) {
    _numAttemptChecker += 1;
    _numTryForAnalitycs += 1;
    UpdateCheckBoxNumTry();
}

void MetaAttackPanel::OnNewTry(const Payload& p) {
    // A payload that is missing or 0 shows no banner.
    if (p.ValueOr(0) > 0) StartBanner();
}

void MetaAttackPanel::StartBanner() {
    // Stopping a banner that still runs also drops its end event, so COUNTER_TRY_END_ANIMATION
    // follows only the latest banner.
    StopRoutine(_banner);
    _banner = StartRoutine(Banner());
}

engine::Routine MetaAttackPanel::Banner() {
    EventManager::EmitEvent("COUNTER_TRY_START_ANIMATION");
    SetActive(_panelTextNextTry, true);
    co_await engine::Seconds{kBannerTime};
    SetActive(_panelTextNextTry, false);
    // The handle is cleared before the event goes out. Cleared afterwards, it would wipe the
    // handle of a banner that a listener had just started.
    _banner = {};
    EventManager::EmitEvent("COUNTER_TRY_END_ANIMATION");
}

void MetaAttackPanel::OnAddTry(const Payload&) {
    _numAttemptChecker = 0;
    if (_numTryForAnalitycs > 0) StartBanner();
    UpdateCheckBoxNumTry();
}

void MetaAttackPanel::OnShowManual(const Payload&) { SetActive(_manualText, true); }
void MetaAttackPanel::OnHideManual(const Payload&) { SetActive(_manualText, false); }

void MetaAttackPanel::OnOpenPopup(const Payload&) {
    ++_openPopups;
    RefreshBack();
}
void MetaAttackPanel::OnClosePopup(const Payload&) {
    // Held at 0 because a close may arrive for a popup whose opening wasn't counted. At -1 the
    // test for 0 in RefreshBack would fail and the back button would stay locked.
    _openPopups = std::max(0, _openPopups - 1);
    RefreshBack();
}
// Has to be called after a change to the popup count, _won, _blockBackScene or _leaving, since the
// button doesn't follow them by itself. BackToBuldMap tests the same conditions again.
void MetaAttackPanel::RefreshBack() {
    if (_backButton) _backButton->interactable = _openPopups == 0 && !BackBlocked() && !_leaving;
}

void MetaAttackPanel::OnWin(const Payload&) {
    // From the win on the back button could only forfeit the land.
    _won = true;
    RefreshBack();
    StartRoutine(WinPopup());
}

engine::Routine MetaAttackPanel::WinPopup() {
    // The back button is already locked during this wait, because OnWin sets _won before it starts
    // the routine.
    co_await engine::Seconds{DELAY_WON_POPUP};
    if (_wonPanel) _wonPanel->gameObject().SetActive(true);
    if (_counterTry) _counterTry->gameObject().SetActive(false);
    SetActive(_diamondValue, true);
    analytics::EventsAnalytics::AnalyticsEventAttackFinish("win_", _numTryForAnalitycs);
    PlaySoundOpenPopup();
}

void MetaAttackPanel::OnDefeat(const Payload&) { StartRoutine(DefeatPopup()); }

engine::Routine MetaAttackPanel::DefeatPopup() {
    co_await engine::Seconds{DELAY_DEFEATE_OPEN_POPUP};
    // Opened through Show, not by activating the object, because Show also sends OPEN_POPUP and
    // starts the delay of the no-thanks button.
    if (_defeatPopup) _defeatPopup->Show();
    analytics::EventsAnalytics::AnalyticsEventAttackFinish("lose_", _numTryForAnalitycs);
    PlaySoundOpenPopup();
}

void MetaAttackPanel::OnGetDiamonts() {
    // The first call sets the flag, so a repeated call can't start a second WinExit.
    if (_blockBackScene) return;
    _blockBackScene = true;
    RefreshBack();
    StartRoutine(WinExit());
}

engine::Routine MetaAttackPanel::WinExit() {
    co_await engine::Seconds{DELAY_BACK_SCENE};
    BackToWorldMap();
}

// The way back after a win. Unlike the two ways below, it sends no ON_CLOSE_WORLD_MAP and shows no
// interstitial. The outcome travels in the static IsAttackWin, which outlives the change of scene.
void MetaAttackPanel::BackToWorldMap() {
    meta::LocationController::IsAttackWin = true;
    if (_leaving) return;
    _leaving = true;
    Covered([] {
        EventManager::EmitEvent("ON_CLOSE_SHIP_ATTACK");
        engine::SceneManager::LoadAsync(kLocationScene);
    });
}

// The way back before an outcome. It is refused after a win or while a popup is open, and reports
// the attack as an exit.
void MetaAttackPanel::BackToBuldMap() {
    if (_leaving || BackBlocked() || _openPopups > 0) return;
    _leaving = true;
    RefreshBack();
    meta::LocationController::IsAttackWin = false;
    // Copied so that the step, which may run later under the fade, needs nothing from the panel.
    int attempts = _numTryForAnalitycs;
    Covered([attempts] {
        EventManager::EmitEvent("ON_CLOSE_SHIP_ATTACK");
        engine::SceneManager::LoadAsync(kLocationScene);
        EventManager::EmitEvent("ON_CLOSE_WORLD_MAP");
        analytics::EventsAnalytics::AnalyticsEventAttackFinish("exit_", attempts);
        VideoAdvertisingAdapter::ShowInterstitial("int_attack");
    });
}

// The way back after a defeat. It doesn't test _openPopups, as the defeat popup itself counts as
// open. It sends no finish event either, because DefeatPopup has already reported the loss.
void MetaAttackPanel::LoseBackToBuldMap() {
    if (_leaving) return;
    _leaving = true;
    RefreshBack();
    meta::LocationController::IsAttackWin = false;
    Covered([] {
        EventManager::EmitEvent("ON_CLOSE_SHIP_ATTACK");
        engine::SceneManager::Load(kLocationScene);
        EventManager::EmitEvent("ON_CLOSE_WORLD_MAP");
        VideoAdvertisingAdapter::ShowInterstitial("int_attack");
    });
}

// --- WonPopup ------------------------------------------------------------------------------------------

int WonPopup::ComputeReward() const { return _countWonStart * std::min(std::max(Saves::ShipLevel().Value(), 1), 10); }

// Undoes what OnClickClaim leaves behind (the latch, the locked buttons, the hidden reward
// button), so the popup can be opened again. The wheel gets its amount and button before its arrow
// starts. With the default base of 25, ship level 3 gives 75, level 0 counts as 1 and gives 25,
// and level 14 counts as 10 and gives 250.
void WonPopup::OnEnabled() {
    EventManager::EmitEvent("OPEN_POPUP");
    _claimed = false;
    _countWon = ComputeReward();
    if (_bonusGateWin) {
        _bonusGateWin->SetCountDiamond(_countWon);
        if (auto* button = gameObject().GetComponentInChildren<AddRewardedCoinsButton>(true)) {
            _bonusGateWin->SetAddRewardedCoins(button);
            button->gameObject().SetActive(true);
        }
        _bonusGateWin->OnStartArrow();
    }
    if (_earnedWon) _earnedWon->text = "+" + std::to_string(_countWon);
    for (engine::ui::Button* b : _buttons)
        if (b) b->interactable = true;
}

void WonPopup::OnDisabled() {
    for (engine::GameObject* o : _objectsForReset)
        if (o) o->SetActive(false);
    if (_canvasGroupForReset) _canvasGroupForReset->alpha = 0;
    EventManager::EmitEvent("CLOSE_POPUP");
}

void WonPopup::AddDiamond() {
    // One latch for the claim and the wheel: the land's reward is paid once, however often it is pressed.
    if (_claimed) return;
    _countWon = ComputeReward();
    Saves::Diamond().Add(_countWon);
    // The lifetime count takes every payment, as it does when the wheel's video pays this win.
    Saves::DiamondFull().Add(_countWon);
}

// Pays nothing itself. Once it sets the latch AddDiamond returns at once, so a payment through
// AddDiamond has to come first. Reward ends here too, so the claim and the video share one way
// out.
void WonPopup::OnClickClaim() {
    if (_claimed) return;
    _claimed = true;
    for (engine::ui::Button* b : _buttons)
        if (b) b->interactable = false;
    if (auto* button = gameObject().GetComponentInChildren<AddRewardedCoinsButton>(true))
        button->gameObject().SetActive(false);
    if (_buildButton) _buildButton->SetActive(_isActive);
    // Has the last word over _isActive: a completed location hides the build button in either
    // case.
    if (_buildButton && Saves::LocationBuildComplete().Value() == 1) _buildButton->SetActive(false);
    _leave = StartRoutine(Leave());
}

engine::Routine WonPopup::Leave() {
    co_await engine::Seconds{kClaimDelay};
    // The panel's exit is started before the popup goes off. Going off sends CLOSE_POPUP, which
    // refreshes the back button, and BackBlocked keeps it locked.
    if (auto* panel = gameObject().GetComponentInParent<MetaAttackPanel>()) panel->OnGetDiamonts();
    gameObject().SetActive(false);
}

// --- DefeatePopup --------------------------------------------------------------------------------------

void DefeatePopup::Show() {
    gameObject().SetActive(true);
    SetActive(_buttonNoThanks, false);
    // A timer left from an earlier Show would reveal the button too early, so it is stopped before
    // a new one starts.
    StopRoutine(_noThanks);
    _noThanks = StartRoutine(ShowNoThanks());
    EventManager::EmitEvent("OPEN_POPUP");
}

engine::Routine DefeatePopup::ShowNoThanks() {
    co_await engine::Seconds{DELAY_SHOW_BUTTON_NO_THANKS};
    SetActive(_buttonNoThanks, true);
}

void DefeatePopup::OnClickTryAgain() {
    // The popup may be gone when the video ends, so the callback holds a Ref and checks it. The
    // extra tries are granted before that check and don't depend on the popup.
    engine::Ref<DefeatePopup> self(this);
    VideoAdvertisingAdapter::ShowRewardedVideo(
        [self] {
            EventManager::EmitEvent("ADD_TRY_REWARDED");
            if (DefeatePopup* p = self.Get(); p && p->gameObject().ActiveInHierarchy()) {
                p->StopAllRoutines();
                p->gameObject().SetActive(false);
            }
        },
        "attack_get_attempt");
}

void DefeatePopup::OnDisabled() {
    // A popup that is being destroyed sends no event; one that is merely switched off does.
    if (gameObject().IsDestroyed()) return;
    EventManager::EmitEvent("CLOSE_POPUP");
}

// --- TutorialSquad -------------------------------------------------------------------------------------

void TutorialSquad::OnEnabled() {
    EventManager::StartListening("START_RUN", this, &TutorialSquad::Block);
    EventManager::StartListening("OPEN_POPUP", this, &TutorialSquad::Block);
    EventManager::StartListening("COUNTER_TRY_END_ANIMATION", this, &TutorialSquad::Unblock);
}
void TutorialSquad::OnDisabled() {
    EventManager::StopListening("START_RUN", this, &TutorialSquad::Block);
    EventManager::StopListening("OPEN_POPUP", this, &TutorialSquad::Block);
    EventManager::StopListening("COUNTER_TRY_END_ANIMATION", this, &TutorialSquad::Unblock);
}

void TutorialSquad::OnFrame() {
    // Nothing to show before the grid has its values.
    if (blockManual || !_listener || !_squad || _squad->BestPathAfterMixer().empty()) return;
    // Runs on each frame of a held press while the tutorial isn't blocked, so HIDE_MANUAL_ATTACK
    // is sent repeatedly and its listeners must bear that.
    if (engine::Input::PointerHeld()) {
        StopRoutineTutorial();
        EventManager::EmitEvent("HIDE_MANUAL_ATTACK");
        return;
    }
    // Time also grows while the finger moves, so the Running test is what keeps a second tutorial
    // from starting over the first.
    if (time >= _listener->delayTimeBeforeTutorial && !_corTutorial.Running()) {
        StopRoutineTutorial();
        EventManager::EmitEvent("SHOW_MANUAL_SHIP_ATTACK");
        _corTutorial = StartRoutine(StartTutorial());
    } else {
        time += engine::Time::Delta();
    }
}

void TutorialSquad::StopRoutineTutorial() {
    // StartTutorial and the MoveFinger it waits for are separate routines, so both are stopped
    // together.
    StopAllRoutines();
    _corTutorial = {};
    SetActive(_finger, false);
    if (_listener) {
        // Leaves only the pause between cycles to wait, not the full delay. With the defaults 3
        // and 2, time restarts at 1 and the next tutorial comes after 2 idle seconds.
        time = _listener->delayTimeBeforeTutorial - _delayTimeBetwenCicle;
        _listener->CleareTutorial();
    }
}

// The block holds until COUNTER_TRY_END_ANIMATION, which the panel's Banner sends. The flag is
// needed because stopping alone would let OnFrame start again after the pause.
void TutorialSquad::Block(const Payload&) {
    StopRoutineTutorial();
    blockManual = true;
}

void TutorialSquad::Unblock(const Payload&) {
    blockManual = false;
    if (_listener) time = _listener->delayTimeBeforeTutorial - _delayTimeBetwenCicle;
}

engine::Routine TutorialSquad::StartTutorial() {
    // Placed before it is shown, so the finger doesn't appear where the last cycle ended.
    if (_finger && _pointStartDraw) _finger->transform().SetPosition(_pointStartDraw->Position());
    SetActive(_finger, true);
    co_await engine::NextFrame{};
    std::vector<Vec3> points;
    if (_pointStartDraw) points.push_back(_pointStartDraw->Position());
    for (PlaceGate* g : _squad->GetBestPath())
        if (g) points.push_back(g->transform().Position());
    _listener->RunTutorial();
    // With _pointStartDraw set, the finger already stands on point 0, so the moves begin at point
    // 1. Each leg is awaited, so the gates are visited in path order.
    for (size_t i = 1; i < points.size(); ++i) co_await engine::WaitFor{StartRoutine(MoveFinger(points[i]))};
    StopRoutineTutorial();
}

engine::Routine TutorialSquad::MoveFinger(Vec3 to) {
    if (!_finger) co_return;
    engine::Transform& f = _finger->transform();
    while (true) {
        co_await engine::EndOfFrame{};
        Vec3 p = f.Position();
        Vec3 d = to - p;
        float d2 = d.x * d.x + d.y * d.y + d.z * d.z;
        float step = _speedFinger * engine::Time::Delta();
        // Snaps to the target when one step would reach or pass it. At speed 9 and a 0.02 s frame
        // the step is 0.18, so a distance of 0.1 snaps while a distance of 3 shrinks to 2.82. A
        // distance of 0 also ends here, which keeps the division below from dividing by zero.
        if (d2 <= step * step) {
            f.SetPosition(to);
            break;
        }
        f.SetPosition(p + d / std::sqrt(d2) * step);
    }
    // A short rest on each point before the next leg.
    co_await engine::Seconds{0.3f};
}

// --- CameraTutorial ------------------------------------------------------------------------------------

void CameraTutorial::OnEnabled() {
    // Listens to the same two events as the panel's hint text, so camera and hint switch together.
    EventManager::StartListening("SHOW_MANUAL_SHIP_ATTACK", this, &CameraTutorial::Show);
    EventManager::StartListening("HIDE_MANUAL_ATTACK", this, &CameraTutorial::Hide);
}
void CameraTutorial::OnDisabled() {
    EventManager::StopListening("SHOW_MANUAL_SHIP_ATTACK", this, &CameraTutorial::Show);
    EventManager::StopListening("HIDE_MANUAL_ATTACK", this, &CameraTutorial::Hide);
}
void CameraTutorial::Show(const Payload&) {
    if (_camTutorial) _camTutorial->SetEnabled(true);
}
void CameraTutorial::Hide(const Payload&) {
    if (_camTutorial) _camTutorial->SetEnabled(false);
}

}  // namespace swarmline::shipattack
