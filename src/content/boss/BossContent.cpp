/*
 * Builds the boss, its equipment and the arena it stands in out of code-made meshes, clips and
 * particle effects. The work is nested: the arena template places the road, gate, triggers and
 * floors and instantiates the boss crowd, whose builder instantiates the boss itself. The boss is
 * a tree of joints, and the clips reach those joints by their path of object names, so the tree
 * and the clip bindings have to change together. Each equipment set pairs one choice per slot with
 * its own animator controller, made on first request and then shared. The builders add components
 * and fill in their fields; the fight itself runs in those components.
 */
#include "content/boss/BossContent.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/Props.h"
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
#include "engine/ui/kit/Paint.h"
#include "foundation/misc/SmallComponents.h"
#include "foundation/types/VibrationConfig.h"
#include "run/boss/Boss.h"
#include "run/boss/BossArena.h"
#include "run/camera/CameraManager.h"
#include "run/crowd/Crowd.h"
#include "run/crowd/CrowdBounds.h"
#include "run/crowd/RunLayers.h"
#include "run/effects/DestroyAfter.h"
#include "run/human/KillFX.h"
#include "run/obstacles/Obstacles.h"
#include "screens/boss/HpPanel.h"

namespace content::boss {

using engine::Color;
using engine::Curve;
using engine::GameObject;
using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using namespace swarmline;
namespace MK = engine::render::MeshKit;
namespace R = engine::render;

namespace {

// ---- look ----

// A green-skinned brute in a plum tunic: apart from the turquoise crowd and the coral enemies at a glance.
constexpr Color kSkin = Color::Hex(0x86B85C);
constexpr Color kSkinDark = Color::Hex(0x5E8C3E);
constexpr Color kTunic = Color::Hex(0x6B3FA0);
constexpr Color kTunicDark = Color::Hex(0x48296F);
constexpr Color kGold = Color::Hex(0xF2B84B);
constexpr Color kSteel = Color::Hex(0xB7C3D0);
constexpr Color kSteelDark = Color::Hex(0x6E7B8B);
constexpr Color kWood = Color::Hex(0x9A5B2E);
constexpr Color kBone = Color::Hex(0xFFF1D6);
constexpr Color kInk = Color::Hex(0x2B2233);

// Joints of the rig, in crowd-figure units (the rig is scaled by kBossScale).
constexpr float kHip = 0.30f;
// Same as kHip, so a straight leg reaches the ground: the shoe's underside lies at -0.30 + 0.03 -
// 0.04 = -0.31 from a joint that is 0.30 up.
constexpr float kLeg = 0.30f;
constexpr float kShoulderY = 0.26f;  ///< Above the pelvis.
// Half the distance between the arm joints; ArmL takes it negated.
constexpr float kShoulderX = 0.235f;
// From the shoulder to just above the hand's centre; the hand mesh and both hand slots sit at
// -kArm - 0.01.
constexpr float kArm = 0.28f;
constexpr float kHeadY = 0.45f;  ///< Above the pelvis.
constexpr float kHeadR = 0.165f;

// Key and builder belong together: both legs pass the same pair, and so do both arms. A different
// mesh needs a key of its own. The renderer comes back so that the caller can still set things
// such as the shadow scale.
R::MeshRenderer& Draw(GameObject& o, const char* key, R::MeshData (*build)(), bool shadow = false) {
    auto& r = o.Add<R::MeshRenderer>(SharedMesh(key, build), LitMaterial());
    r.castShadow = shadow;
    return r;
}

// Body parts; each hangs from its joint.
R::MeshData LegMesh() {
    R::MeshData m;
    // Centred half a leg below the origin, which puts the hip joint at the origin; a turn of the
    // leg object then swings it from the hip.
    MK::Append(m, MK::Capsule(0.09f, kLeg + 0.02f, kTunicDark, 8, 2), MK::Place({0, -kLeg / 2, 0}));
    MK::Append(m, MK::RoundedBox({0.16f, 0.08f, 0.22f}, 0.035f, Color::Hex(0x4A2E1C), 2),
               MK::Place({0, -kLeg + 0.03f, 0.03f}));
    return m;
}

// The origin is the pelvis joint, at belt height, so leaning and twisting turn the body about the
// waist and carry the head and arms along.
R::MeshData TorsoMesh() {
    R::MeshData m;
    MK::Append(m, MK::RoundedBox({0.44f, 0.36f, 0.30f}, 0.12f, kTunic, 3), MK::Place({0, 0.16f, 0}));
    // A round belly, a belt with a buckle and a strap across the chest.
    MK::Append(m, MK::Sphere(0.17f, kTunic, 12, 6), MK::Place({0, 0.08f, 0.06f}, {}, {1.15f, 0.9f, 0.9f}));
    // Slightly wider and deeper than the body box (0.46 by 0.32 against 0.44 by 0.30), so the belt
    // stands out from the tunic instead of sinking into it.
    MK::Append(m, MK::RoundedBox({0.46f, 0.06f, 0.32f}, 0.025f, Color::Hex(0x4A2E1C), 1), MK::Place({0, 0.0f, 0.01f}));
    // The belt's front is at 0.01 + 0.16 = 0.17; a buckle 0.03 deep centred there shows by 0.015.
    MK::Append(m, MK::RoundedBox({0.09f, 0.08f, 0.03f}, 0.015f, kGold, 1), MK::Place({0, 0.0f, 0.17f}));
    MK::Append(m, MK::Box({0.06f, 0.42f, 0.02f}, Color::Hex(0x4A2E1C)), MK::Place({0, 0.2f, 0.155f}, {0, 0, 38}));
    // The pads sit a little inside kShoulderX and just above kShoulderY, where they cover the seam
    // between body and arm as the arm turns.
    for (float x : {-1.f, 1.f})
        MK::Append(m, MK::Sphere(0.1f, kGold, 10, 5), MK::Place({x * 0.215f, kShoulderY + 0.02f, 0}, {}, {1, 0.7f, 1}));
    return m;
}

// Built about the centre of the skull, which is also the joint, so a nod turns the head in place.
// The face looks along +z.
R::MeshData HeadMesh() {
    R::MeshData m;
    MK::Append(m, MK::Sphere(kHeadR, kSkin, 14, 7), MK::Place({0, 0, 0}));
    // A heavy jaw with two tusks, a frown and small fierce eyes.
    MK::Append(m, MK::RoundedBox({0.24f, 0.1f, 0.16f}, 0.045f, kSkinDark, 2), MK::Place({0, -0.08f, 0.05f}));
    // x is the side's sign and goes into both offsets and z angles, which mirrors the halves: the
    // brow at 0.06 tilts by 18 degrees, the one at -0.06 by -18.
    for (float x : {-1.f, 1.f}) {
        MK::Append(m, MK::Cone(0.022f, 0.07f, kBone, 6), MK::Place({x * 0.075f, -0.05f, 0.12f}, {0, 0, x * -10}));
        MK::Append(m, MK::Box({0.045f, 0.05f, 0.02f}, Color::Hex(0xFFE14D)), MK::Place({x * 0.06f, 0.025f, 0.155f}));
        // The eye's front is at 0.155 + 0.01 = 0.165; the pupil reaches 0.171, so it is drawn in
        // front of the eye and not inside it.
        MK::Append(m, MK::Box({0.014f, 0.026f, 0.01f}, kInk), MK::Place({x * 0.06f, 0.025f, 0.166f}));
        MK::Append(m, MK::Box({0.08f, 0.022f, 0.03f}, kInk), MK::Place({x * 0.06f, 0.065f, 0.15f}, {0, 0, x * 18}));
        MK::Append(m, MK::Sphere(0.035f, kSkinDark, 6, 4), MK::Place({x * 0.165f, 0, 0}, {}, {0.6f, 1, 1}));
    }
    return m;
}

// Hangs down from the shoulder at the origin. The arm has no elbow, so a pose moves it as one
// stiff piece.
R::MeshData ArmMesh() {
    R::MeshData m;
    MK::Append(m, MK::Capsule(0.08f, kArm + 0.02f, kSkin, 8, 2), MK::Place({0, -kArm / 2, 0}));
    MK::Append(m, MK::Cylinder(0.088f, 0.08f, Color::Hex(0x4A2E1C), 10), MK::Place({0, -kArm + 0.06f, 0}));
    MK::Append(m, MK::Sphere(0.085f, kSkin, 10, 5), MK::Place({0, -kArm - 0.01f, 0}));
    return m;
}

// Equipment. Weapons are built along +y from the grip.
R::MeshData HornedHelmet() {
    R::MeshData m;
    // Pairs of radius and height from the rim to the top. The rim's 0.182 clears the skull's
    // 0.165, and the last radius of 0 closes the dome.
    const Vec2 dome[] = {{0.182f, 0}, {0.178f, 0.05f}, {0.15f, 0.11f}, {0.08f, 0.16f}, {0, 0.175f}};
    MK::Append(m, MK::Lathe(dome, kSteel, 14), MK::Place({0, 0.0f, 0}));
    MK::Append(m, MK::Cylinder(0.188f, 0.035f, kSteelDark, 14), MK::Place({0, 0.01f, 0}));
    for (float x : {-1.f, 1.f}) {
        // Two cones make one curved horn: the inner leans 55 degrees outward, the outer just 15,
        // so the horn bends upward.
        MK::Append(m, MK::Cone(0.045f, 0.13f, kBone, 8), MK::Place({x * 0.16f, 0.09f, 0}, {0, 0, x * -55}));
        MK::Append(m, MK::Cone(0.03f, 0.09f, kBone, 6), MK::Place({x * 0.25f, 0.17f, 0}, {0, 0, x * -15}));
    }
    return m;
}

R::MeshData Crown() {
    R::MeshData m;
    MK::Append(m, MK::Cylinder(0.15f, 0.07f, kGold, 16), MK::Place({0, 0.1f, 0}));
    for (int i = 0; i < 6; ++i) {
        const float a = static_cast<float>(i) * 60;
        // Turns about the crown's axis after the part has been moved out to the rim. Six steps of
        // 60 degrees close the circle, and each spike shares its angle with a gem below it; the
        // even count keeps the two gem colours alternating all the way round.
        const Mat4 around = MK::Place({0, 0, 0}, {0, a, 0});
        MK::Append(m, MK::Cone(0.035f, 0.09f, kGold, 6), around * MK::Place({0, 0.17f, 0.135f}));
        MK::Append(m, MK::Sphere(0.022f, i % 2 ? Color::Hex(0xE8483B) : Color::Hex(0x3FC8F5), 6, 4),
                   around * MK::Place({0, 0.1f, 0.152f}));
    }
    return m;
}

R::MeshData GreatHelm() {
    R::MeshData m;
    MK::Append(m, MK::Cylinder(0.185f, 0.3f, kSteel, 16), MK::Place({0, 0.0f, 0}));
    // A sphere squashed to 0.35 of its height closes the open look of the cylinder's top edge,
    // which is at 0.15.
    MK::Append(m, MK::Sphere(0.185f, kSteel, 14, 6), MK::Place({0, 0.15f, 0}, {}, {1, 0.35f, 1}));
    // The slit's front is at 0.17 + 0.02 = 0.19, just outside the helmet's radius of 0.185, so it
    // stays visible.
    MK::Append(m, MK::Box({0.24f, 0.03f, 0.04f}, kInk), MK::Place({0, 0.02f, 0.17f}));
    MK::Append(m, MK::Box({0.03f, 0.16f, 0.03f}, kSteelDark), MK::Place({0, -0.05f, 0.18f}));
    MK::Append(m, MK::Capsule(0.05f, 0.28f, Color::Hex(0xE8483B), 8, 2), MK::Place({0, 0.24f, -0.04f}, {-70, 0, 0}));
    return m;
}

R::MeshData SpikedClub() {
    R::MeshData m;
    MK::Append(m, MK::Cylinder(0.03f, 0.2f, Color::Hex(0x5C3A1E), 8), MK::Place({0, 0.05f, 0}));
    MK::Append(m, MK::Capsule(0.075f, 0.36f, kWood, 10, 2), MK::Place({0, 0.3f, 0}));
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 45;
        // The height cycles through 0.24, 0.32 and 0.40 while the angle goes on by 45 degrees, so
        // the spikes are scattered over the head of the club rather than set in one ring.
        const float y = 0.24f + 0.08f * static_cast<float>(i % 3);
        // The inner placement lays the cone along +z and moves it to the surface; the outer one
        // then turns it about the club and lifts it.
        MK::Append(m, MK::Cone(0.022f, 0.07f, kSteel, 5),
                   MK::Place({0, y, 0}, {0, a, 0}) * MK::Place({0, 0, 0.07f}, {90, 0, 0}));
    }
    return m;
}

R::MeshData Sword() {
    R::MeshData m;
    MK::Append(m, MK::Cylinder(0.028f, 0.12f, Color::Hex(0x5C3A1E), 8), MK::Place({0, 0.0f, 0}));
    MK::Append(m, MK::Sphere(0.04f, kGold, 8, 4), MK::Place({0, -0.07f, 0}));
    MK::Append(m, MK::RoundedBox({0.22f, 0.04f, 0.06f}, 0.015f, kGold, 1), MK::Place({0, 0.07f, 0}));
    // The blade runs from 0.34 - 0.25 = 0.09, just above the guard, to 0.59, where the tip takes
    // over.
    MK::Append(m, MK::RoundedBox({0.09f, 0.5f, 0.025f}, 0.012f, Color::Hex(0xDDE6EF), 1), MK::Place({0, 0.34f, 0}));
    MK::Append(m, MK::Cone(0.045f, 0.08f, Color::Hex(0xDDE6EF), 4), MK::Place({0, 0.63f, 0}, {}, {1, 1, 0.3f}));
    return m;
}

R::MeshData WarHammer() {
    R::MeshData m;
    MK::Append(m, MK::Cylinder(0.028f, 0.56f, Color::Hex(0x5C3A1E), 8), MK::Place({0, 0.16f, 0}));
    MK::Append(m, MK::RoundedBox({0.3f, 0.16f, 0.16f}, 0.04f, kSteelDark, 2), MK::Place({0, 0.46f, 0}));
    // The bands are 0.17 high and deep against the head's 0.16, so they show by 0.005 on each
    // face.
    for (float x : {-0.09f, 0.09f}) MK::Append(m, MK::Box({0.03f, 0.17f, 0.17f}, kGold), MK::Place({x, 0.46f, 0}));
    return m;
}

R::MeshData RoundShield() {
    R::MeshData m;
    // The cylinders are laid on their side so that the shield's face looks along z. The wood's
    // front is at 0.02 and the gold's at 0.01, so the wider gold disc shows in front as a rim 0.01
    // wide.
    MK::Append(m, MK::Cylinder(0.2f, 0.04f, kWood, 18), MK::Place({0, 0, 0}, {90, 0, 0}));
    MK::Append(m, MK::Cylinder(0.21f, 0.03f, kGold, 18), MK::Place({0, 0, -0.005f}, {90, 0, 0}));
    MK::Append(m, MK::Sphere(0.06f, kGold, 8, 4), MK::Place({0, 0, 0.03f}));
    return m;
}

R::MeshData SpikedGauntlet() {
    R::MeshData m;
    // Larger than the hand's 0.085 and placed on the same centre by the slot, so it swallows the
    // hand completely.
    MK::Append(m, MK::Sphere(0.11f, kSteelDark, 10, 5), MK::Place({0, 0, 0}));
    for (int i = 0; i < 5; ++i)
        MK::Append(m, MK::Cone(0.025f, 0.08f, kSteel, 5),
                   MK::Place({0, 0, 0}, {0, static_cast<float>(i) * 72, 0}) * MK::Place({0, -0.02f, 0.1f}, {90, 0, 0}));
    return m;
}

// ---- animation ----

/// One pose of the rig: degrees, and lifts in figure units.
struct Pose {
    float bob = 0;                                           ///< Pelvis lift.
    // Not zero: a pose that leaves the field out still stoops by 4 degrees. The arm defaults work
    // the same way.
    float lean = 4;                                          ///< Torso forward.
    float twist = 0;                                         ///< Torso about y.
    float head = 0;                                          ///< Nod forward.
    // With 0 the arm hangs straight down, 90 points forward and 180 straight up. A negative spread
    // brings the hand across the body.
    float armL = 10, spreadL = 14, armR = 10, spreadR = 14;  ///< Swing forward and out.
    float legL = 0, legR = 0;
    float tilt = 0;  ///< The whole boss backward about its feet.
    float lift = 0;  ///< The whole boss up (keeps a fallen body on the ground).
};

// A list of keys runs in order of time from 0, and the last one sets the clip's length.
struct Key {
    float time;
    Pose pose;
};

// Pulls one number out of each pose, so a list of whole poses becomes one curve per joint axis.
// The reader is a plain function pointer, so the lambdas passed in cannot capture anything.
Curve Channel(const std::vector<Key>& keys, float (*read)(const Pose&)) {
    Curve c;
    for (const Key& k : keys) c.AddKey({k.time, read(k.pose)});
    return c;
}

// Binds every field of the poses to its joint. A positive x turn tips an upright part forward but
// swings a hanging one back, hence the minus for arms and legs; the tilt is negated because it
// goes backward.
std::shared_ptr<engine::AnimationClip> Clip(const char* name, bool loop, const std::vector<Key>& keys) {
    auto clip = std::make_shared<engine::AnimationClip>(name, loop);
    // These paths, and the Head, Arm and Leg names added below, must match the object names
    // BuildBoss gives the joints under the animator's object.
    const std::string rig = "Rig", pelvis = "Rig/Pelvis", torso = "Rig/Pelvis/Torso";
    // The rig carries the boss's scale but its own position does not get it: a lift of 0.55 is
    // 0.55 in the root's units, while the pelvis bob below is scaled with the figure.
    clip->BindPosition(rig, {}, Channel(keys, [](const Pose& p) { return p.lift; }), {});
    clip->BindRotation(rig, Channel(keys, [](const Pose& p) { return -p.tilt; }), {}, {});
    // The curve replaces the joint's height rather than adding to it, so the hip height has to be
    // part of every value.
    clip->BindPosition(pelvis, {}, Channel(keys, [](const Pose& p) { return kHip + p.bob; }), {});
    clip->BindRotation(torso, Channel(keys, [](const Pose& p) { return p.lean; }),
                       Channel(keys, [](const Pose& p) { return p.twist; }), {});
    clip->BindRotation(torso + "/Head", Channel(keys, [](const Pose& p) { return p.head; }), {}, {});
    // The left arm's spread is negated as well, since outward is the opposite turn about z on that
    // side.
    clip->BindRotation(torso + "/ArmL", Channel(keys, [](const Pose& p) { return -p.armL; }), {},
                       Channel(keys, [](const Pose& p) { return -p.spreadL; }));
    clip->BindRotation(torso + "/ArmR", Channel(keys, [](const Pose& p) { return -p.armR; }), {},
                       Channel(keys, [](const Pose& p) { return p.spreadR; }));
    clip->BindRotation(pelvis + "/LegL", Channel(keys, [](const Pose& p) { return -p.legL; }), {}, {});
    clip->BindRotation(pelvis + "/LegR", Channel(keys, [](const Pose& p) { return -p.legR; }), {}, {});
    // Needs at least one key; an empty list has no last element to read.
    clip->SetLength(keys.back().time);
    return clip;
}

// Works on a copy, so the pose handed in stays as it was and calls can be nested to change several
// fields.
Pose With(Pose p, float Pose::*field, float value) {
    p.*field = value;
    return p;
}

/// What differs between the equipment sets: the guard and the blow.
struct Style {
    // Also the pose where Ready ends and Dead begins, which keeps those clips and the attack
    // joined without a jump.
    Pose stance;
    // Starts and ends in the stance, because the attack is played as a loop.
    std::vector<Key> attack;
    float hitAt;  ///< Seconds into the attack where the blow lands.
};

Style BrawlerStyle() {  // a club brought down overhead
    Pose stance{.bob = -0.02f, .lean = 8, .armL = 25, .spreadL = 28, .armR = 35, .spreadR = 16};
    Pose windUp = stance;
    // 200 degrees takes the club past the vertical and behind the head. The strike brings it to
    // 62, a sweep of 138 degrees in the 0.18 seconds between the two keys.
    windUp.armR = 200, windUp.spreadR = 8, windUp.lean = -12, windUp.twist = 12, windUp.head = -12, windUp.armL = 45;
    windUp.legR = -10;
    Pose strike = stance;
    strike.armR = 62, strike.spreadR = 4, strike.lean = 30, strike.twist = -10, strike.head = 12, strike.bob = -0.04f;
    strike.armL = -15, strike.legL = 18;
    // A short settling after the blow, so the weapon seems to have weight before the arm returns
    // to the guard.
    Pose hold = strike;
    hold.lean = 26, hold.armR = 58;
    // The last value repeats the time of the strike key. If that key is moved, this has to move
    // too, or the hit comes before or after the visible blow.
    return {stance, {{0, stance}, {0.38f, windUp}, {0.56f, strike}, {0.78f, hold}, {1.1f, stance}}, 0.56f};
}

Style KnightStyle() {  // a quick sword slash behind a shield
    // The left arm is held at 62 degrees, so the shield stays up in front; the later poses copy
    // the stance and leave that arm alone.
    Pose stance{.bob = -0.02f, .lean = 6, .armL = 62, .spreadL = 6, .armR = 40, .spreadR = 22};
    Pose windUp = stance;
    windUp.armR = 125, windUp.spreadR = 75, windUp.twist = 35, windUp.lean = -4, windUp.head = -6;
    Pose slash = stance;
    // The arm goes from 75 degrees out to 18 across the body while the torso turns from 35 to -38,
    // so the cut comes mostly from the side.
    slash.armR = 72, slash.spreadR = -18, slash.twist = -38, slash.lean = 20, slash.head = 8, slash.legL = 14;
    Pose hold = slash;
    hold.twist = -32, hold.lean = 16;
    return {stance, {{0, stance}, {0.3f, windUp}, {0.44f, slash}, {0.6f, hold}, {0.85f, stance}}, 0.44f};
}

Style WardenStyle() {  // a two-handed hammer slam
    // The weapon hangs from the right arm alone. The negative spread brings both hands inward and
    // every pose moves the arms alike, which makes the hammer look held with two hands.
    Pose stance{.bob = -0.03f, .lean = 10, .armL = 42, .spreadL = -6, .armR = 42, .spreadR = -6};
    Pose windUp = stance;
    windUp.armL = windUp.armR = 190, windUp.lean = -16, windUp.head = -16, windUp.bob = 0.02f;
    Pose slam = stance;
    slam.armL = slam.armR = 78, slam.lean = 34, slam.head = 14, slam.bob = -0.06f, slam.legL = 16, slam.legR = -8;
    Pose hold = slam;
    hold.lean = 30;
    return {stance, {{0, stance}, {0.55f, windUp}, {0.76f, slam}, {1.0f, hold}, {1.35f, stance}}, 0.76f};
}

// Set 0 and every number without a case of its own get the brawler.
Style StyleOf(int set) {
    switch (set) {
        case 1:
            return KnightStyle();
        case 2:
            return WardenStyle();
        default:
            return BrawlerStyle();
    }
}

// Builds the seven clips and a controller in which each can be started from anywhere. Ready, Fight
// and Dead depend on the set's style; the other four are the same for all sets.
std::shared_ptr<engine::AnimatorController> MakeAnimations(int set) {
    const Style style = StyleOf(set);
    const Pose rest;
    Pose breathe = rest;
    breathe.bob = -0.012f, breathe.lean = 7, breathe.spreadL = breathe.spreadR = 19, breathe.head = 4;
    Pose roar = rest;
    roar.armL = roar.armR = 150, roar.spreadL = roar.spreadR = 42, roar.lean = -14, roar.head = -26, roar.bob = 0.02f;
    // The head comes forward by 10 degrees and the body twists by 8 in the middle of the roar, so
    // the held pose trembles.
    Pose roarShake = With(With(roar, &Pose::head, -16), &Pose::twist, 8);
    Pose stagger = style.stance;
    stagger.lean = -14, stagger.head = -22, stagger.armL = stagger.armR = 70, stagger.spreadL = stagger.spreadR = 40;
    Pose fallen = stagger;
    // 88 degrees lays the boss almost flat on its back. The turn is about the feet, at ground
    // level, so without the lift half of the body's depth would sink into the floor.
    fallen.tilt = 88, fallen.lift = 0.55f, fallen.armL = fallen.armR = 150, fallen.spreadL = fallen.spreadR = 70;
    fallen.legL = 12, fallen.legR = -6, fallen.head = 0, fallen.lean = 0;
    // Comes up by 6 degrees and drops back to 88, a small rebound after the body hits the ground.
    Pose bounce = With(fallen, &Pose::tilt, 82);
    Pose danceA = rest;
    danceA.armL = 165, danceA.spreadL = 30, danceA.armR = 120, danceA.spreadR = 50, danceA.bob = 0.05f,
    danceA.twist = 16;
    Pose danceB = danceA;
    danceB.armL = 120, danceB.spreadL = 50, danceB.armR = 165, danceB.spreadR = 30, danceB.bob = 0, danceB.twist = -16;
    Pose runA = rest;
    // Arm and leg of the same side swing in opposite directions, and the second pose mirrors the
    // first, so two poses are enough for a full stride.
    runA.legL = 30, runA.legR = -30, runA.armL = -30, runA.armR = 30, runA.lean = 12;
    Pose runB = runA;
    runB.legL = -30, runB.legR = 30, runB.armL = 30, runB.armR = -30;
    Pose flail = rest;
    flail.armL = 160, flail.armR = 140, flail.spreadL = flail.spreadR = 30, flail.lean = -12;

    // The looped clips end in the pose they begin with, so the wrap from the last key to the first
    // cannot be seen.
    auto idle = Clip("Idle", true, {{0, rest}, {0.8f, breathe}, {1.6f, rest}});
    auto ready =
        Clip("Ready", false, {{0, rest}, {0.35f, roar}, {0.55f, roarShake}, {0.75f, roar}, {1.3f, style.stance}});
    auto fight = Clip("Fight", true, style.attack);
    // Ties the damage moment to the animation: the event comes once per loop, for set 0 at 0.56
    // seconds. The name is plain text and must stay the same as the one its receiver uses.
    fight->AddEvent(style.hitAt, "HitEvent");
    auto dead =
        Clip("Dead", false, {{0, style.stance}, {0.3f, stagger}, {1.0f, fallen}, {1.15f, bounce}, {1.3f, fallen}});
    auto dance = Clip("Dance", true, {{0, danceA}, {0.4f, danceB}, {0.8f, danceA}});
    auto run = Clip("Run", true, {{0, runA}, {0.3f, runB}, {0.6f, runA}});
    auto fall = Clip("Fall", true, {{0, flail}, {0.3f, With(flail, &Pose::armL, 130)}, {0.6f, flail}});

    auto c = std::make_shared<engine::AnimatorController>("Boss" + std::to_string(set));
    auto& layer = c->AddLayer("Base");
    const std::pair<const char*, std::shared_ptr<engine::AnimationClip>> states[] = {
        {"Idle", idle},   {"Ready", ready}, {"Fight", fight}, {"Dead", dead},
        {"Dance", dance}, {"Run", run},     {"Fall", fall}};
    for (const auto& [name, clip] : states) {
        // The trigger has the same name as the state, so setting "Dead" is all it takes to play
        // the Dead clip.
        c->AddParameter(name, engine::AnimatorParameterType::Trigger);
        layer.AddState(name, clip);
    }
    // Any state can go to any other, so no order of play is enforced here. Fight blends in faster
    // because its wind-up is short: the knight's is over after 0.3 seconds.
    for (const auto& [name, clip] : states)
        layer.AddAnyStateTransition(name).When(name).CrossFade(std::string_view(name) == "Fight" ? 0.12f : 0.18f);
    return c;
}

// ---- effects ----

/// A one-off burst of particles from a small dome, that removes itself.
struct Burst {
    // The values are filled in by position below, so the order of the fields matters.
    float lifeMin, lifeMax, speedMin, speedMax, sizeMin, sizeMax, gravity;
    Color from, to;
    int count;
    float radius;
    bool shrink;
    // Has to be longer than lifeMax, or the last particles would vanish in mid-flight: 0.8 against
    // 0.55 for the dust, 1.5 against 1.1 for the fall.
    float seconds;  ///< Until the effect's object goes.
};

void BuildBurst(GameObject& root, const Burst& b) {
    auto& ps = root.Add<engine::ParticleSystem>();
    ps.main.duration = 0.4f;
    ps.main.looping = false;
    ps.main.startLifetime = engine::MinMaxCurve::Between(b.lifeMin, b.lifeMax);
    ps.main.startSpeed = engine::MinMaxCurve::Between(b.speedMin, b.speedMax);
    ps.main.startSize = engine::MinMaxCurve::Between(b.sizeMin, b.sizeMax);
    ps.main.gravityModifier = b.gravity;
    ps.main.startColor = engine::MinMaxGradient::Between(b.from, b.to);
    // Particles already thrown stay where they are even if the effect's object moves.
    ps.main.simulationSpace = engine::SimulationSpace::World;
    ps.main.maxParticles = b.count + 4;
    // No steady stream: all particles come from the single burst at time 0.
    ps.emission.rateOverTime = 0;
    ps.emission.bursts = {{.time = 0, .count = b.count}};
    ps.shape.type = engine::ShapeType::Hemisphere;
    ps.shape.radius = b.radius;
    if (b.shrink) {
        ps.sizeOverLifetime.enabled = true;
        // From full size at birth down to 0.3 of it at the end of the particle's life.
        ps.sizeOverLifetime.size = engine::MinMaxCurve::Over(engine::Curve::Linear(0, 1, 1, 0.3f));
    }
    ShowParticles(ps, PuffMesh());
    root.Add<DestroyAfter>()._seconds = b.seconds;
}

/// The dust where a figure runs into the boss, and the puffs round the fallen boss.
const engine::Template kDustPuff{"BossDustPuff", [](GameObject& root) {
                                     BuildBurst(root, {0.3f, 0.55f, 0.8f, 2.0f, 0.14f, 0.26f, 0, Color::Hex(0xF4E7D0),
                                                       Color::Hex(0xF4E7D0), 6, 0.12f, true, 0.8f});
                                 }};

/// Plum and gold, where the boss falls.
const engine::Template kBossBurst{"BossBurst", [](GameObject& root) {
                                      BuildBurst(root,
                                                 {0.6f, 1.1f, 3.0f, 6.5f, 0.25f, 0.45f, 0.7f, Color::Hex(0x9C6ADE),
                                                  Color::Hex(0xF2B84B), 36, 0.8f, false, 1.5f});
                                      root.transform().SetPosition({0, 1.2f, 0});
                                      root.Add<CameraShake>();  // the fall jolts the camera
                                  }};

// ---- the hit-point bar ----

engine::ui::Sprite BarSprite(Color face, const char* name) {
    return engine::ui::kit::RoundedSprite(
        {.face = face, .outlineWidth = 5, .radius = 20, .gloss = 0.3f, .shadowAlpha = 0}, name);
}

/// The fill: a rounded red bar with a light band on top, painted once and clipped by the fill amount.
engine::ui::Sprite FillSprite() {
    // Painted on the first call and kept for the life of the program; later calls hand out copies
    // that share the texture.
    static const engine::ui::Sprite s = [] {
        constexpr int w = 512, h = 64;
        auto tex = engine::ui::kit::Paint(w, h, [](Vec2 p) {
            // The shape is one pixel smaller than the picture on each side, which leaves room for
            // the soft edge.
            const float d = engine::ui::kit::RoundedRectDistance(p, {w / 2.f, h / 2.f}, {w / 2.f - 1, h / 2.f - 1}, 26);
            // Turns the distance into coverage over one pixel: half a pixel inside gives 1, on the
            // edge 0.5, half a pixel outside 0.
            const float a = std::clamp(0.5f - d, 0.f, 1.f);
            const float t = p.y / h;
            Color c = t > 0.55f ? Color::Hex(0xFF6B5E) : Color::Hex(0xE0312A);
            // The band covers roughly rows 46 to 55 of the 64.
            if (t > 0.72f && t < 0.86f) c = Color::Hex(0xFFA197);
            c.a = a;
            return c;
        });
        engine::ui::Sprite sprite;
        sprite.texture = tex;
        sprite.pixels = {0, 0, static_cast<float>(w), static_cast<float>(h)};
        sprite.name = "BossHpFill";
        return sprite;
    }();
    return s;
}

// With both anchors at one point the size is the real size. With anchors apart it is added to the
// parent's stretch, so a negative value is an inset.
engine::ui::RectTransform& Rect(GameObject& o, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size) {
    auto& r = o.Add<engine::ui::RectTransform>();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return r;
}

void AddHpBar(GameObject& boss) {
    // Above the head, tilted to face the run camera (the boss itself faces the crowd).
    GameObject& bar = Prop(boss, "HpBar", {0, 4.35f, 0}, {35, 180, 0});
    auto& panel = bar.Add<HpPanel>();
    bar.Add<swarmline::LookAtCamera>();  // readable however the boss turns to meet the crowd
    // The bar's forward points at the camera; a canvas is read from its back, so it turns about.
    GameObject& canvasObject = Prop(bar, "Canvas", Vec3(0), {0, 180, 0});
    auto& canvas = canvasObject.Add<engine::ui::Canvas>();
    canvas.renderMode = engine::ui::RenderMode::World;
    Rect(canvasObject, Vec2(0.5f), Vec2(0.5f), Vec2(0), {330, 64});
    // Brings canvas pixels down to world units: 330 by 64 becomes about 2.8 by 0.54.
    canvasObject.transform().SetLocalScale(Vec3(0.0085f));

    GameObject& back = GameObject::Create("Back", &canvasObject.transform());
    // 36 narrower than the canvas and moved right by 18, so the bar runs from 36 to 330 and the
    // left end is free for the skull.
    Rect(back, Vec2(0), Vec2(1), {18, 0}, {-36, 0});
    auto& backImage = back.Add<engine::ui::Image>();
    backImage.sprite = BarSprite(Color::Hex(0x3A2A4F), "BossHpBack");
    backImage.type = engine::ui::ImageType::Sliced;
    // Nothing on the bar takes touches, so it cannot get in the way of the steering.
    backImage.raycastTarget = false;

    GameObject& fill = GameObject::Create("Fill", &back.transform());
    // 7 pixels in from each side, so the outline of the back, 5 wide, stays visible round the
    // fill.
    Rect(fill, Vec2(0), Vec2(1), Vec2(0), {-14, -14});
    auto& fillImage = fill.Add<engine::ui::Image>();
    fillImage.sprite = FillSprite();
    // The picture is cut off by the fill amount instead of being squeezed, so the rounded left end
    // keeps its shape as the bar empties.
    fillImage.type = engine::ui::ImageType::Filled;
    fillImage.fillMethod = engine::ui::FillMethod::Horizontal;
    fillImage.fillOrigin = 0;
    fillImage.raycastTarget = false;

    GameObject& skull = GameObject::Create("Skull", &canvasObject.transform());
    Rect(skull, {0, 0.5f}, {0, 0.5f}, {10, 0}, {84, 84});
    auto& skullImage = skull.Add<engine::ui::Image>();
    skullImage.sprite = screens::ArtSprite(screens::Art::Skull);
    skullImage.preserveAspect = true;
    skullImage.raycastTarget = false;

    // The panel reaches the fill and the canvas through plain pointers; both are its descendants
    // in the same object tree.
    panel._img = &fillImage;
    panel._container = &canvasObject;
    panel._delayChange = 0.05f;
    panel._vibroReduseHP = std::make_shared<VibrationConfig>();
    panel._vibroReduseHP->Init(HapticTypes::LightImpact, 0.1f);
}

// ---- the boss ----

RandomizerObjects& Slot(GameObject& joint, const char* name, Vec3 at,
                        std::initializer_list<std::pair<const char*, R::MeshData (*)()>> variants,
                        Vec3 euler = Vec3(0)) {
    // Creates all variants as children of the slot and lists them in the order given. That order
    // is the index the equipment sets use, so a new variant belongs at the end.
    GameObject& slot = Prop(joint, name, at, euler);
    auto& r = slot.Add<RandomizerObjects>();
    for (const auto& [key, build] : variants) {
        GameObject& v = Prop(slot, key, Vec3(0));
        // Without a builder the variant is an empty object. It still takes its index, which is how
        // "nothing in this hand" can be chosen.
        if (build) Draw(v, key, build);
        r._available.emplace_back(&v);
    }
    return r;
}

void BuildBoss(GameObject& root) {
    root.SetLayer(RunLayers::kEnemy);
    // Frozen in place and rotation, and without gravity, so running figures cannot push or topple
    // the boss.
    auto& rb = root.Add<engine::Rigidbody>(engine::RigidbodySettings{
        .mass = 400, .useGravity = false, .constraints = engine::kFreezePosition | engine::kFreezeRotation});
    auto& capsule = root.Add<engine::CapsuleCollider>(
        engine::CapsuleShape{.radius = 0.95f, .height = 3.6f, .center = {0, 1.5f, 0}});  // full width at the feet
    // The body's collider once it lies on its back: the box reaches from 0.1 in front of the feet
    // to 3.3 behind them and from the ground to 0.8 up. It is off while the boss stands.
    GameObject& deadBody = Prop(root, "DeadBody", {0, 0.4f, -1.6f});
    auto& deadCollider = deadBody.Add<engine::BoxCollider>(engine::BoxShape{.size = {2.2f, 0.8f, 3.4f}});
    deadCollider.SetEnabled(false);

    // The rig: every joint is a child object the clips turn.
    GameObject& rig = Prop(root, "Rig", Vec3(0));
    rig.transform().SetLocalScale(Vec3(kBossScale));
    GameObject& pelvis = Prop(rig, "Pelvis", {0, kHip, 0});
    for (float side : {-1.f, 1.f}) {
        // The side decides both the name and the offset; the names are the ones the clips look up.
        GameObject& leg = Prop(pelvis, side < 0 ? "LegL" : "LegR", {side * 0.1f, 0, 0});
        // Legs and torso cast the shadow. The head, arms and equipment are drawn without one.
        Draw(leg, "bossLeg", LegMesh, true).shadowScale = 1.2f;
    }
    GameObject& torso = Prop(pelvis, "Torso", Vec3(0));
    Draw(torso, "bossTorso", TorsoMesh, true).shadowScale = 1.4f;
    GameObject& head = Prop(torso, "Head", {0, kHeadY, 0});
    Draw(head, "bossHead", HeadMesh);
    GameObject& armL = Prop(torso, "ArmL", {-kShoulderX, kShoulderY, 0});
    Draw(armL, "bossArm", ArmMesh);
    GameObject& armR = Prop(torso, "ArmR", {kShoulderX, kShoulderY, 0});
    Draw(armR, "bossArm", ArmMesh);

    // Equipment slots, in the order the sets list them: head, weapon hand, other hand.
    Slot(head, "Helmet", {0, 0.05f, 0},
         {{"bossHornedHelmet", HornedHelmet}, {"bossCrown", Crown}, {"bossGreatHelm", GreatHelm}});
    // Weapons are modelled upward from the grip; 120 degrees about x turns them forward and
    // somewhat down while the arm hangs, so they swing ahead of the fist.
    Slot(armR, "Weapon", {0, -kArm - 0.01f, 0.02f},
         {{"bossClub", SpikedClub}, {"bossSword", Sword}, {"bossHammer", WarHammer}}, {120, 0, 0});
    // The bare hand comes first so that index 0, used by the club set, leaves this hand empty.
    Slot(armL, "Offhand", {0, -kArm - 0.01f, 0},
         {{"bossBareHand", nullptr}, {"bossShield", RoundShield}, {"bossGauntlet", SpikedGauntlet}});

    auto& animator = root.Add<engine::Animator>();
    // Starts with the controller of set 0, so the animator has clips before a set is chosen.
    animator.SetController(BossAnimations(0));
    auto& anim = root.Add<BossAnimator>();
    anim._anim = &animator;
    auto& equipment = root.Add<BossEquipment>();
    equipment._anim = &animator;
    // Head, weapon, other hand; each set has the blow that suits its weapon.
    const std::vector<int> sets[kEquipmentSets] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}};
    // Pairs each row of slot indices with the controller for the same set. A larger kEquipmentSets
    // needs a new row above, as a missing one would be an empty list.
    for (int i = 0; i < kEquipmentSets; ++i) equipment._equipData.push_back({sets[i], BossAnimations(i)});

    auto& fx = root.Add<KillFX>();
    fx._prefFXPuffFight = &kDustPuff;
    fx._coloringFXFight = &kBossBurst;
    auto& source = root.Add<engine::AudioSource>();

    auto& boss = root.Add<Boss>();
    boss._rb = &rb;
    boss._coll = &capsule;
    boss._killFX = &fx;
    boss._audioSource = &source;
    // The torso's renderer stands for the whole boss here; the other parts have renderers of their
    // own.
    boss._render = torso.GetComponent<R::MeshRenderer>();
    boss._collForDead = &deadCollider;
    boss._equip = &equipment;
    boss._overlapRadiusHit = 2.3f;
    boss._minKillPerHit = 2;
    boss._countPercentKillFromCrowd = 0.08f;
    boss._countMinDropFall = 1;
    boss._countMaxDropFall = 4;
    boss._vibroDamage = std::make_shared<VibrationConfig>();
    boss._vibroDamage->Init(HapticTypes::MediumImpact, 0.2f);
    boss._vibroKill = std::make_shared<VibrationConfig>();
    boss._vibroKill->Init(HapticTypes::HeavyImpact, 0.1f);
    // Hung from the root and not from the rig, so the bar neither gets the rig's scale nor tips
    // over with the body when the boss falls.
    AddHpBar(root);
}

