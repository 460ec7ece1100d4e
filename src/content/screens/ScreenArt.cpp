#include "content/screens/ScreenArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/ui/kit/Paint.h"

namespace content::screens {
namespace {

using engine::Color;
using engine::Vec2;
using engine::ui::Sprite;
using engine::ui::kit::Over;
using engine::ui::kit::Paint;
using engine::ui::kit::RoundedRectDistance;

constexpr float kPi = 3.14159265f;
const Color kInk = Color::Hex(0x2B3150);

float Circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }

// A round badge: ink rim, a face and a soft upper shine.
Color Badge(Vec2 p, Color face, float r = 52) {
    const Vec2 c{64, 64};
    Color out{0, 0, 0, Circle(p, c + Vec2{0, -5}, r) < 0 ? 0.25f : 0.f};
    if (Circle(p, c, r) < 0) out = Over(kInk, out);
    if (Circle(p, c, r - 7) < 0) out = Over(face, out);
    if (Circle(p, c + Vec2{0, 14}, r - 24) < 0 && p.y > c.y + 8) out = Over(Color{1, 1, 1, 0.25f}, out);
    return out;
}

Sprite PaintArt(Art art) {
    switch (art) {
        case Art::LevelToCome:
            return PaintedSprite(
                128, 128, [](Vec2 p) { return Badge(p, Color::Hex(0xE9E2D4), 44); }, "level to come");
        case Art::LevelPlayed:
            return PaintedSprite(
                128, 128,
                [](Vec2 p) {
                    Color out = Badge(p, Color::Hex(0x4CC35A), 44);
                    // A check mark.
                    auto seg = [&](Vec2 a, Vec2 b, float w) {
                        Vec2 ab = b - a;
                        float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
                        return glm::length(p - a - ab * t) < w;
                    };
                    if (seg({42, 66}, {58, 50}, 8) || seg({58, 50}, {88, 82}, 8)) out = Over(Color{1, 1, 1, 1}, out);
                    return out;
                },
                "level played");
        case Art::LevelMarker:
            return PaintedSprite(
                160, 160,
                [](Vec2 p) {
                    const Vec2 c{80, 80};
                    float r = glm::length(p - c);
                    Color out{0, 0, 0, 0};
                    if (r < 76) out = Over(kInk, out);
                    if (r < 70) out = Over(Color::Hex(0xFFC928), out);
                    if (r < 58) out = Over(Color::Hex(0xFFF3C2), out);
                    if (r < 44) out = Over(Color::Hex(0xFF8A3D), out);
                    if (r < 20) out = Over(Color{1, 1, 1, 1}, out);
                    return out;
                },
                "level marker");
        case Art::Skull:
            return PaintedSprite(
                96, 96,
                [](Vec2 p) {
                    Color out{0, 0, 0, 0};
                    float head = Circle(p, {48, 54}, 30);
                    float jaw = RoundedRectDistance(p, {48, 28}, {18, 12}, 5);
                    float shape = std::min(head, jaw);
                    if (shape < 5) out = Over(kInk, out);
                    if (shape < 0) out = Over(Color::Hex(0xF4F1EA), out);
                    if (Circle(p, {37, 52}, 8) < 0 || Circle(p, {59, 52}, 8) < 0) out = Over(kInk, out);
                    if (RoundedRectDistance(p, {48, 38}, {4, 5}, 2) < 0) out = Over(kInk, out);
                    return out;
                },
                "skull");
        case Art::Gear:
            return PaintedSprite(
                128, 128,
                [](Vec2 p) {
                    const Vec2 c{64, 64};
                    Vec2 q = p - c;
                    float r = glm::length(q);
                    float a = std::atan2(q.y, q.x);
                    float teeth = 40 + 9 * (std::cos(8 * a) > 0.2f ? 1.f : 0.f);
                    Color out{0, 0, 0, 0};
                    if (r < teeth + 5) out = Over(kInk, out);
                    if (r < teeth) out = Over(Color{1, 1, 1, 1}, out);
                    if (r < 18) out = Over(kInk, out);
                    if (r < 12) out = Color{0, 0, 0, 0};
                    return out;
                },
                "gear");
        case Art::Video:
            return PaintedSprite(
                96, 96,
                [](Vec2 p) {
                    Color out{0, 0, 0, 0};
                    float body = RoundedRectDistance(p, {40, 48}, {28, 22}, 8);
                    if (body < 4) out = Over(kInk, out);
                    if (body < 0) out = Over(Color{1, 1, 1, 1}, out);
                    // A play triangle.
                    Vec2 q = p - Vec2{36, 48};
                    if (q.x > -8 && q.x < 12 && std::fabs(q.y) < (12 - q.x) * 0.6f)
                        out = Over(Color::Hex(0x4CC35A), out);
                    float lens = RoundedRectDistance(p, {80, 48}, {8, 16}, 4);
                    if (lens < 3) out = Over(kInk, out);
                    if (lens < 0) out = Over(Color{1, 1, 1, 1}, out);
                    return out;
                },
                "video");
        case Art::Arrow:
            return PaintedSprite(
                64, 256,
                [](Vec2 p) {
                    Color out{0, 0, 0, 0};
                    // A needle pointing up from a hub at the bottom.
                    float halfWidth = std::max(0.f, 22 * (1 - p.y / 250));
                    bool needle = std::fabs(p.x - 32) < halfWidth && p.y > 20;
                    bool hub = Circle(p, {32, 28}, 26) < 0;
                    bool rim = std::fabs(p.x - 32) < halfWidth + 5 && p.y > 16 && p.y < 252;
                    if (rim || Circle(p, {32, 28}, 31) < 0) out = Over(kInk, out);
                    if (needle || hub) out = Over(Color::Hex(0xFF4D5E), out);
                    if (Circle(p, {32, 28}, 10) < 0) out = Over(Color{1, 1, 1, 1}, out);
                    return out;
                },
                "arrow");
        case Art::Ring:
            return PaintedSprite(
                256, 256,
                [](Vec2 p) {
                    float r = glm::length(p - Vec2{128, 128});
                    Color out{0, 0, 0, 0};
                    if (r < 126 && r > 110) out = Over(kInk, out);
                    return out;
                },
                "ring");
        case Art::Glow:
            // A soft white halo, brightest in the middle; tinted by the image's colour.
            return PaintedSprite(
                256, 256,
                [](Vec2 p) {
                    const float t = std::clamp(1 - glm::length(p - Vec2{128, 128}) / 126, 0.f, 1.f);
                    return Color{1, 1, 1, t * t * (3 - 2 * t)};
                },
                "glow");
        case Art::Check:
        case Art::Cross:
        case Art::Next:
        case Art::Previous:
            return PaintedSprite(
                96, 96,
                [art](Vec2 p) {
                    Color out{0, 0, 0, 0};
                    auto seg = [&](Vec2 a, Vec2 b, float w) {
                        Vec2 ab = b - a;
                        float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
                        return glm::length(p - a - ab * t) - w;
                    };
                    // The chevrons of a pager: the next points right, the previous left.
                    const float tip = art == Art::Previous ? 34 : 62, tail = art == Art::Previous ? 62 : 34;
                    float d = art == Art::Check ? std::min(seg({22, 50}, {40, 30}, 9), seg({40, 30}, {76, 70}, 9))
                              : art == Art::Cross
                                  ? std::min(seg({26, 26}, {70, 70}, 9), seg({26, 70}, {70, 26}, 9))
                                  : std::min(seg({tail, 20}, {tip, 48}, 10), seg({tip, 48}, {tail, 76}, 10));
                    if (d < 5) out = Over(kInk, out);
                    if (d < 0) out = Over(Color{1, 1, 1, 1}, out);
                    return out;
                },
                art == Art::Check   ? "check"
                : art == Art::Cross ? "cross"
                : art == Art::Next  ? "next"
                                    : "previous");
        case Art::Lock:
            // A gold padlock: a steel shackle over a rounded body with a keyhole.
            return PaintedSprite(
                96, 96,
                [](Vec2 p) {
                    Color out{0, 0, 0, 0};
                    const Vec2 top{48, 56};
                    const float arch = p.y >= top.y ? glm::length(p - top) : std::abs(p.x - top.x);
                    const float shackle = p.y >= 40 ? std::abs(arch - 17) - 5 : 1e3f;
                    const float body = RoundedRectDistance(p, {48, 30}, {30, 22}, 9);
                    const float d = std::min(shackle, body);
                    if (d < 5) out = Over(kInk, out);
                    if (shackle < 0) out = Over(Color::Hex(0xC9D3DE), out);
                    if (body < 0) out = Over(Color::Hex(0xF2C14E), out);
                    if (body < -3 && p.y > 38) out = Over(Color{1, 1, 1, 0.3f}, out);
                    const bool hole = Circle(p, {48, 34}, 6) < 0 || (std::abs(p.x - 48) < 3 && p.y > 18 && p.y < 34);
                    if (hole) out = Over(kInk, out);
                    return out;
                },
                "lock");
    }
    return {};
}

// What each skin wears above its head, drawn into its picture.
enum class Wear { None, Helmet, Horns, Band, Tricorn, Bubble, Cone, Antenna, Spikes };

Wear WearOf(const std::string& skin) {
    static const std::map<std::string, Wear> table{
        {"default", Wear::None}, {"knight", Wear::Helmet},  {"viking", Wear::Horns},
        {"ninja", Wear::Band},   {"pirate", Wear::Tricorn}, {"astronaut", Wear::Bubble},
        {"wizard", Wear::Cone},  {"robot", Wear::Antenna},  {"dino", Wear::Spikes},
    };
    auto it = table.find(skin);
    return it == table.end() ? Wear::None : it->second;
}

// Negative inside the figure's silhouette: big head, torso, arms and legs, with the skin's wear.
float FigureDistance(Vec2 p, Wear wear) {
    float head = Circle(p, {128, 176}, 50);
    float torso = RoundedRectDistance(p, {128, 92}, {40, 42}, 18);
    float armL = RoundedRectDistance(p, {74, 96}, {12, 34}, 12);
    float armR = RoundedRectDistance(p, {182, 96}, {12, 34}, 12);
    float legL = RoundedRectDistance(p, {108, 36}, {14, 28}, 12);
    float legR = RoundedRectDistance(p, {148, 36}, {14, 28}, 12);
    float d = std::min({head, torso, armL, armR, legL, legR});
    switch (wear) {
        case Wear::Helmet:
            d = std::min(d, RoundedRectDistance(p, {128, 206}, {54, 30}, 20));
            break;
        case Wear::Horns:
            d = std::min({d, Circle(p, {72, 214}, 14), Circle(p, {184, 214}, 14), Circle(p, {64, 232}, 9),
                          Circle(p, {192, 232}, 9)});
            break;
        case Wear::Band:
            d = std::min(d, RoundedRectDistance(p, {128, 188}, {54, 9}, 4));
            break;
        case Wear::Tricorn:
            d = std::min(d, RoundedRectDistance(p, {128, 222}, {70, 14}, 10));
            break;
        case Wear::Bubble:
            d = std::min(d, Circle(p, {128, 176}, 62));
            break;
        case Wear::Cone:
            if (p.y > 200 && p.y < 252 && std::fabs(p.x - 128) < (252 - p.y) * 0.9f) d = std::min(d, -1.f);
            break;
        case Wear::Antenna:
            d = std::min({d, RoundedRectDistance(p, {128, 234}, {4, 14}, 2), Circle(p, {128, 248}, 7)});
            break;
        case Wear::Spikes:
            for (int i = 0; i < 3; ++i) d = std::min(d, Circle(p, {96 + 32.f * i, 226 - 4.f * (i == 1)}, 14));
            break;
        case Wear::None:
            break;
    }
    return d;
}

}  // namespace

