/*
 * Builds the castle attack scene in code: ground, gates, obstacles, castles, crowds, cameras and
 * screen. BuildAttackScene creates each object, adds its components and wires them by writing
 * pointers into their fields, so whatever is pointed at has to exist before the line that takes
 * its address. The helpers before it make the meshes, animations and widgets; the templates and
 * the gate and castle controllers are statics that outlive a scene. AttachAttackWorld stands
 * apart: it adds the attack systems to the default world and attaches that world to the engine.
 */
#include "content/attack/AttackScene.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/Props.h"
#include "content/figures/Figures.h"
#include "content/screens/ScreenArt.h"
#include "content/screens/ScreenTemplates.h"
#include "content/screens/Widgets.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/entities/EngineHook.h"
#include "engine/entities/World.h"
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
#include "foundation/panels/UI.h"
#include "foundation/sound/SoundSystem.h"
#include "foundation/types/DataGate.h"
#include "run/bonus/BonusWheels.h"
#include "run/crowd/CountLabel.h"
#include "screens/win/AddRewardedCoinsButton.h"
#include "shipattack/controller/ManagerShipAttack.h"
#include "shipattack/field/Field.h"
#include "shipattack/grid/Squad.h"
#include "shipattack/screens/AttackScreens.h"
#include "shipattack/simulation/AttackSystems.h"
#include "shipattack/view/CrowdView.h"

