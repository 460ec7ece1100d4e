/*
 * Turns a stopped arrow's angle into a reward. An arrow swings in unscaled time until a click
 * locks it; its angle is compared with the marker angles to give a sector, and a reward routine
 * blinks the chosen image and then pays. The gate wheel opens through an event, but shows its menu
 * only once the time scale has eased to 0, and it restores the scale before adding humans. The win
 * wheel writes the amounts for the current sector to its button on each frame, presses that button
 * after the blink, and swings again if a rewarded ad fails or closes before a reward arrives. Both
 * depend on the lock being set before the swing stops and the sector is read.
 */
#include "run/bonus/BonusWheels.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/GameManager.h"
#include "foundation/misc/SmallComponents.h"
#include "foundation/sound/SoundSystem.h"
#include "sdk/core/ads/VelkoraAdvertising.h"

namespace swarmline {
using sound::SoundEvents;
using sound::SoundSystem;
namespace {

// Does nothing while there is no SoundSystem, so the reward routines need no check of their own.
void OneShot(SoundEvents e) {
    if (SoundSystem* s = SoundSystem::Instance()) s->PlayOneShot(e, nullptr);
}

// Cleared when the instance is destroyed, so it never outlives it.
GameTimeManager*& TimeManagerInstance() {
    static GameTimeManager* instance = nullptr;
    return instance;
}

// The sector under an arrow at angle a against the markers a1 > a2 > ... (strictly between two).
int SectorOf(float a, const std::vector<float>& angles, int sectors) {
    // Returning -1 for a short list keeps the indexing below in range. Entry 0 counts towards the
    // size but is not compared; only entries 1 to sectors - 1 act as borders.
    if (static_cast<int>(angles.size()) < sectors) return -1;
    for (int i = 1; i < sectors; ++i)
        if (a == angles[i]) return -1;
    // With four sectors and borders 30, 0 and -30 in entries 1 to 3, an arrow at 45 gives 0, 15
    // gives 1, -15 gives 2 and -45 gives 3. An arrow at exactly 0 has already returned -1.
    if (a > angles[1]) return 0;
    for (int i = 1; i + 1 < sectors; ++i)
        if (a < angles[i] && a > angles[i + 1]) return i;
    return sectors - 1;
}

}  // namespace

float WrapArrowAngle(float degrees) {
    // fmod keeps the sign of its input, so negative results are first lifted by 360. For example,
    // 300 becomes -60, -200 becomes 160, and -180 becomes 180, which keeps the upper end
    // inclusive.
    float a = std::fmod(degrees, 360.0f);
    if (a < 0) a += 360;
    return a > 180 ? a - 360 : a;
}

// ---- GameTimeManager ----

GameTimeManager* GameTimeManager::Instance() { return TimeManagerInstance(); }

void GameTimeManager::OnCreated() {
    // The first manager created stays the instance; a later one destroys its own object and never
    // registers.
    if (TimeManagerInstance() && TimeManagerInstance() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    TimeManagerInstance() = this;
}

void GameTimeManager::OnDestroyed() {
    // The check matters for a duplicate: its destruction must not clear the pointer to the manager
    // that stays.
    if (TimeManagerInstance() == this) TimeManagerInstance() = nullptr;
}

// A call made during a running change is dropped whole: no event is emitted and its callback never
// runs. Callers must not count on the callback as a guarantee.
void GameTimeManager::ShootChangeTime(float fromTime, float toTime, std::function<void()> callback) {
    if (_corSmooth.Running()) return;
    _corSmooth = StartRoutine(Change(fromTime, toTime, std::move(callback)));
    EventManager::EmitEvent("CHANGE_TIMESCALE", Payload(toTime));
}

engine::Routine GameTimeManager::Change(float fromTime, float toTime, std::function<void()> callback) {
    float duration = toTime < fromTime ? _timeSmoothToStop : _timeSmoothFromStop;
    // Keeps the division by duration below valid when a smoothing time is set to zero or less.
    if (duration <= 0) duration = 0.001f;
    float t = 0;
    for (;;) {
        // The exact comparison works for the 0 and 1 used here, because the clamped fraction
        // reaches exactly 1 and the formula then yields toTime itself. The test comes before the
        // write, so the callback runs on the pass after the final scale was set, or at once if the
        // scale already matches.
        if (engine::Time::Scale() == toTime) {
            // Cleared before the callback so that the callback can itself start a new change;
            // otherwise ShootChangeTime could still see this one as running.
            _corSmooth = {};
            if (callback) callback();
            co_return;
        }
        // Going from 1 to 0 over 0.35 seconds, t = 0.175 gives a fraction of 0.5 and a scale of
        // 0.5.
        engine::Time::SetScale(fromTime + (toTime - fromTime) * std::clamp(t / duration, 0.0f, 1.0f));
        // Unscaled time is needed here: scaled time would slow down along with the scale and stall
        // at 0.
        t += engine::Time::UnscaledDelta();
        co_await engine::EndOfFrame{};
    }
}

// ---- ArrowWheel ----

float ArrowWheel::GetArrowAngle() const { return _rootArrow ? WrapArrowAngle(_rootArrow->LocalEuler().z) : 0.0f; }

// Adds to the list without clearing it, so a caller that wants only fresh readings clears first,
// as OnShowMenu does. A null marker leaves no entry and moves the later ones up one index.
// SectorOf relies on the angles falling from one entry to the next.
void ArrowWheel::AppendMarkerAngles() {
    for (const auto& m : angleMarkers)
        if (m) angles.push_back(WrapArrowAngle(m->LocalEuler().z));
}

void ArrowWheel::StartSwing() {
    // Ends the earlier swing first, so that two routines never write the arrow's angle at the same
    // time.
    StopRoutine(_corArrow);
    _corArrow = StartRoutine(Swing());
}

void ArrowWheel::StopSwing() { StopRoutine(_corArrow); }

void ArrowWheel::PlayOnMenuSource(int soundEvent) {
    if (auto* s = _audioSourceComponentOpenMenu.Get()) s->PlaySound(static_cast<SoundEvents>(soundEvent));
}

engine::Routine ArrowWheel::Swing() {
    const float b = _boundsAngleArrow;
    // Maps progress to angle: with a bound of 60, t = 0 gives 60, t = 0.5 gives 0 and t = 1 gives
    // -60.
    auto set = [this, b](float t) {
        if (_rootArrow) _rootArrow->SetLocalEuler({0, 0, b - 2 * b * t});
    };
    for (;;) {
        set(0);
        _forwardArrowMove = true;
        float t = 0;
        while (t < 1) {
            // The lock is tested before the arrow is moved, so a locked arrow keeps the angle that
            // GetSector will read.
            if (_isLocked) co_return;
            set(t);
            // At a speed of 1.2 one sweep takes about 0.83 real seconds. The clamp makes t land
            // exactly on 1, which ends the loop even after a long frame.
            t = std::clamp(t + engine::Time::UnscaledDelta() * _speed, 0.0f, 1.0f);
            co_await engine::NextFrame{};
        }
        _forwardArrowMove = false;
        while (t > 0) {
            if (_isLocked) co_return;
            set(t);
            t = std::clamp(t - engine::Time::UnscaledDelta() * _speed, 0.0f, 1.0f);
            co_await engine::NextFrame{};
        }
        // Covers a lock set during the last wait of the way back. Without it the next pass would
        // put the arrow at +B before testing the lock.
        if (_isLocked) co_return;
    }
}

// Works on whatever tmp and image the reward routine has just chosen; either may be null. Steps 0,
// 2 and 4 show black text on white, so the closing colours are one more visible switch.
engine::Routine ArrowWheel::Blink() {
    const engine::Color black{0, 0, 0, 1}, white{1, 1, 1, 1};
    for (int i = 0; i < 5; ++i) {
        bool even = i % 2 == 0;
        if (tmp) tmp->color = even ? black : white;
        if (image) image->color = even ? white : black;
        co_await engine::RealSeconds{0.1};
    }
    if (tmp) tmp->color = white;
    if (image) image->color = black;
}

// ---- BonusGate ----

int BonusGate::GetSector() const { return SectorOf(GetArrowAngle(), angles, 4); }

void BonusGate::OnEnabled() {
    _isLocked = false;
    AppendMarkerAngles();
    EventManager::StartListening("OPEN_BONUS_GATE", this, &BonusGate::OnBonusGateMenu);
}

void BonusGate::OnDisabled() {
    _isLocked = false;
    EventManager::StopListening("OPEN_BONUS_GATE", this, &BonusGate::OnBonusGateMenu);
}

void BonusGate::OnBonusGateMenu(const Payload&) {
    // The menu opens from the callback, after the scale has reached 0. The Ref is tested there
    // because the gate may be destroyed while time is still easing.
    if (auto* tm = GameTimeManager::Instance())
        tm->ShootChangeTime(1, 0, [this, self = engine::Ref<BonusGate>(this)] {
            if (self) OnShowMenu();
        });
}

void BonusGate::OnShowMenu() {
    // The markers' angles are read when the wheel opens: the wheel is enabled before its markers are set.
    angles.clear();
    AppendMarkerAngles();
    if (_menuSubGame) _menuSubGame->SetActive(true);
    StartSwing();
    PlayOnMenuSource(static_cast<int>(SoundEvents::BOSS_BONUS_GATE_SHOW));
}

void BonusGate::OnFrame() {
    float a = GetArrowAngle();
    // The label grows as the arrow nears the middle: 1.2 at 0 degrees, 1 at 40 and 0.9 at 60.
    float target = 1 + 0.2f * (40 - std::fabs(a)) / 40;
    // Closes part of the gap to the target per frame. The clamp stops it overshooting: a frame of
    // 0.05 seconds or more lands right on the target.
    smoothScale += std::clamp(engine::Time::UnscaledDelta() * 20, 0.0f, 1.0f) * (target - smoothScale);
    if (TapToChoice) TapToChoice->SetLocalScale({1.2f * smoothScale, 1.1f * smoothScale, smoothScale});
    if (engine::Input::GetKeyDown(engine::Key::Q)) OnBonusGateMenu({});
}

void BonusGate::OnClickStopArrow() {
    if (_isLocked) return;
    // Blocks further clicks until OnHide clears it, so one stop starts one reward routine. The
    // swing must end before that routine reads the sector.
    _isLocked = true;
    StopSwing();
    PlayOnMenuSource(static_cast<int>(SoundEvents::BOSS_BONUS_GATE_GET));
    StartRoutine(RewardRoutine());
}

void BonusGate::OnHide() {
    if (_menuSubGame) _menuSubGame->SetActive(false);
    _isLocked = false;
}

void BonusGate::EndGrowHumans() { OneShot(SoundEvents::GROW_PLAYER_BOSS); }

engine::Routine BonusGate::RewardRoutine() {
    int sector = GetSector();
    // An arrow exactly on a marker gives -1 and is paid as sector 0, which is 10 humans.
    int index = sector < 0 ? 0 : sector;
    countBonusHuman = kHumans[index];
    image = index < static_cast<int>(images.size()) ? images[index] : engine::Ref<engine::ui::Image>();
    tmp = nullptr;
    if (image && image->transform().ChildCount() > 0)
        tmp = image->transform().Child(0).gameObject().GetComponent<engine::ui::Text>();
    OneShot(SoundEvents::BOSS_BONUS_GATE_SHOW);
    // Real seconds, because a wait in game time would not advance at a time scale of 0.
    co_await engine::RealSeconds{0.1};
    co_await Blink();
    if (auto* tm = GameTimeManager::Instance())
        tm->ShootChangeTime(1, 1);
    else
        engine::Time::SetScale(1);
    OnHide();
    OneShot(SoundEvents::BOSS_BONUS_GATE_GET);
    ICrowd* crowd = GameManager::CrowdPlayer.Get();
    if (!crowd) co_return;
    crowd->AddHumanBatch(countBonusHuman);
    // Chained after whatever the crowd already runs at the end of an add: the controller's hook stays.
    std::function<void()>& endAdd = crowd->EndAddHumansCallback();
    // The gate is held by Ref, since the crowd may run this hook after the gate is gone. The
    // earlier hook runs first.
    endAdd = [prev = endAdd, self = engine::Ref<BonusGate>(this)] {
        if (prev) prev();
        if (BonusGate* gate = self.Get()) gate->EndGrowHumans();
    };
    float h = _curve.Evaluate(static_cast<float>(crowd->CountHuman()));
    crowd->CreateBlinkFX();
    _vibrationConfig.Vibrate();
    engine::Vec3 at = crowd->GetTransform().Position();
    crowd->PushFromNormalize(at, PUSH_FROM_CROWD);
    if (_prefTextPopup)
        if (DamagePopup* popup = DamagePopup::Create(at + engine::Vec3{0, h, 0}, "+" + std::to_string(countBonusHuman),
                                                     false, *_prefTextPopup))
            popup->transform().SetParent(&crowd->GetTransform());
}

// ---- TriggerBonusGate ----

void TriggerBonusGate::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().Layer() != engine::Layers::FromName("PLAYER")) return;
    if (!_coll || !_coll->Enabled()) return;
    // Disabled before the event goes out, so the other figures of the crowd passing through fail
    // the check above and the wheel opens once.
    _coll->SetEnabled(false);
    EventManager::EmitEvent("OPEN_BONUS_GATE");
    for (auto& o : _forDisable)
        if (o) o->SetActive(false);
}

