/*
 * Builds the town scene in code: ground, ship, eleven buildings, strolling figures, camera rig and
 * interface, all connected to the controllers that run them. BuildLocationScene drives the work,
 * and its helpers return the object or component that a later step needs; the ship comes before
 * the buildings because their walking routes start at its gangways. Several objects are created
 * inactive, given their references and only then switched on, so that their components wake with
 * their fields set. Names carry meaning: animation clips reach children such as Body, Float and
 * Hull by name, and a plot's name selects its mesh and height.
 */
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
#include "content/screens/ScreenArt.h"
#include "content/screens/Widgets.h"
#include "content/store/StoreScreens.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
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
#include "foundation/ads/RewardedAdsAbilityControl.h"
#include "foundation/panels/UI.h"
#include "foundation/sound/SoundDrivers.h"
#include "foundation/sound/SoundSystem.h"
#include "meta/buildings/BuildButtonComponent.h"
#include "meta/buildings/BuildingController.h"
#include "meta/buildings/WorldBuildingUI.h"
#include "meta/camera/CameraControllerMetaGame.h"
#include "meta/location/LocationController.h"
#include "meta/location/MetaGame.h"
#include "meta/pedestrians/Patrol.h"
#include "meta/pedestrians/Pedestrian.h"
#include "meta/pedestrians/Wanderers.h"
#include "meta/ship/EnablerSendShip.h"
#include "meta/ship/ShipController.h"
#include "meta/worldmap/WorldMap.h"
#include "run/human/HumanMeshAnimator.h"
#include "screens/debug/DebugActions.h"

