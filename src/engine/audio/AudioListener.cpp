/*
 * Keeps the enabled listeners in the order they were enabled, so that disabling the newest hands
 * the hearing back to the one enabled before it.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<AudioListener*>& Listening() {
    static std::vector<AudioListener*> listeners;
    return listeners;
}
}  // namespace

AudioListener* AudioListener::Current() { return Listening().empty() ? nullptr : Listening().back(); }

void AudioListener::OnEnabled() { Listening().push_back(this); }

void AudioListener::OnDisabled() { std::erase(Listening(), this); }

AudioListener::~AudioListener() { std::erase(Listening(), this); }

}  // namespace engine
