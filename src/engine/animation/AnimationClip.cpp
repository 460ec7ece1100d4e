/*
 * Builds a clip from chained Bind and AddEvent calls and answers its timing. The three-axis
 * binders share one helper that drops empty curves. Length is worked out afresh on each call, so
 * curves and events added later still extend a clip without a set length, and LocalTime wraps or
 * clamps against that result.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Keeps the length above zero, since LocalTime takes a remainder by it and the Animator divides by
// it.
constexpr float kMinLength = 0.001f;
}

float AnimationClip::Length() const {
    if (_length > 0) return std::max(_length, kMinLength);
    float end = 0;
    for (const auto& b : _transforms) end = std::max(end, b.curve.Duration());
    for (const auto& b : _floats) end = std::max(end, b.curve.Duration());
    for (const auto& e : _events) end = std::max(end, e.time);
    return std::max(end, kMinLength);
}

AnimationClip& AnimationClip::Bind(std::string path, TransformChannel channel, Curve curve) {
    _transforms.push_back({std::move(path), channel, std::move(curve)});
    return *this;
}

// Adds 0, 1 or 2 to the first channel, so X, Y and Z of each group must stay consecutive in
// TransformChannel.
static void BindThree(AnimationClip& clip, const std::string& path, TransformChannel first, Curve x, Curve y, Curve z) {
    Curve* curves[] = {&x, &y, &z};
    for (int i = 0; i < 3; ++i)
        if (curves[i]->Length() > 0)
            clip.Bind(path, static_cast<TransformChannel>(static_cast<int>(first) + i), std::move(*curves[i]));
}

AnimationClip& AnimationClip::BindPosition(std::string path, Curve x, Curve y, Curve z) {
    BindThree(*this, path, TransformChannel::PositionX, std::move(x), std::move(y), std::move(z));
    return *this;
}
AnimationClip& AnimationClip::BindRotation(std::string path, Curve x, Curve y, Curve z) {
    BindThree(*this, path, TransformChannel::RotationX, std::move(x), std::move(y), std::move(z));
    return *this;
}
AnimationClip& AnimationClip::BindScale(std::string path, Curve x, Curve y, Curve z) {
    BindThree(*this, path, TransformChannel::ScaleX, std::move(x), std::move(y), std::move(z));
    return *this;
}

AnimationClip& AnimationClip::BindFloat(std::string path, std::string name, Curve curve, FloatSetter setter,
                                        float restValue) {
    _floats.push_back({std::move(path), std::move(name), std::move(curve), std::move(setter), restValue});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(AnimationEvent event) {
    // upper_bound puts an event after those with an equal time, so ties keep the order they were
    // added in.
    auto at = std::upper_bound(_events.begin(), _events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    _events.insert(at, std::move(event));
    return *this;
}

float AnimationClip::LocalTime(float seconds) const {
    const float length = Length();
    if (!_loop) return std::clamp(seconds, 0.f, length);
    // fmod keeps the sign of its input: with length 2, -0.5 stays -0.5 and becomes 1.5 below.
    float t = std::fmod(seconds, length);
    return t < 0 ? t + length : t;
}

}  // namespace engine
