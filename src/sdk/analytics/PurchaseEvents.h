/*
 * Holds the data of one purchase or offer and the chain of classes that reports it. Game code
 * builds a PurchaseAnalyticsParams, adds optional parts through the chained With methods and
 * passes it to PurchaseEvents. The facade, the service behind it and the vendor reporters offer
 * the same five calls, so a report keeps its shape on the way down. A vendor derives from
 * AbstractInAppPurchasesAnalytics and can change event or parameter names, filter events or turn
 * on performance data without rewriting the calls.
 */
#pragma once
// Store and purchase reports: the game's facade PurchaseEvents, the purchase category service that
// numbers successful purchases across runs, and the vendor reporter base with its fixed parameter set.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/analytics/AnalyticsTypes.h"

namespace velkora {

// A forward declaration is enough for the shared_ptr member; the source file includes the full
// type where it calls it.
class IPerformanceAnalyticsService;

/// One purchase or offer. Prices are kept as invariant texts with two decimals.
struct PurchaseAnalyticsParams {
    // Empty text means not set. The reporter base leaves such a parameter out and logs an error if
    // it is a required one.
    std::string ShowTrigger, IapStore, PurchaseType, Placement, ProductId, Name, Category, CurrencyCode;
    // Filled from the float arguments by the constructor; there is no With method for them.
    std::string LocalizedPrice, RealPrice;
    std::string TransactionId, ProductType, Receipt;
    bool IsSandbox = false;
    std::string GooglePlayAppPublicKey, AndroidPurchaseSignature, AndroidPurchaseJson;
    std::string ErrorMessage;
    bool IsSubscription = false;
    std::optional<int> SubscriptionExpirePeriod;  ///< Days.
    // Unset leaves the parameter out; a set dictionary is sent as a nested value.
    std::optional<Dictionary> Rewards;
    std::string ShowType;
    // The reporter base treats -1 like an unset value, so callers may pass it for an offer without
    // a limit.
    std::optional<int> TimeLeftSeconds;
    std::optional<float> Discount;
    std::optional<int> IapNumber;  ///< Assigned by the purchase service on success.

