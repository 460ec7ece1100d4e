#pragma once
// Small screen animations composed by designers as an ordered list of steps (fade a group, show or hide
// objects, wait), played from the first step each time the component is enabled.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/sound/SoundEvents.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class CanvasGroup;
}

namespace swarmline {

class ISequence {
public:
    virtual ~ISequence() = default;
    /// Prepares or validates; called right before the step runs.
    virtual void Init() {}
    /// Performs the step; ends when the step is complete.
    virtual engine::Routine Do() = 0;
};

/// Fades a group's opacity from start to end over `time` scaled seconds; a time of 0 jumps to the end.
class FadeAlphaCanvasGroup : public ISequence {
public:
    engine::Ref<engine::ui::CanvasGroup> canvasGroups;
    float start = 0, end = 1, time = 0.3f;
    engine::Routine Do() override;
};

/// Plays a sound event through a component's audio source one frame after it starts.
class PlaySound : public ISequence {
public:
    sound::SoundEvents typeEvent{};
    engine::Ref<engine::Component> audioSourceComponent;  ///< Must implement the audio-source interface.
    /// Logs an error when the component is set but cannot play.
    void Init() override;
    engine::Routine Do() override;
};

/// Sets every object's active state in order, then waits one frame.
class SetActiveObject : public ISequence {
public:
    std::vector<engine::Ref<engine::GameObject>> objects;
    bool setActive = true;
    engine::Routine Do() override;
};

/// Waits `time` scaled seconds.
class WaitForSecondFloat : public ISequence {
public:
    float time = 0;
    engine::Routine Do() override;
};

class BaseSequence : public engine::Component {
public:
    static constexpr const char* kTypeName = "BaseSequence";
    std::vector<std::shared_ptr<ISequence>> sequences;

    /// Plays a list of steps as a routine of the given owner (also used by the win screens' sequencer).
    static engine::Routine Play(engine::Component& owner, std::vector<std::shared_ptr<ISequence>> steps);

protected:
    void OnEnabled() override;
};

}  // namespace swarmline
