/*
 * Holds the process's store and review flow as plain pointers and turns the two purchase enums
 * into fixed texts. The setters just replace a pointer and the getters hand it out. A caller has
 * to be ready for null, both before the first set and after a process reset.
 */
#include "platform/Purchases.h"

#include "engine/core/ProcessState.h"

namespace platform {
namespace {
IPurchaseStore* gStore = nullptr;
IReviewFlow* gReview = nullptr;
[[maybe_unused]] const bool kReset = engine::OnProcessReset(engine::ResetStage::AfterObjects, [] {
    gStore = nullptr;
    gReview = nullptr;
});
}  // namespace

// With no default case the compiler can warn when an enumerator is added without a name; the
// return after the switch covers a value cast from outside the enum.
const char* ProductTypeName(ProductType type) {
    switch (type) {
        case ProductType::Consumable:
            return "Consumable";
        case ProductType::NonConsumable:
            return "NonConsumable";
        case ProductType::Subscription:
            return "Subscription";
    }
    return "NonConsumable";
}

const char* PurchaseFailureReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            return "Unknown";
    }
    return "Unknown";
}

IPurchaseStore* PurchaseStore() { return gStore; }
// The pointer is not owned here: whoever set it has to set null or another store before destroying
// this one.
void SetPurchaseStore(IPurchaseStore* store) { gStore = store; }
IReviewFlow* ReviewFlow() { return gReview; }
void SetReviewFlow(IReviewFlow* flow) { gReview = flow; }

}  // namespace platform