    PurchaseAnalyticsParams(std::string showTrigger, std::string iapStore, std::string purchaseType,
                            std::string placement, std::string productId, std::string productName,
                            std::string currencyCode, float localizedPrice, float realPrice);
    // The comma expression assigns first and then yields *this, so calls can be chained. The
    // reference points to the same object: after chaining on a temporary, copy the result instead
    // of keeping a reference to it.
    PurchaseAnalyticsParams& WithName(std::string name) { return Name = std::move(name), *this; }
    PurchaseAnalyticsParams& WithCategory(std::string c) { return Category = std::move(c), *this; }
    PurchaseAnalyticsParams& WithTransactionData(std::string transactionId, std::string productType,
                                                 std::string receipt, bool isSandbox, std::string publicKey,
                                                 std::string signature, std::string purchaseJson);
    PurchaseAnalyticsParams& WithError(std::string message) { return ErrorMessage = std::move(message), *this; }
    // Replaces any period set before: a call without an argument clears it but still marks the
    // purchase as a subscription.
    PurchaseAnalyticsParams& WithSubscriptionInfo(std::optional<int> expirationDays = std::nullopt) {
        IsSubscription = true;
        SubscriptionExpirePeriod = expirationDays;
        return *this;
    }
    PurchaseAnalyticsParams& WithRewards(const Dictionary& rewards) { return Rewards = rewards, *this; }
    PurchaseAnalyticsParams& WithShowType(std::string t) { return ShowType = std::move(t), *this; }
    PurchaseAnalyticsParams& WithTimeLeft(int seconds) { return TimeLeftSeconds = seconds, *this; }
    PurchaseAnalyticsParams& WithDiscount(float d) { return Discount = d, *this; }
};

// Supplies event and parameter names through virtual methods, so a vendor can rename one by
// overriding just that method. The results are views that own nothing; an override must return
// text that outlives the call, such as a literal.
class IPurchasesAnalyticsConstants {
public:
    virtual ~IPurchasesAnalyticsConstants() = default;
    virtual std::string_view StoreShowEventName() const { return "iap_open_store"; }
    virtual std::string_view OfferShowEventName() const { return "iap_buy_show"; }
    virtual std::string_view PurchaseInitEventName() const { return "iap_buy_click"; }
    virtual std::string_view PurchaseSucceedEventName() const { return "iap_buy_ok"; }
    virtual std::string_view PurchaseErrorEventName() const { return "iap_buy_error"; }
    virtual std::string_view ProductIdParameterName() const { return "sku"; }
    virtual std::string_view PlacementParameterName() const { return "placement"; }
    virtual std::string_view CurrencyCodeParameterName() const { return "cur"; }
    // Carries LocalizedPrice, in the currency named by "cur"; "amt_usd" below carries RealPrice.
    virtual std::string_view LocalizedPriceParameterName() const { return "amt_cur"; }
    virtual std::string_view RealPriceParameterName() const { return "amt_usd"; }
    virtual std::string_view ErrorTextParameterName() const { return "error_text"; }
    virtual std::string_view TransactionIdParameterName() const { return "tr_id"; }
    virtual std::string_view RewardsParameterName() const { return "iap_rewards"; }
    virtual std::string_view IapNumberParameterName() const { return "iap_number"; }
    virtual std::string_view ShowTypeParameterName() const { return "iap_show_type"; }
    virtual std::string_view ShowTriggerParameterName() const { return "iap_show_trigger"; }
    virtual std::string_view TimeLeftParameterName() const { return "iap_time_left"; }
    virtual std::string_view DiscountParameterName() const { return "iap_discount"; }
    virtual std::string_view IapStoreParameterName() const { return "iap_store"; }
    virtual std::string_view CategoryParameterName() const { return "iap_category"; }
    virtual std::string_view NameParameterName() const { return "iap_name"; }
    virtual std::string_view PurchaseTypeParameterName() const { return "iap_purchase_type"; }
    // Returns the parameter's name, not a flag; the flag itself is in PurchaseAnalyticsParams.
    virtual std::string_view IsSubscription() const { return "is_subscription"; }
    virtual std::string_view SubscriptionExpirationPeriod() const { return "subscription_period"; }
};
// The default names, used when a reporter is built without constants of its own. The two members
// here are static, so unlike the inherited names they cannot be overridden.
class PurchasesAnalyticsConstants : public IPurchasesAnalyticsConstants {
public:
    static constexpr std::string_view OfferTypeParameterName = "type_offer";
    static constexpr std::string_view OfferNameParameterName = "offer_name";
};

/// Flags.
enum class PurchaseEventsMask { PurchaseClick = 1, PurchaseSuccess = 2, PurchaseFailed = 4 };

// Implemented by the vendor reporters and, through a derived interface, by the service that calls
// them. The custom parameters may be null, which the facade passes by default.
class IInAppPurchasesAnalytics {
public:
    virtual ~IInAppPurchasesAnalytics() = default;
    using Custom = const AnalyticsEventCustomParameters*;
    virtual void LogStoreShow(std::string_view showTrigger, Custom c) = 0;
    virtual void LogOfferShow(const PurchaseAnalyticsParams& p, Custom c) = 0;
    virtual void LogPurchaseInit(const PurchaseAnalyticsParams& p, Custom c) = 0;
    virtual void LogPurchaseSuccess(const PurchaseAnalyticsParams& p, Custom c) = 0;
    virtual void LogPurchaseError(const PurchaseAnalyticsParams& p, Custom c) = 0;
};

// Builds the events for one vendor. Click, success and error reports pass through the filter;
// store and offer shows skip it but can carry performance data.
class AbstractInAppPurchasesAnalytics : public IInAppPurchasesAnalytics {
public:
    explicit AbstractInAppPurchasesAnalytics(std::shared_ptr<IAnalytics> analytics,
                                             std::shared_ptr<IPurchasesAnalyticsConstants> constants = nullptr);
    void LogStoreShow(std::string_view showTrigger, Custom c) override;
    void LogOfferShow(const PurchaseAnalyticsParams& p, Custom c) override;
    void LogPurchaseInit(const PurchaseAnalyticsParams& p, Custom c) override;
    void LogPurchaseSuccess(const PurchaseAnalyticsParams& p, Custom c) override;
    void LogPurchaseError(const PurchaseAnalyticsParams& p, Custom c) override;

