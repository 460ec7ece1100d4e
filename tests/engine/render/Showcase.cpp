/*
 * Fills the world with a demo scene: render settings, camera and sun first, then a causeway
 * through a canyon, a gate, scenery and a crowd of runners. Small mesh builders return
 * vertex-coloured parts, Build turns them into shared meshes, and Place makes one object per copy
 * and counts it in gBuilt. One seeded generator supplies the random numbers in sequence, so adding
 * or removing a draw shifts what is placed after it. The crowd comes last, which lets its size
 * change without moving the scenery.
 */
#include "Showcase.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "Figure.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshKit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

using namespace engine;
using namespace engine::render;

namespace showcase {
namespace {

constexpr float kHalfWidth = 4.5f;  ///< The track's half width.
constexpr float kTrackStart = -30, kTrackEnd = 230;
constexpr float kGroundY = -3.2f;

/// A small deterministic generator for placing scenery.
struct Lcg {
    uint64_t s;
    // Steps the state, relying on unsigned wrap-around, and takes 24 bits from its upper half. A
    // float holds 24 bits exactly, so the result can be 0 but stays below 1; 3 + int(Next() * 3),
    // for example, gives 3, 4 or 5.
    float Next() {
        s = s * 6364136223846793005ull + 1442695040888963407ull;
        return float((s >> 33) & 0xffffff) / float(0x1000000);
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
};

Built gBuilt;

// Each rendered object of the scene goes through here, which keeps the renderer count right.
// Callers use the returned reference to set colour or shadow.
MeshRenderer& Place(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material, Vec3 position,
                    Vec3 euler = Vec3{0}, Vec3 scale = Vec3{1}) {
    GameObject& o = GameObject::Create("Prop");
    o.transform().SetPosition(position);
    o.transform().SetEuler(euler);
    o.transform().SetLocalScale(scale);
    gBuilt.renderers++;
    return o.Add<MeshRenderer>(mesh, material);
}

Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// ---- meshes ----

MeshData Causeway(float length) {
    MeshData d;
    // A pale deck on a stone embankment that spreads towards the canyon floor.
    MeshKit::Append(d, MeshKit::RoundedBox({2 * kHalfWidth, 0.6f, length}, 0.22f, Color::Hex(0xd3cde3), 2),
                    MeshKit::Place({0, -0.3f, 0}));
    // The cross-section: 8.8 wide at the top, which sits inside the deck's lower edge, and 15.4
    // wide at the bottom, 0.2 below the canyon floor so that no gap shows.
    const Vec2 plinth[] = {{-kHalfWidth + 0.1f, -0.5f},
                           {kHalfWidth - 0.1f, -0.5f},
                           {kHalfWidth + 3.2f, kGroundY - 0.2f},
                           {-kHalfWidth - 3.2f, kGroundY - 0.2f}};
    MeshData body = MeshKit::Extrude(plinth, length, Color::Hex(0xd9825b));
    // Darker towards the bottom: the walls read as height.
    for (size_t i = 0; i < body.positions.size(); ++i) {
        // 0 at the canyon floor and 1 at the top of the plinth: y = -1.85 gives 1.35 / 2.7 = 0.5.
        // The sunk edge at -3.4 comes out negative, hence the clamp.
        float t = (body.positions[i].y - kGroundY) / (-0.5f - kGroundY);
        body.colors[i] = Lerp(Color::Hex(0x6a6290), Color::Hex(0xa49cc4), std::clamp(t, 0.f, 1.f));
    }
    MeshKit::Append(d, body);
    return d;
}

MeshData Mesa(Lcg& rng) {
    // Banded rock: a lathe with terraces, layers alternating in colour.
    std::vector<Vec2> profile;
    float r = rng.Range(5, 9), y = 0;
    profile.push_back({0, 0});
    int bands = 3 + int(rng.Next() * 3);
    for (int i = 0; i < bands; ++i) {
        // A wall that leans in by 7 percent, then a smaller radius for the next band, which leaves
        // a flat ledge. With r = 8 and a factor of 0.8 the wall narrows to 7.44 and the next one
        // starts at 6.4.
        profile.push_back({r, y});
        y += rng.Range(1.8f, 3.5f);
        profile.push_back({r * 0.93f, y});
        r *= rng.Range(0.72f, 0.88f);
    }
    profile.push_back({r * 1.02f, y});
    profile.push_back({0, y});
    // Flat gives each triangle its own corners, so colouring one below does not bleed into its
    // neighbours. The profile starts and ends on the axis, which closes the shape.
    MeshData d = MeshKit::Flat(MeshKit::Lathe(profile, {}, 9));
    const Color layers[] = {Color::Hex(0xc8643f), Color::Hex(0xe08a55), Color::Hex(0xb5553a), Color::Hex(0xeaa06a)};
    for (size_t i = 0; i < d.positions.size(); ++i) {
        // Colour layers go by height, not by terrace: y = 5 is layer 2, y = 10 is layer 4 and
        // wraps to 0. Heights start at 0, so the index is never negative.
        int band = int(d.positions[i].y / 2.3f);
        d.colors[i] = layers[band % 4];
    }
    // Flat-shaded triangles share their colour: take each triangle's lowest band.
    for (size_t t = 0; t + 2 < d.indices.size(); t += 3) {
        Color c = d.colors[d.indices[t]];
        float low = d.positions[d.indices[t]].y;
        for (int k = 1; k < 3; ++k)
            if (d.positions[d.indices[t + k]].y < low)
                low = d.positions[d.indices[t + k]].y, c = d.colors[d.indices[t + k]];
        for (int k = 0; k < 3; ++k) d.colors[d.indices[t + k]] = c;
    }
    return d;
}

MeshData Cactus() {
    const Color green = Color::Hex(0x53a653), dark = Color::Hex(0x3f8f4a);
    MeshData d;
    // A capsule's length includes its round ends, so one of 4.2 centred at 2.1 has its foot at y =
    // 0. The pieces turned by 90 degrees join the upright arms to the trunk.
    MeshKit::Append(d, MeshKit::Capsule(0.42f, 4.2f, green, 8, 2), MeshKit::Place({0, 2.1f, 0}));
    MeshKit::Append(d, MeshKit::Capsule(0.3f, 1.6f, dark, 7, 2), MeshKit::Place({0.75f, 2.5f, 0}));
    MeshKit::Append(d, MeshKit::Capsule(0.28f, 0.9f, dark, 7, 1), MeshKit::Place({0.45f, 1.75f, 0}, {0, 0, 90}));
    MeshKit::Append(d, MeshKit::Capsule(0.26f, 1.3f, green, 7, 2), MeshKit::Place({-0.7f, 3.0f, 0}));
    MeshKit::Append(d, MeshKit::Capsule(0.25f, 0.8f, green, 7, 1), MeshKit::Place({-0.42f, 2.45f, 0}, {0, 0, 90}));
    // A flower on top.
    MeshKit::Append(d, MeshKit::Sphere(0.2f, Color::Hex(0xff6f91), 6, 4), MeshKit::Place({0, 4.25f, 0}));
    return d;
}

MeshData Boulder(Lcg& rng) {
    MeshData d = MeshKit::Sphere(1, Color::Hex(0xd2774e), 7, 5);
    for (Vec3& p : d.positions) p *= Vec3{rng.Range(0.9f, 1.3f), rng.Range(0.55f, 0.8f), rng.Range(0.9f, 1.2f)};
    // Flattens the underside just below the origin, so a boulder placed on the ground sits in it
    // slightly. Flat then makes new normals, as the sphere's no longer fit.
    for (Vec3& p : d.positions) p.y = std::max(p.y, -0.15f);
    return MeshKit::Flat(d);
}

MeshData Bush() {
    const Color c = Color::Hex(0x8fb24a);
    MeshData d;
    MeshKit::Append(d, MeshKit::Sphere(0.6f, c, 7, 5), MeshKit::Place({0, 0.35f, 0}));
    MeshKit::Append(d, MeshKit::Sphere(0.45f, Shade(c, 0.9f), 7, 5), MeshKit::Place({0.55f, 0.25f, 0.1f}));
    MeshKit::Append(d, MeshKit::Sphere(0.4f, Shade(c, 1.08f), 7, 5), MeshKit::Place({-0.5f, 0.22f, -0.1f}));
    return d;
}

MeshData Label(const char* text) {
    // Chunky toy-block type: each character a 3 x 5 grid of rounded cubes, centred, facing -z.
    struct Glyph {
        char c;
        const char* rows;
    };
    static const Glyph kGlyphs[] = {
        {'0', "111101101101111"}, {'1', "010110010010111"}, {'2', "111001111100111"}, {'3', "111001111001111"},
        {'4', "101101111001001"}, {'5', "111100111001111"}, {'6', "111100111101111"}, {'7', "111001001001001"},
        {'8', "111101111101111"}, {'9', "111101111001111"}, {'+', "000010111010000"}, {'-', "000000111000000"},
    };
    // Cells are 1.08 wide on a grid of 1, so neighbours overlap and no slits show.
    const MeshData cell = MeshKit::RoundedBox({1.08f, 1.08f, 1}, 0.1f, Color(1, 1, 1), 1);
    MeshData d;
    const int count = int(std::strlen(text));
    const float advance = 4;
    for (int i = 0; i < count; ++i) {
        const char* rows = nullptr;
        for (const Glyph& g : kGlyphs)
            if (g.c == text[i]) rows = g.rows;
        if (!rows) continue;
        // Three cells and a gap make 4 per character: for three characters the centres are -4, 0
        // and 4. A character without a glyph is skipped but keeps its place.
        float x0 = (i - (count - 1) / 2.f) * advance;
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                if (rows[r * 3 + c] == '1') MeshKit::Append(d, cell, MeshKit::Place({x0 + c - 1.f, 2.f - r, 0}));
    }
    return d;
}

}  // namespace

// Resets the tally but removes no objects, so it expects a fresh scene. A count of 0 or less gives
// a scene without runners.
Built Build(int figures) {
    gBuilt = {};
    Lcg rng{20261229};

    RenderSettings& s = RenderSettings::Current();
    s.skyTop = Color::Hex(0x3d95f2);
    s.skyHorizon = Color::Hex(0xf8e8d0);
    s.skyBottom = Color::Hex(0xf0b487);
    s.fog = true;
    s.fogColor = Color::Hex(0xf8e6cc);
    s.fogStart = 50;
    s.fogEnd = 190;
    s.ambient = Color::Hex(0x7286a8);
    s.rimColor = Color::Hex(0xfff4e0);
    s.rimStrength = 0.32f;
    s.shadowStrength = 0.42f;
    // The deck's top is at 0. The test on p.y keeps something standing down at the canyon floor
    // from being given the deck's height. A runner at (1, 0, 9) gets 0, a cactus at x = 10 gets
    // -3.2.
    s.groundHeight = [](Vec3 p) {
        bool onTrack = std::abs(p.x) < kHalfWidth && p.z > kTrackStart && p.z < kTrackEnd && p.y > -1.5f;
        return onTrack ? 0.f : kGroundY;
    };

    GameObject& cam = GameObject::Create("Main Camera");
    cam.SetTag("MainCamera");
    cam.transform().SetPosition({0, 12, -12});
    cam.transform().LookAt({0, 0, 24});
    Camera& camera = cam.Add<Camera>();
    camera.fieldOfView = 50;
    // The canyon floor ends at z = 120 + 250 = 370, which is 382 ahead of the camera along z, so
    // the far plane does not cut it off in the middle of the view.
    camera.farClipPlane = 400;
    camera.clearFlags = ClearFlags::Sky;

    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetPosition({0, 0, 0});
    // With the sun at the origin, the target is also the direction it faces, so the position has
    // to be set first.
    sun.transform().LookAt(Vec3{-0.8f, -0.85f, 0.35f});
    Light& light = sun.Add<Light>();
    light.color = Color::Hex(0xfff0d8);
    light.intensity = 0.95f;

    auto painted = Material::Create(MaterialKind::Lit, Color(1, 1, 1));

    // The ground of the canyon, fading into the haze.
    auto floor = Mesh::Create(MeshKit::Box({1, 1, 1}, Color::Hex(0xeaa66f)));
    Place(floor, painted, {0, kGroundY - 0.5f, 120}, {}, {700, 1, 500}).castShadow = false;

    // The causeway in tiles, kerbs on both edges, lane stripes that show speed.
    const float tile = 13;
    auto deck = Mesh::Create(Causeway(tile));
    int n = 0;
    for (float z = kTrackStart; z < kTrackEnd; z += tile, ++n) {
        auto& r = Place(deck, painted, {0, 0, z + tile / 2});
        r.castShadow = false;
        r.SetColor(n % 2 ? Color(1, 1, 1) : Color(0.93f, 0.92f, 0.95f));
    }
    // Bands across the deck every few metres: what the eye reads speed from.
    auto band = Mesh::Create(MeshKit::Box({2 * kHalfWidth - 1.3f, 0.03f, 0.7f}, Color(1, 1, 1)));
    for (float z = kTrackStart + 4; z < kTrackEnd; z += 9) {
        auto& r = Place(band, painted, {0, 0.01f, z});
        r.castShadow = false;
        r.SetColor(Color::Hex(0xe6e2f0));
    }
    auto kerb = Mesh::Create(MeshKit::RoundedBox({0.55f, 0.32f, 1.4f}, 0.12f, Color(1, 1, 1), 2));
    // n counts steps, not kerbs: both sides of a step get the same colour.
    n = 0;
    for (float z = kTrackStart; z < kTrackEnd; z += 1.5f, ++n)
        for (float side : {-1.f, 1.f}) {
            auto& r = Place(kerb, painted, {side * (kHalfWidth - 0.3f), 0.12f, z});
            r.castShadow = false;
            r.SetColor(n % 2 ? Color::Hex(0xf7f4ef) : Color::Hex(0xe9483b));
        }
    auto stripe = Mesh::Create(MeshKit::RoundedBox({0.16f, 0.04f, 2.4f}, 0.02f, Color(1, 1, 1), 1));
    for (float z = kTrackStart; z < kTrackEnd; z += 6)
        for (float x : {-1.5f, 1.5f}) {
            auto& r = Place(stripe, painted, {x, 0.005f, z});
            r.castShadow = false;
            r.SetColor(Color::Hex(0xffffff));
        }

    // A gate ahead: good (bright blue, plus) and bad (dim red, minus) halves.
    const float gateZ = 24;
    auto post = Mesh::Create(MeshKit::RoundedBox({0.45f, 3.4f, 0.45f}, 0.18f, Color(1, 1, 1), 2));
    for (float x : {-kHalfWidth + 0.2f, 0.f, kHalfWidth - 0.2f})
        Place(post, painted, {x, 1.7f, gateZ}).SetColor(Color::Hex(0xf3f0ff));
    auto beam = Mesh::Create(MeshKit::RoundedBox({2 * kHalfWidth + 0.2f, 0.42f, 0.5f}, 0.18f, Color(1, 1, 1), 2));
    auto& top = Place(beam, painted, {0, 3.35f, gateZ});
    top.SetColor(Color::Hex(0xf3f0ff));
    top.castShadow = false;  // a beam throws a line, not a blob
    auto panel = Mesh::Create(MeshKit::RoundedBox({kHalfWidth - 0.55f, 2.6f, 0.12f}, 0.06f, Color(1, 1, 1), 1));
    auto good = Material::Create(MaterialKind::Transparent, Color::Hex(0x35a4ff, 0.55f));
    good->SetColor("_Emission", Color::Hex(0x10305a));
    auto bad = Material::Create(MaterialKind::Transparent, Color::Hex(0xff4a5c, 0.5f));
    Place(panel, good, {-kHalfWidth / 2, 1.75f, gateZ}).castShadow = false;
    Place(panel, bad, {kHalfWidth / 2, 1.75f, gateZ}).castShadow = false;
    auto glow = Material::Create(MaterialKind::Unlit, Color(1, 1, 1));
    // At a scale of 0.3 the text is about 3.3 wide and fits the 3.95 panel. It reaches 0.22 in
    // front of the gate's middle, past the panel's face at 0.06, so the panel does not cover it.
    Place(Mesh::Create(Label("+40")), glow, {-kHalfWidth / 2, 1.75f, gateZ - 0.12f}, {}, Vec3{0.3f, 0.3f, 0.2f})
        .castShadow = false;
    Place(Mesh::Create(Label("-10")), glow, {kHalfWidth / 2, 1.75f, gateZ - 0.12f}, {}, Vec3{0.3f, 0.3f, 0.2f})
        .castShadow = false;

    // Scenery on both sides: mesas far out, cacti, boulders and bushes nearer.
    std::vector<std::shared_ptr<Mesh>> mesas, boulders;
    for (int i = 0; i < 4; ++i) mesas.push_back(Mesh::Create(Mesa(rng)));
    for (int i = 0; i < 3; ++i) boulders.push_back(Mesh::Create(Boulder(rng)));
    auto cactus = Mesh::Create(Cactus());
    // Low drifts of darker sand break up the canyon floor.
    auto drift = Mesh::Create(MeshKit::Sphere(1, Color::Hex(0xdf9660), 12, 6));
    for (int i = 0; i < 40; ++i) {
        float side = i % 2 ? 1.f : -1.f;
        auto& r = Place(drift, painted, {side * rng.Range(8, 45), kGroundY - 0.05f, rng.Range(-10, 220)},
                        {0, rng.Range(0, 180), 0}, {rng.Range(3, 8), 0.12f, rng.Range(2, 5)});
        r.castShadow = false;
    }
    auto bush = Mesh::Create(Bush());
    for (float z = -20; z < 260; z += rng.Range(18, 30))
        for (float side : {-1.f, 1.f}) {
            // The widest mesa is under 9 * 1.3 = 11.7 in radius, so from 20 outwards it stays
            // clear of the embankment, whose foot is at 7.7.
            float x = side * rng.Range(20, 38);
            Place(mesas[size_t(rng.Next() * 4) % 4], painted, {x, kGroundY, z}, {0, rng.Range(0, 360), 0},
                  Vec3{rng.Range(0.8f, 1.3f)})
                .castShadow = false;  // a blob that size reads as a hole
        }
    for (float z = -16; z < 200; z += rng.Range(3, 6))
        for (float side : {-1.f, 1.f}) {
            // Leaves about a quarter of the spots empty; the rest are 30 percent cacti, 35 percent
            // boulders and 35 percent bushes.
            if (rng.Next() < 0.25f) continue;
            float x = side * rng.Range(kHalfWidth + 2.5f, 16);
            float pick = rng.Next();
            if (pick < 0.3f)
                Place(cactus, painted, {x, kGroundY, z}, {0, rng.Range(0, 360), 0}, Vec3{rng.Range(0.8f, 1.2f)});
            else if (pick < 0.65f)
                Place(boulders[size_t(rng.Next() * 3) % 3], painted, {x, kGroundY, z}, {0, rng.Range(0, 360), 0},
                      Vec3{rng.Range(0.7f, 1.8f)});
            else
                Place(bush, painted, {x, kGroundY, z}, {0, rng.Range(0, 360), 0}, Vec3{rng.Range(0.8f, 1.3f)});
        }

    // The crowd: runners packed in a rounded blob, each its own pose, heading and shade of turquoise.
    std::vector<std::shared_ptr<Mesh>> poses;
    for (int i = 0; i < 4; ++i) poses.push_back(Mesh::Create(testfig::Figure(i / 4.f)));
    const Color turquoise = Color::Hex(0x1fb8b4);
    auto runnerMaterial = Material::Create(MaterialKind::Lit, turquoise);
    const float golden = 2.39996323f;
    const float spread = 0.31f;  // about 0.5 world units between neighbours
    for (int i = 0; i < figures; ++i) {
        // The square root and the golden angle together spread the runners evenly, without rings
        // or spokes, because each one adds the same area. The radius is 0.22 for i = 0 and 3.11
        // for i = 100.
        float r = spread * std::sqrt(float(i) + 0.5f);
        float a = float(i) * golden;
        Vec3 p{r * std::cos(a) * 0.72f, 0, 8.5f + r * std::sin(a)};
        p.x += rng.Range(-0.08f, 0.08f), p.z += rng.Range(-0.08f, 0.08f);
        // Runners that would come too near the deck's edge are moved back on the same side, 3.4 to
        // 3.6 from the middle; the random part avoids a straight row there. This starts to matter
        // at about 250 runners.
        if (std::abs(p.x) > kHalfWidth - 0.9f) p.x = std::copysign(kHalfWidth - 0.9f - rng.Range(0, 0.2f), p.x);
        auto& fig = Place(poses[size_t(i) % 4], runnerMaterial, p, {0, rng.Range(-12, 12), 0}, Vec3{0.85f});
        float k = rng.Range(0.93f, 1.06f);
        fig.SetColor(Shade(turquoise, k));
        fig.shadowScale = 1.1f;
        gBuilt.figures++;
    }
    return gBuilt;
}

}  // namespace showcase