namespace content {
namespace {

namespace kit = engine::ui::kit;
namespace mk = engine::render::MeshKit;
namespace sa = swarmline::shipattack;
using engine::Color;
using engine::GameObject;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using engine::render::MeshData;

// ---- the field's measures (units; z runs from the player's side to the castle) ----
constexpr float kLineZ[3] = {7, 12, 17};  ///< The gate lines.
// MakeGate indexes kLineZ and kColumnX directly, so both need an entry for each line and column it
// is called with, 0 to 2.
constexpr float kColumnX[3] = {-4.2f, 0, 4.2f};
constexpr float kObstacleZ = 24;  ///< Where the obstacle layout stands.
constexpr float kFightZ = 35;     ///< The fight zone: the leader waits here while enemies live.
constexpr float kGatherZ = 40;    ///< The enemies' gathering point.
constexpr float kCastleZ = 47;    ///< The castle's gate: where the path ends and hits score.
// Half the field's width. The sand, the kerbs, the board strips, the fight zone and the rows of
// trees are all placed from it, so the field is 17 units across and widens in one place.
constexpr float kFieldHalf = 8.5f;
constexpr int kLayerTutorial = 19;  ///< Drawn only by the tutorial camera; the town gives the name the same layer.

const Color kGrass = Color::Hex(0x7cc66b);
const Color kPath = Color::Hex(0xe8d3a2);
const Color kStone = Color::Hex(0xc9c2b8);
const Color kStoneDark = Color::Hex(0x8f8576);
const Color kRoofEnemy = Color::Hex(0xe4572e);
const Color kRoofPlayer = Color::Hex(0x2ec4b6);
const Color kWood = Color::Hex(0xb7793f);
const Color kWarn = Color::Hex(0xffc233);
const Color kWarnDark = Color::Hex(0x2b2b2b);
const Color kSteel = Color::Hex(0xd7dde4);

// Makes a new material on each call, unlike LitMaterial, so its colour and alpha belong to the one
// caller.
std::shared_ptr<engine::render::Material> Soft(Color c) {
    return engine::render::Material::Create(engine::render::MaterialKind::Transparent, c);
}

// Each call creates its own mesh, outside the SharedMesh cache, and pairs it with the shared lit
// material. The colour lies in the mesh data; tinting the material instead would tint every other
// piece drawn with it.
engine::render::MeshRenderer& Draw(GameObject& o, MeshData data, bool shadow = true) {
    auto& r = o.Add<engine::render::MeshRenderer>(engine::render::Mesh::Create(std::move(data)), LitMaterial());
    r.castShadow = shadow;
    return r;
}
// A bare child without a renderer, for pivots, anchors and roots whose position is all that
// counts.
GameObject& Part(Transform& parent, const char* name, Vec3 at) {
    GameObject& o = GameObject::Create(name, &parent);
    o.transform().SetLocalPosition(at);
    return o;
}
// Inside this unnamed namespace the name hides content::Prop from Props.h. This one takes a
// transform and mesh data, and draws the mesh at once.
GameObject& Prop(Transform& parent, const char* name, MeshData data, Vec3 at, bool shadow = true) {
    GameObject& o = Part(parent, name, at);
    Draw(o, std::move(data), shadow);
    return o;
}

/// Warning stripes: what kills is the only thing striped.
MeshData Striped(Vec3 size, int bands) {
    // Each band is a box of its own, centred half a band further in than its edge. A width of 3 in
    // 6 bands gives bands of 0.5 with centres from -1.25 to 1.25. Even bands are yellow and odd
    // ones dark; with no bands the mesh stays empty.
    MeshData m;
    for (int i = 0; i < bands; ++i) {
        const float w = size.x / float(bands);
        mk::Append(m, mk::Box({w, size.y, size.z}, i % 2 ? kWarnDark : kWarn),
                   mk::Place({-size.x / 2 + w * (float(i) + 0.5f), 0, 0}));
    }
    return m;
}

/// A saw blade standing upright across the path (its face in the x-y plane), teeth in warning colours.
MeshData Blade(float radius) {
    // The blade is put together lying flat, with its axis along y and the teeth in the x-z plane,
    // and is stood up as a whole at the end.
    MeshData m = mk::Cylinder(radius, 0.16f, kSteel, 20);
    for (int i = 0; i < 10; ++i) {
        // Ten teeth, 36 degrees apart. Read from the right, the matrices tip the cone from y onto
        // z, turn it by a about y and move it out to the rim, so each tooth points away from the
        // centre; at 90 degrees it sits on +x and points along +x.
        const float a = float(i) * 36.f;
        mk::Append(m, mk::Cone(0.22f, 0.35f, i % 2 ? kWarn : kWarnDark, 4),
                   mk::Place({std::sin(glm::radians(a)) * radius, 0, std::cos(glm::radians(a)) * radius}, {0, 0, 0}) *
                       glm::rotate(engine::Mat4(1), glm::radians(a), Vec3(0, 1, 0)) *
                       glm::rotate(engine::Mat4(1), glm::radians(90.f), Vec3(1, 0, 0)));
    }
    // The hub is 0.3 thick against the disc's 0.16, so it stands out on both faces.
    mk::Append(m, mk::Cylinder(0.25f, 0.3f, kWarnDark, 10));
    // The cylinder stands along y; the blade faces the path.
    MeshData upright;
    // The quarter turn is baked into the vertices, which leaves the object's own rotation at zero
    // for whatever spins it.
    mk::Append(upright, m, mk::Place({0, 0, 0}, {90, 0, 0}));
    return upright;
}

// ---- obstacle layouts ----

/// Index 0: two blades that spin where they stand, out by the field's edges, where a wide crowd from a
/// side gate may brush one.
void BuildStaticSaws(GameObject& root) {
    for (float x : {-6.0f, 6.0f}) {
        GameObject& base = Prop(root.transform(), "SawBase", Striped({3.0f, 0.3f, 0.6f}, 6), {x, 0.15f, 0});
        // A child of the base, so the heights add up: 0.15 + 0.9 puts the blade's centre at 1.05,
        // and with a radius of 1.1 the disc just dips into the ground.
        GameObject& blade = Prop(base.transform(), "Blade", Blade(1.1f), {0, 0.9f, 0});
        blade.Add<sa::SawSpin>()._speedRowate = 9;
        blade.Add<sa::EntityPositionSyncHelper>();
    }
}

/// Index 1: a hammer that pounds the middle lane.
void BuildHammer(GameObject& root) {
    GameObject& post =
        Prop(root.transform(), "Post", mk::RoundedBox({0.7f, 4.6f, 0.7f}, 0.15f, kWood), {6.5f, 2.3f, 0});
    (void)post;
    // The handle's centre lies 3.2 from the pivot, half its length of 6.4, so one end sits on the
    // pivot and the head on the other. Level, the head is at x 6.5 - 6.4 = 0.1, over the middle
    // lane.
    GameObject& pivot = Part(root.transform(), "Pivot", {6.5f, 4.4f, 0});
    Prop(pivot.transform(), "Handle", mk::RoundedBox({6.4f, 0.3f, 0.3f}, 0.1f, kWood), {-3.2f, 0, 0});
    GameObject& head = Part(pivot.transform(), "Head", {-6.4f, 0, 0});
    // The bands have a radius of 1.02 against the mallet's 1.0; at equal radii the two surfaces
    // would coincide and flicker.
    MeshData mallet = mk::Cylinder(1.0f, 2.2f, kWarn, 16);
    mk::Append(mallet, mk::Cylinder(1.02f, 0.4f, kWarnDark, 16), mk::Place({0, 0.55f, 0}));
    mk::Append(mallet, mk::Cylinder(1.02f, 0.4f, kWarnDark, 16), mk::Place({0, -0.55f, 0}));
    Prop(head.transform(), "Mallet", std::move(mallet), {0, 0, 0}).transform().SetLocalEuler({90, 0, 0});
    // The killing volume lies under the mallet; it follows the head's pose.
    GameObject& sync = Part(head.transform(), "Kill", {0, 0, 0});
    sync.Add<sa::EntityPositionSyncHelper>();
    // The clip finds its target by the name Pivot, so the child's name and this binding change
    // together. The curve is the z angle. The head lies on the pivot's -x side, so -75 lifts it
    // and 40 brings it down to about x 1.6, y 0.3. The first and last keys are equal, which lets
    // the loop close without a jump.
    auto play = std::make_shared<engine::AnimationClip>("Swing", true);
    // Raised, a fast fall onto the lane, a rest, and back: 2.2 s.
    play->BindRotation("Pivot", engine::Curve::Constant(0), engine::Curve::Constant(0),
                       engine::Curve{{0, -75}, {0.9f, -75}, {1.15f, 40}, {1.6f, 40}, {2.2f, -75}});
    auto controller = std::make_shared<engine::AnimatorController>("AttackHammer");
    controller->AddLayer("Base").AddState("Swing", play);
    auto& animator = root.Add<engine::Animator>();
    animator.SetController(controller);
    // Switched off as built, so the looping swing does not run until something enables the
    // animator; the hammer component is given a pointer to it.
    animator.SetEnabled(false);
    auto& hammer = root.Add<sa::Hammer>();
    hammer._anim = &animator;
    hammer._delayStart = 0.5f;
}

/// Index 2 and on: two blades sliding along rails across the field, out of step.
void BuildMovingSaws(GameObject& root) {
    const float rows[2] = {-2.0f, 2.0f};
    // The second saw mirrors the first: blade 0 starts at x -5.5 and blade 1 at 5.5, and the ends
    // are swapped to match, so that _pointsMove[0] is the end where the blade already stands.
    for (int i = 0; i < 2; ++i) {
        const float z = rows[i];
        Prop(root.transform(), "Rail", Striped({12.0f, 0.15f, 0.35f}, 12), {0, 0.08f, z}, false);
        GameObject& a = Part(root.transform(), "EndA", {-5.5f, 1.0f, z});
        GameObject& b = Part(root.transform(), "EndB", {5.5f, 1.0f, z});
        GameObject& blade = Prop(root.transform(), "Blade", Blade(1.0f), {i == 0 ? -5.5f : 5.5f, 1.0f, z});
        blade.Add<sa::EntityPositionSyncHelper>();
        // Both movers sit on the root, one for each blade, and differ only in the pointers they
        // hold.
        auto& saw = root.Add<sa::SawLine>();
        saw._anchorMove = &blade.transform();
        saw._pointsMove[0] = i == 0 ? &a.transform() : &b.transform();
        saw._pointsMove[1] = i == 0 ? &b.transform() : &a.transform();
        saw._curve = engine::Curve{{0, 0.05f}, {0.5f, 0.16f}, {1, 0.05f}};
        saw._delayStart = 0.2f;
        saw._deltaWaite = 0.35f;
        saw._speedRowate = 10;
    }
}

// The scene passes on the addresses of these templates, so they need static lifetime. An
// obstacle's index comes from its place in _prefObstacle, not from the order here.
const engine::Template kLayoutStaticSaw{"AttackObstacleStaticSaw", BuildStaticSaws};
const engine::Template kLayoutHammer{"AttackObstacleHammer", BuildHammer};
const engine::Template kLayoutMovingSaws{"AttackObstacleMovingSaws", BuildMovingSaws};

// ---- effects of a death ----

/// A small object that lives a while and shrinks away.
class Fade : public engine::Component {
public:
    // Seconds until the object is removed. The builders set this and grow right after Add, and the
    // routine reads them once it runs.
    float life = 0.5f;
    // The scale that the growth part heads for; the shrinking part still brings the size to zero
    // at the end.
    float grow = 1.6f;

private:
    void OnStart() override { StartRoutine(Run()); }
    engine::Routine Run() {
        // The starting scale is read once and each step is worked out from it; scaling the current
        // size instead would compound the factors.
        const Vec3 size = transform().LocalScale();
        const int steps = 10;
        for (int i = 1; i <= steps; ++i) {
            co_await engine::Seconds{life / steps};
            const float t = float(i) / steps;
            // Growth times shrinkage. With grow at 1.6, step 5 has t = 0.5 and gives 1.3 * 0.75 =
            // 0.975 of the starting size; step 10 gives 0, so the object has already vanished when
            // it is destroyed.
            transform().SetLocalScale(size * (1 + (grow - 1) * t) * (1 - t * t));
        }
        GameObject::Destroy(gameObject());
    }
};

void BuildSpray(GameObject& root, Color c) {
    for (int i = 0; i < 4; ++i) {
        // Four drops on a circle of radius 0.3, at 20, 110, 200 and 290 degrees; the extra 20
        // keeps them off the axes.
        const float a = glm::radians(90.f * float(i) + 20);
        Prop(root.transform(), "Drop", mk::Sphere(0.12f, c, 6, 4), {std::sin(a) * 0.3f, 0.35f, std::cos(a) * 0.3f},
             false);
    }
    root.Add<Fade>().life = 0.35f;
}
void BuildBlot(GameObject& root, Color c) {
    Prop(root.transform(), "Blot", mk::Cylinder(0.45f, 0.02f, c, 10), {0, 0.03f, 0}, false);
    // One fade on the root covers the blot as well, since a child follows its parent's scale.
    auto& f = root.Add<Fade>();
    f.life = 1.2f;
    f.grow = 1.2f;
}
// A template's builder receives only the root, so the lambda supplies the side's colour.
const engine::Template kSprayPlayer{"AttackSprayPlayer", [](GameObject& r) { BuildSpray(r, Color::Hex(0x5ee6d8)); }};
const engine::Template kSprayEnemy{"AttackSprayEnemy", [](GameObject& r) { BuildSpray(r, Color::Hex(0xff7a6b)); }};
const engine::Template kBlotPlayer{"AttackBlotPlayer", [](GameObject& r) { BuildBlot(r, Color::Hex(0x1f9e93)); }};
const engine::Template kBlotEnemy{"AttackBlotEnemy", [](GameObject& r) { BuildBlot(r, Color::Hex(0xc9473a)); }};

// ---- the field ----

MeshData Tower(float r, float h, Color roof) {
    // The cylinder is centred on the origin, which puts its top at h / 2. The battlements are
    // cubes of 0.5, so their centres go 0.25 above that to rest on the rim, drawn in by 0.1.
    MeshData m = mk::Cylinder(r, h, kStone, 14);
    for (int i = 0; i < 8; ++i) {
        const float a = glm::radians(45.f * float(i));
        mk::Append(m, mk::RoundedBox({0.5f, 0.5f, 0.5f}, 0.08f, kStone),
                   mk::Place({std::sin(a) * (r - 0.1f), h / 2 + 0.25f, std::cos(a) * (r - 0.1f)}));
    }
    mk::Append(m, mk::Cone(r + 0.3f, 1.8f, roof, 14), mk::Place({0, h / 2 + 0.5f, 0}));
    return m;
}

MeshData Castle(Color roof, float scale) {
    // The origin is the middle of the main wall, 2 above its foot at scale 1. The towers are
    // raised so that all feet meet: 1.25 - 6.5 / 2 = -2 and 2.25 - 8.5 / 2 = -2. Whoever places a
    // castle therefore lifts it by 2 * scale, as the scene does with 2 and 1.0. Rounding radii,
    // battlements and the height of the roofs do not scale.
    MeshData m = mk::RoundedBox(Vec3{9, 4, 3} * scale, 0.3f, kStone);
    for (float x : {-4.5f, 4.5f})
        mk::Append(m, Tower(1.4f * scale, 6.5f * scale, roof), mk::Place(Vec3{x, 1.25f, 0} * scale));
    mk::Append(m, Tower(1.8f * scale, 8.5f * scale, roof), mk::Place(Vec3{0, 2.25f, 1.2f} * scale));
    // The gate and its banner.
    mk::Append(m, mk::RoundedBox(Vec3{2.4f, 2.8f, 0.3f} * scale, 0.2f, kStoneDark),
               mk::Place(Vec3{0, -0.6f, -1.55f} * scale));
    // The wall's face is at z -1.5 and the banners are centred at -1.6, just in front of it. Gate
    // and banners are on the -z side, which the camera sees.
    mk::Append(m, mk::RoundedBox(Vec3{1.2f, 1.6f, 0.1f} * scale, 0.05f, roof),
               mk::Place(Vec3{2.6f, 0.8f, -1.6f} * scale));
    mk::Append(m, mk::RoundedBox(Vec3{1.2f, 1.6f, 0.1f} * scale, 0.05f, roof),
               mk::Place(Vec3{-2.6f, 0.8f, -1.6f} * scale));
    return m;
}

void MakeGround(Transform& root) {
    // Meadow out to the fog on every side, so that no edge of the world shows.
    MeshData g = mk::Box({240, 0.4f, 260}, kGrass);
    // The top of the grass lies at y 0 (-0.2 plus half of 0.4) and that of the sand at 0.05. The
    // small step keeps the two surfaces from flickering where they overlap.
    Prop(root, "Grass", std::move(g), {0, -0.2f, 80}, false);
    // The causeway of packed sand from the player's fort to the castle, with kerbs.
    Prop(root, "Field", mk::RoundedBox({2 * kFieldHalf, 0.3f, 58}, 0.12f, kPath), {0, -0.1f, 22}, false);
    for (float x : {-kFieldHalf - 0.2f, kFieldHalf + 0.2f})
        Prop(root, "Kerb", mk::RoundedBox({0.5f, 0.5f, 58}, 0.15f, Color::Hex(0xf4f1ea)), {x, 0.1f, 22}, false);
    // Scenery: trees and rocks beside the field.
    for (int i = 0; i < 24; ++i) {
        // Trees 0 to 11 make the inner row and 12 to 23 the outer one, moved on by 2.6, about half
        // the spacing of 5.3, so that they fill the gaps. The sideways offset comes from i alone,
        // so each build plants the same wood.
        const float z = -6 + float(i % 12) * 5.3f + (i < 12 ? 0.f : 2.6f);
        for (float side : {-1.f, 1.f}) {
            // An inner row along the field and a looser one behind it.
            const float x = side * (kFieldHalf + (i < 12 ? 3.5f : 10.f) + float((i * 7) % 4));
            MeshData tree = mk::Cylinder(0.3f, 1.6f, kWood, 8);
            mk::Append(tree, mk::Sphere(1.5f, Color::Hex(i % 2 ? 0x4caf50 : 0x3f9b47), 10, 6), mk::Place({0, 1.9f, 0}));
            Prop(root, "Tree", std::move(tree), {x, 0.8f, z + side});
        }
    }
}

/// A number floating in the scene, lying back so that it reads from the camera.
engine::ui::Text& WorldLabel(Transform& parent, const char* name, Vec3 at, Vec2 size, float scale, float fontSize,
                             Color outline) {
    // The text is laid out in canvas units and the scale turns these into world units: 300 x 140
    // at 0.012 is 3.6 x 1.68 in the scene. Change size and scale together to sharpen the layout
    // without changing how large it looks.
    GameObject& label = Part(parent, name, at);
    label.Add<engine::ui::Canvas>().renderMode = engine::ui::RenderMode::World;
    label.Add<engine::ui::RectTransform>().sizeDelta = size;
    label.transform().SetLocalScale(Vec3(scale));
    label.transform().SetLocalEuler({52, 0, 0});
    auto& text = label.Add<engine::ui::Text>();
    text.fontSize = fontSize;
    text.color = Color{1, 1, 1, 1};
    text.outlineWidth = 9;
    text.outlineColor = outline;
    return text;
}

/// A gate's looks as it is offered, chosen and passed: it bobs while the finger may take it, pops up and
/// stays raised once chosen, and settles back when it can no longer be taken.
std::shared_ptr<engine::AnimatorController> GateAnimations() {
    // Built on the first call and shared by all the gates; each gate's own animator plays it on
    // that gate's child named Body.
    static const auto controller = [] {
        using engine::Curve;
        // All three clips drive both the position and the scale of Body. A clip that left one out
        // would let the last state's value linger, say a raised gate that should be at rest.
        auto rest = std::make_shared<engine::AnimationClip>("Inactive", false);
        rest->BindPosition("Body", Curve::Constant(0), Curve::Constant(0), Curve::Constant(0));
        rest->BindScale("Body", Curve::Constant(1), Curve::Constant(1), Curve::Constant(1));
        auto offered = std::make_shared<engine::AnimationClip>("Enable", true);
        offered->BindPosition("Body", Curve::Constant(0), Curve{{0, 0}, {0.45f, 0.18f}, {0.9f, 0}}, Curve::Constant(0));
        const Curve breathe{{0, 1}, {0.45f, 1.05f}, {0.9f, 1}};
        offered->BindScale("Body", breathe, Curve::Constant(1), breathe);
        auto chosen = std::make_shared<engine::AnimationClip>("Active", false);
        chosen->BindPosition("Body", Curve::Constant(0), Curve{{0, 0}, {0.12f, 0.45f}, {0.3f, 0.25f}},
                             Curve::Constant(0));
        const Curve pop{{0, 1}, {0.12f, 1.2f}, {0.3f, 1.08f}};
        chosen->BindScale("Body", pop, pop, pop);
        auto c = std::make_shared<engine::AnimatorController>("AttackGate");
        auto& layer = c->AddLayer("Base");
        layer.AddState("Inactive", rest);
        layer.AddState("Enable", offered);
        layer.AddState("Active", chosen);
        // The trigger names are PlaceGate's own constants, so the code that sets them and this
        // controller cannot drift apart.
        for (const char* t : {sa::PlaceGate::INACTIV, sa::PlaceGate::ENABLE, sa::PlaceGate::ACTIVE})
            c->AddParameter(t, engine::AnimatorParameterType::Trigger);
        // Starting from any state, a trigger takes effect whatever the gate is showing at the
        // time.
        layer.AddAnyStateTransition("Inactive").When(sa::PlaceGate::INACTIV).CrossFade(0.15f);
        layer.AddAnyStateTransition("Enable").When(sa::PlaceGate::ENABLE).CrossFade(0.1f);
        // ToSelf lets the pop play again when a gate that is already active is triggered once
        // more; the other two transitions do not ask for it.
        layer.AddAnyStateTransition("Active").When(sa::PlaceGate::ACTIVE).CrossFade(0.05f).ToSelf();
        return c;
    }();
    return controller;
}

/// The castle's hit: it squashes and rocks once, then stands still until the next.
std::shared_ptr<engine::AnimatorController> CastleAnimations() {
    static const auto controller = [] {
        using engine::Curve;
        auto hit = std::make_shared<engine::AnimationClip>("Hit", false);
        // The height keys rest at 2 because the scene places the castle's Body at y 2. Change one
        // without the other and the castle jumps when it is first hit.
        hit->BindPosition("Body", Curve{{0, 0}, {0.06f, 0.5f}, {0.14f, -0.4f}, {0.22f, 0.25f}, {0.32f, 0}},
                          Curve{{0, 2}, {0.08f, 1.75f}, {0.2f, 2.1f}, {0.32f, 2}}, Curve::Constant(0));
        // The two scales work against each other: at 0.08 s the castle is 1.12 wide and 0.86 high.
        // Every curve is back at its resting value by 0.32 s, so the return to Idle shows no step.
        const Curve wide{{0, 1}, {0.08f, 1.12f}, {0.2f, 0.96f}, {0.32f, 1}};
        const Curve tall{{0, 1}, {0.08f, 0.86f}, {0.2f, 1.05f}, {0.32f, 1}};
        hit->BindScale("Body", wide, tall, wide);
        auto c = std::make_shared<engine::AnimatorController>("AttackCastle");
        auto& layer = c->AddLayer("Base");
        layer.AddState("Idle", nullptr);  // no clip: the castle stands as built
        layer.AddState("Hit", hit);
        c->AddParameter(sa::CastleEnemy::HIT_PLAY, engine::AnimatorParameterType::Trigger);
        // Only Idle leads to Hit, so a hit that lands while the clip is running does not restart
        // it midway.
        layer.AddTransition("Idle", "Hit").When(sa::CastleEnemy::HIT_PLAY);
        // An exit time of 1 lets the clip play to its end before the castle goes back to Idle.
        layer.AddTransition("Hit", "Idle").ExitTime(1);
        return c;
    }();
    return controller;
}

/// One gate: a pad with its centre tile (the state colour), the raised frame shown while chosen, the label.
sa::PlaceGate& MakeGate(Transform& grid, int line, int column) {
    GameObject& g = Part(grid, "Gate", {kColumnX[column], 0, kLineZ[line]});
    g.SetName("Gate " + std::to_string(line) + "-" + std::to_string(column));
    g.SetLayer(engine::Layers::FromName("PLACE"));
    auto& gate = g.Add<sa::PlaceGate>();
    // These must agree with the gate's slot in the squad, which the scene fills with the same line
    // and column.
    gate.line = line;
    gate.numberInLine = column;
    // What moves: the pad, its centre, the frame and the label, under the gate's animator.
    GameObject& body = Part(g.transform(), "Body", {0, 0, 0});
    Prop(body.transform(), "Pad", mk::RoundedBox({3.4f, 0.3f, 2.8f}, 0.14f, Color::Hex(0xfffaf0)), {0, 0.15f, 0});
    // A separate object, because the gate keeps a pointer to this one renderer; the pad and the
    // frame keep their colours.
    GameObject& centre = Part(body.transform(), "Centre", {0, 0.33f, 0});
    gate._meshRendCenter = &Draw(centre, mk::RoundedBox({3.0f, 0.08f, 2.4f}, 0.1f, Color{1, 1, 1, 1}), false);
    GameObject& board = Prop(body.transform(), "Board", mk::RoundedBox({3.9f, 0.5f, 3.3f}, 0.2f, Color::Hex(0xffd166)),
                             {0, 0.05f, 0}, false);
    // Hidden as built: the frame belongs to a chosen gate only, and the gate holds the pointer
    // needed to show it.
    board.SetActive(false);
    gate._board = &board;
    // A narrow collider: the leader passing a neighbour's edge never touches it.
    g.Add<engine::BoxCollider>(engine::BoxShape{.size = {2.2f, 1.2f, 1.8f}, .center = {0, 0.6f, 0}, .isTrigger = true});
    gate._forntRenderer =
        &WorldLabel(body.transform(), "Label", {0, 0.9f, 0}, {300, 140}, 0.012f, 120, Color{0, 0, 0, 1});
    gate._forntRenderer->gameObject().Add<swarmline::LabelText>()._text = gate._forntRenderer;
    // The animator sits on the gate but its clips move only Body. The collider is on the gate
    // itself, so the touch area keeps still while the gate bobs and pops.
    auto& animator = g.Add<engine::Animator>();
    animator.SetController(GateAnimations());
    gate._anim = &animator;
    return gate;
}

/// The arrows of the drawn path: a shaft one unit long along its z, and a head.
GameObject& MakeArrow(Transform& parent, int i) {
    GameObject& arrow = Part(parent, "Arrow", {0, 0, 0});
    arrow.SetName("Arrow " + std::to_string(i));
    MeshData shaft = mk::Box({0.45f, 0.12f, 1}, Color::Hex(0xffffff));
    // The blue core is 0.13 high against the white's 0.12, so it shows through above and below and
    // leaves the white as a border on both sides.
    mk::Append(shaft, mk::Box({0.25f, 0.13f, 1}, Color::Hex(0x3a86ff)));
    MeshData shaftMesh;
    // A box is centred on its origin, so it is moved by half its length to run from z 0 to 1. A z
    // scale of 5 then stretches the shaft from its start to 5 units ahead, and the start stays
    // put.
    mk::Append(shaftMesh, shaft, mk::Place({0, 0, 0.5f}));
    GameObject& s = Prop(arrow.transform(), "Shaft", std::move(shaftMesh), {0, 0.6f, 0}, false);
    s.transform().SetLocalScale({1, 1, 1});
    MeshData head;
    // A cone with three sides reads as a flat triangle; the turn about x lays its tip along z, the
    // way the shaft runs.
    mk::Append(head, mk::Cone(0.55f, 0.9f, Color::Hex(0x3a86ff), 3), mk::Place({0, 0, 0}, {90, 0, 0}));
    Prop(arrow.transform(), "Head", std::move(head), {0, 0.6f, 0}, false);
    arrow.SetActive(false);
    return arrow;
}

/// A bar floating in the scene, turned to the camera: a dark back with a filled face.
engine::ui::Image& WorldBar(Transform& parent, const char* name, Vec3 at, Vec2 size, float scale, Color fillColor) {
    // The bar is three levels deep: canvas, Back, Fill. What comes back is the fill's image, so a
    // caller who wants the dark back goes through its parent, as the castle's HP bar does.
    GameObject& canvas = Part(parent, name, at);
    canvas.Add<engine::ui::Canvas>().renderMode = engine::ui::RenderMode::World;
    canvas.Add<engine::ui::RectTransform>().sizeDelta = size;
    canvas.transform().SetLocalScale(Vec3(scale));
    canvas.transform().SetLocalEuler({50, 0, 0});
    GameObject& back = GameObject::Create("Back", &canvas.transform());
    back.Add<engine::ui::RectTransform>().Place({0.5f, 0.5f}, {0, 0}, size);
    back.Add<engine::ui::Image>().color = Color::Hex(0x2b3150);
    GameObject& fill = GameObject::Create("Fill", &back.transform());
    // Stretched inside the back with a margin of 6 on each side, which leaves a dark rim round the
    // colour.
    fill.Add<engine::ui::RectTransform>().Stretch(engine::Vec4{6});
    auto& fi = fill.Add<engine::ui::Image>();
    fi.color = fillColor;
    fi.type = engine::ui::ImageType::Filled;
    fi.fillMethod = engine::ui::FillMethod::Horizontal;
    return fi;
}

// ---- the screen ----

GameObject& CheckBox(Transform& parent, Vec2 at) {
    GameObject& box = GameObject::Create("Try", &parent);
    box.Add<engine::ui::RectTransform>().Place({0.5f, 0.5f}, at, {110, 110});
    // The return type is spelled out because a lambda would otherwise deduce a plain GameObject
    // and return it by value, not the object in the scene.
    auto face = [&](const char* name, kit::Tone tone, screens::Art mark, Color markColor) -> GameObject& {
        GameObject& o = GameObject::Create(name, &box.transform());
        o.Add<engine::ui::RectTransform>().Stretch();
        auto& image = o.Add<engine::ui::Image>();
        image.sprite = kit::ButtonSprite(tone);
        image.type = engine::ui::ImageType::Sliced;
        auto& icon = GameObject::Create("Mark", &o.transform());
        icon.Add<engine::ui::RectTransform>().Place({0.5f, 0.5f}, {0, 4}, {70, 70});
        auto& iconImage = icon.Add<engine::ui::Image>();
        iconImage.sprite = screens::ArtSprite(mark);
        iconImage.preserveAspect = true;
        iconImage.color = markColor;
        return o;
    };
    // A try left is a green tick; a try spent a grey plate with a red cross.
    face("Free", kit::Tone::Green, screens::Art::Check, Color{1, 1, 1, 1});
    // Both faces fill the same box, so one of the two has to be off; a new box starts with its try
    // unspent.
    GameObject& used = face("Used", kit::Tone::Grey, screens::Art::Cross, Color::Hex(0xFF6B6B));
    used.SetActive(false);
    return box;
}

// Both popups call this before they make their panel, so the shade comes first among the children
// and the panel after it.
void Shade(Transform& parent) {
    GameObject& s = GameObject::Create("Shade", &parent);
    s.Add<engine::ui::RectTransform>().Stretch();
    s.Add<engine::ui::Image>().color = Color{0.05f, 0.05f, 0.15f, 0.55f};
}

sa::WonPopup& MakeWinPopup(Transform& parent) {
    GameObject& root = GameObject::Create("WonPopup", &parent);
    root.SetActive(false);  // its components wake when it is first shown
    root.Add<engine::ui::RectTransform>().Stretch();
    Shade(root.transform());
    GameObject& panel = kit::MakePanel(root.transform(), {{0.5f, 0.5f}, {0, 80}, {940, 1250}});
    kit::EaseIn(panel);
    screens::TermRibbon(panel.transform(), "LAND_CONQUERED", kit::Tone::Green, {{0.5f, 1}, {0, 40}, {900, 170}});
    auto& popup = root.Add<sa::WonPopup>();
    popup._countWonStart = 25;
    GameObject& amount =
        kit::MakeAmount(panel.transform(), kit::Icon::Diamond, "+0", {{0.5f, 1}, {0, -230}, {420, 110}}, true);
    // Taken from the widget just made, so the popup can write the earned sum over the "+0".
    popup._earnedWon = amount.GetComponentInChildren<engine::ui::Text>();

    // The multiplier wheel: three wedges under a swinging needle; its button asks for the video.
    auto& wheel = screens::MakeMultiplierWheel(panel.transform(), {{0.5f, 0.5f}, {0, 40}, {700, 460}}, 700, -180);
    popup._bonusGateWin = &wheel;

    engine::ui::Button& extraButton =
        kit::MakeButton(panel.transform(), "", kit::Tone::Orange, {{0.5f, 0}, {0, 250}, {620, 160}});
    extraButton.gameObject().SetName("Extra reward");
    // Dereferenced at once, so the button has to come with a Text child even though its caption is
    // empty here.
    auto& caption = *extraButton.gameObject().GetComponentInChildren<engine::ui::Text>();
    auto& extra = extraButton.gameObject().Add<swarmline::AddRewardedCoinsButton>();
    extra._buttonText = caption;
    extra._isCoins = false;
    extra.SetAdsPlacement("attack_get_X_crystals");
    // The caption is narrowed to make room for the video mark: in a button 620 wide its box begins
    // at 310 + 40 - 190 = 160 from the left edge.
    caption.gameObject().GetComponent<engine::ui::RectTransform>()->Place({0.5f, 0.5f}, {40, 6}, {380, 110});
    GameObject& videoMark = GameObject::Create("Video", &extraButton.transform());
    videoMark.Add<engine::ui::RectTransform>().Place({0, 0.5f}, {24, 6}, {96, 96});
    videoMark.Add<engine::ui::Image>().sprite = screens::ArtSprite(screens::Art::Video);
    // The press goes to the wheel, to stop the needle, and not to the popup; the caption and the
    // ad placement belong to the component added above.
    extraButton.onClick.Add(&wheel, &swarmline::BonusGateWin::OnClickStopArrow);
    engine::ui::Button& claim =
        screens::TermButton(panel.transform(), "CLAIM", kit::Tone::Green, {{0.5f, 0}, {0, 70}, {460, 150}});
    claim.gameObject().SetName("Claim");
    // Two listeners on one button: AddDiamond is added ahead of OnClickClaim. Keep that order, so
    // that the reward is dealt with before the claim step.
    claim.onClick.Add(&popup, &sa::WonPopup::AddDiamond);
    claim.onClick.Add(&popup, &sa::WonPopup::OnClickClaim);
    popup._buttons = {&claim, &extraButton};
    return popup;
}

// The two answers go to different owners: the popup handles another try, while giving up goes to
// the attack panel. That is why the panel comes in as a parameter.
sa::DefeatePopup& MakeDefeatPopup(Transform& parent, sa::MetaAttackPanel& panel) {
    GameObject& root = GameObject::Create("DefeatePopup", &parent);
    root.SetActive(false);  // its components wake when it is first shown
    root.Add<engine::ui::RectTransform>().Stretch();
    Shade(root.transform());
    GameObject& box = kit::MakePanel(root.transform(), {{0.5f, 0.5f}, {0, 80}, {920, 980}});
    kit::EaseIn(box);
    screens::TermRibbon(box.transform(), "DEFEAT", kit::Tone::Red, {{0.5f, 1}, {0, 40}, {860, 170}});
    // Body text on the panel: plain ink, no outline (an outline in its own colour only blurs it).
    screens::Term(box.transform(), "CASTLE_STANDS", 64, {{0.5f, 1}, {0, -260}, {820, 240}}, kit::Colors::kBodyText,
                  false);
    auto& popup = root.Add<sa::DefeatePopup>();
    engine::ui::Button& again =
        screens::TermButton(box.transform(), "TWO_MORE_TRIES", kit::Tone::Green, {{0.5f, 0}, {0, 260}, {760, 170}});
    again.gameObject().SetName("Try again");
    auto& video = GameObject::Create("Video", &again.transform());
    video.Add<engine::ui::RectTransform>().Place({0, 0.5f}, {24, 6}, {96, 96});
    video.Add<engine::ui::Image>().sprite = screens::ArtSprite(screens::Art::Video);
    again.onClick.Add(&popup, &sa::DefeatePopup::OnClickTryAgain);
    engine::ui::Button& no =
        screens::TermButton(box.transform(), "NO_THANKS_BUTTON", kit::Tone::Grey, {{0.5f, 0}, {0, 80}, {440, 130}});
    no.gameObject().SetName("No thanks");
    no.onClick.Add(&panel, &sa::MetaAttackPanel::LoseBackToBuldMap);
    popup._buttonNoThanks = &no.gameObject();
    return popup;
}

sa::MetaAttackPanel& MakeAttackPanel(Transform& screen) {
    GameObject& root = GameObject::Create("MetaAttackPanel", &screen);
    root.SetActive(false);  // its components wake when it is first shown
    root.Add<engine::ui::RectTransform>().Stretch();
    // Added before the widgets, because the back button and the defeat popup both need its
    // address.
    auto& panel = root.Add<sa::MetaAttackPanel>();
    // The tries: two check-boxes in a strip at the top.
    GameObject& counter = GameObject::Create("CounterTry", &root.transform());
    auto& cr = counter.Add<engine::ui::RectTransform>();
    cr.Place({0.5f, 1}, {0, -150}, {420, 150});
    auto& plate = counter.Add<engine::ui::Image>();
    plate.sprite = kit::ButtonSprite(kit::Tone::Grey);
    plate.type = engine::ui::ImageType::Sliced;
    plate.color = Color::Hex(0x3a4270);
    screens::Term(counter.transform(), "TRIES", 44, {{0.5f, 0.5f}, {-110, 0}, {180, 80}});
    // The order is left to right: entry 0 is the box at x 50 and entry 1 the one at 150.
    panel._checkBoxTryAttack = {&CheckBox(counter.transform(), {50, 0}), &CheckBox(counter.transform(), {150, 0})};
    panel._counterTry = &cr;
    // Repeats the position given to the strip in Place above; move the strip and both have to
    // change.
    panel._anchorPositionCounterTry = {0, -150};
    GameObject& diamonds = kit::MakeAmount(root.transform(), kit::Icon::Diamond, "0", {{1, 1}, {-40, -60}, {300, 110}});
    panel._diamondValue = &diamonds;
    panel._backButton =
        &screens::TermButton(root.transform(), "BACK", kit::Tone::Blue, {{0, 1}, {40, -50}, {240, 130}});
    panel._backButton->onClick.Add(&panel, &sa::MetaAttackPanel::BackToBuldMap);
    auto& hint =
        screens::Term(root.transform(), "DRAW_PATH", 60, {{0.5f, 0}, {0, 260}, {1000, 120}}, Color::Hex(0xffd166));
    hint.outlineWidth = 6;
    hint.outlineColor = kit::Colors::kInk;
    panel._manualText = &hint.gameObject();
    GameObject& banner =
        screens::TermRibbon(root.transform(), "NEXT_TRY", kit::Tone::Orange, {{0.5f, 0.5f}, {0, 200}, {800, 180}});
    // Hidden until it is needed; the panel keeps the pointer by which it can be shown.
    banner.SetActive(false);
    panel._panelTextNextTry = &banner;
    // The popups are made last, so they come after the panel's own widgets among its children.
    panel._wonPanel = &MakeWinPopup(root.transform());
    panel._defeatPopup = &MakeDefeatPopup(root.transform(), panel);
    return panel;
}

}  // namespace

void BuildAttackScene() {
    // The names have to be defined before anything looks them up: the gates and the board ask for
    // PLACE, the fight zone for META_TRIGGER_FIGHT.
    engine::Layers::Define(12, "PLACE");
    engine::Layers::Define(13, "META_TRIGGER_FIGHT");
    engine::Layers::Define(kLayerTutorial, "TUTORIAL");

    auto& rs = engine::render::RenderSettings::Current();
    // These settings are shared, so they are put back to their defaults first; otherwise a value
    // set for another scene and not set again here would carry over.
    rs = {};
    rs.skyTop = Color::Hex(0x5ab8f0);
    rs.skyHorizon = Color::Hex(0xd8f1ff);
    rs.fogStart = 70;
    rs.fogEnd = 140;
    rs.groundHeight = [](Vec3) { return 0.02f; };
    GameObject::Create("Sun").Add<engine::render::Light>();

    // The camera: fixed, from behind the player's fort, the whole field in portrait.
    GameObject& camObject = GameObject::Create("Main Camera");
    camObject.SetTag("MainCamera");
    auto& camera = camObject.Add<engine::render::Camera>();
    camera.fieldOfView = 62;
    camera.nearClipPlane = 0.5f;
    camera.farClipPlane = 200;
    // From 40 up, the camera looks at a point 38 ahead, which is about 46 degrees down. The labels
    // and bars in the scene lie back by 52 and 50 degrees to face it, so a new camera angle means
    // new tilts there.
    camObject.transform().SetPosition({0, 40, -17});
    camObject.transform().LookAt({0, 0, 21});
    camObject.Add<engine::AudioListener>();
    camObject.Add<sa::InstantiateInitShipAttack>(&camera);
    // Takes the tutorial layer out of this camera's mask, so that the finger is left to the
    // tutorial camera.
    camera.cullingMask &= ~(1u << kLayerTutorial);
    // The tutorial camera: the same view, drawing only the finger over the field while a showing runs.
    auto& tutorialCamera = GameObject::Create("TutorialCamera", &camObject.transform()).Add<engine::render::Camera>();
    // The camera is a child with no offset and gets the same lens, so the finger lands exactly
    // over the field. The values are copied once: anything that changes the main camera's lens
    // later has to change this one too.
    tutorialCamera.fieldOfView = camera.fieldOfView;
    tutorialCamera.nearClipPlane = camera.nearClipPlane;
    tutorialCamera.farClipPlane = camera.farClipPlane;
    // Clearing only the depth keeps the picture already drawn, and the higher depth value below
    // puts this camera after the main one. Together they show the finger in front of everything on
    // the field.
    tutorialCamera.clearFlags = engine::render::ClearFlags::DepthOnly;
    tutorialCamera.cullingMask = 1u << kLayerTutorial;
    tutorialCamera.depth = camera.depth + 0.5f;
    tutorialCamera.SetEnabled(false);
    camObject.Add<sa::CameraTutorial>()._camTutorial = &tutorialCamera;

    // The level: the controller and everything it finds among its children.
    GameObject& level = GameObject::Create("LevelShipAttack");
    level.Add<sa::LevelShipAttack>();
    auto& controller = level.Add<sa::ManagerShipAttack>();
    auto& source = level.Add<engine::AudioSource>();
    level.Add<swarmline::sound::AudioSourceComponent>()._audioSource = &source;
    MakeGround(level.transform());

    // The player's side: a small fort with the try fill and the start badge.
    GameObject& fort = Prop(level.transform(), "PlayerCastle", Castle(kRoofPlayer, 0.5f), {0, 1.0f, -5.0f});
    auto& side = fort.Add<sa::CastlePlayer>();
    {
        auto& text = WorldLabel(fort.transform(), "Badge", {0, 5.2f, 0}, {260, 130}, 0.016f, 110, Color::Hex(0x0e6a70));
        side._counterPlayer = &text.gameObject();
        side._text = &text;
        side._img = &WorldBar(fort.transform(), "TryFill", {0, 3.9f, -1}, {300, 40}, 0.014f, Color::Hex(0x2ec4b6));
    }

    // Where each try's crowd appears, the leader and the path's start.
    GameObject& spawn = Part(level.transform(), "PointGenerateHumans", {0, 0, -1.5f});
    GameObject& leader = Part(level.transform(), "FollowPoint", {0, 0, 0});
    auto& follow = leader.Add<sa::FollowPoint>();
    follow._startSpeed = 7;
    GameObject& enemyGuide = Part(level.transform(), "FollowPointEnemyOnDefault", {0, 0, kGatherZ});
    GameObject& startDraw = Part(level.transform(), "PointStartDraw", {0, 0, 1.5f});
    Prop(startDraw.transform(), "StartMark", mk::Cylinder(1.0f, 0.08f, Color::Hex(0x2ec4b6), 18), {0, 0.05f, 0}, false);
    controller._pointFollow = &follow;
    controller._pointGeneratHumans = engine::Ref<Transform>(&spawn.transform());
    controller._followPointEnemyOnDefault = engine::Ref<Transform>(&enemyGuide.transform());
    controller._radiusGenerate = 1.3f;
    // In both arrays index 0 is the player's side and 1 the enemy's; the two must follow the same
    // order.
    controller._fxSpray[0] = &kSprayPlayer;
    controller._fxSpray[1] = &kSprayEnemy;
    controller._fxBlot[0] = &kBlotPlayer;
    controller._fxBlot[1] = &kBlotEnemy;
    controller._percentCreateSprayFX = 0.5f;
    controller._percentCreateBlotFX = 0.3f;
    controller._vibro.Init(swarmline::HapticTypes::LightImpact, 0.1f);

    // The gate grid: 3 x 3 gates, the board round them, the arrows.
    GameObject& gridObject = Part(level.transform(), "Squad", {0, 0, 0});
    auto& squad = gridObject.Add<sa::Squad>();
    using S = swarmline::TypeMathSymbol;
    auto gateData = [](S s, int v) { return swarmline::DataGate{{s}, {v}}; };
    // Nine offers, each a symbol with its value, as many as the grid has gates.
    squad._datas = {gateData(S::ADD, 5),   gateData(S::ADD, 10),     gateData(S::ADD, 15),
                    gateData(S::ADD, 20),  gateData(S::MULTIPLY, 2), gateData(S::MULTIPLY, 3),
                    gateData(S::MINUS, 5), gateData(S::MINUS, 10),   gateData(S::ADD, 25)};
    squad._limitOUT = {130, 170};
    for (int line = 0; line < 3; ++line)
        for (int col = 0; col < 3; ++col) {
            sa::PlaceGate& g = MakeGate(gridObject.transform(), line, col);
            squad.Line(line)[size_t(col)] = &g;
            squad._colliderTouchMouse.push_back(g.gameObject().GetComponent<engine::Collider>());
        }
    {
        // The board: a frame round the grid; dragging onto it drops the chain.
        const int place = engine::Layers::FromName("PLACE");
        // The lines run from 7 to 17, so the middle is 12 and the depth 10 + 4 = 14. The side
        // strips reach from z 5 to 19 and just overlap the cross strips at 4.7 and 19.3, which
        // closes the frame at its corners.
        const float zMid = (kLineZ[0] + kLineZ[2]) / 2, depth = kLineZ[2] - kLineZ[0] + 4;
        struct Strip {
            Vec3 at, size;
        } strips[] = {{{-kFieldHalf + 0.5f, 0, zMid}, {1.6f, 0.2f, depth}},
                      {{kFieldHalf - 0.5f, 0, zMid}, {1.6f, 0.2f, depth}},
                      {{0, 0, kLineZ[0] - 2.3f}, {2 * kFieldHalf, 0.2f, 0.8f}},
                      {{0, 0, kLineZ[2] + 2.3f}, {2 * kFieldHalf, 0.2f, 0.8f}}};
        for (const Strip& s : strips) {
            GameObject& b =
                Prop(gridObject.transform(), "Board", mk::RoundedBox(s.size, 0.08f, Color::Hex(0xd9bf86)), s.at, false);
            // The same layer as the gates, so one query on PLACE finds either a gate or the board.
            b.SetLayer(place);
            b.Add<engine::BoxCollider>(engine::BoxShape{.size = s.size + Vec3(0, 0.6f, 0), .isTrigger = true});
        }
    }
    GameObject& lineObject = Part(gridObject.transform(), "DrawLine", {0, 0, 0});
    auto& drawLine = lineObject.Add<sa::DrawLine>();
    for (int i = 0; i < 3; ++i) drawLine._arrows.push_back(&MakeArrow(lineObject.transform(), i));
    // Made after the draw line, the squad and the start point, whose addresses it takes; the
    // tutorial comes next because it points to the listener in turn.
    auto& listener = gridObject.Add<sa::ListenerPath>();
    listener._driweLine = &drawLine;
    listener._pointStartDraw = engine::Ref<Transform>(&startDraw.transform());
    listener._squad = &squad;
    listener._camera = &camera;
    listener.delayTimeBeforeTutorial = 3;
    listener._vibro.Init(swarmline::HapticTypes::Selection, 0.05f);
    auto& tutorial = gridObject.Add<sa::TutorialSquad>();
    tutorial._listener = &listener;
    tutorial._squad = &squad;
    tutorial._pointStartDraw = &startDraw.transform();
    tutorial._delayTimeBetwenCicle = 2;
    tutorial._speedFinger = 9;
    {
        // The finger: a pointing hand laid across the view, its tip on the point and the hand trailing
        // back towards the player and to the right, so it reads as a hand, not as a dot end-on.
        GameObject& finger = Part(level.transform(), "Finger", {0, 0, 0});
        const Color skin = Color::Hex(0xffc8a2);
        const Vec3 tilt{-78, -21, 0};  // the capsule's axis then runs along (0.35, 0.21, -0.91)
        const Vec3 along{0.35f, 0.21f, -0.91f}, tip{0, 0.5f, 0};
        MeshData hand;
        // The vector along is very nearly of length 1, so its factors are distances from the tip:
        // the finger's centre lies 1.2 back, half its length of 2.4, and the palm follows at 3.0.
        mk::Append(hand, mk::Capsule(0.42f, 2.4f, skin, 10, 3), mk::Place(tip + along * 1.2f, tilt));
        mk::Append(hand, mk::RoundedBox({1.7f, 1.8f, 0.9f}, 0.4f, skin), mk::Place(tip + along * 3.0f, tilt));
        mk::Append(hand, mk::Capsule(0.36f, 1.3f, skin, 10, 3),
                   mk::Place(tip + along * 2.6f + Vec3(-0.9f, 0.1f, 0.2f), tilt + Vec3(0, -40, 0)));
        mk::Append(hand, mk::Cylinder(0.8f, 0.05f, Color::Hex(0xffffff), 16), mk::Place({0, 0.3f, 0}));
        // The hand is merged into one mesh on one object, so a single layer and a single switch
        // cover all of it.
        Draw(finger, std::move(hand), false);
        finger.transform().SetLocalScale(Vec3(1.5f));  // about a gate's width: the showing's one subject
        finger.SetLayer(kLayerTutorial);
        finger.SetActive(false);
        tutorial._finger = &finger;
    }

    // The obstacle layout of this visit.
    GameObject& obstaclePoint = Part(level.transform(), "PointCreateObstacle", {0, 0, kObstacleZ});
    auto& obstacles = level.Add<sa::GenerateRandomObstacle>();
    obstacles._pointCreateObstacle = engine::Ref<Transform>(&obstaclePoint.transform());
    // The position in this list is the layout's index: 0 the standing saws, 1 the hammer, 2 the
    // sliding saws.
    obstacles._prefObstacle = {&kLayoutStaticSaw, &kLayoutHammer, &kLayoutMovingSaws};
    // The value is copied while the scene is being built, so an override has to be set before
    // that; setting it later does not touch this visit.
    obstacles.forcedIndex = AttackObstacleOverride();

    // The fight zone across the field before the castle.
    GameObject& zone = Part(level.transform(), "FightZone", {0, 0.5f, kFightZ});
    zone.SetLayer(engine::Layers::FromName("META_TRIGGER_FIGHT"));
    // As wide as the field, 17 units, and 1 deep, from z 34.5 to 35.5, so that nothing coming up
    // the field can pass beside it.
    zone.Add<engine::BoxCollider>(engine::BoxShape{.size = {2 * kFieldHalf, 1, 1}, .isTrigger = true});

    // The enemy castle with its HP bar.
    GameObject& castleObject = Part(level.transform(), "CastleEnemy", {0, 0, kCastleZ + 2});
    Prop(castleObject.transform(), "Body", Castle(kRoofEnemy, 1), {0, 2, 0});
    auto& castle = castleObject.Add<sa::CastleEnemy>();
    castle._startHp = 60;
    auto& castleAnimator = castleObject.Add<engine::Animator>();
    castleAnimator.SetController(CastleAnimations());
    castle._anim = &castleAnimator;
    // The castle stands at z 49, 2 behind its gate line. Its child offsets take that back: 49 - 2
    // = 47 is kCastleZ, and 40 - 47 - 2 = -9 puts the enemies' point at 49 - 9 = 40, which is
    // kGatherZ.
    castle._trCastle = &Part(castleObject.transform(), "TransformCastle", {0, 0, -2}).transform();
    castle._trEnemyGenerated =
        &Part(castleObject.transform(), "TransformEnemyGenerated", {0, 0, kGatherZ - kCastleZ - 2}).transform();
    auto& castleSource = castleObject.Add<engine::AudioSource>();
    castleObject.Add<swarmline::sound::AudioSourceComponent>()._audioSource = &castleSource;
    {
        auto& fill = WorldBar(castleObject.transform(), "HpBar", {0, 7.5f, -4}, {520, 70}, 0.02f, Color::Hex(0xef476f));
        // The parent of the fill is the bar's dark back. The HP component and its number go there,
        // so the number lies beside the fill and is not part of it.
        auto& hp = fill.transform().Parent()->gameObject().Add<sa::HpPanelCastle>();
        hp._img = &fill;
        hp._text = &kit::MakeLabel(*fill.transform().Parent(), "100", 56, {{0.5f, 0.5f}, {0, 0}, {300, 70}});
    }

    // The crowds, drawn as instances of the baked figures.
    auto& view = level.Add<sa::CrowdView>();
    view.player = figures::PlayerMeshes();
    view.enemy = figures::EnemyMeshes();
    view.material = LitMaterial();
    // The disc's vertices are white, so the dark tint and the alpha of 0.28 come from the shadow
    // material alone.
    view.shadow = engine::render::Mesh::Create(mk::Cylinder(0.32f, 0.01f, Color{1, 1, 1, 1}, 12));
    view.shadowMaterial = Soft(Color{0.1f, 0.12f, 0.2f, 0.28f});

    // The screen.
    GameObject& screen = kit::MakeScreen("AttackScreen");
    // The screen is a child of its canvas, and the panel system belongs on the canvas, one level
    // up.
    GameObject& canvas = screen.transform().Parent()->gameObject();
    auto& panel = MakeAttackPanel(screen.transform());
    auto& ui = canvas.Add<swarmline::UI>();
    // No first panel is named, so the attack panel stays switched off, as it was built, until
    // something shows it.
    ui.initPanelId = swarmline::NONE;
    ui.canvasPanels = {engine::Ref<GameObject>(panel.gameObject())};
}

namespace {
// The layout that the next build is to use; -1 lies outside the layout indices and is the value
// while nothing is forced.
int gObstacleOverride = -1;
// The constant exists only to run the registration during static initialisation. The reset puts -1
// back, so a forced layout does not survive into a fresh start within the same process.
[[maybe_unused]] static const bool reset689 =
    engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { gObstacleOverride = -1; });
}  // namespace
// Returns the variable itself, so callers set the override by assigning to the result.
int& AttackObstacleOverride() { return gObstacleOverride; }

// Can be called again without doubling the systems: SystemCreateUnits stands for the whole set,
// which is added only when that one is absent. The world is handed to the engine on each call,
// after its systems are in.
void AttachAttackWorld() {
    engine::World& world = engine::DefaultWorld();
    if (!world.GetSystem<sa::SystemCreateUnits>()) sa::AddAttackSystems(world);
    engine::AttachToEngine(world);
}

}  // namespace content
