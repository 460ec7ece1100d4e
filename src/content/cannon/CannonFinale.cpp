/*
 * Builds the closing cannon scene and its screen: the cannon on its plaza, three castles with
 * block towers, the gold block, the backdrops and the aiming panel. The builders create child
 * objects, meshes and animation clips, then hand their addresses to components such as
 * LaunchCannon, EndCannon and BlockTowerController, which act on them at run time. kCannonFinale
 * assembles the track piece and gives EndCannon the kCastles templates; a castle brings its own
 * tower, and the tower's controller holds the gold block template. Clips reach their targets by
 * child name, so object names such as "Barrel", "Pivot" and "Hop" are part of the wiring. Meshes
 * are requested by key and the controllers of the barrel and the hint arrows are function-local
 * statics, so neither may hold anything that belongs to one instance.
 */
#include "content/cannon/CannonFinale.h"

#include <string>
#include <vector>

#include "content/Props.h"
#include "content/run/RunTemplates.h"
#include "content/screens/ScreenArt.h"
#include "content/track/Track.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshKit.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/kit/Kit.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/LevelBases.h"
#include "foundation/panels/UI.h"
#include "foundation/sound/SoundSystem.h"
#include "run/cannon/BlockTower.h"
#include "run/cannon/Cannon.h"
#include "run/cannon/CannonPanels.h"
#include "run/crowd/Crowd.h"
#include "run/crowd/RunLayers.h"
#include "run/effects/DestroyAfter.h"
#include "run/effects/TrackEffects.h"
#include "run/human/KillFX.h"
#include "screens/economy/Counters.h"
#include "screens/layout/LayoutHelpers.h"

