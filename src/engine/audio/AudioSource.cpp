/*
 * Works out what each source sounds from clock arithmetic alone: a voice stores a position and the
 * real time at which it held, and its current position follows from these, the pitch and any
 * pause. Changes of pitch or loop re-anchor the voices first, and queries drop finished voices
 * before reading them. Construction and destruction maintain the process-wide list of sources.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Time.h"

namespace engine {

namespace {

std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> sources;
    return sources;
}

std::atomic<uint64_t> g_nextVoice{1};

double Now() { return engine::Time::RealNow(); }

}  // namespace

AudioSource::AudioSource() { Registry().push_back(this); }

AudioSource::~AudioSource() { std::erase(Registry(), this); }

const std::vector<AudioSource*>& AudioSource::All() { return Registry(); }

AudioSource::Voice AudioSource::MakeVoice(ClipRef clip, float volumeScale, double start) {
    return Voice{g_nextVoice++, std::move(clip), volumeScale, start, 0};
}

// Anchored at 0 at time 10 with pitch 2, a voice is at 1.0 s by time 10.5. A delayed voice stays
// at its anchor position until its time comes. The result is not wrapped for loops; callers do
// that.
double AudioSource::PositionOf(const Voice& v, double now) const {
    double at = _paused ? _pausedAt : now;
    return v.anchorPosition + std::max(0.0, at - v.anchorTime) * _pitch;
}

bool AudioSource::Over(const Voice& v, double now) const {
    if (!v.clip || v.clip->Length() <= 0) return true;
    // Only the source's own clip can loop, so the voice is recognised by its address; one-shots
    // end whatever the loop setting.
    bool looping = _main && &v == &*_main && _loop;
    return !looping && PositionOf(v, now) >= v.clip->Length();
}

void AudioSource::Prune(double now) const {
    if (_main && Over(*_main, now)) _main.reset();
    std::erase_if(_shots, [&](const Voice& v) { return Over(v, now); });
}

// Fixes each voice's position at now, so that a change of pitch or loop applies from now on only.
void AudioSource::Reanchor(double now) {
    const double at = _paused ? _pausedAt : now;
    auto fix = [&](Voice& v) {
        if (at <= v.anchorTime) return;  // still waiting out its delay
        v.anchorPosition = PositionOf(v, now);
        v.anchorTime = at;
    };
    if (_main) fix(*_main);
    for (Voice& v : _shots) fix(v);
}

void AudioSource::SetClip(ClipRef clip) {
    if (clip == _clip) return;
    _clip = std::move(clip);
    _main.reset();
}

void AudioSource::SetVolume(float volume) { _volume = std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::SetPitch(float pitch) {
    pitch = std::clamp(pitch, kMinPitch, kMaxPitch);
    if (pitch == _pitch) return;
    // Must run before the pitch changes: a voice 1 s in at pitch 1 would otherwise jump to 2 s
    // when the pitch becomes 2.
    Reanchor(Now());
    _pitch = pitch;
}

void AudioSource::SetLoop(bool loop) {
    if (loop == _loop) return;
    double now = Now();
    Prune(now);
    Reanchor(now);
    // Drops the completed passes: 5 s into a looping 2 s clip becomes 1 s, leaving 1 s to play.
    // Unfolded, the position would lie past the end and the clip would stop at once.
    if (_main && _loop) _main->anchorPosition = std::fmod(_main->anchorPosition, _main->clip->Length());
    _loop = loop;
}

void AudioSource::Play() { PlayDelayed(0); }

void AudioSource::PlayDelayed(float seconds) {
    if (!IsActiveAndEnabled()) return;
    double now = Now();
    if (_paused) UnPause();
    Prune(now);
    _main = MakeVoice(_clip, 1, now + std::max(0.0f, seconds));
    if (Over(*_main, now)) _main.reset();  // no clip: nothing plays
}

void AudioSource::PlayOneShot(ClipRef clip, float volumeScale) {
    if (!clip || clip->Length() <= 0 || !IsActiveAndEnabled()) return;
    double now = Now();
    Prune(now);
    // While paused, the shot is anchored at the moment of pausing because UnPause shifts every
    // anchor by the whole pause: paused at 10, added at 12 and resumed at 15, it starts at 10 + 5
    // = 15.
    _shots.push_back(MakeVoice(std::move(clip), std::max(0.0f, volumeScale), _paused ? _pausedAt : now));
}

void AudioSource::Stop() {
    _main.reset();
    _shots.clear();
    _paused = false;
}

void AudioSource::Pause() {
    if (_paused) return;
    _pausedAt = Now();
    _paused = true;
}

void AudioSource::UnPause() {
    if (!_paused) return;
    // Moving the anchors forward by the length of the pause leaves positions, and what remains of
    // a delay, as they were.
    double shift = Now() - _pausedAt;
    if (_main) _main->anchorTime += shift;
    for (Voice& v : _shots) v.anchorTime += shift;
    _paused = false;
}

bool AudioSource::IsPlaying() const {
    if (_paused) return false;
    Prune(Now());
    return _main || !_shots.empty();
}

double AudioSource::Time() const {
    double now = Now();
    Prune(now);
    if (!_main) return 0;
    double position = PositionOf(*_main, now);
    return _loop ? std::fmod(position, _main->clip->Length()) : position;
}

void AudioSource::Voices(std::vector<VoiceState>& out) const {
    if (_paused) return;
    double now = Now();
    Prune(now);
    float gain = _mute ? 0.0f : _volume;
    auto add = [&](const Voice& v, bool loop) {
        if (now < v.anchorTime) return;  // delayed
        double position = PositionOf(v, now);
        if (loop) position = std::fmod(position, v.clip->Length());
        out.push_back({v.id, v.clip, gain * v.volumeScale, _pitch, loop, position});
    };
    if (_main) add(*_main, _loop);
    for (const Voice& v : _shots) add(v, false);
}

void AudioSource::OnDisabled() { Stop(); }

}  // namespace engine
