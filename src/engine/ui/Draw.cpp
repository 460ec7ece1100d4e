// The one file that knows the renderer: canvases become runs of the 2D batch.
#include <optional>

#include "engine/render/Batch2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"

namespace engine::ui {

bool RendererDraws() { return render::Renderer::Ready(); }

void SubmitDrawList(const std::vector<CanvasDraw>& list) {
    std::vector<render::Vertex2D> vertices;
    for (const CanvasDraw& canvas : list) {
        const bool world = canvas.mode == RenderMode::World;
        for (const DrawBatch& b : canvas.batches) {
            vertices.clear();
            vertices.reserve(b.vertices.size());
            for (const DrawVertex& v : b.vertices) {
                const Vec3 p = world ? Vec3(canvas.canvasToWorld * Vec4(v.position, 0, 1)) : Vec3(v.position, 0);
                vertices.push_back({p, v.uv, v.color});
            }
            // Clip rectangles are screen rectangles; a world canvas's masks do not clip on screen.
            std::optional<Rect> clip;
            if (b.clipped && !world) clip = b.clip;
            render::Batch2D::Add(vertices, b.indices, b.texture, clip,
                                 world ? render::Space2D::World : render::Space2D::Screen);
        }
    }
}

}  // namespace engine::ui
