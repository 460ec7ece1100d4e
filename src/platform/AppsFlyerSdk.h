#pragma once
// The attribution vendor as our AppsFlyer module uses it. Conversion data and deep links come back
// through the callbacks set with SetCallbacks, on the main thread.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class AppsFlyerDeepLinkStatus { Found, NotFound, Error };

struct AppsFlyerDeepLink {
    AppsFlyerDeepLinkStatus Status = AppsFlyerDeepLinkStatus::NotFound;
    std::string Error;
    bool IsHttpError = false;
    std::string DeepLinkJson;  ///< The link's parameters as a JSON object text.
    bool IsDeferred = false;
};

struct AppsFlyerCallbacks {
    std::function<void(std::string_view json)> conversionDataSuccess;
    std::function<void(std::string_view error)> conversionDataFail;
    std::function<void(const AppsFlyerDeepLink&)> deepLinkReceived;
    std::function<void(int code, std::string_view description)> requestResponse;
    /// The purchase connector's answers (validation info or error, as texts).
    std::function<void(std::string_view)> purchaseRevenueValidationInfo;
    std::function<void(std::string_view)> purchaseRevenueError;
    /// Links the vendor generated on request (a user invite, a promoted app's store link), or why not.
    std::function<void(std::string_view link)> inviteLinkGenerated;
    std::function<void(std::string_view error)> inviteLinkGeneratedFailure;
    std::function<void(std::string_view link)> openStoreLinkGenerated;
    /// The vendor's answer to a receipt it validated, or its error.
    std::function<void(std::string_view result)> validateReceiptResult;
    std::function<void(std::string_view error)> validateReceiptError;
};

struct AppsFlyerConsent {
    bool IsUserSubjectToGdpr = false;
    std::optional<bool> DataUsage, AdsPersonalization, AdStorage;
};

class IAppsFlyerSdk {
public:
    virtual ~IAppsFlyerSdk() = default;
    virtual void SetCallbacks(AppsFlyerCallbacks callbacks) = 0;
    virtual void SetIsDebug(bool isDebug) = 0;
    /// The dev key is handed over, never recorded.
    virtual void InitSdk(std::string_view devKey, std::string_view iosAppId) = 0;
    virtual void EnableTcfDataCollection(bool enabled) = 0;
    virtual void SetConsentData(const AppsFlyerConsent& consent) = 0;
    virtual void StartSdk() = 0;
    virtual std::string GetAppsFlyerId() = 0;
    virtual void SendEvent(std::string_view name, const std::map<std::string, std::string>& values) = 0;
    virtual void LogAdRevenue(std::string_view monetizationNetwork, int mediationNetwork, std::string_view currency,
                              double revenue, const std::map<std::string, std::string>& additional) = 0;
    virtual void ValidateAndSendInAppPurchase(bool isSubscription, std::string_view purchaseToken,
                                              std::string_view productId,
                                              const std::map<std::string, std::string>& additional) = 0;
    virtual void RecordCrossPromoteImpression(std::string_view appId, std::string_view campaign,
                                              const std::map<std::string, std::string>& parameters) = 0;
    virtual void AttributeAndOpenStore(std::string_view appId, std::string_view campaign,
                                       const std::map<std::string, std::string>& parameters) = 0;
    /// The purchase connector: the Google store, sandbox in development builds, auto-logging of
    /// subscriptions and in-app purchases, revenue validation answers on.
    virtual void PurchaseConnectorInit(bool isSandbox) = 0;
    virtual void PurchaseConnectorStartObservingTransactions() = 0;
    /// Opens an http(s) link in the system browser.
    virtual void OpenUrl(std::string_view url) = 0;
};

IAppsFlyerSdk* AppsFlyerSdk();
void SetAppsFlyerSdk(IAppsFlyerSdk* sdk);

}  // namespace platform
