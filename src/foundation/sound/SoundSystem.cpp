/*
 * Requests come in through Play or PlayOneShot, which check the stored setting and the live
 * service, look the event up in the table and start a sound on an audio source, at once or from a
 * routine that waits out the delay. Play keeps a pending entry during the wait and a watcher while
 * the clip runs, so Stop can cancel either; one-shots keep timed records for the cap instead. One
 * static reference holds the live service, and the source components reach it through that. The
 * table is built on first lookup, and the mixer component must have started before its stored
 * volume is the mixer's own.
 */
#include "foundation/sound/SoundSystem.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "foundation/saves/Saves.h"
#include "platform/WallClock.h"

namespace swarmline::sound {

namespace {
engine::Ref<SoundSystem> gInstance;
}

// ---- SoundConfig ----

const std::map<SoundEvents, std::vector<AudioClipConfig>>& SoundConfig::Sounds() {
    // The flag is set once and never cleared, so entries added to _soundEntries after the first
    // call do not reach the map.
    if (!_built) {
        _built = true;
        for (const SoundEntry& entry : _soundEntries) {
            if (!_sounds.emplace(entry.soundEvent, entry.clips).second)
                engine::Log::Error("Sound table: {} is listed twice; the first entry is kept",
                                   SoundEventName(entry.soundEvent));
        }
    }
    return _sounds;
}

// An empty table counts as filled, since all_of is true for an empty range.
bool SoundConfig::AllSoundsFill() {
    const auto& sounds = Sounds();
    return std::all_of(sounds.begin(), sounds.end(), [](const auto& kv) { return !kv.second.empty(); });
}

// ---- AudioMixerManager ----

void AudioMixerManager::OnStart() {
    // Without a group the field keeps its initial 10, and that is what SoundON would then restore.
    if (_mixerMaster) _mixerMaster->GetFloat(engine::AudioMixer::kMasterParameter, _startSoundMainValue);
}

void AudioMixerManager::SoundON() {
    if (_mixerBeforeFinish) _mixerBeforeFinish->SetFloat(engine::AudioMixer::kMasterParameter, _startSoundMainValue);
}

void AudioMixerManager::SounOFF() {
    if (_mixerBeforeFinish)
        _mixerBeforeFinish->SetFloat(engine::AudioMixer::kMasterParameter, engine::AudioMixer::kSilentDb);
}

// ---- SoundSystem ----

SoundSystem* SoundSystem::Instance() { return gInstance.Get(); }

engine::Event<SoundEvents>& SoundSystem::Started() {
    static engine::Event<SoundEvents> started;
    // A function-local static registers the reset on the first call only, however often Started is
    // used. Listeners are cleared in the stage after the objects.
    [[maybe_unused]] static const bool reset49 =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { started.Clear(); });
    return started;
}

bool SoundSystem::Allowed() { return Saves::SoundSetting().Value() != 0 && Instance(); }

void SoundSystem::OnStart() {
    // The first service to start stays. A later one destroys its own object and returns before it
    // can replace the reference or touch the stored setting.
    if (SoundSystem* live = Instance(); live && live != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    gInstance = this;
    // Only a root object is marked to survive scene loads; a child lives as long as its parent.
    if (!gameObject().transform().Parent()) engine::GameObject::DontDestroyOnLoad(gameObject());
    CheckSoundSetting();
}

void SoundSystem::OnDestroyed() {
    // A duplicate that is being destroyed must not clear the reference to the live service.
    if (gInstance == this) gInstance.Reset();
}

void SoundSystem::CheckSoundSetting() {
    // One event with an empty clip list writes 0 to the stored setting, and Allowed then refuses
    // every request while it stays 0. Without a table the setting is left alone.
    if (_soundConfig && !_soundConfig->AllSoundsFill()) Saves::SoundSetting().SetValue(0);
}

// The pointer refers into the table's own map, so it is valid only while that table lives. Callers
// that wait copy what they need.
const AudioClipConfig* SoundSystem::GetAudioClipConfig(SoundEvents soundEvent) {
    if (!_soundConfig) return nullptr;
    const auto& sounds = _soundConfig->Sounds();
    auto it = sounds.find(soundEvent);
    if (it == sounds.end() || it->second.empty()) return nullptr;
    const auto& clips = it->second;
    if (clips.size() == 1) return &clips.front();
    // The index must stay below the clip count: three clips ask for Range(0, 3) and may use 0, 1
    // or 2.
    return &clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))];
}

