/*
 * Paints the kit's art in code. A shade function answers the colour at a point by laying shapes
 * over each other from back to front with Over; Paint samples it on a grid within each pixel and
 * hands the averaged bytes to a texture. Points are in pixels, with y growing upwards. The coin,
 * diamond and glow are painted on first call and kept, while RoundedSprite paints anew at each
 * call and leaves caching to its caller.
 */
#include "engine/ui/kit/Paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/Texture.h"

namespace engine::ui::kit {

// Shrinks the box by the radius, measures to that inner box and takes the radius off again. With
// half size 50 by 30 and radius 10, a point 60 right of the centre has q = (20, -20) and distance
// 20 - 10 = 10; the centre gets -20 - 10 = -30.
float RoundedRectDistance(Vec2 p, Vec2 center, Vec2 halfSize, float radius) {
    const Vec2 q = glm::abs(p - center) - (halfSize - Vec2{radius});
    return glm::length(glm::max(q, Vec2{0})) + std::min(std::max(q.x, q.y), 0.f) - radius;
}

// Colours are weighted by alpha, then divided by the result's alpha. Red 1 over red 0, both at
// half alpha, gives alpha 0.75 and red 0.5 / 0.75 = 0.67. Two clear inputs return early, before a
// division by zero.
Color Over(Color a, Color b) {
    const float alpha = a.a + b.a * (1 - a.a);
    if (alpha <= 0) return {0, 0, 0, 0};
    auto mix = [&](float ca, float cb) { return (ca * a.a + cb * b.a * (1 - a.a)) / alpha; };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), alpha};
}

std::shared_ptr<Texture> Paint(int width, int height, const std::function<Color(Vec2)>& shade, int samples) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    auto byte = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    const float step = 1.f / static_cast<float>(samples);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx) {
                    const Color c = shade({x + (sx + 0.5f) * step, y + (sy + 0.5f) * step});
                    // Weighting by alpha keeps clear samples from darkening an edge: with 5 opaque
                    // white and 4 clear samples, colour stays 5 / 5 = 1 and alpha becomes 5 / 9.
                    r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
                }
            const float n = static_cast<float>(samples * samples);
            uint8_t* p = rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
            // A pixel with no coverage keeps the zeros the vector was filled with.
            if (a > 0) p[0] = byte(r / a), p[1] = byte(g / a), p[2] = byte(b / a), p[3] = byte(a / n);
        }
    return Texture::Create(width, height, rgba.data());
}

namespace {
float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }
Color Lighter(Color c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }
/// Coverage of a shape at a sample point from its distance (the sampling does the smoothing).
float Inside(float d) { return d <= 0 ? 1.f : 0.f; }
}  // namespace

// The larger offset axis sets the room for all four sides. The default style needs 10 + 8 + 2 =
// 20. RoundedSprite lays out its texture by this value and the kit pushes frames out by it, so
// both must use the same style.
float RoundedMargin(const RoundedStyle& s) {
    return std::ceil(
        std::max(2.f, s.shadowBlur + std::max(std::abs(s.shadowOffset.x), std::abs(s.shadowOffset.y)) + 2));
}

Sprite RoundedSprite(const RoundedStyle& s, const char* name) {
    const float margin = RoundedMargin(s);
    const float corner = s.radius + s.outlineWidth;
    // Just large enough for the fixed corners and a small middle to stretch. In the default style,
    // margin 20 and corner 42 give 2 * 62 + 4 = 128 pixels, and the borders of 63 leave 2 to
    // stretch.
    const int w = static_cast<int>(2 * (margin + corner) + 4);
    const int h = static_cast<int>(2 * (margin + corner) + s.lipHeight + 4);
    // The face spans the whole texture but its margins; the lip hangs below it.
    const Vec2 faceMin{margin + s.outlineWidth, margin + s.outlineWidth + s.lipHeight};
    const Vec2 faceMax{w - margin - s.outlineWidth, h - margin - s.outlineWidth};
    const Vec2 faceC = (faceMin + faceMax) / 2.f, faceHalf = (faceMax - faceMin) / 2.f;
    const Vec2 lipC = faceC - Vec2{0, s.lipHeight};
    const float glossTop = faceMax.y - s.outlineWidth * 0.5f;

    auto shade = [&](Vec2 p) {
        const float dFace = RoundedRectDistance(p, faceC, faceHalf, s.radius);
        const float dLip = s.lipHeight > 0 ? RoundedRectDistance(p, lipC, faceHalf, s.radius) : 1e9f;
        const float dBody = std::min(dFace, dLip);
        // One shadow serves face and lip: the box is lowered and lengthened by half the lip height
        // to span both, then widened by the outline.
        const float dShadow = RoundedRectDistance(p - s.shadowOffset, faceC - Vec2{0, s.lipHeight / 2},
                                                  faceHalf + Vec2{0, s.lipHeight / 2}, s.radius) -
                              s.outlineWidth;
        Color c{0, 0, 0, s.shadowAlpha * (1 - Smooth(-s.shadowBlur, s.shadowBlur, dShadow))};
        // Filled as one larger shape; the lip and face painted over it leave the rim showing.
        c = Over(WithAlpha(s.outline, Inside(dBody - s.outlineWidth)), c);
        if (s.lipHeight > 0) c = Over(WithAlpha(s.lip, Inside(dLip)), c);
        Color face = s.face;
        // A lighter band along the top of the face, inside the corner radius so nine-slicing keeps it.
        if (s.gloss > 0 && p.y > glossTop - s.radius * 0.75f && dFace < -s.outlineWidth * 0.6f)
            face = Lighter(face, s.gloss);
        c = Over(WithAlpha(face, Inside(dFace)), c);
        return c;
    };
    Sprite sp;
    sp.texture = Paint(w, h, shade);
    sp.pixels = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    const float side = margin + corner + 1;
    sp.border = {side, side + s.lipHeight, side, side};
    sp.name = name;
    return sp;
}

