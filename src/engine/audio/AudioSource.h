#pragma once
// A component that plays clips: one clip of its own (looped or not, possibly after a delay) and any number
// of overlapping one-shots. Whether it plays, and where in the clip it is, follows the engine's real-time
// clock (engine::Time::RealNow), never the sound device: a 0.5 s clip at pitch 1 stops playing 0.5 s of
// engine time after Play, with or without a device. Real rather than scaled time, because the device
// plays at its own pace whatever the time scale: a sound started under a frozen time scale still ends.
// The sound device, when there is one, mirrors what the sources say (see AudioDevice.h).
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 3.0f;

    AudioSource();
    ~AudioSource() override;

    const ClipRef& Clip() const { return _clip; }
    /// Changing the clip stops the source's own clip (one-shots play on).
    void SetClip(ClipRef clip);
    float Volume() const { return _volume; }
    void SetVolume(float volume);  ///< Linear, clamped to 0..1.
    float Pitch() const { return _pitch; }
    /// Playback speed (2 is an octave up and twice as fast), clamped to kMinPitch..kMaxPitch; applies to
    /// the one-shots too.
    void SetPitch(float pitch);
    bool Loop() const { return _loop; }
    /// Turning the loop off while looping lets the clip finish its current pass.
    void SetLoop(bool loop);
    bool Mute() const { return _mute; }
    void SetMute(bool mute) { _mute = mute; }  ///< Silent, but time runs on.
    bool Spatial() const { return _spatial; }
    /// A spatial source sounds from its object's world position as heard by the AudioListener; others
    /// sound the same wherever they are.
    void SetSpatial(bool spatial) { _spatial = spatial; }

    /// Plays the clip from its start (also after a pause). Play, PlayDelayed and PlayOneShot do nothing on
    /// a source that is disabled or whose object is inactive.
    void Play();
    /// Plays the clip from its start after this many real seconds; the source counts as playing at once.
    void PlayDelayed(float seconds);
    /// Plays a clip over whatever sounds, at the source's volume times volumeScale, without changing the
    /// source's clip. Stop cuts it off.
    void PlayOneShot(ClipRef clip, float volumeScale = 1);
    /// Stops the clip and every one-shot.
    void Stop();
    /// Holds the clip and the one-shots where they are; UnPause resumes them.
    void Pause();
    void UnPause();

    /// Playing, delayed or sounding a one-shot, and not paused.
    bool IsPlaying() const;
    bool IsPaused() const { return _paused; }
    /// Seconds into the source's own clip (within the current pass when looping); 0 when it is not playing.
    double Time() const;

    /// What the sound device needs of one sounding clip.
    struct VoiceState {
        uint64_t id;  ///< Unique for the process, so the device can follow a voice across frames.
        ClipRef clip;
        float gain;  ///< Volume, one-shot scale and mute applied; the master volume is not.
        float pitch;
        bool loop;
        double position;  ///< Seconds into the clip.
    };
    /// The voices that sound now (started, not over); empty while paused.
    void Voices(std::vector<VoiceState>& out) const;

    /// Every source alive, in creation order.
    static const std::vector<AudioSource*>& All();

protected:
    void OnDisabled() override;  ///< A disabled source stops.

private:
    struct Voice {
        uint64_t id;
        ClipRef clip;
        float volumeScale;
        double anchorTime;  ///< Real time at which position was anchorPosition (in the future while delayed).
        double anchorPosition;
    };
    double PositionOf(const Voice& v, double now) const;
    bool Over(const Voice& v, double now) const;
    void Reanchor(double now);
    void Prune(double now) const;
    Voice MakeVoice(ClipRef clip, float volumeScale, double start);

    ClipRef _clip;
    float _volume = 1;
    float _pitch = 1;
    bool _loop = false;
    bool _mute = false;
    bool _spatial = false;
    bool _paused = false;
    double _pausedAt = 0;
    // Voices that are over are dropped lazily, which changes nothing that can be observed.
    mutable std::optional<Voice> _main;  ///< The source's own clip.
    mutable std::vector<Voice> _shots;
};

}  // namespace engine