bool SoundSystem::IsAudioPlayAllowed(SoundEvents soundEvent) {
    const double now = platform::WallClock().LocalSeconds();
    // Finished records are dropped here and nowhere else, so the list is trimmed only when a
    // one-shot asks to sound.
    std::erase_if(_soundEventsData, [now](const SoundEventsData& d) { return d.dateTime < now; });
    const auto count = std::count_if(_soundEventsData.begin(), _soundEventsData.end(),
                                     [soundEvent](const SoundEventsData& d) { return d.soundEvent == soundEvent; });
    // With a limit of 4, three running records let another sound and four refuse it. The caller
    // adds the new record itself.
    return count < _soundEventLimit;
}

void SoundSystem::Play(SoundEvents soundEvents, engine::AudioSource* audioSource, float delay, float addPitch) {
    Play(soundEvents, audioSource, nullptr, delay, addPitch);
}

void SoundSystem::Play(SoundEvents soundEvents, engine::AudioSource* audioSource,
                       std::function<void()> callBackEndSound, float delay, float addPitch) {
    if (!Allowed() || !audioSource) return;
    const AudioClipConfig* config = GetAudioClipConfig(soundEvents);
    if (!config) return;
    // An entry delay of 0.2 and a requested 0.5 wait 0.7 seconds. A total of zero or less starts
    // inside this call, so Started listeners run before Play returns.
    const float total = config->_delay + delay;
    if (total <= 0) {
        StartPlaying(soundEvents, *config, *audioSource, std::move(callBackEndSound), addPitch);
        return;
    }
    const uint64_t id = _nextId++;
    // The entry goes in before its routine exists, and the handle is filled in afterwards by id.
    // If the routine has already removed the entry, the loop finds nothing to fill.
    _pending.push_back({id, audioSource->GetHandle(), {}});
    engine::RoutineHandle h =
        StartRoutine(PlayDelayed(id, soundEvents, *config, engine::Ref<engine::AudioSource>(audioSource),
                                 std::move(callBackEndSound), total, addPitch));
    for (Pending& p : _pending)
        if (p.id == id) p.routine = h;
}

// The config is taken by value and the source as a reference that can turn null, because both must
// hold across the wait.
engine::Routine SoundSystem::PlayDelayed(uint64_t id, SoundEvents soundEvent, AudioClipConfig config,
                                         engine::Ref<engine::AudioSource> source, std::function<void()> callBack,
                                         float delay, float addPitch) {
    co_await engine::Seconds{delay};
    // The entry goes first, so that a Started listener calling Stop does not find and cancel the
    // routine that is still running here.
    ForgetPending(id);
    if (engine::AudioSource* s = source.Get()) StartPlaying(soundEvent, config, *s, std::move(callBack), addPitch);
}

void SoundSystem::ForgetPending(uint64_t id) {
    std::erase_if(_pending, [id](const Pending& p) { return p.id == id; });
}

void SoundSystem::StartPlaying(SoundEvents soundEvent, const AudioClipConfig& config, engine::AudioSource& source,
                               std::function<void()> callBack, float addPitch) {
    // Without a clip the source would never play, and a watcher with a repeating callback would spin.
    if (!config._audioClip) return;
    source.SetClip(config._audioClip);
    // A range of 0.9 to 1.1 with addPitch 0.2 gives a pitch between 1.1 and 1.3.
    source.SetPitch(engine::Random::Range(config._pitchMin, config._pitchMax) + addPitch);
    source.SetVolume(config._volume);
    source.SetLoop(config._loop);
    source.Play();
    const uint64_t id = _nextId++;
    _corCheckPlaing.push_back({id, {}});
    engine::RoutineHandle h = StartRoutine(CheckPlaying(id, engine::Ref<engine::AudioSource>(&source), callBack));
    for (Watcher& w : _corCheckPlaing)
        if (w.id == id) w.routine = h;
    // Raised after the watcher is registered, so a listener that calls Stop can already cancel it.
    Started().Invoke(soundEvent);
}

engine::Routine SoundSystem::CheckPlaying(uint64_t id, engine::Ref<engine::AudioSource> source,
                                          std::function<void()> callBack) {
    for (;;) {
        co_await engine::EndOfFrame{};
        engine::AudioSource* s = source.Get();
        // A source that has been destroyed ends the wait like a finished clip, and the callback
        // still runs.
        if (!s || !s->IsPlaying()) break;
    }
    // A finished watcher leaves the queue before its callback runs, which may start the next sound.
    std::erase_if(_corCheckPlaing, [id](const Watcher& w) { return w.id == id; });
    if (callBack) callBack();
}

