/*
 * Evaluates keyframed curves and a fixed set of easing formulas. The constructor and AddKey both
 * keep the keys in ascending time, and Evaluate relies on that order for its binary search.
 * ApplyEase is independent of the curves and holds no state.
 */
#include "engine/core/Curve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

// The sort is stable, so keys with equal times keep the order they were listed in.
Curve::Curve(std::initializer_list<Keyframe> keys) : _keys(keys) {
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return Curve{{t0, v0, slope, slope}, {t1, v1, slope, slope}};
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) { return Curve{{t0, v0, 0, 0}, {t1, v1, 0, 0}}; }

Curve Curve::Constant(float value) { return Curve{{0, value, 0, 0}}; }

void Curve::AddKey(Keyframe key) {
    // A key whose time is already present goes after the existing ones.
    auto at =
        std::upper_bound(_keys.begin(), _keys.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    _keys.insert(at, key);
}

float Curve::Duration() const { return _keys.empty() ? 0 : _keys.back().time; }

float Curve::Evaluate(float time) const {
    if (_keys.empty()) return 0;
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // With keys at 0, 1, 1 and 2, time 1 finds the key at 2, so the segment starts from the later
    // key at 1 and the curve jumps there.
    auto hi = std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *hi;
    const Keyframe& a = *(hi - 1);
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float s = (time - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    // Tangents are per unit of time, hence the factor dt. Linear(0, 0, 2, 10) at time 1 has s =
    // 0.5 and weights 0.5, 0.125, 0.5 and -0.125; the tangent terms cancel (1.25 - 1.25), leaving
    // 5.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

float ApplyEase(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f, c3 = c1 + 1;
            return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
        }
        case Ease::OutElastic: {
            // At t = 1 the formula gives about 1.0005; returning t keeps the end exact.
            if (t == 0 || t == 1) return t;
            constexpr float c4 = 2 * std::numbers::pi_v<float> / 3;
            return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * c4) + 1;
        }
        case Ease::OutBounce: {
            constexpr float n1 = 7.5625f, d1 = 2.75f;
            // Each branch is one parabola of the bounce. t = 0.5 takes the second: 0.5 - 0.5455 =
            // -0.0455, and 0.0156 + 0.75 = 0.7656.
            if (t < 1 / d1) return n1 * t * t;
            if (t < 2 / d1) {
                t -= 1.5f / d1;
                return n1 * t * t + 0.75f;
            }
            if (t < 2.5f / d1) {
                t -= 2.25f / d1;
                return n1 * t * t + 0.9375f;
            }
            t -= 2.625f / d1;
            return n1 * t * t + 0.984375f;
        }
    }
    return t;
}

}  // namespace engine
