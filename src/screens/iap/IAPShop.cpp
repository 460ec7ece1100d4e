/*
 * Sells and restores the no-ads product and keeps its ownership in Saves::PurchaseNoAds, which the
 * buttons here read to decide what to show. The first shop connects to the store, asks for the
 * product and then for earlier purchases; each step starts from the answer to the one before.
 * Store answers arrive in static handlers, which look up the live shop and still update the save
 * when there is none. Results go out through the static purchase events and the shop's own
 * callbacks. A popup due while another panel is open is noted in the saves instead.
 */
#include "screens/iap/IAPShop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/flow/GameManager.h"
#include "foundation/panels/DataProvider.h"
#include "foundation/panels/UI.h"
#include "foundation/saves/Saves.h"

namespace swarmline {
namespace {

// Holds the one live shop. Code that reads it through Instance() has to allow for null, since a
// store answer can come when no shop exists.
engine::Ref<IAPShop>& Current() {
    static engine::Ref<IAPShop> shop;
    return shop;
}

// The process's store connection: made once, it outlives every shop object.
platform::IPurchaseStore*& StoreController() {
    static platform::IPurchaseStore* store = nullptr;
    // The static initializer registers the reset once, on the first call, however often the
    // function runs.
    [[maybe_unused]] static const bool reset23 =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { store = nullptr; });
    return store;
}
bool& ProductsFetched() {
    static bool fetched = false;
    [[maybe_unused]] static const bool reset29 =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { fetched = false; });
    return fetched;
}

}  // namespace

// Returns false when there is no UI to carry the message; the text is then dropped, not queued.
bool ShowMessagePopup(const std::string& text) {
    UI* ui = UI::Instance();
    if (!ui) return false;
    ui->CreateSinglePanel(POPUP_MESSAGE, std::make_shared<DataProvider>(DataProvider{Payload(text)}));
    return true;
}

// ---- IAPShop ----

engine::Event<const platform::StoreProduct&>& IAPShop::PurchaseStarted() {
    static engine::Event<const platform::StoreProduct&> e;
    [[maybe_unused]] static const bool reset46 =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { e.Clear(); });
    return e;
}
engine::Event<const platform::StoreProduct&, bool, const platform::StoreOrder&>& IAPShop::PurchaseSuccess() {
    static engine::Event<const platform::StoreProduct&, bool, const platform::StoreOrder&> e;
    [[maybe_unused]] static const bool reset51 =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { e.Clear(); });
    return e;
}
engine::Event<const IAPShop::Product&, platform::PurchaseFailureReason>& IAPShop::PurchaseFailed() {
    static engine::Event<const Product&, platform::PurchaseFailureReason> e;
    [[maybe_unused]] static const bool reset56 =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { e.Clear(); });
    return e;
}

IAPShop* IAPShop::Instance() { return Current().Get(); }

// The connection is stored before the store has answered, so the pointer alone does not mean that
// products are known.
bool IAPShop::IsInitialized() { return StoreController() != nullptr && ProductsFetched(); }

bool IAPShop::IsInitializedFull() {
    // IsInitialized comes first because it proves the pointer is not null before it is followed.
    return IsInitialized() && StoreController()->GetProductById(ID_NO_ADS).has_value();
}

void IAPShop::ResetConnection() {
    // The handlers are taken off while the store can still be reached; once the pointer is
    // cleared, a late answer could otherwise mark a dropped connection as ready.
    if (StoreController()) StoreController()->SetListener({});
    StoreController() = nullptr;
    ProductsFetched() = false;
}

