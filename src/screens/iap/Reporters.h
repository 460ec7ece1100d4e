#pragma once
// The purchase reports of the no-ads product and the attribution service's reward event. Both live with
// the object that carries them and stop listening when it goes.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "screens/iap/IAPShop.h"
#include "sdk/analytics/PurchaseEvents.h"
#include "sdk/core/Value.h"

namespace velkora {
class IAnalytics;
struct AdActionParams;
class IAdvertisingManagerEvents;
}  // namespace velkora

namespace swarmline {

/// Follows each purchase the player starts: start, success with the store's transaction data, or failure.
class IapEventsReporter : public engine::Component {
public:
    static constexpr const char* kTypeName = "IapEventsReporter";
    /// The app's store public key goes with every reported purchase; it is app configuration.
    static const std::string& GooglePlayAppPublicKey();
    static constexpr const char* NoAdsName = "NoAds";
    static constexpr const char* PayloadKey = "Payload";
    static constexpr const char* SignatureKey = "signature";
    static constexpr const char* JsonKey = "json";
    static constexpr float NoAdsPriceUsd = 2.99f;
    static constexpr const char* ShowTrigger = "store_click";
    static constexpr const char* PurchaseType = "client";
    static constexpr const char* IapStore = "google_play";

    /// The purchase parameters of a product.
    static velkora::PurchaseAnalyticsParams Params(const platform::StoreProduct& product);
    /// The signature and the purchase record inside a receipt's payload; empty when absent or unreadable.
    static void ReadReceipt(const std::string& receipt, std::string& signature, std::string& json);

private:
    void OnStart() override;
    void OnDestroyed() override;
    void OnPurchaseStarted(const platform::StoreProduct& product);
    void OnPurchaseSuccess(const platform::StoreProduct& product, bool alreadyBought,
                           const platform::StoreOrder& order);
    void OnPurchaseFailed(const IAPShop::Product& product, platform::PurchaseFailureReason reason);
    void Follow(bool on);

    std::optional<velkora::PurchaseAnalyticsParams> _purchaseParams;
};

/// Sends "af_ad_reward" each time a rewarded ad was watched to the end, with the device's lifetime count.
class AfRewardEventsReporter : public engine::Component {
public:
    static constexpr const char* kTypeName = "AfRewardEventsReporter";
    static constexpr const char* AF_REWARD = "af_reward";

private:
    void OnStart() override;
    void OnDestroyed() override;
    engine::Routine Subscribe();
    void OnFullyWatched(const velkora::AdActionParams& p);

    std::shared_ptr<velkora::IAnalytics> _analytics;
    std::shared_ptr<velkora::IAdvertisingManagerEvents> _events;
    velkora::Dictionary _parameters;
};

}  // namespace swarmline