namespace content::cannon {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using namespace swarmline;
namespace MK = engine::render::MeshKit;
namespace R = engine::render;
namespace kit = engine::ui::kit;
namespace ui = engine::ui;

namespace {

const engine::Quat kNoRotation(1, 0, 0, 0);

std::shared_ptr<R::Material> Lit() { return LitMaterial(); }
std::shared_ptr<R::Material> Unlit() {
    // Created on the first call and shared by everything drawn unlit, so changing this material's
    // colour would change all of its users at once.
    static auto m = R::Material::Create(R::MaterialKind::Unlit, Color{1, 1, 1, 1});
    return m;
}
// Callers put into the key every value the builder depends on, as TowerBuilder::Add does with
// type, size and colour. Two different shapes must not be given the same key.
std::shared_ptr<R::Mesh> Shared(const std::string& key, const std::function<R::MeshData()>& build) {
    return SharedMesh(key, build);
}

// The renderer is returned so that a caller can adjust it further. Ground, water and hills pass
// false for the shadow; solid props keep the default.
R::MeshRenderer& Draw(GameObject& o, std::shared_ptr<R::Mesh> mesh, std::shared_ptr<R::Material> material = Lit(),
                      bool shadow = true) {
    auto& r = o.Add<R::MeshRenderer>(std::move(mesh), std::move(material));
    r.castShadow = shadow;
    return r;
}

GameObject& Child(GameObject& parent, const std::string& name, Vec3 at = Vec3(0), Vec3 euler = Vec3(0)) {
    return Prop(parent, name, at, euler);
}

// The engine source is added first because the sound component needs its address; both sit on the
// same object.
sound::AudioSourceComponent& AddSource(GameObject& o) {
    auto& s = o.Add<engine::AudioSource>();
    auto& c = o.Add<sound::AudioSourceComponent>();
    c._audioSource = &s;
    return c;
}

/// Sources taken in turn, so that quick shots ring out over each other instead of cutting the last one off.
sound::AudioSourcePool& AddSourcePool(GameObject& o, int count) {
    // The sources exist before the pool is added and are not passed to it, so the hierarchy is the
    // only link between them. A count of 3 gives the children Source0 to Source2.
    for (int i = 0; i < count; ++i) Child(o, "Source" + std::to_string(i)).Add<engine::AudioSource>();
    return o.Add<sound::AudioSourcePool>();
}

/// A one-shot burst of small particles, destroyed after it has played.
engine::ParticleSystem& Burst(GameObject& root, Color a, Color b, int count, float speed, float size, float gravity) {
    // The qualified name is needed: an unqualified call would find this function first and never
    // reach the shared helper in the outer namespace.
    return content::Burst(root, a, b, count, speed, size,
                          {.gravity = gravity, .duration = 0.3f, .radius = 0.2f, .endSize = 0.1f});
}

// ---- effects ----

/// The puff a figure leaves on the castle, in its own colour.
const engine::Template kBlockPuff{"CannonBlockPuff", [](GameObject& root) {
                                      // Both colours are white, so the particles bring no hue of
                                      // their own to mix with the figure's colour.
                                      Burst(root, Color{1, 1, 1, 1}, Color{1, 1, 1, 1}, 14, 4.0f, 0.3f, 0.8f);
                                      root.Add<ColoringParticleSystem>();
                                      root.Add<DestroyAfter>()._seconds = 1.2f;
                                  }};

/// Glints where a figure strikes the gold block, tinted with its colour over gold.
const engine::Template kGoldPuff{"CannonGoldPuff", [](GameObject& root) {
                                     Burst(root, Color::Hex(0xFFE27A), Color::Hex(0xFFB52E), 18, 6.0f, 0.28f, 1.2f);
                                     root.Add<ColoringParticleSystem>()._additiveColor = {0.5f, 0.4f, 0.0f, 1};
                                     root.Add<DestroyAfter>()._seconds = 1.2f;
                                 }};

/// The muzzle flash: a hot burst and a ring of smoke.
const engine::Template kFlare{
    "CannonFlare", [](GameObject& root) {
        // Unlike the two puffs above, the flare carries no DestroyAfter, because BuildCannon also
        // keeps one instance as a lasting child of the barrel's pivot.
        auto& fire = Burst(root, Color::Hex(0xFFF1A6), Color::Hex(0xFF8A2E), 16, 7.0f, 0.5f, 0);
        fire.shape.type = engine::ShapeType::Cone;
        fire.shape.angle = 20;
        fire.main.startLifetime = engine::MinMaxCurve::Between(0.12f, 0.25f);
        GameObject& smoke = Child(root, "Smoke");
        // The slightly negative gravity lets the smoke drift upwards. It lives 0.5 to 0.9 seconds
        // against at most 0.25 for the fire, so it is still there when the flash is gone.
        auto& s = Burst(smoke, Color::Hex(0xF4F1EC), Color::Hex(0xC9C3BA), 10, 2.0f, 0.9f, -0.1f);
        s.shape.type = engine::ShapeType::Cone;
        s.shape.angle = 35;
        s.main.startLifetime = engine::MinMaxCurve::Between(0.5f, 0.9f);
    }};

/// The coins won at the gold block: big gold type that rises a little, and a shower of coins.
const engine::Template kCoinText{
    "CannonCoinText", [](GameObject& root) {
        auto& canvas = root.Add<ui::Canvas>();
        canvas.renderMode = ui::RenderMode::World;
        // The layout is done in canvas units and shrunk by the scale below: 600 x 200 units at
        // 0.012 become 7.2 x 2.4 units in the world.
        root.Add<ui::RectTransform>().sizeDelta = {600, 200};
        root.transform().SetLocalScale(Vec3(0.012f));
        // The shadow keeps its colour; the amount over it burns from pink-red above to orange below.
        auto& gradient = root.Add<TextGradient>();
        // Both passes build the same text; the first is shifted by 6 units right and down and set
        // slightly back in depth, which makes it the shadow. Each is stored in its own slot of the
        // gradient component, so the amount can be written to both.
        for (int i = 0; i < 2; ++i) {
            GameObject& t = Child(root, i == 0 ? "Shadow" : "Text", i == 0 ? Vec3(6, -6, 0.01f) : Vec3(0));
            t.Add<ui::RectTransform>().Stretch();
            auto& text = t.Add<ui::Text>();
            text.fontSize = 150;
            text.color = i == 0 ? Color::Hex(0x7A3B12) : Color::Hex(0xFFD34D);
            text.outlineWidth = 8;
            text.outlineColor = Color::Hex(0x7A3B12);
            (i == 0 ? gradient.OverlayTmp : gradient.tmp) = text;
        }
        GameObject& coins = Child(root, "Coins");
        // Undoes the canvas scale for the particles: 80 x 0.012 is 0.96, so sizes and speeds given
        // to Burst are close to world units again. A change to the canvas scale has to be matched
        // here.
        coins.transform().SetLocalScale(Vec3(80));
        auto& ps = Burst(coins, Color::Hex(0xFFE27A), Color::Hex(0xFFB52E), 30, 8, 0.35f, 1.5f);
        ps.shape.type = engine::ShapeType::Hemisphere;
    }};

// ---- the cannon ----

R::MeshData CarriageMesh() {
    // The cylinders are turned 90 degrees about z so that their axes lie across the carriage.
    // Wheel radius and wheel height are both 0.55, which puts the rims exactly on y = 0. The hubs
    // are 0.04 longer than the wheels and so show 0.02 on either side.
    R::MeshData m;
    const Color wood = Color::Hex(0x9A5B32), rim = Color::Hex(0xF2B84B), dark = Color::Hex(0x5C3420);
    MK::Append(m, MK::RoundedBox({1.9f, 0.7f, 2.6f}, 0.18f, wood, 2), MK::Place({0, 0.55f, 0}));
    for (float x : {-1.1f, 1.1f})
        for (float z : {-0.8f, 0.8f}) {
            MK::Append(m, MK::Cylinder(0.55f, 0.28f, dark, 16), MK::Place({x, 0.55f, z}, {0, 0, 90}));
            MK::Append(m, MK::Cylinder(0.2f, 0.32f, rim, 10), MK::Place({x, 0.55f, z}, {0, 0, 90}));
        }
    return m;
}

R::MeshData BarrelMesh() {
    R::MeshData m;
    const Color steel = Color::Hex(0x3D4766), ring = Color::Hex(0xF2B84B);
    // Pairs of radius and height along the axis, from the breech to the mouth. The last two points
    // step inwards and back, from 0.64 to 0.36 and from 2.0 to 1.9, which forms the lip of the
    // muzzle.
    const Vec2 profile[] = {{0, -1.3f},    {0.62f, -1.3f}, {0.7f, -1.0f}, {0.58f, 0.4f}, {0.5f, 1.6f},
                            {0.64f, 1.7f}, {0.64f, 2.0f},  {0.36f, 2.0f}, {0.36f, 1.9f}};
    // The lathe turns its profile around the y axis; the quarter turn about x lays the barrel
    // along +z, with the mouth at z = 2.0. BuildCannon places the launch point by that figure.
    MK::Append(m, MK::Lathe(profile, steel, 18), MK::Place({0, 0, 0}, {90, 0, 0}));
    for (float z : {-0.9f, 0.5f, 1.75f})
        MK::Append(m, MK::Cylinder(z > 1 ? 0.68f : 0.66f, 0.16f, ring, 18), MK::Place({0, 0, z}, {90, 0, 0}));
    MK::Append(m, MK::Sphere(0.4f, steel), MK::Place({0, 0, -1.45f}));
    return m;
}

R::MeshData LoadingDeckMesh() {
    // A low striped barrier across the track that the crowd runs into.
    R::MeshData m;
    MK::Append(m, MK::RoundedBox({content::track::kTrackWidth, 0.5f, 1.6f}, 0.15f, Color::Hex(0xF2E3C6), 2),
               MK::Place({0, 0.25f, 0}));
    // The stripes are 0.02 larger than the slab in height and depth, so their faces do not
    // coincide with its own and flicker. Their number and spacing are fixed: the last one is
    // centred 0.6 + 5 x 1.25 = 6.85 from the left edge, whatever the track width is.
    for (int k = 0; k < 6; ++k)
        MK::Append(m, MK::Box({0.5f, 0.52f, 1.62f}, Color::Hex(0x3FC8F5)),
                   MK::Place({-content::track::kTrackWidth / 2 + 0.6f + 1.25f * k, 0.26f, 0}));
    return m;
}

// One controller serves every cannon. Its clips move only the child "Barrel" of the object with
// the animator, while LaunchCannon is given that object itself for aiming, so aiming and animation
// never write to the same transform.
std::shared_ptr<engine::AnimatorController> BarrelStates() {
    static std::shared_ptr<engine::AnimatorController> c = [] {
        auto controller = std::make_shared<engine::AnimatorController>("Cannon");
        controller->AddParameter("Charge", engine::AnimatorParameterType::Trigger);
        controller->AddParameter("Shoot", engine::AnimatorParameterType::Trigger);
        auto charge = std::make_shared<engine::AnimationClip>("Charge", false);
        // The barrel swells in width and height only; its length stays at 1. The curve ends at the
        // value it started from, so going back to idle causes no jump.
        const engine::Curve swell{{0, 1}, {0.08f, 1.12f}, {0.2f, 1}};
        charge->BindScale("Barrel", swell, swell, engine::Curve::Constant(1));
        auto shoot = std::make_shared<engine::AnimationClip>("Shoot", false);
        shoot->BindPosition("Barrel", engine::Curve::Constant(0), engine::Curve::Constant(0),
                            engine::Curve{{0, 0}, {0.04f, -0.45f}, {0.18f, 0}});
        auto& layer = controller->AddLayer("Base");
        layer.AddState("Idle", nullptr);
        layer.AddState("Charge", charge);
        layer.AddState("Shoot", shoot);
        // Starting from any state lets a trigger cut in while the other clip is still playing,
        // instead of waiting for the return to idle. Each clip goes back to idle by itself when it
        // has run to its end.
        layer.AddAnyStateTransition("Charge").When("Charge");
        layer.AddAnyStateTransition("Shoot").When("Shoot");
        layer.AddTransition("Charge", "Idle").ExitTime(1);
        layer.AddTransition("Shoot", "Idle").ExitTime(1);
        return controller;
    }();
    return c;
}

// Creates the parts from the ground up and fills LaunchCannon last, because it needs the addresses
// of the collider, the pivot, the muzzle and the effects component.
void BuildCannon(GameObject& finale) {
    GameObject& cannon = Child(finale, "Cannon");
    cannon.SetLayer(RunLayers::kRoad);
    auto& launch = cannon.Add<LaunchCannon>();
    AddSourcePool(cannon, 3);
    // The figures are loaded where they touch it: across the whole track, so that none run past.
    auto& wall = cannon.Add<engine::BoxCollider>(
        engine::BoxShape{.size = {content::track::kTrackWidth, 2.4f, 1.6f}, .center = {0, 1.2f, 0}});
    launch._collider = &wall;
    Draw(Child(cannon, "Deck"), Shared("cannonDeck", LoadingDeckMesh), Lit(), false);
    // A height of 0.5 is the top of the deck slab, so the wheels stand on it.
    GameObject& carriage = Child(cannon, "Carriage", {0, 0.5f, 0.4f});
    Draw(carriage, Shared("cannonCarriage", CarriageMesh));
    // The pivot carries both the barrel and the launch point, so the two turn together when the
    // cannon is aimed.
    GameObject& pivot = Child(cannon, "Pivot", {0, 1.75f, 0.4f});
    GameObject& barrel = Child(pivot, "Barrel");
    Draw(barrel, Shared("cannonBarrel", BarrelMesh));
    auto& animator = pivot.Add<engine::Animator>();
    animator.SetController(BarrelStates());
    // A child of the pivot and not of the barrel, so the recoil does not drag the launch point
    // back. At z = 2.3 it lies 0.3 in front of the mouth.
    GameObject& muzzle = Child(pivot, "Launch", {0, 0, 2.3f});
    GameObject& flare = kFlare.Instantiate(&muzzle.transform());
    auto& fx = cannon.Add<CannonShootFX>();
    // The effects component gets two different things: the transform of the flare instance already
    // at the muzzle, and the address of the template for making more. The template is a
    // namespace-scope constant, so that address stays valid.
    fx.muzzleFlare = &flare.transform();
    fx._flare = &kFlare;
    fx.anim = &animator;
    fx._timeDuration = 0.12f;
    launch._canonRotation = &pivot.transform();
    launch._launch = &muzzle.transform();
    launch._cannonShootFX = &fx;
    launch._projectile = &content::run::kHumanPlayer;
    launch._scaleProjectile = 2.2f;
    launch._minScaleProjectile = 1.3f;
    launch._timeDuration = 0.16f;  // a beat a player can follow, one figure after another
    launch._timeDurationStart = 0.35f;
    launch._maxPoolHuman = 24;
    launch._vectorRotateCannnon = {0, 1.2f, 0};
}

// ---- the ground and the backdrops ----

R::MeshData PlazaMesh() {
    R::MeshData m;
    // The slab is 1.2 thick and centred at -0.6, so its top is at y = 0, and it runs from z = 0 to
    // z = 40. The collider in kCannonFinale repeats these numbers and has to change with them.
    MK::Append(m, MK::RoundedBox({26, 1.2f, 40}, 0.3f, Color::Hex(0xD9C29A), 2), MK::Place({0, -0.6f, 20}));
    for (int i = 0; i < 9; ++i)
        MK::Append(m, MK::Box({24.5f, 0.02f, 0.12f}, Color::Hex(0xC4AB80)), MK::Place({0, 0.005f, 2.0f + 4.0f * i}));
    // Lies 0.001 higher than the cross lines, so that the surfaces do not share a plane where they
    // meet.
    MK::Append(m, MK::Box({0.12f, 0.02f, 38}, Color::Hex(0xC4AB80)), MK::Place({0, 0.006f, 20}));
    return m;
}

/// Far hills in three layers, lighter towards the horizon: the palette's fade behind the castle.
R::MeshData HillsMesh(Color nearC, Color midC, Color farC) {
    R::MeshData m;
    const struct {
        float z, h;
        Color c;
    } layers[] = {{0, 9, nearC}, {14, 15, midC}, {28, 22, farC}};
    for (const auto& l : layers)
        for (int i = -4; i <= 4; ++i) {
            // The layers behind the first are shifted by 7, half the spacing of 14, so that their
            // hills show in the gaps between the nearer ones. Each hill is 22 wide and overlaps
            // its neighbours, which leaves no opening along a row.
            const float x = static_cast<float>(i) * 14 + (l.z > 0 ? 7.0f : 0);
            // Varies the heights without a random source, so the skyline is the same on every run.
            // In C++ the remainder keeps the sign of its left side: i = -2 gives -3 and a factor
            // of 0.5625, while i = -1 gives 4 and a factor of 1. The first layer's hills therefore
            // stand between about 5.1 and 9 high.
            const float h = l.h * (0.75f + 0.25f * static_cast<float>((i * 7 + 11) % 5) / 4);
            // A unit sphere stretched to the hill's size and centred at ground level, so only its
            // upper half rises above the base.
            MK::Append(m, MK::Sphere(1, l.c, 14, 8), MK::Place({x, 0, l.z}, Vec3(0), {11, h, 6}));
        }
    return m;
}

R::MeshData SeaMesh() {
    R::MeshData m;
    MK::Append(m, MK::Box({220, 0.2f, 160}, Color::Hex(0x3FA9D9)), MK::Place({0, -1.3f, 30}));
    // The foam strips alternate sides, the odd ones lying to the left. The closest centre is 17
    // out and a strip reaches 3 to either side, so it stays at least 14 from the middle, clear of
    // the plaza's edge at 13. Their height of -1.15 puts them just above the water surface at
    // -1.2.
    for (int i = 0; i < 14; ++i)
        MK::Append(m, MK::RoundedBox({6, 0.08f, 0.6f}, 0.04f, Color::Hex(0xBFEAF7), 1),
                   MK::Place({static_cast<float>(i % 2 ? -1 : 1) * (17 + static_cast<float>(i % 4) * 6), -1.15f,
                              4 + static_cast<float>(i) * 4.5f}));
    return m;
}

// Builds both hill colours and the sea and leaves all of them active; EndCannon receives a pointer
// to each. The hills are unlit so that scene light does not change the fade from layer to layer.
void BuildBackdrops(GameObject& finale, EndCannon& end) {
    GameObject& blue = Child(finale, "FadeBlue", {0, -1, 60});
    Draw(
        blue,
        Shared("hillsBlue", [] { return HillsMesh(Color::Hex(0x7DB7E8), Color::Hex(0xA9D1F2), Color::Hex(0xD5E9F8)); }),
        Unlit(), false);
    GameObject& violet = Child(finale, "FadeViolet", {0, -1, 60});
    Draw(violet,
         Shared("hillsViolet",
                [] { return HillsMesh(Color::Hex(0x8A6FC9), Color::Hex(0xB39BE0), Color::Hex(0xD8C9F2)); }),
         Unlit(), false);
    // The sea keeps 55 units ahead of the camera, so that it reaches the horizon wherever the camera is: it
    // lies at the ocean themes' water level, so that on the way to the cannon it is their water.
    GameObject& ocean = Child(finale, "OceanFx", {0, -2, 0});
    Draw(ocean, Shared("sea", SeaMesh), Lit(), false);
    ocean.Add<LavaFX>();
    // Glints on the water all around the plaza.
    GameObject& glints = Child(ocean, "Glints", {0, -1.1f, 30});
    auto& ps = glints.Add<engine::ParticleSystem>();
    ps.main.looping = true;
    ps.main.startLifetime = engine::MinMaxCurve::Between(0.6f, 1.2f);
    ps.main.startSpeed = 0;
    ps.main.startSize = engine::MinMaxCurve::Between(0.2f, 0.45f);
    ps.main.startColor = engine::MinMaxGradient(Color::Hex(0xF2FBFF));
    // The emitter moves along with the sea. Simulating in world space keeps a glint where it was
    // born instead of pulling it along with the camera.
    ps.main.simulationSpace = engine::SimulationSpace::World;
    // At 50 a second and at most 1.2 seconds of life, no more than about 60 glints exist at once,
    // so the cap of 80 does not cut the emission short.
    ps.main.maxParticles = 80;
    ps.emission.rateOverTime = 50;
    ps.shape.type = engine::ShapeType::Box;
    ps.shape.boxSize = {90, 0.1f, 90};
    ps.sizeOverLifetime.enabled = true;
    // Glints grow from nothing and shrink back to nothing, so none appears or vanishes at full
    // size.
    ps.sizeOverLifetime.size = engine::MinMaxCurve::Over(engine::Curve{{0, 0}, {0.5f, 1}, {1, 0}});
    ShowParticles(ps);
    end._fadeBlue = &blue;
    end._fadeViolet = &violet;
    end._oceanFx = &ocean;
}

// ---- the towers ----

constexpr Color kToy[] = {Color::Hex(0xE8554E), Color::Hex(0xF7C548), Color::Hex(0x4E9BE8),
                          Color::Hex(0x6BC26B), Color::Hex(0xF4EDE1), Color::Hex(0xB36FD9)};

// A short-lived helper for filling one tower. It holds references to the tower object and its
// controller, so it must not outlive them; the tower functions keep it as a local.
struct TowerBuilder {
    GameObject& tower;
    BlockTowerController& controller;
    std::string prefix;
    int count = 0;

