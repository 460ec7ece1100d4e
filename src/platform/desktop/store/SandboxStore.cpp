/*
 * Plays a store with a list of orders kept in a JSON file. Connect, then FetchProducts, then
 * PurchaseProduct is the needed order: a purchase finds only fetched products. PurchaseProduct
 * merely opens _dialog; Choose closes it and either reports a failure or records an order, which
 * stays unconfirmed until ConfirmPurchase. Answers go through Later, so callbacks run from the
 * engine's queue and not inside the call that asked. A change to an order is saved before a
 * listener hears of it.
 */
#include "platform/desktop/store/SandboxStore.h"

#include <fmt/core.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/Files.h"

namespace platform {
namespace {

const char* StateName(SandboxStore::Order::State s) {
    switch (s) {
        case SandboxStore::Order::State::Deferred:
            return "deferred";
        case SandboxStore::Order::State::Pending:
            return "pending";
        case SandboxStore::Order::State::Confirmed:
            return "confirmed";
    }
    return "pending";
}

// The receipt in the shape a phone's store gives: the purchase record and its signature inside "Payload".
std::string Receipt(const std::string& transactionId, const std::string& productId) {
    // Payload is a string that holds JSON, and its "json" is again such a string, so a reader has
    // to parse three times to reach productId.
    nlohmann::ordered_json purchase{{"orderId", transactionId}, {"productId", productId}, {"purchaseState", 0}};
    nlohmann::ordered_json payload{{"json", purchase.dump()}, {"signature", ""}};
    nlohmann::ordered_json receipt{{"Store", "Sandbox"}, {"TransactionID", transactionId}, {"Payload", payload.dump()}};
    return receipt.dump();
}

}  // namespace

SandboxStore::SandboxStore(std::filesystem::path ordersFile, std::vector<CatalogueEntry> catalogue)
    : _file(std::move(ordersFile)), _catalogue(std::move(catalogue)) {
    Load();
}

void SandboxStore::Later(std::function<void(SandboxStore&)> fn) {
    // The weak pointer keeps a queued call from touching a store that has gone: with _self
    // released, lock fails and fn is dropped.
    engine::Engine::Post([weak = std::weak_ptr<SandboxStore*>(_self), fn = std::move(fn)] {
        if (auto self = weak.lock()) fn(**self);
    });
}

void SandboxStore::Load() {
    _orders.clear();
    std::optional<std::string> text = ReadTextFile(_file);
    if (!text) return;
    nlohmann::json doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_array()) {
        engine::Log::Warn("Sandbox store: {} is not a list of orders; starting with none", _file.string());
        return;
    }
    for (const auto& o : doc) {
        if (!o.is_object() || !o.contains("transactionId") || !o["transactionId"].is_string() || !o.contains("cart") ||
            !o["cart"].is_array())
            continue;
        Order order;
        order.order.transactionId = o["transactionId"].get<std::string>();
        for (const auto& id : o["cart"])
            if (id.is_string()) order.order.cart.push_back(id.get<std::string>());
        const std::string state = o.value("state", std::string("pending"));
        // A missing or unknown state counts as pending, so such an order is handed out again for
        // confirmation rather than taken as done.
        order.state = state == "confirmed"  ? Order::State::Confirmed
                      : state == "deferred" ? Order::State::Deferred
                                            : Order::State::Pending;
        // The file holds no receipt (see Save); it is rebuilt from the id and the first product in
        // the cart.
        order.order.receipt = Receipt(order.order.transactionId, order.order.cart.empty() ? "" : order.order.cart[0]);
        _orders.push_back(std::move(order));
        ++_nextOrder;
    }
}

void SandboxStore::Save() const {
    nlohmann::ordered_json doc = nlohmann::ordered_json::array();
    for (const Order& o : _orders)
        doc.push_back(
            {{"transactionId", o.order.transactionId}, {"cart", o.order.cart}, {"state", StateName(o.state)}});
    std::error_code ec;
    std::filesystem::create_directories(_file.parent_path(), ec);
    WriteFileAtomic(_file, doc.dump(2));
}

StoreProduct SandboxStore::Product(const CatalogueEntry& e) const {
    return {e.definition.id, "sandbox." + e.definition.id, e.definition.type, e.currency, e.price, e.title};
}

void SandboxStore::Connect(std::function<void(const std::string&)> done) {
    Later([done = std::move(done)](SandboxStore& s) {
        s._connected = true;
        if (done) done("");
    });
}

void SandboxStore::FetchProducts(const std::vector<ProductDefinition>& products) {
    Later([products](SandboxStore& s) {
        if (!s._connected) {
            if (s._listener.productsFetchFailed) s._listener.productsFetchFailed("PurchasingUnavailable");
            return;
        }
        // The result follows the order of the request, and ids the catalogue lacks are left out
        // without a word; only a wholly empty result is a failure. The old list is cleared
        // beforehand, so after that failure nothing can be bought.
        s._fetched.clear();
        for (const ProductDefinition& wanted : products)
            for (const CatalogueEntry& e : s._catalogue)
                if (e.definition.id == wanted.id) s._fetched.push_back(s.Product(e));
        if (s._fetched.empty()) {
            if (s._listener.productsFetchFailed) s._listener.productsFetchFailed("NoProductsAvailable");
            return;
        }
        if (s._listener.productsFetched) s._listener.productsFetched(s._fetched);
    });
}

