#pragma once
// A figure has no skeleton: it shows one baked mesh at a time, and the animator swaps the renderer's mesh
// through the run, idle or fall sequence of its skin at a fixed interval. The sequences load
// asynchronously; a command that arrives before they do is remembered and replayed.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/store/CharacterMeshes.h"

namespace engine::render {
class Mesh;
class MeshRenderer;
}  // namespace engine::render

namespace swarmline {

/// The animation interface a figure talks to.
class ICanAnimation {
public:
    virtual ~ICanAnimation() = default;
    virtual void Run() = 0;
    virtual void Idle() = 0;
    virtual void Attack() = 0;
    virtual void Dead() = 0;
    virtual void Dance() = 0;
    virtual void Fall() = 0;
    virtual const std::string& CurrentStateAnimation() const = 0;
};

class HumanMeshAnimator : public engine::Component, public ICanAnimation {
public:
    static constexpr const char* kTypeName = "HumanMeshAnimator";
    enum class AnimCommand { None = 0, Idle = 1, Run = 2, Attack = 3, Fall = 4, Dance = 5 };
    static constexpr int COUNT_FRAME_SCALING = 3;
    static constexpr float DELTA_SCALING_PER_FRAME = 0.05f;

    engine::render::MeshRenderer* _filter = nullptr;  ///< Its transform grows on death.
    float _timeDelayChangeMesh = 0.06f;               ///< Scaled seconds each mesh shows.
    std::string _defaultSkinId;
    bool _useDefaultMeshes = true;
    std::shared_ptr<const CharacterMeshes> _defaultAsset;

    bool Scale() const { return _scale; }
    int Index() const { return _indx; }
    bool Loaded() const { return static_cast<bool>(_selectAsset); }

    void Run() override;
    void Idle() override;
    void Attack() override;
    void Dead() override;
    void Dance() override;
    void Fall() override;
    const std::string& CurrentStateAnimation() const override { return _currentStateAnimation; }

private:
    void OnStart() override;
    void Loaded(std::shared_ptr<const CharacterMeshes> asset);
    void Command(AnimCommand command);
    void StartCycle(const std::vector<std::shared_ptr<engine::render::Mesh>>& meshes, const char* state);
    engine::Routine Cycle(const std::vector<std::shared_ptr<engine::render::Mesh>>* meshes);
    engine::Routine Grow();

    std::shared_ptr<const CharacterMeshes> _selectAsset;
    int _indx = 0;
    engine::RoutineHandle _corChange;
    std::string _currentStateAnimation;
    AnimCommand _lastCommand = AnimCommand::None;
    bool _scale = false;
};

}  // namespace swarmline
