/*
 * Paints the pictures of the screens around a level in code, with no image files. A picture is a
 * function from a point to a colour, y pointing up, built mostly from signed distances (negative
 * inside a shape) whose layers are laid one over another from back to front. These functions all
 * go through PaintedSprite, which turns them into a texture. Marks, wheel wedges and gift pictures
 * are painted on first request and kept in static maps, while theme badges are written straight
 * into the shipped palettes by PaintThemePictures.
 */
#include "content/screens/ScreenArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/Material.h"
#include "engine/ui/kit/Paint.h"
#include "foundation/palitra/PalitraAsset.h"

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

// Signed distance to a circle: negative inside, 0 on the edge, positive outside, in pixels.
// Comparing with a number other than 0 grows or shrinks the shape, which is how the ink rims are
// made: d < 5 is the same shape 5 pixels larger.
float Circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }

// A round badge: ink rim, a face and a soft upper shine.
Color Badge(Vec2 p, Color face, float r = 52) {
    // The centre is fixed, so a badge fits only a 128 by 128 picture.
    const Vec2 c{64, 64};
    // The shadow is the same disc moved 5 pixels down at a quarter strength. The rim covers all of
    // it but a thin crescent at the bottom.
    Color out{0, 0, 0, Circle(p, c + Vec2{0, -5}, r) < 0 ? 0.25f : 0.f};
    if (Circle(p, c, r) < 0) out = Over(kInk, out);
    if (Circle(p, c, r - 7) < 0) out = Over(face, out);
    // The shine is a smaller disc moved 14 up and cut off below y 72. With r = 44 the face reaches
    // y 101 and the shine y 98, so the shine stays on the face; a larger shift would spill it onto
    // the rim.
    if (Circle(p, c + Vec2{0, 14}, r - 24) < 0 && p.y > c.y + 8) out = Over(Color{1, 1, 1, 0.25f}, out);
    return out;
}

