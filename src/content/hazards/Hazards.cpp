#include "content/hazards/Hazards.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "content/Props.h"
#include "content/run/RunTemplates.h"
#include "content/track/Track.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Curve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshKit.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/sound/SoundSystem.h"
#include "run/crowd/RunLayers.h"
#include "run/obstacles/Corridors.h"
#include "run/obstacles/GameCommands.h"
#include "run/obstacles/Obstacles.h"

namespace content::hazards {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using namespace swarmline;
using content::track::kTileLenght;
using content::track::kTrackWidth;
namespace MK = engine::render::MeshKit;
namespace R = engine::render;

namespace {

// Warning stripes belong to what kills and to nothing else.
const Color kWarn = Color::Hex(0xFFC233);
const Color kWarnDark = Color::Hex(0x2F2A3A);
const Color kSteel = Color::Hex(0xB9C3CF);
const Color kWood = Color::Hex(0xC98B55);
const Color kPost = Color::Hex(0x7A5C8E);
const Color kButton = Color::Hex(0xE8524A);
constexpr float kHalf = kTrackWidth / 2;

void Draw(GameObject& o, std::shared_ptr<R::Mesh> mesh, bool shadow = true) {
    o.Add<R::MeshRenderer>(std::move(mesh), LitMaterial()).castShadow = shadow;
}

/// A bar striped across its length (x) in the warning colours.
R::MeshData StripedBar(Vec3 size, int stripes) {
    R::MeshData bar;
    const float w = size.x / static_cast<float>(stripes);
    for (int i = 0; i < stripes; ++i)
        MK::Append(bar, MK::RoundedBox({w + 0.01f, size.y, size.z}, 0.06f, i % 2 ? kWarnDark : kWarn, 1),
                   MK::Place({-size.x / 2 + w * (static_cast<float>(i) + 0.5f), 0, 0}));
    return bar;
}

/// A kinematic moving part: contacts follow its transform.
void Moving(GameObject& o) {
    o.Add<engine::Rigidbody>(engine::RigidbodySettings{.useGravity = false, .isKinematic = true});
}

void Killer(GameObject& o, Vec3 size, Vec3 center = Vec3(0)) {
    o.Add<engine::BoxCollider>(engine::BoxShape{.size = size, .center = center, .isTrigger = true});
    o.Add<KillerHuman>();
}

/// The sensor across the track at the tile's start that starts an obstacle's action on the first touch.
void Sensor(GameObject& root, ObstacleAction& action, float z = 0.5f) {
    GameObject& s = Prop(root, "Sensor", {0, 0, z});
    action.sensorFirstTouch = &s.Add<engine::BoxCollider>(
        engine::BoxShape{.size = {kTrackWidth, 2, 0.5f}, .center = {0, 1, 0}, .isTrigger = true});
    // The sensor's contacts reach the action through a relay on the sensor's own object.
    struct Relay : engine::Component {
        engine::Ref<ObstacleAction> action;
        void OnTriggerEnter(engine::Collider& other) override {
            if (auto* a = action.Get()) a->OnFirstTouch(other.gameObject());
        }
    };
    s.Add<Relay>().action = &action;
}

/// `difficulty` is an exponent on the chunk's counts (its enemy total and the crowd the next gates are
/// planned for), so it stays near 1: behind two walls at 0.9 a crowd of 200 was planned for as 49, and the
/// gates that tripled that took it past 500.
template <class T>
T& Tile(GameObject& root, const char* tag, int minimumLevel, float difficulty = 1) {
    content::track::AddRoadDeck(root);
    auto& o = root.Add<T>();
    o.tag = tag;
    o.lenght = kTileLenght;
    o.requiredMinimumLevel = minimumLevel;
    o.coeffDifficulty = difficulty;
    return o;
}

R::MeshData PostMesh(float h) {
    R::MeshData m = MK::Cylinder(0.35f, h, kPost, 14);
    MK::Append(m, MK::Cylinder(0.55f, 0.25f, kPost, 14));
    MK::Append(m, MK::Sphere(0.42f, kWarn, 12, 8), MK::Place({0, h, 0}));
    return m;
}

/// A white gull, sitting: a plump body, a head, a yellow beak and grey wings, facing +z.
R::MeshData GullMesh() {
    R::MeshData m;
    const Color white = Color::Hex(0xF7F4EE), grey = Color::Hex(0x9AA3AE), beak = Color::Hex(0xF2B33D);
    MK::Append(m, MK::Sphere(0.16f, white, 12, 6), MK::Place({0, 0.16f, 0}, {}, {1, 0.85f, 1.3f}));
    MK::Append(m, MK::Sphere(0.09f, white, 10, 5), MK::Place({0, 0.33f, 0.14f}));
    MK::Append(m, MK::Cone(0.035f, 0.09f, beak, 6), MK::Place({0, 0.32f, 0.24f}, {90, 0, 0}));
    for (float x : {-1.f, 1.f})
        MK::Append(m, MK::RoundedBox({0.04f, 0.12f, 0.3f}, 0.02f, grey, 1), MK::Place({x * 0.15f, 0.2f, -0.03f}));
    return m;
}

// ---- rotor: a striped bar sweeping round a post ----

void BuildRotor(GameObject& root, bool slide) {
    auto& rotor = Tile<Rotor>(root, "rotor", slide ? 3 : 1);
    GameObject& base = Prop(root, "Support", {slide ? -2.0f : 0.0f, 0, 5});
    Draw(base, SharedMesh("rotorPost", [] { return PostMesh(1.0f); }));
    GameObject& arm = Prop(base, "Arm", {0, 0.55f, 0});
    Moving(arm);
    const float len = slide ? 4.2f : 5.0f;  // leaves a lane beside the post
    Draw(arm, SharedMesh(slide ? "rotorArmS" : "rotorArm", [len] { return StripedBar({len, 0.35f, 0.35f}, 9); }));
    Killer(arm, {len, 0.5f, 0.4f});
    rotor.anchorAction = &arm.transform();
    rotor._speedRotate = slide ? 110 : 90;
    if (slide) {
        Prop(root, "PointA", {-2.0f, 0, 5});
        Prop(root, "PointB", {2.0f, 0, 5});
        RotorMove m;
        m.supportRotate = &base.transform();
        m.pointsMove = {root.transform().Find("PointA"), root.transform().Find("PointB")};
        m.currentTargetMove = m.pointsMove[0];
        rotor.rotorMoves.push_back(std::move(m));
        rotor._speedMove = 1.6f;
        Moving(base);
    }
    Sensor(root, rotor);
}

// ---- saw: a spinning disc shuttling across the track in a slot ----

R::MeshData SawMesh() {
    R::MeshData m = MK::Cylinder(0.95f, 0.16f, kSteel, 20);
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * 36;
        MK::Append(m, MK::Cone(0.16f, 0.32f, kWarn, 4),
                   MK::Place({0.98f * std::cos(glm::radians(a)), 0, 0.98f * std::sin(glm::radians(a))}, {0, -a, -90}));
    }
    MK::Append(m, MK::Cylinder(0.3f, 0.22f, kWarnDark, 12));
    return MK::Flat(m);
}

void BuildSaw(GameObject& root) {
    auto& saw = Tile<Suw>(root, "saw", 2);
    GameObject& slot = Prop(root, "Slot", {0, 0.01f, 5});
    Draw(slot, SharedMesh("sawSlot", [] { return MK::Box({kTrackWidth - 0.6f, 0.02f, 0.3f}, kWarnDark); }), false);
    Prop(root, "PointLeft", {-kHalf + 0.9f, 0.45f, 5});
    Prop(root, "PointRight", {kHalf - 0.9f, 0.45f, 5});
    GameObject& disc = Prop(root, "Saw", {-kHalf + 0.9f, 0.45f, 5});
    Moving(disc);
    GameObject& blade = Prop(disc, "Blade", Vec3(0), {90, 0, 0});
    Draw(blade, SharedMesh("saw", SawMesh));
    Killer(disc, {1.7f, 1.2f, 0.4f});
    saw.anchorAction = &disc.transform();
    saw._pointsMove = {root.transform().Find("PointLeft"), root.transform().Find("PointRight")};
    saw._speedMove = 3.2f;
    saw._speedRotate = 360;
    Sensor(root, saw);
}

// ---- swatters: striped paddles that slam down on the deck from a hinge ----

/// An arm on a hinge at `at`, lying along +x (or -x) when its angle is 0.
GameObject& Paddle(GameObject& root, const char* name, Vec3 at, float lenght, bool left) {
    GameObject& hinge = Prop(root, name, at);
    Draw(hinge, SharedMesh("hinge", [] { return MK::Cylinder(0.3f, 0.8f, kPost, 12); }));
    GameObject& arm = Prop(hinge, "Arm", Vec3(0));
    Moving(arm);
    const float side = left ? 1.f : -1.f;
    GameObject& blade = Prop(arm, "Blade", {side * lenght / 2, 0.2f, 0});
    Draw(blade, SharedMesh("paddle" + std::to_string(static_cast<int>(lenght * 10)), [lenght] {
             return StripedBar({lenght, 0.3f, 1.4f}, 7);
         }));
    Killer(blade, {lenght, 0.7f, 1.4f});
    return hinge;
}

/// Up, a quick slam, a short rest on the deck, then up again: period 2.4 s.
engine::Curve SlamCurve(float up) { return engine::Curve{{0, up}, {1.1f, up}, {1.35f, 0}, {1.7f, 0}, {2.4f, up}}; }

void BuildSwatter(GameObject& root) {
    auto& sw = Tile<Swatter>(root, "swatter", 2);
    // The paddles leave a lane in the middle that good steering finds.
    GameObject& l = Paddle(root, "HingeLeft", {-kHalf - 0.1f, 0.3f, 5}, kHalf - 1.0f, true);
    GameObject& r = Paddle(root, "HingeRight", {kHalf + 0.1f, 0.3f, 5}, kHalf - 1.0f, false);
    sw._anchors = {&l.transform().Child(0), &r.transform().Child(0)};
    sw._curveRotate = SlamCurve(95);
    Sensor(root, sw);
}

void BuildSwatterCorner(GameObject& root) {
    auto& sw = Tile<SwatterCorner>(root, "swatter", 4);
    GameObject& l = Paddle(root, "Hinge", {-kHalf - 0.1f, 0.3f, 5}, kTrackWidth * 0.62f, true);
    sw.anchorAction = &l.transform().Child(0);
    sw._curveRotate = SlamCurve(100);
    Sensor(root, sw);
}

/// A pendulum over the middle of the deck, swinging across the track.
void BuildSwatterOne(GameObject& root) {
    auto& sw = Tile<SwatterOne>(root, "swatter", 5);
    for (float side : {-1.f, 1.f}) {
        GameObject& post = Prop(root, side < 0 ? "PostLeft" : "PostRight", {side * (kHalf + 0.3f), 0, 5});
        Draw(post, SharedMesh("gantryPost", [] { return PostMesh(4.6f); }));
    }
    GameObject& beam = Prop(root, "Beam", {0, 4.6f, 5});
    Draw(beam, SharedMesh("gantryBeam", [] {
             return MK::RoundedBox({kTrackWidth + 0.6f, 0.4f, 0.4f}, 0.1f, kPost, 1);
         }));
    GameObject& pivot = Prop(root, "Pivot", {0, 4.6f, 5});
    Moving(pivot);
    GameObject& rod = Prop(pivot, "Rod", {0, -1.8f, 0});
    Draw(rod, SharedMesh("pendulumRod", [] { return MK::Box({0.16f, 3.6f, 0.16f}, kSteel); }));
    GameObject& head = Prop(pivot, "Head", {0, -3.9f, 0});
    Draw(head, SharedMesh("pendulumHead", [] { return StripedBar({1.8f, 1.0f, 1.0f}, 5); }));
    Killer(head, {1.8f, 1.0f, 1.0f});
    sw.anchorAction = &pivot.transform();
    sw._curveRotate = engine::Curve{{0, 0}, {0.75f, 55}, {2.25f, -55}, {3.0f, 0}};
    Sensor(root, sw);
}

/// A red button on the deck that a player figure presses down to start an action; its trigger is as
/// wide as given.
void PressButton(GameObject& root, Vec3 at, float width, ObstacleAction& action) {
    GameObject& button = Prop(root, "Button", at);
    GameObject& up = Prop(button, "Up", Vec3(0));
    Draw(up, SharedMesh("buttonUp", [] {
             R::MeshData m = MK::Cylinder(1.0f, 0.12f, kPost, 18);
             MK::Append(m, MK::Cylinder(0.75f, 0.3f, kButton, 18));
             return m;
         }));
    GameObject& down = Prop(button, "Down", Vec3(0));
    Draw(down, SharedMesh("buttonDown", [] {
             R::MeshData m = MK::Cylinder(1.0f, 0.12f, kPost, 18);
             MK::Append(m, MK::Cylinder(0.75f, 0.14f, Color::Hex(0x9C2E2A), 18));
             return m;
         }));
    down.SetActive(false);
    auto& t = button.Add<TriggerObstacleAction>();
    t._coll = &button.Add<engine::BoxCollider>(
        engine::BoxShape{.size = {width, 1.5f, 1.6f}, .center = {0, 0.75f, 0}, .isTrigger = true});
    t._senderTrigger = &action;
    t._state1 = &up;
    t._state2 = &down;
    t._audioSource = &button.Add<engine::AudioSource>();
}

/// Two paddles that wait upright until a player figure steps on the red button, then slam once.
void BuildSwatterButton(GameObject& root) {
    auto& sw = Tile<SwatterButton>(root, "buttons", 6);
    // The arms leave a middle lane wide enough for a steered crowd.
    GameObject& l = Paddle(root, "HingeLeft", {-kHalf - 0.1f, 0.3f, 6.5f}, kHalf - 1.6f, true);
    GameObject& r = Paddle(root, "HingeRight", {kHalf + 0.1f, 0.3f, 6.5f}, kHalf - 1.6f, false);
    sw._anchors = {&l.transform().Child(0), &r.transform().Child(0)};
    // Local angles: the left arm takes -a, the right +a; up is -95 on the left.
    // One slam when the button goes down, then back up and still.
    sw._curveRotate = engine::Curve{{0, -95}, {0.2f, 0}, {0.5f, 0}, {1.1f, -95}};
    l.transform().Child(0).SetLocalEuler({0, 0, 95});
    r.transform().Child(0).SetLocalEuler({0, 0, -95});
    root.Add<sound::AudioSourceComponent>()._audioSource = &root.Add<engine::AudioSource>();
    PressButton(root, {0, 0, 2.5f}, kTrackWidth, sw);
}

/// Two paddles that an animation slams in turn, left then right, once the crowd reaches the tile.
void BuildSwatterSite(GameObject& root) {
    auto& sw = Tile<SwatterSite>(root, "swatter", 9);
    GameObject& l = Paddle(root, "HingeLeft", {-kHalf - 0.1f, 0.3f, 5}, kHalf - 1.0f, true);
    GameObject& r = Paddle(root, "HingeRight", {kHalf + 0.1f, 0.3f, 5}, kHalf - 1.0f, false);
    l.transform().Child(0).SetLocalEuler({0, 0, 95});
    r.transform().Child(0).SetLocalEuler({0, 0, -95});
    // Each arm rests up, slams, rests on the deck and rises; the right one half a period behind.
    auto play = std::make_shared<engine::AnimationClip>("Play", true);
    const engine::Curve zero = engine::Curve::Constant(0);
    play->BindRotation("HingeLeft/Arm", zero, zero,
                       engine::Curve{{0, 95}, {0.5f, 95}, {0.7f, 0}, {1.0f, 0}, {1.6f, 95}, {2.4f, 95}});
    play->BindRotation("HingeRight/Arm", zero, zero,
                       engine::Curve{{0, -95}, {1.2f, -95}, {1.4f, 0}, {1.7f, 0}, {2.3f, -95}, {2.4f, -95}});
    auto controller = std::make_shared<engine::AnimatorController>("SwatterSite");
    controller->AddLayer("Base").AddState("Play", play);
    auto& animator = root.Add<engine::Animator>();
    animator.SetController(controller);
    animator.SetEnabled(false);  // still until the crowd arrives
    sw._anim = &animator;
    Sensor(root, sw);
}

// ---- thorns: spikes that rise from a plate over most of the deck, leaving one lane ----

R::MeshData ThornsMesh(float width) {
    R::MeshData m;
    for (float x = -width / 2 + 0.35f; x < width / 2; x += 0.7f)
        for (float z = -1.4f; z <= 1.41f; z += 0.7f)
            MK::Append(m, MK::Cone(0.2f, 0.8f, kWarn, 6), MK::Place({x, 0, z}));
    return MK::Flat(m);
}

void BuildThorns(GameObject& root, bool left) {
    auto& thorn = Tile<Thorn>(root, "thorns", 3);
    const float width = kTrackWidth * 0.5f;
    const float x = (left ? -1.f : 1.f) * (kHalf - width / 2);
    GameObject& plate = Prop(root, "Plate", {x, 0.01f, 5.5f});
    Draw(plate,
         SharedMesh("thornPlate" + std::to_string(static_cast<int>(width * 10)),
                    [width] {
                        R::MeshData m;
                        for (int i = 0; i < 6; ++i)
                            MK::Append(m, MK::Box({width / 6 + 0.005f, 0.02f, 3.2f}, i % 2 ? kWarnDark : kWarn),
                                       MK::Place({-width / 2 + width / 6 * (static_cast<float>(i) + 0.5f), 0, 0}));
                        return m;
                    }),
         false);
    GameObject& spikes = Prop(root, "Spikes", {x, -0.85f, 5.5f});
    Moving(spikes);
    Draw(spikes,
         SharedMesh("thorns" + std::to_string(static_cast<int>(width * 10)), [width] { return ThornsMesh(width); }));
    Killer(spikes, {width, 0.6f, 3.0f}, {0, 0.4f, 0});
    thorn.anchorAction = &spikes.transform();
    thorn._targetPosition = {0, 0.85f, 0};
    thorn._speed = 2.5f;
    Sensor(root, thorn, 0.2f);
}

// ---- hammer: a mallet on a gantry that pounds one side, then the other ----

void BuildHammer(GameObject& root) {
    auto& hammer = Tile<Hammer>(root, "hammer", 7);
    GameObject& post = Prop(root, "Post", {kHalf + 0.4f, 0, 5});
    Draw(post, SharedMesh("hammerPost", [] { return PostMesh(2.4f); }));
    GameObject& pivot = Prop(root, "Pivot", {kHalf + 0.4f, 2.4f, 5});
    Moving(pivot);
    GameObject& handle = Prop(pivot, "Handle", {-2.6f, 0, 0});
    Draw(handle, SharedMesh("hammerHandle", [] { return MK::RoundedBox({5.2f, 0.25f, 0.25f}, 0.08f, kWood, 1); }));
    GameObject& head = Prop(pivot, "Head", {-4.7f, 0, 0});
    Draw(head, SharedMesh("hammerHead", [] {
             R::MeshData m = MK::Cylinder(0.8f, 1.6f, kWarn, 16);
             MK::Append(m, MK::Cylinder(0.82f, 0.35f, kWarnDark, 16), MK::Place({0, 0.4f, 0}));
             MK::Append(m, MK::Cylinder(0.82f, 0.35f, kWarnDark, 16), MK::Place({0, 1.2f, 0}));
             return m;
         }));
    head.transform().SetLocalEuler({0, 0, 90});
    Killer(head, {1.6f, 1.6f, 1.6f}, {0, 0.8f, 0});
    // Raised, a fast fall onto the deck, a rest, and back: 2 s.
    auto play = std::make_shared<engine::AnimationClip>(Hammer::HAMMER_PLAY, true);
    play->BindRotation("Pivot", engine::Curve::Constant(0), engine::Curve::Constant(0),
                       engine::Curve{{0, -70}, {0.9f, -70}, {1.15f, 28}, {1.5f, 28}, {2.0f, -70}});
    // The swoosh and the dust: down as the mallet falls, up as it lifts off the deck.
    play->AddEvent(1.05f, "LPlay");
    play->AddEvent(1.55f, "RPlay");
    GameObject& strike = Prop(root, "StrikePoint", {kHalf + 0.4f - 4.7f * std::cos(glm::radians(28.f)), 0, 5});
    content::run::AddHammerEffects(root, {kHalf + 0.4f, 2.4f, 5}, 4.7f, -70, 28, strike.transform());
    auto controller = std::make_shared<engine::AnimatorController>("Hammer");
    controller->AddLayer("Base").AddState(Hammer::HAMMER_PLAY, play);
    auto& animator = root.Add<engine::Animator>();
    animator.SetController(controller);
    hammer._anim = &animator;
    hammer._delayStart = 0;
}

// ---- pit: a gap in one half of the deck ----

/// The invisible walls along the kerbs of a piece that brings its own deck.
void SideWalls(GameObject& root) { content::track::AddSideWalls(root); }

void BuildPit(GameObject& root, bool left) {
    // A deck of its own with a hole; the side walls come from the road helper.
    auto& pit = root.Add<Pit>();
    pit.tag = "pit";
    pit.requiredMinimumLevel = 4;
    pit.lenght = kTileLenght;
    SideWalls(root);
    const float holeWidth = kTrackWidth * 0.45f;  // the solid half holds a crowd leaning on the kerb
    const float sx = left ? -1.f : 1.f;
    const float holeX = sx * (kHalf - holeWidth / 2);
    content::track::AddRoadEdges(root);
    GameObject& deck = Prop(root, "Deck", Vec3(0));
    content::track::PaintAsRoad(
        deck, SharedMesh(left ? "pitDeckL" : "pitDeckR", [=] {
            const Color road{1, 1, 1, 1};
            R::MeshData m;
            MK::Append(m, MK::RoundedBox({kTrackWidth, 0.8f, 3}, 0.12f, road, 1), MK::Place({0, -0.4f, 1.5f}));
            MK::Append(m, MK::RoundedBox({kTrackWidth, 0.8f, 3}, 0.12f, road, 1), MK::Place({0, -0.4f, 8.5f}));
            const float solid = kTrackWidth - holeWidth;
            MK::Append(m, MK::RoundedBox({solid, 0.8f, 4.02f}, 0.12f, road, 1),
                       MK::Place({-sx * (kHalf - solid / 2), -0.4f, 5}));
            return m;
        }));
    // A striped lip round the hole, and its dark inside.
    GameObject& lip = Prop(root, "Lip", Vec3(0));
    Draw(lip,
         SharedMesh(
             left ? "pitLipL" : "pitLipR",
             [=] {
                 R::MeshData m;
                 for (float z : {3.0f, 7.0f})
                     MK::Append(m, StripedBar({holeWidth, 0.06f, 0.25f}, 6), MK::Place({holeX, 0.0f, z}));
                 MK::Append(m, MK::Box({holeWidth, 0.02f, 4.0f}, Color::Hex(0x1E1830)), MK::Place({holeX, -3.0f, 5}));
                 return m;
             }),
         false);
    GameObject& zone = Prop(root, "Zone", {holeX, 0, 5});
    zone.Add<engine::BoxCollider>(
        engine::BoxShape{.size = {holeWidth - 0.3f, 1.0f, 3.6f}, .center = {0, 0.5f, 0}, .isTrigger = true});
    zone.Add<PitTrigerEvent>();
    root.Add<engine::AudioSource>();
    GameObject& floor = Prop(root, "Floor", {holeX, -6, 5});
    floor.Add<engine::BoxCollider>(engine::BoxShape{.size = {holeWidth + 2, 1, 6}});
    floor.Add<FloorKill>();
}

// ---- bridge: a gap across the deck; the button brings down a drawbridge over its middle ----

constexpr float kBridgeWidth = 4.0f;
constexpr float kGapFrom = 3.0f, kGapTo = 7.0f;

/// A drawbridge leaf of planks lying along -x from its hinge, as wide as the bridge along z.
R::MeshData LeafMesh() {
    R::MeshData m;
    const float lenght = (kGapTo - kGapFrom) / 2;
    const int boards = 5;
    const float w = kBridgeWidth / boards;
    for (int i = 0; i < boards; ++i)
        MK::Append(m,
                   MK::RoundedBox({lenght - 0.04f, 0.24f, w - 0.06f}, 0.05f, i % 2 ? kWood : Color::Hex(0xB37A48), 1),
                   MK::Place({-lenght / 2, -0.12f, -kBridgeWidth / 2 + w * (static_cast<float>(i) + 0.5f)}));
    // Iron bands across the boards.
    for (float x : {-0.3f, -lenght + 0.3f})
        MK::Append(m, MK::Box({0.16f, 0.28f, kBridgeWidth + 0.04f}, Color::Hex(0x4B4F5E)), MK::Place({x, -0.12f, 0}));
    return m;
}

/// The tile's road with a gap across it from `from` to `to` (tile units along the track).
void GappedDeck(GameObject& root, const std::string& mesh, float from, float to) {
    GameObject& deck = Prop(root, "Deck", Vec3(0));
    content::track::PaintAsRoad(
        deck, SharedMesh(mesh, [=] {
            const Color road{1, 1, 1, 1};
            R::MeshData m;
            MK::Append(m, MK::RoundedBox({kTrackWidth, 0.8f, from}, 0.12f, road, 1), MK::Place({0, -0.4f, from / 2}));
            const float rest = kTileLenght - to;
            MK::Append(m, MK::RoundedBox({kTrackWidth, 0.8f, rest}, 0.12f, road, 1),
                       MK::Place({0, -0.4f, to + rest / 2}));
            return m;
        }));
}

void BuildBridge(GameObject& root) {
    auto& bridge = root.Add<SwatterButtonBridge>();
    bridge.tag = "bridge";
    bridge.lenght = kTileLenght;
    bridge.requiredMinimumLevel = 13;
    bridge.coeffDifficulty = 1.05f;
    SideWalls(root);
    content::track::AddRoadEdges(root);
    GappedDeck(root, "bridgeDeck", kGapFrom, kGapTo);
    // Warning lips along the open sides of the gap, its dark inside and the stone piers under the leaves.
    const float sideWidth = kHalf - kBridgeWidth / 2;
    GameObject& lip = Prop(root, "Lip", Vec3(0));
    Draw(lip,
         SharedMesh("bridgeLip",
                    [sideWidth] {
                        R::MeshData m;
                        for (float sx : {-1.f, 1.f})
                            for (float z : {kGapFrom, kGapTo})
                                MK::Append(m, StripedBar({sideWidth, 0.06f, 0.25f}, 3),
                                           MK::Place({sx * (kBridgeWidth / 2 + sideWidth / 2), 0, z}));
                        MK::Append(m, MK::Box({kTrackWidth, 0.02f, kGapTo - kGapFrom}, Color::Hex(0x1E1830)),
                                   MK::Place({0, -3.0f, (kGapFrom + kGapTo) / 2}));
                        for (float z : {kGapFrom + 0.3f, kGapTo - 0.3f})
                            MK::Append(
                                m, MK::RoundedBox({kBridgeWidth + 0.4f, 2.6f, 0.6f}, 0.15f, Color::Hex(0xCDBBA0), 1),
                                MK::Place({0, -1.6f, z}));
                        return m;
                    }),
         false);
    // Posts at the hinges, the leaves standing up on them until the button is pressed.
    for (float sx : {-1.f, 1.f})
        for (float z : {kGapFrom - 0.35f, kGapTo + 0.35f})
            Draw(Prop(root, "Post", {sx * (kBridgeWidth / 2 + 0.35f), 0, z}),
                 SharedMesh("bridgePost", [] { return PostMesh(1.3f); }));
    const float lift = 88;
    for (int i = 0; i < 2; ++i) {
        // The near leaf turns about a hinge across the track at the gap's start and lies forward; the far
        // one mirrors it from the gap's end.
        GameObject& hinge = Prop(root, i == 0 ? "LeafNear" : "LeafFar", {0, 0, i == 0 ? kGapFrom : kGapTo},
                                 {0, i == 0 ? 90.f : -90.f, -lift});
        Draw(hinge, SharedMesh("bridgeLeaf", LeafMesh));
        bridge._anchors.push_back({&hinge.transform(), i * 0.1f});
    }
    // Down with a small bounce as the leaves meet.
    bridge._curveRotate = engine::Curve{{0, lift}, {0.55f, 0}, {0.65f, 6}, {0.75f, 0}};
    // The hold keeps the crowd off the gap's middle until the leaves are down.
    GameObject& hold = Prop(root, "Hold", {0, 0, kGapFrom - 0.25f});
    hold.SetLayer(RunLayers::kRoad);
    bridge._holdTrigger = &hold.Add<engine::BoxCollider>(
        engine::BoxShape{.size = {kBridgeWidth + 0.4f, 1.4f, 0.3f}, .center = {0, 0.7f, 0}});
    auto& sound = root.Add<sound::AudioSourceComponent>();
    sound._audioSource = &root.Add<engine::AudioSource>();
    bridge._audioSourceComponent = &sound;
    PressButton(root, {0, 0, 0.9f}, kBridgeWidth, bridge);
    Sensor(root, bridge, kGapFrom - 0.9f);
    // The open sides of the gap swallow who strays there.
    GameObject& gap = Prop(root, "Gap", Vec3(0));
    auto& pit = gap.Add<Pit>();
    pit.tag = "bridge";
    pit.lenght = kTileLenght;
    gap.Add<engine::AudioSource>();
    for (float sx : {-1.f, 1.f}) {
        GameObject& zone = Prop(gap, sx < 0 ? "ZoneLeft" : "ZoneRight",
                                {sx * (kBridgeWidth / 2 + sideWidth / 2), 0, (kGapFrom + kGapTo) / 2});
        zone.Add<engine::BoxCollider>(engine::BoxShape{
            .size = {sideWidth - 0.2f, 1.0f, kGapTo - kGapFrom - 0.4f}, .center = {0, 0.5f, 0}, .isTrigger = true});
        zone.Add<PitTrigerEvent>();
    }
    GameObject& floor = Prop(root, "Floor", {0, -6, 5});
    floor.Add<engine::BoxCollider>(engine::BoxShape{.size = {kTrackWidth + 2, 1, 6}});
    floor.Add<FloorKill>();
}

// ---- drawbridge: a gap across the deck; the button drops a leaf from one kerb over most of it ----

void BuildDrawbridge(GameObject& root, bool left) {
    // The leaf hangs on a hinge at one kerb and lies across the gap from there; what it does not cover
    // stays open for good, so the crowd presses the button and then keeps to the bridge's side.
    auto& bridge = root.Add<SwatterButtonBridge>();
    bridge.tag = "bridge";
    bridge.requiredMinimumLevel = 13;
    bridge.lenght = kTileLenght;
    const float s = left ? -1.f : 1.f;  // the hinge's side
    constexpr float kDropFrom = 5.0f, kDropTo = 8.5f, kLeaf = 4.6f;
    const float gapZ = (kDropFrom + kDropTo) / 2, gapLenght = kDropTo - kDropFrom;
    const float hingeX = s * (kHalf + 0.15f);
    const float tipX = hingeX - s * kLeaf;  // where the leaf ends over the gap
    const float holeWidth = kHalf + s * tipX;
    const float holeX = (tipX - s * kHalf) / 2;
    SideWalls(root);
    content::track::AddRoadEdges(root);
    GappedDeck(root, "drawbridgeDeck", kDropFrom, kDropTo);
    // Striped lips along both banks, and the gap's dark inside.
    GameObject& lip = Prop(root, "Lip", Vec3(0));
    Draw(lip,
         SharedMesh("drawbridgeLip",
                    [=] {
                        R::MeshData m;
                        for (float z : {kDropFrom, kDropTo})
                            MK::Append(m, StripedBar({kTrackWidth, 0.06f, 0.25f}, 10), MK::Place({0, 0.0f, z}));
                        MK::Append(m, MK::Box({kTrackWidth, 0.02f, gapLenght}, Color::Hex(0x1E1830)),
                                   MK::Place({0, -3.0f, gapZ}));
                        return m;
                    }),
         false);

    // The leaf: planks across the gap with a low rail at its free end, turned up at the kerb until the
    // button drops it; lying down, its top is level with the deck.
    GameObject& leaf = Prop(root, left ? "LeafLeft" : "LeafRight", {hingeX, 0, gapZ}, {0, 0, -s * 90});
    leaf.SetLayer(RunLayers::kRoad);
    Moving(leaf);
    GameObject& planks = Prop(leaf, "Planks", {-s * kLeaf / 2, -0.15f, 0});
    Draw(planks, SharedMesh("drawbridgeLeaf", [=] {
             R::MeshData m;
             constexpr int kPlanks = 6;
             const float w = kLeaf / kPlanks;
             for (int i = 0; i < kPlanks; ++i)
                 MK::Append(m,
                            MK::RoundedBox({w - 0.04f, 0.28f, gapLenght - 0.2f}, 0.05f,
                                           i % 2 ? kWood : Color::Hex(0xB57A48), 1),
                            MK::Place({-kLeaf / 2 + w * (static_cast<float>(i) + 0.5f), 0, 0}));
             for (float z : {-1.1f, 1.1f})
                 MK::Append(m, MK::Box({kLeaf, 0.3f, 0.18f}, kPost), MK::Place({0, 0.02f, z}));
             return m;
         }));
    GameObject& rail = Prop(leaf, "Rail", {-s * (kLeaf - 0.12f), 0.18f, 0});
    Draw(rail, SharedMesh("drawbridgeRail", [=] {
             return MK::RoundedBox({0.22f, 0.36f, gapLenght - 0.2f}, 0.08f, kPost, 1);
         }));
    leaf.Add<engine::BoxCollider>(
        engine::BoxShape{.size = {kLeaf, 0.3f, gapLenght}, .center = {-s * kLeaf / 2, -0.15f, 0}});
    bridge._anchors = {{&leaf.transform(), 0}};
    // Up, a drop that gathers speed, flat on the far bank: over before the crowd's front reaches the gap.
    bridge._curveRotate = engine::Curve{{0, 90 * s}, {0.1f, 80 * s}, {0.22f, 45 * s}, {0.3f, 0}};

    // The gap: where the leaf will lie it holds only until the leaf is down; beside it, for good.
    GameObject& gap = Prop(root, "Gap", Vec3(0));
    auto& pit = gap.Add<Pit>();
    pit.lenght = 0;
    gap.Add<engine::AudioSource>();
    GameObject& hole = Prop(gap, "Hole", {holeX, 0, gapZ});
    hole.Add<engine::BoxCollider>(engine::BoxShape{
        .size = {holeWidth - 0.3f, 1.0f, gapLenght - 0.4f}, .center = {0, 0.5f, 0}, .isTrigger = true});
    hole.Add<PitTrigerEvent>();
    const float holdWidth = kTrackWidth - holeWidth;
    GameObject& hold = Prop(gap, "Hold", {s * (kHalf - holdWidth / 2), 0, gapZ});
    bridge._holdTrigger = &hold.Add<engine::BoxCollider>(engine::BoxShape{
        .size = {holdWidth - 0.1f, 1.0f, gapLenght - 0.4f}, .center = {0, 0.5f, 0}, .isTrigger = true});
    hold.Add<PitTrigerEvent>();
    GameObject& floor = Prop(root, "Floor", {0, -6, gapZ});
    floor.Add<engine::BoxCollider>(engine::BoxShape{.size = {kTrackWidth + 2, 1, gapLenght + 2}});
    floor.Add<FloorKill>();

    // The hinge's gantry: two posts and a beam, with a counterweight on each post that the bridge's
    // commands send up as the leaf comes down. The front weight carries the gantry's gull up with it.
    GameObject& gantry = Prop(root, "Gantry", {s * (kHalf + 0.75f), 0, gapZ});
    for (float z : {-1.0f, 1.0f}) {
        const float at = z * (gapLenght / 2 + 0.35f);
        GameObject& post = Prop(gantry, z < 0 ? "PostFront" : "PostBack", {0, 0, at});
        Draw(post, SharedMesh("drawbridgePost", [] { return PostMesh(4.2f); }));
        // Each post's lift answers its own command, so that each carries only what stands on its weight.
        auto& receiver = post.Add<GameCommandReceiver>();
        GameObject& weight = Prop(post, "Weight", {s * 0.55f, 0.6f, 0});
        auto& body = weight.Add<engine::Rigidbody>(engine::RigidbodySettings{.useGravity = false, .isKinematic = true});
        Draw(weight, SharedMesh("drawbridgeWeight", [] {
                 return MK::RoundedBox({0.6f, 0.9f, 0.6f}, 0.12f, kSteel, 2);
             }));
        auto& lift = post.Add<SimpleTranslator>();
        lift.interactionType = GameCommandType::Start;
        lift.isOneShot = true;
        lift.duration = 0.3f;
        lift.rigidbody = &body;
        lift.start = {s * 0.55f, 0.6f, 0};
        lift.end = {s * 0.55f, 3.4f, 0};
        if (z < 0) {
            // The weight's top carries whoever stands on it; the deck itself keeps off the default layer,
            // so that the perch below moves the gull, not the weight.
            GameObject& deck = Prop(weight, "Platform", {0, 0.45f, 0});
            deck.SetLayer(RunLayers::kRoad);
            deck.Add<engine::BoxCollider>(
                engine::BoxShape{.size = {0.6f, 0.3f, 0.6f}, .center = {0, 0.15f, 0}, .isTrigger = true});
            deck.Add<Platform>().layers = 1u << 0;  // "Default"
            // The gull rides the weight up, facing the track, and at the top hops over onto the beam.
            GameObject& gull = Prop(post, "Gull", {s * 0.55f, 1.05f, 0}, {0, -s * 90, 0});
            GameObject& bird = Prop(gull, "Body");
            GameObject& look = Prop(bird, "Look");
            look.transform().SetLocalScale(Vec3(1.7f));  // big enough to read from the track
            Draw(look, SharedMesh("drawbridgeGull", GullMesh));
            bird.Add<engine::Rigidbody>(engine::RigidbodySettings{.useGravity = false, .isKinematic = true});
            bird.Add<engine::SphereCollider>(engine::SphereShape{.radius = 0.12f, .center = {0, 0.12f, 0}});
            bird.Add<CharacterController>();
            // Reached only at the top of the ride; the hop lands the gull's feet on the beam's top.
            GameObject& perch = Prop(post, "Perch", {s * 0.55f, 3.8f, 0});
            perch.Add<engine::BoxCollider>(
                engine::BoxShape{.size = {0.5f, 0.3f, 0.5f}, .center = {0, 0.15f, 0}, .isTrigger = true});
            perch.Add<TriggerChangePosition>()._localOffset = {-s * 0.55f, 0.74f, 0};
        }
        auto& send = root.Add<SendGameCommand>();
        send.interactionType = GameCommandType::Start;
        send.interactiveObject = &receiver;
        send.oneShot = true;
        send.coolDown = 0;
        bridge._sendGameCommand.push_back(&send);
    }
    GameObject& beam = Prop(gantry, "Beam", {0, 4.2f, 0});
    Draw(beam, SharedMesh("drawbridgeBeam", [=] {
             return MK::RoundedBox({0.4f, 0.4f, gapLenght + 1.3f}, 0.1f, kPost, 1);
         }));
    auto& source = root.Add<sound::AudioSourceComponent>();
    source._audioSource = &root.Add<engine::AudioSource>();
    bridge._audioSourceComponent = &source;

    // The button lies on the bridge's side of the deck, a good way before the gap.
    const float buttonWidth = kTrackWidth * 0.65f;
    PressButton(root, {s * (kHalf - buttonWidth / 2), 0, 1.0f}, buttonWidth, bridge);
}

// ---- ramp and walls ----

void BuildRamp(GameObject& root) {
    auto& ramp = Tile<Ramp>(root, "ramp", 6);
    GameObject& wedge = Prop(root, "Wedge", {0, 0, 4});
    Draw(wedge, SharedMesh("ramp", [] {
             const float w = kTrackWidth * 0.5f;
             const float lenght = 3.0f, height = 0.9f;
             std::vector<engine::Vec2> side{{0, 0}, {lenght, 0}, {lenght, height}};
             R::MeshData m = MK::Flat(MK::Extrude(side, w, Color::Hex(0xF5883A), 0.05f));
             // White chevrons up the slope, pointing the way of the jump.
             const float slope = glm::degrees(std::atan2(height, lenght));
             const float arm = 0.9f, yaw = 40;
             const float c = std::cos(glm::radians(yaw)), sn = std::sin(glm::radians(yaw));
             R::MeshData chevron;
             for (float sz : {1.f, -1.f})
                 MK::Append(chevron, MK::Box({arm, 0.05f, 0.22f}, Color::Hex(0xFFF6E8)),
                            MK::Place({-arm / 2 * c, 0, sz * arm / 2 * sn}, {0, sz * yaw, 0}));
             for (float x : {1.0f, 1.8f, 2.6f})
                 MK::Append(m, chevron, MK::Place({x, x * height / lenght + 0.03f, 0}, {0, 0, slope}));
             // A darker lip along the top edge.
             MK::Append(m, MK::Box({0.12f, 0.12f, w}, Color::Hex(0xC8642A)),
                        MK::Place({lenght - 0.06f, height - 0.06f, 0}));
             return m;
         }));
    wedge.transform().SetLocalEuler({0, -90, 0});
    wedge.transform().SetLocalPosition({-kTrackWidth * 0.25f, 0, 4});
    root.Add<engine::BoxCollider>(
        engine::BoxShape{.size = {kTrackWidth * 0.5f, 1.5f, 3.0f}, .center = {0, 0.75f, 5.5f}, .isTrigger = true});
    ramp._jumpY = engine::Curve{{0, 0.9f}, {0.35f, 2.2f}, {0.8f, 0}};
}

/// Three courses of bricks in bond, width across and depth deep, from the deck up, under a coping.
R::MeshData BrickBlock(float width, float depth, Color coping = kPost) {
    const Color bricks[] = {Color::Hex(0xD9734E), Color::Hex(0xC4623F), Color::Hex(0xE68A5C)};
    const float brick = 0.8f, course = 0.4f;
    R::MeshData m;
    for (int r = 0; r < 3; ++r) {
        int i = 0;
        for (float a = -width / 2 - (r % 2 ? brick / 2 : 0); a < width / 2; a += brick, ++i) {
            const float from = std::max(a, -width / 2), to = std::min(a + brick, width / 2);
            if (to - from < 0.1f) continue;
            MK::Append(m, MK::RoundedBox({to - from - 0.05f, course - 0.05f, depth}, 0.06f, bricks[(i + r) % 3], 1),
                       MK::Place({(from + to) / 2, course * (static_cast<float>(r) + 0.5f), 0}));
        }
    }
    MK::Append(m, MK::RoundedBox({width + 0.1f, 0.22f, depth + 0.1f}, 0.08f, coping, 1),
               MK::Place({0, 3 * course + 0.08f, 0}));
    return m;
}

void BuildWall(GameObject& root, bool left, float cover) {
    auto& wall = Tile<Wall>(root, "wall", 0);
    wall.inTypeSite = wall.outTypeSite = left ? RIGHT : LEFT;
    const float width = kTrackWidth * cover;
    GameObject& w = Prop(root, "Wall", {(left ? -1.f : 1.f) * (kHalf - width / 2), 0, 5});
    w.SetLayer(RunLayers::kRoad);
    Draw(w, SharedMesh("wall" + std::to_string(static_cast<int>(width * 10)),
                       [width] { return BrickBlock(width, 0.9f); }));
    w.Add<engine::BoxCollider>(engine::BoxShape{.size = {width, 1.6f, 0.9f}, .center = {0, 0.8f, 0}});
}

// ---- corridor: a narrow gap between two blocks, run in single file ----

void BuildCorridor(GameObject& root, float gap, float offset) {
    constexpr engine::PhysicsMaterial kSmooth{.friction = 0};
    auto& tile = Tile<Wall>(root, "corridor", 8);
    tile.inTypeSite = tile.outTypeSite = CENTER;
    for (float side : {-1.f, 1.f}) {
        const float inner = offset + side * gap / 2;
        const float outer = side * (kHalf + 0.2f);
        const float width = std::abs(outer - inner);
        GameObject& w =
            Prop(root, side < 0 ? "BlockLeft" : "BlockRight", {(inner + outer) / 2, 0, kCorridorFace + 2.5f});
        w.SetLayer(RunLayers::kRoad);
        Draw(w, SharedMesh("corridorBlock" + std::to_string(static_cast<int>(width * 10)),
                           [width] { return BrickBlock(width, 5, Color::Hex(0xEADCC4)); }));
        // Smooth faces: a figure pressed at a block slides along it into the gap as the corridor pulls it.
        w.Add<engine::BoxCollider>(
            engine::BoxShape{.size = {width, 1.4f, 5}, .center = {0, 0.7f, 0}, .material = kSmooth});
        // A slanted guide before the block's face: a figure that runs at the face from the entry slides
        // along it into the gap instead of pressing against the flat face for good. Steps behind the slope
        // fill the corner between it and the face, too tight for a figure, and stay within the track's
        // width: an empty corner catches figures that the crowd presses through the guide, and anything
        // past the kerb would stop those running outside the track.
        const Vec3 from{outer, 0, 0.9f}, to{inner, 0, kCorridorFace};
        const Vec3 along = to - from;
        const float length = std::sqrt(along.x * along.x + along.z * along.z);
        const float yaw = glm::degrees(std::atan2(-along.z, along.x));
        GameObject& guide = Prop(root, side < 0 ? "GuideLeft" : "GuideRight", (from + to) * 0.5f, {0, yaw, 0});
        guide.SetLayer(RunLayers::kRoad);
        Draw(guide, SharedMesh("corridorGuide" + std::to_string(static_cast<int>(length * 10)), [length] {
                 R::MeshData m = MK::RoundedBox({length, 0.9f, 0.3f}, 0.12f, Color::Hex(0xD9734E), 2);
                 MK::Append(m, MK::RoundedBox({length + 0.05f, 0.2f, 0.35f}, 0.08f, Color::Hex(0xEADCC4), 1),
                            MK::Place({0, 0.45f, 0}));
                 return m;
             }));
        guide.Add<engine::BoxCollider>(
            engine::BoxShape{.size = {length, 1.4f, 0.3f}, .center = {0, 0.7f, 0}, .material = kSmooth});
        // Steps a figure's radius apart: wider ones leave pockets behind the rail where the crowd's
        // press squeezes figures in for good.
        const int kSteps = std::max(6, static_cast<int>(std::ceil(std::abs(outer - inner) / 0.15f)));
        for (int k = 1; k <= kSteps; ++k) {
            const float t = static_cast<float>(k) / kSteps;  // from the gap's edge towards the kerb
            const float x = inner + (outer - inner) * t;
            const float z = to.z + (from.z - to.z) * t;  // where the slope is at x
            GameObject& step = Prop(root, side < 0 ? "GuideFillLeft" : "GuideFillRight",
                                    {(x + outer) / 2, 0, (z + kCorridorFace) / 2});
            step.SetLayer(RunLayers::kRoad);
            const float wide = std::abs(outer - x), deep = kCorridorFace - z;
            if (wide > 0.01f && deep > 0.01f)
                step.Add<engine::BoxCollider>(
                    engine::BoxShape{.size = {wide, 1.4f, deep}, .center = {0, 0.7f, 0}, .material = kSmooth});
        }
    }
    // A few steps before the guides the crowd draws itself together, so that fewer figures reach the
    // guides' ends wide of the gap.
    GameObject& squeeze = Prop(root, "Squeeze", {0, 0, -3});
    auto& shrink = squeeze.Add<TriggerShrinkCrowd>();
    shrink._coll = &squeeze.Add<engine::BoxCollider>(
        engine::BoxShape{.size = {kTrackWidth, 2, 0.5f}, .center = {0, 1, 0}, .isTrigger = true});
    shrink._countPhysicsTick = 12;
    shrink._forceSrink = 30;
    GameObject& target = Prop(root, "Target", {offset, 0, 9});
    GameObject& entry = Prop(root, "Entry", {0, 0, 0.6f});
    auto& move = entry.Add<TriggerCorridorMove>();
    move._coll = &entry.Add<engine::BoxCollider>(
        engine::BoxShape{.size = {kTrackWidth, 2, 0.5f}, .center = {0, 1, 0}, .isTrigger = true});
    move._target = &target.transform();
    move._speedZ = 9;
    move._disableControl = true;
    GameObject& exit = Prop(root, "Exit", {0, 0, 9.2f});
    exit.Add<engine::BoxCollider>(
        engine::BoxShape{.size = {kTrackWidth, 2, 0.6f}, .center = {0, 1, 0}, .isTrigger = true});
    exit.Add<TriggerResumeControl>();
}

#define HAZARD(var, name, body)              \
    const engine::Template var {             \
        name, [](GameObject& root) { body; } \
    }
HAZARD(kRotor, "ObstacleRotor", BuildRotor(root, false));
HAZARD(kRotorSlide, "ObstacleRotorSlide", BuildRotor(root, true));
HAZARD(kSaw, "ObstacleSaw", BuildSaw(root));
HAZARD(kSwatter, "ObstacleSwatter", BuildSwatter(root));
HAZARD(kSwatterCorner, "ObstacleSwatterCorner", BuildSwatterCorner(root));
HAZARD(kSwatterOne, "ObstacleSwatterOne", BuildSwatterOne(root));
HAZARD(kSwatterButton, "ObstacleSwatterButton", BuildSwatterButton(root));
HAZARD(kSwatterSite, "ObstacleSwatterSite", BuildSwatterSite(root));
HAZARD(kThornsLeft, "ObstacleThornsLeft", BuildThorns(root, true));
HAZARD(kThornsRight, "ObstacleThornsRight", BuildThorns(root, false));
HAZARD(kHammer, "ObstacleHammer", BuildHammer(root));
HAZARD(kPitLeft, "ObstaclePitLeft", BuildPit(root, true));
HAZARD(kPitRight, "ObstaclePitRight", BuildPit(root, false));
HAZARD(kRamp, "ObstacleRamp", BuildRamp(root));
HAZARD(kBridge, "ObstacleBridge", BuildBridge(root));
HAZARD(kDrawbridgeLeft, "ObstacleDrawbridgeLeft", BuildDrawbridge(root, true));
HAZARD(kDrawbridgeRight, "ObstacleDrawbridgeRight", BuildDrawbridge(root, false));
HAZARD(kWallLeft, "ObstacleWallLeft", BuildWall(root, true, 0.55f));
HAZARD(kWallRight, "ObstacleWallRight", BuildWall(root, false, 0.55f));
HAZARD(kCorridor, "CorridorCentre", BuildCorridor(root, 2.2f, 0));
HAZARD(kCorridorLeft, "CorridorLeft", BuildCorridor(root, 2.0f, -1.6f));
#undef HAZARD

}  // namespace

