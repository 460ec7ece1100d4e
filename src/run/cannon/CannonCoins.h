#pragma once
// The coin deltas of the cannon finale, for the finale's own coin counter. Header-only, so that the run's
// finale and the screens' counter share it without depending on each other.
#include "engine/core/Callback.h"

#include "engine/core/ProcessState.h"

namespace swarmline {

inline engine::Event<float>& CannonUpgradeCoin() {
    static engine::Event<float> e;
    [[maybe_unused]] static const bool reset8 =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { e.Clear(); });
    return e;
}

}  // namespace swarmline