    /// One block, named uniquely within the level, standing on its base at local (x, y, z).
    void Add(TypeBlock type, Vec3 at, Vec3 size, int colour) {
        // The number comes from a running count, so the order of the Add calls decides the names:
        // the first block of the keep is KeepBlock_0. Inserting a block renames all that follow
        // it.
        const std::string name = prefix + "_" + std::to_string(count++);
        GameObject& b = GameObject::Create(name, &tower.transform());
        b.SetLayer(RunLayers::kBlock);
        // Meshes and colliders are centred on the object, while callers give the height of the
        // base, hence the added half height. A cube 1.05 high based at 2.1 gets its centre at
        // 2.625.
        b.transform().SetLocalPosition({at.x, at.y + size.y / 2, at.z});
        b.Add<engine::Rigidbody>(engine::RigidbodySettings{.mass = 0.5f, .drag = 0.05f, .angularDrag = 0.3f});
        const engine::PhysicsMaterial wood{.friction = 0.8f, .bounciness = 0.05f};
        // The remainder keeps any number within the palette, so callers can pass plain row and
        // column sums: with six colours, 8 picks entry 2.
        const Color c = kToy[colour % std::size(kToy)];
        // Holds all that the mesh depends on, with the colour already reduced, so that colours 1
        // and 7 ask for the same mesh. The type is included because a round block and a box may
        // have equal sizes.
        const std::string key = std::to_string(static_cast<int>(type)) + "/" + std::to_string(size.x) + "/" +
                                std::to_string(size.y) + "/" + std::to_string(size.z) + "/" +
                                std::to_string(colour % std::size(kToy));
        // The round shapes take their radius from size.x and their height from size.y; size.z does
        // not affect them. Collider and mesh are made from the same numbers, so what is seen is
        // also what is hit.
        switch (type) {
            case TypeBlock::Cone:
                b.Add<engine::ConeCollider>(
                    engine::ConeShape{.radius = size.x / 2, .height = size.y, .material = wood});
                Draw(b, Shared(key, [=] {
                         R::MeshData m = MK::Cone(size.x / 2, size.y, c, 16);
                         MK::SmoothNormals(m);
                         return m;
                     }));
                break;
            case TypeBlock::Cillinder:
            case TypeBlock::LongCilinder:
                b.Add<engine::CylinderCollider>(
                    engine::CylinderShape{.radius = size.x / 2, .height = size.y, .material = wood});
                Draw(b, Shared(key, [=] { return MK::Cylinder(size.x / 2, size.y, c, 16); }));
                break;
            default:
                b.Add<engine::BoxCollider>(engine::BoxShape{.size = size, .material = wood});
                Draw(b, Shared(key, [=] { return MK::RoundedBox(size, 0.09f, c, 2); }));
                break;
        }
        auto& block = b.Add<BlockTower>();
        block._typeBlock = type;
        // The controller learns of its blocks only through this list. A block created without
        // going through Add would stand in the tower but be unknown to it.
        controller._blockTower.emplace_back(&block);
    }
};

/// The controller at the tower's foot; its trigger stands before the tower, where the figures fly in and
/// where blocks that fall towards the cannon land.
/// The towers stand on a stone plinth as wide as they are: a block knocked off it lands well away from
/// where it stood, and what stays on top still counts as standing.
constexpr float kPlinth = 2.6f;

R::MeshData PlinthMesh(float width) {
    R::MeshData m;
    MK::Append(m, MK::RoundedBox({width + 0.6f, kPlinth, 2.0f}, 0.15f, Color::Hex(0xA59BB8), 2),
               MK::Place({0, kPlinth / 2, 0}));
    // The cap sticks out 0.15 further than the body on every side, and its top is at kPlinth, the
    // height at which the tower's blocks begin.
    MK::Append(m, MK::RoundedBox({width + 0.9f, 0.3f, 2.3f}, 0.1f, Color::Hex(0xF2E3C6), 1),
               MK::Place({0, kPlinth - 0.15f, 0}));
    return m;
}

// Sets up the plinth and an empty tower on top of it, and returns the builder that fills it. The
// tower's origin is the top of the plinth, so block heights start at 0. The width should cover the
// lowest row and the height the finished stack, since the plinth and the trigger are sized from
// them.
TowerBuilder BeginTower(GameObject& castle, const std::string& prefix, float width, float height) {
    GameObject& plinth = Child(castle, "Plinth", {0, 0, kTowerDistance});
    plinth.SetLayer(RunLayers::kRoad);
    plinth.Add<engine::BoxCollider>(
        engine::BoxShape{.size = {width + 0.6f, kPlinth, 2.0f}, .center = {0, kPlinth / 2, 0}});
    // The width is part of the key because each tower has a plinth of its own size.
    Draw(plinth, Shared("plinth" + std::to_string(width), [width] { return PlinthMesh(width); }));
    GameObject& tower = Child(castle, "Tower", {0, kPlinth, kTowerDistance});
    // The trigger reaches from 3.85 to 1.35 in front of the tower's centre line. The deepest block
    // extends only 0.6 from that line, so standing blocks do not touch it.
    tower.Add<engine::BoxCollider>(engine::BoxShape{
        .size = {width + 6, height + 4, 2.5f}, .center = {0, (height + 4) / 2, -2.6f}, .isTrigger = true});
    auto& controller = tower.Add<BlockTowerController>();
    controller._pfFinallObject = &kFinalGoldBlock;
    controller._radiusExplosion = 9;
    controller._forceExplosion = 400;
    return TowerBuilder{tower, controller, prefix};
}

/// Three columns of cubes, six high, with a cone on each column.
void KeepTower(GameObject& castle) {
    // The size follows from the blocks: three cubes of 1.05 and two gaps of 0.06 are 3.27 wide,
    // and six rows with a cone of 1.2 are 6.3 + 1.2 = 7.5 high.
    TowerBuilder t = BeginTower(castle, "KeepBlock", 3.3f, 7.5f);
    // The gap is applied sideways only. Rows rest directly on each other, while the columns start
    // out of contact with their neighbours.
    constexpr float s = 1.05f, gap = 0.06f;
    for (int row = 0; row < 6; ++row)
        for (int col = -1; col <= 1; ++col)
            t.Add(TypeBlock::Cube, {static_cast<float>(col) * (s + gap), static_cast<float>(row) * s, 0}, Vec3(s),
                  row + col + 2);
    for (int col = -1; col <= 1; ++col)
        t.Add(TypeBlock::Cone, {static_cast<float>(col) * (s + gap), 6 * s, 0}, {1.0f, 1.2f, 1.0f}, 0);
}

/// Two storeys on round pillars, with planks between them and a cone on top.
void BridgeTower(GameObject& castle) {
    TowerBuilder t = BeginTower(castle, "BridgeBlock", 4, 6);
    // The height at which the next piece is based. It has to grow by exactly the height of what
    // was placed, or the pieces would overlap or start in the air. Each storey adds 1.4 + 0.35 =
    // 1.75, so the loop ends at 5.25.
    float y = 0;
    for (int storey = 0; storey < 3; ++storey) {
        const float h = 1.4f;
        for (float x : {-1.5f, 1.5f}) t.Add(TypeBlock::LongCilinder, {x, y, 0}, {0.8f, h, 0.8f}, storey + 2);
        // These cubes are 0.9 high between pillars of 1.4, so they carry nothing: the plank above
        // rests on the pillars alone.
        for (float x : {-0.5f, 0.5f}) t.Add(TypeBlock::MediumCube, {x, y, 0}, {0.9f, 0.9f, 0.9f}, storey * 3 + 1);
        y += h;
        t.Add(TypeBlock::LongRectangle, {0, y, 0}, {4.2f, 0.35f, 1.0f}, 4);
        y += 0.35f;
    }
    for (float x : {-1.2f, 0.0f, 1.2f}) t.Add(TypeBlock::SmallCube, {x, y, 0}, {0.7f, 0.7f, 0.7f}, 0);
    // The offsets are sums of the heights below: 0.7 for the small cubes, then 0.7 + 0.3 = 1.0 for
    // the piece on top of this plank.
    t.Add(TypeBlock::Rectangle, {0, y + 0.7f, 0}, {3.0f, 0.3f, 1.2f}, 5);
    t.Add(TypeBlock::StraightCone, {0, y + 1.0f, 0}, {1.2f, 1.4f, 1.2f}, 0);
}

/// A stepped pyramid of five rows with a cone on top.
void PyramidTower(GameObject& castle) {
    TowerBuilder t = BeginTower(castle, "PyramidBlock", 6, 6.8f);
    constexpr float s = 1.1f, gap = 0.05f;
    for (int row = 0; row < 5; ++row) {
        const int n = 5 - row;
        for (int i = 0; i < n; ++i) {
            // Centres a row of n blocks on x = 0. The lowest row starts at -2 x 1.15 = -2.3 and
            // the next at -1.5 x 1.15 = -1.725, half a step further in, so each block rests across
            // two of the row beneath.
            const float x = (static_cast<float>(i) - static_cast<float>(n - 1) / 2) * (s + gap);
            // The single block at the top has another type but the same size and shape; the type
            // is recorded in its BlockTower.
            t.Add(row == 4 ? TypeBlock::Cube : TypeBlock::MediumCube, {x, static_cast<float>(row) * s, 0}, Vec3(s),
                  row * 2 + i);
        }
    }
    t.Add(TypeBlock::Cone, {0, 5 * s, 0}, {1.0f, 1.3f, 1.0f}, 1);
}

// ---- the castles ----

struct CastleLook {
    Color wall, trim, roof, flag;
    bool roundTowers;
    float towerHeight;
};

// Merges the whole castle into one mesh, with its front towards -z, the side the figures come
// from. Everything on the side towers is placed relative to their height, so towerHeight can
// change without touching the other numbers.
R::MeshData CastleMesh(const CastleLook& look) {
    R::MeshData m;
    MK::Append(m, MK::RoundedBox({16, 7, 2.2f}, 0.2f, look.wall, 2), MK::Place({0, 3.5f, 0}));
    for (int i = 0; i < 8; ++i)
        MK::Append(m, MK::RoundedBox({1.1f, 1, 2.3f}, 0.1f, look.trim, 1),
                   MK::Place({-7.4f + 2.1f * static_cast<float>(i), 7.4f, 0}));
    // The gate: a dark arch with a gold frame.
    MK::Append(m, MK::RoundedBox({3.4f, 4.4f, 0.3f}, 0.3f, look.trim, 2), MK::Place({0, 2.2f, -1.15f}));
    // Reaches 0.07 further forward than the frame behind it. If it were flush or set back, the
    // frame's plate would cover the dark opening.
    MK::Append(m, MK::RoundedBox({2.6f, 3.8f, 0.34f}, 0.5f, Color::Hex(0x3B2A45), 2), MK::Place({0, 1.9f, -1.2f}));
    for (float x : {-8.5f, 8.5f}) {
        const float h = look.towerHeight;
        if (look.roundTowers) {
            MK::Append(m, MK::Cylinder(1.9f, h, look.wall, 20), MK::Place({x, h / 2, 0}));
            MK::Append(m, MK::Cylinder(2.2f, 0.7f, look.trim, 20), MK::Place({x, h + 0.2f, 0}));
            MK::Append(m, MK::Cone(2.3f, 3.6f, look.roof, 20), MK::Place({x, h + 2.3f, 0}));
        } else {
            MK::Append(m, MK::RoundedBox({3.4f, h, 3.4f}, 0.2f, look.wall, 2), MK::Place({x, h / 2, 0}));
            for (float dx : {-1.2f, 1.2f})
                for (float dz : {-1.2f, 1.2f})
                    MK::Append(m, MK::RoundedBox({0.9f, 1, 0.9f}, 0.1f, look.trim, 1),
                               MK::Place({x + dx, h + 0.5f, dz}));
            // A cone with four sides is a pyramid; turning it by 45 degrees lines its edges up
            // with the square tower.
            MK::Append(m, MK::Cone(1.4f, 2.6f, look.roof, 4), MK::Place({x, h + 2.2f, 0}, {0, 45, 0}));
        }
        // The pole starts at h + 3.5, where the four-sided roof ends and inside the round one,
        // whose tip is at h + 4.1, so one position suits both kinds of tower.
        MK::Append(m, MK::Cylinder(0.06f, 2.2f, Color::Hex(0x5C3420), 6), MK::Place({x, h + 4.6f, 0}));
        MK::Append(m, MK::Box({1.3f, 0.8f, 0.06f}, look.flag), MK::Place({x + 0.68f, h + 5.2f, 0}));
    }
    // The keep behind the wall.
    MK::Append(m, MK::RoundedBox({6, 11, 5}, 0.2f, look.wall, 2), MK::Place({0, 5.5f, 4}));
    MK::Append(m, MK::Cone(4.3f, 4.5f, look.roof, look.roundTowers ? 20 : 4),
               MK::Place({0, 13.2f, 4}, {0, look.roundTowers ? 0.0f : 45.0f, 0}));
    // The windows span heights from 7.8 to 9.2, which keeps nearly all of them above the
    // battlements of the front wall, ending at 7.9.
    for (float x : {-1.6f, 1.6f})
        MK::Append(m, MK::RoundedBox({0.9f, 1.4f, 0.2f}, 0.3f, Color::Hex(0x3B2A45), 2), MK::Place({x, 8.5f, 1.45f}));
    return m;
}

// The key must be different for each look, since the mesh is requested by it. The tower function
// receives the root and not the castle object, because the plinth and tower measure their distance
// from the root, while the castle stands 10 further back.
void BuildCastle(GameObject& root, const char* key, const CastleLook& look, void (*tower)(GameObject&)) {
    root.Add<TitleCastle>();
    GameObject& castle = Child(root, "Castle", {0, 0, kTowerDistance + 10});
    Draw(castle, Shared(key, [look] { return CastleMesh(look); }));
    // What a figure reaches of the castle stops it: the wall, its towers, and the sky above them.
    castle.Add<engine::BoxCollider>(engine::BoxShape{.size = {21, 9, 2.4f}, .center = {0, 4.5f, 0}});
    castle.Add<KillerHumanCannon>();
    GameObject& sky = Child(castle, "Backstop");
    // Covers heights from 5 to 35 and stands behind the wall, so a figure that clears the wall's
    // collider at 9 still meets it. As a trigger it does not push anything back.
    sky.Add<engine::BoxCollider>(engine::BoxShape{.size = {40, 30, 1}, .center = {0, 20, 3.5f}, .isTrigger = true});
    sky.Add<KillerHumanCannon>()._isNotFx = true;
    tower(root);
}

/// Idle until the trigger named as the clip plays it once; `back`: returns to idle afterwards.
std::shared_ptr<engine::AnimatorController> OneShot(const char* name, std::shared_ptr<engine::AnimationClip> clip,
                                                    bool back) {
    auto controller = std::make_shared<engine::AnimatorController>(name);
    // The clip's name serves as parameter and as state name, so the code that fires the trigger
    // has to use exactly that name.
    const std::string trigger = clip->Name();
    controller->AddParameter(trigger, engine::AnimatorParameterType::Trigger);
    auto& layer = controller->AddLayer("Base");
    layer.AddState("Idle", nullptr);
    layer.AddState(trigger, clip);
    layer.AddTransition("Idle", trigger).When(trigger);
    // Without the way back the last frame of the clip stays in force and a second trigger has no
    // effect, because the only transition starts from idle.
    if (back) layer.AddTransition(trigger, "Idle").ExitTime(1);
    return controller;
}

}  // namespace

// The order here becomes the order of EndCannon's castle list, which kCannonFinale fills by
// walking this array. Each entry pairs a mesh key, a look and the function that builds its tower.
const engine::Template kCastles[kCastleCount] = {
    {"CastleKeep",
     [](GameObject& root) {
         BuildCastle(root, "castleKeep",
                     {Color::Hex(0xB9B2D6), Color::Hex(0xF2E3C6), Color::Hex(0xE8554E), Color::Hex(0xF7C548), true, 9},
                     KeepTower);
     }},
    {"CastleSand",
     [](GameObject& root) {
         BuildCastle(root, "castleSand",
                     {Color::Hex(0xE9C98F), Color::Hex(0xFFF1D6), Color::Hex(0x4E9BE8), Color::Hex(0xE8554E), false, 8},
                     BridgeTower);
     }},
    {"CastleFrost",
     [](GameObject& root) {
         BuildCastle(root, "castleFrost",
                     {Color::Hex(0xE8F4F8), Color::Hex(0x8FD3E0), Color::Hex(0x3D6FB8), Color::Hex(0x6BC26B), true, 11},
                     PyramidTower);
     }},
};

const engine::Template kFinalGoldBlock{
    "FinalGoldBlock", [](GameObject& root) {
        constexpr float s = 2.6f;
        // The cube floats 0.4 above the root: its centre is at 1.3 + 0.4 = 1.7. The pivot below
        // uses the same height so that the mesh fills the collider.
        root.Add<engine::BoxCollider>(engine::BoxShape{.size = Vec3(s), .center = {0, s / 2 + 0.4f, 0}});
        AddSource(root);
        auto& gold = root.Add<CrashFinalyBlock>();
        // Three nested objects keep three effects apart: the explosion clip scales Pivot, the hit
        // clip lifts Hop, and CrashFinalyBlock is given Scaler. On one shared transform they would
        // overwrite each other. The collider sits on the root and is moved by none of them.
        GameObject& pivot = Child(root, "Pivot", {0, s / 2 + 0.4f, 0});
        GameObject& hop = Child(pivot, "Hop");
        GameObject& scaler = Child(hop, "Scaler");
        Draw(scaler, Shared("goldBlock", [] {
                 R::MeshData m;
                 MK::Append(m, MK::RoundedBox(Vec3(s), 0.35f, Color::Hex(0xFFC83D), 3));
                 // Puts a coin emblem on the front and the back. The inner disc is 0.14 thick
                 // against 0.1 for the outer one, so it stands out by 0.02 instead of sharing its
                 // surface.
                 for (float z : {-s / 2 - 0.02f, s / 2 + 0.02f}) {
                     MK::Append(m, MK::Cylinder(0.85f, 0.1f, Color::Hex(0xFFE58A), 20),
                                MK::Place({0, 0, z}, {90, 0, 0}));
                     MK::Append(m, MK::Cylinder(0.6f, 0.14f, Color::Hex(0xE8A21E), 20),
                                MK::Place({0, 0, z}, {90, 0, 0}));
                 }
                 return m;
             }));
        // Hangs below Scaler so that the emitter takes part in all three movements of the block.
        // Its box is 0.3 larger than the cube, which puts glints up to 0.15 outside each face.
        GameObject& glints = Child(scaler, "Glints");
        auto& ps = glints.Add<engine::ParticleSystem>();
        ps.main.startLifetime = engine::MinMaxCurve::Between(0.4f, 0.8f);
        ps.main.startSpeed = engine::MinMaxCurve::Between(0.2f, 0.6f);
        ps.main.startSize = engine::MinMaxCurve::Between(0.15f, 0.3f);
        ps.main.startColor = engine::MinMaxGradient(Color::Hex(0xFFF6C8));
        ps.main.maxParticles = 30;
        ps.emission.rateOverTime = 14;
        ps.shape.type = engine::ShapeType::Box;
        ps.shape.boxSize = Vec3(s + 0.3f);
        ps.sizeOverLifetime.enabled = true;
        ps.sizeOverLifetime.size = engine::MinMaxCurve::Over(engine::Curve{{0, 0}, {0.5f, 1}, {1, 0}});
        ShowParticles(ps);

        auto explosion = std::make_shared<engine::AnimationClip>("Explosion", false);
        // Swells to 1.35 and then shrinks to 0. The controller is made without a way back to idle,
        // so the block stays gone.
        const engine::Curve pop{{0, 1}, {0.12f, 1.35f}, {0.35f, 0}};
        explosion->BindScale("Pivot", pop, pop, pop);
        auto& animator = root.Add<engine::Animator>();
        animator.SetController(OneShot("GoldBlock", explosion, false));
        auto hit = std::make_shared<engine::AnimationClip>("Hit", false);
        // A hop of 0.5 that ends where it began. This controller does return to idle, so every new
        // hit can play it again.
        hit->BindPosition("Hop", engine::Curve::Constant(0), engine::Curve{{0, 0}, {0.1f, 0.5f}, {0.3f, 0}},
                          engine::Curve::Constant(0));
        auto& bounceAnimator = pivot.Add<engine::Animator>();
        bounceAnimator.SetController(OneShot("GoldBounce", hit, true));

        // A plain anchor for the coin text, 1.8 above the top of the cube at 3.0. The text
        // template brings its own world canvas.
        GameObject& canvas = Child(root, "CoinCanvas", {0, s + 2.2f, 0});
        gold._animatorCoin = &animator;
        gold._animatorCoinBounce = &bounceAnimator;
        gold._fxCompleteCoin = &kCoinText;
        gold._canvasCoin = &canvas.transform();
        gold._coinScaler = &scaler.transform();
        gold._timerFX = 0.45f;
        gold._maxScaleCoin = 1.45f;
        gold._stepUpScale = 0.02f;
        gold._vb.emplace();
        gold._vbFinnaly.emplace();
    }};

const engine::Template kCannonFinale{
    "CannonFinale", [](GameObject& root) {
        content::track::AddRoadDeck(root, 30 + kCannonLeadIn);
        GameObject& plaza = Child(root, "Plaza", {0, 0, kCannonZ + 2});
        plaza.SetLayer(RunLayers::kRoad);
        // Repeats the slab of PlazaMesh, so what is walked on matches what is drawn.
        plaza.Add<engine::BoxCollider>(engine::BoxShape{.size = {26, 1.2f, 40}, .center = {0, -0.6f, 20}});
        Draw(plaza, Shared("plaza", PlazaMesh), Lit(), false);

        GameObject& finale = Child(root, "Finale", {0, 0, kCannonZ});
        // EndCannon is created before the entry and the backdrops, because the entry stores its
        // address and BuildBackdrops fills in its pointers.
        auto& end = finale.Add<EndCannon>();
        end._delayPrestart = 0.3f;
        for (const auto& castle : kCastles) end._pfCastle.push_back(&castle);
        // Placed under the root and not under the finale, so its distance counts from the start of
        // the piece, well apart from kCannonZ. The trigger is 0.5 wider than the track on either
        // side, so that a crowd at the very edge still touches it.
        GameObject& entry = Child(root, "Entry", {0, 0, 4 + kCannonLeadIn});
        end._coll = &entry.Add<engine::BoxCollider>(engine::BoxShape{
            .size = {content::track::kTrackWidth + 1, 3, 1}, .center = {0, 1.5f, 0}, .isTrigger = true});
        entry.Add<CannonEntry>()._finale = &end;
        auto& assets = finale.Add<CannonAssets>();
        assets.CannonBlock = &kBlockPuff;
        assets.CannonGold = &kGoldPuff;
        BuildCannon(finale);
        BuildBackdrops(finale, end);
        root.Add<CannonCrowdLabel>();
        // The length reaches 24 past the tower's distance, more than the 10 that BuildCastle puts
        // between tower and castle.
        root.Add<BaseTile>().lenght = kCannonZ + kTowerDistance + 24;
    }};

// ---- the cannon screen ----

void CannonCrowdLabel::OnEnabled() {
    // Must match the call in OnDisabled in event, object and method; otherwise the event could
    // still call a label that is disabled or already destroyed.
    swarmline::EventManager::StartListening("ON_FINISH_CANON", this, &CannonCrowdLabel::Hide);
}
void CannonCrowdLabel::OnDisabled() {
    swarmline::EventManager::StopListening("ON_FINISH_CANON", this, &CannonCrowdLabel::Hide);
}
void CannonCrowdLabel::Hide(const swarmline::Payload&) {
    // The crowd runs on past the cannon while it loads; its count would float over the tower.
    auto* end = gameObject().GetComponentInChildren<EndCannon>(true);
    Crowd* crowd = end ? end->EnteredCrowd() : nullptr;
    if (!crowd) return;
    for (int i = 0; i < crowd->transform().ChildCount(); ++i) {
        GameObject& child = crowd->transform().Child(i).gameObject();
        // The count is recognised by its object name alone and only among the crowd's direct
        // children, so renaming it or nesting it deeper would leave it visible. Nothing here
        // switches it on again.
        if (child.Name() == "CountLabel") child.SetActive(false);
    }
}

namespace {

// Slicing stretches the middle of the panel sprite and keeps its corners, so one sprite suits
// bars, pills and ticks of any size.
ui::Image& Fill(GameObject& o, Color c) {
    auto& img = o.Add<ui::Image>();
    img.sprite = kit::PanelSprite();
    img.type = ui::ImageType::Sliced;
    img.color = c;
    return img;
}

GameObject& UiChild(GameObject& parent, const char* name, kit::Box box) {
    GameObject& o = GameObject::Create(name, &parent.transform());
    o.Add<ui::RectTransform>().Place(box.anchor, box.position, box.size);
    return o;
}

// With the aspect preserved, the box is an upper limit: a sprite of other proportions is fitted
// inside it rather than stretched.
ui::Image& Picture(GameObject& parent, const char* name, const ui::Sprite& sprite, kit::Box box, Color c) {
    GameObject& o = UiChild(parent, name, box);
    auto& img = o.Add<ui::Image>();
    img.sprite = sprite;
    img.color = c;
    img.preserveAspect = true;
    return img;
}

/// A pulse that grows and fades an arrow; three of them run a third of a cycle apart.
std::shared_ptr<engine::AnimatorController> ArrowPulse() {
    static std::shared_ptr<engine::AnimatorController> c = [] {
        auto clip = std::make_shared<engine::AnimationClip>("Play", true);
        // Starts and ends at 0.8, so the loop has no visible seam. The cycle lasts 0.9 seconds,
        // which makes a third of it 0.3.
        const engine::Curve pulse{{0, 0.8f}, {0.3f, 1.15f}, {0.9f, 0.8f}};
        clip->BindScale("Arrow", pulse, pulse, engine::Curve::Constant(1));
        auto controller = std::make_shared<engine::AnimatorController>("CannonArrow");
        auto& layer = controller->AddLayer("Base");
        // Idle comes first and there are no parameters or transitions, so "Play" does not start by
        // itself; it has to be started by name, which is what allows the three arrows to begin at
        // different times.
        layer.AddState("Idle", nullptr);
        layer.AddState("Play", clip);
        return controller;
    }();
    return c;
}

// Builds the bar and its milestones and registers them with PanelProgressBarCannon, which is
// placed on the panel's root.
void BuildProgress(GameObject& root) {
    GameObject& bar = UiChild(root, "Progress", {{0.5f, 1}, {0, -240}, {780, 60}});
    Fill(bar, Color::Hex(0x2B3150));
    GameObject& fill = GameObject::Create("Fill", &bar.transform());
    fill.Add<ui::RectTransform>().Stretch({8, 8, 8, 8});
    auto& img = Fill(fill, Color::Hex(0x3FC8F5));
    // Replaces the sliced type set by Fill: a filled image shows only the share given by
    // fillAmount, here from empty.
    img.type = ui::ImageType::Filled;
    img.fillMethod = ui::FillMethod::Horizontal;
    img.fillAmount = 0;
    auto& progress = root.Add<PanelProgressBarCannon>();
    progress._imageBlue = &img;
    const ui::Sprite coin = kit::IconSprite(kit::Icon::Coin);
    for (float share : {0.25f, 0.5f, 0.75f}) {
        // Turns a share into a position measured from the bar's middle: 0.25 gives -195, 0.5 gives
        // 0 and 0.75 gives 195. 780 is the bar's width and 390 its half, so both must follow a
        // change of the bar's size.
        const float x = -390 + 780 * share;
        GameObject& mark = UiChild(bar, "Milestone", {{0.5f, 0.5f}, {x, 0}, {96, 96}});
        Picture(mark, "Dim", coin, {{0.5f, 0.5f}, {0, 0}, {84, 84}}, Color{0.45f, 0.45f, 0.55f, 1});
        // Created after the dim coin and larger than it, so it covers the dim one completely when
        // shown. It starts hidden together with the pop text.
        ui::Image& lit = Picture(mark, "Reached", coin, {{0.5f, 0.5f}, {0, 0}, {96, 96}}, Color{1, 1, 1, 1});
        GameObject& pop = UiChild(mark, "Pop", {{0.5f, 0.5f}, {0, 92}, {220, 80}});
        ui::Text& text =
            kit::MakeLabel(pop.transform(), "+10", 56, {{0.5f, 0.5f}, {0, 0}, {220, 80}}, Color::Hex(0xFFE27A));
        lit.gameObject().SetActive(false);
        pop.SetActive(false);
        progress._completeCoins.push_back({&lit.gameObject(), &pop, &text, share});
    }
    // The whole tower's bonus, under the bar.
    GameObject& bonus = kit::MakeAmount(root.transform(), kit::Icon::Coin, "+0", {{0.5f, 1}, {0, -380}, {320, 110}});
    bonus.SetName("TowerBonus");
    bonus.Add<engine::ui::kit::PanelEaseIn>();
    // Hidden until it is needed; the progress component holds the pointer to it.
    bonus.SetActive(false);
    progress._fxMoney = &bonus;
}

void BuildCharge(GameObject& root) {
    GameObject& pill = UiChild(root, "Shots", {{0, 0}, {60, 300}, {280, 170}});
    Fill(pill, Color{0.17f, 0.19f, 0.31f, 0.85f});
    kit::MakeLabel(pill.transform(), "SHOTS", 40, {{0.5f, 1}, {0, -14}, {260, 46}}, Color::Hex(0xBFEAF7));
    ui::Text& count = kit::MakeLabel(pill.transform(), "0", 84, {{0.5f, 0}, {0, 10}, {260, 100}});
    root.Add<PanelChargeCannon>().text = &count;
}

void BuildReticle(GameObject& root) {
    GameObject& reticle = GameObject::Create("Reticle", &root.transform());
    auto& rect = reticle.Add<ui::RectTransform>();
    // Anchored to the lower left corner, so the reticle's position counts from there, which is
    // also how _positionStart is to be read.
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.sizeDelta = {240, 240};
    auto& aim = reticle.Add<AimCannonController>();
    aim._positionStart = {540, 150, 0};
    // The pictures have their own parent, so they can be hidden as a group while the object with
    // the aiming component stays active.
    GameObject& images = UiChild(reticle, "Aim", {{0.5f, 0.5f}, {0, 0}, {240, 240}});
    const ui::Sprite& ring = content::screens::ArtSprite(content::screens::Art::Ring);
    Picture(images, "Shadow", ring, {{0.5f, 0.5f}, {4, -4}, {230, 230}}, Color{0.17f, 0.19f, 0.31f, 0.6f});
    Picture(images, "Ring", ring, {{0.5f, 0.5f}, {0, 0}, {230, 230}}, Color::Hex(0xFF6B5E));
    for (Vec2 d : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}}) {
        // The ticks are centred 95 from the middle and are 54 long, so they run from 68 to 122 and
        // cross the ring at its radius of 115. Those on the x axis lie flat, the others stand
        // upright.
        GameObject& tick = UiChild(images, "Tick", {{0.5f, 0.5f}, d * 95.0f, d.x != 0 ? Vec2{54, 14} : Vec2{14, 54}});
        Fill(tick, Color::Hex(0xFFFFFF));
    }
    GameObject& dot = UiChild(images, "Dot", {{0.5f, 0.5f}, {0, 0}, {26, 26}});
    Fill(dot, Color::Hex(0xFF6B5E));
    aim._aimImages = &images;