// ---- BonusGateWin ----

int BonusGateWin::GetSector() const { return SectorOf(GetArrowAngle(), angles, 3); }

// Makes the wheel ready for another try: it undoes the lock, the hidden restart button and the
// images switched off by RewardRoutine. Clearing _isAnimation makes the next stop blink again.
void BonusGateWin::Reset() {
    if (_containerRestartBtn) _containerRestartBtn->SetActive(true);
    _isLocked = false;
    _isAnimation = false;
    AppendMarkerAngles();
    for (auto& i : images)
        if (i) i->SetEnabled(true);
}

void BonusGateWin::OnEnabled() {
    Reset();
    velkora::VelkoraAdvertising::OnAdShowFailed().Add(this, &BonusGateWin::CallbackRewardedFail);
    velkora::VelkoraAdvertising::OnAdClosed().Add(this, &BonusGateWin::CallbackRewardedClose);
}

void BonusGateWin::Unsubscribe() {
    velkora::VelkoraAdvertising::OnAdShowFailed().Remove(this, &BonusGateWin::CallbackRewardedFail);
    velkora::VelkoraAdvertising::OnAdClosed().Remove(this, &BonusGateWin::CallbackRewardedClose);
}

void BonusGateWin::OnDisabled() {
    _listenRewardedCallback = false;
    _isLocked = false;
    Unsubscribe();
    velkora::VelkoraAdvertising::OnRewardedVideoAdRewarded().Remove(this, &BonusGateWin::CallBackRewarded);
}