Sprite PaintedSprite(int w, int h, const std::function<Color(Vec2)>& shade, const char* name) {
    Sprite s;
    s.texture = Paint(w, h, shade, 3);
    s.pixels = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    s.name = name;
    return s;
}

const Sprite& ArtSprite(Art art) {
    static std::map<Art, Sprite> cache;
    auto it = cache.find(art);
    if (it == cache.end()) it = cache.emplace(art, PaintArt(art)).first;
    return it->second;
}

// A wheel's wedge between two angles, its inside shaded by the distance to its nearest edge and the radius,
// painted in a square of size pixels (the wedge is laid out on a 512 grid, then scaled).
static Sprite PaintWedge(float fromDegrees, float toDegrees, int size, const std::function<Color(float, float)>& inside,
                         const char* name) {
    const float from = fromDegrees * kPi / 180, to = toDegrees * kPi / 180;
    const float unit = 512.f / static_cast<float>(size);
    // Most of the picture lies outside a narrow wedge: two cross products turn those points away before
    // the angle is taken (a wedge less than half a turn lies on the inner side of both its edges).
    const bool narrow = to - from < kPi;
    const float fromSin = std::sin(from), fromCos = std::cos(from), toSin = std::sin(to), toCos = std::cos(to);
    return PaintedSprite(
        size, size,
        [=](Vec2 p) {
            Vec2 q = p * unit - Vec2{256, 256};
            float r = glm::length(q);
            const Color out{0, 0, 0, 0};
            if (r > 250 || r < 40) return out;
            constexpr float kMargin = 0.01f;  // points this close to an edge take the exact test below
            if (narrow && (q.x * fromCos - q.y * fromSin < -kMargin || q.y * toSin - q.x * toCos < -kMargin))
                return out;
            float a = std::atan2(q.x, q.y);  // 0 up, clockwise positive
            if (a < from || a > to) return out;
            return inside(std::min({250 - r, r - 40, (a - from) * r, (to - a) * r}), r);
        },
        name);
}

