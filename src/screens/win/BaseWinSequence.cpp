#include "screens/win/BaseWinSequence.h"

#include "engine/core/GameObject.h"
#include "foundation/sequences/BaseSequence.h"

namespace swarmline {

void BaseWinSequence::ToDisableWinPanel() {
    for (auto& o : _objectsToDisable)
        if (o) o->SetActive(false);
}

engine::Routine BaseWinSequence::Play(Steps steps) {
    if (!steps) co_return;
    // The list is taken once, as it was when the routine started.
    const std::vector<std::shared_ptr<ISequence>> list = *steps;
    for (const auto& step : list) {
        if (!step) continue;
        step->Init();
        engine::RoutineHandle running = StartRoutine(step->Do());
        co_await engine::WaitFor{running};
    }
}

}  // namespace swarmline
