#pragma once
// What the attribution vendor sends back: the event hub that parses and re-raises its callbacks, the
// conversion source for the user analytics (raised only when the data changed, also across runs) and
// the deep-link service that keeps the install, startup and last foreground deep links.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Callback.h"
#include "sdk/analytics/Categories.h"
#include "sdk/core/DeepLinks.h"

namespace platform {
struct AppsFlyerDeepLink;
}

namespace velkora {

class IAppsFlyerListener;

namespace AppsFlyerConstants {
inline constexpr std::string_view DeepLinkValueKey = "deep_link_value";
inline constexpr std::string_view DeepLinkTypeKey = "deep_link_type";
inline constexpr std::string_view ClickEventKey = "click_event";
inline constexpr std::string_view FirstLaunchKey = "is_first_launch";
inline constexpr std::string_view AdvertisingIdKey = "advertising_id";
inline constexpr std::string_view IdfaKey = "idfa";
}  // namespace AppsFlyerConstants

/// The attribution service's deep link as its readers see it.
class IAppsFlyerDeepLinkData {
public:
    virtual ~IAppsFlyerDeepLinkData() = default;
    /// Whether a later conversion may still replace the data.
    virtual bool IsCanBeUpdated() const = 0;
    /// The text under "deep_link_value", else empty.
    virtual std::string DeepLinkValue() const = 0;
};

class AppsFlyerDeepLinkData final : public MutableDeepLinkData, public IAppsFlyerDeepLinkData {
public:
    static constexpr std::string_view IS_CAN_BE_UPDATED_KEY = "IsCanBeUpdated";
    static constexpr std::string_view DATA_KEY = "Data";
    static constexpr std::string_view LINK_KEY = "link";
    static constexpr std::string_view SCHEME_KEY = "scheme";
    static constexpr std::string_view HOST_KEY = "host";
    static constexpr std::string_view PATH_KEY = "path";
    AppsFlyerDeepLinkData(DeepLinkType type, bool isCanBeUpdated)
        : MutableDeepLinkData(type), _isCanBeUpdated(isCanBeUpdated) {}

    bool IsCanBeUpdated() const override { return _isCanBeUpdated; }
    void SetIsCanBeUpdated(bool value) { _isCanBeUpdated = value; }
    std::string DeepLinkValue() const override { return Data().Get(AppsFlyerConstants::DeepLinkValueKey).ToText(); }
    /// The parts of an absolute link.
    struct LinkUri {
        std::string Scheme, Host, Path;
    };
    /// The text under "link".
    std::optional<std::string> TryGetLink() const { return TryGetLink(Data()); }
    /// The "link" text as an absolute URI, when it is a well-formed one.
    std::optional<LinkUri> TryGetLinkUri() const { return TryGetLinkUri(Data()); }
    /// The text under "scheme", "host" or "path", else that part of the link.
    std::optional<std::string> TryGetScheme() const { return TryGetScheme(Data()); }
    std::optional<std::string> TryGetHost() const { return TryGetHost(Data()); }
    std::optional<std::string> TryGetPath() const { return TryGetPath(Data()); }
    static std::optional<std::string> TryGetLink(const Dictionary& data);
    static std::optional<LinkUri> TryGetLinkUri(const Dictionary& data);
    static std::optional<std::string> TryGetScheme(const Dictionary& data);
    static std::optional<std::string> TryGetHost(const Dictionary& data);
    static std::optional<std::string> TryGetPath(const Dictionary& data);
    /// Splits an absolute URI ("scheme:" with an optional "//host" and a path); none when it is not one.
    static std::optional<LinkUri> ParseAbsoluteUri(std::string_view text);

    void InvokeUpdated() override {
        if (_isCanBeUpdated) MutableDeepLinkData::InvokeUpdated();
    }
    /// {"IsCanBeUpdated":..,"Data":{..}}
    std::string ToJsonString() const;
    static bool TrySetParametersFromJsonString(std::string_view json, AppsFlyerDeepLinkData* data);

private:
    bool _isCanBeUpdated;
};

class IAppsFlyerDeepLinkService;

/// The vendor's callbacks, parsed and re-raised. One listener is registered for the process.
class AppsFlyerEvents {
public:
    static constexpr std::string_view LogTag = "AppsFlyerEvents";
    static engine::Event<>& SdkInitCalled();
    static engine::Event<>& SdkStartCalled();
    static engine::Event<const Dictionary&>& ConversionDataSuccess();
    static engine::Event<std::string_view>& ConversionDataFail();
    static engine::Event<const platform::AppsFlyerDeepLink&>& DeepLinkReceived();
    static engine::Event<AppsFlyerDeepLinkData&>& DeepLinkActivated();
    static engine::Event<AppsFlyerDeepLinkData&>& DeepLinkUpdated();
    static engine::Event<std::string_view>& InviteLinkGenerated();
    static engine::Event<std::string_view>& InviteLinkGeneratedFailure();
    static engine::Event<std::string_view>& CrossPromoLinkGenerated();

