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

    BoostOfferInfo() = default;
    BoostOfferInfo(bool canShowBoost, bool isBossBoost) : CanShowBoost(canShowBoost), IsBossBoost(isBossBoost) {}
    /// Takes the decision for the next attempt after a won or a lost level; defined with the boost offer
    /// (screens/boost), which only the leaving screens build it through.
    explicit BoostOfferInfo(bool wonPreviously);
};

/// The boost offer's process-wide state, shared by its panel, the decision, the level set-up and the
/// crowd's bonus show. It crosses the level scene's reload that a taken boost causes.
struct BoostOfferState {
    static inline int _attemptsRemainToUnlock = 0;  ///< Runs left before the offer may show again.
    static inline int BonusMobs = 0;                ///< Extra humans of the taken boost; 0 after the next start tap.
    /// From the taken boost until "BOOST_HUMANS_OCCURED": the crowd leaves the bonus humans to that event.
    static inline bool InProcess = false;
    [[maybe_unused]] static inline const bool kReset = engine::OnProcessReset(engine::ResetStage::AfterObjects, [] {
        _attemptsRemainToUnlock = 0;
        BonusMobs = 0;
        InProcess = false;
    });
};

}  // namespace swarmline
