#pragma once
// What the game configuration needs of the skin mesh-set provider: a skin id in, its baked frames out,
// asynchronously. A mesh set is shared: one that the provider evicts lives on while a figure shows it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {
class Mesh;
}

namespace swarmline {

/// The baked frames of one skin's three loops.
struct CharacterMeshes {
    std::vector<std::shared_ptr<engine::render::Mesh>> _meshesRun, _meshesIdle, _meshesFall;
    const std::vector<std::shared_ptr<engine::render::Mesh>>& MeshesRun() const { return _meshesRun; }
    const std::vector<std::shared_ptr<engine::render::Mesh>>& MeshesIdle() const { return _meshesIdle; }
    const std::vector<std::shared_ptr<engine::render::Mesh>>& MeshesFall() const { return _meshesFall; }
};

class ICharacterMeshesProvider {
public:
    using Done = std::function<void(std::shared_ptr<const CharacterMeshes>)>;
    virtual ~ICharacterMeshesProvider() = default;
    /// Completes on the main thread, never with an empty set: unknown ids get the fallback set.
    virtual void GetMeshes(const std::string& skinId, Done done) = 0;
};

}  // namespace swarmline
