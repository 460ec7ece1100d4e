#pragma once
// What the canvases draw this frame, in order: per root canvas, runs of triangles that share a texture and
// a clip rectangle. Positions are canvas space (virtual screen units on screen canvases); world canvases
// carry the matrix that takes their canvas space into the world.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Screen.h"
#include "engine/ui/Texture.h"

namespace engine::ui {

enum class RenderMode;

struct DrawVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

struct DrawBatch {
    const Texture* texture = nullptr;
    bool clipped = false;
    Rect clip;  ///< Canvas space, when clipped.
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
};

struct CanvasDraw {
    RenderMode mode;
    int sortOrder = 0;
    Mat4 canvasToWorld{1};
    std::vector<DrawBatch> batches;
};

/// Lays out and collects every canvas's geometry for this frame, in drawing order.
std::vector<CanvasDraw> BuildDrawList();
/// Hands the list to the renderer (the one file that knows its API).
void SubmitDrawList(const std::vector<CanvasDraw>& list);
/// Whether a renderer is there to draw submissions; without one nothing is built or kept.
bool RendererDraws();

}  // namespace engine::ui