const engine::Template kBoss{"Boss", BuildBoss};

void BuildBossCrowd(GameObject& root) {
    root.SetLayer(RunLayers::kEnemy);
    auto& crowd = root.Add<Crowd>();
    // The boss is treated as a crowd of one, which lets it use the same crowd component.
    crowd._targetCountOnStart = 1;
    crowd._fetchGateAction = false;
    // The sound has a child object of its own, beside the figures and not under the boss.
    GameObject& deaths = GameObject::Create("SoundDeath", &root.transform());
    crowd._audioSource = &deaths.Add<engine::AudioSource>();
    root.Add<BossAllDestroy>();
    auto& arena = root.Add<CrowdFightBoss>();
    arena._offsetOppositeCrowd = {0, 0, -4.8f};  // the crowd's count shows below the boss, not over it
    arena._speedMove = 20;
    // The boss faces the oncoming crowd; the crowd object keeps the track's axes.
    GameObject& figures = Prop(root, "Figures", Vec3(0), {0, 180, 0});
    kBoss.Instantiate(&figures.transform()).SetName("Boss");
}

// ---- the arena ----

R::MeshData ArenaFloorMesh() {
    R::MeshData m;
    // Pairs of radius and height: flat to 4.6, then sloping down to the road at 4.9, so the disc
    // has no step at its edge.
    const Vec2 ring[] = {{0, 0.03f}, {4.6f, 0.03f}, {4.9f, 0.0f}};
    MK::Append(m, MK::Lathe(ring, Color::Hex(0xD9C6A5), 32));
    // A flat band whose top is 0.01 above the floor's, enough to keep the two surfaces from
    // flickering through each other.
    const Vec2 inner[] = {{2.9f, 0.04f}, {3.2f, 0.04f}, {3.2f, 0.035f}, {2.9f, 0.035f}};
    MK::Append(m, MK::Lathe(inner, Color::Hex(0xB08A5B), 32));
    // Twelve slabs, 30 degrees apart. Each is 1.4 long and centred 3.9 out, so it spans exactly
    // from the inner band's edge at 3.2 to the end of the flat floor at 4.6.
    for (int i = 0; i < 12; ++i)
        MK::Append(m, MK::Box({0.5f, 0.012f, 1.4f}, Color::Hex(0xC7AE86)),
                   MK::Place({0, 0.04f, 0}, {0, static_cast<float>(i) * 30, 0}) * MK::Place({0, 0, 3.9f}));
    return m;
}