const std::vector<const engine::Template*>& ObstacleSet() {
    static const std::vector<const engine::Template*> set{
        &kRotor,          &kRotorSlide,      &kSaw,         &kSwatter,  &kSwatterCorner, &kSwatterOne,
        &kSwatterButton,  &kThornsLeft,      &kThornsRight, &kHammer,   &kPitLeft,       &kPitRight,
        &kRamp,           &kWallLeft,        &kWallRight,   &kCorridor, &kCorridorLeft,  &kBridge,
        &kDrawbridgeLeft, &kDrawbridgeRight, &kSwatterSite};
    return set;
}

const std::vector<std::vector<const engine::Template*>>& IntroLists() {
    // A new kind every second or third level up to the corridors, first met beside one already known;
    // the levels between mix the kinds met so far. After the thirtieth level every kind may come.
    static const std::vector<std::vector<const engine::Template*>> lists{
        {&kWallLeft, &kWallRight},             // 1
        {&kRotor, &kWallRight},                // 2
        {&kSaw, &kRotor},                      // 3
        {&kWallLeft, &kSaw},                   // 4
        {&kSwatter, &kWallLeft},               // 5
        {&kThornsLeft, &kSaw},                 // 6
        {&kSwatter, &kSaw},                    // 7
        {&kPitRight, &kSwatter, &kPitLeft},    // 8
        {&kRotorSlide, &kThornsRight},         // 9
        {&kPitLeft, &kRotor},                  // 10
        {&kSwatterButton, &kPitLeft},          // 11
        {&kRotorSlide, &kSaw},                 // 12
        {&kRamp, &kThornsLeft},                // 13
        {&kSwatterButton, &kSwatter},          // 14
        {&kSwatterCorner, &kWallLeft},         // 15
        {&kBridge, &kRamp},                    // 16
        {&kHammer, &kSaw},                     // 17
        {&kDrawbridgeRight, &kSwatterCorner},  // 18
        {&kSwatterOne, &kRotorSlide},          // 19
        {&kHammer, &kDrawbridgeLeft},          // 20
        {&kSwatterSite, &kSwatterButton},      // 21
        {&kCorridor, &kSaw},                   // 22
        {&kHammer, &kSwatter},                 // 23
        {&kCorridor, &kSwatterCorner},         // 24
        {&kCorridorLeft, &kThornsLeft},        // 25
        {&kSwatterOne, &kHammer},              // 26
        {&kCorridorLeft, &kSaw},               // 27
        {&kBridge, &kSwatter},                 // 28
        {&kSwatterCorner, &kThornsRight},      // 29
        {&kCorridor, &kPitLeft},               // 30
    };
    return lists;
}

}  // namespace content::hazards