// Paints the picture afresh at each call; ArtSprite calls it once per value and keeps the result.
// The switch has no default, so a new Art value needs a case here or it gets the empty sprite at
// the end.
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
                        // True within w of the segment from a to b. The point is projected onto
                        // the line and t is clamped to the segment, which rounds the ends. For a =
                        // (42, 66), b = (58, 50) and p = (50, 58), t is 256 / 512 = 0.5 and the
                        // distance 0. The two ends must differ, since the length of ab is the
                        // divisor.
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
                    // Discs from the largest to the smallest, each covering the middle of the one
                    // before: the order makes the rings.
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
                    // The smaller of two distances is the distance to both shapes joined.
                    // Outlining the joined shape, not each part, keeps an ink line from crossing
                    // the face where jaw and head meet.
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
                    // The cosine of 8a rises above 0.2 eight times in a turn, which gives eight
                    // teeth: the radius is 49 on a tooth and 40 between two.
                    float teeth = 40 + 9 * (std::cos(8 * a) > 0.2f ? 1.f : 0.f);
                    Color out{0, 0, 0, 0};
                    if (r < teeth + 5) out = Over(kInk, out);
                    if (r < teeth) out = Over(Color{1, 1, 1, 1}, out);
                    if (r < 18) out = Over(kInk, out);
                    // Assigned, not laid over: a clear colour laid over the ink would leave the
                    // ink showing, and the hole must be see-through.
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
                    // The half height shrinks from 12 at the left edge (q.x = -8) to 0 at the tip
                    // (q.x = 12), so the triangle points right.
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
                    // The hub's centre at y 28 is what the needle turns about: both wheels in
                    // ScreenTemplates.cpp set the image's pivot to 28 / 256. Move the hub and
                    // those pivots must move with it.
                    bool hub = Circle(p, {32, 28}, 26) < 0;
                    // The rim is 5 wider than the needle on each side, even where the needle has
                    // narrowed to nothing at y 250. The bound at 252 ends it there; without it a
                    // bar of ink would run on to the top of the picture.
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
        case Art::Spinner:
            // A waiting ring: three quarters of a circle that thins towards its tail, so that its turn shows.
            return PaintedSprite(
                128, 128,
                [](Vec2 p) {
                    const Vec2 q = p - Vec2{64, 64};
                    const float r = glm::length(q);
                    // With x passed first, atan2 measures from straight up and clockwise. It gives
                    // -0.5 to 0.5 of a turn, and the next line moves the left half up: a point
                    // straight to the left gives -0.25, then 0.75.
                    float a = std::atan2(q.x, q.y) / (2 * kPi);  // 0 up, clockwise to 1
                    if (a < 0) a += 1;
                    Color out{0, 0, 0, 0};
                    // The last quarter, from the left round to the top, stays clear.
                    if (a > 0.75f) return out;
                    // Half the ring's thickness: 12 at the head (a = 0), 4 at the tail (a = 0.75).
                    // At its thickest the ink reaches 46 + 12 + 4 = 62, just inside the picture's
                    // 64.
                    const float half = 4 + 8 * (1 - a / 0.75f);
                    if (std::fabs(r - 46) < half + 4) out = Over(kInk, out);
                    if (std::fabs(r - 46) < half) out = Over(Color{1, 1, 1, 1}, out);
                    return out;
                },
                "spinner");
        case Art::Glow:
            // A soft white halo, brightest in the middle; tinted by the image's colour.
            return PaintedSprite(
                256, 256,
                [](Vec2 p) {
                    const float t = std::clamp(1 - glm::length(p - Vec2{128, 128}) / 126, 0.f, 1.f);
                    // An S-shaped fade that is flat at both ends, so neither a rim nor a sharp
                    // peak shows. Halfway out, 63 pixels from the middle, t is 0.5 and so is the
                    // alpha.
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
                        // As in the played mark, but this one returns the distance less the
                        // stroke's half width, so that strokes can be joined with min and outlined
                        // together.
                        Vec2 ab = b - a;
                        float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.f, 1.f);
                        return glm::length(p - a - ab * t) - w;
                    };
                    // The chevrons of a pager: the next points right, the previous left.
                    const float tip = art == Art::Previous ? 34 : 62, tail = art == Art::Previous ? 62 : 34;
                    // Each mark is two strokes joined. The last branch serves both chevrons, which
                    // differ only in tip and tail: next runs from x 34 to 62, previous from 62 to
                    // 34.
                    float d = art == Art::Check ? std::min(seg({22, 50}, {40, 30}, 9), seg({40, 30}, {76, 70}, 9))
                              : art == Art::Cross
                                  ? std::min(seg({26, 26}, {70, 70}, 9), seg({26, 70}, {70, 26}, 9))
                                  : std::min(seg({tail, 20}, {tip, 48}, 10), seg({tip, 48}, {tail, 76}, 10));
                    if (d < 5) out = Over(kInk, out);
                    // The fill is white so that the image's colour can tint it: the lose screen
                    // turns the cross red this way.
                    if (d < 0) out = Over(Color{1, 1, 1, 1}, out);
                    return out;
                },
                art == Art::Check   ? "check"
                : art == Art::Cross ? "cross"
                : art == Art::Next  ? "next"
                                    : "previous");
        case Art::Restart:
            // A round arrow turning back on itself.
            return PaintedSprite(
                96, 96,
                [](Vec2 p) {
                    const Vec2 c{48, 48};
                    const Vec2 q = p - c;
                    const float a = std::atan2(q.y, q.x) * 180 / kPi;  // 0 to the right, counter-clockwise
                    // The arc is a band from radius 21 to 35. Between 30 and 95 degrees a huge
                    // distance stands for "nothing here" and leaves the gap that the arrow head
                    // points into.
                    float d = (a > 30 && a < 95) ? 1e9f : std::fabs(glm::length(q) - 28) - 7;
                    // The head at the arc's end near the top, pointing clockwise.
                    const Vec2 at = c + 28.f * Vec2{std::cos(95 * kPi / 180), std::sin(95 * kPi / 180)};
                    // The head's tip lies 22 to the right of the arc's end and its base is 34
                    // high, wider than the 14 of the band. Near the top of the circle, pointing
                    // right is pointing clockwise.
                    const Vec2 tip = at + Vec2{22, 2}, b0 = at + Vec2{-2, 17}, b1 = at + Vec2{-2, -17};
                    auto side = [](Vec2 u, Vec2 v, Vec2 w) {
                        // The cross product of the edge u to v with u to w: its sign tells on
                        // which side of the edge w lies.
                        return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
                    };
                    const float s0 = side(tip, b0, p), s1 = side(b0, b1, p), s2 = side(b1, tip, p);
                    // A point is inside when it lies on the same side of all three edges. Both
                    // signs are accepted, so the order of the corners doesn't matter.
                    const bool inHead = (s0 >= 0 && s1 >= 0 && s2 >= 0) || (s0 <= 0 && s1 <= 0 && s2 <= 0);
                    auto seg = [&](Vec2 u, Vec2 v) {
                        Vec2 uv = v - u;
                        float t = std::clamp(glm::dot(p - u, uv) / glm::dot(uv, uv), 0.f, 1.f);
                        return glm::length(p - u - uv * t);
                    };
                    // Inside the head any negative value will do, as only d < 0 is tested for the
                    // fill. Outside, the distance to the nearest edge is needed for the ink
                    // outline.
                    const float head = inHead ? -1 : std::min({seg(tip, b0), seg(b0, b1), seg(b1, tip)});
                    d = std::min(d, head);
                    Color out{0, 0, 0, 0};
                    if (d < 5) out = Over(kInk, out);
                    if (d < 0) out = Over(Color{1, 1, 1, 1}, out);
                    return out;
                },
                "restart");
        case Art::Eye:
            // An open eye: a white almond with a dark pupil.
            return PaintedSprite(
                96, 96,
                [](Vec2 p) {
                    // The larger of two distances is where both circles overlap, which gives the
                    // almond: 24 high, from y 36 to 60 in the middle, and about 59 wide.
                    const float lid = std::max(Circle(p, {48, 18}, 42), Circle(p, {48, 78}, 42));
                    Color out{0, 0, 0, 0};
                    if (lid < 5) out = Over(kInk, out);
                    if (lid < 0) out = Over(Color{1, 1, 1, 1}, out);
                    // The pupil is 28 high, taller than the almond, so it runs into the ink rim
                    // above and below as if the lids covered it.
                    if (Circle(p, {48, 48}, 14) < 0) out = Over(kInk, out);
                    if (Circle(p, {53, 53}, 4) < 0) out = Over(Color{1, 1, 1, 1}, out);
                    return out;
                },
                "eye");
        case Art::Lock:
            // A gold padlock: a steel shackle over a rounded body with a keyhole.
            return PaintedSprite(
                96, 96,
                [](Vec2 p) {
                    Color out{0, 0, 0, 0};
                    const Vec2 top{48, 56};
                    // Above y 56 this is the distance from the arch's centre, below it the
                    // sideways distance alone. The half circle thus runs on into two straight legs
                    // without a step.
                    const float arch = p.y >= top.y ? glm::length(p - top) : std::abs(p.x - top.x);
                    // A band 10 thick around radius 17. The legs stop at y 40, behind the body,
                    // which is painted later and hides their ends.
                    const float shackle = p.y >= 40 ? std::abs(arch - 17) - 5 : 1e3f;
                    const float body = RoundedRectDistance(p, {48, 30}, {30, 22}, 9);
                    const float d = std::min(shackle, body);
                    if (d < 5) out = Over(kInk, out);
                    if (shackle < 0) out = Over(Color::Hex(0xC9D3DE), out);
                    if (body < 0) out = Over(Color::Hex(0xF2C14E), out);
                    if (body < -3 && p.y > 38) out = Over(Color{1, 1, 1, 0.3f}, out);
                    // The keyhole is a disc with a slot 6 wide hanging from its middle down to y
                    // 18.
                    const bool hole = Circle(p, {48, 34}, 6) < 0 || (std::abs(p.x - 48) < 3 && p.y > 18 && p.y < 34);
                    if (hole) out = Over(kInk, out);
                    return out;
                },
                "lock");
    }
    // Reached only by a value outside the enum; the sprite has no texture.
    return {};
}

