/*
 * Turns store and purchase reports into named events with a property dictionary and passes them to
 * analytics vendors. A call on the PurchaseEvents facade goes to the bound service, which repeats
 * it for the vendor reporters; the reporter base applies its filter, fills the dictionary and
 * calls SendEvent. Successful purchases get their running number in the service, before the
 * fan-out, so that all vendors report the same one. Parameter problems are logged, but the event
 * is still sent without the missing value.
 */
#include "sdk/analytics/PurchaseEvents.h"

#include <fmt/core.h>

#include "engine/core/ProcessState.h"
#include "sdk/analytics/Categories.h"
#include "sdk/analytics/Performance.h"
#include "sdk/core/DataSaver.h"
#include "sdk/core/ValueUtility.h"
#include "sdk/core/Velkora.h"

namespace velkora {

// The first seven arguments share one type, so a swapped pair compiles without warning; keep
// callers in this order. Prices become text here, and the reporters send them as text.
PurchaseAnalyticsParams::PurchaseAnalyticsParams(std::string showTrigger, std::string iapStore,
                                                 std::string purchaseType, std::string placement, std::string productId,
                                                 std::string productName, std::string currencyCode,
                                                 float localizedPrice, float realPrice)
    : ShowTrigger(std::move(showTrigger)),
      IapStore(std::move(iapStore)),
      PurchaseType(std::move(purchaseType)),
      Placement(std::move(placement)),
      ProductId(std::move(productId)),
      Name(std::move(productName)),
      CurrencyCode(std::move(currencyCode)),
      LocalizedPrice(ValueUtility::ToStringInvariant(localizedPrice, 2, true)),
      RealPrice(ValueUtility::ToStringInvariant(realPrice, 2, true)) {}

// Of these values, the success and error events below read only TransactionId; the rest are just
// stored with the purchase.
PurchaseAnalyticsParams& PurchaseAnalyticsParams::WithTransactionData(std::string transactionId,
                                                                      std::string productType, std::string receipt,
                                                                      bool isSandbox, std::string publicKey,
                                                                      std::string signature, std::string purchaseJson) {
    TransactionId = std::move(transactionId);
    ProductType = std::move(productType);
    Receipt = std::move(receipt);
    IsSandbox = isSandbox;
    GooglePlayAppPublicKey = std::move(publicKey);
    AndroidPurchaseSignature = std::move(signature);
    AndroidPurchaseJson = std::move(purchaseJson);
    return *this;
}

// Null constants are replaced by the default names, so later code uses _constants without a check.
// The analytics pointer has no such fallback and must not be null, as Send dereferences it.
AbstractInAppPurchasesAnalytics::AbstractInAppPurchasesAnalytics(
    std::shared_ptr<IAnalytics> analytics, std::shared_ptr<IPurchasesAnalyticsConstants> constants)
    : _analytics(std::move(analytics)),
      _constants(constants ? std::move(constants) : std::make_shared<PurchasesAnalyticsConstants>()) {}

// Without a filter everything passes. With a mask value of 3 (click and success), 3 & 4 is 0 and
// failures are held back. Store and offer shows do not ask this method.
bool AbstractInAppPurchasesAnalytics::CanSendEvent(PurchaseEventsMask eventType) const {
    return !_controlMask || (int(*_controlMask) & int(eventType));
}

namespace {
/// Adds a value that is present; a missing required one logs the error.
void Put(Dictionary& d, std::string_view name, std::optional<Value> v, bool required) {
    // Absent, null and empty text all count as missing. A number 0 is a present value and is sent.
    bool missing = !v || v->IsNull() || (v->IsString() && v->AsString().empty());
    if (missing) {
        if (required)
            Velkora::Logger().LogError(fmt::format("Parameter {} was empty. It cannot be null or empty.", name));
        return;
    }
    d.Set(name, std::move(*v));
}
std::optional<Value> Text(const std::string& s) { return Value(s); }
template <class T>
std::optional<Value> Opt(const std::optional<T>& v) {
    return v ? std::optional<Value>(Value(*v)) : std::nullopt;
}
}  // namespace

// Adds the parameters shared by the offer, click, success and error events. The last argument of
// Put tells whether a missing value is an error or is silently left out.
void AbstractInAppPurchasesAnalytics::AddPurchaseEventBaseProperties(Dictionary& d,
                                                                     const PurchaseAnalyticsParams& p) const {
    const auto& c = *_constants;
    Put(d, c.ProductIdParameterName(), Text(p.ProductId), true);
    Put(d, c.PlacementParameterName(), Text(p.Placement), true);
    Put(d, c.CurrencyCodeParameterName(), Text(p.CurrencyCode), true);
    Put(d, c.LocalizedPriceParameterName(), Text(p.LocalizedPrice), true);
    Put(d, c.RealPriceParameterName(), Text(p.RealPrice), true);
    Put(d, c.IapStoreParameterName(), Text(p.IapStore), true);
    Put(d, c.NameParameterName(), Text(p.Name), false);
    Put(d, c.CategoryParameterName(), Text(p.Category), false);
    Put(d, c.ShowTriggerParameterName(), Text(p.ShowTrigger), true);
    Put(d, c.ShowTypeParameterName(), Text(p.ShowType), false);
    Put(d, c.RewardsParameterName(), p.Rewards ? std::optional<Value>(Value(*p.Rewards)) : std::nullopt, false);
    // -1 means no time limit is known and is treated like an unset value; 0 seconds is still sent.
    Put(d, c.TimeLeftParameterName(),
        p.TimeLeftSeconds && *p.TimeLeftSeconds != -1 ? Opt(p.TimeLeftSeconds) : std::nullopt, false);
    Put(d, c.DiscountParameterName(), Opt(p.Discount), false);
    // Set directly, since both answers are meaningful: the parameter is present in each of these
    // events as 1 or 0.
    d.Set(c.IsSubscription(), p.IsSubscription ? 1 : 0);
    // The period is required only for subscriptions. One built by WithSubscriptionInfo() without
    // days logs an error here, while a one-time purchase stays silent.
    Put(d, c.SubscriptionExpirationPeriod(), Opt(p.SubscriptionExpirePeriod), p.IsSubscription);
}

// Custom parameters are resolved for this vendor's service name, so the same object can yield
// different values per vendor. The pointer is used only during the call and may be null.
void AbstractInAppPurchasesAnalytics::Send(std::string_view eventName, Dictionary properties, Custom c) {
    std::optional<Dictionary> resolved;
    if (c) {
        Dictionary r;
        c->ResolveFor(_analytics->ServiceName(), r);
        // An empty result is passed on as no custom parameters at all, not as an empty dictionary.
        if (!r.Empty()) resolved = std::move(r);
    }
    _analytics->SendEvent(eventName, std::move(properties), std::move(resolved), false);
}

void AbstractInAppPurchasesAnalytics::AddFpsData(Dictionary& properties) {
    if (!ShouldSendFpsData()) return;
    // Resolved at first use and then kept. While no service is bound the lookup is repeated at the
    // next event, so the binding may come later than this reporter.
    if (!_performanceAnalyticsService)
        _performanceAnalyticsService = Velkora::ServiceLocator().Resolve<IPerformanceAnalyticsService>();
    if (_performanceAnalyticsService) _performanceAnalyticsService->AddPerformanceDataToEventProperties(properties);
}

void AbstractInAppPurchasesAnalytics::LogStoreShow(std::string_view showTrigger, Custom c) {
    Dictionary d;
    // Set without Put, so the check for empty text does not apply to this event.
    d.Set(_constants->ShowTriggerParameterName(), std::string(showTrigger));
    AddFpsData(d);
    Send(_constants->StoreShowEventName(), std::move(d), c);
}

void AbstractInAppPurchasesAnalytics::LogOfferShow(const PurchaseAnalyticsParams& p, Custom c) {
    Dictionary d;
    AddPurchaseEventBaseProperties(d, p);
    // Comes after the base properties because the performance service keeps keys that are already
    // present; purchase values therefore win over measured ones.
    AddFpsData(d);
    Send(_constants->OfferShowEventName(), std::move(d), c);
}

void AbstractInAppPurchasesAnalytics::LogPurchaseInit(const PurchaseAnalyticsParams& p, Custom c) {
    if (!CanSendEvent(PurchaseEventsMask::PurchaseClick)) return;
    Dictionary d;
    AddPurchaseEventBaseProperties(d, p);
    Send(_constants->PurchaseInitEventName(), std::move(d), c);
}

void AbstractInAppPurchasesAnalytics::LogPurchaseSuccess(const PurchaseAnalyticsParams& p, Custom c) {
    if (!CanSendEvent(PurchaseEventsMask::PurchaseSuccess)) return;
    Dictionary d;
    AddPurchaseEventBaseProperties(d, p);
    Put(d, _constants->TransactionIdParameterName(), Text(p.TransactionId), true);
    Put(d, _constants->PurchaseTypeParameterName(), Text(p.PurchaseType), true);
    // The number comes from InAppPurchasesAnalyticsService. A reporter called directly with
    // parameters that lack it logs an error.
    Put(d, _constants->IapNumberParameterName(), Opt(p.IapNumber), true);
    Send(_constants->PurchaseSucceedEventName(), std::move(d), c);
}

void AbstractInAppPurchasesAnalytics::LogPurchaseError(const PurchaseAnalyticsParams& p, Custom c) {
    if (!CanSendEvent(PurchaseEventsMask::PurchaseFailed)) return;
    Dictionary d;
    AddPurchaseEventBaseProperties(d, p);
    // Optional here, unlike in the success event: a failed purchase without a transaction id is
    // not logged as an error.
    Put(d, _constants->TransactionIdParameterName(), Text(p.TransactionId), false);
    Put(d, _constants->PurchaseTypeParameterName(), Text(p.PurchaseType), true);
    Put(d, _constants->ErrorTextParameterName(), Text(p.ErrorMessage), true);
    Send(_constants->PurchaseErrorEventName(), std::move(d), c);
}

// ---- service ----

namespace {
IServiceLocator& L() { return Velkora::ServiceLocator(); }
}  // namespace

void InAppPurchasesAnalyticsService::LogStoreShow(std::string_view t, Custom c) {
    ForEachVendor<IInAppPurchasesAnalytics>(L(), [&](IInAppPurchasesAnalytics& v) { v.LogStoreShow(t, c); });
}
void InAppPurchasesAnalyticsService::LogOfferShow(const PurchaseAnalyticsParams& p, Custom c) {
    ForEachVendor<IInAppPurchasesAnalytics>(L(), [&](IInAppPurchasesAnalytics& v) { v.LogOfferShow(p, c); });
}
void InAppPurchasesAnalyticsService::LogPurchaseInit(const PurchaseAnalyticsParams& p, Custom c) {
    ForEachVendor<IInAppPurchasesAnalytics>(L(), [&](IInAppPurchasesAnalytics& v) { v.LogPurchaseInit(p, c); });
}
void InAppPurchasesAnalyticsService::LogPurchaseError(const PurchaseAnalyticsParams& p, Custom c) {
    ForEachVendor<IInAppPurchasesAnalytics>(L(), [&](IInAppPurchasesAnalytics& v) { v.LogPurchaseError(p, c); });
}

void InAppPurchasesAnalyticsService::LogPurchaseSuccess(const PurchaseAnalyticsParams& p, Custom c) {
    std::shared_ptr<IDataSaver> saver = L().Resolve<IDataSaver>();
    // Falls back to the preferences saver so that numbering works without a bound saver.
    if (!saver) saver = std::make_shared<PrefsDataSaver>();
    int n = saver->GetInt(kSuccessCountKey, 0) + 1;
    // Stored before the vendors are called, so the count advances even if no vendor is there or
    // their filters drop the event. With nothing stored yet the first success gets 1, the next 2.
    saver->SetInt(kSuccessCountKey, n, true);
    // The caller's object is const, so the number goes into a copy and replaces any IapNumber the
    // caller had set.
    PurchaseAnalyticsParams numbered = p;
    numbered.IapNumber = n;
    ForEachVendor<IInAppPurchasesAnalytics>(L(),
                                            [&](IInAppPurchasesAnalytics& v) { v.LogPurchaseSuccess(numbered, c); });
}

// ---- facade ----

namespace {
// Caches the service once it is found; a failed lookup is not cached and is tried again at the
// next call. The static initializer registers the reset handler once, which drops the pointer at
// process reset so that the next call resolves afresh.
std::shared_ptr<IInAppPurchasesAnalyticsService> Service() {
    static std::shared_ptr<IInAppPurchasesAnalyticsService> service;
    [[maybe_unused]] static const bool reset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { service.reset(); });
    if (!service) service = L().Resolve<IInAppPurchasesAnalyticsService>();
    return service;
}
}  // namespace

