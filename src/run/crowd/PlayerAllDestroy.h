#pragma once
// The player's whole-crowd-destroyed handler: one physics step after the last figure is gone it announces
// "ALL_HUMAN_IN_CROWD_PALYER_DESTROY" (once, however often it is started), then removes the crowd.
#include "foundation/flow/LevelBases.h"

namespace swarmline {

class PlayerAllDestroy : public BaseAllDestroy {
public:
    static constexpr const char* kTypeName = "PlayerAllDestroy";

protected:
    engine::Routine DelayAllDestroy() override;

private:
    bool _didEvent = false;
};

}  // namespace swarmline