namespace content {
namespace {

namespace kit = engine::ui::kit;
namespace mk = engine::render::MeshKit;
using engine::Color;
using engine::Vec2;
using engine::Vec3;
using swarmline::meta::BuildingComponent;
using swarmline::meta::MetaGameController;

// Creates a mesh object at a position local to its parent. The colours are part of the mesh data,
// which lets the props share one LitMaterial; anything that needs a material of its own replaces
// it afterwards, as the sail does. The data is taken by value: a caller moves it in when done with
// it, or passes a copy to use the same shape again.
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
    // The triangle stands on y = 0, so the caller places it at the top of the walls. It is 0.3
    // wider than the footprint on each side and 0.6 deeper in all, which makes the eaves: a 4-wide
    // house gets a roof from -2.3 to 2.3.
    const std::array<Vec2, 3> tri{Vec2{-w / 2 - 0.3f, 0}, Vec2{w / 2 + 0.3f, 0}, Vec2{0, h}};
    return mk::Extrude(tri, d + 0.6f, c, 0.1f);
}

// The house is centred on the middle of its walls, not on its foot: the walls run from -size.y / 2
// to size.y / 2 and the roof starts above that. The door and windows go on the -z side, which
// faces the camera. StandHeight later lifts the whole by half the wall height.
engine::render::MeshData House(Vec3 size, Color wall, Color roof, float roofH) {
    engine::render::MeshData m = mk::RoundedBox(size, 0.3f, wall);
    mk::Append(m, Gable(size.x, size.z, roofH, roof), mk::Place({0, size.y / 2, 0}));
    // The door is 1.6 high, so a centre 0.8 above the foot of the wall puts its lower edge on the
    // ground for a house of any height.
    mk::Append(m, mk::RoundedBox({1.0f, 1.6f, 0.2f}, 0.1f, kDark),
               mk::Place({0, -size.y / 2 + 0.8f, -size.z / 2 - 0.05f}));
    for (float x : {-size.x / 3, size.x / 3})
        mk::Append(m, mk::RoundedBox({0.8f, 0.8f, 0.15f}, 0.1f, Color::Hex(0x7fd3f5)),
                   mk::Place({x, 0.3f, -size.z / 2 - 0.05f}));
    return m;
}

// Picks the shape by the plot's name; a name that matches none of the tests gets the clock tower.
// Except for the lighthouse, each shape is centred on its main body, so a new building needs an
// entry in StandHeight as well unless its body is 3 high.
engine::render::MeshData BuildingMesh(const std::string& name) {
    using engine::render::MeshData;
    if (name == "Cottage") {
        MeshData m = House({4, 3, 3.5f}, kWall, kRoofRed, 2);
        // The chimney runs from y = 1.8 to 3.4. At x = 1.2 the roof surface is at about 2.5, so
        // the lower part is buried in the roof and the upper part stands clear, just under the
        // ridge at 3.5.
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
        // The shed shares the silo's ground line: its centre at -1.0 less half its height of 2.5
        // gives -2.25, which is also the foot of the 4.5-high cylinder.
        mk::Append(m, mk::RoundedBox({2.5f, 2.5f, 2.5f}, 0.2f, kWood), mk::Place({2.2f, -1.0f, 0}));
        return m;
    }
    if (name == "Smithy") {
        MeshData m = mk::RoundedBox({4.5f, 2.6f, 4}, 0.3f, kStone);
        // A cone with four sides is a pyramid whose corners lie on its radius, so a 45 degree turn
        // brings its sides parallel to the walls. They then lie 3.4 * 0.707 = 2.4 from the middle,
        // a little beyond the walls at 2.25 and 2.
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
        // The steeple stacks on numbers that depend on each other: the tower, 3.2 high around y =
        // 3.4, starts at the wall top of 1.8 and ends at 5.0, where the spire is placed. A change
        // to the tower's height has to move the spire too.
        mk::Append(m, mk::RoundedBox({1.6f, 3.2f, 1.6f}, 0.2f, Color::Hex(0xf7f7f2)), mk::Place({0, 3.4f, -1.6f}));
        mk::Append(m, mk::Cone(1.3f, 2.6f, kRoofBlue, 4), mk::Place({0, 5.0f, -1.6f}, {0, 45, 0}));
        return m;
    }
    if (name == "Lighthouse") {
        // Pairs of radius and height, turned round the vertical axis. The profile starts at height
        // 0, so this shape stands on its own foot and StandHeight returns 0 for it.
        const std::array<Vec2, 5> profile{Vec2{0, 0}, Vec2{1.8f, 0}, Vec2{1.1f, 7.5f}, Vec2{1.3f, 7.6f}, Vec2{0, 7.6f}};
        MeshData m = mk::Lathe(profile, Color::Hex(0xffffff), 14);
        for (float y : {1.5f, 4.5f})
            mk::Append(m, mk::Cylinder(1.65f - y * 0.075f, 1.2f, kRoofRed, 14), mk::Place({0, y, 0}));
        // The lamp fills the space between the gallery and the cap: 1.0 high around 8.1, it runs
        // from the tower's top at 7.6 to 8.6, where the cap begins.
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
        // Three stalls at x = -2, 0 and 2, the middle one white. Heights count from the middle of
        // the 0.5-high floor: a pole runs from 0.15, inside the floor, to 2.25, just under its
        // canopy at 2.3.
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
        // The columns stand free in front of the wall, whose face is at z = -2.25. Being 3.6 high
        // around y = -0.2, they reach down to -2, the foot of the 4-high hall.
        for (float x : {-2.6f, -0.9f, 0.9f, 2.6f})
            mk::Append(m, mk::Cylinder(0.3f, 3.6f, Color::Hex(0xffffff)), mk::Place({x, -0.2f, -2.6f}));
        mk::Append(m, mk::Sphere(1.1f, Color::Hex(0xffd166)), mk::Place({0, 4.3f, 0}));
        return m;
    }
    // ClockTower
    MeshData m = mk::RoundedBox({2.8f, 8, 2.8f}, 0.3f, Color::Hex(0xd4a373));
    mk::Append(m, mk::Cone(2.2f, 3.0f, Color::Hex(0x2a9d8f), 4), mk::Place({0, 4, 0}, {0, 45, 0}));
    mk::Append(m, mk::Cylinder(1.0f, 0.2f, Color::Hex(0xffffff), 16), mk::Place({0, 2.3f, -1.45f}, {90, 0, 0}));
    // The hands lie at z = -1.6, in front of the dial's face at -1.55, so the dial does not hide
    // them. Both start near the dial's centre at y = 2.3, one going up and one to the right.
    mk::Append(m, mk::RoundedBox({0.15f, 0.8f, 0.1f}, 0.05f, kDark), mk::Place({0, 2.6f, -1.6f}));
    mk::Append(m, mk::RoundedBox({0.6f, 0.15f, 0.1f}, 0.05f, kDark), mk::Place({0.25f, 2.3f, -1.6f}));
    return m;
}

/// Half the height of a building's mesh, so that it stands on the ground.
float StandHeight(const std::string& name) {
    // These figures are half the height of the main body without its roof, and have to follow the
    // sizes in BuildingMesh. The market counts its floor slab: 0.5 / 2 = 0.25. The default of 1.5
    // suits the cottage and the bakery, whose walls are 3 high.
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
    // The ball sits at the capsule's lower end, so the finger points down; whoever places it puts
    // it above its target.
    engine::render::MeshData finger = mk::Capsule(0.7f, 3.4f, Color::Hex(0xffffff));
    mk::Append(finger, mk::Sphere(1.2f, Color::Hex(0xffe0c2)), mk::Place({0, -1.8f, 0}));
    return finger;
}

// The finger starts hidden and is returned so that the caller can give it to the component that
// shows it. It casts no shadow, since it is a sign and not a thing in the town.
engine::GameObject& Finger(engine::Transform& parent, Vec3 at) {
    auto& f = Prop(&parent, "Finger", FingerMesh(), at, false);
    f.transform().SetEuler({0, 0, 25});
    f.SetActive(false);
    return f;
}

/// A label drawn in the world, facing the camera's tilt, over whatever lies behind it.
engine::ui::Text& WorldLabel(engine::Transform& parent, const char* name, const std::string& text, Vec3 at,
                             float size = 64, Color color = Color{1, 1, 1, 1}, Color outline = kit::Colors::kInk) {
    auto& label = engine::GameObject::Create(name, &parent);
    label.Add<engine::ui::Canvas>().renderMode = engine::ui::RenderMode::World;
    label.Add<engine::ui::RectTransform>().sizeDelta = {260, 90};
    label.transform().SetLocalPosition(at);
    // One canvas unit becomes 0.025 world units, so the 260 by 90 box covers 6.5 by 2.25 in the
    // town. A font size here is in canvas units and shrinks along with it.
    label.transform().SetLocalScale(Vec3(0.025f));
    auto& t = label.Add<engine::ui::Text>();
    t.SetText(text);
    t.fontSize = size;
    t.color = color;
    t.outlineWidth = 6;
    t.outlineColor = outline;
    return t;
}

engine::GameObject& Point(engine::Transform& parent, const char* name, Vec3 world) {
    auto& p = engine::GameObject::Create(name, &parent);
    // Takes a world position, unlike Prop, whose position is local. The parent must already be in
    // its place: moving it afterwards would carry the point along.
    p.transform().SetPosition(world);
    return p;
}

void Pickable(engine::GameObject& o, Vec3 size, Vec3 center) {
    o.Add<engine::BoxCollider>(engine::BoxShape{.size = size, .center = center});
}

// The name does three jobs: it names the building's object, selects the mesh and selects the stand
// height. The position is used both as local to the town and as a world position for the route,
// which agree only while the town object stays at the origin.
struct Plot {
    const char* name;
    Vec3 at;
};

// Around the square, the harbour in front (toward the camera), the lighthouse on the point. Boathouse to
// lighthouse, every plot shows whole in the first view, which frames the bakery.
const Plot kPlots[] = {
    {"Cottage", {-9, 0, -6}}, {"Bakery", {-2, 0, -8}},   {"Granary", {6, 0, -7}},      {"Smithy", {13, 0, -4}},
    {"Tavern", {-14, 0, 2}},  {"Chapel", {-6, 0, 6}},    {"Lighthouse", {17, 0, -14}}, {"Boathouse", {-17, 0, -11}},
    {"Market", {4, 0, 2}},    {"TownHall", {-1, 0, 13}}, {"ClockTower", {11, 0, 9}},
};

// The ship lies along the quay, and the gangways are 3 to either side of its middle. Their z of
// -19.5 is on the quay, which spans -21.5 to -15.5. MakeShip uses the ship's position as local to
// the town and the gangways as world positions, so the town has to stay at the origin.
const Vec3 kShipAt{2, 0, -24};
const Vec3 kGangwayLeft{-1, 0.5f, -19.5f};
const Vec3 kGangwayRight{5, 0.5f, -19.5f};

/// The place holder's look per state: a grey locked plot, a sunny sand plot on offer, a paved foundation.
struct PlotMaterials {
    std::shared_ptr<engine::render::Material> inactive, active, open;
};
const PlotMaterials& PlotLook() {
    // Made once and shared by the plots. Editing one of these materials would recolour every plot
    // that uses it; a single plot changes its look by being given another of the three.
    static const PlotMaterials m{
        engine::render::Material::Create(engine::render::MaterialKind::Lit, Color::Hex(0xb9b4ac)),
        engine::render::Material::Create(engine::render::MaterialKind::Lit, Color::Hex(0xffd89a)),
        engine::render::Material::Create(engine::render::MaterialKind::Lit, Color::Hex(0xd8cfc2))};
    return m;
}

/// The building's animator: hidden until built, a squash-and-stretch rise at the build, a hop when it
/// releases its walkers.
std::shared_ptr<engine::AnimatorController> BuildingAnimations() {
    // One controller serves all the buildings. Its clips move the child called Body, found below
    // the object that holds the Animator, so MakeBuilding has to keep that name and that level.
    static const auto controller = [] {
        using engine::Curve;
        auto hidden = std::make_shared<engine::AnimationClip>("Hidden", true);
        // The scale is tiny rather than zero, because a zero scale leaves a transform that cannot
        // be inverted. MakeBuilding gives the body the same value at the start.
        hidden->BindScale("Body", Curve::Constant(0.001f), Curve::Constant(0.001f), Curve::Constant(0.001f));
        auto standing = std::make_shared<engine::AnimationClip>("Standing", true);
        standing->BindScale("Body", Curve::Constant(1), Curve::Constant(1), Curve::Constant(1));
        auto rise = std::make_shared<engine::AnimationClip>("Build", false);
        // Width and height move against each other, which gives the impression of a soft mass. At
        // 0.25 s the body is 1.2 wide and 0.8 tall, at 0.42 s it is 0.9 wide and 1.12 tall, and by
        // 0.6 s both are back at 1. Depth follows width.
        const Curve wide{{0, 0.01f}, {0.25f, 1.2f}, {0.42f, 0.9f}, {0.6f, 1}};
        const Curve tall{{0, 0.01f}, {0.25f, 0.8f}, {0.42f, 1.12f}, {0.6f, 1}};
        rise->BindScale("Body", wide, tall, wide);
        auto spawn = std::make_shared<engine::AnimationClip>("Spawn", false);
        // Both curves begin and end at 1, the standing scale, so the hop joins Standing without a
        // jump at either end.
        const Curve squashW{{0, 1}, {0.1f, 1.08f}, {0.25f, 0.97f}, {0.4f, 1}};
        const Curve squashH{{0, 1}, {0.1f, 0.9f}, {0.25f, 1.05f}, {0.4f, 1}};
        spawn->BindScale("Body", squashW, squashH, squashW);
        auto c = std::make_shared<engine::AnimatorController>("Building");
        auto& layer = c->AddLayer("Base");
        layer.AddState("Hidden", hidden);
        layer.AddState("Standing", standing);
        layer.AddState("Build", rise);
        layer.AddState("Spawn", spawn);
        for (const char* t : {"Hide", "Build", "Ready", "Spawn"})
            c->AddParameter(t, engine::AnimatorParameterType::Trigger);
        // A look asked for while it already shows is taken all the same, so the trigger is not left
        // waiting to undo the next look.
        layer.AddAnyStateTransition("Hidden").When("Hide").ToSelf();
        layer.AddAnyStateTransition("Build").When("Build");
        layer.AddAnyStateTransition("Standing").When("Ready").ToSelf();
        // A hop starts only from Standing or from a hop already under way, so a hidden or rising
        // building does not take one. The transition to itself restarts the hop when walkers leave
        // in quick succession.
        layer.AddTransition("Standing", "Spawn").When("Spawn");
        layer.AddTransition("Spawn", "Spawn").When("Spawn").ToSelf();
        // Both one-shot clips return to Standing once they have played through, with no trigger
        // needed.
        layer.AddTransition("Build", "Standing").ExitTime(1);
        layer.AddTransition("Spawn", "Standing").ExitTime(1);
        return c;
    }();
    return controller;
}

/// An image's alpha as an animated value.
void SetImageAlpha(engine::GameObject& o, float a) {
    // Used as the setter of the animated alpha tracks below. An object without an Image is left
    // alone.
    if (auto* image = o.GetComponent<engine::ui::Image>()) image->color.a = a;
}

/// The counter over a building: it floats while the building may send, and sinks and shrinks a little
/// while the ship can take nobody.
std::shared_ptr<engine::AnimatorController> CounterAnimations() {
    // The clips move the child Float and not the counter itself, so the counter's own place above
    // the roof, at 9.5, is left to MakeBuilding. The sway can then be changed without regard to
    // that height.
    static const auto controller = [] {
        using engine::Curve;
        auto play = std::make_shared<engine::AnimationClip>("Play", true);
        play->BindPosition("Float", Curve::Constant(0), Curve{{0, 0}, {0.8f, 0.45f}, {1.6f, 0}}, Curve::Constant(0));
        play->BindScale("Float", Curve{{0, 1}, {0.8f, 1.05f}, {1.6f, 1}}, Curve{{0, 1}, {0.8f, 1.05f}, {1.6f, 1}},
                        Curve::Constant(1));
        // Played once, from 0.3 above the rest height down to 0.3 below it, while the scale falls
        // from 1.05 to 0.88. No timed transition leads out, so the counter stays in this state
        // until Play is triggered.
        auto inactive = std::make_shared<engine::AnimationClip>("Inactive", false);
        inactive->BindPosition("Float", Curve::Constant(0), Curve{{0, 0.3f}, {0.35f, -0.3f}}, Curve::Constant(0));
        inactive->BindScale("Float", Curve{{0, 1.05f}, {0.35f, 0.88f}}, Curve{{0, 1.05f}, {0.35f, 0.88f}},
                            Curve::Constant(1));
        auto c = std::make_shared<engine::AnimatorController>("BuildingCounter");
        auto& layer = c->AddLayer("Base");
        layer.AddState("Play", play);
        layer.AddState("Inactive", inactive);
        for (const char* t : {"Inactive", "Play"}) c->AddParameter(t, engine::AnimatorParameterType::Trigger);
        // Either look can be asked for at any point of the other one's movement. The short
        // cross-fade covers the jump between the two poses.
        layer.AddAnyStateTransition("Inactive").When("Inactive").CrossFade(0.15f);
        layer.AddAnyStateTransition("Play").When("Play").CrossFade(0.15f);
        return c;
    }();
    return controller;
}

/// A slanted band of light with soft edges, for a shine across a button.
engine::ui::Sprite ShineSprite() {
    return screens::PaintedSprite(
        64, 128,
        [](Vec2 p) {
            // The band's middle moves 0.3 sideways per unit of height: x is 12.8 at the bottom, 32
            // halfway up and 51.2 at the top. The value is 0 on that line and 1 at 14 units from
            // it, where the light has faded out.
            const float band = std::abs((p.x - 32) - (p.y - 64) * 0.3f) / 14;
            // Fades the lower and upper 24 units, so the band has no cut edge: at y = 12 it has
            // half its strength, from 24 inwards all of it.
            const float ends = std::clamp(std::min(p.y, 128 - p.y) / 24, 0.f, 1.f);
            return Color{1, 1, 1, std::clamp(1 - band, 0.f, 1.f) * ends};
        },
        "button_shine");
}

/// A shine that sweeps across a button now and then.
std::shared_ptr<engine::AnimatorController> ShineAnimations(float halfWidth) {
    using engine::Curve;
    auto shift = [](engine::GameObject& o, float x) {
        if (auto* rect = o.GetComponent<engine::ui::RectTransform>()) rect->anchoredPosition.x = x;
    };
    auto sweep = std::make_shared<engine::AnimationClip>("Sweep", true);
    // The crossing takes 0.6 s, then the band waits on the far side until 2.2 s, when the loop
    // puts it back at the start. The alpha track is 0 from 0.6 s on, so neither the wait nor the
    // jump back can be seen.
    sweep->BindFloat("", "Shift", Curve{{0, -halfWidth}, {0.6f, halfWidth}, {2.2f, halfWidth}}, shift, -halfWidth);
    sweep->BindFloat("", "Alpha", Curve{{0, 0}, {0.15f, 0.7f}, {0.45f, 0.7f}, {0.6f, 0}, {2.2f, 0}}, SetImageAlpha);
    auto c = std::make_shared<engine::AnimatorController>("Shine");
    c->AddLayer("Base").AddState("Sweep", sweep);
    return c;
}

/// A glow that flashes in as it is shown and then breathes while it stays.
std::shared_ptr<engine::AnimatorController> GlowAnimations(float flashScale, float low, float high) {
    using engine::Curve;
    // Played once; it overshoots to flashScale and ends at scale 1 with the alpha at high. Breathe
    // starts from those very values, so the change from one clip to the next does not show. If one
    // end is altered, the other must follow.
    auto flash = std::make_shared<engine::AnimationClip>("Flash", false);
    const Curve grow{{0, 0.7f}, {0.25f, flashScale}, {0.5f, 1}};
    flash->BindScale("", grow, grow, Curve::Constant(1));
    flash->BindFloat("", "Alpha", Curve{{0, 0}, {0.2f, 1}, {0.5f, high}}, SetImageAlpha, high);
    auto breathe = std::make_shared<engine::AnimationClip>("Breathe", true);
    const Curve swell{{0, 1}, {0.9f, 1.05f}, {1.8f, 1}};
    breathe->BindScale("", swell, swell, Curve::Constant(1));
    // The alpha falls to low at the moment the scale is largest, so the glow thins out as it
    // swells.
    breathe->BindFloat("", "Alpha", Curve{{0, high}, {0.9f, low}, {1.8f, high}}, SetImageAlpha, high);
    auto c = std::make_shared<engine::AnimatorController>("Glow");
    auto& layer = c->AddLayer("Base");
    layer.AddState("Flash", flash);
    layer.AddState("Breathe", breathe);
    layer.AddTransition("Flash", "Breathe").ExitTime(1);
    return c;
}

/// Draws the particle system on an object as small round puffs in the particles' own colours.
void DrawParticles(engine::GameObject& o) {
    // Mesh and material are made once for all the effects of the town. Both are white, so that
    // they add no tint to the colours of the particles. The object needs a ParticleSystem too,
    // which both callers give it first.
    static const auto puff = engine::render::Mesh::Create(mk::Sphere(0.5f, Color{1, 1, 1, 1}, 8, 5));
    static const auto material =
        engine::render::Material::Create(engine::render::MaterialKind::Unlit, Color{1, 1, 1, 1});
    auto& r = o.Add<engine::ParticleRenderer>();
    r.mode = engine::ParticleRenderMode::Mesh;
    r.mesh = puff;
    r.material = material;
}

// Builds every look of a plot at once: pad, padlock, body, the two markers and the counter. The
// markers and the counter start switched off, and the parts go to the view, the controller and the
// component, which show them as the state changes. The ship's gangway points must exist already,
// as the route begins at one of them.
BuildingComponent& MakeBuilding(engine::Transform& town, const Plot& plot, engine::GameObject& shipRootLeft,
                                engine::GameObject& shipRootRight) {
    auto& root = engine::GameObject::Create(plot.name, &town);
    // Held asleep until its parts are wired, as a scene loads: the controller takes its in-world
    // interface when it wakes.
    root.SetActive(false);
    root.transform().SetLocalPosition(plot.at);
    root.SetLayer(18);
    // What a tap on the building finds: its plot and body up to the roof.
    Pickable(root, {6.5f, 7, 6.5f}, {0, 3.5f, 0});
    auto& view = root.Add<swarmline::meta::Builnding>();
    auto& controller = root.Add<swarmline::meta::BuildingController>();
    auto& b = root.Add<BuildingComponent>();
    b._builnding = &view;
    b._buildingController = &controller;

    // The plot: a pad with corner stakes, tinted per state; it stays as the building's foundation.
    auto& holder = engine::GameObject::Create("PlaceHolder", &root.transform());
    // The pad is white so that the tint of the material for its state shows pure. It is 0.3 high
    // and placed at 0.15, which puts its underside on the ground.
    engine::render::MeshData pad = mk::RoundedBox({6, 0.3f, 6}, 0.15f, Color::Hex(0xffffff));
    for (float x : {-2.6f, 2.6f})
        for (float z : {-2.6f, 2.6f})
            mk::Append(pad, mk::Cylinder(0.15f, 1.0f, Color::Hex(0xc08a55)), mk::Place({x, 0.5f, z}));
    Prop(&holder.transform(), "Pad", std::move(pad), {0, 0.15f, 0}, false);
    view.placeHolder = holder;
    view.placeHolderInactive = PlotLook().inactive;
    view.placeHolderActive = PlotLook().active;
    view.placeHolderOpen = PlotLook().open;
    // A padlock on a plot that no level offers yet.
    engine::render::MeshData padlock = mk::RoundedBox({1.8f, 1.4f, 0.7f}, 0.25f, Color::Hex(0xffb703));
    // Two posts from y = 0.65 to 1.55, joined by the bar at 1.55, form the shackle. The lower ends
    // reach into the lock's body, whose top is at 0.7, so no gap shows.
    for (float x : {-0.55f, 0.55f})
        mk::Append(padlock, mk::Cylinder(0.16f, 0.9f, Color::Hex(0xd9dde6), 8), mk::Place({x, 1.1f, 0}));
    mk::Append(padlock, mk::RoundedBox({1.4f, 0.3f, 0.32f}, 0.12f, Color::Hex(0xd9dde6)), mk::Place({0, 1.55f, 0}));
    mk::Append(padlock, mk::Cylinder(0.18f, 0.1f, kDark, 8), mk::Place({0, 0.1f, -0.36f}, {90, 0, 0}));
    auto& lockProp = Prop(&root.transform(), "Lock", std::move(padlock), {0, 1.3f, 0});
    lockProp.transform().SetEuler({-20, 0, 0});
    view.placeHolderLock = lockProp;

    // The body scales from its foot; its shape stands on the ground.
    auto& body = engine::GameObject::Create("Body", &root.transform());
    Prop(&body.transform(), "Shape", BuildingMesh(plot.name), {0, StandHeight(plot.name), 0});
    // The name is a plain character pointer, so it is turned into a string first; comparing two
    // pointers would compare addresses and not letters.
    if (std::string(plot.name) == "Cottage") {
        engine::render::MeshData fence;
        // Six posts 1.2 apart, from x = -3 to 3, in front of the pad. The fence belongs to the
        // body, so it is hidden and rises together with the cottage.
        for (int i = 0; i < 6; ++i)
            mk::Append(fence, mk::RoundedBox({0.25f, 1.0f, 0.25f}, 0.08f, Color::Hex(0xffffff)),
                       mk::Place({-3 + 1.2f * static_cast<float>(i), 0.5f, -3.2f}));
        mk::Append(fence, mk::RoundedBox({6.5f, 0.2f, 0.15f}, 0.05f, Color::Hex(0xffffff)),
                   mk::Place({0, 0.7f, -3.2f}));
        Prop(&body.transform(), "Fence", std::move(fence), {0, 0, 0}, false);
    }
    // The same scale as the Hidden clip, so the finished building does not appear at full size
    // before the animator has first written to it.
    body.transform().SetLocalScale(Vec3(0.001f));
    auto& animator = root.Add<engine::Animator>();
    animator.SetController(BuildingAnimations());
    view.anim = &animator;
    view.builndingFX = &Burst(root, Color::Hex(0xffd166), Color::Hex(0xfff6e5), 40, 9, 0.7f,
                              {.gravity = 1.2f, .duration = 0.3f, .radius = 2.5f, .endSize = 0.2f});
    // Without this the burst would go off as soon as the building wakes. The building is still
    // inactive here, so the setting is in time.
    view.builndingFX->main.playOnAwake = false;
    DrawParticles(root);

    // The diamond marker floating over the plot: tapped to build, its price beneath.
    engine::render::MeshData gem = mk::Cone(2.0f, 2.2f, Color::Hex(0x4cc9f0), 6);
    mk::Append(gem, mk::Cone(2.0f, 1.3f, Color::Hex(0x90e0ef), 6, 1.1f), mk::Place({0, 0, 0}, {180, 0, 0}));
    auto& marker = Prop(&root.transform(), "Marker", std::move(gem), {0, 7.5f, 0});
    marker.SetTag("Location_UI");
    Pickable(marker, {4.5f, 4.5f, 4.5f}, {0, 0, 0});
    auto& markerUI = marker.Add<swarmline::meta::WorldBuildingUI>();
    WorldLabel(marker.transform(), "Price", "0", {0, -2.4f, -1.6f});
    markerUI._tutorialFinger = Finger(marker.transform(), {3.0f, 4.0f, -1.5f});
    marker.SetActive(false);
    b._placeButtonClick = marker;

    // The video marker: shown while the diamonds fall short; the build button then offers a video.
    engine::render::MeshData clapper = mk::RoundedBox({3.4f, 2.4f, 0.8f}, 0.5f, Color::Hex(0x9b5de5));
    const std::array<Vec2, 3> play{Vec2{-0.5f, -0.7f}, Vec2{0.8f, 0}, Vec2{-0.5f, 0.7f}};
    mk::Append(clapper, mk::Extrude(play, 0.3f, Color::Hex(0xffffff)), mk::Place({0, 0, -0.5f}));
    auto& adMarker = Prop(&root.transform(), "AdMarker", std::move(clapper), {0, 7.5f, 0});
    // The camera looks down at 45 degrees, and the same tilt turns the marker's flat face straight
    // towards it. The counter's bar and its two full signs are tilted alike.
    adMarker.transform().SetEuler({45, 0, 0});
    adMarker.SetTag("Location_UI");
    Pickable(adMarker, {3.6f, 2.6f, 1.0f}, {0, 0, 0});
    auto& adUI = adMarker.Add<swarmline::meta::WorldBuildingUI>();
    adUI._counterText = &WorldLabel(adMarker.transform(), "Price", "0", {0, -2.4f, -0.6f});
    adMarker.SetActive(false);
    b._placeAdsButtonClick = adMarker;

    // The counter above the roof: the count over a bar while it fills, a gold MAX once full (grey
    // while the ship cannot take anyone).
    auto& counter = engine::GameObject::Create("WorldBuilding", &root.transform());
    counter.transform().SetLocalPosition({0, 9.5f, 0});
    auto& worldUI = counter.Add<swarmline::meta::WorldBuildingUI>();
    // What floats: the bar, the markers and the count, under their animator.
    auto& floating = engine::GameObject::Create("Float", &counter.transform());
    // The animator sits on the counter and not on Float, because its clips look for a child of
    // that name below their own object.
    auto& counterAnimator = counter.Add<engine::Animator>();
    counterAnimator.SetController(CounterAnimations());
    worldUI._animatorBuild = &counterAnimator;
    auto& bar = Prop(&floating.transform(), "Bar", mk::RoundedBox({4.2f, 1.0f, 0.3f}, 0.4f, Color::Hex(0x2b3150)),
                     {0, 0, 0}, false);
    bar.transform().SetEuler({45, 0, 0});
    controller._progressBar =
        Prop(&bar.transform(), "Fill", mk::RoundedBox({3.9f, 0.7f, 0.2f}, 0.3f, Color::Hex(0x2ec4b6)), {0, 0, -0.05f},
             false);
    worldUI._popupPanel = bar;
    engine::render::MeshData star = mk::Sphere(1.0f, Color::Hex(0xffd166), 10, 6);
    mk::Append(star, mk::RoundedBox({2.6f, 0.8f, 0.4f}, 0.3f, Color::Hex(0xffb703)), mk::Place({0, 0, -0.3f}));
    auto& full = Prop(&floating.transform(), "Max", star, {0, 0, 0}, false);
    full.transform().SetEuler({45, 0, 0});
    full.SetActive(false);
    worldUI._maxPedestrian = full;
    engine::render::MeshData greyStar = mk::Sphere(1.0f, Color::Hex(0xa7adba), 10, 6);
    mk::Append(greyStar, mk::RoundedBox({2.6f, 0.8f, 0.4f}, 0.3f, Color::Hex(0x8d93a0)), mk::Place({0, 0, -0.3f}));
    auto& grey = Prop(&floating.transform(), "MaxGrey", std::move(greyStar), {0, 0, -0.1f}, false);
    grey.transform().SetEuler({45, 0, 0});
    grey.SetActive(false);
    worldUI._maxPedestrianGrey = grey;
    auto& count =
        WorldLabel(floating.transform(), "Count", "0/0", {0, 1.9f, -0.2f}, 64, Color{0, 0, 0, 1}, Color{1, 1, 1, 1});
    // One label is given to both the world interface and the building's controller, so whatever
    // either of them writes replaces what the other wrote.
    worldUI._counterText = &count;
    controller._textCount = &count;
    worldUI._tutorialFinger = Finger(counter.transform(), {3.0f, 2.0f, -1.5f});
    // Beside the counter while the ship is full: an anchor sign that nothing can board.
    engine::render::MeshData anchor = mk::Cylinder(0.9f, 0.3f, Color::Hex(0x6c757d), 16);
    mk::Append(anchor, mk::RoundedBox({0.3f, 1.2f, 0.35f}, 0.1f, Color::Hex(0xe9ecef)),
               mk::Place({0, 0.2f, 0}, {90, 0, 0}));
    auto& off = Prop(&floating.transform(), "Off", std::move(anchor), {2.8f, 0, 0}, false);
    off.transform().SetEuler({-45, 0, 0});
    off.SetActive(false);
    controller._offButton = off;
    counter.SetActive(false);
    controller._worldBuilding = counter;

    // From the quay up to the door, as the designers list it; the view walks it the other way.
    const bool right = plot.at.x > kShipAt.x;
    // The building's side is judged against the ship's x of 2: the market at 4 uses the right
    // gangway, the town hall at -1 the left. The state and the gangway have to agree, so both come
    // from the same flag.
    controller._stateBuilding = right ? swarmline::meta::StateBuilding::Right : swarmline::meta::StateBuilding::Left;
    engine::GameObject& gangway = right ? shipRootRight : shipRootLeft;
    // The door point is 3.5 in front of the plot's middle, half a unit past the edge of the 6-deep
    // pad, so walkers start clear of the building.
    const Vec3 door = plot.at + Vec3{0, 0, -3.5f};
    // The middle point lies between gangway and building, weighted towards the building. For the
    // cottage at x = -9 and the left gangway at -1 it is -9 * 0.6 - 1 * 0.4 = -5.8. This bends the
    // path towards the quay.
    view.route = {
        gangway,
        Point(root.transform(), "RouteQuay", {plot.at.x * 0.6f + gangway.transform().Position().x * 0.4f, 0, -16}),
        Point(root.transform(), "RouteDoor", door)};
    root.SetActive(true);
    return b;
}

// The clips move the child Hull only. The ship's root stays at its mooring with the tap box and
// the gangway points, so routes remain valid while the hull is away; what hangs on the hull, such
// as its bar and percentage, sails with it.
std::shared_ptr<engine::AnimatorController> ShipAnimations() {
    static const auto controller = [] {
        using engine::Curve;
        auto idle = std::make_shared<engine::AnimationClip>("Idle", true);
        idle->BindPosition("Hull", Curve::Constant(0),
                           Curve{{0, 0}, {1.2f, 0.15f}, {2.4f, 0}, {3.6f, -0.15f}, {4.8f, 0}}, Curve::Constant(0));
        idle->BindRotation("Hull", Curve::Constant(0), Curve::Constant(0),
                           Curve{{0, 0}, {1.7f, 2}, {3.5f, 0}, {5.2f, -2}, {7, 0}});
        auto bounce = std::make_shared<engine::AnimationClip>("Bounce", false);
        bounce->BindPosition("Hull", Curve::Constant(0), Curve{{0, 0}, {0.08f, -0.35f}, {0.25f, 0.05f}, {0.35f, 0}},
                             Curve::Constant(0));
        auto depart = std::make_shared<engine::AnimationClip>("Depart", false);
        // The hull first draws back by 1, then runs to x = 60 by 2.5 s. Away holds it at 60 and
        // Arrive starts from 60, so the three clips join without a jump as long as this distance
        // is the same in all of them.
        depart->BindPosition("Hull", Curve{{0, 0}, {0.4f, -1}, {2.5f, 60}}, Curve{{0, 0}, {0.3f, 0.4f}, {2.5f, 0}},
                             Curve::Constant(0));
        auto away = std::make_shared<engine::AnimationClip>("Away", true);
        away->BindPosition("Hull", Curve::Constant(60), Curve::Constant(0), Curve::Constant(0));
        auto arrive = std::make_shared<engine::AnimationClip>("Arrive", false);
        arrive->BindPosition("Hull", Curve{{0, 60}, {1.6f, 12}, {2.8f, 0}}, Curve::Constant(0), Curve::Constant(0));
        auto c = std::make_shared<engine::AnimatorController>("Ship");
        auto& layer = c->AddLayer("Base");
        layer.AddState("Idle", idle);
        layer.AddState("Bounce", bounce);
        layer.AddState("Depart", depart);
        layer.AddState("Away", away);
        layer.AddState("Arrive", arrive);
        for (const char* t : {"Depart", "Arrive", "Bounce"}) c->AddParameter(t, engine::AnimatorParameterType::Trigger);
        layer.AddTransition("Idle", "Bounce").When("Bounce");
        layer.AddTransition("Bounce", "Bounce").When("Bounce").ToSelf();
        layer.AddTransition("Bounce", "Idle").ExitTime(1);
        // Departure is possible from Bounce as well as from Idle, so a ship that has just taken a
        // walker aboard need not finish its bounce first.
        layer.AddTransition("Idle", "Depart").When("Depart");
        layer.AddTransition("Bounce", "Depart").When("Depart");
        layer.AddTransition("Depart", "Away").ExitTime(1);
        // Only a ship that is away sails in when the map closes.
        layer.AddTransition("Away", "Arrive").When("Arrive");
        layer.AddTransition("Arrive", "Idle").ExitTime(1);
        return c;
    }();
    return controller;
}

/// Where the walkers board: a faint shimmer of sparks rising over each gangway.
engine::GameObject& MakeBoardingShimmer(engine::Transform& town) {
    // One parent holds the sparks of both gangways, so the hub needs a single reference to show or
    // hide the pair.
    auto& shimmer = engine::GameObject::Create("PedestrianFX", &town);
    for (Vec3 at : {kGangwayLeft, kGangwayRight}) {
        auto& spot = engine::GameObject::Create("Gangway", &shimmer.transform());
        spot.transform().SetPosition(at + Vec3{0, 2.4f, -1.2f});  // over the rail, where they step aboard
        auto& ps = spot.Add<engine::ParticleSystem>();
        ps.main.looping = true;
        ps.main.startLifetime = 1.6f;
        ps.main.startSpeed = 0.6f;
        ps.main.startSize = engine::MinMaxCurve::Between(0.5f, 0.9f);
        ps.main.simulationSpace = engine::SimulationSpace::World;
        ps.main.maxParticles = 24;
        ps.shape.type = engine::ShapeType::Sphere;
        ps.sizeOverLifetime.enabled = true;
        ps.sizeOverLifetime.size = engine::MinMaxCurve::Over(engine::Curve::Linear(0, 1, 1, 0.15f));
        ps.main.startColor = engine::MinMaxGradient::Between(Color{1, 0.95f, 0.7f, 0.95f}, Color{1, 0.85f, 0.4f, 0.9f});
        // Negative gravity lets the sparks drift upwards, while the size curve shrinks them to
        // 0.15 of their size by the end of their life.
        ps.main.gravityModifier = -0.2f;
        // Ten sparks a second, each living 1.6 s, make about 16 at a time, below the limit of 24.
        // A higher rate or a longer life needs a higher limit, or the stream will stutter.
        ps.emission.rateOverTime = 10;
        ps.shape.radius = 1.0f;
        DrawParticles(spot);
    }
    return shimmer;
}

// Builds the ship in two levels: a root that stays put, with the tap box, the controllers and the
// points for the walkers, and a hull below it that the animator moves. The tutorial's finger and
// hint hang on the root, so they do not rock with the hull. The returned controller gives the
// buildings their gangway points.
swarmline::meta::ShipController& MakeShip(engine::Transform& town) {
    auto& root = engine::GameObject::Create(kShipObject, &town);
    root.transform().SetLocalPosition(kShipAt);
    root.SetLayer(18);
    Pickable(root, {15, 6, 6}, {0, 2, 0});
    auto& ship = root.Add<swarmline::meta::ShipController>();
    auto& ships = root.Add<swarmline::meta::Ships>();
    auto& hull = engine::GameObject::Create("Hull", &root.transform());
    engine::render::MeshData m = mk::RoundedBox({14, 2.4f, 5}, 1.1f, Color::Hex(0x8d5a2b));
    mk::Append(m, mk::RoundedBox({14.4f, 0.5f, 5.4f}, 0.25f, Color::Hex(0xffffff)), mk::Place({0, 1.2f, 0}));
    mk::Append(m, mk::RoundedBox({3.5f, 1.8f, 3}, 0.3f, Color::Hex(0xf4e1c1)), mk::Place({-4.5f, 2.2f, 0}));
    mk::Append(m, mk::Cylinder(0.25f, 9, kDark), mk::Place({1, 5.5f, 0}));
    const std::array<Vec2, 3> flag{Vec2{0, 0}, Vec2{1.4f, 0.4f}, Vec2{0, 0.8f}};
    mk::Append(m, mk::Extrude(flag, 0.1f, Color::Hex(0xe63946)), mk::Place({1.2f, 9.6f, 0}));
    hull.Add<engine::render::MeshRenderer>(engine::render::Mesh::Create(std::move(m)), LitMaterial()).castShadow =
        false;
    // The sail has a material of its own, which the wind is written into.
    const std::array<Vec2, 3> sailShape{Vec2{0, 0}, Vec2{4.2f, 0}, Vec2{0, 6.5f}};
    auto& sailObject =
        Prop(&hull.transform(), "Sail", mk::Extrude(sailShape, 0.2f, Color::Hex(0xfffcf2)), {1.3f, 2.8f, 0}, false);
    auto* sailRenderer = sailObject.GetComponent<engine::render::MeshRenderer>();
    // Prop gave the sail the shared LitMaterial. Were the wind written into that one, every other
    // prop using it would be affected too.
    sailRenderer->material = engine::render::Material::Create(engine::render::MaterialKind::Lit, Color{1, 1, 1, 1});
    auto& sail = sailObject.Add<swarmline::meta::Sail>();
    sail.mr = sailRenderer;
    sail.intensive = 0.6f;
    sail.wind = 0.4f;
    auto& animator = root.Add<engine::Animator>();
    animator.SetController(ShipAnimations());
    ships.ship = root;
    // The second entry is null, so code that goes through this list has to allow for it.
    ships.animations = {&animator, nullptr};

    // The world UI over the deck: the bar and the percentage.
    auto& ui = engine::GameObject::Create("UIShip", &hull.transform());
    ui.transform().SetLocalPosition({0, 12, 0});
    auto& bar =
        Prop(&ui.transform(), "Bar", mk::RoundedBox({6.4f, 0.8f, 0.3f}, 0.35f, Color::Hex(0x2b3150)), {0, 0, 0}, false);
    bar.transform().SetEuler({45, 0, 0});
    ship._progressBarShip =
        Prop(&bar.transform(), "Fill", mk::RoundedBox({6.0f, 0.55f, 0.2f}, 0.25f, Color::Hex(0xff9f1c)), {0, 0, -0.05f},
             false);
    // The percentage on its white card, which fades out while the full marker stands in its place.
    auto& card = engine::GameObject::Create("PanelWhite", &ui.transform());
    card.transform().SetLocalPosition({0, 1.5f, -0.1f});
    // At this scale the 220 by 96 card measures 5.5 by 2.4 in the town.
    card.transform().SetLocalScale(Vec3(0.025f));
    card.Add<engine::ui::Canvas>().renderMode = engine::ui::RenderMode::World;
    card.Add<engine::ui::RectTransform>().sizeDelta = {220, 96};
    // A world canvas lays its children out against its own size only when they are placed, not stretched.
    auto& face = engine::GameObject::Create("Face", &card.transform());
    face.Add<engine::ui::RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {220, 96});
    auto& cardFace = face.Add<engine::ui::Image>();
    cardFace.sprite = kit::ButtonSprite(kit::Tone::Grey);
    cardFace.type = engine::ui::ImageType::Sliced;
    cardFace.color = Color{1, 1, 1, 0.92f};
    cardFace.raycastTarget = false;
    // The group covers the card's face and the percentage together, so one alpha value fades both.
    ship._panelWhite = &card.Add<engine::ui::CanvasGroup>();
    // Created after the face, as a later child is drawn over an earlier one.
    auto& percent = engine::GameObject::Create("Percent", &card.transform());
    percent.Add<engine::ui::RectTransform>().Place({0.5f, 0.5f}, {0, 0}, {220, 96});
    auto& percentText = percent.Add<engine::ui::Text>();
    percentText.SetText("0%");
    percentText.fontSize = 68;
    percentText.color = Color::Hex(0x2b3150);
    ship._textShip = &percentText;
    ship._uiShip = ui;
    ship._maxPassengersImage =
        Prop(&hull.transform(), "Full", mk::Sphere(0.9f, Color::Hex(0xffd166)), {0, 14.5f, 0}, false);
    ship._maxPassengersImage->SetActive(false);
    ship._fingerTutorial = Finger(root.transform(), {5.5f, 15.5f, -1.5f});
    auto& hint =
        WorldLabel(root.transform(), "TextTutorial", "TAP TO ATTACK!", {0, 17.5f, -1}, 72, Color::Hex(0xffd166));
    // WorldLabel's usual box is 260 wide, or 6.5 in the town; the hint is one long line and gets
    // 700, which is 17.5.
    hint.gameObject().GetComponent<engine::ui::RectTransform>()->sizeDelta = {700, 100};
    hint.gameObject().SetActive(false);
    ship._textTutorial = hint.gameObject();
    ship._shipRoot = Point(root.transform(), "ShipRoot", kGangwayLeft);
    ship._shipRootRight = Point(root.transform(), "ShipRootRight", kGangwayRight);
    // The two points are set off from the mooring in world units: this one 4 towards the shore,
    // the next 8 to the right and 2 out to sea. As children of the root they do not travel with
    // the hull.
    ship._shipRootMove = Point(root.transform(), "ShipRootMove", kShipAt + Vec3{0, 0, 4});
    ship._shipRootAttack = Point(root.transform(), "ShipRootAttack", kShipAt + Vec3{8, 0, -2});
    return ship;
}

