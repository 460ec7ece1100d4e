#pragma once
// Keyframed curves (cubic Hermite between keys, clamped outside) and easing.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class Curve {
public:
    Curve() = default;
    Curve(std::initializer_list<Keyframe> keys);
    static Curve Linear(float t0, float v0, float t1, float v1);
    static Curve EaseInOut(float t0, float v0, float t1, float v1);
    static Curve Constant(float value);

    float Evaluate(float time) const;  ///< 0 for a curve without keys.
    const std::vector<Keyframe>& Keys() const { return _keys; }
    int Length() const { return static_cast<int>(_keys.size()); }
    void AddKey(Keyframe key);  ///< Keeps keys sorted by time.
    /// Time of the last key, 0 without keys.
    float Duration() const;

private:
    std::vector<Keyframe> _keys;
};

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, InOutCubic, OutBack, OutElastic, OutBounce };
float ApplyEase(Ease ease, float t);  ///< t in 0..1.

}  // namespace engine