static Sprite PaintSector(Color color, float fromDegrees, float toDegrees, int size) {
    return PaintWedge(
        fromDegrees, toDegrees, size,
        [=](float edge, float r) {
            // An ink edge round the wedge, and a sheen along its rim.
            if (edge < 6) return kInk;
            return r > 200 ? Over(Color{1, 1, 1, 0.18f}, color) : color;
        },
        "sector");
}

Sprite SectorSprite(Color color, float fromDegrees, float toDegrees, int size) {
    // Every wheel of every win screen shows the same few wedges: each is painted once.
    static std::map<std::tuple<float, float, float, float, float, float, int>, Sprite> cache;
    const auto key = std::make_tuple(color.r, color.g, color.b, color.a, fromDegrees, toDegrees, size);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    return cache[key] = PaintSector(color, fromDegrees, toDegrees, size);
}

Sprite SectorLightSprite(float fromDegrees, float toDegrees) {
    static std::map<std::pair<float, float>, Sprite> cache;
    const auto key = std::make_pair(fromDegrees, toDegrees);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    return cache[key] = PaintWedge(
               fromDegrees, toDegrees, 512,
               [](float edge, float) {
                   // A bold frame just inside the ink edge over a faint wash: tinted, it marks the wedge.
                   if (edge < 4) return Color{0, 0, 0, 0};
                   return edge < 20 ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0.28f};
               },
               "sector light");
}

