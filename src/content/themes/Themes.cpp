/*
 * Builds the decor that surrounds the track for each theme: one merged mesh of ground and props, a
 * sun, and the matching sky, fog and ambient colours. A theme is picked from the count of
 * completed levels or named directly, and Fill then hangs its objects under a root, whether a
 * template or BuildScenery supplied it. Meshes are made on first request and kept in a static
 * cache, so later roots with the same theme share them. ApplySky is a separate step that writes to
 * the current render settings, and Fill does not call it. The integer value of Theme indexes the
 * mesh cache, the sun colours and the names, so these must stay in step.
 */
#include "content/themes/Themes.h"

#include <cmath>

#include "content/Props.h"
#include "content/track/Track.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshKit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "foundation/config/GameConfig.h"
#include "foundation/palitra/PalitraManager.h"
#include "foundation/saves/Saves.h"

namespace content::themes {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
namespace MK = engine::render::MeshKit;
namespace R = engine::render;

namespace {

// The z range of the scenery rows. Each builder starts at kFrom and stops before kTo, so its step
// sets the row count: a step of 12 gives 67 rows, the last at z = 142.
constexpr float kFrom = -650, kTo = 150;
// The line, 1.5 units outside the deck, from which props measure their distance. Multiplying by
// side mirrors the result, so a positive offset moves a prop away from the track on both sides.
constexpr float kEdge = track::kTrackWidth / 2 + 1.5f;

/// A cheap deterministic wobble per index, so that the scenery is irregular but the same every run.
float Wob(int i, int salt) {
    // Unsigned arithmetic wraps by definition, so large indices are fine here. The result lies in
    // 0 to 0.999. For i = 0 and salt 1, h is 40503, h >> 8 is 158 and the wobble is 0.158; salt 2
    // gives 0.316. Changing a salt or a multiplier reshapes the scenery everywhere it is used.
    const unsigned h = static_cast<unsigned>(i) * 2654435761u ^ static_cast<unsigned>(salt) * 40503u;
    return static_cast<float>((h >> 8) % 1000) / 1000.0f;
}

// The slab is 80 units longer than the strip of rows, 880 in all, and is placed at the strip's
// midpoint, z = -250.
void Ground(R::MeshData& m, Color c, float y = -4) {
    MK::Append(m, MK::Box({160, 0.2f, kTo - kFrom + 80}, c), MK::Place({0, y, (kFrom + kTo) / 2}));
}

R::MeshData Canyon() {
    R::MeshData m;
    Ground(m, Color::Hex(0xE8B07A));
    int i = 0;
    for (float z = kFrom; z < kTo; z += 12, ++i)
        for (float side : {-1.f, 1.f}) {
            // Both sides share the row index, so the differing salts are what keep left and right
            // from being mirror images. One w drives every size and offset in this row and side,
            // so the parts stay matched.
            const float w = Wob(i, side > 0 ? 1 : 2);
            // Layered mesas: a wide base, a narrower band, a cap.
            const float x = side * (kEdge + 8 + w * 6);
            // The centre rises by half of what the height gains (2.5w against 5w), so a taller
            // mesa grows upwards while its foot stays at -4.
            MK::Append(m, MK::RoundedBox({8, 6 + w * 5, 11}, 1.2f, Color::Hex(0xD9825B), 1),
                       MK::Place({x, -1 + w * 2.5f, z}));
            MK::Append(m, MK::RoundedBox({6, 2.5f, 9}, 0.9f, Color::Hex(0xC96A43), 1), MK::Place({x, 3.5f + w * 5, z}));
            MK::Append(m, MK::RoundedBox({6.4f, 0.6f, 9.4f}, 0.3f, Color::Hex(0xF0A878), 1),
                       MK::Place({x, 4.9f + w * 5, z}));
            if (w > 0.55f) {  // a cactus now and then
                const float cx = side * (kEdge + 2 + w * 2);
                MK::Append(m, MK::Capsule(0.35f, 2.6f, Color::Hex(0x5E9E4F)), MK::Place({cx, -2.6f, z + 4}));
                MK::Append(m, MK::Capsule(0.22f, 1.2f, Color::Hex(0x6DB35B)),
                           MK::Place({cx + 0.55f, -2.2f, z + 4}, {0, 0, -60}));
            }
            MK::Append(m, MK::RoundedBox({2.4f, 1.4f, 2.2f}, 0.6f, Color::Hex(0xB8643F), 1),
                       MK::Place({side * (kEdge + 1 + w * 3), -3.2f, z + 7}, {0, w * 90, 0}));
        }
    return m;
}

R::MeshData TwilightPeaks() {
    R::MeshData m;
    Ground(m, Color::Hex(0x3B4F7A));
    int i = 0;
    for (float z = kFrom; z < kTo; z += 14, ++i)
        for (float side : {-1.f, 1.f}) {
            const float w = Wob(i, side > 0 ? 3 : 4);
            const float x = side * (kEdge + 14 + w * 10);
            const float h = 14 + w * 12;
            MK::Append(m, MK::Cone(7 + w * 3, h, Color::Hex(0x5B4B8A), 8), MK::Place({x, -4, z}));
            // The snow cap starts at 70% of the peak's height and is 30% of it tall, so both tips
            // meet. With w = 0.5, h is 20: the cap starts at y = 10, is 6 tall and ends at 16,
            // like the peak.
            MK::Append(m, MK::Cone(2.6f + w, h * 0.3f, Color::Hex(0xF3ECFF), 8), MK::Place({x, -4 + h * 0.7f, z}));
            for (int k = 0; k < 3; ++k) {  // dark pines along the causeway
                const float px = side * (kEdge + 1.5f + 2.2f * static_cast<float>(k) + Wob(i + k, 5) * 1.5f);
                // Offsets of 0, 4.5 and 9 within a row step of 14 keep the pines almost evenly
                // spaced across rows. A larger step or more pines needs these numbers revisited
                // together.
                const float pz = z + 4.5f * static_cast<float>(k);
                MK::Append(m, MK::Cylinder(0.2f, 1.2f, Color::Hex(0x4A3426), 6), MK::Place({px, -4, pz}));
                MK::Append(m, MK::Cone(1.1f, 2.6f, Color::Hex(0x1F5C5A), 7), MK::Place({px, -3, pz}));
                MK::Append(m, MK::Cone(0.8f, 2.0f, Color::Hex(0x267069), 7), MK::Place({px, -1.8f, pz}));
            }
        }
    return m;
}

R::MeshData Lagoon() {
    R::MeshData m;
    Ground(m, Color::Hex(0x2EC4C9), -3.2f);  // the water
    int i = 0;
    for (float z = kFrom; z < kTo; z += 13, ++i)
        for (float side : {-1.f, 1.f}) {
            const float w = Wob(i, side > 0 ? 6 : 7);
            const float x = side * (kEdge + 3.5f + w * 6);
            // A sand island with a palm, near enough to the causeway for the run camera to see its crown.
            MK::Append(m, MK::RoundedBox({7 + w * 3, 1.2f, 6 + w * 3}, 0.55f, Color::Hex(0xF5DEA3), 2),
                       MK::Place({x, -3.3f, z}));
            const float lean = side * (8 + w * 10);
            MK::Append(m, MK::Capsule(0.3f, 5.5f, Color::Hex(0x9C6B3E), 6, 1), MK::Place({x, -0.1f, z}, {0, 0, lean}));
            // Follows the trunk's tip, about half the trunk's length from its centre, so that the
            // crown sits on it. The lean tips towards the track on both sides: with w = 0.2 it is
            // 10 degrees, and the crown shifts about 0.49 inwards.
            const float topX = x - std::sin(lean * 3.14159f / 180) * 2.8f;
            for (int k = 0; k < 6; ++k)
                MK::Append(
                    m, MK::RoundedBox({3.4f, 0.14f, 1.0f}, 0.06f, Color::Hex(k % 2 ? 0x3FA34D : 0x52B95C), 1),
                    MK::Place({topX, 2.6f, z}, {0, 60.0f * static_cast<float>(k), -20}) * MK::Place({1.6f, 0, 0}));
            if (w > 0.5f)
                MK::Append(m, MK::Sphere(0.7f, Color::Hex(0xA9B5BF), 8, 5), MK::Place({x + side * 3, -3.0f, z + 5}));
        }
    return m;
}

R::MeshData IceFloes() {
    R::MeshData m;
    Ground(m, Color::Hex(0x1F4E8C), -3.4f);  // cold deep water
    int i = 0;
    for (float z = kFrom; z < kTo; z += 9, ++i)
        for (float side : {-1.f, 1.f}) {
            const float w = Wob(i, side > 0 ? 8 : 9);
            // Flat floes drifting near the causeway, icebergs further out.
            MK::Append(m, MK::RoundedBox({3 + w * 4, 0.5f, 2.5f + w * 3}, 0.25f, Color::Hex(0xF4FAFF), 1),
                       MK::Place({side * (kEdge + 1.5f + w * 5), -3.2f, z}, {0, w * 50, 0}));
            // Icebergs stand on even rows only, which puts them 18 units apart while the floes
            // come every 9.
            if (i % 2 == 0) {
                const float x = side * (kEdge + 12 + w * 9);
                MK::Append(m, MK::Cone(4 + w * 2, 7 + w * 6, Color::Hex(0xD8ECFF), 6), MK::Place({x, -3.5f, z}));
                MK::Append(m, MK::Cone(2 + w, 4 + w * 3, Color::Hex(0xA9D4F5), 6), MK::Place({x + 2.5f, -3.5f, z + 2}));
            }
        }
    return m;
}

std::shared_ptr<R::Mesh> SceneryMesh(Theme theme) {
    static std::shared_ptr<R::Mesh> meshes[kThemeCount];
    // A reference to the cache slot, so the assignments below fill the cache itself. The static
    // array holds its meshes until the program ends, and a change to one would show in every root
    // using it.
    auto& m = meshes[static_cast<int>(theme)];
    if (!m) {
        switch (theme) {
            case Theme::Canyon:
                m = R::Mesh::Create(Canyon());
                break;
            case Theme::TwilightPeaks:
                m = R::Mesh::Create(TwilightPeaks());
                break;
            case Theme::Lagoon:
                m = R::Mesh::Create(Lagoon());
                break;
            case Theme::IceFloes:
                m = R::Mesh::Create(IceFloes());
                break;
        }
    }
    return m;
}

/// The theme's sun, high and behind the camera. With the ambient of the sky it sums to a little over
/// one on a face that looks up, so that the light tops of the deck and the scenery keep their colour.
void Sun(GameObject& root, Theme theme) {
    GameObject& sun = GameObject::Create("Sun", &root.transform());
    sun.transform().SetEuler({60, 38, 0});
    auto& light = sun.Add<R::Light>();
    constexpr Color colours[] = {Color::Hex(0xFFEBCC), Color::Hex(0xFFD8E4), Color::Hex(0xFFF6E0),
                                 Color::Hex(0xF2F7FF)};
    // The colours are listed in the order of Theme's values; a new theme needs an entry here, in
    // ThemeName and in the switches.
    light.color = colours[static_cast<int>(theme)];
    light.intensity = 0.82f;
}

void Fill(GameObject& root, Theme theme) {
    root.Add<Environment>().theme = theme;
    Sun(root, theme);
    GameObject& scenery = GameObject::Create("Scenery", &root.transform());
    auto& r = scenery.Add<R::MeshRenderer>(SceneryMesh(theme), LitMaterial());
    // The scenery is a single mesh along the whole strip, so this keeps all of it out of shadow
    // casting at once.
    r.castShadow = false;
}

}  // namespace

Theme ThemeForLevel(int completedLevels, int changeEach) {
    // A zero or negative interval falls back to 3, which also prevents a division by zero; a
    // negative level count is treated as 0. With an interval of 3 and four themes, levels 0 to 2
    // give the first theme, 3 to 5 the second, and 12 returns to the first.
    const int each = changeEach > 0 ? changeEach : 3;
    return static_cast<Theme>((std::max(completedLevels, 0) / each) % kThemeCount);
}

const char* ThemeName(Theme theme) {
    constexpr const char* names[] = {"canyon", "twilight-peaks", "lagoon", "ice-floes"};
    return names[static_cast<int>(theme)];
}

void ApplySky(Theme theme) {
    auto& rs = R::RenderSettings::Current();
    rs.fog = true;
    switch (theme) {
        case Theme::Canyon:
            rs.skyTop = Color::Hex(0x58B4F0);
            rs.skyHorizon = Color::Hex(0xFBE3C4);
            rs.fogColor = Color::Hex(0xFBE3C4);
            rs.ambient = Color::Hex(0x7C879C);
            break;
        case Theme::TwilightPeaks:
            rs.skyTop = Color::Hex(0x3A2F7A);
            rs.skyHorizon = Color::Hex(0xF2A0B8);
            rs.fogColor = Color::Hex(0xC79BC8);
            rs.ambient = Color::Hex(0x7470A8);
            break;
        case Theme::Lagoon:
            rs.skyTop = Color::Hex(0x2FA8F5);
            rs.skyHorizon = Color::Hex(0xC8F4F2);
            rs.fogColor = Color::Hex(0xC8F4F2);
            rs.ambient = Color::Hex(0x779EAC);
            break;
        case Theme::IceFloes:
            rs.skyTop = Color::Hex(0x7FB6E8);
            rs.skyHorizon = Color::Hex(0xEEF6FF);
            rs.fogColor = Color::Hex(0xE4F0FB);
            rs.ambient = Color::Hex(0x8A9AB2);
            break;
    }
    // Must follow the switch, since it copies the fog colour chosen there.
    rs.skyBottom = rs.fogColor;
    rs.fogStart = 45;
    rs.fogEnd = 115;
    // Matches the ground slabs: -4 for the two land themes, and for the water themes a value
    // midway between their planes at -3.2 and -3.4.
    const float ground = theme == Theme::Canyon || theme == Theme::TwilightPeaks ? -4.f : -3.3f;
    // The lambda captures the height by value because it outlives this call. Points strictly
    // inside the deck's half width get 0, others the theme's ground; y and z play no part.
    rs.groundHeight = [ground](Vec3 p) { return std::abs(p.x) < track::kTrackWidth / 2 ? 0.f : ground; };
}

GameObject& BuildScenery(Theme theme, engine::Transform* parent) {
    // Every call makes a new root, named for example "Environment-lagoon", though the mesh under
    // it comes from the shared cache.
    GameObject& root = GameObject::Create(std::string("Environment-") + ThemeName(theme), parent);
    Fill(root, theme);
    return root;
}

// One template per theme, named in the palettes' "scenery" entry.
const engine::Template kSceneryCanyon{"SceneryCanyon", [](GameObject& root) { Fill(root, Theme::Canyon); }};
const engine::Template kSceneryTwilightPeaks{"SceneryTwilightPeaks",
                                             [](GameObject& root) { Fill(root, Theme::TwilightPeaks); }};
const engine::Template kSceneryLagoon{"SceneryLagoon", [](GameObject& root) { Fill(root, Theme::Lagoon); }};
const engine::Template kSceneryIceFloes{"SceneryIceFloes", [](GameObject& root) { Fill(root, Theme::IceFloes); }};

const engine::Template kEnvironment{
    "Environment", [](GameObject& root) {
        // In a scene with a theme manager the current palette supplies the scenery.
        if (swarmline::palitra::PalitraManager::Instance()) {
            // The early return matters: going on to Fill would add a second set of scenery and
            // another sun beside the palette's.
            root.Add<swarmline::palitra::ColoringEnv>()._key = kSceneryKey;
            return;
        }
        // Without a config instance the interval is 3, the same fallback as in ThemeForLevel. The
        // theme is chosen once, while the root is being filled, so levels completed later do not
        // change it.
        const int each = swarmline::GameConfig::Instance() ? swarmline::GameConfig::ChangePalitraEachLevels() : 3;
        Fill(root, ThemeForLevel(swarmline::Saves::LevelCompleteSum().Value(), each));
    }};

}  // namespace content::themes
