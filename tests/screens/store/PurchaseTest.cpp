/*
 * Drives the shop's purchase flow against two test stores and checks what reaches the saved no-ads
 * value, the purchase events and the store's order list. The fixture subscribes counters to the
 * shop's static events; Connect() then builds a sandbox store over an orders path that outlives
 * one connection, so calling it again replays an app restart. Where a test must hand orders to the
 * shop directly, a scripted store takes its place and the test calls the listener itself. The
 * receipt test at the end needs no store and feeds strings straight to the reporter.
 */
#include <filesystem>

#include "StoreHarness.h"
#include "platform/desktop/store/SandboxStore.h"
#include "screens/iap/IAPShop.h"
#include "screens/iap/Reporters.h"

namespace screenstest {
namespace {

using platform::SandboxStore;
using swarmline::IAPShop;
using swarmline::Saves;

class PurchaseTest : public StoreTest {
protected:
    // The path stays the same for the whole test, so each Connect() in it opens the same orders.
    std::filesystem::path orders;
    // The platform holds a raw pointer to this store, so the fixture keeps it alive until after
    // TearDown() has cleared that pointer.
    std::unique_ptr<SandboxStore> store;
    int granted = 0, failed = 0, started = 0;
    bool lastAlready = false;
    platform::PurchaseFailureReason lastReason = platform::PurchaseFailureReason::Unknown;