// Lays flat slabs over each other, with the camera looking down on them. Their tops differ in
// height on purpose wherever they overlap: the shore at -0.1, the grass at 0.05, the path at
// 0.085, the quay at 0.1 and the square at 0.12. Two tops at the same height would flicker, so a
// new slab needs a height of its own.
void MakeGround(engine::Transform& town) {
    // Sea, a sandy shore, the grass of the island and a stone quay.
    Prop(&town, "Sea", mk::Box({400, 0.2f, 400}, Color::Hex(0x3fa7d6)), {0, -1.6f, 0}, false);
    // The island reaches back past the top of the first view: its far shore shows only when panned to.
    Prop(&town, "Shore", mk::RoundedBox({60, 1.6f, 76}, 6, Color::Hex(0xf1dca7)), {0, -0.9f, 18}, false);
    Prop(&town, "Grass", mk::RoundedBox({56, 1.0f, 70}, 5, Color::Hex(0x8bc34a)), {0, -0.45f, 20}, false);
    Prop(&town, "Quay", mk::RoundedBox({20, 1.2f, 6}, 0.6f, kStone), {2, -0.5f, -18.5f}, false);
    Prop(&town, "Square", mk::RoundedBox({16, 0.2f, 10}, 1.0f, Color::Hex(0xdcc9a3)), {0, 0.02f, 2}, false);
    // Paths from the square to the quay.
    Prop(&town, "Path", mk::RoundedBox({3, 0.15f, 16}, 0.5f, Color::Hex(0xdcc9a3)), {2, 0.01f, -10}, false);
    // Trees and rocks along the edges.
    int i = 0;
    for (Vec3 p : {Vec3{-24, 0, 10}, Vec3{-22, 0, 18}, Vec3{22, 0, 18}, Vec3{24, 0, 4}, Vec3{-24, 0, -4},
                   Vec3{18, 0, 22}, Vec3{-10, 0, 22}, Vec3{7, 0, 23}, Vec3{-18, 0, 24}, Vec3{25, 0, -3},
                   Vec3{-3, 0, 30}, Vec3{13, 0, 31}, Vec3{-21, 0, 33}, Vec3{23, 0, 36}, Vec3{-9, 0, 39}, Vec3{5, 0, 42},
                   Vec3{17, 0, 46}, Vec3{-16, 0, 48}, Vec3{-2, 0, 51}}) {
        // The trunk is 2.4 high around its middle, which is why the tree is raised by 1.2 to stand
        // on the ground. The crowns overlap the trunk's top and each other.
        engine::render::MeshData tree = mk::Cylinder(0.4f, 2.4f, kWood);
        // The running number alternates two greens from tree to tree.
        mk::Append(tree, mk::Sphere(1.8f, Color::Hex(i % 2 ? 0x2d6a4f : 0x40916c)), mk::Place({0, 2.4f, 0}));
        mk::Append(tree, mk::Sphere(1.3f, Color::Hex(0x52b788)), mk::Place({0.6f, 3.4f, 0.3f}));
        Prop(&town, "Tree", std::move(tree), p + Vec3{0, 1.2f, 0});
        ++i;
    }
    for (Vec3 p : {Vec3{-28, 0, -8}, Vec3{28, 0, 10}, Vec3{-6, 0, -20}}) {
        // The rocks are centred at height 0, so their lower half is sunk and only a rounded top
        // shows.
        Prop(&town, "Rock", mk::Sphere(1.6f, Color::Hex(0x9c9c9c), 8, 5), p, false);
    }
}

