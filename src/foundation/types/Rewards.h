#pragma once
// Small records that cross between the run, the screens and the game flow.
#include "engine/core/ProcessState.h"

namespace swarmline {

/// Told by an extra-reward button after it has paid: the nearest implementer above the button.
class IRewardCallback {
public:
    virtual ~IRewardCallback() = default;
    virtual void Reward() = 0;
};

/// The leaving panel's decision on the boost offer, carried across the level scene's reload as the
/// payload of "TAP_TO_NEXT" or "TAP_TO_RESTART".
struct BoostOfferInfo {
    bool CanShowBoost = false;
    bool IsBossBoost = false;
};

/// The boost offer's process-wide state, shared by its panel, the decision, the level set-up and the
/// crowd's bonus show. It crosses the level scene's reload that a taken boost causes.
struct BoostOfferState {
    static inline int AttemptsRemainToUnlock = 0;  ///< Runs left before the offer may show again.
    static inline int BonusMobs = 0;               ///< Extra humans of the taken boost; 0 after the next start tap.
    /// From the taken boost until "BOOST_HUMANS_OCCURED": the crowd leaves the bonus humans to that event.
    static inline bool InProcess = false;
    [[maybe_unused]] static inline const bool kReset = engine::OnProcessReset(engine::ResetStage::AfterObjects, [] {
        AttemptsRemainToUnlock = 0;
        BonusMobs = 0;
        InProcess = false;
    });
};

}  // namespace swarmline
