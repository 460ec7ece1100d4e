/*
 * Builds the game objects of the bow stretches in code: the bow and arrows, the locked gate rows,
 * and the archer and tower tiles. Small helpers create child objects, renderers, triggers and
 * labels; mesh functions assemble shapes from primitives; and builder functions wire the gameplay
 * components to the parts they drive by pointer. The templates near the end wrap these builders,
 * and some builders instantiate other templates, such as the bow inside the dispenser, the archer
 * and the tower. In a locked row the gate comes first, because the dispenser and the lanes behind
 * the locks keep pointers to it.
 */
#include "content/bows/Bows.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/Props.h"
#include "content/figures/Figures.h"
#include "content/run/RunTemplates.h"
#include "content/track/Track.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Curve.h"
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
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/flow/LevelBases.h"
#include "foundation/store/CharacterMeshes.h"
#include "run/archers/Archers.h"
#include "run/bows/Bows.h"
#include "run/crowd/Crowd.h"
#include "run/crowd/RunLayers.h"
#include "run/effects/TrackEffects.h"
#include "run/fight/Fight.h"
#include "run/gates/Gate.h"
#include "run/human/HumanCreator.h"

namespace content::bows {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using namespace swarmline;
using content::track::kTileLenght;
using content::track::kTrackWidth;
namespace MK = engine::render::MeshKit;
namespace R = engine::render;

namespace {

const Color kWoodBow = Color::Hex(0x8A5A2B);
const Color kString = Color::Hex(0xF7F2E8);
const Color kGold = Color::Hex(0xF2C14E);
const Color kSteel = Color::Hex(0x4F6A8F);
const Color kSteelLight = Color::Hex(0x8FB3D9);
const Color kStone = Color::Hex(0xCDBBA0);
const Color kStoneDark = Color::Hex(0x9C8A72);
const Color kFletch = Color::Hex(0xE8524A);

// Creates a named child of the parent and places it in the parent's local space, so a part moves,
// turns and scales with whatever it hangs on. Which parent a part gets therefore decides what it
// follows.
GameObject& Part(GameObject& parent, const std::string& name, Vec3 at) {
    GameObject& o = GameObject::Create(name, &parent.transform());
    o.transform().SetLocalPosition(at);
    return o;
}

// Gives the object a renderer with the shared lit material. Shadows are off unless asked for, so
// small parts such as shards, bows and the quiver cast none, while shields, the arch and the tower
// do.
R::MeshRenderer& Draw(GameObject& o, std::shared_ptr<R::Mesh> mesh, bool shadow = false) {
    auto& r = o.Add<R::MeshRenderer>(std::move(mesh), LitMaterial());
    r.castShadow = shadow;
    return r;
}

// Adds a trigger box that stands on the object's origin: its centre is raised by half its height,
// so a size of 2 covers y from 0 to 2. Place the object at ground level, not at the middle of the
// volume.
engine::Collider& Trigger(GameObject& o, Vec3 size) {
    return o.Add<engine::BoxCollider>(engine::BoxShape{.size = size, .center = {0, size.y / 2, 0}, .isTrigger = true});
}

engine::ui::Text& WorldText(GameObject& parent, const char* name, Vec3 at, float scale, float fontSize, Color fill,
                            Color outline) {
    return content::track::WorldLabel(parent, name, at, scale, fontSize, fill, outline);
}

// ---- bows and arrows ----

/// A short bow held upright, its belly towards +z, and its string.
R::MeshData BowMesh() {
    R::MeshData m;
    constexpr int kSegments = 9;
    for (int i = 0; i < kSegments; ++i) {
        // Each segment takes the angle at its middle, so nine of them run from -0.8 to 0.8 radians
        // in steps of 0.2. The middle one lies at z = 0.06 and the outermost at about 0.033, which
        // gives the limbs their curve.
        const float a = -0.9f + 1.8f * (static_cast<float>(i) + 0.5f) / kSegments;
        const float y = 0.24f * std::sin(a), z = 0.09f * std::cos(a) - 0.03f;
        MK::Append(m, MK::Capsule(0.024f, 0.07f, kWoodBow, 6, 1), MK::Place({0, y, z}, {glm::degrees(a), 0, 0}));
    }
    // The string stands at z = -0.04, behind the limbs, and reaches 0.19 up and down, a little
    // past the outer segment centres at about 0.17.
    MK::Append(m, MK::Box({0.008f, 0.38f, 0.008f}, kString), MK::Place({0, 0, -0.04f}));
    return m;
}

/// An arrow along +z from its tail at z = -0.35 to its tip at 0.35.
R::MeshData ArrowMesh(Color fletch) {
    R::MeshData m;
    MK::Append(m, MK::Cylinder(0.022f, 0.6f, Color::Hex(0xD9B27C), 6), MK::Place({0, 0, -0.3f}, {90, 0, 0}));
    MK::Append(m, MK::Cone(0.055f, 0.14f, Color::Hex(0x5C6770), 6), MK::Place({0, 0, 0.28f}, {90, 0, 0}));
    // Two flat vanes, the second turned a quarter about the shaft, form a cross, so the fletching
    // shows from above as well as from the side.
    for (float r : {0.f, 90.f})
        MK::Append(m, MK::Box({0.12f, 0.01f, 0.14f}, fletch), MK::Place({0, 0, -0.26f}, {0, 0, r}));
    return m;
}

void BuildBow(GameObject& root) { Draw(root, SharedMesh("bows.bow", BowMesh)); }

// The player's arrow gets no collider or rigid body here, unlike the enemy's; ArrowStraight is
// only handed the renderer it works with.
void BuildBowArrow(GameObject& root) {
    auto& r = Draw(root, SharedMesh("bows.bowArrow", [] { return ArrowMesh(Color::Hex(0x3FC8F5)); }));
    root.Add<ArrowStraight>()._renderer = &r;
}

// Builds the archers' and the tower's arrow. The body is kinematic and free of gravity, so physics
// does not move it by itself, and the collider is a trigger, so it reports contacts without
// pushing figures.
void BuildEnemyArrow(GameObject& root) {
    root.SetLayer(RunLayers::kEnemy);  // arrows pass through each other and through the enemies
    root.Add<engine::Rigidbody>(engine::RigidbodySettings{.useGravity = false, .isKinematic = true});
    // The sphere sits ahead of the origin, covering z from 0.09 to 0.41, so contact is made by the
    // front of the arrow.
    auto& coll = root.Add<engine::SphereCollider>(
        engine::SphereShape{.radius = 0.16f, .center = {0, 0, 0.25f}, .isTrigger = true});
    // Only this child is enlarged. Scaling the root instead would also scale the trigger sphere
    // and change what the arrow hits.
    GameObject& body = Part(root, "Body", Vec3(0));
    body.transform().SetLocalScale(Vec3(1.4f));
    Draw(body, SharedMesh("bows.enemyArrow", [] { return ArrowMesh(kFletch); }));
    // The dust hangs on the root beside Body rather than under it, so it can still play when Body
    // is switched off.
    GameObject& dust = Part(root, "HitGround", Vec3(0));
    auto& fx = Burst(dust, Color::Hex(0xE9D8B8), Color::Hex(0xB89F7C), 8, 2.0f, 0.16f);
    // Without this the dust would puff as soon as the arrow appears; it now waits for an explicit
    // play through _hitGroundFX.
    fx.main.playOnAwake = false;
    auto& arrow = root.Add<Arrow>();
    arrow._coll = &coll;
    arrow._renderObject = &body;
    arrow._hitGroundFX = &fx;
    arrow._speed = 0.32f;  // 16 units a second: seen in flight, yet it lands well inside its lifetime
    arrow._percentToKillHuman = 0.5f;
}

// ---- locked gate rows ----

constexpr float kLockLift = 0.98f;      ///< The shield's lower edge: the crowd runs beneath it.
constexpr float kShieldHeight = 0.95f;  ///< Low enough that the side's value shows above it.
// The steel plate spans 0.98 to 1.93, so 1.3 meets it in its lower half. Lifting the shield past
// 1.3 would let arrows pass beneath it.
constexpr float kArrowHeight = 1.3f;    ///< Arrows fly just above the figures' heads into the shields.
// The shield's gold rim reaches 0.08 above the plate, to about 2.01, and the value has to clear
// that.
constexpr float kLockedLabelY = 2.3f;   ///< The side's value, raised above the shield.

// Builds a shield for one lane of a row with the given number of sides, which must not be zero.
// The origin is the middle of its lower edge, and its front faces -z, towards the arriving crowd.
R::MeshData ShieldMesh(int sides) {
    // The plate is 0.45 narrower than its lane and the gold backing adds 0.16, so neighbouring
    // shields keep a gap of 0.29.
    const float w = kTrackWidth / static_cast<float>(sides) - 0.45f;
    R::MeshData m;
    // The gold slab is larger but set back: its front is at z = -0.04 and the steel's at -0.15, so
    // gold shows only as a border of 0.08 around the plate.
    MK::Append(m, MK::RoundedBox({w + 0.16f, kShieldHeight + 0.16f, 0.2f}, 0.12f, kGold, 2),
               MK::Place({0, kShieldHeight / 2, 0.06f}));
    MK::Append(m, MK::RoundedBox({w, kShieldHeight, 0.3f}, 0.14f, kSteel, 2), MK::Place({0, kShieldHeight / 2, 0}));
    // A padlock at the shield's left end: its body and shackle.
    const float x = -w / 2 + 0.42f;
    MK::Append(m, MK::RoundedBox({0.42f, 0.36f, 0.14f}, 0.06f, kGold, 1), MK::Place({x, 0.4f, -0.18f}));
    for (float dx : {-0.13f, 0.13f})
        MK::Append(m, MK::Capsule(0.045f, 0.26f, kSteelLight, 6, 1), MK::Place({x + dx, 0.66f, -0.18f}));
    MK::Append(m, MK::Capsule(0.045f, 0.3f, kSteelLight, 6, 1), MK::Place({x, 0.79f, -0.18f}, {0, 0, 90}));
    return m;
}

// A fragment for the opening burst, in the shield's own steel so that it reads as a piece of it.
R::MeshData ShardMesh() { return MK::RoundedBox({0.34f, 0.28f, 0.14f}, 0.05f, kSteel, 1); }

/// A lock before one lane: the shield with its hit points, the burst shown when it opens, and the lane's
/// way through to the side behind it, shown with the burst.
ShootableLock& AddLock(GameObject& root, Gate& gate, int index, int sides, float z, float gateZ) {
    const float width = kTrackWidth / static_cast<float>(sides);
    // Centres the lock in its lane, counting from the left kerb. For a track of width W, two sides
    // give -W/4 and W/4; three give -W/3, 0 and W/3.
    const float x = -kTrackWidth / 2 + width * (static_cast<float>(index) + 0.5f);
    GameObject& lock = Part(root, "Lock" + std::to_string(index), {x, kLockLift, z});
    // The plate's width depends on the number of sides, so each size has its own mesh key. A row
    // with another count would get the two-side shield and needs a branch and key of its own.
    Draw(lock,
         sides == 3 ? SharedMesh("bows.shield3", [] { return ShieldMesh(3); })
                    : SharedMesh("bows.shield2", [] { return ShieldMesh(2); }),
         true);
    // The text is moved 0.2 to the right to leave room for the padlock at the left end, and sits
    // in front of the plate, whose face is at z = -0.15.
    auto& label = WorldText(lock, "HitPoints", {0.2f, kShieldHeight / 2, -0.2f}, 0.0085f, 110, Color{1, 1, 1, 1},
                            Color::Hex(0x1C2A40));
    label.text = "10";
    auto& l = lock.Add<ShootableLock>();
    l._text = &label;
    // The starting text and this number are set separately, so change both together or the shield
    // shows a wrong count.
    l._healthLeft = 10;

    // The burst is a sibling of the lock, placed at the shield's middle, so it can go on playing
    // once the lock itself is hidden or removed.
    GameObject& open = Part(root, "LockOpen" + std::to_string(index), {x, kLockLift + kShieldHeight / 2, z});
    GameObject& shards = Part(open, "Shards", Vec3(0));
    const Vec3 at[] = {{-0.6f, 0.4f, 0}, {0.5f, 0.5f, 0.1f}, {-0.3f, -0.4f, 0}, {0.6f, -0.3f, -0.1f}, {0, 0.1f, 0.1f}};
    for (int i = 0; i < 5; ++i) {
        GameObject& s = Part(shards, "Shard" + std::to_string(i), at[i] * 0.5f);
        s.transform().SetLocalEuler({20.f * static_cast<float>(i), 37.f * static_cast<float>(i), 0});
        Draw(s, SharedMesh("bows.lockShard", ShardMesh));
    }
    auto& blast = open.Add<Explosion>();
    blast.piesesRoot = &shards.transform();
    blast.anim1 = engine::Curve{{0, 0, 6, 6}, {0.5f, 2.2f, 1, 1}, {1, 2.6f, 0, 0}};
    blast.anim2 = engine::Curve::Linear(0, 1, 1, 0.0001f);
    blast.dist = 1.2f;
    blast.time = 0.6f;
    Burst(open, kGold, Color::Hex(0xFFFFFF), 24, 5.0f, 0.16f);
    // Kept inactive until the unlock, so neither the shards nor the sparks show while the shield
    // still stands.
    open.SetActive(false);

    GameObject& lane = Part(root, "Lane" + std::to_string(index), {x, 0, gateZ});
    // The trigger is 0.1 narrower than its lane, which keeps a gap between neighbouring triggers.
    // Its depth of 0.8 starts 0.5 behind the lock, since the gate lies 0.9 beyond it.
    Trigger(lane, {width - 0.1f, 2, 0.8f});
    auto& way = lane.Add<LockedLane>();
    way._gate = &gate;
    way._halfWidth = width / 2;
    // While inactive the lane's trigger cannot fire, so the side behind a closed lock stays out of
    // reach.
    lane.SetActive(false);

    // These two objects are what the unlock switches on. Leaving out the lane would break the
    // shield yet keep its side closed.
    l._enableOnUnlock = {&open, &lane};
    return l;
}

// The pad's width follows the track, but its seven diamonds are at fixed places from x = -3 to 3,
// so a different track width means adjusting them by hand.
R::MeshData DispenserPadMesh() {
    R::MeshData m;
    MK::Append(m, MK::RoundedBox({kTrackWidth - 0.3f, 0.06f, 1.6f}, 0.03f, Color::Hex(0xFFE7A3), 1),
               MK::Place({0, 0.02f, 0}));
    for (int i = 0; i < 7; ++i)
        MK::Append(m, MK::Box({0.5f, 0.02f, 0.5f}, Color::Hex(0xF2A93B)),
                   MK::Place({-3.0f + static_cast<float>(i), 0.06f, 0}, {0, 45, 0}));
    return m;
}

// The posts stand 0.1 outside the track's edges, leaving the whole width free to run through, and
// the beam spans both.
R::MeshData ArchMesh() {
    R::MeshData m;
    for (float x : {-kTrackWidth / 2 - 0.1f, kTrackWidth / 2 + 0.1f}) {
        MK::Append(m, MK::Capsule(0.18f, 3.4f, kWoodBow), MK::Place({x, 1.7f, 0}));
        MK::Append(m, MK::Sphere(0.26f, kGold), MK::Place({x, 3.45f, 0}));
    }
    MK::Append(m, MK::RoundedBox({kTrackWidth + 0.6f, 0.3f, 0.3f}, 0.1f, kWoodBow, 1), MK::Place({0, 3.3f, 0}));
    return m;
}

/// The dispenser across the track: a pad with bows floating above it under an arch.
BowsDispenserTrigger& AddDispenser(GameObject& root, float z) {
    GameObject& d = Part(root, "BowsDispenser", {0, 0, z});
    Draw(d, SharedMesh("bows.dispenserPad", DispenserPadMesh));
    GameObject& arch = Part(d, "Arch", Vec3(0));
    Draw(arch, SharedMesh("bows.dispenserArch", ArchMesh), true);
    for (int i = 0; i < 3; ++i) {
        GameObject& pickup = Part(d, "Pickup" + std::to_string(i), {-2.4f + 2.4f * static_cast<float>(i), 1.9f, 0});
        // Pickup, Float and Spin are nested so that Floating_FX gets a separate transform for each
        // of its two motions, and the bow's enlargement stays on the bow alone.
        GameObject& bob = Part(pickup, "Float", Vec3(0));
        GameObject& spin = Part(bob, "Spin", Vec3(0));
        GameObject& bow = kBow.Instantiate(&spin.transform());
        bow.transform().SetLocalScale(Vec3(4.0f));
        auto& f = pickup.Add<Floating_FX>();
        f.p1 = &bob.transform();
        f.p2 = &spin.transform();
        f.speedFloat = 3;
        f.speedRot = 1.2f;
    }
    // A big bow turns on the arch: the dispenser reads as a pickup from afar.
    GameObject& crest = Part(d, "Crest", {0, 3.3f, -0.2f});
    kBow.Instantiate(&crest.transform()).transform().SetLocalScale(Vec3(5.0f));
    crest.Add<Rotator>().speed = {0, 120, 0};
    GameObject& fx = Part(d, "Activation", {0, 1.2f, 0});
    Burst(fx, kGold, Color::Hex(0x3FC8F5), 40, 6.0f, 0.18f);
    // Hidden until the dispenser is used; the trigger component holds it as _activationFx.
    fx.SetActive(false);
    auto& dispenser = d.Add<BowsDispenserTrigger>();
    // One unit wider than the track, half a unit past each edge, so a crowd cannot slip by at the
    // side.
    dispenser._coll = &Trigger(d, {kTrackWidth + 1, 2, 1.0f});
    dispenser._activationFx = &fx;
    // The two ranges do not overlap: the toughest lock's lowest value, 1.5, lies above the others'
    // highest, 0.8. Keep them apart or the toughest lock may no longer stand out.
    dispenser._hpLockOther = {0.5f, 0.8f};
    dispenser._hpLockToughest = {1.5f, 2.2f};
    return dispenser;
}

// Ends the bows' stretch with a trigger as wide as the dispenser's, so the crowd cannot carry its
// bows past it along the edge.
void AddRemover(GameObject& root, float z) {
    GameObject& r = Part(root, "BowsRemover", {0, 0, z});
    r.Add<BowsRemoverTrigger>()._coll = &Trigger(r, {kTrackWidth + 1, 2, 0.6f});
}

/// A locked row: dispenser at the tile's start, a lock before each side, and the remover when it ends
/// the bows' stretch.
void BuildLockedRow(GameObject& root, int sides, float lenght, float dispenserZ, float lockZ, bool remover) {
    content::track::AddRoadDeck(root, lenght);
    // The gate stands just behind the locks, which leaves room for the lane triggers between
    // shield and gate.
    const float gateZ = lockZ + 0.9f;
    Gate& gate = content::track::AddGateRow(root, sides, gateZ);
    gate.lenght = lenght;
    // The list is used by index below, so the gate row must yield at least as many sides as asked
    // for, in order from left to right; otherwise a lock would stand before one side and be paired
    // with another.
    std::vector<GateSide*> order = root.GetComponentsInChildren<GateSide>(true);
    BowsDispenserTrigger& dispenser = AddDispenser(root, dispenserZ);
    dispenser._gate = &gate;
    for (int i = 0; i < sides; ++i) {
        GateSide* side = order[static_cast<size_t>(i)];
        // A side is taken only through its lane's way, which opens with its lock.
        if (engine::Collider* c = side->_coll.Get()) c->SetEnabled(false);
        // At its usual height the value would be hidden behind the shield. Only y changes, so it
        // stays centred on its side.
        if (engine::ui::Text* label = side->_fontRenderer.Get()) {
            engine::Transform& t = label->transform();
            t.SetLocalPosition({t.LocalPosition().x, kLockedLabelY, t.LocalPosition().z});
        }
        // Side and lock are appended in the same pass, so equal indices in _gates and _locks mean
        // the same lane. Keep the two lists in step.
        dispenser._gates.emplace_back(side);
        dispenser._locks.emplace_back(&AddLock(root, gate, i, sides, lockZ, gateZ));
    }
    // With the lock at 20.5 the gate is at 21.4 and the remover at 26.4, still inside a tile of
    // 30. A shorter tile or a later lock must keep this sum below the length.
    if (remover) AddRemover(root, gateZ + 5);
}

// ---- archers ----

/// The volume across the track at z (on the road before the tile) that starts the crowd's shooters when the
/// player's crowd passes it.
template <class T>
void AddStartTrigger(GameObject& root, const char* name, float z, Crowd& crowd) {
    // T must offer _coll and _crowd, as ArcherTrigger and TowerTrigger do. The crowd is held by
    // pointer, so it has to be built before this call.
    GameObject& trigger = Part(root, name, {0, 0, z});
    auto& t = trigger.Add<T>();
    t._coll = &Trigger(trigger, {kTrackWidth + 1, 2, 0.6f});
    t._crowd = &crowd;
}

void BuildHumanArcher(GameObject& root) {
    // The cast holds because the function passed in adds a HumanEnemyArcher and BuildEnemyFigure
    // hands that figure back. Adding another type there would make the cast invalid.
    auto& archer = static_cast<HumanEnemyArcher&>(
        content::run::BuildEnemyFigure(root, [](GameObject& o) -> Human& { return o.Add<HumanEnemyArcher>(); }));
    archer._prefArrow = &kEnemyArrow;
    archer._delayAttack = 0.9f;
    archer._countAttack = 1;
    GameObject& bow = kBow.Instantiate(&root.transform());
    bow.transform().SetLocalPosition({0.22f, 0.45f, 0.1f});
    bow.transform().SetLocalScale(Vec3(1.3f));
    GameObject& quiver = Part(root, "Quiver", {-0.08f, 0.5f, -0.14f});
    quiver.transform().SetLocalEuler({-15, 0, 20});
    Draw(quiver, SharedMesh("bows.quiver", [] {
             R::MeshData m = MK::Cylinder(0.06f, 0.3f, kWoodBow, 8);
             for (float x : {-0.025f, 0.025f})
                 MK::Append(m, MK::Box({0.02f, 0.08f, 0.02f}, kFletch), MK::Place({x, 0.32f, 0}));
             return m;
         }));
}

void BuildTileArchers(GameObject& root) {
    content::track::AddRoadDeck(root);
    GameObject& crowd = content::run::kCrowdEnemy.Instantiate(&root.transform());
    crowd.transform().SetLocalPosition({0, 0, 5});
    // The component is used without a check, so the enemy crowd template must carry a Crowd.
    auto* c = crowd.GetComponent<Crowd>();
    c->_difficulty = 1.6f;
    c->_minCountGenerateFromChunk = 6;
    // However big the player's crowd grows, the pack's hexagon stands between the kerbs: wider, its outer
    // figures stood beyond the walls, where no fighter could reach them, and the fight never ended.
    c->_maxCountGenerateFromChunk = content::track::EnemyCountWithinKerbs();
    // The archers stand behind the pack (the figures' holder is turned, so its -z lies up the track).
    if (engine::Transform* figures = crowd.transform().Find("Figures"))
        for (float x : {-1.8f, 0.f, 1.8f})
            kHumanArcher.Instantiate(figures).transform().SetLocalPosition({x, 0, x == 0 ? -3.0f : -2.6f});
    // The tile's data sits on the crowd object, not on the tile's root.
    auto& tile = crowd.Add<BaseTile>();
    tile.lenght = kTileLenght;
    tile.requiredMinimumLevel = 3;
    // The trigger lies 9 before the tile and the pack 5 into it, so the archers have 14 units of
    // approach in which to shoot.
    AddStartTrigger<ArcherTrigger>(root, "ArcherTrigger", -9, *c);
}

// ---- tower ----

constexpr float kTowerHeight = 6;

// The shaft reaches 5.6 and the cap fills the last 0.4, so the top floor is exactly at
// kTowerHeight, where the lookout is placed.
R::MeshData TowerBodyMesh() {
    R::MeshData m = MK::Cylinder(1.05f, kTowerHeight - 0.4f, kStone, 16);
    for (int i = 0; i < 4; ++i)
        MK::Append(m, MK::Cylinder(1.08f, 0.12f, kStoneDark, 16),
                   MK::Place({0, 1.1f + 1.15f * static_cast<float>(i), 0}));
    MK::Append(m, MK::Cylinder(1.3f, 0.4f, kStoneDark, 16), MK::Place({0, kTowerHeight - 0.4f, 0}));
    // Eight battlements stand 45 degrees apart on a circle of radius 1.12, each turned by its own
    // angle to face outwards. They are sunk slightly into the cap, so no gap shows below them.
    for (int i = 0; i < 8; ++i) {
        const float a = glm::radians(45.f * static_cast<float>(i));
        MK::Append(m, MK::RoundedBox({0.45f, 0.45f, 0.35f}, 0.06f, kStone, 1),
                   MK::Place({1.12f * std::sin(a), kTowerHeight + 0.2f, 1.12f * std::cos(a)}, {0, glm::degrees(a), 0}));
    }
    return m;
}

R::MeshData TowerBaseMesh() {
    R::MeshData m = MK::Cylinder(1.7f, 0.5f, kStoneDark, 18);
    MK::Append(m, MK::Cylinder(1.45f, 0.25f, kStone, 18), MK::Place({0, 0.5f, 0}));
    return m;
}

R::MeshData TowerWindowMesh() {
    R::MeshData m = MK::RoundedBox({0.5f, 0.9f, 0.2f}, 0.2f, Color::Hex(0x2B2233), 2);
    MK::Append(m, MK::RoundedBox({0.7f, 0.14f, 0.26f}, 0.04f, kStoneDark, 1), MK::Place({0, -0.5f, 0}));
    return m;
}

// Looping dust for a damaged tower, which stays silent until played. At 24 puffs a second living
// at most 1.1 seconds, about 27 are alive at once, well under the limit of 40.
engine::ParticleSystem& TowerDust(GameObject& o) {
    auto& ps = o.Add<engine::ParticleSystem>();
    ps.main.duration = 1;
    ps.main.looping = true;
    ps.main.playOnAwake = false;
    ps.main.startLifetime = engine::MinMaxCurve::Between(0.6f, 1.1f);
    ps.main.startSpeed = engine::MinMaxCurve::Between(0.8f, 1.8f);
    ps.main.startSize = engine::MinMaxCurve::Between(0.3f, 0.6f);
    ps.main.startColor = engine::MinMaxGradient::Between(Color::Hex(0xE9DCC4), Color::Hex(0xBFAF95));
    // Puffs already released stay where they are in the world instead of moving with the emitter.
    ps.main.simulationSpace = engine::SimulationSpace::World;
    ps.main.maxParticles = 40;
    ps.emission.rateOverTime = 24;
    ps.shape.type = engine::ShapeType::Sphere;
    ps.shape.radius = 1.3f;
    ps.sizeOverLifetime.enabled = true;
    ps.sizeOverLifetime.size = engine::MinMaxCurve::Over(engine::Curve::Linear(0, 0.6f, 1, 1.4f));
    ShowParticles(ps, PuffMesh());
    return ps;
}

void BuildTower(GameObject& root) {
    GameObject& t = Part(root, "Tower", Vec3(0));
    t.SetLayer(RunLayers::kEnemy);
    auto& rb = t.Add<engine::Rigidbody>(engine::RigidbodySettings{.useGravity = false, .isKinematic = true});
    // The collider belongs to the tower's root and covers y from 0 to 2. Since only Body is handed
    // over as the sinking part, the hit volume can stay at ground level while the shaft goes down.
    auto& coll =
        t.Add<engine::CylinderCollider>(engine::CylinderShape{.radius = 1.35f, .height = 2.0f, .center = {0, 1, 0}});
    GameObject& base = Part(t, "Base", Vec3(0));
    Draw(base, SharedMesh("bows.towerBase", TowerBaseMesh), true);
    // Window, lookout and label are children of Body, so they go down with it; Base, Dust and Fall
    // hang on the root and do not.
    GameObject& body = Part(t, "Body", Vec3(0));
    auto& bodyRenderer = Draw(body, SharedMesh("bows.towerBody", TowerBodyMesh), true);
    GameObject& window = Part(body, "Window", {0, 4.0f, -1.02f});
    Draw(window, SharedMesh("bows.towerWindow", TowerWindowMesh));
    // The tower's own archer keeps watch from the top.
    GameObject& lookout = Part(body, "Lookout", {0, kTowerHeight, 0});
    // Turned half round to face -z, where the player's crowd comes from; the bow added below turns
    // with it.
    lookout.transform().SetLocalEuler({0, 180, 0});
    lookout.transform().SetLocalScale(Vec3(1.3f));
    // Takes the first idle mesh without a check, so the enemy mesh set must hold at least one.
    lookout.Add<R::MeshRenderer>(content::figures::EnemyMeshes()->_meshesIdle.front(), LitMaterial()).castShadow =
        false;
    kBow.Instantiate(&lookout.transform()).transform().SetLocalPosition({0.22f, 0.45f, 0.1f});

    GameObject& dust = Part(t, "Dust", {0, 0.6f, 0});
    auto& damaged = TowerDust(dust);
    GameObject& fall = Part(t, "Fall", {0, 1.5f, 0});
    auto& dead = Burst(fall, kStone, kStoneDark, 40, 7.0f, 0.45f);
    dead.main.playOnAwake = false;

    auto& tower = t.Add<HumanEnemyTower>();
    tower._rb = &rb;
    tower._coll = &coll;
    tower._render = &bodyRenderer;
    tower._isMove = false;
    tower._oppositKill = true;  // every hit point costs the player one figure
    tower._prefArrow = &kEnemyArrow;
    tower._delayAttack = 0.8f;
    tower._countAttack = 2;
    tower._tower = &body;
    tower._baseTower = &base;
    tower._windowTower = &window;
    // At no hit points the tower has sunk into the ground, base and all.
    tower._animationHeight = engine::Curve::Linear(0, -kTowerHeight - 0.4f, 40, 0);
    // This curve is read by the tower's height, not by time. It falls gently from 1 at full height
    // to 0.8 at -4.5, then quickly to 0 at -6.4. By the height curve above, 20 hit points give
    // -3.2, and -4.5 is reached at about 12, so the base gives way only near the end. Both curves
    // must share the same lowest height.
    tower._animationBaseTower =
        engine::Curve{{-kTowerHeight - 0.4f, 0, 0, 0.6f}, {-4.5f, 0.8f, 0.04f, 0.04f}, {0, 1, 0.04f, 0.04f}};
    tower._speedTowerDown = 6;
    tower.towerFX = &damaged;
    tower.towerDeadFX = &dead;

    GameObject& label = Part(body, "TowerLabel", {0, kTowerHeight + 1.6f, 0});
    auto& text = WorldText(label, "Text", Vec3(0), 0.016f, 110, Color{1, 1, 1, 1}, Color::Hex(0x8C2A2A));
    auto& l = label.Add<LabelTextTower>();
    l._text = &text;
    l._humanTower = &tower;
}

// Here the crowd is assembled by hand instead of from the enemy crowd template: creator, crowd,
// death sound and tower share one object, so the parts must be linked explicitly.
void BuildTileTower(GameObject& root) {
    constexpr float kLenght = 20;
    content::track::AddRoadDeck(root, kLenght);
    GameObject& o = Part(root, "CrowdTower", {0, 0, 12});
    auto& creator = o.Add<HumanCreator>();
    creator._setTargetMoveOnStart = false;
    auto& crowd = o.Add<Crowd>();
    crowd._creator = &creator;
    crowd._formationOnStart = TypeFormationOnCreate::TOWER;
    crowd._targetCountOnStart = 12;
    crowd._minCountGenerateFromChunk = 8;
    crowd._difficulty = 1.0f;
    GameObject& deaths = Part(o, "SoundDeath", Vec3(0));
    crowd._audioSource = &deaths.Add<engine::AudioSource>();
    o.Add<EnemyAllDestroy>();
    BuildTower(o);
    auto& tile = o.Add<BaseTile>();
    // Must match the length given to the road deck, or the next tile would overlap this one or
    // leave a gap.
    tile.lenght = kLenght;
    tile.requiredMinimumLevel = 5;
    // From the trigger at -6 to the tower at 12 the crowd runs 18 units under fire.
    AddStartTrigger<TowerTrigger>(root, "TowerTrigger", -6, crowd);
}

}  // namespace

// A template only names a builder; the objects come into being on Instantiate. That lets builders
// above refer to templates defined down here.
const engine::Template kBow{"Bow", BuildBow};
const engine::Template kBowArrow{"BowArrow", BuildBowArrow};
const engine::Template kEnemyArrow{"EnemyArrow", BuildEnemyArrow};
const engine::Template kHumanArcher{"HumanEnemyArcher", BuildHumanArcher};

// From dispenser to locks the crowd has 17.5 units to shoot the shields open.
const engine::Template kTileGateLockedTwo{"TileGateLockedTwo",
                                          [](GameObject& root) { BuildLockedRow(root, 2, 30, 3, 20.5f, true); }};
const engine::Template kTileGateLockedThree{"TileGateLockedThree",
                                            [](GameObject& root) { BuildLockedRow(root, 3, 30, 3, 20.5f, true); }};
// The two tiles belong together in this order: the first has no remover, so the bows last into the
// second, which takes them away. The second hands out bows again at 1 and leaves 15.5 units before
// its locks.
const engine::Template kTileGateLockedDouble[2] = {
    {"TileGateLockedDoubleFirst", [](GameObject& root) { BuildLockedRow(root, 2, 24, 3, 20.5f, false); }},
    {"TileGateLockedDoubleSecond", [](GameObject& root) { BuildLockedRow(root, 2, 24, 1, 16.5f, true); }},
};
const engine::Template kTileArchers{"TileEnemyArchers", BuildTileArchers};
const engine::Template kTileTower{"TileEnemyTower", BuildTileTower};

// Equips a crowd with bows and returns the component, so the caller can adjust it further.
CrowdBows& AddCrowdBows(GameObject& crowdRoot) {
    auto& bows = crowdRoot.Add<CrowdBows>();
    // A reload of 0.4 allows at most 2.5 shots a second.
    bows._reloadDuration = 0.4f;
    bows._arrowFlySpeed = 32;
    bows._bowTemplate = &kBow;
    bows._bowLocalPosition = {0.2f, 0.45f, 0.1f};
    // Arrows start at shield height, not at the bow's 0.45. Lowering them to the bow would send
    // them under the shields, whose plates begin at 0.98.
    bows._arrowOffset = {0.2f, kArrowHeight, 0.3f};
    bows._initialShootDelay = 0.05f;
    bows._arrowPalitraKey = "bow_arrow";
    bows._arrowTemplate = &kBowArrow;
    return bows;
}

}  // namespace content::bows