R::MeshData PillarMesh() {
    R::MeshData m;
    MK::Append(m, MK::RoundedBox({1.0f, 0.5f, 1.0f}, 0.1f, Color::Hex(0xB9A58A), 2), MK::Place({0, 0.25f, 0}));
    // The shaft stands on the base's top at 0.5 and ends at 4.7, slightly inside the capital,
    // which starts at 4.675.
    MK::Append(m, MK::Cylinder(0.32f, 4.2f, Color::Hex(0xE3D5BE), 14), MK::Place({0, 2.6f, 0}));
    MK::Append(m, MK::RoundedBox({0.9f, 0.35f, 0.9f}, 0.1f, Color::Hex(0xB9A58A), 2), MK::Place({0, 4.85f, 0}));
    MK::Append(m, MK::Cylinder(0.34f, 0.3f, Color::Hex(0x4A2E1C), 10), MK::Place({0, 5.15f, 0}));
    return m;
}

// Hangs down from the origin, so the banner is placed by its top edge.
R::MeshData BannerMesh() {
    R::MeshData m;
    MK::Append(m, MK::RoundedBox({0.95f, 2.2f, 0.06f}, 0.03f, kTunic, 1), MK::Place({0, -1.1f, 0}));
    MK::Append(m, MK::Box({0.97f, 0.12f, 0.07f}, kGold), MK::Place({0, -0.02f, 0}));
    // A three-sided cone turned upside down and pressed flat forms the pointed tail.
    MK::Append(m, MK::Cone(0.48f, 0.4f, kTunic, 3), MK::Place({0, -2.3f, 0}, {180, 0, 0}, {1, 1, 0.12f}));
    MK::Append(m, MK::Sphere(0.2f, kGold, 10, 5), MK::Place({0, -1.0f, 0.04f}, {}, {1, 1, 0.3f}));
    return m;
}

