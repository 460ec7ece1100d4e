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

    /// The record that the SDK's service locator resolves (its `GetInstance`), else one with the defaults.
    static const RemoteConfigGame& Current();
    /// Makes the record known to the SDK's remote configuration, which fills it by field name; called at
    /// start-up before the SDK initialises (without it the offer keeps its defaults and never shows).
    static void RegisterRemoteType();
};

}  // namespace swarmline
