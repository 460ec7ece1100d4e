#include "sdk/services/privacy/ConsentInfo.h"

#include <fmt/core.h>

#include "engine/core/Time.h"
#include "platform/ConsentStrings.h"
#include "sdk/core/AppUtility.h"
#include "sdk/core/Velkora.h"

namespace velkora {

std::string_view ConsentFormTypeName(ConsentFormType type) {
    switch (type) {
        case ConsentFormType::Cmp:
            return "Cmp";
        case ConsentFormType::UsPrivacyOptions:
            return "UsPrivacyOptions";
        case ConsentFormType::None:
            break;
    }
    return "None";
}

namespace privacy {
namespace {
std::string OptionalText(const std::optional<bool>& v) {
    if (!v) return "null";
    return *v ? "True" : "False";
}
}  // namespace

AbstractConsentInfo::AbstractConsentInfo() : _realtimeSinceStartup(static_cast<float>(engine::Time::RealNow())) {}

void AbstractConsentInfo::Update() { _time = static_cast<float>(engine::Time::RealNow()) - _realtimeSinceStartup; }

void CmpFormInfo::Update() {
    AbstractConsentInfo::Update();
    auto app = Velkora::ServiceLocator().Resolve<AppUtility>();
    if (!app) return;
    TcfString = app->GetCachedStringValue(platform::IabKeys::TcString);
    AdditionalConsents = app->GetCachedStringValue(platform::IabKeys::AddtlConsent);
}

void UsPrivacyFormInfo::Update() {
    AbstractConsentInfo::Update();
    auto app = Velkora::ServiceLocator().Resolve<AppUtility>();
    if (!app) return;
    GppString = app->GetCachedStringValue(platform::IabKeys::GppString);
    GppSegmentsIds = app->GetCachedStringValue(platform::IabKeys::GppSid);
    platform::GppDecodeResult gpp = platform::DecodeGpp(GppString);
    if (!gpp.Ok()) {
        // The SDK's logger writes to the engine's log, so the failure is there once.
        Velkora::Logger().LogError("Failed to update UsPrivacyInfo: " + gpp.Error);
        ParseError = gpp.Error;
        // The decoder gives nothing of a string it could not read in full, so no sale value survives.
        SaleOptOut.reset();
        SharingOptOut.reset();
    } else if (gpp.UsNational) {
        SaleOptOut = gpp.UsNational->SaleOptOut == 1;
        SharingOptOut = gpp.UsNational->SharingOptOut == 1;
    }
    Velkora::Logger().LogInfo([&] {
        return fmt::format("GPP: GppString: {}, SegmentsIds: {}, SaleOptOut: {}, SharingOptOut: {}", GppString,
                           GppSegmentsIds, OptionalText(SaleOptOut), OptionalText(SharingOptOut));
    });
}

std::shared_ptr<AbstractConsentInfo> ConsentInfoFactory::GetConsentInfo(ConsentFormType type, int formNumber) {
    std::shared_ptr<AbstractConsentInfo> info;
    if (type == ConsentFormType::Cmp) info = std::make_shared<CmpFormInfo>();
    if (type == ConsentFormType::UsPrivacyOptions) info = std::make_shared<UsPrivacyFormInfo>();
    if (info) info->SetNumber(formNumber);
    return info;
}

}  // namespace privacy
}  // namespace velkora