    void SetUp() override {
        StoreTest::SetUp();
        // The test's own name goes into the path, so two tests of this fixture never share orders.
        // The temp directory can outlive a run, hence the remove() below: a leftover order would
        // show up as an owned product.
        orders = std::filesystem::path(::testing::TempDir()) /
                 (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-orders.json");
        std::filesystem::remove(orders);
        // The handlers are added before Connect() calls ResetConnection(), and the tests still
        // count events afterwards, so the reset has to leave these subscriptions in place.
        IAPShop::PurchaseStarted().Add(engine::Callback<const platform::StoreProduct&>::Free(
            this, [this](const platform::StoreProduct&) { ++started; }));
        IAPShop::PurchaseSuccess().Add(
            engine::Callback<const platform::StoreProduct&, bool, const platform::StoreOrder&>::Free(
                this, [this](const platform::StoreProduct&, bool already, const platform::StoreOrder&) {
                    ++granted;
                    lastAlready = already;
                }));
        IAPShop::PurchaseFailed().Add(engine::Callback<const IAPShop::Product&, platform::PurchaseFailureReason>::Free(
            this, [this](const IAPShop::Product&, platform::PurchaseFailureReason r) {
                ++failed;
                lastReason = r;
            }));
    }
    void TearDown() override {
        // The connection goes first and the global pointer second, both while the store still
        // exists; the fixture's members are destroyed only after TearDown() returns.
        IAPShop::ResetConnection();
        platform::SetPurchaseStore(nullptr);
        StoreTest::TearDown();
    }
    /// A store on the orders file and a shop connected to it, as a fresh start of the app makes them.
    IAPShop& Connect() {
        // Must precede the assignment to `store` further down, which destroys the store of an
        // earlier Connect() in the same test.
        IAPShop::ResetConnection();
        SandboxStore::CatalogueEntry noAds;
        noAds.definition = {IAPShop::ID_NO_ADS, platform::ProductType::NonConsumable};
        noAds.title = "Remove ads";
        noAds.price = 2.99;
        std::vector<SandboxStore::CatalogueEntry> catalogue;
        catalogue.push_back(std::move(noAds));
        store = std::make_unique<SandboxStore>(orders, std::move(catalogue));
        platform::SetPurchaseStore(store.get());
        engine::GameObject& o = engine::GameObject::Create("Shop");
        auto& shop = o.Add<IAPShop>();
        // At most ten frames are spent waiting, so a connection that never completes ends in the
        // failed check below and not in a hang. That check is an EXPECT because ASSERT macros need
        // a function returning void.
        for (int i = 0; i < 10 && !IAPShop::IsInitializedFull(); ++i) Frame();
        Frame();
        EXPECT_TRUE(IAPShop::IsInitializedFull());
        return shop;
    }
};

TEST_F(PurchaseTest, BuyingGrantsNoAdsAndConfirmsTheOrder) {
    IAPShop& shop = Connect();
    shop.PurchaseButtonClick(IAPShop::ID_NO_ADS);
    // No frame runs between the click and this check, so the dialog has to open within the click.
    // The ASSERT guards the dereference on the next line.
    ASSERT_TRUE(store->DialogProduct());
    EXPECT_DOUBLE_EQ(store->DialogProduct()->localizedPrice, 2.99);
    shop.PurchaseButtonClick(IAPShop::ID_NO_ADS);  // refused while the first awaits its answer
    EXPECT_EQ(started, 1);
    store->Choose(SandboxStore::Choice::Buy);
    Frame();
    EXPECT_EQ(Saves::PurchaseNoAds().Value(), 1);
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(lastAlready);
    EXPECT_FALSE(shop.PurchaseInProgress());
    // One order for two clicks: the refused second click must leave no trace in the store either.
    ASSERT_EQ(store->Orders().size(), 1u);
    EXPECT_EQ(store->Orders()[0].state, SandboxStore::Order::State::Confirmed);
}

TEST_F(PurchaseTest, ACancelledOrDeclinedPurchaseGrantsNothing) {
    IAPShop& shop = Connect();
    for (auto [choice, reason] :
         {std::pair{SandboxStore::Choice::Cancel, platform::PurchaseFailureReason::UserCancelled},
          {SandboxStore::Choice::Decline, platform::PurchaseFailureReason::PaymentDeclined}}) {
        // Both rounds use the same shop, so the second also proves that a cancelled purchase does
        // not block the next one.
        shop.PurchaseButtonClick(IAPShop::ID_NO_ADS);
        store->Choose(choice);
        Frame();
        EXPECT_EQ(lastReason, reason);
        EXPECT_FALSE(shop.PurchaseInProgress());
    }
    EXPECT_EQ(failed, 2);
    EXPECT_EQ(Saves::PurchaseNoAds().Value(), 0);
    EXPECT_TRUE(store->Orders().empty());
}

TEST_F(PurchaseTest, APurchaseTheStoreRefusesToStartIsNoLongerInProgress) {
    IAPShop& shop = Connect();
    std::string error;
    // The test buys from the store directly, behind the shop's back. The shop therefore sees no
    // purchase of its own in progress, and its click gets as far as the store's refusal.
    ASSERT_TRUE(store->PurchaseProduct(IAPShop::ID_NO_ADS, error));  // another purchase holds the store
    int answers = 0;
    // Successes add 100 and refusals 1, so a single number tells count and kind: the expected 1 is
    // exactly one refusal, while a refusal plus a success would give 101.
    shop.CallBackPurchase.Add(engine::Callback<bool, const IAPShop::Product&>::Free(
        &answers, [&answers](bool ok, const IAPShop::Product&) { answers += ok ? 100 : 1; }));
    shop.PurchaseButtonClick(IAPShop::ID_NO_ADS);
    // Still no frame since the click: a refusal to start has to be reported before
    // PurchaseButtonClick() returns.
    EXPECT_FALSE(shop.PurchaseInProgress());
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(failed, 1);
}

TEST_F(PurchaseTest, TheOwnedProductComesBackAfterAReinstallAndALaterPaymentAtTheNextStart) {
    {
        IAPShop& shop = Connect();
        shop.PurchaseButtonClick(IAPShop::ID_NO_ADS);
        store->Choose(SandboxStore::Choice::PayLater);  // nothing is told now
        Frame();
        EXPECT_EQ(Saves::PurchaseNoAds().Value(), 0);
        // The old shop is destroyed and a frame run before the next Connect(), so two shops never
        // answer the same store. The block ends the life of the `shop` reference along with it.
        engine::GameObject::Destroy(shop.gameObject());
        Frame();
    }
    // The next start lists the order, now paid, and grants it without a message or an event.
    IAPShop& second = Connect();
    EXPECT_EQ(Saves::PurchaseNoAds().Value(), 1);
    EXPECT_EQ(granted, 0);
    // A reinstall: the stored values are gone, the store's account is not.
    platform::MemoryPreferences fresh;
    platform::SetPrefs(&fresh);
    // Values already loaded would survive the swap of preferences, so they are read again; the
    // ASSERT below makes sure the grant is really gone before the store is asked to bring it back.
    Saves::Reload();
    ASSERT_EQ(Saves::PurchaseNoAds().Value(), 0);
    engine::GameObject::Destroy(second.gameObject());
    Frame();
    Connect();
    EXPECT_EQ(Saves::PurchaseNoAds().Value(), 1);
    // `fresh` is a local, so the global pointer has to return to the fixture's preferences before
    // this body ends.
    platform::SetPrefs(&prefs);
}

// A store that tells exactly what the test makes it tell.
class ScriptedStore final : public platform::IPurchaseStore {
public:
    // Public so that a test can fire the callbacks at a moment of its choosing.
    platform::StoreListener listener;
    int confirmed = 0;
    void SetListener(platform::StoreListener l) override { listener = std::move(l); }
    void Connect(std::function<void(const std::string&)> done) override { done(""); }
    void FetchProducts(const std::vector<platform::ProductDefinition>&) override {
        // Ignores the requested list and reports the no-ads product, within the call itself.
        listener.productsFetched({*GetProductById(IAPShop::ID_NO_ADS)});
    }
    // Gives no answer about earlier purchases; the test using this store checks IsInitialized(),
    // not IsInitializedFull() as Connect() does.
    void FetchPurchases() override {}
    std::optional<platform::StoreProduct> GetProductById(const std::string& id) const override {
        return platform::StoreProduct{.id = id, .storeSpecificId = id};
    }
    bool PurchaseProduct(const std::string&, std::string&) override { return true; }
    void ConfirmPurchase(const platform::StoreOrder&) override { ++confirmed; }
    void RestoreTransactions(std::function<void(bool, const std::string&)>) override {}
    std::string PlatformName() const override { return "Android"; }
};

TEST_F(PurchaseTest, AnOrderWithAnEmptyCartOrAnotherProductIsConfirmedButNotGranted) {
    ScriptedStore scripted;
    platform::SetPurchaseStore(&scripted);
    IAPShop::ResetConnection();
    IAPShop& shop = engine::GameObject::Create("Shop").Add<IAPShop>();
    Frame();
    ASSERT_TRUE(IAPShop::IsInitialized());
    int refused = 0;
    shop.CallBackPurchase.Add(engine::Callback<bool, const IAPShop::Product&>::Free(
        &refused, [&refused](bool ok, const IAPShop::Product&) { refused += ok ? 0 : 1; }));
    // The second field lists the ordered products: none in T1, an unknown one in T2. Both must
    // still be confirmed although nothing is granted.
    scripted.listener.purchasePending({"T1", {}, "{}"});
    scripted.listener.purchasePending({"T2", {"com.other.coins"}, "{}"});
    EXPECT_EQ(Saves::PurchaseNoAds().Value(), 0);
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(scripted.confirmed, 2);
    // A repeated order of an owned product is granted again and says so.
    scripted.listener.purchasePending({"T3", {IAPShop::ID_NO_ADS}, "{}"});
    scripted.listener.purchasePending({"T3", {IAPShop::ID_NO_ADS}, "{}"});
    // The counter covers both deliveries of T3, while lastAlready keeps only the flag of the
    // second.
    EXPECT_EQ(granted, 2);
    EXPECT_TRUE(lastAlready);
    // The scripted store dies at the end of this body, before TearDown() runs, so the connection
    // is dropped here.
    IAPShop::ResetConnection();
}

TEST(IapEventsReporter, TheReceiptsSignatureAndPurchaseRecordAreReadFromItsPayload) {
    struct Case {
        std::string receipt, signature, json;
    };
    // The first receipt nests JSON three deep: Payload is a string holding an object, whose json
    // field is again a string holding an object. Two rounds of unescaping turn the triple
    // backslashes into the plain record expected.
    const Case cases[] = {
        {R"({"Store":"GooglePlay","Payload":"{\"json\":\"{\\\"orderId\\\":\\\"A1\\\"}\",\"signature\":\"c2ln\"}"})",
         "c2ln", R"({"orderId":"A1"})"},
        {R"({"Store":"GooglePlay"})", "", ""},
        {R"({"Payload":"not json"})", "", ""},
        {"not json at all", "", ""},
    };
    for (const Case& c : cases) {
        // Starting from "x" proves that ReadReceipt() empties both outputs when it finds nothing;
        // outputs left untouched would fail the last three cases.
        std::string signature = "x", json = "x";
        swarmline::IapEventsReporter::ReadReceipt(c.receipt, signature, json);
        EXPECT_EQ(signature, c.signature) << c.receipt;
        EXPECT_EQ(json, c.json) << c.receipt;
    }
    EXPECT_EQ(swarmline::IapEventsReporter::GooglePlayAppPublicKey().size(), 392u);
}

}  // namespace
}  // namespace screenstest
