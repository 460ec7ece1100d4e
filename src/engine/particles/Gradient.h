#pragma once
// A colour over a 0..1 range, made of colour keys and alpha keys. Blend mode interpolates between
// neighbouring keys; fixed mode steps: a time takes the first key at or after it, so only the keys' own
// colours ever come out. Outside the keys the nearest key holds.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class GradientMode { Blend, Fixed };

struct GradientColorKey {
    Color color;  ///< Its alpha is ignored; alpha comes from the alpha keys.
    float time = 0;
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;
};

class Gradient {
public:
    Gradient() = default;
    /// Keys may come in any order; they are sorted by time. No keys: white, opaque.
    Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas,
             GradientMode mode = GradientMode::Blend);
    /// From one colour to another, alpha included.
    static Gradient Between(Color a, Color b);

    void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
    GradientMode Mode() const { return _mode; }
    void SetMode(GradientMode mode) { _mode = mode; }
    const std::vector<GradientColorKey>& ColorKeys() const { return _colors; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return _alphas; }

    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> _colors;
    std::vector<GradientAlphaKey> _alphas;
    GradientMode _mode = GradientMode::Blend;
};

}  // namespace engine