    // Replaces the earlier filter instead of adding to it. The flags combine by value: 1 + 2 + 4 =
    // 7 lets all three kinds through, and 0 blocks them.
    void SetFilter(PurchaseEventsMask eventsMask) { _controlMask = eventsMask; }
    bool CanSendEvent(PurchaseEventsMask eventType) const;

protected:
    // Off unless a vendor overrides it. Attaching the data resets the counters, so when two
    // reporters share one performance service, the second finds them just cleared by the first.
    virtual bool ShouldSendFpsData() const { return false; }
    void AddPurchaseEventBaseProperties(Dictionary& properties, const PurchaseAnalyticsParams& p) const;
    void Send(std::string_view eventName, Dictionary properties, Custom c);
    void AddFpsData(Dictionary& properties);

    std::shared_ptr<IAnalytics> _analytics;
    std::shared_ptr<IPurchasesAnalyticsConstants> _constants;
    // No value means no filter, which differs from a stored mask of 0.
    std::optional<PurchaseEventsMask> _controlMask;
    // Empty until the first event that wants performance data; AddFpsData fills it.
    std::shared_ptr<IPerformanceAnalyticsService> _performanceAnalyticsService;
};

// Adds no methods. The separate type lets the facade resolve the service while the service itself
// looks up vendors by the base interface, so the two lookups stay apart.
class IInAppPurchasesAnalyticsService : public IInAppPurchasesAnalytics {};

/// Numbers successful purchases across runs ("Velkora.IapPurchaseSuccessCount").
class InAppPurchasesAnalyticsService final : public IInAppPurchasesAnalyticsService {
public:
    static constexpr std::string_view kTypeName = "InAppPurchasesAnalyticsService";
    // The count is stored under this key; changing the text would start the numbering again from
    // 1.
    static constexpr std::string_view kSuccessCountKey = "Velkora.IapPurchaseSuccessCount";
    void LogStoreShow(std::string_view showTrigger, Custom c) override;
    void LogOfferShow(const PurchaseAnalyticsParams& p, Custom c) override;
    void LogPurchaseInit(const PurchaseAnalyticsParams& p, Custom c) override;
    void LogPurchaseSuccess(const PurchaseAnalyticsParams& p, Custom c) override;
    void LogPurchaseError(const PurchaseAnalyticsParams& p, Custom c) override;
};

/// The game's static facade; while no purchase service is bound a call does nothing.
class PurchaseEvents {
public:
    using Custom = const AnalyticsEventCustomParameters*;
    // The custom parameters are handed down as a plain pointer, so the object must live until the
    // call returns.
    static void LogStoreShow(std::string_view showTrigger, Custom c = nullptr);
    static void LogOfferShow(const PurchaseAnalyticsParams& p, Custom c = nullptr);
    static void LogPurchaseInit(const PurchaseAnalyticsParams& p, Custom c = nullptr);
    static void LogPurchaseSuccess(const PurchaseAnalyticsParams& p, Custom c = nullptr);
    static void LogPurchaseError(const PurchaseAnalyticsParams& p, Custom c = nullptr);
    /// Sets "paid_total" for the Minimal vendors; nothing without a registry.
    static void SetPaidTotal(float paidTotal);
};

}  // namespace velkora
