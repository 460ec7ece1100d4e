#pragma once
// The Facebook module: starts the social network's SDK and keeps its Limited Data Use, advertiser
// tracking and advertiser-id switches in line with consent. The hub knows it as a service, but every
// event handed to it is refused.
#include <string>
#include <string_view>
#include <vector>

#include "sdk/analytics/AnalyticsModule.h"

namespace velkora {

enum class ConsentFormType;
class AppUtility;

namespace FacebookAnalyticsConfiguration {
/// The start-up hook (after the first scene has loaded).
void Configure();
}  // namespace FacebookAnalyticsConfiguration

namespace FacebookConstants {
inline constexpr std::string_view FacebookIDInfo = "Facebook App ID";
inline constexpr std::string_view FacebookClientToken = "Facebook Client Token";
inline constexpr int DataProcessingCountry = 0;
inline constexpr int DataProcessingState = 0;
inline std::vector<std::string> DataProcessingStrings() { return {"LDU"}; }
}  // namespace FacebookConstants

/// The SDK's own settings; the app id and client token are the vendor's and not passed at run time.
class FacebookSDKSettings final : public SettingsAsset<FacebookSDKSettings> {
public:
    static constexpr std::string_view kTypeName = "FacebookSDKSettings";
    static constexpr std::string_view kAssetName = "FacebookSDKSettings";
    static constexpr std::string_view kSettingsFolderName = "Facebook";
    std::string _appName, _appId, _clientToken;
    void Read(const Dictionary& d) {
        ReadField(d, "_appName", _appName);
        ReadField(d, "_appId", _appId);
        ReadField(d, "_clientToken", _clientToken);
    }
};

namespace FacebookConsentUtility {
inline constexpr int META_ADDITIONAL_CONSENT_PROVIDER_ID = 89;
inline constexpr char ADDITIONAL_CONSENT_SECTION_SEPARATOR = '~';
inline constexpr char ADDITIONAL_CONSENT_ID_SEPARATOR = '.';
inline constexpr int kRequiredTcfPurposes[] = {1, 3, 4, 7, 9};

/// True outside the GDPR zone; inside it, the required TCF purposes and Meta's additional consent.
bool IsAdvertiserIdCollectionAllowed();
/// The cached "IABTCF_gdprApplies".
int GetGdprZone(const AppUtility& appUtility);
bool AreRequiredPurposesConsented(std::string_view tcfString);
/// Only the section after the first '~' is read.
bool IsAdditionalConsentGiven(std::string_view additionalConsents, int providerId);
}  // namespace FacebookConsentUtility

class IFacebookAnalytics {
public:
    virtual ~IFacebookAnalytics() = default;
};

class FacebookAnalyticsService final : public AbstractAnalyticsService, public IFacebookAnalytics {
public:
    using Interfaces = Implements<IAnalytics, AbstractAnalyticsService, IInitializable, IFacebookAnalytics>;
    static constexpr std::string_view kTypeName = "FacebookAnalyticsService";
    std::string_view ServiceName() const override { return AnalyticsServiceNames::Facebook; }
    std::string_view TypeName() const override { return kTypeName; }
    void Initialize(bool isTrackingEnabled) override;
    void SendEvent(std::string_view eventName, std::optional<Dictionary> properties,
                   std::optional<Dictionary> customParams, bool force) override;
    using AbstractAnalyticsService::SendEvent;
    void OnConsentStatusChanged(ConsentFormType formType);

protected:
    void SendEventToService(std::string_view eventName, const std::optional<Dictionary>& properties,
                            bool force) override;

private:
    void CompleteInitialization(bool isTrackingEnabled);
    void SetFBAdvertiserTracking();

    bool _isAttTrackingEnabled = false;  ///< Kept; advertiser tracking is always reported as on.
};

class FacebookInstaller final : public AbstractAnalyticsInstaller<FacebookAnalyticsService> {
public:
    static constexpr std::string_view kTypeName = "FacebookInstaller";
    std::string_view TypeName() const override { return kTypeName; }

protected:
    void Install() override;
};

}  // namespace velkora
