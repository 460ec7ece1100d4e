#pragma once
// The desktop's in-app store and review flow: an honest local sandbox that reaches no store. A purchase
// opens a dialog marked as a sandbox, where the player buys, pays later, has the card declined or cancels.
// Orders are kept in `sandbox_store/orders.json` in the data folder, like a store account that outlives
// a reinstall, so fetching the purchases restores what was bought. What is on screen is read by a thin view.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Purchases.h"

namespace platform {

class SandboxStore final : public IPurchaseStore, public IReviewFlow {
public:
    struct CatalogueEntry {
        ProductDefinition definition;
        std::string title;
        double price = 0;
        std::string currency = "USD";
    };
    /// The player's answers in the purchase dialog.
    enum class Choice { Buy, PayLater, Decline, Cancel };

    SandboxStore(std::filesystem::path ordersFile, std::vector<CatalogueEntry> catalogue);

    void SetListener(StoreListener listener) override { _listener = std::move(listener); }
    void Connect(std::function<void(const std::string&)> done) override;
    void FetchProducts(const std::vector<ProductDefinition>& products) override;
    void FetchPurchases() override;
    std::optional<StoreProduct> GetProductById(const std::string& id) const override;
    bool PurchaseProduct(const std::string& id, std::string& error) override;
    void ConfirmPurchase(const StoreOrder& order) override;
    void RestoreTransactions(std::function<void(bool, const std::string&)> done) override;
    std::string PlatformName() const override { return "LinuxPlayer"; }

    void RequestReviewInfo(std::function<void(bool)> done) override;
    void LaunchReviewFlow(std::function<void(bool)> done) override;

    /// The open purchase dialog's product, or none.
    const std::optional<StoreProduct>& DialogProduct() const { return _dialog; }
    void Choose(Choice choice);
    bool ReviewShowing() const { return static_cast<bool>(_reviewDone); }
    /// The player's answer in the review dialog; the flow ends either way.
    void AnswerReview(bool rated);
    int ReviewsGiven() const { return _reviewsGiven; }

    struct Order {
        StoreOrder order;
        enum class State { Deferred, Pending, Confirmed } state = State::Pending;
    };
    const std::vector<Order>& Orders() const { return _orders; }

private:
    StoreProduct Product(const CatalogueEntry& e) const;
    void Load();
    void Save() const;
    /// Runs at the start of the next frame, unless the store has gone meanwhile.
    void Later(std::function<void(SandboxStore&)> fn);

    std::filesystem::path _file;
    std::vector<CatalogueEntry> _catalogue;
    std::vector<StoreProduct> _fetched;
    std::vector<Order> _orders;
    StoreListener _listener;
    bool _connected = false;
    std::optional<StoreProduct> _dialog;
    std::function<void(bool)> _reviewDone;
    int _reviewsGiven = 0;
    int _nextOrder = 1;
    std::shared_ptr<SandboxStore*> _self = std::make_shared<SandboxStore*>(this);
};

}  // namespace platform
