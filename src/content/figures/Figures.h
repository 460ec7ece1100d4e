#pragma once
// The crowd's figures, baked: a big head, a torso, swinging arms and legs, posed frame by frame into run,
// idle and fall loops. Every frame is one mesh with vertex colours; a skin's frames are built once and
// shared by all its figures.
#include <memory>

#include "engine/core/Math.h"

namespace engine::render {
struct MeshData;
}

namespace swarmline {
struct CharacterMeshes;
}

namespace content::figures {

inline constexpr int kRunFrames = 8;
inline constexpr int kIdleFrames = 4;
inline constexpr int kFallFrames = 4;
inline constexpr int kMaxTriangles = 300;
inline constexpr float kHeight = 0.9f;  ///< Feet at y = 0 to the top of the head.

/// A look of a figure.
struct FigureStyle {
    engine::Color body;
    engine::Color skin = engine::Color::Hex(0xF2C9A0);
    engine::Color legs;
    enum class Hat {
        None,
        Cap,
        Horns,
        Helmet,
        Tricorn,
        Bubble,
        Cone,
        Antenna,
        Spikes,
        Band,
        Crown,
        Bunny,
        CatEars,
        Chef,
        Cowboy,
        Halo,
        FoxEars
    } hat = Hat::None;
    /// What the figure carries on its back.
    enum class Back { None, Pack, Cape, Tail, Wings } back = Back::None;
    engine::Color accent = engine::Color::Hex(0xFFC928);  ///< Hat and back colour where the shape has its own.
};

/// The player's figures (turquoise) and the enemies' (coral).
const FigureStyle& PlayerStyle();
const FigureStyle& EnemyStyle();

/// One pose: swing angles in degrees (positive swings forward) and a bob.
struct Pose {
    float leftLeg = 0, rightLeg = 0, leftArm = 0, rightArm = 0;
    float armSpread = 8;  ///< Degrees out from the body.
    float legSpread = 0;
    float bob = 0;   ///< Lift of the whole figure.
    float lean = 0;  ///< Forward tilt of the torso and head, degrees.
};

engine::render::MeshData BuildFigure(const FigureStyle& style, const Pose& pose);

/// The three loops of a style, built on first use and kept.
std::shared_ptr<const swarmline::CharacterMeshes> PlayerMeshes();
std::shared_ptr<const swarmline::CharacterMeshes> EnemyMeshes();
std::shared_ptr<swarmline::CharacterMeshes> BakeMeshes(const FigureStyle& style);

}  // namespace content::figures