R::MeshData ArchMesh() {
    R::MeshData m;
    // The posts are 0.9 wide, so their inner faces stand 0.7 - 0.45 = 0.25 outside the track's
    // edge and leave its full width open.
    const float half = track::kTrackWidth / 2 + 0.7f;
    for (float x : {-half, half}) {
        MK::Append(m, MK::RoundedBox({0.9f, 4.6f, 0.9f}, 0.12f, Color::Hex(0xB9A58A), 2), MK::Place({x, 2.3f, 0}));
        MK::Append(m, MK::Cone(0.55f, 0.8f, kTunic, 4), MK::Place({x, 5.0f, 0}, {0, 45, 0}));
    }
    MK::Append(m, MK::RoundedBox({2 * half + 1.2f, 0.7f, 1.0f}, 0.15f, Color::Hex(0xCDBB9E), 2),
               MK::Place({0, 4.6f, 0}));
    // Set on the -z side, which is the one the arriving crowd sees; the eyes lie further out on
    // the same side.
    MK::Append(m, MK::Sphere(0.55f, kBone, 12, 6), MK::Place({0, 4.65f, -0.45f}, {}, {1, 1, 0.5f}));
    for (float x : {-0.2f, 0.2f})
        MK::Append(m, MK::Sphere(0.12f, kInk, 8, 4), MK::Place({x, 4.72f, -0.7f}, {}, {1, 1, 0.4f}));
    return m;
}

