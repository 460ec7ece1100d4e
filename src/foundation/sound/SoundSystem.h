#pragma once
// The game's sound service. Every sound is played by naming an event; the sound table maps each event to
// one or more clip variants, of which one is picked at random with its volume, pitch range, delay and loop
// flag. One-shots of one event are capped, the end of a sound can be reported, and the whole game is
// muted through the master volume. All playing is gated by the stored sound setting.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/sound/SoundEvents.h"

namespace engine {
class AudioMixerGroup;
class AudioSource;
}  // namespace engine

namespace swarmline::sound {

/// One playable variant of an event.
struct AudioClipConfig {
    engine::ClipRef _audioClip;
    float _volume = 1;
    float _pitchMin = 1;
    float _pitchMax = 1;
    float _delay = 0;  ///< Seconds added to every request's own delay.
    bool _loop = false;

    const engine::ClipRef& AudioClip() const { return _audioClip; }
    float Volume() const { return _volume; }
    float PitchMin() const { return _pitchMin; }
    float PitchMax() const { return _pitchMax; }
    float Delay() const { return _delay; }
    bool Loop() const { return _loop; }
};

struct SoundEntry {
    SoundEvents soundEvent;
    std::vector<AudioClipConfig> clips;
};

/// The sound table.
class SoundConfig {
public:
    std::vector<SoundEntry> _soundEntries;

    /// Built from the entries on first use and kept; an event listed twice keeps its first entry (and the
    /// repeat is logged as a configuration error).
    const std::map<SoundEvents, std::vector<AudioClipConfig>>& Sounds();
    /// False when any listed event has no clips.
    bool AllSoundsFill();

private:
    std::map<SoundEvents, std::vector<AudioClipConfig>> _sounds;
    bool _built = false;
};

/// A running one-shot, for the cap.
struct SoundEventsData {
    SoundEvents soundEvent;
    double dateTime;  ///< Local wall-clock seconds at which it counts as finished.
};

/// The master volume switch: mutes while an ad plays. Both groups are the game mixer's, set in the scene;
/// the volume is the mixer's exposed parameter "Master".
class AudioMixerManager : public engine::Component {
public:
    static constexpr const char* kTypeName = "AudioMixerManager";
    const engine::AudioMixerGroup* _mixerMaster = nullptr;        ///< Read at start for the volume to restore.
    const engine::AudioMixerGroup* _mixerBeforeFinish = nullptr;  ///< Mutes and unmutes.
    float _startSoundMainValue = 10;  ///< dB; replaced by the mixer's value when the component starts.

    void SoundON();
    void SounOFF();

private:
    void OnStart() override;
};

class SoundSystem : public engine::Component {
public:
    static constexpr const char* kTypeName = "SoundSystem";

    int _soundEventLimit = 4;                       ///< Most one-shots of one event sounding at once.
    engine::Ref<engine::AudioSource> _audioSource;  ///< Default source of one-shots without a source.
    std::shared_ptr<SoundConfig> _soundConfig;
    engine::Ref<AudioMixerManager> _mixer;

    /// The live service, or null.
    static SoundSystem* Instance();
    /// Raised with the event each time one of its sounds starts on a source (after any delay), whether
    /// or not a device is there to hear it.
    static engine::Event<SoundEvents>& Started();

    /// Plays on the source after the entry's delay plus `delay` scaled seconds (a total of 0 plays at once).
    void Play(SoundEvents soundEvents, engine::AudioSource* audioSource, float delay = 0, float addPitch = 0);
    /// As Play, and calls callBackEndSound once the sound has ended (never for a loop that keeps playing).
    void Play(SoundEvents soundEvents, engine::AudioSource* audioSource, std::function<void()> callBackEndSound,
              float delay, float addPitch);
    /// An overlapping one-shot; a null source means the default source, whose earlier one-shots are cut.
    void PlayOneShot(SoundEvents soundEvents, engine::AudioSource* audioSource, float delay = 0);
    /// Stops a playing source and cancels every end watcher, whichever source it watches. Requests still
    /// waiting out their delay on this source are dropped too, playing or not.
    void Stop(engine::AudioSource* audioSource);
    void SoundON();
    void SounOFF();

    /// A random variant of the event, or null when the table has none.
    const AudioClipConfig* GetAudioClipConfig(SoundEvents soundEvent);
    /// Applies the one-shot cap: forgets finished records, then tells whether another may sound.
    bool IsAudioPlayAllowed(SoundEvents soundEvent);

    /// End watchers still running (finished ones are dropped).
    int WatcherCount() const { return static_cast<int>(_corCheckPlaing.size()); }
    const std::vector<SoundEventsData>& RunningOneShots() const { return _soundEventsData; }

private:
    struct Watcher {
        uint64_t id;
        engine::RoutineHandle routine;
    };
    struct Pending {
        uint64_t id;
        engine::Handle source;
        engine::RoutineHandle routine;
    };

    void OnStart() override;
    void OnDestroyed() override;
    void CheckSoundSetting();
    static bool Allowed();
    engine::Routine PlayDelayed(uint64_t id, SoundEvents soundEvent, AudioClipConfig config,
                                engine::Ref<engine::AudioSource> source, std::function<void()> callBack, float delay,
                                float addPitch);
    engine::Routine PlayShot(SoundEvents soundEvents, engine::Ref<engine::AudioSource> source, engine::ClipRef clip,
                             float delay);
    engine::Routine CheckPlaying(uint64_t id, engine::Ref<engine::AudioSource> source, std::function<void()> callBack);
    void StartPlaying(SoundEvents soundEvent, const AudioClipConfig& config, engine::AudioSource& source,
                      std::function<void()> callBack, float addPitch);
    void ForgetPending(uint64_t id);

    std::vector<SoundEventsData> _soundEventsData;
    std::deque<Watcher> _corCheckPlaing;
    std::vector<Pending> _pending;
    uint64_t _nextId = 1;
};

/// What a component plays its sound events on.
class IAudioSource {
public:
    virtual ~IAudioSource() = default;
    virtual engine::AudioSource* AudioSource() = 0;
    virtual void PlaySound(SoundEvents typeEvent) = 0;
    virtual void StopSound() = 0;
};

class AudioSourceComponent : public engine::Component, public IAudioSource {
public:
    static constexpr const char* kTypeName = "AudioSourceComponent";
    engine::Ref<engine::AudioSource> _audioSource;

    engine::AudioSource* AudioSource() override;
    void PlaySound(SoundEvents typeEvent) override;
    void StopSound() override;
};

/// Sources taken in rotation, so that quick repeats do not cut each other off.
class AudioSourcePool : public engine::Component, public IAudioSource {
public:
    static constexpr const char* kTypeName = "AudioSourcePool";
    std::vector<engine::Ref<engine::AudioSource>> _sources;  ///< Collected from the object and its children.
    int _lastIndex = 0;

    engine::AudioSource* AudioSource() override;
    void PlaySound(SoundEvents typeEvent) override;
    void StopSound() override;

private:
    void OnStart() override;
};

}  // namespace swarmline::sound