/// An area of the ground that a wanderer keeps to: centred on its position, its x and z scale the width and
/// depth. Its marker shows the area to a designer; the game hides it.
engine::GameObject& Area(engine::Transform& parent, const char* name, Vec3 centre, Vec2 size) {
    // The box is 1 by 1, so the scale is the size itself: {10, 8} gives an area 10 wide and 8
    // deep. A box of another size would make the scale and the area disagree.
    auto& area = Prop(&parent, name, mk::Box({1, 0.05f, 1}, Color{1, 0.4f, 0.7f, 1}), centre, false);
    area.transform().SetLocalScale({size.x, 1, size.y});
    return area;
}

void MakeDecor(engine::Transform& town) {
    // Sheep in the meadow.
    auto& meadow = Area(town, "Meadow", {-16, 1, 16}, {10, 8});
    engine::render::MeshData sheep = mk::Sphere(1.0f, Color::Hex(0xffffff), 10, 6);
    mk::Append(sheep, mk::Sphere(0.45f, Color::Hex(0x3a3a3a), 8, 5), mk::Place({0, 0.2f, 0.95f}));
    for (int i = 0; i < 4; ++i) {
        // The mesh data is copied here, not moved, because the next sheep needs it again. The four
        // start at x = -18, -16, -14 and -12 with z changing between 15 and 17, all within the
        // meadow, which spans x -21 to -11 and z 12 to 20.
        auto& s = Prop(&town, "Sheep", sheep,
                       {-18.f + static_cast<float>(i) * 2, 1, 15.f + static_cast<float>(i % 2) * 2}, true);
        auto& w = s.Add<swarmline::meta::Sheep>();
        w.square = &meadow.transform();
        w.mr = meadow.GetComponent<engine::render::MeshRenderer>();
    }
    // Gulls circling over the harbour.
    auto& sky = Area(town, "HarbourSky", {2, 7, -24}, {28, 10});
    engine::render::MeshData gull = mk::Sphere(0.4f, Color::Hex(0xffffff));
    const std::array<Vec2, 3> wing{Vec2{0, 0}, Vec2{1.4f, 0.3f}, Vec2{0, 0.5f}};
    mk::Append(gull, mk::Extrude(wing, 0.08f, Color::Hex(0xf1f3f5)), mk::Place({0.2f, 0.1f, 0}, {0, 0, 10}));
    // The same wing turned half round the vertical axis becomes its partner on the other side.
    mk::Append(gull, mk::Extrude(wing, 0.08f, Color::Hex(0xf1f3f5)), mk::Place({-0.2f, 0.1f, 0}, {0, 180, 10}));
    for (int i = 0; i < 3; ++i) {
        auto& bird = engine::GameObject::Create("Bird", &town);
        bird.transform().SetPosition({static_cast<float>(i) * 6 - 6, 7, -22});
        auto& pivot = engine::GameObject::Create("bird_p1", &bird.transform());
        // The body sits 2.5 to the side of its pivot, so turning the pivot leads the gull round a
        // circle of that radius instead of spinning it on the spot.
        auto& body = Prop(&pivot.transform(), "bird_p2", gull, {2.5f, 0, 0}, false);
        auto& w = bird.Add<swarmline::meta::Bird>();
        w.square = &sky.transform();
        w.bird_p1 = &pivot.transform();
        w.bird_p2 = &body.transform();
        // The speeds are 40, 55 and 70, so the three gulls do not circle in step.
        w.rotSpeed = 40 + 15 * static_cast<float>(i);
        w.mr = sky.GetComponent<engine::render::MeshRenderer>();
    }
    // Townsfolk strolling round the square and along the quay (out and back).
    auto& square = engine::GameObject::Create("SquarePatrol", &town);
    auto& loop = square.Add<swarmline::meta::Patrol>();
    // The last point repeats the first, which closes the loop round the square. The quay route
    // below ends where it began too, but by going back along the same line.
    for (Vec3 p : {Vec3{-8, 0, -3}, Vec3{-8, 0, 7}, Vec3{8, 0, 7}, Vec3{8, 0, -3}, Vec3{-8, 0, -3}})
        loop.route.push_back(Point(square.transform(), "Point", p));
    auto& quay = engine::GameObject::Create("QuayPatrol", &town);
    auto& walk = quay.Add<swarmline::meta::Patrol>();
    for (Vec3 p : {Vec3{-7, 0, -16.5f}, Vec3{11, 0, -16.5f}, Vec3{-7, 0, -16.5f}})
        walk.route.push_back(Point(quay.transform(), "Point", p));
    // Lone townsfolk, each on its own patch of the square.
    for (int i = 0; i < 4; ++i) {
        // Here the area itself carries the component, one walker to a patch. The patches are
        // centred at x = -6, -2, 2 and 6 and are 5 wide, so neighbours overlap by 1.
        auto& patch = Area(town, "SinglePedestrians", {static_cast<float>(i) * 4 - 6, 0, 2}, {5, 6});
        auto& w = patch.Add<swarmline::meta::SinglePedestrians>();
        w.mr = patch.GetComponent<engine::render::MeshRenderer>();
    }
}

