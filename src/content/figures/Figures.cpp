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
constexpr float kLeg = 0.30f;       ///< Hip to sole.
constexpr float kShoulder = 0.55f;  ///< Shoulder height.
constexpr float kArm = 0.26f;
constexpr float kHeadY = 0.73f;  ///< Centre of the head.
constexpr float kHeadR = 0.17f;

// A limb hangs from its pivot: swung about x (forward positive), spread about z.
Mat4 Limb(Vec3 pivot, float swing, float spread, float length) {
    return MK::Place(pivot, {-swing, 0, spread}) * MK::Place({0, -length / 2, 0});
}
}  // namespace

engine::render::MeshData BuildFigure(const FigureStyle& style, const Pose& pose) {
    engine::render::MeshData m;
    const Mat4 root = MK::Place({0, pose.bob, 0});
    const Mat4 upper = root * MK::Place({0, kHip, 0}, {pose.lean, 0, 0}) * MK::Place({0, -kHip, 0});

    const auto leg = MK::Capsule(0.075f, kLeg + 0.03f, style.legs, 5, 1);
    MK::Append(m, leg, root * Limb({-0.08f, kHip, 0}, pose.leftLeg, -pose.legSpread, kLeg));
    MK::Append(m, leg, root * Limb({0.08f, kHip, 0}, pose.rightLeg, pose.legSpread, kLeg));

    MK::Append(m, MK::RoundedBox({0.30f, 0.30f, 0.20f}, 0.08f, style.body, 1), upper * MK::Place({0, 0.44f, 0}));

    const auto arm = MK::Capsule(0.06f, kArm + 0.02f, style.body, 5, 1);
    MK::Append(m, arm, upper * Limb({-0.19f, kShoulder, 0}, pose.leftArm, -pose.armSpread, kArm));
    MK::Append(m, arm, upper * Limb({0.19f, kShoulder, 0}, pose.rightArm, pose.armSpread, kArm));

    MK::Append(m, MK::Sphere(kHeadR, style.skin, 10, 5), upper * MK::Place({0, kHeadY, 0}));
    const auto eye = MK::Box({0.035f, 0.05f, 0.02f}, Color::Hex(0x2B2233));
    MK::Append(m, eye, upper * MK::Place({-0.06f, kHeadY + 0.02f, kHeadR - 0.01f}));
    MK::Append(m, eye, upper * MK::Place({0.06f, kHeadY + 0.02f, kHeadR - 0.01f}));

    switch (style.hat) {
        case FigureStyle::Hat::None:
            break;
        case FigureStyle::Hat::Cap: {
            // A dome over the top of the head, closed on the axis, and a peak at the front.
            const engine::Vec2 dome[] = {{0.182f, 0}, {0.172f, 0.06f}, {0.125f, 0.12f}, {0, 0.16f}};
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
    }
    return m;
}

std::shared_ptr<swarmline::CharacterMeshes> BakeMeshes(const FigureStyle& style) {
    auto set = std::make_shared<swarmline::CharacterMeshes>();
    constexpr float kTau = 2 * std::numbers::pi_v<float>;
    for (int i = 0; i < kRunFrames; ++i) {
        const float s = std::sin(kTau * static_cast<float>(i) / kRunFrames);
        Pose p;
        p.leftLeg = 38 * s;
        p.rightLeg = -38 * s;
        p.leftArm = -42 * s;
        p.rightArm = 42 * s;
        p.bob = 0.035f * std::abs(std::cos(kTau * static_cast<float>(i) / kRunFrames));
        p.lean = 8;
        set->_meshesRun.push_back(engine::render::Mesh::Create(BuildFigure(style, p)));
    }
    for (int i = 0; i < kIdleFrames; ++i) {
        const float s = std::sin(kTau * static_cast<float>(i) / kIdleFrames);
        Pose p;
        p.armSpread = 10 + 6 * s;
        p.leftArm = p.rightArm = 4 * s;
        p.bob = 0.01f * (s + 1);
        set->_meshesIdle.push_back(engine::render::Mesh::Create(BuildFigure(style, p)));
    }
    for (int i = 0; i < kFallFrames; ++i) {
        const float s = std::sin(kTau * static_cast<float>(i) / kFallFrames);
        Pose p;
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
    static const std::shared_ptr<const swarmline::CharacterMeshes> set = BakeMeshes(PlayerStyle());
    return set;
}

std::shared_ptr<const swarmline::CharacterMeshes> EnemyMeshes() {
    static const std::shared_ptr<const swarmline::CharacterMeshes> set = BakeMeshes(EnemyStyle());
    return set;
}

}  // namespace content::figures
