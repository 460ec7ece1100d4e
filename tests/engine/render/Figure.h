#pragma once
// A runner built from the mesh kit, as the game's figures are: big head, torso, swinging arms and legs.
// Light vertex colours, so a renderer's colour (turquoise, coral) tints it.
#include "engine/render/MeshKit.h"

namespace testfig {

/// A figure at a point of its run cycle (0..1), feet at y = 0, facing +z.
engine::render::MeshData Figure(float phase);

}  // namespace testfig