/// A walker of the town: a figure that runs and stands animated, about as tall as a door.
const engine::Template kPedestrian{
    "Pedestrian", [](engine::GameObject& root) {
        // The meshes are fetched inside the builder, which runs when a walker is created. The
        // template is a global object, and fetching them while it is being constructed would
        // depend on the start-up order of other globals.
        const auto meshes = figures::PlayerMeshes();
        // The body is scaled to stand 2.2 units tall in the town: dividing by the figure's own
        // height gives 1 unit, and the division by SCALE_DEFAULT cancels the scale that the pool
        // hands down.
        auto& body = engine::GameObject::Create("Body", &root.transform());
        // The pool's walkers live under the pool, which is three times a unit's size: so is a lone walker.
        body.transform().SetLocalScale(
            Vec3(2.2f / figures::kHeight / swarmline::meta::SinglePedestrians::SCALE_DEFAULT));
        auto& renderer = body.Add<engine::render::MeshRenderer>(meshes->_meshesRun.front(), LitMaterial());
        renderer.shadowScale = 0.8f;
        auto& anim = root.Add<swarmline::HumanMeshAnimator>();
        // The mesh animator and the pedestrian are given the same renderer.
        anim._filter = &renderer;
        anim._defaultAsset = meshes;
        auto& p = root.Add<swarmline::meta::Pedestrian>();
        p.humanMeshAnimator = &anim;
        p.mr = &renderer;
    }};

