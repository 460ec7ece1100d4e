/*
 * Decides whether the boost offer may open and whether it is the boss kind, from remote switches
 * and saved counters. BoostOfferInfo picks the case after a win or a loss and asks
 * CanShowBoostPanel, which reads the switches through RemoteConfigGame::Current.
 */
#include "screens/boost/BoostOfferDecision.h"

#include "engine/core/ProcessState.h"
#include "foundation/ads/VideoAdvertisingAdapter.h"
#include "foundation/saves/Saves.h"
#include "screens/boost/BoostOfferPanel.h"
#include "sdk/core/ServiceLocator.h"
#include "sdk/core/Velkora.h"
#include "sdk/services/remote_config/RemoteConfigModule.h"

namespace swarmline {

const velkora::FieldTable<RemoteConfigGame>& RemoteConfigGame::Fields() {
    static const velkora::FieldTable<RemoteConfigGame> table{
        velkora::RemoteField("BoostShow", &RemoteConfigGame::BoostShow),
        velkora::RemoteField("BoostFirstAd", &RemoteConfigGame::BoostFirstAd),
        velkora::RemoteField("BoostAmount", &RemoteConfigGame::BoostAmount),
    };
    return table;
}

void RemoteConfigGame::RegisterRemoteType() { velkora::RemoteDataTypes::AddKnownType<RemoteConfigGame>(); }

const RemoteConfigGame& RemoteConfigGame::Current() {
    static const RemoteConfigGame defaults;
    auto bound = velkora::Velkora::ServiceLocator().Resolve<RemoteConfigGame>();
    if (!bound) return defaults;
    static std::shared_ptr<RemoteConfigGame> kept;
    [[maybe_unused]] static const bool reset25 =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { kept.reset(); });
    // Holding the shared pointer here keeps the returned reference valid after `bound` goes out of
    // scope.
    kept = bound;
    return kept->GetInstance();
}

bool BoostOfferPanel::CanShowBoostPanel(bool beforeBoss) {
    const RemoteConfigGame& remote = RemoteConfigGame::Current();
    if (Saves::PurchaseNoAds().Value() > 0) return false;
    if (!remote.BoostShow) return false;
    if (beforeBoss && Saves::LevelCompleteSum().Value() < 8) return false;
    if (_attemptsRemainToUnlock > 0) return false;
    // Only a free first boost skips this check; otherwise the offer needs a rewarded video that is
    // available.
    if (Saves::BoostsMadeCount().Value() > 0 || remote.BoostFirstAd)
        return VideoAdvertisingAdapter::IsRewardedVideoAvailable(beforeBoss ? "boost_offer_boss" : "boost_offer_lose");
    return true;
}

BoostOfferInfo::BoostOfferInfo(bool wonPreviously) {
    IsBossBoost = false;
    if (wonPreviously) {
        // With 8 levels done, next is 9, a multiple of 3, so a boss offer is possible. With 5
        // done, next is 6 and IsBossBoost is true, but fewer than 8 completed levels keep
        // CanShowBoost false.
        const int next = Saves::LevelCompleteSum().Value() + 1;
        IsBossBoost = next % 3 == 0;
        CanShowBoost = next % 3 == 0 && BoostOfferPanel::CanShowBoostPanel(true);
    } else {
        CanShowBoost = BoostOfferPanel::CanShowBoostPanel(false);
    }
}

}  // namespace swarmline