void SandboxStore::FetchPurchases() {
    Later([](SandboxStore& s) {
        std::vector<StoreOrder> confirmed, pending;
        bool changed = false;
        for (Order& o : s._orders) {
            // A payment made later has gone through by the next look at the account.
            if (o.state == Order::State::Deferred) {
                // Changed before the sorting below, so the order is reported as pending in this
                // same fetch, and once saved it is not deferred again.
                o.state = Order::State::Pending;
                changed = true;
            }
            (o.state == Order::State::Confirmed ? confirmed : pending).push_back(o.order);
        }
        if (changed) s.Save();
        if (s._listener.purchasesFetched) s._listener.purchasesFetched(confirmed, pending);
    });
}

std::optional<StoreProduct> SandboxStore::GetProductById(const std::string& id) const {
    for (const StoreProduct& p : _fetched)
        if (p.id == id) return p;
    return std::nullopt;
}

// A true result means only that the dialog is open; the outcome comes later through Choose. error
// is written only when false is returned.
bool SandboxStore::PurchaseProduct(const std::string& id, std::string& error) {
    if (!_connected) {
        error = "the sandbox store is not connected";
        return false;
    }
    if (_dialog) {
        error = "a sandbox purchase is already open";
        return false;
    }
    std::optional<StoreProduct> product = GetProductById(id);
    if (!product) {
        error = "the sandbox store does not sell " + id;
        return false;
    }
    _dialog = product;
    return true;
}

void SandboxStore::Choose(Choice choice) {
    if (!_dialog) return;
    // Copied and cleared first, so that the dialog is closed on every path and a second Choose
    // does nothing.
    StoreProduct product = *_dialog;
    _dialog.reset();
    if (choice == Choice::Cancel || choice == Choice::Decline) {
        const auto reason =
            choice == Choice::Cancel ? PurchaseFailureReason::UserCancelled : PurchaseFailureReason::PaymentDeclined;
        Later([product, reason](SandboxStore& s) {
            if (s._listener.purchaseFailed)
                s._listener.purchaseFailed(product, reason,
                                           reason == PurchaseFailureReason::UserCancelled ? "The player cancelled."
                                                                                          : "The card was declined.");
        });
        return;
    }
    Order order;
    // Padded to four digits: a counter of 7 gives SANDBOX.0007, and 12345 is written in full.
    order.order.transactionId = fmt::format("SANDBOX.{:04}", _nextOrder++);
    order.order.cart = {product.id};
    order.order.receipt = Receipt(order.order.transactionId, product.id);
    order.state = choice == Choice::Buy ? Order::State::Pending : Order::State::Deferred;
    // Recorded and saved before the purchase is announced: if the game ends in between, the next
    // FetchPurchases still lists the order as pending.
    _orders.push_back(order);
    Save();
    // A later payment tells nothing now: the order shows up at the next fetch of the purchases.
    if (choice == Choice::Buy)
        Later([o = order.order](SandboxStore& s) {
            if (s._listener.purchasePending) s._listener.purchasePending(o);
        });
}

void SandboxStore::ConfirmPurchase(const StoreOrder& order) {
    // Matches by transaction id; an unknown or already confirmed one changes nothing and writes no
    // file.
    for (Order& o : _orders)
        if (o.order.transactionId == order.transactionId && o.state != Order::State::Confirmed) {
            o.state = Order::State::Confirmed;
            Save();
        }
}

void SandboxStore::RestoreTransactions(std::function<void(bool, const std::string&)> done) {
    Later([done = std::move(done)](SandboxStore& s) {
        bool any = false;
        // Pending and deferred orders do not count. Only the verdict is given here; the orders
        // themselves come from FetchPurchases.
        for (const Order& o : s._orders) any = any || o.state == Order::State::Confirmed;
        if (done) done(any, any ? "restored" : "nothing to restore");
    });
}

void SandboxStore::RequestReviewInfo(std::function<void(bool)> done) {
    Later([done = std::move(done)](SandboxStore&) {
        if (done) done(true);
    });
}

void SandboxStore::LaunchReviewFlow(std::function<void(bool)> done) {
    // A callback in _reviewDone marks a flow as open, so a second launch is refused with false and
    // the first goes on waiting for AnswerReview.
    if (_reviewDone) {
        if (done) Later([done = std::move(done)](SandboxStore&) { done(false); });
        return;
    }
    _reviewDone = std::move(done);
}

void SandboxStore::AnswerReview(bool rated) {
    if (!_reviewDone) return;
    if (rated) ++_reviewsGiven;
    auto done = std::move(_reviewDone);
    // A moved-from std::function has no specified content, so null is set by hand; otherwise the
    // flow might still look open.
    _reviewDone = nullptr;
    // The store never tells whether the player rated: the flow only ends.
    Later([done = std::move(done)](SandboxStore&) { done(true); });
}

}  // namespace platform
