#pragma once
// Shared between the drawing module's .cpp files: device lifetime, stats and the passes' entry points.
#include "engine/core/Math.h"
#include "engine/core/Screen.h"

namespace engine::render {
struct FrameStats;
namespace detail {
void BeginDevice();
void EndDevice();
void FlushDeletes();
FrameStats& CurrentStats();
void BeginStats();
void EndStats();

/// The 2D pass: screen-space runs in the virtual screen's pixel viewport, world-space runs through
/// worldViewProjection inside worldViewport (skipped when hasWorld is false).
bool InitBatch2D();
void ShutdownBatch2D();
void DrawBatch2D(Rect screenViewport, bool hasWorld, const Mat4& worldViewProjection, Rect worldViewport);
}  // namespace detail
}  // namespace engine::render