Sprite CoinSprite() {
    static const Sprite sprite = [] {
        constexpr int kSize = 128;
        // Two pixels above the middle, to make room for the shadow 5 below: the coin spans 8 to
        // 124 and the shadow reaches down to 3.
        const Vec2 c{kSize / 2.f, kSize / 2.f + 2};
        auto shade = [c](Vec2 p) {
            const float r = glm::length(p - c);
            const float dropR = glm::length(p - c - Vec2{0, -5});
            Color out{0, 0, 0, dropR < 58 ? 0.25f : 0.f};
            if (r < 58) out = Over(Color::Hex(0x2B3150), out);                              // outline
            if (r < 53) out = Over(Color::Hex(0xE08A00), out);                              // rim
            if (r < 44) out = Over(Color::Hex(0xFFC928), out);                              // face
            if (r < 44 && p.y - c.y > 10 && r > 30) out = Over(Color::Hex(0xFFE48A), out);  // upper shine
            if (r < 33) out = Over(Color::Hex(0xF7B500), out);                              // inner disc
            // A raised star in the middle.
            const Vec2 q = p - c;
            // The quarter turn puts one of the five spokes straight up. The radius runs from 13
            // between spokes, where a negative cosine is cut to 0, to 22 at the tips.
            const float angle = std::atan2(q.y, q.x) - 3.14159265f / 2;
            const float spoke = std::cos(5 * angle);
            const float starR = 13 + 9 * std::max(0.f, spoke) * std::max(0.f, spoke);
            if (glm::length(q) < starR) out = Over(Color::Hex(0xFFF3C2), out);
            return out;
        };
        Sprite s;
        s.texture = Paint(kSize, kSize, shade, 4);
        s.pixels = {0, 0, kSize, kSize};
        s.name = "coin";
        return s;
    }();
    return sprite;
}

namespace {
/// Whether p lies inside a convex polygon given counter-clockwise.
bool InConvex(Vec2 p, const std::vector<Vec2>& poly) {
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        // Negative means p lies to the right of the edge. Points on an edge count as inside, so
        // facets that share one leave no gap.
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0) return false;
    }
    return true;
}
}  // namespace

Sprite DiamondSprite() {
    static const Sprite sprite = [] {
        constexpr int kSize = 128;
        // A cut gem: a flat crown over a pointed pavilion, faceted in blues.
        const Vec2 L{10, 78}, R{118, 78}, TL{36, 108}, TR{92, 108}, B{64, 10};
        const Vec2 ML{46, 78}, MR{82, 78}, MT{64, 108};
        auto grow = [](std::vector<Vec2> poly, float by) {
            Vec2 c{0};
            for (Vec2 v : poly) c += v;
            c /= static_cast<float>(poly.size());
            // Moves the corner away from the corners' average by a fixed length: the tip at (64,
            // 10) lies 66.4 below (64, 76.4) and goes down to y 4.
            for (Vec2& v : poly) v = c + (v - c) * (1 + by / glm::length(v - c));
            return poly;
        };
        const std::vector<Vec2> outline = grow({B, R, TR, TL, L}, 6);
        const std::vector<Vec2> shadow = [&] {
            auto s = outline;
            for (Vec2& v : s) v.y -= 5;
            return s;
        }();
        struct Facet {
            std::vector<Vec2> poly;
            unsigned color;
        };
        // Corners must run counter-clockwise for InConvex, and neighbours share corner points so
        // that the gem is covered without holes.
        const std::vector<Facet> facets = {
            {{L, ML, TL}, 0x7FE3FF}, {{ML, MT, TL}, 0xB8F1FF}, {{ML, MR, MT}, 0xE6FBFF}, {{MR, TR, MT}, 0x9BE9FF},
            {{MR, R, TR}, 0x4CC7F5}, {{L, B, ML}, 0x2FA3E6},   {{ML, B, MR}, 0x55C2F2},  {{MR, B, R}, 0x1B7FCC},
        };
        auto shade = [=](Vec2 p) {
            Color out{0, 0, 0, InConvex(p, shadow) ? 0.25f : 0.f};
            if (InConvex(p, outline)) out = Over(Color::Hex(0x2B3150), out);
            for (const Facet& f : facets)
                if (InConvex(p, f.poly)) out = Over(Color::Hex(f.color), out);
            return out;
        };
        Sprite s;
        s.texture = Paint(kSize, kSize, shade, 4);
        s.pixels = {0, 0, kSize, kSize};
        s.name = "diamond";
        return s;
    }();
    return sprite;
}

Sprite GlowSprite() {
    static const Sprite sprite = [] {
        constexpr int kSize = 64;
        auto shade = [](Vec2 p) {
            const float r = glm::length(p - Vec2{kSize / 2.f}) / (kSize / 2.f);
            const float a = std::clamp(1 - r, 0.f, 1.f);
            // Squaring concentrates the glow at the centre: half way out alpha is 0.25, and
            // outside the circle it is 0.
            return Color{1, 1, 1, a * a};
        };
        Sprite s;
        s.texture = Paint(kSize, kSize, shade, 2);
        s.pixels = {0, 0, kSize, kSize};
        s.name = "glow";
        return s;
    }();
    return sprite;
}

}  // namespace engine::ui::kit