    // The hint until the first touch: three arrows pulsing up towards the tower, and what to do.
    GameObject& hint = UiChild(reticle, "Hint", {{0.5f, 0.5f}, {0, 0}, {600, 600}});
    kit::MakeLabel(hint.transform(), "DRAG TO AIM\nTAP TO FIRE", 64, {{0.5f, 0}, {0, -120}, {640, 180}});
    auto& arrows = hint.Add<CannonArrow>();
    // Pointers to the three separate fields, so that the loop below can fill them by index.
    engine::Ref<engine::Animator>* slots[] = {&arrows.anim1, &arrows.anim2, &arrows.anim3};
    const ui::Sprite& arrow = content::screens::ArtSprite(content::screens::Art::Arrow);
    for (int i = 0; i < 3; ++i) {
        GameObject& holder =
            UiChild(hint, "Pulse", {{0.5f, 0}, {0, 150.0f + 95.0f * static_cast<float>(i)}, {150, 110}});
        ui::Image& img = Picture(holder, "Arrow", arrow, {{0.5f, 0.5f}, {0, 0}, {150, 110}}, Color{1, 1, 1, 0.92f});
        // The turn is on the picture itself. The pulse clip writes only its scale, so the rotation
        // is kept while it plays.
        img.gameObject().transform().SetLocalEuler({0, 0, 180});
        auto& a = holder.Add<engine::Animator>();
        a.SetController(ArrowPulse());
        *slots[i] = &a;
    }
    aim._loopTutorial = &hint;
}

