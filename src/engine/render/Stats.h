#pragma once
// What the last drawn frame cost.

namespace engine::render {

struct FrameStats {
    int drawCalls = 0;  ///< Every draw call, sky, shadows and 2D included.
    int instances = 0;  ///< Objects drawn (an instanced call counts each of its instances).
    int triangles = 0;
    int culled = 0;     ///< Renderers skipped by a camera because they were outside its view.
    int batches2D = 0;  ///< Draw calls of the 2D pass.
};

/// The last completed frame's numbers (all zero before the first).
const FrameStats& Stats();

}  // namespace engine::render
