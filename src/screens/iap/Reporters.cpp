/*
 * Logs a purchase from its start to its outcome and sends an attribution event when a rewarded ad
 * was watched to the end. The purchase reporter hears starts for as long as it lives, but success
 * and failure only between a start and the first outcome. The start builds the parameters and
 * keeps them; the outcome adds receipt or error data to them and logs them. The ad reporter waits
 * in a routine until the SDK is initialized, because it takes its services from the SDK's locator.
 */
#include "screens/iap/Reporters.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "foundation/analytics/EventsAnalytics.h"
#include "platform/Files.h"
#include "sdk/core/ServiceLocator.h"
#include "sdk/core/Velkora.h"
#include "sdk/core/ads/AdvertisingManager.h"

namespace swarmline {
namespace {

// Gives an empty string for a missing key, a value that is no string, or a document that is no
// object. The contains test has to come before the index: on a const json, operator[] with an
// absent key is undefined behaviour.
std::string MemberText(const nlohmann::json& doc, const char* key) {
    if (!doc.is_object() || !doc.contains(key) || !doc[key].is_string()) return {};
    return doc[key].get<std::string>();
}

}  // namespace

// ---- IapEventsReporter ----

const std::string& IapEventsReporter::GooglePlayAppPublicKey() {
    // The store listing's key is app configuration, read once from the shipped "iap.json".
    static const std::string key = [] {
        std::optional<std::string> text = platform::ReadTextFile(platform::AssetFolder() / "iap.json");
        // The false argument makes malformed text come back as a discarded value instead of an
        // exception. A missing file and a malformed one then end alike, with an empty key and a
        // single warning, since a static's initializer runs once.
        nlohmann::json doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
        if (doc.is_discarded()) doc = nlohmann::json();
        std::string value = MemberText(doc, "googlePlayAppPublicKey");
        if (value.empty()) engine::Log::Warn("IapEventsReporter: iap.json has no store public key");
        return value;
    }();
    return key;
}

velkora::PurchaseAnalyticsParams IapEventsReporter::Params(const platform::StoreProduct& product) {
    return velkora::PurchaseAnalyticsParams(ShowTrigger, IapStore, PurchaseType, "main", product.id, NoAdsName,
                                            product.isoCurrencyCode, static_cast<float>(product.localizedPrice),
                                            NoAdsPriceUsd);
}

// The payload member is a string that holds JSON again, hence two parses:
// {"Payload":"{\"json\":\"A\",\"signature\":\"B\"}"} gives json "A" and signature "B". Both
// outputs are cleared first, so an early return never leaves the caller's old text in them.
void IapEventsReporter::ReadReceipt(const std::string& receipt, std::string& signature, std::string& json) {
    signature.clear();
    json.clear();
    nlohmann::json doc = nlohmann::json::parse(receipt, nullptr, false);
    if (doc.is_discarded()) return;
    const std::string payloadText = MemberText(doc, PayloadKey);
    if (payloadText.empty()) return;
    nlohmann::json payload = nlohmann::json::parse(payloadText, nullptr, false);
    if (payload.is_discarded()) return;
    signature = MemberText(payload, SignatureKey);
    json = MemberText(payload, JsonKey);
}

void IapEventsReporter::OnStart() { IAPShop::PurchaseStarted().Add(this, &IapEventsReporter::OnPurchaseStarted); }

void IapEventsReporter::OnDestroyed() {
    IAPShop::PurchaseStarted().Remove(this, &IapEventsReporter::OnPurchaseStarted);
    Follow(false);
}

// Outcomes are heard only while a started purchase is open, so a grant that the shop raises
// without a start is not logged as a sale.
void IapEventsReporter::Follow(bool on) {
    // Remove first, so a second start never follows one purchase twice.
    IAPShop::PurchaseSuccess().Remove(this, &IapEventsReporter::OnPurchaseSuccess);
    IAPShop::PurchaseFailed().Remove(this, &IapEventsReporter::OnPurchaseFailed);
    if (!on) return;
    IAPShop::PurchaseSuccess().Add(this, &IapEventsReporter::OnPurchaseSuccess);
    IAPShop::PurchaseFailed().Add(this, &IapEventsReporter::OnPurchaseFailed);
}

void IapEventsReporter::OnPurchaseStarted(const platform::StoreProduct& product) {
    Follow(true);
    _purchaseParams = Params(product);
    velkora::PurchaseEvents::LogPurchaseInit(*_purchaseParams);
}

void IapEventsReporter::OnPurchaseSuccess(const platform::StoreProduct& product, bool alreadyBought,
                                          const platform::StoreOrder& order) {
    Follow(false);
    // A product that was owned before is no new sale: nothing is logged and the paid total stays
    // as it is.
    if (alreadyBought) return;
    velkora::Dictionary parameters;
    parameters.Set("id_in_app", product.id);
    analytics::EventsAnalytics::LogEvent("Purchase", parameters);
    std::string signature, json;
    ReadReceipt(order.receipt, signature, json);
    velkora::PurchaseAnalyticsParams p = _purchaseParams ? *_purchaseParams : Params(product);
    p.WithTransactionData(order.transactionId, platform::ProductTypeName(product.type), order.receipt, false,
                          GooglePlayAppPublicKey(), signature, json);
    velkora::PurchaseEvents::LogPurchaseSuccess(p);
    // The total grows by the fixed dollar price, whatever currency the player paid in; the
    // localized price travels only in the parameters.
    analytics::AnalyticsGlobalParams::AddPaidTotal(NoAdsPriceUsd);
    _purchaseParams.reset();
}

void IapEventsReporter::OnPurchaseFailed(const IAPShop::Product& product, platform::PurchaseFailureReason reason) {
    Follow(false);
    // Without stored parameters they are rebuilt from the product; with neither there is nothing
    // to describe, so nothing is logged.
    if (!_purchaseParams) {
        if (!product) return;
        _purchaseParams = Params(*product);
    }
    _purchaseParams->WithError(platform::PurchaseFailureReasonName(reason));
    velkora::PurchaseEvents::LogPurchaseError(*_purchaseParams);
    _purchaseParams.reset();
}

// ---- AfRewardEventsReporter ----

void AfRewardEventsReporter::OnStart() { StartRoutine(Subscribe()); }

engine::Routine AfRewardEventsReporter::Subscribe() {
    while (!velkora::Velkora::IsInitialized()) co_await engine::NextFrame{};
    for (auto& service : velkora::Velkora::ServiceLocator().ResolveAll<velkora::IAnalytics>())
        if (service && service->ServiceName() == velkora::AnalyticsServiceNames::AppsFlyer) _analytics = service;
    _events = velkora::Velkora::ServiceLocator().Resolve<velkora::IAdvertisingManagerEvents>();
    if (_events) _events->AdFullyWatched().Add(this, &AfRewardEventsReporter::OnFullyWatched);
}

void AfRewardEventsReporter::OnDestroyed() {
    // Still null when the object goes before Subscribe has resolved it; then there is no listener
    // to remove.
    if (_events) _events->AdFullyWatched().Remove(this, &AfRewardEventsReporter::OnFullyWatched);
}

void AfRewardEventsReporter::OnFullyWatched(const velkora::AdActionParams& p) {
    // Every fully watched rewarded show counts, also one that another ad type stood in for.
    if (!_analytics) return;
    _parameters.Set(AF_REWARD, p.ShowInLifetimeCount);
    _analytics->SendEvent("af_ad_reward", _parameters, std::nullopt, false);
}

}  // namespace swarmline