void BonusGateWin::OnFrame() {
    int sector = GetSector();
    // On a marker the button keeps the amounts of the last sector, which _lastShownSector
    // remembers for RewardRoutine.
    if (sector < 0) return;
    _lastShownSector = sector;
    // With 100 diamonds and sector 1 the button shows 500; if _reduceRewardAfterGet is 100, the
    // paid amount is set to 400.
    int shown = _countDiamond * kMultipliers[sector];
    if (IExtraRewardButton* b = _addRewardedCoinsButton.Get()) {
        b->SetRewardedCoins(shown - _reduceRewardAfterGet);
        b->SetRewardedCoinsForButton(shown);
    }
    _finnalyCoins = shown;
}

void BonusGateWin::OnBonusGateMenu() {
    OnStartArrow();
    PlayOnMenuSource(static_cast<int>(SoundEvents::BOSS_BONUS_GATE_SHOW));
}

void BonusGateWin::OnStartArrow() {
    if (_menuSubGame) _menuSubGame->SetActive(true);
    StartSwing();
}

// Drops the ad subscriptions but leaves the menu object's active state alone, unlike the gate's
// OnHide.
void BonusGateWin::OnHide() {
    _isLocked = false;
    Unsubscribe();
    if (_listenRewardedCallback) {
        velkora::VelkoraAdvertising::OnRewardedVideoAdRewarded().Remove(this, &BonusGateWin::CallBackRewarded);
        _listenRewardedCallback = false;
    }
}

