/*
 * Keeps the currency texts in step with the saved balances and steers reward particles into them.
 * The counting panels publish themselves when enabled and remember the amount from which the next
 * count starts; PlayAnimationCounter goes back to that amount and climbs to the balance. The
 * cannon's panel instead adds up the deltas it is sent, without waiting for the balance to change.
 * The particle effects look up the published counter when they bind, then move the particles and
 * pulse their target in the late frame.
 */
#include "screens/economy/Counters.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "foundation/saves/Saves.h"
#include "foundation/sound/SoundSystem.h"
#include "run/cannon/CannonCoins.h"
#include "screens/economy/CountUp.h"

namespace swarmline {

namespace {
// Held as a Ref and not as a plain pointer, because a counter can be destroyed while it is still
// the published one.
engine::Ref<PanelCoin>& LastCoin() {
    static engine::Ref<PanelCoin> r;
    return r;
}
engine::Ref<PanelHammer>& LastHammer() {
    static engine::Ref<PanelHammer> r;
    return r;
}
engine::Ref<PanelCoinCannon>& LastCannon() {
    static engine::Ref<PanelCoinCannon> r;
    return r;
}
void Write(engine::Ref<engine::ui::Text>& text, long long value) {
    if (engine::ui::Text* t = text.Get()) t->text = std::to_string(value);
}
}  // namespace

// ---- CoinsCounter ----

void CoinsCounter::OnCreated() {
    Saves::SoftCurrency().OnChanged.Add(this, &CoinsCounter::UpdateText);
    UpdateText(Saves::SoftCurrency().Value());
    if (engine::Transform* icon = _coinPosition.Get()) _defaultLocalScale = icon->LocalScale();
}

void CoinsCounter::OnDestroyed() { Saves::SoftCurrency().OnChanged.Remove(this, &CoinsCounter::UpdateText); }

void CoinsCounter::UpdateText(int value) { Write(text, value); }

// Puts back the scale read at creation, whatever an effect has left on the icon.
void CoinsCounter::RestoreScale() {
    if (engine::Transform* icon = _coinPosition.Get()) icon->SetLocalScale(_defaultLocalScale);
}

// ---- CountingPanel ----

void CountingPanel::OnCreated() {
    // Starts level with the balance, so that the first count covers only what is earned from here
    // on.
    _prevValue = Balance().Value();
    Balance().OnChanged.Add(this, &CountingPanel::UpdateText);
    UpdateText(Balance().Value());
}

void CountingPanel::OnDestroyed() { Balance().OnChanged.Remove(this, &CountingPanel::UpdateText); }

void CountingPanel::Show(int value) { Write(text, value); }

// With 100 shown and a reward of 50, the text reads 150 at once while _prevValue stays 100, so a
// later count runs from 100 to 150. If the balance falls to 80 instead, _prevValue becomes 80.
void CountingPanel::UpdateText(int value) {
    Show(Balance().Value());
    // Money spent moves the start of the next count down; a reward leaves it where it was shown.
    if (value < _prevValue) _prevValue = Balance().Value();
}

void CountingPanel::OnEnabled() {
    Publish();
    UpdateText(Balance().Value());
    _activeSelf = true;
}

void CountingPanel::OnDisabled() {
    _activeSelf = false;
    // A reward that was not counted up by now is treated as seen, so the next opening does not
    // replay it.
    _prevValue = Balance().Value();
    Show(_prevValue);
}

void CountingPanel::PlayAnimationCounter() {
    if (!_activeSelf) return;
    // Two counts would write different numbers to the same text, so the earlier one is stopped
    // first.
    StopRoutine(_corDoCount);
    Show(_prevValue);
    _corDoCount = StartRoutine(DoCount(Balance().Value()));
}

void CountingPanel::ClearRoutine() { StopRoutine(_corDoCount); }

engine::Routine CountingPanel::DoCount(int target) {
    co_await engine::Seconds(TIME_DELAY);
    // _prevValue must stay fixed during the loop because each frame is worked out from it: from
    // 100 to 180, the text reads 140 after 0.4 seconds. It moves to the target only once the count
    // is complete.
    for (float t = 0; t < TIME_DURATION_COUNT; t += engine::Time::Delta()) {
        Show(CountUpValue(_prevValue, target, t));
        co_await engine::EndOfFrame();
    }
    _prevValue = target;
    Show(target);
}

PanelCoin* PanelCoin::PanelCoinLastOpen() { return LastCoin().Get(); }
PrefsInt& PanelCoin::Balance() const { return Saves::SoftCurrency(); }
void PanelCoin::Publish() { LastCoin() = this; }

PanelHammer* PanelHammer::PanelHammerLastOpen() { return LastHammer().Get(); }
PrefsInt& PanelHammer::Balance() const { return Saves::Diamond(); }
void PanelHammer::Publish() { LastHammer() = this; }

// ---- PanelCoinCannon ----

PanelCoinCannon* PanelCoinCannon::PanelCoinLastOpen() { return LastCannon().Get(); }

engine::Event<float>& PanelCoinCannon::UpgradeCoin() { return CannonUpgradeCoin(); }

void PanelCoinCannon::SetText(float value) { Write(text, static_cast<long long>(value)); }

void PanelCoinCannon::OnCreated() {
    _prevValue = static_cast<float>(Saves::SoftCurrency().Value());
    UpgradeCoin().Add(this, &PanelCoinCannon::OnDelta);
    Refresh();
}

void PanelCoinCannon::OnDestroyed() { UpgradeCoin().Remove(this, &PanelCoinCannon::OnDelta); }

// Brings text, target and start to the same balance, so that the next delta is added to a true
// total.
void PanelCoinCannon::Refresh() {
    const float balance = static_cast<float>(Saves::SoftCurrency().Value());
    SetText(balance);
    _targetCoin = balance;
    _prevValue = balance;
}

void PanelCoinCannon::OnEnabled() {
    LastCannon() = this;
    Refresh();
    _activeSelf = true;
}

void PanelCoinCannon::OnDisabled() {
    _activeSelf = false;
    _prevValue = static_cast<float>(Saves::SoftCurrency().Value());
    SetText(_prevValue);
}

void PanelCoinCannon::OnDelta(float delta) {
    StopRoutine(_corDoCount);
    // The running total keeps its fraction and only the number shown is cut. On a total of 10, two
    // deltas of 0.5 count to 10 and then to 11.
    _targetCoin += delta;
    _corDoCount = StartRoutine(DoCount(std::trunc(_targetCoin)));
}

void PanelCoinCannon::PlayAnimationCounter() {
    if (!_activeSelf) return;
    StopRoutine(_corDoCount);
    SetText(_prevValue);
    _corDoCount = StartRoutine(DoCount(static_cast<float>(Saves::SoftCurrency().Value())));
}

void PanelCoinCannon::ClearRoutine() { StopRoutine(_corDoCount); }

engine::Routine PanelCoinCannon::DoCount(float target) {
    // Each frame closes a growing share of the remaining gap, in whole coins; at the end it lands on target.
    for (float t = 0; t < TIME_DURATION_COUNT; t += engine::Time::Delta()) {
        // _prevValue itself moves here, so an interrupted count continues from what was on screen.
        // For a gap of 0 to 100 with frames 0.2 seconds apart, the text goes 0, 25, 62.
        _prevValue =
            std::trunc(_prevValue + (_targetCoin - _prevValue) * std::clamp(t / TIME_DURATION_COUNT, 0.0f, 1.0f));
        SetText(_prevValue);
        co_await engine::EndOfFrame();
    }
    _prevValue = target;
    SetText(target);
}

// ---- goal particles ----

void GoalParticles::OnCreated() {
    if (!particleSystem1) particleSystem1 = gameObject().GetComponent<engine::ParticleSystem>();
}

void GoalParticles::Bind() {
    target = FindTarget();
    // An effect that binds on every enable takes 1 as the resting scale, as the current scale may
    // be one that another effect is pulsing.
    if (engine::Transform* t = target.Get()) targetScale = BindOnEnable() ? engine::Vec3(1) : t->LocalScale();
    // Set even when no counter was found, so the late frame does not repeat the search.
    _bound = true;
}

void GoalParticles::OnEnabled() {
    if (BindOnEnable()) Bind();
}

void GoalParticles::RestoreScale() {
    if (engine::Transform* t = target.Get()) t->SetLocalScale(targetScale);
}

void GoalParticles::OnLateFrame() {
    if (!_bound) Bind();  // the first frame
    engine::Transform* t = target.Get();
    engine::ParticleSystem* ps = particleSystem1.Get();
    if (!t || !ps) return;
    const int n = ps->GetParticles(array1);
    const engine::Vec3 goal = t->Position();
    bool pulsed = false;
    for (int i = 0; i < n; ++i) {
        engine::Particle& p = array1[static_cast<size_t>(i)];
        // The pull is the cube of the life spent: at half life a particle covers 12.5% of its
        // remaining distance per frame, at nine tenths about 73%. It therefore drifts first and
        // rushes in at the end. A zero lifetime counts as fully spent, which avoids the division.
        const float life = p.startLifetime > 0 ? 1 - p.remainingLifetime / p.startLifetime : 1;
        p.position += (goal - p.position) * std::clamp(life * life * life, 0.0f, 1.0f);
        const engine::Vec3 d = p.position - goal;
        // The distance is squared, so 0.1 means within about 0.32 units of the goal.
        if (glm::dot(d, d) < 0.1f) {
            // Ends the particle, so that it does not arrive a second time.
            p.remainingLifetime = 0;
            ++_arrivals;
            pulsed = true;
            if (Feedback()) {
                if (vibration) vibration->Vibrate();
                if (auto* s = sound::SoundSystem::Instance()) s->PlayOneShot(sound::SoundEvents::SOUND_REWARD, nullptr);
            }
        }
    }
    // The array holds copies; the moves and endings above take effect only through this write.
    ps->SetParticles(std::span<const engine::Particle>(array1.data(), static_cast<size_t>(n)));
    // One pulse per frame however many particles arrive, and always from the resting scale, so
    // that pulses do not build on each other.
    if (pulsed) t->SetLocalScale(targetScale * 1.7f);
    const engine::Vec3 s = t->LocalScale();
    // Closes a third of the gap per frame at 60 frames a second: a pulse to 1.7 is already eased
    // to about 1.47 in the same frame. The clamp stops frames longer than 0.05 seconds from
    // overshooting.
    t->SetLocalScale(s + (targetScale - s) * std::clamp(engine::Time::Delta() * 20, 0.0f, 1.0f));
}

engine::Transform* ParticleSystemGoal_FX::FindTarget() const {
    PanelCoin* c = PanelCoin::PanelCoinLastOpen();
    return c ? c->CoinPosition() : nullptr;
}

engine::Transform* ParticleSystemGoalName_FX::FindTarget() const {
    PanelHammer* c = PanelHammer::PanelHammerLastOpen();
    return c ? c->CoinPosition() : nullptr;
}

engine::Transform* CompleteProjectCoverTemplate::ParticleSystemGoal_FX::FindTarget() const {
    PanelCoin* c = PanelCoin::PanelCoinLastOpen();
    return c ? &c->transform() : nullptr;
}

}  // namespace swarmline
