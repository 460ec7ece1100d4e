#pragma once
// The device's in-app store as the game uses it: connect, ask for products, buy one, confirm a paid order,
// and list what the player owns; and the store's in-app review flow. Every answer arrives on the main
// thread, after the call that caused it has returned.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class ProductType { Consumable, NonConsumable, Subscription };
const char* ProductTypeName(ProductType type);

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::NonConsumable;
};

struct StoreProduct {
    std::string id;
    std::string storeSpecificId;
    ProductType type = ProductType::NonConsumable;
    std::string isoCurrencyCode;  ///< Such as "USD".
    double localizedPrice = 0;    ///< In that currency.
    std::string title;
};

/// One order: its cart (product ids), the store's transaction id and receipt text.
struct StoreOrder {
    std::string transactionId;
    std::vector<std::string> cart;
    std::string receipt;
};

/// What the store tells its one listener. Unset members are not told.
struct StoreListener {
    std::function<void(const std::vector<StoreProduct>&)> productsFetched;
    std::function<void(const std::string& reason)> productsFetchFailed;
    std::function<void(const StoreOrder&)> purchasePending;  ///< Paid, awaiting the confirmation.
    std::function<void(const std::optional<StoreProduct>&, PurchaseFailureReason, const std::string& details)>
        purchaseFailed;
    std::function<void(const std::string& message)> storeDisconnected;
    /// Confirmed orders, then orders still awaiting their confirmation.
    std::function<void(const std::vector<StoreOrder>& confirmed, const std::vector<StoreOrder>& pending)>
        purchasesFetched;
    std::function<void(const std::string& reason, const std::string& message)> purchasesFetchFailed;
};

class IPurchaseStore {
public:
    virtual ~IPurchaseStore() = default;
    virtual void SetListener(StoreListener listener) = 0;
    /// Connects; `done` gets an empty text on success, else the error.
    virtual void Connect(std::function<void(const std::string& error)> done) = 0;
    virtual void FetchProducts(const std::vector<ProductDefinition>& products) = 0;
    virtual void FetchPurchases() = 0;
    /// A product the store answered with, or none.
    virtual std::optional<StoreProduct> GetProductById(const std::string& id) const = 0;
    /// Starts a purchase; false when the store refused to start it (nothing more is told then).
    virtual bool PurchaseProduct(const std::string& id, std::string& error) = 0;
    virtual void ConfirmPurchase(const StoreOrder& order) = 0;
    /// Restores earlier transactions where the store has such a call: result and message.
    virtual void RestoreTransactions(std::function<void(bool, const std::string&)> done) = 0;
    /// The platform's name as the store reports it ("Android", "IPhonePlayer", "OSXPlayer", "LinuxPlayer").
    virtual std::string PlatformName() const = 0;
};

/// The store's in-app review: ask for the info first, launch the flow with it once.
class IReviewFlow {
public:
    virtual ~IReviewFlow() = default;
    /// `done` tells whether the info came; a failed request gives none.
    virtual void RequestReviewInfo(std::function<void(bool ok)> done) = 0;
    /// `done` tells whether the flow ran to its end without an error.
    virtual void LaunchReviewFlow(std::function<void(bool ok)> done) = 0;
};

/// The process's store and review flow; none until the composition root sets them.
IPurchaseStore* PurchaseStore();
void SetPurchaseStore(IPurchaseStore* store);
IReviewFlow* ReviewFlow();
void SetReviewFlow(IReviewFlow* flow);

}  // namespace platform
