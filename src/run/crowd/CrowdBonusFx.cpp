/*
 * Adds the bonus humans to the crowd along two paths that share _humansLeftToAdd. The announcement
 * event starts the timed Show, while StartShow handles a bonus already settled when the component
 * starts and adds it without the effects. PreemptiveSpawn, run by a tap or by StartShow, stops the
 * timed routine and adds whatever the counter still holds, so the counter must go down with every
 * human added.
 */
#include "run/crowd/CrowdBonusFx.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "foundation/events/EventManager.h"
#include "foundation/misc/SmallComponents.h"
#include "foundation/sound/SoundSystem.h"
#include "foundation/types/Rewards.h"
#include "run/crowd/Crowd.h"
#include "run/human/Human.h"
#include "run/human/HumanCreator.h"

namespace swarmline {

void CrowdBonusFx::OnStart() {
    EventManager::StartListening("BOOST_HUMANS_OCCURED", this, &CrowdBonusFx::AddMobsFx);
    EventManager::StartListening("TAP_TO_PLAY", this, &CrowdBonusFx::PreemptiveSpawn);
    _subscribed = true;
    StartRoutine(StartShow());
}

void CrowdBonusFx::OnDestroyed() {
    if (!_subscribed) return;
    EventManager::StopListening("BOOST_HUMANS_OCCURED", this, &CrowdBonusFx::AddMobsFx);
    EventManager::StopListening("TAP_TO_PLAY", this, &CrowdBonusFx::PreemptiveSpawn);
}

engine::Routine CrowdBonusFx::StartShow() {
    // While the offer's card is still on screen, its announcement brings the humans.
    if (BoostOfferState::InProcess) co_return;
    if (BoostOfferState::BonusMobs <= 0) co_return;
    // Set before the two frames of waiting: a tap in between adds them all and zeroes the counter,
    // and the call below then adds none.
    _humansLeftToAdd = BoostOfferState::BonusMobs;
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    PreemptiveSpawn({});
}

void CrowdBonusFx::StopAddMobsRoutine() { StopRoutine(_addMobsRoutine); }

void CrowdBonusFx::AddMobsFx(const Payload&) {
    StopAddMobsRoutine();
    _addMobsRoutine = StartRoutine(Show(BoostOfferState::BonusMobs));
}

void CrowdBonusFx::AddOne() {
    if (HumanCreator* creator = _humanCreator.Get())
        if (Human* h = creator->AddHuman()) h->Idle();
}

void CrowdBonusFx::ReportCount() {
    if (Crowd* crowd = _crowd.Get()) crowd->OnChangeCountHumans().Invoke(crowd->CountHuman());
}

// Stopping the routine first keeps it from adding alongside this loop. With 10 humans announced
// and 4 already shown, the loop adds the other 6.
void CrowdBonusFx::PreemptiveSpawn(const Payload&) {
    StopAddMobsRoutine();
    for (; _humansLeftToAdd > 0; --_humansLeftToAdd) AddOne();
    ReportCount();
    _humansLeftToAdd = 0;
}

engine::Routine CrowdBonusFx::Show(int n) {
    _humansLeftToAdd = n;
    if (Crowd* crowd = _crowd.Get()) crowd->CreateBlinkFX();
    co_await engine::Seconds{0.2f};
    if (_templateText && _crowd)
        DamagePopup::Create(_crowd->transform().Position() + engine::Vec3{0, 2, 0}, "+" + std::to_string(n), false,
                            *_templateText);
    if (auto* sound = sound::SoundSystem::Instance()) sound->Play(sound::SoundEvents::BOOST_CROWD, _audioSource.Get());
    co_await engine::Seconds{0.12f};
    StartRoutine(Blink());
    if (n > 0) {
        const double t0 = engine::Time::Now();
        // Each human is due at a fixed time after t0, so a slow frame is caught up by adding
        // several at once. For n = 4 they are due at 0, 0.2, 0.4 and 0.6 s.
        const double d = 0.8 / n;
        for (int i = 0; i < n; ++i) {
            while (engine::Time::Now() < t0 + d * i) co_await engine::NextFrame{};
            AddOne();
            --_humansLeftToAdd;
        }
    }
    ReportCount();
    _humansLeftToAdd = 0;
    _addMobsRoutine = {};
}

engine::Routine CrowdBonusFx::Blink() {
    co_await engine::Seconds{_blinkDelay};
    const double start = engine::Time::Now(), end = start + _blinkDuration;
    while (engine::Time::Now() < end) {
        const float t = _blinkDuration > 0 ? static_cast<float>((engine::Time::Now() - start) / _blinkDuration) : 1;
        engine::render::Shader::SetGlobalFloat(BLINK_FX, _blinkCurve.Evaluate(t));
        co_await engine::NextFrame{};
    }
    // The loop can end before the curve is sampled at its end, and the value is global, so it is
    // set to 0 here.
    engine::render::Shader::SetGlobalFloat(BLINK_FX, 0);
}

}  // namespace swarmline
