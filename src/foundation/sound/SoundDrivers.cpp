/*
 * Turns gameplay events, button clicks, timers and ad callbacks into sound playback. The crowd and
 * ad components subscribe when enabled and drop the same subscriptions when disabled. The debug
 * panel instead stays subscribed from start to destruction, since it hides its own object and must
 * still hear the event that shows it again. SoundSystem::Instance() may be null, so its callers
 * test it before use.
 */
#include "foundation/sound/SoundDrivers.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Selectable.h"
#include "foundation/events/EventManager.h"
#include "foundation/saves/Saves.h"
#include "platform/Preferences.h"
#include "platform/WallClock.h"
#include "sdk/core/ads/VelkoraAdvertising.h"

namespace swarmline::sound {

namespace {
// Both subscribing and unsubscribing walk this list, so a name added here is covered on both
// sides.
constexpr const char* kStopEvents[] = {"START_BOSS_FIGHT", "ON_FINISH_STAIR", "START_IN_CANON",
                                       "ON_COLLIDE_END_STAIR_IMPROVEMENT"};
// Wall time rather than engine time, so the spacing of triggered sounds does not stretch when the
// game's timescale changes.
double WallNow() { return platform::WallClock().LocalSeconds(); }
}  // namespace

// ---- CrowdSoundRun ----

void CrowdSoundRun::OnCreated() {
    // The order of the search result fixes the roles: index 0 is the first leg, index 1 the
    // delayed one, and further sources are not used for steps.
    _iAudioSource.clear();
    for (IAudioSource* s : gameObject().GetComponentsInChildren<IAudioSource>(true)) _iAudioSource.emplace_back(s);
}

void CrowdSoundRun::OnEnabled() {
    EventManager::StartListening("CHANGE_TIMESCALE", this, &CrowdSoundRun::OnChangeTimescale);
    for (const char* name : kStopEvents) EventManager::StartListening(name, this, &CrowdSoundRun::OnStopEvent);
    EventManager::StartListening("START_UNFORM_PYRAMID", this, &CrowdSoundRun::OnUnformPyramid);
}

void CrowdSoundRun::OnDisabled() {
    StopSound();
    EventManager::StopListening("CHANGE_TIMESCALE", this, &CrowdSoundRun::OnChangeTimescale);
    for (const char* name : kStopEvents) EventManager::StopListening(name, this, &CrowdSoundRun::OnStopEvent);
    EventManager::StopListening("START_UNFORM_PYRAMID", this, &CrowdSoundRun::OnUnformPyramid);
}

void CrowdSoundRun::OnChangeTimescale(const Payload& payload) {
    const float* scale = payload.Get<float>();
    // A payload that carries no float is ignored. At a scale of 1 or more the steps restart only
    // while _statePlaying is set, so a timescale event cannot start them by itself.
    if (!scale) return;
    if (*scale < 1)
        StopSound();
    else if (_statePlaying)
        PlaySound();
}

void CrowdSoundRun::OnStopEvent(const Payload&) { StopSound(); }
void CrowdSoundRun::OnUnformPyramid(const Payload&) { PlaySound(); }

void CrowdSoundRun::PlaySound() {
    // Must come before the flag is raised, because StopSound clears it. It also ends an earlier
    // pair, so repeated calls do not layer the steps.
    StopSound();
    _statePlaying = true;
    PlayLeg(0, 0);
    PlayLeg(1, OFFSET_SOUD_STEP_RIGHT_FROM_LEFT);
}

// Plays one leg and starts it again whenever the callback handed to Play runs, which makes the
// steps loop. The delay applies to the first round only; repeats pass 0, so the second leg's
// offset is not added again each time. A missing system, source or leg index simply leaves that
// leg silent.
void CrowdSoundRun::PlayLeg(int leg, float delay) {
    SoundSystem* system = SoundSystem::Instance();
    if (!system || leg >= static_cast<int>(_iAudioSource.size())) return;
    IAudioSource* source = _iAudioSource[static_cast<size_t>(leg)].Get();
    if (!source || !source->AudioSource()) return;
    // The callback may run after this component is gone, so it resolves the reference then; a null
    // result ends the loop.
    engine::Ref<CrowdSoundRun> self(this);
    system->Play(
        SoundEvents::RUN, source->AudioSource(),
        [self, leg] {
            if (CrowdSoundRun* run = self.Get()) {
                run->_statePlaying = true;
                run->PlayLeg(leg, 0);
            }
        },
        delay, 0);
}

void CrowdSoundRun::StopSound() {
    _statePlaying = false;
    SoundSystem* system = SoundSystem::Instance();
    if (!system) return;
    // The bound copes with fewer than two sources: with one found, only index 0 is visited.
    for (size_t i = 0; i < std::min<size_t>(2, _iAudioSource.size()); ++i)
        if (IAudioSource* source = _iAudioSource[i].Get()) system->Stop(source->AudioSource());
}

// ---- CrowdSoundFight ----

void CrowdSoundFight::OnStart() { _iAudioSource = gameObject().GetComponent<IAudioSource>(); }

void CrowdSoundFight::OnEnabled() {
    EventManager::StartListening("FIRST_CONTACT_WITH_ENEMY", this, &CrowdSoundFight::OnFirstContact);
    EventManager::StartListening("I_READY_SELFDESTROY", this, &CrowdSoundFight::OnSelfDestroy);
    EventManager::StartListening("ALL_HUMAN_IN_CROWD_ENEMY_DESTROY", this, &CrowdSoundFight::OnEnemyDestroyed);
    EventManager::StartListening("START_BOSS_FIGHT", this, &CrowdSoundFight::OnBossFight);
}

void CrowdSoundFight::OnDisabled() {
    EventManager::StopListening("FIRST_CONTACT_WITH_ENEMY", this, &CrowdSoundFight::OnFirstContact);
    EventManager::StopListening("I_READY_SELFDESTROY", this, &CrowdSoundFight::OnSelfDestroy);
    EventManager::StopListening("ALL_HUMAN_IN_CROWD_ENEMY_DESTROY", this, &CrowdSoundFight::OnEnemyDestroyed);
    EventManager::StopListening("START_BOSS_FIGHT", this, &CrowdSoundFight::OnBossFight);
}

void CrowdSoundFight::OnFirstContact(const Payload&) { _redyStart = true; }

// Plays at most one FIGHT_LONG per first contact: OnFirstContact arms the flag and this handler
// uses it up, so ten self-destroy events after one contact give one sound. Once a boss fight has
// started, none of these handlers clears _bossFight, and the sound stays off.
void CrowdSoundFight::OnSelfDestroy(const Payload&) {
    if (!_redyStart || _bossFight) return;
    if (IAudioSource* s = _iAudioSource.Get()) s->PlaySound(SoundEvents::FIGHT_LONG);
    _redyStart = false;
}

void CrowdSoundFight::OnEnemyDestroyed(const Payload&) {
    if (IAudioSource* s = _iAudioSource.Get()) s->StopSound();
}

void CrowdSoundFight::OnBossFight(const Payload&) { _bossFight = true; }

// ---- LocationSoundAmbient ----

void LocationSoundAmbient::OnEnabled() { StartRoutine(Cycle()); }

// One round lasts five waits: the first ambient plays after one wait, the second after three, and
// the next round's first after six. The source is resolved again before each sound, since it may
// vanish during a wait.
engine::Routine LocationSoundAmbient::Cycle() {
    for (;;) {
        co_await engine::Seconds{kWait};
        if (AudioSourceComponent* s = _audioSource.Get()) s->PlaySound(SoundEvents::META_AMBIENT_1);
        co_await engine::Seconds{kWait};
        co_await engine::Seconds{kWait};
        if (AudioSourceComponent* s = _audioSource.Get()) s->PlaySound(SoundEvents::META_AMBIENT_2);
        co_await engine::Seconds{kWait};
        co_await engine::Seconds{kWait};
    }
}

// ---- Music ----

void Music::OnStart() { StartRoutine(SubscribeNextFrame()); }

engine::Routine Music::SubscribeNextFrame() {
    co_await engine::NextFrame{};
    if (!_subscribed) {
        Saves::SoundSetting().OnChanged.Add(this, &Music::OnSoundSettingChanged);
        _subscribed = true;
    }
}

// The subscription is made a frame after the start, so a component destroyed earlier has nothing
// to remove; _subscribed tells the two cases apart.
void Music::OnDestroyed() {
    if (_subscribed) Saves::SoundSetting().OnChanged.Remove(this, &Music::OnSoundSettingChanged);
}

void Music::OnSoundSettingChanged(int) {}

// ---- ButtonSound ----

void ButtonSound::OnStart() {
    _button = gameObject().GetComponent<engine::ui::Button>();
    if (engine::ui::Button* b = _button.Get()) b->onClick.Add(this, &ButtonSound::OnClick);
}

void ButtonSound::OnClick() {
    if (SoundSystem* system = SoundSystem::Instance()) system->PlayOneShot(SoundEvents::BUTTON_CLICK, nullptr);
}

// ---- PlaySoundByTrigger ----

void PlaySoundByTrigger::OnEnabled() { _dateTime = WallNow(); }

// Limits how often the sound may play. The clock starts at enabling, so the first call is held
// back too: with a delay of 0.5, a component enabled at 10.0 refuses calls before 10.5. Refused
// calls leave _dateTime alone and so do not prolong the wait.
void PlaySoundByTrigger::PlaySound() {
    const double now = WallNow();
    if (!_playSound || now < _dateTime + _soundSequenceDelay) return;
    if (SoundSystem* system = SoundSystem::Instance()) system->PlayOneShot(_soundEvent, _audioSource.Get());
    _dateTime = now;
}

// ---- AudioSourceComponentSelectEvent ----

void AudioSourceComponentSelectEvent::Play() {
    if (SoundSystem* system = SoundSystem::Instance()) system->PlayOneShot(_typeEvent, nullptr);
}

// ---- AdSoundSwitch ----

namespace {
// Only the addresses of these tags matter. They are distinct objects, so the equal zeros still
// give three different keys under one owner.
const char kOpenedTag = 0, kClosedTag = 0, kFailedTag = 0;
// Applied on opening and on ending alike, so an ad type that does not mute the sound does not
// switch it back on either.
bool FullScreen(velkora::AdType t) { return t == velkora::AdType::RewardedVideo || t == velkora::AdType::Interstitial; }
}  // namespace

void AdSoundSwitch::OnEnabled() {
    using velkora::AdType;
    using velkora::VelkoraAdvertising;
    // Owned by this component: the handlers die with it, and (owner, tag) removes them.
    VelkoraAdvertising::OnAdOpened().Add(
        engine::Callback<AdType>::Owned(this, &kOpenedTag, [this](AdType t) { OnAdOpened(static_cast<int>(t)); }));
    VelkoraAdvertising::OnAdClosed().Add(
        engine::Callback<AdType>::Owned(this, &kClosedTag, [this](AdType t) { OnAdEnded(static_cast<int>(t)); }));
    VelkoraAdvertising::OnAdShowFailed().Add(
        engine::Callback<AdType>::Owned(this, &kFailedTag, [this](AdType t) { OnAdEnded(static_cast<int>(t)); }));
}

void AdSoundSwitch::OnDisabled() {
    using velkora::AdType;
    using velkora::VelkoraAdvertising;
    // The empty lambdas are never run: removal goes by Key(), and a throwaway callback with the
    // same owner and tag yields the key that was added.
    VelkoraAdvertising::OnAdOpened().Remove(engine::Callback<AdType>::Owned(this, &kOpenedTag, [](AdType) {}).Key());
    VelkoraAdvertising::OnAdClosed().Remove(engine::Callback<AdType>::Owned(this, &kClosedTag, [](AdType) {}).Key());
    VelkoraAdvertising::OnAdShowFailed().Remove(
        engine::Callback<AdType>::Owned(this, &kFailedTag, [](AdType) {}).Key());
}

void AdSoundSwitch::OnAdOpened(int adType) {
    if (!FullScreen(static_cast<velkora::AdType>(adType))) return;
    if (SoundSystem* system = SoundSystem::Instance()) system->SounOFF();
}

// Serves both closing and a failed show, so either outcome switches the sound back on.
void AdSoundSwitch::OnAdEnded(int adType) {
    if (!FullScreen(static_cast<velkora::AdType>(adType))) return;
    if (SoundSystem* system = SoundSystem::Instance()) system->SoundON();
}

void AdSoundSwitch::OnFrame() {
    SoundSystem* system = SoundSystem::Instance();
    if (!system) return;
    if (engine::Input::GetKeyDown(engine::Key::F)) system->SounOFF();
    if (engine::Input::GetKeyDown(engine::Key::N)) system->SoundON();
}

// ---- ButtonTestSound ----

void ButtonTestSound::OnStart() {
    // Subscribed before the object may be hidden or destroyed below; OnDestroyed removes the
    // handler in either case.
    EventManager::StartListening("OPEN_SOUND_DEBUG", this, &ButtonTestSound::OnToggle);
    gameObject().SetActive(Saves::SoundPanel().Value() == 1);
    platform::IPreferences& prefs = platform::Prefs();
    if (prefs.HasKey(KEY)) {
        const int64_t stored = prefs.GetInt(KEY, 0);
        // The range is tested on the 64-bit value before the cast, so a stored number outside the
        // known events keeps the default choice.
        if (stored >= 0 && stored < kSoundEventCount) _typeEvent = static_cast<SoundEvents>(stored);
    } else {
        prefs.SetInt(KEY, static_cast<int>(_typeEvent));
    }
    if (!_soundSystem) _soundSystem = SoundSystem::Instance();
    if (!_soundSystem) {
        engine::GameObject::Destroy(gameObject());
        // Leaves before any control is wired, since without a sound system the panel has nothing
        // to drive.
        return;
    }
    if (engine::ui::Button* on = _buttonON.Get()) on->onClick.Add(this, &ButtonTestSound::OnPlay);
    if (engine::ui::Button* off = _buttonOFF.Get()) off->onClick.Add(this, &ButtonTestSound::OnStop);
    if (engine::ui::Dropdown* list = _dropDown.Get()) {
        list->SetOptions(std::vector<std::string>(kSoundEventNames.begin(), kSoundEventNames.end()));
        // The choice is set before the handler is added, so filling the list cannot reach OnSelect
        // and write the preference.
        list->SetValue(static_cast<int>(_typeEvent), false);
        list->onValueChanged.Add(this, &ButtonTestSound::OnSelect);
    }
}

void ButtonTestSound::OnDestroyed() {
    EventManager::StopListening("OPEN_SOUND_DEBUG", this, &ButtonTestSound::OnToggle);
}

void ButtonTestSound::OnToggle(const Payload&) {
    PrefsInt& panel = Saves::SoundPanel();
    // The stored value changes first and visibility follows from it, by the same test for 1 that
    // OnStart uses, so the panel comes back in the state it was left in.
    panel.SetValue(panel.Value() != 0 ? 0 : 1);
    gameObject().SetActive(panel.Value() == 1);
}

void ButtonTestSound::OnPlay() {
    if (SoundSystem* system = _soundSystem.Get()) system->Play(_typeEvent, _audioSource.Get(), 0, 0);
}

void ButtonTestSound::OnStop() {
    if (SoundSystem* system = _soundSystem.Get()) system->Stop(_audioSource.Get());
}

void ButtonTestSound::OnSelect(int index) {
    // The index doubles as the event's number, because the options were filled in the order of
    // kSoundEventNames. An index of -1 or one past the end is dropped before the cast.
    if (index < 0 || index >= kSoundEventCount) return;
    _typeEvent = static_cast<SoundEvents>(index);
    // Stored without a flush; the next flush of the store carries it along.
    platform::Prefs().SetInt(KEY, index);
}

}  // namespace swarmline::sound
