#pragma once
// The appearance of a win panel as step lists composed in the scene: one list per way the panel opens
// (usual, with the skin gift, first boss win) and a list of objects to hide. A list plays strictly one
// step after the other; disabling the component stops the list and its running step.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace swarmline {

class ISequence;

class BaseWinSequence : public engine::Component {
public:
    static constexpr const char* kTypeName = "BaseWinSequence";
    using Steps = std::shared_ptr<std::vector<std::shared_ptr<ISequence>>>;  ///< Null plays as empty.

    Steps _sequences;
    Steps _sequencesGift;
    Steps _sequencesRewardComplete;
    std::vector<engine::Ref<engine::GameObject>> _objectsToDisable;

    engine::Routine PlaySequence() { return Play(_sequences); }
    engine::Routine PlaySequenceGift() { return Play(_sequencesGift); }
    engine::Routine PlaySequenceCompleteReward() { return Play(_sequencesRewardComplete); }
    void ToInitUsual() { StartRoutine(PlaySequence()); }
    void ToInitGift() { StartRoutine(PlaySequenceGift()); }
    void ToCompleteRewardBoss() { StartRoutine(PlaySequenceCompleteReward()); }
    void ToDisableWinPanel();
    void ToStopRoutines() { StopAllRoutines(); }

private:
    void OnDisabled() override { StopAllRoutines(); }
    engine::Routine Play(Steps steps);
};

}  // namespace swarmline