    static void SetAppsFlyerListener(IAppsFlyerListener* listener);
    /// Raise once and drop the subscribers.
    static void InvokeInitCalled();
    static void InvokeStartCalled();
    static void InvokeDeepLinkActivated(AppsFlyerDeepLinkData& data) { DeepLinkActivated().Invoke(data); }
    static void InvokeDeepLinkUpdated(AppsFlyerDeepLinkData& data) { DeepLinkUpdated().Invoke(data); }
    /// Registers the deep-link service that `GetDeepLinkData` asks; held weakly, so a disposed one counts as none.
    static void SetDeepLinkService(std::shared_ptr<IAppsFlyerDeepLinkService> service);
    /// The registered service's data of that type; null, with an error line, without a service or data.
    static AppsFlyerDeepLinkData* GetDeepLinkData(DeepLinkType type);

    static void OnConversionDataSuccess(std::string_view text);
    static void OnConversionDataFail(std::string_view error);
    static void OnDeepLinkReceived(const platform::AppsFlyerDeepLink& link);
    static void OnInviteLinkGenerated(std::string_view link);
    static void OnInviteLinkGeneratedFailure(std::string_view error);
    static void OnCrossPromoLinkGenerated(std::string_view link);
    /// Forgets the listener and every subscriber (tests; a new SDK start in the same process).
    static void Reset();
};

/// Hands changed conversion data, without advertising ids, to the user analytics.
class AppsFlyerConversionSource final : public IConversionSource {
public:
    static constexpr std::string_view ConversionHashKey = "VelkoraSDK.AppsFlyer.ConversionHash";
    static constexpr std::string_view kServiceName = "AppsFlyer";
    AppsFlyerConversionSource();
    ~AppsFlyerConversionSource() override;
    std::string_view ServiceName() const override { return kServiceName; }
    engine::Event<IConversionSource&, const Dictionary&>& OnConversionDataReceived() override { return _received; }
    void Dispose() override;

private:
    void OnConversionData(const Dictionary& data);
    bool _subscribed = false;
    engine::Event<IConversionSource&, const Dictionary&> _received;
};

class IAppsFlyerDeepLinkService : public AbstractDeepLinkService<AppsFlyerDeepLinkData> {
public:
    virtual AppsFlyerDeepLinkData& InstallDeepLinkData() = 0;
};

class AppsFlyerDeepLinkService final : public IAppsFlyerDeepLinkService {
public:
    static constexpr std::string_view kTypeName = "AppsFlyerDeepLinkService";
    static constexpr std::string_view CACHED_INSTALL_DATA_KEY = "VLSDK_APPSFLYER_DEEPLINK_INSTALL";
    static constexpr std::string_view CACHED_SENT_INSTALL_DATA_HASH_KEY = "VLSDK_APPSFLYER_SENT_INSTALL_HASH";

    ~AppsFlyerDeepLinkService() override;
    AppsFlyerDeepLinkData& StartupDeepLinkData() override { return _startup; }
    AppsFlyerDeepLinkData& LastForegroundDeepLinkData() override { return _foreground; }
    AppsFlyerDeepLinkData& InstallDeepLinkData() override { return _install; }
    void Initialise() override;
    AppsFlyerDeepLinkData* GetDeepLinkData(DeepLinkType type) override;
    void Dispose() override;

protected:
    std::string_view ServiceTypeName() const override { return kTypeName; }
    void OnDeepLinkDataActivated(AppsFlyerDeepLinkData& data) override;
    void OnDeepLinkDataUpdated(AppsFlyerDeepLinkData& data) override;

private:
    void OnAppsFlyerDeepLinkReceived(const platform::AppsFlyerDeepLink& link);
    void OnConversionDataSuccess(const Dictionary& data);
    void ActivateDeepLink(AppsFlyerDeepLinkData& data, const Dictionary& parameters, bool updateIfActivated,
                          bool sendAnalyticsEvent);
    void SendAnalyticsEvent(AppsFlyerDeepLinkData& data);
    void CacheInstallDeepLink();
    bool IsStartupMatch(const Dictionary& parameters) const;

    AppsFlyerDeepLinkData _startup{DeepLinkType::Startup, true};
    AppsFlyerDeepLinkData _foreground{DeepLinkType::Foreground, false};
    AppsFlyerDeepLinkData _install{DeepLinkType::Install, true};
    bool _subscribed = false;
};

}  // namespace velkora