void SoundSystem::PlayOneShot(SoundEvents soundEvents, engine::AudioSource* audioSource, float delay) {
    if (!Allowed()) return;
    if (!audioSource) {
        audioSource = _audioSource.Get();
        if (!audioSource) return;
        if (audioSource->IsPlaying()) audioSource->Stop();
    }
    const AudioClipConfig* config = GetAudioClipConfig(soundEvents);
    if (!config) return;
    // Pitch, volume and loop are set on the source at the request, before any delay; only the cap
    // check and the shot itself wait.
    audioSource->SetPitch(engine::Random::Range(config->_pitchMin, config->_pitchMax));
    audioSource->SetVolume(config->_volume);
    audioSource->SetLoop(config->_loop);
    const float total = config->_delay + delay;
    StartRoutine(PlayShot(soundEvents, engine::Ref<engine::AudioSource>(audioSource), config->_audioClip, total));
}

engine::Routine SoundSystem::PlayShot(SoundEvents soundEvents, engine::Ref<engine::AudioSource> source,
                                      engine::ClipRef clip, float delay) {
    if (delay > 0) co_await engine::Seconds{delay};
    engine::AudioSource* s = source.Get();
    // The cap is tested when the shot is due, not when it was requested. A refused shot leaves no
    // record and raises no event.
    if (!s || !clip || !IsAudioPlayAllowed(soundEvents)) co_return;
    // A 1.5 second clip starting at 100 counts as running until 101.5.
    _soundEventsData.push_back({soundEvents, platform::WallClock().LocalSeconds() + clip->Length()});
    s->PlayOneShot(clip);
    Started().Invoke(soundEvents);
}

void SoundSystem::Stop(engine::AudioSource* audioSource) {
    if (!audioSource || !Instance()) return;
    // A request still in its delay would otherwise start (and, with an end callback, repeat) after the stop.
    const engine::Handle handle = audioSource->GetHandle();
    // This runs before the playing check below, because a source whose request is still waiting
    // may be silent.
    for (auto it = _pending.begin(); it != _pending.end();) {
        if (it->source == handle) {
            StopRoutine(it->routine);
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    if (!audioSource->IsPlaying()) return;
    audioSource->Stop();
    audioSource->SetClip(nullptr);
    audioSource->SetLoop(false);
    while (!_corCheckPlaing.empty()) {
        // The watcher is copied and removed before its routine is stopped. A cancelled watcher
        // does not reach its callback.
        Watcher w = _corCheckPlaing.front();
        _corCheckPlaing.pop_front();
        StopRoutine(w.routine);
    }
}

void SoundSystem::SoundON() {
    if (AudioMixerManager* m = _mixer.Get()) m->SoundON();
}

void SoundSystem::SounOFF() {
    if (AudioMixerManager* m = _mixer.Get()) m->SounOFF();
}

// ---- sources ----

engine::AudioSource* AudioSourceComponent::AudioSource() { return _audioSource.Get(); }

void AudioSourceComponent::PlaySound(SoundEvents typeEvent) {
    if (engine::AudioSource* s = _audioSource.Get())
        if (SoundSystem* system = SoundSystem::Instance()) system->Play(typeEvent, s, 0, 0);
}

void AudioSourceComponent::StopSound() {
    if (engine::AudioSource* s = _audioSource.Get())
        if (SoundSystem* system = SoundSystem::Instance()) system->Stop(s);
}

void AudioSourcePool::OnStart() {
    // Cleared first, so a repeated start does not list the same sources twice.
    _sources.clear();
    for (engine::AudioSource* s : gameObject().GetComponentsInChildren<engine::AudioSource>(true))
        _sources.emplace_back(s);
}

engine::AudioSource* AudioSourcePool::AudioSource() {
    // Gives the source that PlaySound chose last, or the first one before any play; an empty pool
    // gives null.
    if (_lastIndex < 0 || _lastIndex >= static_cast<int>(_sources.size())) return nullptr;
    return _sources[static_cast<size_t>(_lastIndex)].Get();
}

void AudioSourcePool::PlaySound(SoundEvents typeEvent) {
    if (_sources.empty()) return;
    // Three sources starting from index 0 are used in the order 1, 2, 0. The empty check above
    // also keeps the modulo from dividing by zero.
    _lastIndex = (_lastIndex + 1) % static_cast<int>(_sources.size());
    engine::AudioSource* s = _sources[static_cast<size_t>(_lastIndex)].Get();
    SoundSystem* system = SoundSystem::Instance();
    if (!s || !system) return;
    // Stopping first drops a delayed request left on this source from an earlier round, which
    // would otherwise start over the new sound.
    system->Stop(s);
    system->Play(typeEvent, s, 0, 0);
}

void AudioSourcePool::StopSound() {
    SoundSystem* system = SoundSystem::Instance();
    if (!system) return;
    for (const auto& ref : _sources)
        if (engine::AudioSource* s = ref.Get()) system->Stop(s);
}

}  // namespace swarmline::sound
