/*
 * Creates the result object of a consent form and fills it with what the platform has stored. The
 * factory picks the type and sets the number, and construction starts the clock. Update is meant
 * to run once the form has closed: it takes the elapsed time, then reads the stored strings.
 */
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
            // Leaves the switch for the shared return, which also covers a value outside the enum.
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

// Counts from construction: an object made at 12.0 and updated at 20.5 gives 8.5. A later call
// replaces the time rather than adding to it.
void AbstractConsentInfo::Update() { _time = static_cast<float>(engine::Time::RealNow()) - _realtimeSinceStartup; }

void CmpFormInfo::Update() {
    AbstractConsentInfo::Update();
    auto app = Velkora::ServiceLocator().Resolve<AppUtility>();
    // The time is already updated at this point; only the strings keep their former values.
    if (!app) return;
    _tcfString = app->GetCachedStringValue(platform::IabKeys::TcString);
    _additionalConsents = app->GetCachedStringValue(platform::IabKeys::AddtlConsent);
}

void UsPrivacyFormInfo::Update() {
    AbstractConsentInfo::Update();
    auto app = Velkora::ServiceLocator().Resolve<AppUtility>();
    if (!app) return;
    _gppString = app->GetCachedStringValue(platform::IabKeys::GppString);
    _gppSegmentsIds = app->GetCachedStringValue(platform::IabKeys::GppSid);
    platform::GppDecodeResult gpp = platform::DecodeGpp(_gppString);
    if (!gpp.Ok()) {
        // The SDK's logger writes to the engine's log, so the failure is there once.
        Velkora::Logger().LogError("Failed to update UsPrivacyInfo: " + gpp.Error);
        _parseError = gpp.Error;
        // The decoder gives nothing of a string it could not read in full, so no sale value survives.
        _saleOptOut.reset();
        _sharingOptOut.reset();
    } else if (gpp.UsNational) {
        // Only 1 counts as an opt-out, and any other number gives false. In a fresh object, a
        // missing US section leaves both values empty, which is not the same as false.
        _saleOptOut = gpp.UsNational->SaleOptOut == 1;
        _sharingOptOut = gpp.UsNational->SharingOptOut == 1;
    }
    Velkora::Logger().LogInfo([&] {
        return fmt::format("GPP: GppString: {}, SegmentsIds: {}, SaleOptOut: {}, SharingOptOut: {}", _gppString,
                           _gppSegmentsIds, OptionalText(_saleOptOut), OptionalText(_sharingOptOut));
    });
}

std::shared_ptr<AbstractConsentInfo> ConsentInfoFactory::GetConsentInfo(ConsentFormType type, int formNumber) {
    std::shared_ptr<AbstractConsentInfo> info;
    if (type == ConsentFormType::Cmp) info = std::make_shared<CmpFormInfo>();
    if (type == ConsentFormType::UsPrivacyOptions) info = std::make_shared<UsPrivacyFormInfo>();
    // None, or an unknown type, has created nothing, so the caller receives null.
    if (info) info->SetNumber(formNumber);
    return info;
}

}  // namespace privacy
}  // namespace velkora