// What each skin wears above its head, drawn into its picture.
enum class Wear { None, Helmet, Horns, Band, Tricorn, Bubble, Cone, Antenna, Spikes };

// Expects the bare skin name, which GiftSprite has freed of its prefix and suffix. A name not in
// the table gets the plain figure.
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
    // All parts become one shape, so the ink outline runs round the whole figure. The arms stand 2
    // pixels off the torso, and the outline fills that gap as a dark line.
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
            // A plain inside test in place of a distance: the half width falls from about 47 at y
            // 200 to 0 at y 252.
            if (p.y > 200 && p.y < 252 && std::fabs(p.x - 128) < (252 - p.y) * 0.9f) d = std::min(d, -1.f);
            break;
        case Wear::Antenna:
            d = std::min({d, RoundedRectDistance(p, {128, 234}, {4, 14}, 2), Circle(p, {128, 248}, 7)});
            break;
        case Wear::Spikes:
            // Three discs at x 96, 128 and 160. The comparison counts as 1 for the middle one
            // alone, which sits at y 222 while the others sit at 226.
            for (int i = 0; i < 3; ++i) d = std::min(d, Circle(p, {96 + 32.f * i, 226 - 4.f * (i == 1)}, 14));
            break;
        case Wear::None:
            break;
    }
    return d;
}

}  // namespace

