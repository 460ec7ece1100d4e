#include "content/meta/LocationScene.h"

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Props.h"
#include "content/figures/Figures.h"
#include "content/meta/Town.h"
#include "content/meta/WorldMapPanel.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshKit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/kit/Kit.h"
#include "engine/ui/kit/Paint.h"
#include "foundation/panels/UI.h"
#include "foundation/sound/SoundDrivers.h"
#include "foundation/sound/SoundSystem.h"
#include "meta/location/LocationController.h"
#include "meta/location/MetaGame.h"
#include "meta/ship/EnablerSendShip.h"
#include "meta/worldmap/WorldMap.h"

namespace content {
namespace {

namespace kit = engine::ui::kit;
namespace mk = engine::render::MeshKit;
using engine::Color;
using engine::Vec2;
using engine::Vec3;
using swarmline::meta::BuildingComponent;

engine::GameObject& Prop(engine::Transform* parent, const char* name, engine::render::MeshData data, Vec3 at,
                         bool shadow = true) {
    auto& o = engine::GameObject::Create(name, parent);
    o.transform().SetLocalPosition(at);
    auto& r = o.Add<engine::render::MeshRenderer>(engine::render::Mesh::Create(std::move(data)), LitMaterial());
    r.castShadow = shadow;
    return o;
}

// ---- the buildings, each its own silhouette ----

const Color kWall = Color::Hex(0xfff1d6);
const Color kWood = Color::Hex(0xb7793f);
const Color kRoofRed = Color::Hex(0xe4572e);
const Color kRoofBlue = Color::Hex(0x3d7dd8);
const Color kRoofGreen = Color::Hex(0x4caf50);
const Color kStone = Color::Hex(0xc9c2b8);
const Color kDark = Color::Hex(0x5b4636);

/// A gabled roof over a w x d footprint at height y.
engine::render::MeshData Gable(float w, float d, float h, Color c) {
    const std::array<Vec2, 3> tri{Vec2{-w / 2 - 0.3f, 0}, Vec2{w / 2 + 0.3f, 0}, Vec2{0, h}};
    return mk::Extrude(tri, d + 0.6f, c, 0.1f);
}

engine::render::MeshData House(Vec3 size, Color wall, Color roof, float roofH) {
    engine::render::MeshData m = mk::RoundedBox(size, 0.3f, wall);
    mk::Append(m, Gable(size.x, size.z, roofH, roof), mk::Place({0, size.y / 2, 0}));
    mk::Append(m, mk::RoundedBox({1.0f, 1.6f, 0.2f}, 0.1f, kDark),
               mk::Place({0, -size.y / 2 + 0.8f, -size.z / 2 - 0.05f}));
    for (float x : {-size.x / 3, size.x / 3})
        mk::Append(m, mk::RoundedBox({0.8f, 0.8f, 0.15f}, 0.1f, Color::Hex(0x7fd3f5)),
                   mk::Place({x, 0.3f, -size.z / 2 - 0.05f}));
    return m;
}

engine::render::MeshData BuildingMesh(const std::string& name) {
    using engine::render::MeshData;
    if (name == "Cottage") {
        MeshData m = House({4, 3, 3.5f}, kWall, kRoofRed, 2);
        mk::Append(m, mk::RoundedBox({0.6f, 1.6f, 0.6f}, 0.1f, kStone), mk::Place({1.2f, 2.6f, 0.6f}));
        return m;
    }
    if (name == "Bakery") {
        MeshData m = House({4.5f, 3, 4}, Color::Hex(0xffd6a5), Color::Hex(0xa0522d), 2.2f);
        mk::Append(m, mk::Cylinder(0.5f, 2.2f, kStone), mk::Place({-1.3f, 3.4f, 0.8f}));
        mk::Append(m, mk::Sphere(1.0f, Color::Hex(0xe9b872)), mk::Place({2.8f, -0.8f, -1.2f}, {}, {1, 0.6f, 1}));
        return m;
    }
    if (name == "Granary") {
        MeshData m = mk::Cylinder(1.8f, 4.5f, Color::Hex(0xf6d186));
        mk::Append(m, mk::Cone(2.2f, 2.2f, kRoofRed), mk::Place({0, 2.25f, 0}));
        mk::Append(m, mk::RoundedBox({2.5f, 2.5f, 2.5f}, 0.2f, kWood), mk::Place({2.2f, -1.0f, 0}));
        return m;
    }
    if (name == "Smithy") {
        MeshData m = mk::RoundedBox({4.5f, 2.6f, 4}, 0.3f, kStone);
        mk::Append(m, mk::Cone(3.4f, 1.6f, Color::Hex(0x555b6e), 4), mk::Place({0, 1.3f, 0}, {0, 45, 0}));
        mk::Append(m, mk::Cylinder(0.45f, 3.5f, kDark), mk::Place({1.4f, 2.6f, 1.0f}));
        mk::Append(m, mk::RoundedBox({1.2f, 0.7f, 0.6f}, 0.15f, Color::Hex(0x33363f)),
                   mk::Place({-1.2f, -0.9f, -2.5f}));
        return m;
    }
    if (name == "Tavern") {
        MeshData m = House({5, 3.6f, 4}, Color::Hex(0xe8c07d), kRoofGreen, 2.4f);
        mk::Append(m, mk::RoundedBox({5.4f, 0.4f, 4.4f}, 0.15f, kWood), mk::Place({0, 0.2f, 0}));
        mk::Append(m, mk::Cylinder(0.7f, 1.0f, kWood), mk::Place({-2.9f, -1.3f, -1.8f}, {90, 0, 0}));
        return m;
    }
    if (name == "Chapel") {
        MeshData m = House({3.6f, 3.6f, 5}, Color::Hex(0xf7f7f2), kRoofBlue, 2.4f);
        mk::Append(m, mk::RoundedBox({1.6f, 3.2f, 1.6f}, 0.2f, Color::Hex(0xf7f7f2)), mk::Place({0, 3.4f, -1.6f}));
        mk::Append(m, mk::Cone(1.3f, 2.6f, kRoofBlue, 4), mk::Place({0, 5.0f, -1.6f}, {0, 45, 0}));
        return m;
    }
    if (name == "Lighthouse") {
        const std::array<Vec2, 5> profile{Vec2{0, 0}, Vec2{1.8f, 0}, Vec2{1.1f, 7.5f}, Vec2{1.3f, 7.6f}, Vec2{0, 7.6f}};
        MeshData m = mk::Lathe(profile, Color::Hex(0xffffff), 14);
        for (float y : {1.5f, 4.5f})
            mk::Append(m, mk::Cylinder(1.65f - y * 0.075f, 1.2f, kRoofRed, 14), mk::Place({0, y, 0}));
        mk::Append(m, mk::Cylinder(0.9f, 1.0f, Color::Hex(0xffe66d)), mk::Place({0, 8.1f, 0}));
        mk::Append(m, mk::Cone(1.3f, 1.1f, kRoofRed), mk::Place({0, 8.6f, 0}));
        mk::Append(m, MeshData{}, mk::Place({0, -1.5f, 0}));
        return m;
    }
    if (name == "Boathouse") {
        MeshData m = House({5.5f, 2.6f, 4.5f}, Color::Hex(0x8ecae6), Color::Hex(0x023047), 1.6f);
        mk::Append(m, mk::RoundedBox({2.6f, 2.0f, 0.2f}, 0.1f, kWood), mk::Place({0, -0.3f, -2.3f}));
        mk::Append(m, mk::Capsule(0.6f, 3.5f, Color::Hex(0xfb8500)), mk::Place({2.9f, -1.0f, 0.5f}, {90, 0, 0}));
        return m;
    }
    if (name == "Market") {
        MeshData m = mk::RoundedBox({6, 0.5f, 4.5f}, 0.2f, kWood);
        for (int i = 0; i < 3; ++i) {
            const float x = -2 + 2.0f * static_cast<float>(i);
            const Color c = i == 1 ? Color::Hex(0xffffff) : Color::Hex(0xe63946);
            mk::Append(m, mk::Cone(1.3f, 1.2f, c, 8), mk::Place({x, 2.3f, 0}));
            mk::Append(m, mk::Cylinder(0.12f, 2.1f, kDark), mk::Place({x, 1.2f, 0}));
            mk::Append(m, mk::RoundedBox({1.4f, 0.8f, 1.0f}, 0.15f, Color::Hex(0xf4a261)), mk::Place({x, 0.6f, -1.2f}));
        }
        return m;
    }
    if (name == "TownHall") {
        MeshData m = House({7, 4, 4.5f}, Color::Hex(0xf2e8cf), Color::Hex(0x6a4c93), 2.6f);
        for (float x : {-2.6f, -0.9f, 0.9f, 2.6f})
            mk::Append(m, mk::Cylinder(0.3f, 3.6f, Color::Hex(0xffffff)), mk::Place({x, -0.2f, -2.6f}));
        mk::Append(m, mk::Sphere(1.1f, Color::Hex(0xffd166)), mk::Place({0, 4.3f, 0}));
        return m;
    }
    // ClockTower
    MeshData m = mk::RoundedBox({2.8f, 8, 2.8f}, 0.3f, Color::Hex(0xd4a373));
    mk::Append(m, mk::Cone(2.2f, 3.0f, Color::Hex(0x2a9d8f), 4), mk::Place({0, 4, 0}, {0, 45, 0}));
    mk::Append(m, mk::Cylinder(1.0f, 0.2f, Color::Hex(0xffffff), 16), mk::Place({0, 2.3f, -1.45f}, {90, 0, 0}));
    mk::Append(m, mk::RoundedBox({0.15f, 0.8f, 0.1f}, 0.05f, kDark), mk::Place({0, 2.6f, -1.6f}));
    mk::Append(m, mk::RoundedBox({0.6f, 0.15f, 0.1f}, 0.05f, kDark), mk::Place({0.25f, 2.3f, -1.6f}));
    return m;
}

/// Half the height of a building's mesh, so that it stands on the ground.
float StandHeight(const std::string& name) {
    if (name == "Granary") return 2.25f;
    if (name == "Lighthouse") return 0;
    if (name == "Market") return 0.25f;
    if (name == "TownHall") return 2;
    if (name == "ClockTower") return 4;
    if (name == "Tavern" || name == "Chapel") return 1.8f;
    if (name == "Smithy") return 1.3f;
    if (name == "Boathouse") return 1.3f;
    return 1.5f;
}

/// The tutorial's pointing finger over what it highlights.
engine::render::MeshData FingerMesh() {
    engine::render::MeshData finger = mk::Capsule(0.7f, 3.4f, Color::Hex(0xffffff));
    mk::Append(finger, mk::Sphere(1.2f, Color::Hex(0xffe0c2)), mk::Place({0, -1.8f, 0}));
    return finger;
}

struct Plot {
    const char* name;
    Vec3 at;
};

// Around the square, the harbour in front (toward the camera), the lighthouse on the point.
const Plot kPlots[] = {
    {"Cottage", {-9, 0, -6}}, {"Bakery", {-2, 0, -8}},   {"Granary", {6, 0, -7}},      {"Smithy", {13, 0, -4}},
    {"Tavern", {-14, 0, 2}},  {"Chapel", {-6, 0, 6}},    {"Lighthouse", {20, 0, -14}}, {"Boathouse", {-17, 0, -11}},
    {"Market", {4, 0, 2}},    {"TownHall", {-1, 0, 13}}, {"ClockTower", {11, 0, 9}},
};

const Vec3 kShipAt{2, 0, -24};
const Vec3 kGangway{2, 0.5f, -19.5f};

BuildingComponent& MakeBuilding(engine::Transform& town, const Plot& plot) {
    auto& root = engine::GameObject::Create(plot.name, &town);
    root.transform().SetLocalPosition(plot.at);
    root.SetLayer(18);
    auto& b = root.Add<BuildingComponent>();

    // The plot: a sandy pad with corner stakes, shown until the building stands.
    engine::render::MeshData pad = mk::RoundedBox({6, 0.3f, 6}, 0.15f, Color::Hex(0xf2c57c));
    for (float x : {-2.6f, 2.6f})
        for (float z : {-2.6f, 2.6f}) mk::Append(pad, mk::Cylinder(0.15f, 1.0f, kWood), mk::Place({x, 0.5f, z}));
    b._plot = Prop(&root.transform(), "Plot", std::move(pad), {0, 0.15f, 0}, false);
    // A padlock on a plot that no level offers yet.
    engine::render::MeshData padlock = mk::RoundedBox({1.8f, 1.4f, 0.7f}, 0.25f, Color::Hex(0xffb703));
    for (float x : {-0.55f, 0.55f})
        mk::Append(padlock, mk::Cylinder(0.16f, 0.9f, Color::Hex(0xd9dde6), 8), mk::Place({x, 1.1f, 0}));
    mk::Append(padlock, mk::RoundedBox({1.4f, 0.3f, 0.32f}, 0.12f, Color::Hex(0xd9dde6)), mk::Place({0, 1.55f, 0}));
    mk::Append(padlock, mk::Cylinder(0.18f, 0.1f, kDark, 8), mk::Place({0, 0.1f, -0.36f}, {90, 0, 0}));
    auto& lockProp = Prop(&b._plot->transform(), "Lock", std::move(padlock), {0, 1.0f, 0});
    lockProp.transform().SetEuler({-20, 0, 0});
    b._lock = lockProp;

    // The body scales from its foot for the build animation; its shape stands on the ground.
    auto& body = engine::GameObject::Create("Body", &root.transform());
    Prop(&body.transform(), "Shape", BuildingMesh(plot.name), {0, StandHeight(plot.name), 0});
    if (std::string(plot.name) == "Cottage") {
        engine::render::MeshData fence;
        for (int i = 0; i < 6; ++i)
            mk::Append(fence, mk::RoundedBox({0.25f, 1.0f, 0.25f}, 0.08f, Color::Hex(0xffffff)),
                       mk::Place({-3 + 1.2f * static_cast<float>(i), 0.5f, -3.2f}));
        mk::Append(fence, mk::RoundedBox({6.5f, 0.2f, 0.15f}, 0.05f, Color::Hex(0xffffff)),
                   mk::Place({0, 0.7f, -3.2f}));
        Prop(&body.transform(), "Fence", std::move(fence), {0, 0, 0}, false);
    }
    body.SetActive(false);
    b._body = body;

    // The diamond marker floating over the plot: tapped to build.
    engine::render::MeshData gem = mk::Cone(2.0f, 2.2f, Color::Hex(0x4cc9f0), 6);
    mk::Append(gem, mk::Cone(2.0f, 1.3f, Color::Hex(0x90e0ef), 6, 1.1f), mk::Place({0, 0, 0}, {180, 0, 0}));
    auto& marker = Prop(&root.transform(), "Marker", std::move(gem), {0, 7.5f, 0});
    marker.SetTag("Location_UI");
    marker.SetActive(false);
    b._marker = marker;

    // The counter: a dark bar with a turquoise fill above the roof.
    auto& counter = Prop(&root.transform(), "Counter", mk::RoundedBox({4.2f, 1.0f, 0.3f}, 0.4f, Color::Hex(0x2b3150)),
                         {0, 9.5f, 0}, false);
    b._counterFill = Prop(&counter.transform(), "Fill", mk::RoundedBox({3.9f, 0.7f, 0.2f}, 0.3f, Color::Hex(0x2ec4b6)),
                          {0, 0, -0.05f}, false);
    counter.transform().SetEuler({45, 0, 0});
    auto& label = engine::GameObject::Create("Count", &counter.transform());
    label.Add<engine::ui::Canvas>().renderMode = engine::ui::RenderMode::World;
    label.Add<engine::ui::RectTransform>().sizeDelta = {220, 80};
    label.transform().SetLocalPosition({0, 1.5f, -0.2f});
    label.transform().SetLocalScale(Vec3(0.025f));
    auto& count = label.Add<engine::ui::Text>();
    count.fontSize = 64;
    count.color = Color{1, 1, 1, 1};
    count.outlineWidth = 6;
    count.outlineColor = kit::Colors::kInk;
    b._counterText = &count;
    counter.SetActive(false);
    b._counter = counter;

    auto& f = Prop(&root.transform(), "Finger", FingerMesh(), {3.0f, 11.5f, -1.5f}, false);
    f.transform().SetEuler({0, 0, 25});
    f.SetActive(false);
    b._finger = f;

    // From the door down to the quay.
    b.route = {plot.at + Vec3{0, 0, -3.5f}, Vec3{plot.at.x * 0.6f + kGangway.x * 0.4f, 0, -16}, kGangway};
    return b;
}

swarmline::meta::ShipController& MakeShip(engine::Transform& town) {
    auto& root = engine::GameObject::Create(kShipObject, &town);
    root.transform().SetLocalPosition(kShipAt);
    root.SetLayer(18);
    auto& ship = root.Add<swarmline::meta::ShipController>();
    ship.gangway = kGangway;
    auto& hull = engine::GameObject::Create("Hull", &root.transform());
    engine::render::MeshData m = mk::RoundedBox({14, 2.4f, 5}, 1.1f, Color::Hex(0x8d5a2b));
    mk::Append(m, mk::RoundedBox({14.4f, 0.5f, 5.4f}, 0.25f, Color::Hex(0xffffff)), mk::Place({0, 1.2f, 0}));
    mk::Append(m, mk::RoundedBox({3.5f, 1.8f, 3}, 0.3f, Color::Hex(0xf4e1c1)), mk::Place({-4.5f, 2.2f, 0}));
    mk::Append(m, mk::Cylinder(0.25f, 9, kDark), mk::Place({1, 5.5f, 0}));
    const std::array<Vec2, 3> sail{Vec2{0, 0}, Vec2{4.2f, 0}, Vec2{0, 6.5f}};
    mk::Append(m, mk::Extrude(sail, 0.2f, Color::Hex(0xfffcf2)), mk::Place({1.3f, 2.8f, 0}));
    const std::array<Vec2, 3> flag{Vec2{0, 0}, Vec2{1.4f, 0.4f}, Vec2{0, 0.8f}};
    mk::Append(m, mk::Extrude(flag, 0.1f, Color::Hex(0xe63946)), mk::Place({1.2f, 9.6f, 0}));
    hull.transform().SetLocalPosition({0, 0, 0});
    hull.Add<engine::render::MeshRenderer>(engine::render::Mesh::Create(std::move(m)), LitMaterial()).castShadow =
        false;
    ship._hull = hull;
    auto& bar = Prop(&hull.transform(), "Bar", mk::RoundedBox({6.4f, 0.8f, 0.3f}, 0.35f, Color::Hex(0x2b3150)),
                     {0, 12, 0}, false);
    bar.transform().SetEuler({45, 0, 0});
    ship._uiShip = bar;
    ship._barFill = Prop(&bar.transform(), "Fill", mk::RoundedBox({6.0f, 0.55f, 0.2f}, 0.25f, Color::Hex(0xff9f1c)),
                         {0, 0, -0.05f}, false);
    ship._fullMarker = Prop(&hull.transform(), "Full", mk::Sphere(0.9f, Color::Hex(0xffd166)), {0, 14, 0}, false);
    auto& finger = Prop(&root.transform(), "Finger", FingerMesh(), {5.5f, 15.5f, -1.5f}, false);
    finger.transform().SetEuler({0, 0, 25});
    finger.SetActive(false);
    ship._fingerTutorial = finger;
    return ship;
}

void MakeGround(engine::Transform& town) {
    // Sea, a sandy shore, the grass of the island and a stone quay.
    Prop(&town, "Sea", mk::Box({400, 0.2f, 400}, Color::Hex(0x3fa7d6)), {0, -1.6f, 0}, false);
    Prop(&town, "Shore", mk::RoundedBox({60, 1.6f, 48}, 6, Color::Hex(0xf1dca7)), {0, -0.9f, 4}, false);
    Prop(&town, "Grass", mk::RoundedBox({56, 1.0f, 42}, 5, Color::Hex(0x8bc34a)), {0, -0.45f, 6}, false);
    Prop(&town, "Quay", mk::RoundedBox({20, 1.2f, 6}, 0.6f, kStone), {2, -0.5f, -18.5f}, false);
    Prop(&town, "Square", mk::RoundedBox({16, 0.2f, 10}, 1.0f, Color::Hex(0xdcc9a3)), {0, 0.02f, 2}, false);
    // Paths from the square to the quay.
    Prop(&town, "Path", mk::RoundedBox({3, 0.15f, 16}, 0.5f, Color::Hex(0xdcc9a3)), {2, 0.01f, -10}, false);
    // Trees and rocks along the edges.
    int i = 0;
    for (Vec3 p : {Vec3{-24, 0, 10}, Vec3{-22, 0, 18}, Vec3{22, 0, 18}, Vec3{24, 0, 4}, Vec3{-24, 0, -4},
                   Vec3{18, 0, 22}, Vec3{-10, 0, 22}, Vec3{7, 0, 23}, Vec3{-18, 0, 24}, Vec3{25, 0, -3}}) {
        engine::render::MeshData tree = mk::Cylinder(0.4f, 2.4f, kWood);
        mk::Append(tree, mk::Sphere(1.8f, Color::Hex(i % 2 ? 0x2d6a4f : 0x40916c)), mk::Place({0, 2.4f, 0}));
        mk::Append(tree, mk::Sphere(1.3f, Color::Hex(0x52b788)), mk::Place({0.6f, 3.4f, 0.3f}));
        Prop(&town, "Tree", std::move(tree), p + Vec3{0, 1.2f, 0});
        ++i;
    }
    for (Vec3 p : {Vec3{-28, 0, -8}, Vec3{28, 0, 10}, Vec3{-6, 0, -20}}) {
        Prop(&town, "Rock", mk::Sphere(1.6f, Color::Hex(0x9c9c9c), 8, 5), p, false);
    }
}

void MakeDecor(engine::Transform& town, swarmline::meta::PedestrianPool& pool) {
    // Sheep in the meadow, gulls over the harbour, lone townsfolk on the square.
    engine::render::MeshData sheep = mk::Sphere(1.0f, Color::Hex(0xffffff), 10, 6);
    mk::Append(sheep, mk::Sphere(0.5f, Color::Hex(0x333333)), mk::Place({0, 0.3f, 1.0f}));
    for (int i = 0; i < 4; ++i) {
        auto& s = Prop(&town, "Sheep", sheep, {-18.f + static_cast<float>(i) * 2, 1, 16}, true);
        auto& w = s.Add<swarmline::meta::Wanderer>();
        w.centre = {-16, 1, 16};
        w.halfSize = {5, 4};
        w.speed = 1;
        w.squash = 0.05f;
    }
    engine::render::MeshData gull = mk::Sphere(0.4f, Color::Hex(0xffffff));
    const std::array<Vec2, 3> wing{Vec2{0, 0}, Vec2{1.4f, 0.3f}, Vec2{0, 0.5f}};
    mk::Append(gull, mk::Extrude(wing, 0.1f, Color::Hex(0xf0f0f0)), mk::Place({0, 0, 0}, {90, 0, 0}));
    mk::Append(gull, mk::Extrude(wing, 0.1f, Color::Hex(0xf0f0f0)), mk::Place({0, 0, 0}, {90, 180, 0}));
    for (int i = 0; i < 3; ++i) {
        auto& g = Prop(&town, "Bird", gull, {static_cast<float>(i) * 5 - 5, 8, -20}, false);
        auto& w = g.Add<swarmline::meta::Wanderer>();
        w.centre = {0, 6, -22};
        w.halfSize = {14, 5};
        w.speed = 3;
        w.hover = 2;
    }
    // Townsfolk strolling round the square and along the quay.
    auto& square = engine::GameObject::Create("SquarePatrol", &town);
    auto& loop = square.Add<swarmline::meta::Patrol>();
    loop.route = {{-8, 0, -3}, {8, 0, -3}, {8, 0, 7}, {-8, 0, 7}};
    loop.color = Color::Hex(0xffd8c8);
    auto& quay = engine::GameObject::Create("QuayPatrol", &town);
    auto& walk = quay.Add<swarmline::meta::Patrol>();
    walk.route = {{-7, 0, -16.5f}, {11, 0, -16.5f}};
    walk.count = 3;
    walk.color = Color::Hex(0xe4f4ff);
    for (int i = 0; i < 5; ++i) {
        auto& p = pool.CreateFigure(town, "Townsfolk", Color::Hex(0xfff0c8));
        p.transform().SetLocalPosition({static_cast<float>(i) * 2 - 4, 0, 2});
        swarmline::meta::PedestrianPool::Run(p);
        auto& w = p.Add<swarmline::meta::Wanderer>();
        w.centre = {0, 0, 2};
        w.halfSize = {7, 4};
        w.speed = 3;
        w.pause = 3.5f;
        w.pauseSpread = 0.5f;
    }
}

engine::render::MeshData WalkerMesh() {
    // A toy figure: big head, body, little legs; about 1.6 units tall.
    engine::render::MeshData m = mk::Capsule(0.45f, 1.2f, Color::Hex(0x2ec4b6), 8, 2);
    mk::Append(m, mk::Sphere(0.45f, Color::Hex(0xffd6a5), 8, 5), mk::Place({0, 1.1f, 0}));
    for (float x : {-0.2f, 0.2f})
        mk::Append(m, mk::Capsule(0.15f, 0.6f, Color::Hex(0x264653), 6, 1), mk::Place({x, -0.35f, 0}));
    mk::Append(m, engine::render::MeshData{}, mk::Place({0, 0.6f, 0}));
    return m;
}

}  // namespace

void BuildLocationScene() {
    auto& rs = engine::render::RenderSettings::Current();
    rs = {};
    rs.skyTop = Color::Hex(0x5ab8f0);
    rs.skyHorizon = Color::Hex(0xd8f1ff);
    rs.fogStart = 140;
    rs.fogEnd = 260;
    rs.groundHeight = [](Vec3) { return 0.02f; };

    auto& sun = engine::GameObject::Create("Sun").Add<engine::render::Light>();

    auto& town = engine::GameObject::Create("Town");
    auto& poolObject = engine::GameObject::Create("PedestrianPool", &town.transform());
    auto& pool = poolObject.Add<swarmline::meta::PedestrianPool>();
    pool.mesh = engine::render::Mesh::Create(WalkerMesh());
    pool.material = LitMaterial();
    pool.meshes = figures::PlayerMeshes();
    pool.figureScale = 2.2f / figures::kHeight;  // big enough to read at the town's zoom

    MakeGround(town.transform());
    std::vector<BuildingComponent*> buildings;
    for (const Plot& p : kPlots) buildings.push_back(&MakeBuilding(town.transform(), p));
    buildings[1]->_isTutorial = true;  // the bakery
    auto& ship = MakeShip(town.transform());
    MakeDecor(town.transform(), pool);

    // The location's controller holds the camera rig; the time away is credited as the scene wakes.
    auto& controllerObject = engine::GameObject::Create("LocationController");
    controllerObject.SetActive(false);
    auto& managerObject = engine::GameObject::Create("LocationManager");
    managerObject.SetActive(false);
    managerObject.Add<swarmline::meta::LocationManager>()._locations = &HarbourTown();
    managerObject.SetActive(true);

    // The camera rig: pans over the ground, the camera looks down on it from the harbour side.
    auto& rig = engine::GameObject::Create("CameraRig", &controllerObject.transform());
    auto& camObject = engine::GameObject::Create("Main Camera", &rig.transform());
    camObject.SetTag("MainCamera");
    auto& camera = camObject.Add<engine::render::Camera>();
    camera.orthographic = true;
    camera.nearClipPlane = 1;
    camera.farClipPlane = 500;
    camObject.transform().SetLocalPosition({0, 70, -70});
    camObject.transform().SetEuler({45, 0, 0});
    auto& cam = rig.Add<swarmline::meta::CameraControllerMetaGame>();
    cam._camera = &camera;
    // The tutorial camera: the same view, drawing only the highlighted object over the veil.
    auto& tutorialObject = engine::GameObject::Create("TutorialCamera", &camObject.transform());
    auto& tutorialCamera = tutorialObject.Add<engine::render::Camera>();
    tutorialCamera.orthographic = true;
    tutorialCamera.nearClipPlane = camera.nearClipPlane;
    tutorialCamera.farClipPlane = camera.farClipPlane;
    tutorialCamera.clearFlags = engine::render::ClearFlags::DepthOnly;
    tutorialCamera.cullingMask = 1u << swarmline::meta::CameraControllerMetaGame::kLayerTutorial;
    tutorialCamera.depth = 1;
    tutorialObject.SetActive(false);
    cam._cameraTutorial = &tutorialCamera;
    static auto veilMaterial =
        engine::render::Material::Create(engine::render::MaterialKind::Transparent, Color{1, 1, 1, 1});
    auto& veil = engine::GameObject::Create("Veil", &camObject.transform());
    veil.transform().SetLocalPosition({0, 0, 3});
    veil.SetLayer(swarmline::meta::CameraControllerMetaGame::kLayerLocation);
    auto& veilRenderer = veil.Add<engine::render::MeshRenderer>(
        engine::render::Mesh::Create(mk::Box({400, 400, 0.01f}, Color{1, 1, 1, 1})), veilMaterial);
    veilRenderer.castShadow = false;
    veil.SetActive(false);
    cam._veil = &veilRenderer;
    cam._startPossition = {0, 0, -2};
    cam._limitMin = {-22, -20};
    cam._limitMax = {22, 20};

    // The screen: the location's HUD as panel LOCATION, the world map as panel WORLD_MAP.
    engine::GameObject& screen = kit::MakeScreen("LocationScreen");
    engine::GameObject& canvas = screen.transform().Parent()->gameObject();
    auto& hud = engine::GameObject::Create("LocationHud", &screen.transform());
    hud.Add<engine::ui::RectTransform>().Stretch();
    hud.Add<swarmline::SimplePanel>().id = swarmline::LOCATION;

    auto& hubObject = engine::GameObject::Create("MetaGameController");
    // The source of the running walkers' loop.
    auto& runSource = hubObject.Add<engine::AudioSource>();
    hubObject.Add<swarmline::sound::AudioSourceComponent>()._audioSource = &runSource;
    auto& hub = hubObject.Add<swarmline::meta::MetaGameController>();
    // The harbour's ambience: its own source, so the walkers' loop never cuts it off.
    auto& ambience = engine::GameObject::Create("LocationAmbience");
    auto& ambienceSource = ambience.Add<engine::AudioSource>();
    auto& ambienceComponent = ambience.Add<swarmline::sound::AudioSourceComponent>();
    ambienceComponent._audioSource = &ambienceSource;
    ambience.Add<swarmline::sound::LocationSoundAmbient>()._audioSource = &ambienceComponent;
    hub.buildings = buildings;
    hub.ship = &ship;
    hub.pool = &pool;
    hub.cameraController = &cam;

    auto& diamonds = kit::MakeAmount(hud.transform(), kit::Icon::Diamond, "0", {{1, 1}, {-40, -60}, {300, 110}});
    hub._diamondText = diamonds.GetComponentInChildren<engine::ui::Text>();
    hub._buttonBack = &kit::MakeButton(hud.transform(), "BACK", kit::Tone::Blue, {{0, 1}, {40, -50}, {240, 130}});
    auto& back = hub._buttonBack->gameObject().Add<swarmline::meta::BackMetaGame>();
    hub._buttonBack->onClick.Add(&back, &swarmline::meta::BackMetaGame::OnClick);
    auto& backFinger =
        kit::MakeLabel(hud.transform(), "< TAP", 64, {{0, 1}, {300, -70}, {260, 90}}, Color::Hex(0xffd166));
    backFinger.gameObject().SetActive(false);
    back._tutorialFinger = backFinger.gameObject();
    hub._buttonMap = &kit::MakeButton(hud.transform(), "MAP", kit::Tone::Purple, {{0, 0}, {40, 250}, {240, 160}});
    // The map opens from the second ship on; its pin shows when it does.
    auto& mapPin = hub._buttonMap->gameObject().GetComponentInChildren<engine::ui::Text>()->gameObject();
    auto& pinObject = engine::GameObject::Create("Pin", &mapPin.transform().Parent()->gameObject().transform());
    auto& pinRect = pinObject.Add<engine::ui::RectTransform>();
    pinRect.anchorMin = pinRect.anchorMax = {1, 1};
    pinRect.sizeDelta = {80, 80};
    pinRect.anchoredPosition = {-10, -6};
    auto& pin = pinObject.Add<engine::ui::Image>();
    pin.sprite = PinSprite();
    pin.preserveAspect = true;
    pin.raycastTarget = false;
    auto& mapButton = hub._buttonMap->gameObject();
    mapButton.SetActive(false);
    mapButton.Add<swarmline::meta::EnablerSendShip>()._icon = &pin;
    mapButton.SetActive(true);

    // The ship's bar along the top.
    auto& shipBar = engine::GameObject::Create("ShipBar", &hud.transform());
    auto& sb = shipBar.Add<engine::ui::RectTransform>();
    sb.anchorMin = sb.anchorMax = {0.5f, 1};
    sb.anchoredPosition = {0, -230};
    sb.sizeDelta = {560, 64};
    shipBar.Add<engine::ui::Image>().color = Color::Hex(0x2b3150);
    auto& shipFill = engine::GameObject::Create("Fill", &shipBar.transform());
    shipFill.Add<engine::ui::RectTransform>().Stretch(engine::Vec4{8});
    auto& sfi = shipFill.Add<engine::ui::Image>();
    sfi.color = Color::Hex(0xff9f1c);
    sfi.type = engine::ui::ImageType::Filled;
    sfi.fillAmount = 0;
    hub._progressBarLocation = &sfi;
    hub._shipText = &kit::MakeLabel(shipBar.transform(), "SHIP 0%", 40, {{0.5f, 0.5f}, {0, 0}, {400, 60}});

    auto& build = kit::MakeButton(hud.transform(), "BUILD", kit::Tone::Green, {{0.5f, 0}, {120, 250}, {560, 180}});
    hub._buttonBuild = &build;
    hub._buildText = build.gameObject().GetComponentInChildren<engine::ui::Text>();
    hub._buttonAttack =
        &kit::MakeButton(hud.transform(), "ATTACK!", kit::Tone::Red, {{0.5f, 0}, {120, 250}, {560, 180}});
    hub._buttonAttack->gameObject().SetActive(false);

    // The tutorial's dimmer lies over the buttons; the tutorial's taps go to the town beneath it.
    // The town beneath is darkened by the camera's veil; this layer only keeps taps off the buttons.
    auto& dim = FullScreenImage(hud.transform(), "Dimmer", Color{0, 0, 0, 0});
    hub._fadeImage = dim.GetComponent<engine::ui::Image>();
    dim.SetActive(false);
    hub._tutorialText = &kit::MakeLabel(hud.transform(), "", 64, {{0.5f, 1}, {0, -380}, {1000, 120}});

    hub._panelWonSquad = &MakeSquadWonPanel(hud.transform());
    auto& map = MakeWorldMap(screen.transform());

    // The build model, and the controller that creates it and leads into and out of the scene.
    auto& locationObject = engine::GameObject::Create("Location");
    auto& location = locationObject.Add<swarmline::meta::LocationComponent>();
    location._buildingComponents = &hub;
    location._buildButton = &hub;
    location._canvas = hud;
    location._light = &sun;
    hub.locationComponent = &location;
    auto& controller = controllerObject.Add<swarmline::meta::LocationController>();
    // The town's own light from the sky; the map's look is white.
    controller.AMBIENT_SKY_COLOR = rs.ambient;
    controller._backButton = hub._buttonBack->gameObject();
    controller._location = &HarbourTown();
    controller._locationComponent = &location;
    controller._mainCamera = &camera;
    hub.locationController = &controller;
    controllerObject.SetActive(true);

    auto& ui = canvas.Add<swarmline::UI>();
    ui.initPanelId = swarmline::LOCATION;
    ui.canvasPanels = {engine::Ref<engine::GameObject>(hud), engine::Ref<engine::GameObject>(map.gameObject())};
}

}  // namespace content