void IAPShop::OnStart() {
    // A second shop destroys its own object and leaves the first in place, so callbacks already
    // bound to the first stay valid.
    if (IAPShop* live = Current().Get(); live && live != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Current() = this;
    // The engine's own services need no start-up here; purchasing is set up once per process.
    if (!StoreController()) InitializePurchasing();
}

void IAPShop::OnDestroyed() {
    // A duplicate destroyed by OnStart also ends up here; the comparison keeps it from clearing
    // the slot of the live shop.
    if (Current().Get() == this) Current().Reset();
}

void IAPShop::InitializePurchasing() {
    if (StoreController() && ProductsFetched()) return;
    platform::IPurchaseStore* store = platform::PurchaseStore();
    if (!store) {
        engine::Log::Warn("IAPShop: no store on this device; purchasing is not initialized");
        if (IAPShop* shop = Instance()) shop->CallBackInitializeFailed.Invoke();
        return;
    }
    // Stored before Connect, because the connect callback reads it back. If ResetConnection runs
    // in between, the callback finds null and stops.
    StoreController() = store;
    platform::StoreListener l;
    l.productsFetched = &IAPShop::OnProductsFetched;
    l.productsFetchFailed = &IAPShop::OnProductsFetchFailed;
    l.purchasePending = &IAPShop::OnPurchasePending;
    l.purchaseFailed = &IAPShop::OnPurchaseFailed;
    l.storeDisconnected = &IAPShop::OnStoreDisconnected;
    l.purchasesFetched = &IAPShop::OnPurchasesFetched;
    l.purchasesFetchFailed = [](const std::string& reason, const std::string& message) {
        engine::Log::Info("OnPurchasesFetchFailed: {} {}", reason, message);
    };
    // Set before Connect, so that no answer can arrive without a handler.
    store->SetListener(std::move(l));
    store->Connect([](const std::string& error) {
        platform::IPurchaseStore* s = StoreController();
        if (!s) return;
        if (!error.empty()) {
            engine::Log::Warn("IAPShop: cannot connect to the store: {}", error);
            if (IAPShop* shop = Instance()) shop->CallBackInitializeFailed.Invoke();
            return;
        }
        // The answer leads to OnProductsFetched, or to OnProductsFetchFailed.
        s->FetchProducts({{ID_NO_ADS, platform::ProductType::NonConsumable}});
    });
}

void IAPShop::OnProductsFetched(const std::vector<platform::StoreProduct>&) {
    IAPShop* shop = Instance();
    // With this switch on, the fetched flag stays false, so IsInitialized remains false and
    // earlier purchases are not asked for.
    if (shop && shop->_disableInitStore) return;
    engine::Log::Info("OnInitialized");
    ProductsFetched() = true;
    if (platform::IPurchaseStore* s = StoreController()) s->FetchPurchases();
}

void IAPShop::OnProductsFetchFailed(const std::string& reason) {
    engine::Log::Info("OnInitializeFailed Error: {}", reason);
    if (IAPShop* shop = Instance()) shop->CallBackInitializeFailed.Invoke();
}

void IAPShop::OnStoreDisconnected(const std::string& message) {
    engine::Log::Info("OnStoreDisconnected: {}", message);
    // Losing the store after a completed start is only logged; before that it counts as a failed
    // start.
    if (!IsInitialized())
        if (IAPShop* shop = Instance()) shop->CallBackInitializeFailed.Invoke();
}

void IAPShop::OnPurchasesFetched(const std::vector<platform::StoreOrder>& confirmed,
                                 const std::vector<platform::StoreOrder>& pending) {
    // True as soon as one cart in the list contains the no-ads id; an empty list gives false.
    auto holds = [](const std::vector<platform::StoreOrder>& orders) {
        for (const auto& o : orders)
            for (const std::string& id : o.cart)
                if (id == ID_NO_ADS) return true;
        return false;
    };
    // Ownership already saved is not written again. This path changes the save without raising
    // PurchaseSuccess, so listeners to that event hear nothing of it.
    if ((holds(confirmed) || holds(pending)) && Saves::PurchaseNoAds().Value() != 1) {
        engine::Log::Info("OnPurchasesFetched: NoAds is owned, restoring");
        Saves::PurchaseNoAds().SetValue(1);
    }
}

void IAPShop::PurchaseButtonClick(const std::string& productID) {
    // One purchase runs at a time. This return and the two below send no callback, so ProductNoAds
    // leaves its waiting state through its own timeout.
    if (m_PurchaseInProgress) {
        engine::Log::Info("Please wait, purchase in progress");
        return;
    }
    platform::IPurchaseStore* store = StoreController();
    if (!store) {
        engine::Log::Error("Purchasing is not initialized");
        return;
    }
    std::optional<platform::StoreProduct> product = store->GetProductById(productID);
    if (!product) {
        engine::Log::Error("No product has id {}", productID);
        return;
    }
    PurchaseStarted().Invoke(*product);
    // Set before the store is called: the handlers clear the flag, and an answer given inside the
    // call would otherwise be overwritten and block later purchases.
    m_PurchaseInProgress = true;
    std::string error;
    if (!store->PurchaseProduct(productID, error)) {
        // The store will not answer a purchase it refused to start: no longer in progress.
        m_PurchaseInProgress = false;
        engine::Log::Warn("IAPShop: the purchase did not start: {}", error);
        PurchaseFailed().Invoke(product, platform::PurchaseFailureReason::PurchasingUnavailable);
        CallBackPurchase.Invoke(false, product);
    }
}

void IAPShop::OnPurchasePending(const platform::StoreOrder& order) {
    IAPShop* shop = Instance();
    // Cleared before the events go out, so a listener may begin another purchase from its handler.
    if (shop) shop->m_PurchaseInProgress = false;
    platform::IPurchaseStore* store = StoreController();
    Product product;
    if (!order.cart.empty()) {
        // The first cart entry decides the outcome. If the store does not know its id, a product
        // carrying just that id stands in, so the log and the callback can still name it.
        if (store) product = store->GetProductById(order.cart[0]);
        if (!product) product = platform::StoreProduct{.id = order.cart[0]};
    }
    if (product && product->id == ID_NO_ADS) {
        engine::Log::Info("ProcessPurchase: PASS. Product: '{}'", product->id);
        // Read before the save is set, or it would be true every time. Listeners use it to tell a
        // repeated order from a first one.
        const bool already = Saves::PurchaseNoAds().Value() == 1;
        Saves::PurchaseNoAds().SetValue(1);
        PurchaseSuccess().Invoke(*product, already, order);
        if (shop) shop->CallBackPurchase.Invoke(true, product);
    } else {
        // An empty cart is as unrecognised as another product: nothing is granted.
        engine::Log::Info("ProcessPurchase: FAIL. Unrecognized product: '{}'", product ? product->id : std::string());
        if (shop) shop->CallBackPurchase.Invoke(false, product);
    }
    // Confirmed last, after the save holds the ownership, so the store is not told the order is
    // done before it has taken effect.
    if (store) store->ConfirmPurchase(order);
}

void IAPShop::OnPurchaseFailed(const Product& product, platform::PurchaseFailureReason reason,
                               const std::string& details) {
    IAPShop* shop = Instance();
    // Runs before the events for the same reason as in OnPurchasePending. The product may be empty
    // here, which the log shows as an empty id.
    if (shop) shop->m_PurchaseInProgress = false;
    engine::Log::Info("OnPurchaseFailed: FAIL. Product: '{}', PurchaseFailureReason: {}, Details: {}",
                      product ? product->storeSpecificId : std::string(), platform::PurchaseFailureReasonName(reason),
                      details);
    PurchaseFailed().Invoke(product, reason);
    if (shop) shop->CallBackPurchase.Invoke(false, product);
}

void IAPShop::RestorePurchases() {
    platform::IPurchaseStore* store = StoreController();
    if (!IsInitialized() || !store) {
        engine::Log::Info("RestorePurchases FAIL. Not initialized.");
        return;
    }
    const std::string platformName = store->PlatformName();
    // Other platforms stop here without CallBackRestore, so a caller cannot count on an answer to
    // each request.
    if (platformName != "IPhonePlayer" && platformName != "OSXPlayer") {
        engine::Log::Info("RestorePurchases FAIL. Not supported on this platform. Current = {}", platformName);
        return;
    }
    engine::Log::Info("RestorePurchases started ...");
    // The answer may come after this shop is gone. The callback therefore checks the reference
    // and, without a shop, still records the restore but shows no popup.
    engine::Ref<IAPShop> self(this);
    store->RestoreTransactions([self](bool result, const std::string&) {
        engine::Log::Info("RestorePurchases continuing, result: {}.", result ? "True" : "False");
        if (result) Saves::PurchaseNoAdsRestore().SetValue(1);
        if (IAPShop* shop = self.Get()) {
            shop->ShowRestorePopup(result);
            shop->CallBackRestore.Invoke(result);
        }
    });
}

// On the START panel the popup follows shortly. Elsewhere the outcome is stored for later: 2 for a
// success, 1 for a failure.
void IAPShop::ShowRestorePopup(bool result) {
    UI* ui = UI::Instance();
    if (ui && ui->CurrentPanelId() == START) {
        StartRoutine(RestorePopupLater(result));
        return;
    }
    Saves::NeedShowPopupRestore().SetValue(result ? 2 : 1);
}

engine::Routine IAPShop::RestorePopupLater(bool) {
    co_await engine::Seconds{0.1f};
    // The text follows the saved ownership at this moment, not the store's result: a restore that
    // succeeded but found no no-ads purchase shows RESTORE_FAIL.
    ShowMessagePopup(GameManager::GetLangueText(Saves::PurchaseNoAds().Value() == 1 ? RESTORE_SUCCESS : RESTORE_FAIL));
    Saves::NeedShowPopupRestore().SetValue(0);
}

// ---- ProductNoAds ----

void ProductNoAds::OnEnabled() {
    // A wait left from an earlier showing is ended first, so it cannot report a failure into the
    // new one.
    StopRoutine(_corWait);
    SetWaiting(false);
    // A failure that could not be shown earlier is tried again; ShowFailure clears the note on
    // START and keeps it elsewhere.
    if (Saves::NeedShowPopupPurchaseFailed().Value() == 1) ShowFailure();
    Saves::PurchaseNoAds().OnChanged.Add(this, &ProductNoAds::OnNoAdsChanged);
    StartRoutine(WaitForShop());
    HideIfOwned();
}

void ProductNoAds::OnDisabled() {
    Saves::PurchaseNoAds().OnChanged.Remove(this, &ProductNoAds::OnNoAdsChanged);
    // Unsubscribes from the shop that was joined, which need not be the one Instance() returns
    // now.
    if (IAPShop* shop = _subscribed.Get()) shop->CallBackPurchase.Remove(this, &ProductNoAds::OnCallBackPurchase);
    IAPShop::PurchaseSuccess().Remove(this, &ProductNoAds::OnPurchaseSuccess);
    _subscribed.Reset();
}

// The button can be enabled before a shop has started, so this looks once a frame until one exists
// and then subscribes.
engine::Routine ProductNoAds::WaitForShop() {
    while (!IAPShop::Instance()) co_await engine::NextFrame{};
    IAPShop* shop = IAPShop::Instance();
    _subscribed = shop;
    shop->CallBackPurchase.Add(this, &ProductNoAds::OnCallBackPurchase);
    IAPShop::PurchaseSuccess().Add(this, &ProductNoAds::OnPurchaseSuccess);
    HideIfOwned();
    engine::Log::Info("Product init success");
}

void ProductNoAds::HideIfOwned() {
    if (Saves::PurchaseNoAds().Value() == 1) gameObject().SetActive(false);
}

void ProductNoAds::OnPurchaseSuccess(const platform::StoreProduct&, bool, const platform::StoreOrder&) {
    gameObject().SetActive(false);
}

// Spinner, button and icon tint change together, so a waiting button cannot be pressed; parts that
// are not assigned are skipped.
void ProductNoAds::SetWaiting(bool waiting) {
    if (_circle) _circle->gameObject().SetActive(waiting);
    if (purchaseButton) purchaseButton->interactable = !waiting;
    if (_innerIconNoAds) _innerIconNoAds->color = waiting ? ColorNonInteractable() : ColorInteractable;
}

void ProductNoAds::PurchaseButtonClick() {
    StopRoutine(_corWait);
    // The wait starts before the shop is asked, because a purchase that is refused at once calls
    // back inside that call, and OnCallBackPurchase needs a running wait to stop.
    _corWait = StartRoutine(Wait());
    if (IAPShop* shop = IAPShop::Instance()) shop->PurchaseButtonClick(m_ProductID);
}

engine::Routine ProductNoAds::Wait() {
    SetWaiting(true);
    float timer = _timeoutWaitResponse;
    // Ends on ownership or when the time runs out, whichever comes first; only the second leads to
    // the failure message below.
    while (Saves::PurchaseNoAds().Value() == 0 && timer > 0) {
        timer -= engine::Time::Delta();
        if (_circle) {
            engine::Vec3 e = _circle->transform().LocalEuler();
            _circle->transform().SetLocalEuler({e.x, e.y, e.z - 4});
        }
        co_await engine::EndOfFrame{};
    }
    SetWaiting(false);
    if (Saves::PurchaseNoAds().Value() == 0) ShowFailure();
}

void ProductNoAds::OnCallBackPurchase(bool, const IAPShop::Product&) {
    // If the timeout has already ended the wait, its failure has been reported, so a late answer
    // adds no second message. The callback's own result is ignored in favour of the save.
    if (_corWait.Running()) {
        StopRoutine(_corWait);
        if (Saves::PurchaseNoAds().Value() == 0) ShowFailure();
    }
    SetWaiting(false);
}

void ProductNoAds::ShowFailure() {
    UI* ui = UI::Instance();
    if (ui && ui->CurrentPanelId() == START) {
        ShowMessagePopup(GameManager::GetLangueText(IAPShop::PURCHASE_FAIL));
        Saves::NeedShowPopupPurchaseFailed().SetValue(0);
    } else {
        // Kept for the next OnEnabled, since the popup is shown on the START panel alone.
        Saves::NeedShowPopupPurchaseFailed().SetValue(1);
    }
}

// ---- PurchaseNoADSDisabler ----

void PurchaseNoADSDisabler::OnEnabled() {
    Saves::PurchaseNoAds().OnChanged.Add(this, &PurchaseNoADSDisabler::Check);
    // The change event reports later changes; this call covers ownership that was saved before the
    // object was enabled.
    Check(Saves::PurchaseNoAds().Value());
}

void PurchaseNoADSDisabler::OnDisabled() {
    Saves::PurchaseNoAds().OnChanged.Remove(this, &PurchaseNoADSDisabler::Check);
}

void PurchaseNoADSDisabler::Check(int value) {
    // Works one way: a later value other than 1 does not bring the object back.
    if (value == 1) gameObject().SetActive(false);
}

// ---- ButtonRestorePurchase ----

void ButtonRestorePurchase::OnEnabled() { gameObject().SetActive(false); }

void ButtonRestorePurchase::OnDisabled() { StopRoutine(_corWait); }

void ButtonRestorePurchase::OnClick() {
    if (IAPShop* shop = IAPShop::Instance()) shop->RestorePurchases();
    // Locked until Wait finishes, which keeps a second request from starting meanwhile.
    if (_button) _button->interactable = false;
    StopRoutine(_corWait);
    _corWait = StartRoutine(Wait());
}

engine::Routine ButtonRestorePurchase::Wait() {
    if (_circleWait) _circleWait->gameObject().SetActive(true);
    float timer = _timeWaiteResponce;
    while (Saves::PurchaseNoAds().Value() != 1 && timer > 0) {
        timer -= engine::Time::Delta();
        if (_circleWait) {
            engine::Vec3 e = _circleWait->transform().LocalEuler();
            _circleWait->transform().SetLocalEuler({e.x, e.y, e.z - 4});
        }
        co_await engine::NextFrame{};
    }
    if (_circleWait) _circleWait->gameObject().SetActive(false);
    // Once no-ads is owned there is nothing left to restore and the button stays locked; after a
    // timeout it can be pressed again.
    if (_button) _button->interactable = Saves::PurchaseNoAds().Value() != 1;
    if (IAPShop* shop = IAPShop::Instance()) shop->ShowRestorePopup(false);
}

// ---- ButtonTestPopup ----

void ButtonTestPopup::ShowSuccessPopupRestorePurchase() {
    // Shows both success texts in one popup, one per line, without looking at the save or the
    // store.
    ShowMessagePopup(GameManager::GetLangueText(IAPShop::PURCHASE_SUCCESS) + "\n" +
                     GameManager::GetLangueText(IAPShop::RESTORE_SUCCESS));
}

void ButtonTestPopup::ShowFailPopupRestorePurchase() {
    ShowMessagePopup(GameManager::GetLangueText(IAPShop::PURCHASE_FAIL) + "\n" +
                     GameManager::GetLangueText(IAPShop::RESTORE_FAIL));
}

}  // namespace swarmline
