#pragma once
// Whether the next attempt opens with the boost offer instead of the start strip, decided when a level is
// left. Rests on the remote switches, the stored counters, the no-ads purchase and whether a rewarded
// video can be shown.
#include "foundation/types/Rewards.h"
#include "sdk/core/RemoteData.h"

namespace swarmline {

/// The game's remote switches for the boost offer; filled by the SDK's remote configuration by field name.
class RemoteConfigGame : public velkora::AbstractRemoteData<RemoteConfigGame> {
public:
    static constexpr std::string_view kTypeName = "RemoteConfigGame";
    static constexpr bool kIsPermanent = false;
    static const velkora::FieldTable<RemoteConfigGame>& Fields();

    bool BoostShow = false;     ///< The offer may be shown at all.
    bool BoostFirstAd = false;  ///< Even the first boost costs a video.
    int BoostAmount = 20;       ///< Base number of extra humans.

    /// The bound record, else one with the defaults.
    static const RemoteConfigGame& Current();
};

/// The process-wide counters the offer's panel and the decision share.
struct BoostOfferState {
    static int& AttemptsRemainToUnlock();  ///< Runs left before the offer may show again; starts at 0.
};

/// Whether an offer of that variant may be shown now.
bool CanShowBoostPanel(bool beforeBoss);
/// The decision sent with "TAP_TO_NEXT" (won) or "TAP_TO_RESTART" (lost).
BoostOfferInfo MakeBoostOfferInfo(bool wonPreviously);

}  // namespace swarmline