Sprite GiftSprite(const std::string& name) {
    static std::map<std::string, Sprite> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string skin = name.rfind("gift_", 0) == 0 ? name.substr(5) : name;
    const bool outline = skin.size() > 8 && skin.compare(skin.size() - 8, 8, "_outline") == 0;
    if (outline) skin.resize(skin.size() - 8);
    const Wear wear = WearOf(skin);
    Sprite s = PaintedSprite(
        256, 256,
        [wear, outline](Vec2 p) {
            float d = FigureDistance(p, wear);
            Color out{0, 0, 0, 0};
            if (outline) {
                // The locked look: a dark silhouette with a light rim.
                if (d < 7) out = Color{1, 1, 1, 0.9f};
                if (d < 2) out = Color::Hex(0x3A3F63);
                return out;
            }
            if (d < 6) out = kInk;
            if (d < 0) out = Color::Hex(0x2EC4B6);
            if (d < 0 && wear != Wear::None && p.y > 196) out = Color::Hex(0xFFC928);
            if (d < 0 && Circle(p, {110, 182}, 7) < 0) out = kInk;
            if (d < 0 && Circle(p, {146, 182}, 7) < 0) out = kInk;
            return out;
        },
        outline ? "gift outline" : "gift");
    cache.emplace(name, s);
    return s;
}

}  // namespace content::screens
