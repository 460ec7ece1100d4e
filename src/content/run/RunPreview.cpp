#include "content/run/RunPreview.h"

#include "content/run/RunTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshKit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "run/crowd/Crowd.h"
#include "run/crowd/CrowdBounds.h"
#include "run/crowd/RunLayers.h"
#include "run/fight/Fight.h"

namespace content::run {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
namespace MK = engine::render::MeshKit;

namespace {

constexpr float kTrackWidth = 7.4f;

std::shared_ptr<engine::render::Material> Lit() {
    static auto m = engine::render::Material::Create(engine::render::MaterialKind::Lit, Color{1, 1, 1, 1});
    return m;
}

GameObject& Prop(const char* name, engine::render::MeshData data, Vec3 at, bool shadow = false) {
    GameObject& o = GameObject::Create(name);
    o.transform().SetPosition(at);
    auto& r = o.Add<engine::render::MeshRenderer>(engine::render::Mesh::Create(std::move(data)), Lit());
    r.castShadow = shadow;
    return o;
}

/// The causeway in sections of 10: a deck with stripes that show speed and kerbs along both edges.
void BuildTrack(float length) {
    engine::render::MeshData deck;
    for (float z = -20; z < length; z += 10) {
        MK::Append(deck, MK::RoundedBox({kTrackWidth, 0.8f, 10.02f}, 0.12f, Color::Hex(0x9DB8CC), 1),
                   MK::Place({0, -0.4f, z + 5}));
        MK::Append(deck, MK::Box({0.5f, 0.02f, 2.4f}, Color::Hex(0xEAF2F7)), MK::Place({0, 0.005f, z + 5}));
        for (float side : {-1.f, 1.f}) {
            for (int k = 0; k < 4; ++k)
                MK::Append(
                    deck,
                    MK::RoundedBox({0.42f, 0.34f, 2.4f}, 0.1f, k % 2 ? Color::Hex(0xFFFFFF) : Color::Hex(0x6FA8DC), 1),
                    MK::Place({side * (kTrackWidth / 2 - 0.21f), 0.12f, z + 1.25f + 2.5f * k}));
            MK::Append(deck, MK::Box({0.9f, 3.0f, 10.0f}, Color::Hex(0xC9A27A)),
                       MK::Place({side * (kTrackWidth / 2 + 0.2f), -2.3f, z + 5}));
        }
    }
    Prop("Track", std::move(deck), Vec3(0));

    // Walls along the kerbs keep figures on the deck and tell the steering when they press.
    for (float side : {-1.f, 1.f}) {
        GameObject& wall = GameObject::Create(side < 0 ? "WallLeft" : "WallRight");
        wall.SetLayer(swarmline::RunLayers::kRoad);
        // Thick, so that a crowd of hundreds pressing sideways cannot squeeze a figure through it.
        wall.transform().SetPosition({side * (kTrackWidth / 2 + 0.75f), 0.5f, length / 2});
        wall.Add<engine::BoxCollider>(engine::BoxShape{.size = {1.5f, 1.0f, length + 40}});
        wall.Add<swarmline::ControllerBounds>()._isLeftBounds = side < 0;
    }

    // Canyon walls and boulders on both sides, warm and chunky, fading into the fog.
    engine::render::MeshData scenery;
    for (int i = 0; i < 28; ++i) {
        const float z = -10 + 10.f * static_cast<float>(i);
        for (float side : {-1.f, 1.f}) {
            const float wob = static_cast<float>((i * 37 + (side > 0 ? 11 : 0)) % 7);
            MK::Append(scenery, MK::RoundedBox({4.5f, 5.0f + wob, 9.0f}, 1.2f, Color::Hex(0xD9825B), 1),
                       MK::Place({side * (12.f + wob * 0.4f), -2.5f + wob * 0.5f, z}));
            MK::Append(scenery, MK::RoundedBox({3.0f, 1.6f, 3.0f}, 0.7f, Color::Hex(0xB8643F), 1),
                       MK::Place({side * (7.5f + wob * 0.3f), -2.8f, z + 4}, {0, wob * 20, 0}));
        }
    }
    MK::Append(scenery, MK::Box({80, 0.2f, length + 80}, Color::Hex(0xE8B07A)), MK::Place({0, -4, length / 2}));
    Prop("Canyon", std::move(scenery), Vec3(0));
}

}  // namespace

void BuildRunPreview(const PreviewOptions& options) {
    swarmline::RunLayers::Define();
    auto& rs = engine::render::RenderSettings::Current();
    rs.skyTop = Color::Hex(0x58B4F0);
    rs.skyHorizon = Color::Hex(0xFBE3C4);
    rs.fogColor = Color::Hex(0xFBE3C4);
    rs.fogStart = 45;
    rs.fogEnd = 110;
    rs.groundHeight = [](Vec3 p) { return std::abs(p.x) < kTrackWidth / 2 ? 0.f : -4.f; };

    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEuler({55, -30, 0});
    sun.Add<engine::render::Light>().intensity = 0.9f;

    BuildTrack(options.trackLength);
    kPointFight.Instantiate();
    GameObject& rig = kCameraRig.Instantiate();

    GameObject& player = kCrowdPlayer.Instantiate();
    auto* crowd = player.GetComponent<swarmline::Crowd>();
    crowd->_targetCountOnStart = options.figures;
    rig.transform().SetPosition(player.transform().Position());

    const float zs[2] = {45, 95};
    for (int i = 0; i < 2; ++i) {
        if (options.enemies[i] <= 0) continue;
        GameObject& enemy = kCrowdEnemy.Instantiate(Vec3(0, 0, zs[i]), engine::Quat(1, 0, 0, 0));
        enemy.GetComponent<swarmline::Crowd>()->_targetCountOnStart = options.enemies[i];
        enemy.transform().SetEuler({0, 180, 0});
    }
}

}  // namespace content::run
