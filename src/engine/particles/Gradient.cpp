#include "engine/particles/Gradient.h"

#include <algorithm>

namespace engine {

namespace {

/// Index of the first key whose time is at or after t (size when none), over keys sorted by time.
template <class K>
size_t FirstAtOrAfter(const std::vector<K>& keys, float t) {
    return std::lower_bound(keys.begin(), keys.end(), t, [](const K& k, float v) { return k.time < v; }) - keys.begin();
}

/// The value at t: a blend of the keys around it, or in fixed mode the first key at or after it.
template <class K, class V, class Get>
V Sample(const std::vector<K>& keys, float t, GradientMode mode, Get get, V fallback) {
    if (keys.empty()) return fallback;
    const size_t i = FirstAtOrAfter(keys, t);
    if (i == keys.size()) return get(keys.back());
    if (i == 0 || mode == GradientMode::Fixed) return get(keys[i]);
    const K& a = keys[i - 1];
    const K& b = keys[i];
    const float span = b.time - a.time;
    const float k = span > 0 ? (t - a.time) / span : 1.f;
    return get(a) + (get(b) - get(a)) * k;
}

}  // namespace

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas, GradientMode mode)
    : _mode(mode) {
    SetKeys(std::move(colors), std::move(alphas));
}

Gradient Gradient::Between(Color a, Color b) { return Gradient({{a, 0}, {b, 1}}, {{a.a, 0}, {b.a, 1}}); }

void Gradient::SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas) {
    _colors = std::move(colors);
    _alphas = std::move(alphas);
    std::stable_sort(_colors.begin(), _colors.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    std::stable_sort(_alphas.begin(), _alphas.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float time) const {
    const Vec3 rgb = Sample(
        _colors, time, _mode,
        [](const GradientColorKey& k) {
            return Vec3{k.color.r, k.color.g, k.color.b};
        },
        Vec3{1});
    const float a = Sample(
        _alphas, time, _mode, [](const GradientAlphaKey& k) { return k.alpha; }, 1.f);
    return {rgb.x, rgb.y, rgb.z, a};
}

}  // namespace engine
