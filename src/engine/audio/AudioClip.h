#pragma once
// A sound held in memory: mono float samples at 44.1 kHz. Clips are shared and never change once made.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;  ///< Samples per second.

    AudioClip(std::string name, std::vector<float> samples);

    const std::string& Name() const { return _name; }
    /// Mono samples in -1..1.
    const std::vector<float>& Samples() const { return _samples; }
    /// Seconds at pitch 1.
    double Length() const { return static_cast<double>(_samples.size()) / kSampleRate; }
    /// Unique for the process, in creation order; the sound device keys its buffers by it.
    uint64_t Id() const { return _id; }

private:
    std::string _name;
    std::vector<float> _samples;
    uint64_t _id;
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