void BonusGateWin::OnClickStopArrow() {
    if (_isLocked) return;
    _isLocked = true;
    if (_containerRestartBtn) _containerRestartBtn->SetActive(false);
    StopSwing();
    StartRoutine(RewardRoutine());
    PlayOnMenuSource(static_cast<int>(SoundEvents::BOSS_BONUS_GATE_GET));
}

engine::Routine BonusGateWin::RewardRoutine() {
    int sector = GetSector();
    // On a marker the previous choice stays; with none yet, the sector whose amount the button shows is
    // the one chosen, so that the blink always shows what the button is about to pay.
    if (sector < 0 && !image) sector = _lastShownSector;
    // Stays false on a marker when an earlier image exists; that image and its text are then
    // blinked again.
    bool chosen = sector >= 0 && sector < static_cast<int>(images.size());
    if (chosen) {
        for (int i = 0; i < static_cast<int>(images.size()); ++i)
            if (i != sector && images[i]) images[i]->SetEnabled(false);
        image = images[sector];
        tmp = nullptr;
        if (image && image->transform().ChildCount() > 0)
            tmp = image->transform().Child(0).gameObject().GetComponent<engine::ui::Text>();
    }
    OneShot(SoundEvents::BOSS_BONUS_GATE_SHOW);
    // The blink has already played since the last Reset, so a repeated stop goes straight to
    // pressing the button.
    if (_isAnimation) {
        OneShot(SoundEvents::BOSS_BONUS_GATE_GET);
        _isLocked = false;
        OnRewarded();
        co_return;
    }
    co_await engine::RealSeconds{0.1};
    co_await Blink();
    _isAnimation = true;
    OneShot(SoundEvents::BOSS_BONUS_GATE_GET);
    _isLocked = false;
    OnRewarded();
}

