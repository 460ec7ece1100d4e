/*
 * Turns a style and a pose into one merged figure mesh, and samples sine-driven poses into looping
 * frame sets. BakeMeshes fills a Pose for each frame, BuildFigure assembles the body, hat and back
 * piece for it, and the mesh joins the run, idle or fall list in order of phase. Legs take only
 * the pose's bob, while torso, head, arms and whatever is worn share a second matrix that also
 * leans. The player and enemy sets are each baked once and then handed to every caller.
 */
#include "content/figures/Figures.h"

#include <cmath>
#include <numbers>

#include "engine/render/Mesh.h"
#include "engine/render/MeshKit.h"
#include "foundation/store/CharacterMeshes.h"

namespace content::figures {

using engine::Color;
using engine::Mat4;
using engine::Vec3;
namespace MK = engine::render::MeshKit;

// The values are positional: body, skin, legs, hat. Back and accent keep their defaults, so
// AddBack adds nothing here. The legs colour also paints the cap.
const FigureStyle& PlayerStyle() {
    static const FigureStyle s{Color::Hex(0x1FC7C1), Color::Hex(0xF2C9A0), Color::Hex(0x137F86), FigureStyle::Hat::Cap};
    return s;
}

const FigureStyle& EnemyStyle() {
    static const FigureStyle s{Color::Hex(0xFF6F5B), Color::Hex(0xF2C9A0), Color::Hex(0xB23A3A),
                               FigureStyle::Hat::Horns};
    return s;
}

namespace {
constexpr float kHip = 0.30f;       ///< Hip height.
// Equal to kHip, so that a leg hanging straight ends at y = 0; change the two together or the
// figure floats or sinks.
constexpr float kLeg = 0.30f;       ///< Hip to sole.
constexpr float kShoulder = 0.55f;  ///< Shoulder height.
constexpr float kArm = 0.26f;
constexpr float kHeadY = 0.73f;  ///< Centre of the head.
constexpr float kHeadR = 0.17f;

// A limb hangs from its pivot: swung about x (forward positive), spread about z.
Mat4 Limb(Vec3 pivot, float swing, float spread, float length) {
    // The right-hand factor applies first: it drops the limb by half its length so that its top
    // sits at the origin, and the rotation then turns it about that end, not its middle. Swing is
    // negated because a positive turn about x would carry a hanging limb towards -z, while the
    // face looks along +z.
    return MK::Place(pivot, {-swing, 0, spread}) * MK::Place({0, -length / 2, 0});
}
}  // namespace

namespace {

// The skins' own headwear; each reads from afar as a different outline.
void AddHeadwear(engine::render::MeshData& m, const FigureStyle& style, const Mat4& upper) {
    const Color a = style.accent;
    // Offsets below are for an upright figure; `upper` adds bob and lean afterwards. The top of
    // the head is 0.73 + 0.17 = 0.90, which must stay in step with kHeight.
    const float top = kHeadY + kHeadR;
    switch (style.hat) {
        case FigureStyle::Hat::Helmet:
            MK::Append(m, MK::Sphere(kHeadR + 0.025f, a, 8, 3), upper * MK::Place({0, kHeadY + 0.03f, -0.01f}));
            MK::Append(m, MK::Box({0.05f, 0.10f, 0.22f}, Color::Hex(0xE8483B)), upper * MK::Place({0, top + 0.05f, 0}));
            break;
        case FigureStyle::Hat::Tricorn:
            MK::Append(m, MK::Cylinder(0.23f, 0.03f, a, 6), upper * MK::Place({0, top - 0.02f, 0}));
            MK::Append(m, MK::Cone(0.13f, 0.12f, a, 6, 0.09f), upper * MK::Place({0, top - 0.01f, 0}));
            break;
        case FigureStyle::Hat::Bubble:
            // The inner shift is squashed with the sphere: -0.08 becomes -0.044, and the radius
            // 0.23 becomes a half-depth of about 0.127. The bubble therefore ends near z = 0.08
            // and leaves the eyes, at about 0.16, uncovered.
            MK::Append(m, MK::Sphere(kHeadR + 0.06f, Color{0.75f, 0.92f, 1, 1}, 6, 3),
                       upper * MK::Place({0, kHeadY, 0}, {0, 0, 0}, {1, 1, 0.55f}) * MK::Place({0, 0, -0.08f}));
            MK::Append(m, MK::Cylinder(0.2f, 0.04f, a, 5), upper * MK::Place({0, kHeadY - 0.15f, 0}));
            break;
        case FigureStyle::Hat::Cone:
            MK::Append(m, MK::Cylinder(0.21f, 0.02f, a, 8), upper * MK::Place({0, top - 0.04f, 0}));
            MK::Append(m, MK::Cone(0.12f, 0.30f, a, 6), upper * MK::Place({0, top - 0.03f, 0}, {-12, 0, 0}));
            break;
        case FigureStyle::Hat::Antenna:
            MK::Append(m, MK::Cylinder(0.012f, 0.16f, Color::Hex(0x5A5F7A), 4), upper * MK::Place({0, top + 0.06f, 0}));
            MK::Append(m, MK::Sphere(0.035f, Color::Hex(0xFF4F4F), 5, 3), upper * MK::Place({0, top + 0.15f, 0}));
            MK::Append(m, MK::Box({0.38f, 0.05f, 0.05f}, a), upper * MK::Place({0, kHeadY, 0}));
            break;
        case FigureStyle::Hat::Spikes:
            // Front to back, the spikes stand at z = 0.08, -0.01 and -0.10 and tilt back by 0, 20
            // and 40 degrees, following the curve of the head.
            for (int i = 0; i < 3; ++i)
                MK::Append(
                    m, MK::Cone(0.05f, 0.11f, a, 4),
                    upper * MK::Place({0, top - 0.03f, 0.08f - 0.09f * static_cast<float>(i)}, {-20.f * i, 0, 0}));
            break;
        case FigureStyle::Hat::Band:
            MK::Append(m, MK::Cylinder(kHeadR + 0.012f, 0.05f, a, 8), upper * MK::Place({0, kHeadY + 0.06f, 0}));
            MK::Append(m, MK::Box({0.03f, 0.12f, 0.03f}, a),
                       upper * MK::Place({0.05f, kHeadY + 0.02f, -0.2f}, {30, 0, 20}));
            break;
        case FigureStyle::Hat::Crown:
            MK::Append(m, MK::Cone(0.13f, 0.09f, a, 5, 0.15f), upper * MK::Place({0, top - 0.02f, 0}));
            for (int i = 0; i < 3; ++i)
                MK::Append(m, MK::Cone(0.035f, 0.07f, a, 4),
                           upper * MK::Place({-0.08f + 0.08f * static_cast<float>(i), top + 0.06f, 0.06f}));
            break;
        case FigureStyle::Hat::Bunny:
            MK::Append(m, MK::Capsule(0.045f, 0.28f, a, 5, 1), upper * MK::Place({-0.07f, top + 0.12f, 0}, {0, 0, 12}));
            MK::Append(m, MK::Capsule(0.045f, 0.28f, a, 5, 1), upper * MK::Place({0.07f, top + 0.12f, 0}, {0, 0, -12}));
            break;
        case FigureStyle::Hat::CatEars:
        case FigureStyle::Hat::FoxEars: {
            const float h = style.hat == FigureStyle::Hat::FoxEars ? 0.14f : 0.09f;
            // A positive roll tips the cone towards -x, so the left ear takes +18 and the right
            // -18 for both to lean outwards.
            MK::Append(m, MK::Cone(0.055f, h, a, 4), upper * MK::Place({-0.1f, top - 0.04f, 0}, {0, 0, 18}));
            MK::Append(m, MK::Cone(0.055f, h, a, 4), upper * MK::Place({0.1f, top - 0.04f, 0}, {0, 0, -18}));
            break;
        }
        case FigureStyle::Hat::Chef:
            MK::Append(m, MK::Cylinder(0.13f, 0.12f, a, 8), upper * MK::Place({0, top + 0.02f, 0}));
            MK::Append(m, MK::Sphere(0.16f, a, 8, 3), upper * MK::Place({0, top + 0.12f, 0}, {0, 0, 0}, {1, 0.6f, 1}));
            break;
        case FigureStyle::Hat::Cowboy:
            MK::Append(m, MK::Cylinder(0.28f, 0.025f, a, 7), upper * MK::Place({0, top - 0.04f, 0}));
            MK::Append(m, MK::Cone(0.13f, 0.12f, a, 6, 0.1f), upper * MK::Place({0, top - 0.03f, 0}));
            break;
        case FigureStyle::Hat::Halo: {
            // The profile stays at least 0.1 from the axis, which leaves the hole in the ring.
            const engine::Vec2 ring[] = {{0.1f, 0}, {0.16f, 0.015f}, {0.1f, 0.03f}};
            MK::Append(m, MK::Lathe(ring, a, 6), upper * MK::Place({0, top + 0.08f, 0}));
            break;
        }
        // None, Cap and Horns have no case here because BuildFigure deals with them before it
        // calls this.
        default:
            break;
    }
}

void AddBack(engine::render::MeshData& m, const FigureStyle& style, const Mat4& upper) {
    const Color a = style.accent;
    switch (style.back) {
        case FigureStyle::Back::None:
            break;
        case FigureStyle::Back::Pack:
            // Spans z from -0.21 to -0.09, so it sinks 0.01 into the torso's back at -0.10 and
            // shows no gap.
            MK::Append(m, MK::Box({0.24f, 0.26f, 0.12f}, a), upper * MK::Place({0, 0.45f, -0.15f}));
            break;
        case FigureStyle::Back::Cape:
            MK::Append(m, MK::Box({0.34f, 0.38f, 0.025f}, a), upper * MK::Place({0, 0.38f, -0.13f}, {-10, 0, 0}));
            break;
        case FigureStyle::Back::Tail:
            // Turned by -115 degrees, the upright cone points backwards and 25 degrees below
            // level.
            MK::Append(m, MK::Cone(0.07f, 0.32f, a, 5), upper * MK::Place({0, 0.26f, -0.1f}, {-115, 0, 0}));
            break;
        case FigureStyle::Back::Wings:
            MK::Append(m, MK::Box({0.26f, 0.16f, 0.025f}, a), upper * MK::Place({-0.17f, 0.52f, -0.14f}, {0, 25, 25}));
            MK::Append(m, MK::Box({0.26f, 0.16f, 0.025f}, a), upper * MK::Place({0.17f, 0.52f, -0.14f}, {0, -25, -25}));
            break;
    }
}

}  // namespace

engine::render::MeshData BuildFigure(const FigureStyle& style, const Pose& pose) {
    engine::render::MeshData m;
    const Mat4 root = MK::Place({0, pose.bob, 0});
    // Read from the right: move the hip to the origin, tilt, move back. The hip stays put, so the
    // torso does not slide off the legs; at a lean of 8 the head's centre, 0.43 above the hip,
    // moves forward by about 0.06.
    const Mat4 upper = root * MK::Place({0, kHip, 0}, {pose.lean, 0, 0}) * MK::Place({0, -kHip, 0});

    const auto leg = MK::Capsule(0.075f, kLeg + 0.03f, style.legs, 5, 1);
    // The left limb gets the negated spread, since a positive turn about z carries a hanging limb
    // towards +x.
    MK::Append(m, leg, root * Limb({-0.08f, kHip, 0}, pose.leftLeg, -pose.legSpread, kLeg));
    MK::Append(m, leg, root * Limb({0.08f, kHip, 0}, pose.rightLeg, pose.legSpread, kLeg));

    MK::Append(m, MK::RoundedBox({0.30f, 0.30f, 0.20f}, 0.08f, style.body, 1), upper * MK::Place({0, 0.44f, 0}));

    const auto arm = MK::Capsule(0.06f, kArm + 0.02f, style.body, 5, 1);
    MK::Append(m, arm, upper * Limb({-0.19f, kShoulder, 0}, pose.leftArm, -pose.armSpread, kArm));
    MK::Append(m, arm, upper * Limb({0.19f, kShoulder, 0}, pose.rightArm, pose.armSpread, kArm));

    MK::Append(m, MK::Sphere(kHeadR, style.skin, 10, 5), upper * MK::Place({0, kHeadY, 0}));
    const auto eye = MK::Box({0.035f, 0.05f, 0.02f}, Color::Hex(0x2B2233));
    // The eye's front reaches z = 0.17, while the head's surface at this spot is at about 0.158,
    // so the eye stands out instead of being buried.
    MK::Append(m, eye, upper * MK::Place({-0.06f, kHeadY + 0.02f, kHeadR - 0.01f}));
    MK::Append(m, eye, upper * MK::Place({0.06f, kHeadY + 0.02f, kHeadR - 0.01f}));

    switch (style.hat) {
        case FigureStyle::Hat::None:
            break;
        case FigureStyle::Hat::Cap: {
            // A dome over the top of the head, closed on the axis, and a peak at the front.
            const engine::Vec2 dome[] = {{0.182f, 0}, {0.172f, 0.06f}, {0.125f, 0.12f}, {0, 0.16f}};
            // The dome must stay outside the head or skin shows through: its rim is 0.182 against
            // a radius of 0.17, and its peak is 0.02 + 0.16 = 0.18 above the head's centre.
            MK::Append(m, MK::Lathe(dome, style.legs, 10), upper * MK::Place({0, kHeadY + 0.02f, 0}));
            MK::Append(m, MK::Box({0.22f, 0.025f, 0.12f}, style.legs), upper * MK::Place({0, kHeadY + 0.03f, 0.17f}));
            break;
        }
        case FigureStyle::Hat::Horns: {
            const auto horn = MK::Cone(0.04f, 0.10f, Color::Hex(0xFFF1D6), 5);
            MK::Append(m, horn, upper * MK::Place({-0.09f, kHeadY + 0.12f, 0}, {0, 0, 25}));
            MK::Append(m, horn, upper * MK::Place({0.09f, kHeadY + 0.12f, 0}, {0, 0, -25}));
            break;
        }
        default:
            AddHeadwear(m, style, upper);
            break;
    }
    AddBack(m, style, upper);
    return m;
}

// Bakes a fresh set on each call, 16 meshes in all; share the result between figures of one style.
std::shared_ptr<swarmline::CharacterMeshes> BakeMeshes(const FigureStyle& style) {
    auto set = std::make_shared<swarmline::CharacterMeshes>();
    constexpr float kTau = 2 * std::numbers::pi_v<float>;
    for (int i = 0; i < kRunFrames; ++i) {
        // Dividing by the frame count, not by one less, keeps the loop even: frame 8 would equal
        // frame 0, so it is not stored.
        const float s = std::sin(kTau * static_cast<float>(i) / kRunFrames);
        Pose p;
        p.leftLeg = 38 * s;
        p.rightLeg = -38 * s;
        // Each arm swings against the leg on its own side.
        p.leftArm = -42 * s;
        p.rightArm = 42 * s;
        // The absolute cosine lifts the body twice per cycle: highest at frames 0 and 4, when the
        // legs pass, and zero at frames 2 and 6, when they are furthest apart.
        p.bob = 0.035f * std::abs(std::cos(kTau * static_cast<float>(i) / kRunFrames));
        p.lean = 8;
        set->_meshesRun.push_back(engine::render::Mesh::Create(BuildFigure(style, p)));
    }
    for (int i = 0; i < kIdleFrames; ++i) {
        const float s = std::sin(kTau * static_cast<float>(i) / kIdleFrames);
        Pose p;
        p.armSpread = 10 + 6 * s;
        p.leftArm = p.rightArm = 4 * s;
        // Adding 1 keeps the lift from going negative: the four frames give 0.01, 0.02, 0.01 and
        // 0, so the feet never dip below the ground.
        p.bob = 0.01f * (s + 1);
        set->_meshesIdle.push_back(engine::render::Mesh::Create(BuildFigure(style, p)));
    }
    for (int i = 0; i < kFallFrames; ++i) {
        const float s = std::sin(kTau * static_cast<float>(i) / kFallFrames);
        Pose p;
        // 180 is straight up, so the arms flail overhead in opposition: left 160, 180, 160, 140
        // while right goes 160, 140, 160, 180.
        p.leftArm = 160 + 20 * s;
        p.rightArm = 160 - 20 * s;
        p.armSpread = 30;
        p.leftLeg = 25 * s;
        p.rightLeg = -25 * s;
        p.legSpread = 14;
        p.lean = -12;
        set->_meshesFall.push_back(engine::render::Mesh::Create(BuildFigure(style, p)));
    }
    return set;
}

std::shared_ptr<const swarmline::CharacterMeshes> PlayerMeshes() {
    // Initialised on the first call only. It is held as const because all callers receive this
    // same set.
    static const std::shared_ptr<const swarmline::CharacterMeshes> set = BakeMeshes(PlayerStyle());
    return set;
}

std::shared_ptr<const swarmline::CharacterMeshes> EnemyMeshes() {
    static const std::shared_ptr<const swarmline::CharacterMeshes> set = BakeMeshes(EnemyStyle());
    return set;
}

}  // namespace content::figures