void BuildPanelCannon(GameObject& root) {
    // The root gets its stretched rectangle first, since every part below is anchored to it.
    root.Add<ui::RectTransform>().Stretch();
    root.Add<Panel>()._panelID = CANNON;
    BuildProgress(root);
    BuildCharge(root);
    GameObject& amount = kit::MakeAmount(root.transform(), kit::Icon::Coin, "0", {{1, 1}, {-40, -60}, {300, 96}});
    auto& counter = amount.Add<PanelCoinCannon>();
    counter.text = amount.GetComponentInChildren<ui::Text>(true);
    // The icon inside the amount is found by its name; if no child is called "Icon", the counter's
    // coin position stays unset.
    for (int i = 0; i < amount.transform().ChildCount(); ++i)
        if (amount.transform().Child(i).gameObject().Name() == "Icon")
            counter._coinPosition = &amount.transform().Child(i);
    // Added last, so that the reticle and its hint come after the other parts in the panel's child
    // order.
    BuildReticle(root);
}

}  // namespace

const engine::Template& PanelCannon() {
    // The template is constructed on the first call and the same object is returned from then on,
    // so references to it stay valid.
    static const engine::Template t{"PanelCannon", BuildPanelCannon};
    return t;
}

// The result is dropped on purpose: the call is made so that the static template inside
// PanelCannon gets constructed.
void PanelTemplates() { PanelCannon(); }

}  // namespace content::cannon