// Everything is laid out along z in the order the crowd meets it: the entry and arch at 3, the
// widening zone from 3 to 7, the ready trigger 12 before the boss, then the fight zone around it.
void BuildArena(GameObject& root) {
    auto& tile = root.Add<BossFight>();
    tile.lenght = kArenaLenght;
    track::AddRoadDeck(root, kArenaLenght);
    // Crossing the entry starts the fight: the steering stops and the bar shows.
    tile._coll = &root.Add<engine::BoxCollider>(
        engine::BoxShape{.size = {track::kTrackWidth + 1, 2, 0.6f}, .center = {0, 1, 3}, .isTrigger = true});

    // Under the arch the crowd opens up: each figure takes a little more room, so the boss faces a
    // broad front rather than a clump.
    GameObject& broaden = Prop(root, "Broaden", {0, 0, 5});
    // Begins right under the arch: 4 long and centred on z = 5.
    broaden.Add<engine::BoxCollider>(
        engine::BoxShape{.size = {track::kTrackWidth + 1, 2, 4}, .center = {0, 1, 0}, .isTrigger = true});
    auto& grow = broaden.Add<CrowCollider>();
    grow._speed = 0.2f;
    grow._finishSize = 0.27f;

    GameObject& arch = Prop(root, "Arch", {0, 0, 3});
    Draw(arch, "bossArch", ArchMesh, true);
    GameObject& floor = Prop(root, "ArenaFloor", {0, 0, kBossZ});
    Draw(floor, "bossArenaFloor", ArenaFloorMesh);
    // Four pillars, one on each side of the track in front of the boss and one on each side behind
    // it.
    for (float side : {-1.f, 1.f})
        for (float dz : {-4.5f, 4.5f}) {
            GameObject& pillar = Prop(root, "Pillar", {side * (track::kTrackWidth / 2 + 1.3f), 0, kBossZ + dz});
            Draw(pillar, "bossPillar", PillarMesh, true);
            // Just in front of the shaft, whose radius is 0.32, on the side that faces the crowd.
            GameObject& banner = Prop(pillar, "Banner", {-side * 0.05f, 4.6f, -0.36f});
            Draw(banner, "bossBanner", BannerMesh);
        }

    GameObject& bossCrowd = kBossCrowd.Instantiate(&root.transform());
    bossCrowd.transform().SetLocalPosition({0, 0, kBossZ});
    // Looked up in the finished tree because the boss is made inside the crowd's own builder. The
    // result may be null, which is checked where it is used.
    Boss* boss = bossCrowd.GetComponentInChildren<Boss>(true);

    // The boss gets ready as the crowd comes close.
    GameObject& ready = Prop(root, "PreFight", {0, 0, kBossZ - 12});
    auto& pre = ready.Add<BossPreFight>();
    pre._coll = &ready.Add<engine::BoxCollider>(
        engine::BoxShape{.size = {track::kTrackWidth + 1, 2, 0.6f}, .center = {0, 1, 0}, .isTrigger = true});
    // The animator is on the same object as the Boss component; the trigger needs it to start the
    // roar.
    pre._anim = boss ? boss->gameObject().GetComponent<engine::Animator>() : nullptr;

    // The zone draws figures into the fight: from well before the boss, over the place where the crowd
    // is held, to past it, so that no figure stays out of the boss's reach.
    GameObject& look = Prop(root, "FightView", {0, 0, kBossZ - 2.5f});
    GameObject& zone = Prop(root, "FightZone", {0, 0, kBossZ});
    // Centred 0.75 before the boss and 10.5 long, so it reaches from 6 before the boss to 4.5
    // behind it.
    zone.Add<engine::BoxCollider>(
        engine::BoxShape{.size = {track::kTrackWidth + 1, 2, 10.5f}, .center = {0, 1, -0.75f}, .isTrigger = true});
    auto& prepare = zone.Add<TriggerPrepareFightFithBoss>();
    prepare._speedToFightFoss = 3;
    // A bare marker 2.5 before the boss; just its transform is used.
    prepare._sourcePositionPointFight = &look.transform();

    // Figures the boss throws land here and go.
    // Its top lies well below the figures' feet, so that no running figure ever touches it.
    GameObject& ground = Prop(root, "ThrowFloor", {0, -0.75f, kArenaLenght / 2});
    // Centred at -0.75 and 1 high, so the top is at -0.25.
    ground.Add<engine::BoxCollider>(engine::BoxShape{.size = {track::kTrackWidth, 1, kArenaLenght}});
    ground.Add<FloorKill>();
    // A second net for figures thrown past the sides of the track: its top is at -5.5, it is 60
    // wide and extends 15 beyond the arena at both ends.
    GameObject& below = Prop(root, "FloorBelow", {0, -6, kArenaLenght / 2});
    below.Add<engine::BoxCollider>(engine::BoxShape{.size = {60, 1, kArenaLenght + 30}});
    below.Add<FloorKill>();
}

}  // namespace

// A number outside the range gives set 0 instead of failing. Each controller is built on its first
// request and then shared by every boss, so it is handed out as const.
std::shared_ptr<const engine::AnimatorController> BossAnimations(int set) {
    static std::shared_ptr<const engine::AnimatorController> made[kEquipmentSets];
    const int i = set < 0 || set >= kEquipmentSets ? 0 : set;
    if (!made[i]) made[i] = MakeAnimations(i);
    return made[i];
}

// Defined after kBoss, which its builder uses, and before the arena, which uses it. Nothing should
// be instantiated from these while global objects are still being set up.
const engine::Template kBossCrowd{"BossCrowd", BuildBossCrowd};
const engine::Template kBossArena{"BossArena", BuildArena};

}  // namespace content::boss
