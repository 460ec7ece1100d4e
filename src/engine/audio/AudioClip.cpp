/*
 * Stores a clip's data and draws its id from a process-wide counter starting at 1.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<uint64_t> g_nextClipId{1};
}

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : _name(std::move(name)), _samples(std::move(samples)), _id(g_nextClipId++) {}

}  // namespace engine