void PurchaseEvents::LogStoreShow(std::string_view t, Custom c) {
    if (auto s = Service()) s->LogStoreShow(t, c);
}
void PurchaseEvents::LogOfferShow(const PurchaseAnalyticsParams& p, Custom c) {
    if (auto s = Service()) s->LogOfferShow(p, c);
}
void PurchaseEvents::LogPurchaseInit(const PurchaseAnalyticsParams& p, Custom c) {
    if (auto s = Service()) s->LogPurchaseInit(p, c);
}
void PurchaseEvents::LogPurchaseSuccess(const PurchaseAnalyticsParams& p, Custom c) {
    if (auto s = Service()) s->LogPurchaseSuccess(p, c);
}
void PurchaseEvents::LogPurchaseError(const PurchaseAnalyticsParams& p, Custom c) {
    if (auto s = Service()) s->LogPurchaseError(p, c);
}

void PurchaseEvents::SetPaidTotal(float paidTotal) {
    // Cached and dropped at process reset in the same way as the pointer in Service().
    static std::shared_ptr<IAnalyticsGlobalParametersRegistry> registry;
    [[maybe_unused]] static const bool reset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { registry.reset(); });
    if (!registry) registry = L().Resolve<IAnalyticsGlobalParametersRegistry>();
    if (!registry) return;
    registry->Set(AnalyticsConstants::GlobalParameters::PAID_TOTAL, paidTotal, AnalyticsServicesMask::Minimal);
}

}  // namespace velkora
