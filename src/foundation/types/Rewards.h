#pragma once
// Small records that cross between the run, the screens and the game flow.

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

}  // namespace swarmline