void BonusGateWin::OnRewarded() {
    IExtraRewardButton* button = _addRewardedCoinsButton.Get();
    // Reached after waits in the routine, so the wheel or its button may be gone by now.
    if (IsDestroyed() || !button) return;
    // The button interface gives no access to the game object, so the cast is needed to check that
    // it is active. A button that is hidden or is not a component is not pressed.
    auto* component = dynamic_cast<engine::Component*>(button);
    if (component && component->gameObject().ActiveInHierarchy()) {
        button->SetAdsPlacement(_analitycsRewardBossKey ? "boss_get_X_crystals" : "building_attack_get_crystals");
        button->OnClick();
    }
    _isLocked = false;
}

void BonusGateWin::ListenRewardedCakkback() {
    // The flag keeps the handler registered once, however often this is called.
    if (_listenRewardedCallback) return;
    velkora::VelkoraAdvertising::OnRewardedVideoAdRewarded().Add(this, &BonusGateWin::CallBackRewarded);
    _listenRewardedCallback = true;
}

void BonusGateWin::CallBackRewarded() {
    if (!_listenRewardedCallback) return;
    velkora::VelkoraAdvertising::OnRewardedVideoAdRewarded().Remove(this, &BonusGateWin::CallBackRewarded);
    _listenRewardedCallback = false;
    // Ends the fail and close subscriptions as well, so the ad closing after its reward does not
    // reset the wheel and start it swinging again.
    Unsubscribe();
    StopSwing();
}

void BonusGateWin::CallbackRewardedFail(velkora::AdType adType) {
    if (adType != velkora::AdType::RewardedVideo) return;
    Reset();
    OnStartArrow();
}

// A close that arrives while still subscribed means no reward was handled, so it is treated like a
// failed show.
void BonusGateWin::CallbackRewardedClose(velkora::AdType adType) { CallbackRewardedFail(adType); }

// ---- SectorSound ----

void SectorSound::OnStart() { _bonusGate = GetComponentInParent<ArrowWheel>(); }

void SectorSound::OnFrame() {
    ArrowWheel* wheel = _bonusGate.Get();
    // Until the marker angles have been read there are no sectors to compare, so no tick is made.
    if (!wheel || wheel->Angles().empty()) return;
    int sector = wheel->GetSector();
    bool forward = wheel->ForwardArrowMove();
    // The direction is compared too, because the arrow turns inside an end sector where the sector
    // number does not change. The value -1 counts as a sector of its own.
    if (sector != _lastSector || forward != _lastTargetArrowMove) {
        ++_ticks;
        if (auto* s = _audioSourceComponent.Get()) s->PlaySound(SoundEvents::BOSS_BONUS_GATE_WAIT);
    }
    _lastSector = sector;
    _lastTargetArrowMove = forward;
}

}  // namespace swarmline