/// The build button: "BUILD" over the diamonds held against the price, or, when they fall short and a
/// video may be shown, the video's caption with its icon (a spinner while no video is ready).
engine::ui::Button& MakeBuildButton(engine::Transform& hud, swarmline::meta::BuildButtonComponent*& component) {
    // Returns the button and also sets the caller's pointer to the component that runs it, because
    // the hub keeps both. The faces for the purchase and for the video are built together on one
    // button; the parts for the video start hidden.
    auto& build = kit::MakeButton(hud, "BUILD", kit::Tone::Green, {{0.5f, 0}, {120, 250}, {560, 180}});
    engine::Transform& face = *build.gameObject().transform().Find("Face");
    auto& label = *face.gameObject().GetComponentInChildren<engine::ui::Text>();
    label.fontSize = 58;
    screens::Localise(label, "BUILD");
    auto& labelRect = *label.gameObject().GetComponent<engine::ui::RectTransform>();
    // The caption moves up by 32 to make room for the amount, which sits 34 below the middle.
    labelRect.anchoredPosition = {0, 32};
    labelRect.sizeDelta = {500, 70};
    auto& b = build.gameObject().Add<swarmline::meta::BuildButtonComponent>();
    b._buttonBuy = &build;
    b._spritesBtn = {kit::ButtonSprite(kit::Tone::Green), kit::ButtonSprite(kit::Tone::Grey)};
    b._spritesHammer = {kit::IconSprite(kit::Icon::Diamond), kit::IconSprite(kit::Icon::Diamond)};
    auto& gloss = IconImage(face, "Gloss", {620, 240}, {0, 0}, kit::GlowSprite());
    gloss.color = Color{1, 1, 1, 0.35f};
    gloss.transform().SetSiblingIndex(0);  // under the captions
    b._glossFx = gloss.gameObject();
    b._label = label.gameObject();
    b._text = &kit::MakeLabel(face, "0/0", 52, {{0.5f, 0.5f}, {40, -34}, {300, 64}});
    // The diamond belongs to the amount: it goes with it while the button offers a video instead.
    b._hammerIcon =
        &IconImage(b._text->transform(), "Diamond", {64, 64}, {-150, 0}, kit::IconSprite(kit::Icon::Diamond));
    auto& adsText = screens::Term(face, "WATCH_TO_BUILD", 46, {{0.5f, 0.5f}, {50, 0}, {400, 70}});
    adsText.gameObject().SetActive(false);
    b._adsText = adsText.gameObject();
    auto& adsIcon = IconImage(face, "Video", {90, 90}, {-200, 0}, screens::ArtSprite(screens::Art::Video));
    adsIcon.gameObject().SetActive(false);
    b._adsIcon = adsIcon.gameObject();
    // The spinner has the same place as the video picture, since one stands in for the other; both
    // start hidden.
    auto& spinner = IconImage(face, "Waiting", {80, 80}, {-200, 0}, screens::ArtSprite(screens::Art::Ring));
    spinner.gameObject().SetActive(false);
    b._indicatorIcon = spinner.gameObject();
    auto& adControl = engine::GameObject::Create("AdControl", &build.gameObject().transform());
    adControl.Add<engine::ui::RectTransform>();
    // Inactive until the build button switches it on while it offers a video, so that the control wakes
    // with its button set and takes its clicks.
    adControl.SetActive(false);
    auto& control = adControl.Add<swarmline::RewardedAdsAbilityControl>();
    control.button = &build;
    control.SetPlacement(swarmline::meta::BuildButtonComponent::kPlacement);
    control._adsIcon = &adsIcon;
    // Both states use the same picture, so it does not change when no video is ready; the spinner
    // tells the player that instead.
    control._iconAds = control._iconNoAds = screens::ArtSprite(screens::Art::Video);
    // The video picture and the spinner are shared with the build component above, so both
    // components can switch the same two objects.
    control._indicator = spinner.gameObject();
    b._rewardedAdsAbilityControl = &control;
    component = &b;
    return build;
}

}  // namespace

