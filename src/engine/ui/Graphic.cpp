/*
 * Builds the triangles of images in rect-local units. The mesh builder appends quads and fans to a
 * list of parts and opens a new part when the texture changes. Building an image selects its
 * texture, settles the rect it covers, then emits a whole quad, a quad cut along one axis, a
 * radial fan or a grid of up to nine quads. Partial fills cut positions and texture coordinates by
 * the same fractions, so the sprite is cropped, not squeezed.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Lookup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// ---- mesh building ----

MeshBuilder& MeshBuilder::Use(const Texture* texture) {
    // Compares with the last part alone, so textures A, B, A give three parts and the order of the
    // shapes is kept.
    if (_parts.empty() || _parts.back().texture != texture) _parts.push_back({texture, {}, {}});
    return *this;
}

MeshPart& MeshBuilder::Current() {
    // Shapes added before a texture is chosen go into an untextured part.
    if (_parts.empty()) Use(nullptr);
    return _parts.back();
}

void MeshBuilder::Quad(Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, Color color) {
    const UIVertex v[4] = {{min, uvMin, color},
                           {{min.x, max.y}, {uvMin.x, uvMax.y}, color},
                           {max, uvMax, color},
                           {{max.x, min.y}, {uvMax.x, uvMin.y}, color}};
    Quad(v);
}

void MeshBuilder::Quad(const UIVertex (&v)[4]) {
    MeshPart& p = Current();
    // Indices count from the start of the part, so a second quad in it uses 4, 5, 6 and 4, 6, 7.
    const auto base = static_cast<uint32_t>(p.vertices.size());
    p.vertices.insert(p.vertices.end(), v, v + 4);
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) p.indices.push_back(base + i);
}

void MeshBuilder::Fan(const std::vector<UIVertex>& v) {
    if (v.size() < 3) return;
    MeshPart& p = Current();
    const auto base = static_cast<uint32_t>(p.vertices.size());
    p.vertices.insert(p.vertices.end(), v.begin(), v.end());
    // Each step joins the first vertex to the next two, so five vertices give three triangles.
    for (uint32_t i = 1; i + 1 < v.size(); ++i) {
        p.indices.push_back(base);
        p.indices.push_back(base + i);
        p.indices.push_back(base + i + 1);
    }
}

RectTransform* Graphic::GetRect() const { return RectOf(gameObject()); }

// ---- image ----

engine::Rect Image::DrawRect(const engine::Rect& rect) const {
    if (!preserveAspect || !sprite.texture || type == ImageType::Sliced) return rect;
    const Vec2 size = sprite.Size();
    if (size.x <= 0 || size.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    // The smaller ratio fits both sides: a 100x50 sprite in a 200x200 rect gets k = 2 and is shown
    // at 200x100, centred.
    const float k = std::min(rect.width / size.x, rect.height / size.y);
    const Vec2 shown = size * k;
    const Vec2 c = rect.Center();
    return {c.x - shown.x / 2, c.y - shown.y / 2, shown.x, shown.y};
}

float Image::LayoutPreferred(int axis) const {
    // A negative size means no opinion; MeasureObject skips it.
    if (!sprite.texture) return -1;
    if (type == ImageType::Sliced) {
        // A sliced sprite asks for just enough room for its two borders, since its middle can
        // shrink to nothing.
        const float b = axis == 0 ? sprite.border.x + sprite.border.z : sprite.border.y + sprite.border.w;
        return b / sprite.pixelsPerUnit;
    }
    return sprite.Size()[axis];
}

namespace {

struct Mapping {
    Vec2 pos0, pos1;  ///< Rect corners.
    Vec2 uv0, uv1;    ///< Their texture coordinates.
    UIVertex At(Vec2 t, Color c) const { return {pos0 + (pos1 - pos0) * t, uv0 + (uv1 - uv0) * t, c}; }
};

/// The point where a ray from the centre of the unit square (0..1) at an angle meets its edge.
Vec2 SquareEdge(float radians) {
    const Vec2 d{std::cos(radians), std::sin(radians)};
    // Scales the longer component to 0.5, the distance from centre to edge: at 0 degrees the point
    // is (1, 0.5), at 45 degrees the corner (1, 1).
    const float k = 0.5f / std::max(std::abs(d.x), std::abs(d.y));
    return Vec2{0.5f} + d * k;
}

void RadialFill(MeshBuilder& out, const Mapping& m, float amount, int origin, bool clockwise, Color c) {
    constexpr float kPi = 3.14159265358979f;
    // The double modulo wraps negative origins too: -1 becomes 3, which starts at 180 degrees.
    const float start = (-90.f + 90.f * static_cast<float>(((origin % 4) + 4) % 4)) * kPi / 180.f;
    const float sweep = amount * 2 * kPi * (clockwise ? -1.f : 1.f);
    // Between two consecutive angles of this list the square's edge is straight, so a fan covers it exactly.
    std::vector<float> angles{start};
    for (int k = -8; k <= 8; ++k) {
        const float corner = (45.f + 90.f * static_cast<float>(k)) * kPi / 180.f;
        // Position along the sweep from 0 to 1. Dividing by the signed sweep makes the test and
        // the sort work in both directions; the sweep must not be zero, which Build ensures.
        const float rel = (corner - start) / sweep;
        if (rel > 0 && rel < 1) angles.push_back(corner);
    }
    std::sort(angles.begin() + 1, angles.end(),
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
    angles.push_back(start + sweep);
    std::vector<UIVertex> fan{m.At(Vec2{0.5f}, c)};
    for (float a : angles) fan.push_back(m.At(SquareEdge(a), c));
    // A clockwise sweep lists its edge points the other way round; reversing all but the centre
    // gives both directions the same winding.
    if (clockwise) std::reverse(fan.begin() + 1, fan.end());
    out.Fan(fan);
}

}  // namespace

void Image::Build(MeshBuilder& out, const engine::Rect& full) {
    out.Use(sprite.texture.get());
    const engine::Rect r = DrawRect(full);
    const Vec2 uv0 = sprite.texture ? sprite.Uv({0, 0}) : Vec2{0.5f};
    const Vec2 uv1 = sprite.texture ? sprite.Uv({sprite.pixels.width, sprite.pixels.height}) : Vec2{0.5f};
    const Mapping m{r.Min(), r.Max(), uv0, uv1};

    if (type == ImageType::Filled) {
        const float amount = std::clamp(fillAmount, 0.f, 1.f);
        if (amount <= 0.001f) return;
        if (fillMethod == FillMethod::Radial360) {
            if (amount >= 1)
                out.Quad(m.pos0, m.pos1, m.uv0, m.uv1, color);
            else
                RadialFill(out, m, amount, fillOrigin, fillClockwise, color);
            return;
        }
        const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
        Vec2 t0{0}, t1{1};
        // Origin 1 fills from the far end: an amount of 0.25 covers 0.75 to 1 of the axis.
        if (fillOrigin == 1)
            t0[axis] = 1 - amount;
        else
            t1[axis] = amount;
        const UIVertex a = m.At(t0, color), b = m.At(t1, color);
        out.Quad(a.position, b.position, a.uv, b.uv, color);
        return;
    }

    if (type == ImageType::Sliced && sprite.texture && sprite.HasBorder()) {
        // Borders in rect units, shrunk alike when the rect is smaller than the two of them.
        Vec4 b = sprite.border / sprite.pixelsPerUnit;
        // With borders of 20 and 20 in a width of 30, both scale by 0.75 to 15 and meet without
        // overlapping.
        if (float sx = b.x + b.z; sx > r.width && sx > 0) b.x *= r.width / sx, b.z *= r.width / sx;
        if (float sy = b.y + b.w; sy > r.height && sy > 0) b.y *= r.height / sy, b.w *= r.height / sy;
        const float xs[4] = {r.x, r.x + b.x, r.x + r.width - b.z, r.x + r.width};
        const float ys[4] = {r.y, r.y + b.y, r.y + r.height - b.w, r.y + r.height};
        const float w = sprite.pixels.width, h = sprite.pixels.height;
        // Four points on the diagonal are enough: the x of one and the y of another give each
        // crossing of the grid.
        const Vec2 u[4] = {sprite.Uv({0, 0}), sprite.Uv({sprite.border.x, sprite.border.y}),
                           sprite.Uv({w - sprite.border.z, h - sprite.border.w}), sprite.Uv({w, h})};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (i == 1 && j == 1 && !fillCenter) continue;
                // Skips cells with no area, such as the middle once the borders meet, or a side
                // whose border is zero.
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                out.Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {u[i].x, u[j].y}, {u[i + 1].x, u[j + 1].y}, color);
            }
        return;
    }
    out.Quad(m.pos0, m.pos1, m.uv0, m.uv1, color);
}

}  // namespace engine::ui
