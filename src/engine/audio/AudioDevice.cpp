/*
 * Mirrors the voices that the audio sources report onto OpenAL sources once per frame. Open builds
 * the shared state and registers Sync; each Sync sets the listener, matches every reported voice
 * to a device source by voice id, then frees whatever was not reported. Sample data is uploaded
 * once and shared by the voices of a clip, and freed device sources are kept for reuse. The
 * helpers use the shared state unchecked, so they may run only between Open and Close.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine::AudioDevice {

namespace {

/// Seconds a device voice may run ahead of or behind its source before it is moved back.
constexpr double kMaxDrift = 0.08;
/// Spatial sources keep full loudness up to this distance (world units), then fade with distance.
constexpr float kReferenceDistance = 6;
/// Order within the presentation phase: after drawing.
constexpr int kSystemOrder = 1000;

// The weak reference keeps the cache from prolonging a clip's life; its expiry tells Sync that the
// buffer may go.
struct Buffer {
    ALuint id = 0;
    std::weak_ptr<const AudioClip> clip;
};

struct Voice {
    ALuint source = 0;
    uint64_t clipId = 0;
    bool seen = false;
};

struct Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    int system = -1;
    std::map<uint64_t, Buffer> buffers;  ///< By clip id.
    std::map<uint64_t, Voice> voices;    ///< By voice id.
    std::vector<ALuint> idle;            ///< Device sources free for reuse.
    std::vector<AudioSource::VoiceState> scratch;
    bool warnedFull = false;
};

std::unique_ptr<Device> g;

// Our world is x right, y up, z forward; the device's is x right, y up, z backward.
void ToDevice(Vec3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// Returns the clip's buffer, uploading it on first use, or 0 when the device refuses. Samples are
// clamped before scaling, since 1.5 would give 49151, beyond the 16-bit range; 0.5 becomes 16384.
// A failed upload is not cached, so a later call tries again.
ALuint BufferOf(const ClipRef& clip) {
    auto it = g->buffers.find(clip->Id());
    if (it != g->buffers.end()) return it->second.id;
    std::vector<int16_t> pcm(clip->Samples().size());
    std::transform(clip->Samples().begin(), clip->Samples().end(), pcm.begin(),
                   [](float s) { return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767)); });
    Buffer buffer{0, clip};
    alGetError();
    alGenBuffers(1, &buffer.id);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(buffer.id, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 AudioClip::kSampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer.id);
        return 0;
    }
    g->buffers.emplace(clip->Id(), buffer);
    return buffer.id;
}

ALuint TakeSource() {
    if (!g->idle.empty()) {
        ALuint s = g->idle.back();
        g->idle.pop_back();
        return s;
    }
    ALuint s = 0;
    alGetError();
    alGenSources(1, &s);
    return alGetError() == AL_NO_ERROR ? s : 0;
}

// Detaches the buffer as well as stopping, because OpenAL refuses to delete a buffer still
// attached to a source. The voice's map entry is left to the caller.
void Release(Voice& v) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    g->idle.push_back(v.source);
}

void SyncListener() {
    alListenerf(AL_GAIN, AudioMixer::MasterGain());
    ALfloat position[3] = {0, 0, 0};
    // Without a listener the ears sit at the origin facing our +z, which is -z on the device.
    ALfloat orientation[6] = {0, 0, -1, 0, 1, 0};
    if (AudioListener* listener = AudioListener::Current()) {
        const Transform& t = listener->transform();
        ToDevice(t.Position(), position);
        ToDevice(t.Forward(), orientation);
        ToDevice(t.Up(), orientation + 3);
    }
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_ORIENTATION, orientation);
}

void SyncVoice(const AudioSource& owner, const AudioSource::VoiceState& state) {
    auto it = g->voices.find(state.id);
    bool fresh = it == g->voices.end();
    if (fresh) {
        ALuint buffer = BufferOf(state.clip);
        ALuint source = buffer ? TakeSource() : 0;
        // On failure the voice is not recorded, so the next frame tries again from wherever the
        // source has got to by then. The warning is given once per opening.
        if (!source) {
            if (!g->warnedFull) Log::Warn("sound device: no room for more voices; some sounds are skipped");
            g->warnedFull = true;
            return;
        }
        alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcef(source, AL_REFERENCE_DISTANCE, kReferenceDistance);
        it = g->voices.emplace(state.id, Voice{source, state.clip->Id()}).first;
    }
    Voice& voice = it->second;
    voice.seen = true;
    const ALuint s = voice.source;
    alSourcef(s, AL_GAIN, state.gain);
    alSourcef(s, AL_PITCH, state.pitch);
    alSourcei(s, AL_LOOPING, state.loop ? AL_TRUE : AL_FALSE);
    ALfloat position[3] = {0, 0, 0};
    if (owner.Spatial()) ToDevice(owner.transform().Position(), position);
    // A voice that is not spatial sits at the listener itself, at distance zero, so neither moving
    // nor turning changes how it sounds.
    alSourcei(s, AL_SOURCE_RELATIVE, owner.Spatial() ? AL_FALSE : AL_TRUE);
    alSourcefv(s, AL_POSITION, position);

    ALint playing = AL_STOPPED;
    alGetSourcei(s, AL_SOURCE_STATE, &playing);
    ALfloat offset = 0;
    alGetSourcef(s, AL_SEC_OFFSET, &offset);
    double drift = std::abs(offset - state.position);
    // In a loop the two positions may lie on either side of the wrap: in a 2 s clip, 1.99 against
    // 0.01 differs by 1.98, yet the real gap is 0.02.
    if (state.loop) drift = std::min(drift, state.clip->Length() - drift);
    // A device voice that ran out a moment before its source is left to end: restarting it for the last
    // few milliseconds would only click.
    bool endsSoon = !state.loop && state.clip->Length() - state.position < kMaxDrift;
    bool stopped = playing != AL_PLAYING && !endsSoon;
    if (fresh || stopped || (playing == AL_PLAYING && drift > kMaxDrift)) {
        // An offset set on a source that is not playing takes effect at the next play, hence this
        // order; a playing one jumps at once.
        alSourcef(s, AL_SEC_OFFSET, static_cast<ALfloat>(state.position));
        if (playing != AL_PLAYING) alSourcePlay(s);
    }
}

}  // namespace

bool Open() {
    if (g) return true;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Info("no sound device: the game plays silently");
        return false;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        Log::Info("the sound device cannot be used: the game plays silently");
        return false;
    }
    g = std::make_unique<Device>();
    g->device = device;
    g->context = context;
    // With the default rolloff, gain beyond the reference distance is 6 / distance, so 0.5 at 12
    // units, and it stays at 1 any nearer.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    g->system = Engine::AddSystem(Phase::Presentation, kSystemOrder, [](float) { Sync(); });
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    Log::Info("sound device: {}", name ? name : "default");
    return true;
}

void Close() {
    if (!g) return;
    if (g->system >= 0) Engine::RemoveSystem(g->system);
    // Releasing the voices moves their sources to the idle list, so the next loop deletes those
    // too, and does so before the buffers they used.
    for (auto& [id, voice] : g->voices) Release(voice);
    for (ALuint s : g->idle) alDeleteSources(1, &s);
    for (auto& [id, buffer] : g->buffers) alDeleteBuffers(1, &buffer.id);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(g->context);
    alcCloseDevice(g->device);
    g.reset();
}

bool IsOpen() { return g != nullptr; }

int VoiceCount() { return g ? static_cast<int>(g->voices.size()) : 0; }

void Sync() {
    if (!g) return;
    SyncListener();
    for (auto& [id, voice] : g->voices) voice.seen = false;
    for (const AudioSource* source : AudioSource::All()) {
        g->scratch.clear();
        source->Voices(g->scratch);
        for (const auto& state : g->scratch) SyncVoice(*source, state);
    }
    // Voices go before buffers, as an attached buffer cannot be deleted. A paused source reports
    // none, so its voices end here and start afresh at the held position on resuming.
    for (auto it = g->voices.begin(); it != g->voices.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        Release(it->second);
        it = g->voices.erase(it);
    }
    // Buffers of clips that are gone and that no voice plays any more.
    for (auto it = g->buffers.begin(); it != g->buffers.end();) {
        uint64_t clipId = it->first;
        bool used = std::any_of(g->voices.begin(), g->voices.end(),
                                [&](const auto& entry) { return entry.second.clipId == clipId; });
        if (!it->second.clip.expired() || used) {
            ++it;
            continue;
        }
        alDeleteBuffers(1, &it->second.id);
        it = g->buffers.erase(it);
    }
}

}  // namespace engine::AudioDevice