// Call order matters in several places: the pool and the ship precede the buildings, the build
// button precedes the location that copies its pointer, and the controller's object is switched on
// after its references are set. When adding a step, check which earlier result it reads.
void BuildLocationScene() {
    auto& rs = engine::render::RenderSettings::Current();
    // The settings object is reached by reference and outlives a scene, so it is reset first;
    // otherwise a value set for another scene and not named here would remain.
    rs = {};
    rs.skyTop = Color::Hex(0x5ab8f0);
    rs.skyHorizon = Color::Hex(0xd8f1ff);
    // The camera is about 99 units from the ground at the middle of its view, so fog that begins
    // at 140 leaves the town clear and softens the far sea.
    rs.fogStart = 140;
    rs.fogEnd = 260;
    rs.groundHeight = [](Vec3) { return 0.02f; };

    auto& sun = engine::GameObject::Create("Sun").Add<engine::render::Light>();

    engine::Layers::Define(swarmline::meta::CameraControllerMetaGame::kLayerUI, "UI");
    engine::Layers::Define(swarmline::meta::CameraControllerMetaGame::kLayerLocation, "LOCATION");
    engine::Layers::Define(swarmline::meta::CameraControllerMetaGame::kLayerTutorial, "TUTORIAL");

    auto& town = engine::GameObject::Create("Town");
    auto& poolObject = engine::GameObject::Create("PedestrianPool", &town.transform());
    // Walkers below the pool inherit this scale, and kPedestrian divides by the same constant, so
    // the two cancel out. Change the constant, not one of its uses.
    poolObject.transform().SetLocalScale(Vec3(swarmline::meta::SinglePedestrians::SCALE_DEFAULT));
    auto& pool = poolObject.Add<swarmline::meta::PedestrianPool>();
    pool.pedastrianTemplate = &kPedestrian;
    pool.pedastrianSingleColor = Color::Hex(0xffe8b0);

    MakeGround(town.transform());
    // The ship has to be in place first: each building reads the position of its gangway point
    // while laying its route.
    auto& ship = MakeShip(town.transform());
    std::vector<BuildingComponent*> buildings;
    for (const Plot& p : kPlots)
        buildings.push_back(&MakeBuilding(town.transform(), p, *ship.ShipRoot(), *ship.ShipRootRight()));
    // The index follows the order of kPlots, where the bakery is second. Reordering the plots
    // would hand the tutorial to another building.
    buildings[1]->_isTutorial = true;  // the bakery
    MakeDecor(town.transform());

    // The location's controller holds the camera rig; the time away is credited as the scene wakes.
    auto& controllerObject = engine::GameObject::Create("LocationController");
    // Kept inactive until the end of the wiring. The camera rig is built below this object, so the
    // cameras sleep along with the controller until then.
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
    // The camera is as far back as it is high and looks down at 45 degrees, so the middle of the
    // view falls exactly on the rig's own position. Panning can therefore move the rig as if it
    // were the point being looked at.
    camObject.transform().SetLocalPosition({0, 70, -70});
    camObject.transform().SetEuler({45, 0, 0});
    auto& cam = rig.Add<swarmline::meta::CameraControllerMetaGame>();
    cam._camera = &camera;
    cam._minSizeOrthographic = 20;
    cam._maxSizeOrthographic = 42;
    cam._moveSpeed = 0.8f;
    cam._zoomSpeed = 0.04f;
    // The camera's second tap handler: a freshly built building's send and the full ship's attack.
    camObject.Add<swarmline::meta::OnMouseClick>();
    // The tutorial camera: the same view, drawing only the highlighted object over the veil.
    auto& tutorialObject = engine::GameObject::Create("TutorialCamera", &camObject.transform());
    auto& tutorialCamera = tutorialObject.Add<engine::render::Camera>();
    tutorialCamera.orthographic = true;
    tutorialCamera.nearClipPlane = camera.nearClipPlane;
    tutorialCamera.farClipPlane = camera.farClipPlane;
    // Only the depth is cleared, so the main camera's picture stays and the highlighted object is
    // drawn over it. The depth of 1 puts this camera after the main one, and the mask limits it to
    // the tutorial layer.
    tutorialCamera.clearFlags = engine::render::ClearFlags::DepthOnly;
    tutorialCamera.cullingMask = 1u << swarmline::meta::CameraControllerMetaGame::kLayerTutorial;
    tutorialCamera.depth = 1;
    tutorialObject.SetActive(false);
    cam._cameraTutorial = &tutorialCamera;
    static auto veilMaterial =
        engine::render::Material::Create(engine::render::MaterialKind::Transparent, Color{1, 1, 1, 1});
    auto& veil = engine::GameObject::Create("Veil", &camObject.transform());
    // Three units in front of the camera is beyond the near plane at 1, so the veil is not cut
    // away, and it lies before everything in the town. Its layer is not in the tutorial camera's
    // mask, which keeps the highlighted object undimmed.
    veil.transform().SetLocalPosition({0, 0, 3});
    veil.SetLayer(swarmline::meta::CameraControllerMetaGame::kLayerLocation);
    auto& veilRenderer = veil.Add<engine::render::MeshRenderer>(
        engine::render::Mesh::Create(mk::Box({400, 400, 0.01f}, Color{1, 1, 1, 1})), veilMaterial);
    veilRenderer.castShadow = false;
    veil.SetActive(false);
    cam._veil = &veilRenderer;
    cam._startPossition = {0, 0, -2};
    // The pan area, shrunk by the visible half-extent: at the start zoom the rig keeps within about
    // 20 units of the square either way.
    cam._leftLimit = {-30, 0, 0};
    cam._rightLimit = {30, 0, 0};
    cam._bottomLimit = {0, 0, -30};
    cam._topLimit = {0, 0, 28};
    cam._aspectLimit = {4, 4, 8, 8};

    // The screen: the location's HUD as panel LOCATION, the world map as panel WORLD_MAP.
    engine::GameObject& screen = kit::MakeScreen("LocationScreen");
    // MakeScreen returns the inner screen; its parent is the canvas, which is needed at the end to
    // carry the panel switcher.
    engine::GameObject& canvas = screen.transform().Parent()->gameObject();
    auto& hud = engine::GameObject::Create("LocationHud", &screen.transform());
    hud.Add<engine::ui::RectTransform>().Stretch();
    hud.Add<swarmline::Panel>()._panelID = swarmline::LOCATION;

    auto& hubObject = engine::GameObject::Create("MetaGameController");
    // The source of the running walkers' loop.
    auto& runSource = hubObject.Add<engine::AudioSource>();
    hubObject.Add<swarmline::sound::AudioSourceComponent>()._audioSource = &runSource;
    auto& hub = hubObject.Add<swarmline::meta::MetaGameController>();
    hub.PercentFullBuild = 30;
    // The harbour's ambience: its own source, so the walkers' loop never cuts it off.
    auto& ambience = engine::GameObject::Create("LocationAmbience");
    auto& ambienceSource = ambience.Add<engine::AudioSource>();
    auto& ambienceComponent = ambience.Add<swarmline::sound::AudioSourceComponent>();
    ambienceComponent._audioSource = &ambienceSource;
    ambience.Add<swarmline::sound::LocationSoundAmbient>()._audioSource = &ambienceComponent;
    // The hub's list keeps the order of kPlots, the order in which the buildings were made.
    hub.buildings = buildings;
    hub._shipController = &ship;
    hub._pedestrianFX = MakeBoardingShimmer(town.transform());
    hub.cameraController = &cam;

    auto& diamonds = kit::MakeAmount(hud.transform(), kit::Icon::Diamond, "0", {{1, 1}, {-40, -60}, {300, 110}});
    hub._diamondText = diamonds.GetComponentInChildren<engine::ui::Text>();
    hub._buttonBack = &screens::TermButton(hud.transform(), "BACK", kit::Tone::Blue, {{0, 1}, {40, -50}, {240, 130}});
    auto& back = hub._buttonBack->gameObject().Add<swarmline::meta::BackMetaGame>();
    hub._buttonBack->onClick.Add(&back, &swarmline::meta::BackMetaGame::OnClick);
    auto& backFinger =
        screens::Term(hud.transform(), "TAP_BACK_HINT", 64, {{0, 1}, {300, -70}, {260, 90}}, Color::Hex(0xffd166));
    backFinger.gameObject().SetActive(false);
    back._tutorialFinger = backFinger.gameObject();
    hub._buttonMap = &screens::TermButton(hud.transform(), "MAP", kit::Tone::Purple, {{0, 0}, {40, 250}, {240, 160}});
    // The map opens from the second ship on; its pin shows when it does.
    auto& mapPin = hub._buttonMap->gameObject().GetComponentInChildren<engine::ui::Text>()->gameObject();
    // The pin hangs beside the caption, on the caption's parent, so that it is placed against the
    // corner of the button's face and not against the text.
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
    // Switched off and on again around the next line, so that EnablerSendShip wakes with its icon
    // already set.
    mapButton.SetActive(false);
    mapButton.Add<swarmline::meta::EnablerSendShip>()._icon = &pin;
    mapButton.SetActive(true);

    // The ship's bar along the top, with the full ship's gold rim behind it.
    static const engine::ui::Sprite rim = kit::RoundedSprite(
        {.face = Color::Hex(0xffe27a), .outline = Color::Hex(0xfff6d0), .radius = 30, .gloss = 0.3f, .shadowAlpha = 0},
        "ship_full_rim");
    // The rim is 600 by 104 around a bar of 560 by 64, which leaves 20 showing on every side. It
    // is created before the bar and so lies behind it.
    auto& fullGlow = IconImage(hud.transform(), "FullShip", {600, 104}, {0, -230}, rim);
    auto& fullRect = *fullGlow.gameObject().GetComponent<engine::ui::RectTransform>();
    // With the anchor at the top centre, the offset of -230 counts from the screen's upper edge,
    // as it does for the bar, so the two stay aligned on any screen height.
    fullRect.anchorMin = fullRect.anchorMax = {0.5f, 1};
    fullGlow.preserveAspect = false;
    fullGlow.type = engine::ui::ImageType::Sliced;
    fullGlow.color = Color{1, 1, 1, 1};
    fullGlow.gameObject().Add<engine::Animator>().SetController(GlowAnimations(1.12f, 0.55f, 1.0f));
    fullGlow.gameObject().SetActive(false);
    hub._animationProgressBar = fullGlow.gameObject();
    auto& shipBar = engine::GameObject::Create("ShipBar", &hud.transform());
    auto& sb = shipBar.Add<engine::ui::RectTransform>();
    sb.anchorMin = sb.anchorMax = {0.5f, 1};
    sb.anchoredPosition = {0, -230};
    sb.sizeDelta = {560, 64};
    hub._progressBarLocation = &BarFill(shipBar, "Fill", Color::Hex(0xff9f1c));
    hub._shipText = &kit::MakeLabel(shipBar.transform(), "SHIP 0%", 40, {{0.5f, 0.5f}, {0, 0}, {400, 60}});

    // Build and attack have the same place and size, so only one of them should be visible at a
    // time; the attack button is switched off below. This call also fills in hub._buildButton,
    // which the location needs further on.
    hub._buttonBuild = &MakeBuildButton(hud.transform(), hub._buildButton);
    hub._buttonAttack =
        &screens::TermButton(hud.transform(), "ATTACK_NOW", kit::Tone::Red, {{0.5f, 0}, {120, 250}, {560, 180}});
    // The attack button's gloss, under its caption; it breathes while the button waits.
    {
        engine::Transform& face = *hub._buttonAttack->transform().Find("Face");
        auto& gloss = IconImage(face, "Gloss", {90, 150}, {0, 0}, ShineSprite());
        gloss.preserveAspect = false;
        gloss.color = Color{1, 1, 1, 0};
        gloss.transform().SetSiblingIndex(1);  // over the frame, under the caption
        // With a travel of 220 either way and a width of 90, the band's edge gets to 265 from the
        // middle, so it stays within the 560-wide button.
        gloss.gameObject().Add<engine::Animator>().SetController(ShineAnimations(220));
        hub._glossFXAttack = gloss.gameObject();
    }
    hub._buttonAttack->gameObject().SetActive(false);

    // The tutorial's dimmer lies over the buttons; the tutorial's taps go to the town beneath it.
    // The town beneath is darkened by the camera's veil; this layer only keeps taps off the buttons.
    auto& dim = FullScreenImage(hud.transform(), "Dimmer", Color{0, 0, 0, 0});
    // The group starts at alpha 0 as well as the image's own colour, and the object is off, so the
    // layer does nothing until the tutorial calls for it.
    dim.Add<engine::ui::CanvasGroup>().alpha = 0;
    hub._fadeImage = dim.GetComponent<engine::ui::Image>();
    dim.SetActive(false);

    // Created after the dimmer and therefore above it, so the dimmer does not keep taps from this
    // panel.
    hub._panelWonSquad = &MakeSquadWonPanel(hud.transform());
    content::store::AddTownTestersButton(hud);
    // The map is a sibling of the location's interface, not a child, so hiding one panel does not
    // hide the other.
    auto& map = MakeWorldMap(screen.transform());

    // The build model, and the controller that creates it and leads into and out of the scene.
    auto& locationObject = engine::GameObject::Create("Location");
    auto& location = locationObject.Add<swarmline::meta::LocationComponent>();
    location._buildingComponents = &hub;
    // Valid only after MakeBuildButton has run, since that call sets the hub's pointer.
    location._buildButton = hub._buildButton;
    location._canvas = hud;
    location._light = &sun;
    // The testers' fill of the town, on its debug key.
    location._customDebug = &locationObject.Add<swarmline::CustomDebug>();
    // Hub and location refer to each other, so one of the two links can only be made once both
    // exist.
    hub.locationComponent = &location;
    auto& controller = controllerObject.Add<swarmline::meta::LocationController>();
    // The town's own light from the sky; the map's look is white.
    controller.AMBIENT_SKY_COLOR = rs.ambient;
    controller._backButton = hub._buttonBack->gameObject();
    controller._location = &HarbourTown();
    controller._locationComponent = &location;
    controller._mainCamera = &camera;
    // The hub is linked back to the controller before the controller's object wakes on the next
    // line, so code that runs on waking can follow the references in both directions.
    hub.locationController = &controller;
    controllerObject.SetActive(true);

    auto& ui = canvas.Add<swarmline::UI>();
    ui.initPanelId = swarmline::LOCATION;
    // The two panels the switcher can choose between; initPanelId names the town's interface as
    // the one to begin with, matching the ID set on its Panel above.
    ui.canvasPanels = {engine::Ref<engine::GameObject>(hud), engine::Ref<engine::GameObject>(map.gameObject())};
}

}  // namespace content
