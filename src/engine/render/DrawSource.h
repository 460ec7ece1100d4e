#pragma once
// Instances drawn without a MeshRenderer of their own, such as particles. A source hands each camera
// its instances as that camera draws; they join the renderers' instanced draws (equal mesh and
// material make one draw) and are culled and sorted alike, but cast no blob shadow.
#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace engine::render {

class Camera;
class Mesh;
class Material;

struct DrawInstance {
    const Mesh* mesh = nullptr;  ///< Must live until the frame is drawn.
    const Material* material = nullptr;
    Mat4 model{1};
    Color color;    ///< Replaces the material's "_Color", as a renderer's own colour does.
    int layer = 0;  ///< Tested against the camera's culling mask.
};

namespace DrawSources {
using Source = std::function<void(const Camera& camera, std::vector<DrawInstance>& out)>;
/// Returns an id for Remove.
int Add(Source source);
void Remove(int id);
/// Appends every source's instances for a camera, in the order the sources were added.
void Collect(const Camera& camera, std::vector<DrawInstance>& out);
}  // namespace DrawSources

}  // namespace engine::render
