#pragma once
// The 2D batch: textured, coloured triangles that the UI and text submit each frame, drawn in order after
// every camera. Submissions in a row with the same texture, clip rectangle and space merge into one draw,
// so a panel of many quads in one atlas costs one call. The list is emptied after each drawn frame (and
// by Clear when nothing draws).
#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/Math.h"
#include "engine/core/Screen.h"

namespace engine::render {

class Texture;

/// Screen: positions in virtual units (1080 x 1920, origin bottom left; z ignored). World: world
/// positions drawn through the main camera, without depth test, over the 3D picture.
enum class Space2D { Screen, World };

struct Vertex2D {
    Vec3 position{0};
    Vec2 uv{0};
    Color color{};
};

namespace Batch2D {

/// Appends triangles; indices point into vertices. texture null: plain colour. clip: a rectangle in
/// virtual units outside which nothing of these triangles shows. The texture must live until the frame
/// is drawn.
void Add(std::span<const Vertex2D> vertices, std::span<const uint32_t> indices, const Texture* texture = nullptr,
         std::optional<Rect> clip = std::nullopt, Space2D space = Space2D::Screen);
/// An axis-aligned quad; uv is the texture's sub-rectangle in 0..1 (v up).
void AddQuad(Rect rect, Color color, const Texture* texture = nullptr, Rect uv = {0, 0, 1, 1},
             std::optional<Rect> clip = std::nullopt);

/// Draws the list would cost now: one per run of equal texture, clip and space.
int PendingDraws();
int PendingTriangles();
/// Drops what was submitted (a frame with no renderer).
void Clear();

}  // namespace Batch2D
}  // namespace engine::render
