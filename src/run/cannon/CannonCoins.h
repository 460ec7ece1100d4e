#pragma once
// The coin deltas of the cannon finale, for the finale's own coin counter. Header-only, so that the run's
// finale and the screens' counter share it without depending on each other.
#include "engine/core/Callback.h"

namespace swarmline {

inline engine::Event<float>& CannonUpgradeCoin() {
    static engine::Event<float> e;
    return e;
}

}  // namespace swarmline