// Each call paints a new texture, so repeated requests should go through the caching functions
// below. The name is copied into the sprite and need not outlive the call.
Sprite PaintedSprite(int w, int h, const std::function<Color(Vec2)>& shade, const char* name) {
    Sprite s;
    s.texture = Paint(w, h, shade, 3);
    s.pixels = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    s.name = name;
    return s;
}

// The reference stays valid for the rest of the run: entries are not removed, and adding to a
// std::map doesn't move the others.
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
    // Converts pixels to the 512 grid. At size 256 a pixel is 2 units, so an edge of 6 units comes
    // out 3 pixels wide and the wedge keeps its proportions at any size.
    const float unit = 512.f / static_cast<float>(size);
    // Most of the picture lies outside a narrow wedge: two cross products turn those points away before
    // the angle is taken (a wedge less than half a turn lies on the inner side of both its edges).
    const bool narrow = to - from < kPi;
    // Worked out once here and captured by value, not once per point.
    const float fromSin = std::sin(from), fromCos = std::cos(from), toSin = std::sin(to), toCos = std::cos(to);
    return PaintedSprite(
        size, size,
        [=](Vec2 p) {
            Vec2 q = p * unit - Vec2{256, 256};
            float r = glm::length(q);
            const Color out{0, 0, 0, 0};
            if (r > 250 || r < 40) return out;
            constexpr float kMargin = 0.01f;  // points this close to an edge take the exact test below
            // The two products equal r times the sine of the angle past from, and of the angle
            // left before to; a negative one means outside. For a wedge of -22 to 22 degrees and q
            // = (100, 100), at 45 degrees, the second is about 37 - 93 = -56 and the point is
            // dropped.
            if (narrow && (q.x * fromCos - q.y * fromSin < -kMargin || q.y * toSin - q.x * toCos < -kMargin))
                return out;
            // The angle runs from -180 to 180 degrees, so both edges must lie in that range. A
            // wedge from 170 to 190 would lose the part past 180.
            float a = std::atan2(q.x, q.y);  // 0 up, clockwise positive
            if (a < from || a > to) return out;
            // Distance to the nearest of the four borders, in grid units. For the two straight
            // edges, angle times radius gives the arc length, close enough near an edge: 1 degree
            // inside at radius 200 is about 3.5 units.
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
    // The floats are compared exactly, and entries stay for the whole run. A caller that swept an
    // angle or faded a colour through here would add a texture at every step; tint the image
    // instead.
    const auto key = std::make_tuple(color.r, color.g, color.b, color.a, fromDegrees, toDegrees, size);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    return cache[key] = PaintSector(color, fromDegrees, toDegrees, size);
}

Sprite SectorLightSprite(float fromDegrees, float toDegrees) {
    static std::map<std::pair<float, float>, Sprite> cache;
    // The angles alone make the key, as the size is fixed at 512 and the colour comes from the
    // image's tint.
    const auto key = std::make_pair(fromDegrees, toDegrees);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    return cache[key] = PaintWedge(
               fromDegrees, toDegrees, 512,
               [](float edge, float) {
                   // A bold frame just inside the ink edge over a faint wash: tinted, it marks the wedge.
                   if (edge < 4) return Color{0, 0, 0, 0};
                   // The frame starts 4 units in and the sector's ink edge is 6 wide. The overlap
                   // of 2 leaves no strip of the sector's colour between them when both are drawn
                   // in the same box.
                   return edge < 20 ? Color{1, 1, 1, 1} : Color{1, 1, 1, 0.28f};
               },
               "sector light");
}

Sprite GiftSprite(const std::string& name) {
    static std::map<std::string, Sprite> cache;
    // Looked up by the full name, so a skin and its outline are two entries.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::string skin = name.rfind("gift_", 0) == 0 ? name.substr(5) : name;
    // For "gift_viking_outline" the prefix is already gone, and "viking_outline" ends in the 8
    // letters tested, which leaves "viking". The size test asks for at least one letter before the
    // suffix.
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
                // The dark shape reaches 2 pixels past the figure and the light one 7, which
                // leaves a rim 5 wide. Skin and outline share the same figure, so the won skin
                // fits over its silhouette on the win screen.
                if (d < 2) out = Color::Hex(0x3A3F63);
                return out;
            }
            if (d < 6) out = kInk;
            if (d < 0) out = Color::Hex(0x2EC4B6);
            // Body and wear are one distance by now, so height tells them apart: with any wear,
            // all of the figure above y 196 turns gold, the top of the head included.
            if (d < 0 && wear != Wear::None && p.y > 196) out = Color::Hex(0xFFC928);
            if (d < 0 && Circle(p, {110, 182}, 7) < 0) out = kInk;
            if (d < 0 && Circle(p, {146, 182}, 7) < 0) out = kInk;
            return out;
        },
        outline ? "gift outline" : "gift");
    cache.emplace(name, s);
    return s;
}

