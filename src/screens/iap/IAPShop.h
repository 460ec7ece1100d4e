#pragma once
// The one product the game sells, the removal of ads, and the screen pieces around it. `IAPShop` talks
// to the device's store: it connects once per process, asks for the product, starts purchases, grants
// the product on a paid order before confirming it, and grants it again when the store lists an owned or
// unconfirmed order. Owning the product is the stored "PURCHASE_NO_ADS" alone; everything else reads it.
#include <optional>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "platform/Purchases.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace swarmline {

class IAPShop : public engine::Component {
public:
    static constexpr const char* kTypeName = "IAPShop";
    static constexpr const char* ID_NO_ADS = "com.swarmline.noads";
    static constexpr const char* PURCHASE_SUCCESS = "PURCHASE_SUCCESSFUL";
    static constexpr const char* PURCHASE_FAIL = "PURCHASE_FAILED";
    static constexpr const char* RESTORE_SUCCESS = "RESTORE_SUCCESSFUL";
    static constexpr const char* RESTORE_FAIL = "RESTORE_FAILED";

    using Product = std::optional<platform::StoreProduct>;

    engine::Event<bool, const Product&> CallBackPurchase;  ///< A purchase's outcome, for the buy buttons.
    engine::Event<bool> CallBackRestore;
    engine::Event<> CallBackInitializeFailed;
    static engine::Event<const platform::StoreProduct&>& PurchaseStarted();
    /// The product was granted; alreadyBought when it was owned before.
    static engine::Event<const platform::StoreProduct&, bool, const platform::StoreOrder&>& PurchaseSuccess();
    static engine::Event<const Product&, platform::PurchaseFailureReason>& PurchaseFailed();

    bool _disableInitStore = false;  ///< Testing switch: ignore the store's product answer.

    /// The live shop, or null.
    static IAPShop* Instance();
    void PurchaseButtonClick(const std::string& productID);
    void RestorePurchases();
    void ShowRestorePopup(bool result);
    /// The store is connected and answered with the products.
    static bool IsInitialized();
    /// And it knows the no-ads product.
    static bool IsInitializedFull();
    bool PurchaseInProgress() const { return m_PurchaseInProgress; }

    /// Forgets the process's store connection (a new process starts without one); for tests.
    static void ResetConnection();

private:
    void OnStart() override;
    void OnDestroyed() override;
    static void InitializePurchasing();
    engine::Routine RestorePopupLater(bool result);

    // The store's answers reach the shop that is Instance when they arrive.
    static void OnProductsFetched(const std::vector<platform::StoreProduct>& products);
    static void OnProductsFetchFailed(const std::string& reason);
    static void OnPurchasePending(const platform::StoreOrder& order);
    static void OnPurchaseFailed(const Product& product, platform::PurchaseFailureReason reason,
                                 const std::string& details);
    static void OnStoreDisconnected(const std::string& message);
    static void OnPurchasesFetched(const std::vector<platform::StoreOrder>& confirmed,
                                   const std::vector<platform::StoreOrder>& pending);

    bool m_PurchaseInProgress = false;
};

/// The buy button with its wait spinner and its failure message.
class ProductNoAds : public engine::Component {
public:
    static constexpr const char* kTypeName = "ProductNoAds";
    engine::Ref<engine::ui::Button> purchaseButton;
    engine::Ref<engine::ui::Image> _circle;          ///< The wait spinner.
    engine::Ref<engine::ui::Image> _innerIconNoAds;  ///< Greyed while waiting.
    engine::Color _colorNonInteractable{0.6f, 0.6f, 0.6f, 1};

    static constexpr engine::Color ColorInteractable{1, 1, 1, 1};  ///< The icon when the button can be pressed.
    engine::Color ColorNonInteractable() const { return _colorNonInteractable; }
    float _timeoutWaitResponse = 15;  ///< Scaled seconds before the wait gives up.
    std::string m_ProductID = IAPShop::ID_NO_ADS;

    void PurchaseButtonClick();

private:
    void OnEnabled() override;
    void OnDisabled() override;
    engine::Routine WaitForShop();
    engine::Routine Wait();
    void OnCallBackPurchase(bool result, const IAPShop::Product& product);
    void OnPurchaseSuccess(const platform::StoreProduct&, bool, const platform::StoreOrder&);
    void OnNoAdsChanged(int) { HideIfOwned(); }
    void HideIfOwned();
    void SetWaiting(bool waiting);
    void ShowFailure();

    engine::RoutineHandle _corWait;
    engine::Ref<IAPShop> _subscribed;
};

/// Hidden while the no-ads product is owned.
class PurchaseNoADSDisabler : public engine::Component {
public:
    static constexpr const char* kTypeName = "PurchaseNoADSDisabler";

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void Check(int value);
};

/// The restore button. On this Android game restoring is the purchase fetch, so it hides itself.
class ButtonRestorePurchase : public engine::Component {
public:
    static constexpr const char* kTypeName = "ButtonRestorePurchase";
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::ui::Image> _circleWait;
    float _timeWaiteResponce = 10;  ///< Scaled seconds.

    void OnClick();

private:
    void OnEnabled() override;
    void OnDisabled() override;
    engine::Routine Wait();
    engine::RoutineHandle _corWait;
};

/// Testers' buttons that show the purchase and restore messages.
class ButtonTestPopup : public engine::Component {
public:
    static constexpr const char* kTypeName = "ButtonTestPopup";
    void ShowSuccessPopupRestorePurchase();
    void ShowFailPopupRestorePurchase();
};

/// Creates the popup with the text of a term beside the panel stack; false without a panel manager.
bool ShowMessagePopup(const std::string& text);

}  // namespace swarmline
