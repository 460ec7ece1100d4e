/*
 * Plays a figure's animation by swapping the renderer's mesh from a coroutine, and ends the figure
 * with a short growth before its object is destroyed. OnStart asks for the skin's meshes; the
 * movement verbs go through Command, which starts a cycle once Loaded has stored an asset. The
 * sequences share one frame index, so a change of state carries on from the current position.
 */
#include "run/human/HumanMeshAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/config/GameConfig.h"
#include "foundation/saves/Saves.h"

namespace swarmline {

void HumanMeshAnimator::OnStart() {
    // Two possible start frames keep a crowd from moving all in step; 10 may lie past the end of a
    // sequence, and StartCycle wraps it, so with 8 meshes it becomes 2.
    _indx = engine::Random::Range(1, 3) == 1 ? 10 : 0;
    std::string id = _defaultSkinId;
    if (!_useDefaultMeshes && !Saves::SelectedStoreItem().Value().empty()) id = Saves::SelectedStoreItem().Value();
    if (!GameConfig::Instance()) {
        Loaded(_defaultAsset);
        return;
    }
    // The meshes may arrive after this figure is gone, so the callback holds a Ref and does
    // nothing once that yields null.
    engine::Ref<HumanMeshAnimator> self(this);
    GameConfig::GetSelectedMeshAnimation(id, [self](std::shared_ptr<const CharacterMeshes> asset) {
        if (HumanMeshAnimator* a = self.Get()) a->Loaded(std::move(asset));
    });
}

void HumanMeshAnimator::Loaded(std::shared_ptr<const CharacterMeshes> asset) {
    if (!asset) asset = _defaultAsset;  // no provider, or it had nothing: the template's own frames
    // The first asset stays for good: a running Cycle points into its mesh lists, which a
    // replacement could free.
    if (_selectAsset || !asset) return;
    _selectAsset = std::move(asset);
    AnimCommand c = _lastCommand;
    _lastCommand = AnimCommand::None;
    Command(c);
}

void HumanMeshAnimator::Command(AnimCommand command) {
    if (!_selectAsset) {
        _lastCommand = command;
        return;
    }
    switch (command) {
        case AnimCommand::None:
            break;
        case AnimCommand::Idle:
        case AnimCommand::Dance:
            StartCycle(_selectAsset->_meshesIdle, "Idle");
            break;
        case AnimCommand::Run:
        case AnimCommand::Attack:
            StartCycle(_selectAsset->_meshesRun, "Run");
            break;
        case AnimCommand::Fall:
            StartCycle(_selectAsset->_meshesFall, "Fall");
            break;
    }
}

void HumanMeshAnimator::Run() { Command(AnimCommand::Run); }
void HumanMeshAnimator::Idle() { Command(AnimCommand::Idle); }
void HumanMeshAnimator::Attack() { Command(AnimCommand::Attack); }
void HumanMeshAnimator::Dance() { Command(AnimCommand::Dance); }
void HumanMeshAnimator::Fall() { Command(AnimCommand::Fall); }

void HumanMeshAnimator::StartCycle(const std::vector<std::shared_ptr<engine::render::Mesh>>& meshes,
                                   const char* state) {
    // The old cycle must stop first, or two would write the same mesh and advance the same index.
    StopRoutine(_corChange);
    _currentStateAnimation = state;
    const int n = static_cast<int>(meshes.size());
    if (n == 0) return;
    _indx = ((_indx % n) + n) % n;
    if (!IsDestroyed() && !gameObject().IsDestroyed() && gameObject().ActiveInHierarchy())
        _corChange = StartRoutine(Cycle(&meshes));
}

engine::Routine HumanMeshAnimator::Cycle(const std::vector<std::shared_ptr<engine::render::Mesh>>* meshes) {
    const int n = static_cast<int>(meshes->size());
    for (;;) {
        if (_filter) _filter->mesh = (*meshes)[_indx];
        _indx = _indx + 1 >= n ? 0 : _indx + 1;
        co_await engine::Seconds{_timeDelayChangeMesh};
    }
}

void HumanMeshAnimator::Dead() {
    // The flag lets only the first call start the growth and the destruction that follows it.
    if (_scale) return;
    _scale = true;
    _currentStateAnimation = "Dead";
    StartRoutine(Grow());
}

engine::Routine HumanMeshAnimator::Grow() {
    // Three steps of 0.05 take a scale of 1 to 1.15, one step per frame.
    const engine::Vec3 step(DELTA_SCALING_PER_FRAME);
    for (int i = 0; i < COUNT_FRAME_SCALING; ++i) {
        if (_filter) {
            engine::Transform& t = _filter->transform();
            t.SetLocalScale(t.LocalScale() + step);
        }
        co_await engine::EndOfFrame{};
    }
    engine::GameObject::Destroy(gameObject());
}

}  // namespace swarmline