namespace {

// The colour of a theme's first material under a key, or the fallback when it has none.
Color ThemeColor(const swarmline::palitra::PalitraAsset& theme, const char* key, Color fallback) {
    // The list may be missing or empty, or its first entry null; each case gives the fallback.
    const auto* materials = theme.GetMaterial(key);
    if (!materials || materials->empty() || !materials->front()) return fallback;
    Color c = materials->front()->GetColor();
    // Made opaque, so that a see-through material, such as water, doesn't leave a hole in the
    // badge.
    c.a = 1;
    return c;
}

Color Mix(Color a, Color b, float t) {
    // Clamped, so callers may pass a plain ramp that runs past its ends, as the sky does. The
    // result is opaque whatever the inputs' alpha.
    t = std::clamp(t, 0.f, 1.f);
    return Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

enum class Land { Hills, Mesas, Peaks, Island, Floes };

// A new landscape needs a row here as well as a case in ThemeSprite; a theme without a row gets
// the hills.
Land LandOf(const std::string& theme) {
    static const std::map<std::string, Land> table{
        {"canyon", Land::Mesas}, {"twilight_peaks", Land::Peaks}, {"lagoon", Land::Island}, {"ice_floes", Land::Floes}};
    auto it = table.find(theme);
    return it == table.end() ? Land::Hills : it->second;
}

}  // namespace

Sprite ThemeSprite(const swarmline::palitra::PalitraAsset& theme) {
    const Color top = theme._skyBox.top, horizon = theme._skyBox.horizon;
    const Color ground = ThemeColor(theme, "ground", Color::Hex(0x8FC46A));
    const Color rock = ThemeColor(theme, "rock", Color::Hex(0x9A8F80));
    const Color water = ThemeColor(theme, "water", Color::Hex(0x3FA7E0));
    const Color foliage = ThemeColor(theme, "foliage", Color::Hex(0x4CAF50));
    const Color trunk = ThemeColor(theme, "trunk", Color::Hex(0x7A4A2A));
    const Color accent = ThemeColor(theme, "accent", Color::Hex(0xFFD23F));
    const Land land = LandOf(theme.name);
    const Vec2 c{64, 64};
    return PaintedSprite(
        128, 128,
        [=](Vec2 p) {
            const float r = glm::length(p - c);
            Color out{0, 0, 0, Circle(p, c + Vec2{0, -5}, 56) < 0 ? 0.25f : 0.f};
            if (r < 56) out = Over(kInk, out);
            // Past radius 49 only the rim and the shadow are drawn. The landscapes below rely on
            // this and paint across the full width without any clipping of their own.
            if (r >= 49) return out;
            // The sky: the theme's top colour down to its horizon, and its sun (or moon) in the theme's accent.
            Color here = Mix(horizon, top, (p.y - 52) / 60);
            // Painted before the land, so that rocks and peaks can cover it. The peaks get a fixed
            // pale moon in place of the accent colour.
            if (Circle(p, {88, 90}, 11) < 0) here = land == Land::Peaks ? Color::Hex(0xFFF6E0) : accent;
            const float x = p.x, y = p.y;
            switch (land) {
                case Land::Mesas: {
                    // Two flat-topped rocks with shaded flanks over a sandy floor.
                    const float a = RoundedRectDistance(p, {40, 50}, {20, 24}, 4);
                    const float b = RoundedRectDistance(p, {86, 44}, {16, 16}, 4);
                    // The left half of each rock is darkened: the first spans x 20 to 60 and is
                    // shaded up to 40, the second spans 70 to 102 and is shaded up to 86.
                    if (std::min(a, b) < 0) here = (x < 40 || (x > 70 && x < 86)) ? Mix(rock, kInk, 0.2f) : rock;
                    // Comes after the rocks, so the floor hides their feet.
                    if (y < 34) here = ground;
                    break;
                }
                case Land::Peaks: {
                    // A range of sharp peaks with snowy caps against the dusk.
                    const float ridge = std::max({74 - std::abs(x - 44) * 1.3f, 64 - std::abs(x - 84) * 1.1f,
                                                  50 - std::abs(x - 16) * 0.9f, 40.f});
                    if (y < ridge) here = x < 44 ? Mix(rock, kInk, 0.15f) : rock;
                    // Snow covers the top 9 pixels of the ridge where it rises above 56. At x 44
                    // the ridge is 74 high and the snow starts at 65; the small peak on the left,
                    // 50 high, gets none.
                    if (y < ridge && y > ridge - 9 && ridge > 56) here = Color::Hex(0xF4F1FF);
                    if (y < 34) here = ground;
                    break;
                }
                case Land::Island: {
                    // A sandy island with a palm in a turquoise sea.
                    if (y < 44) here = Mix(water, Color{1, 1, 1, 1}, std::fmod(y, 8.f) < 1.5f ? 0.3f : 0.f);
                    if (Circle(p, {60, 30}, 24) < 0 && y > 30) here = ground;
                    // The trunk leans right by a quarter of its height: its middle is at x 62 at y
                    // 52 and about 68 at y 78, where the leaves are centred at x 69.
                    if (std::abs(x - 62 - (y - 52) * 0.25f) < 3 && y > 50 && y < 78) here = trunk;
                    for (float a : {0.3f, 1.2f, 2.0f, 2.9f})
                        if (Circle(p, {69 + 13 * std::cos(a), 78 + 5 * std::sin(a)}, 7) < 0) here = foliage;
                    break;
                }
                case Land::Floes: {
                    // Slabs of ice drifting on dark water, each with a lit top edge.
                    if (y < 48) here = water;
                    const float f1 = RoundedRectDistance(p, {40, 38}, {22, 7}, 4);
                    const float f2 = RoundedRectDistance(p, {88, 28}, {18, 6}, 4);
                    const float f3 = RoundedRectDistance(p, {70, 52}, {14, 5}, 4);
                    if (std::min({f1, f2, f3}) < 0) here = ground;
                    if (std::min({f1, f2, f3}) < 0 && std::min({f1, f2, f3}) > -2.5f && y < 46) here = rock;
                    break;
                }
                case Land::Hills:
                    // The skyline is a sine wave between y 36 and 52.
                    if (y < 44 + 8 * std::sin(x / 14)) here = ground;
                    break;
            }
            out = Over(here, out);
            // The badge's shine, as on the strip's level marks.
            if (Circle(p, c + Vec2{0, 14}, 28) < 0 && p.y > c.y + 8) out = Over(Color{1, 1, 1, 0.2f}, out);
            return out;
        },
        theme.name.c_str());
}

void PaintThemePictures() {
    for (const auto& theme : swarmline::palitra::ShippedPalettes()) {
        // A palette slot may be null.
        if (!theme) continue;
        const std::string& name = theme->levelSprite.name;
        // A picture supplied with the theme is kept, and a second run paints nothing again.
        if (!theme->levelSprite.texture) {
            Sprite s = ThemeSprite(*theme);
            // ThemeSprite names its result after the theme, so the picture's own name is put back
            // first. The reference above points into levelSprite, which the next line overwrites;
            // without this step it would then read as the theme's name, and the loop below would
            // compare with the wrong one.
            s.name = name;
            theme->levelSprite = s;
        }
        // Its named sprites that share the picture's name show the same badge.
        for (auto& entry : theme->_palitrasSprite)
            if (!entry._sprite.texture && entry._sprite.name == name) entry._sprite = theme->levelSprite;
    }
}

}  // namespace content::screens
