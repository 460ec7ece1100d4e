#pragma once
// Removes its object a fixed time after it starts: the lifetime of one-shot effects.
#include "engine/core/Component.h"

namespace swarmline {

class DestroyAfter : public engine::Component {
public:
    static constexpr const char* kTypeName = "DestroyAfter";
    float _seconds = 1;  ///< Scaled seconds.

private:
    void OnStart() override { StartRoutine(Wait()); }
    engine::Routine Wait();
};

}  // namespace swarmline
