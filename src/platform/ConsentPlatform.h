#pragma once
// The consent platform: it knows whether this user must give consent, loads and shows its forms, and
// leaves the IAB consent strings (platform/ConsentStrings.h) in the app's preferences. Callbacks arrive
// on the main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
enum class PrivacyOptionsRequirement { Unknown = 0, NotRequired = 1, Required = 2 };

struct ConsentFormError {
    int Code = 0;
    std::string Message;
};

/// A loaded form; the platform shows it through ShowPrivacyOptionsForm.
class IConsentForm {
public:
    virtual ~IConsentForm() = default;
};

/// What a consent-information update asks for.
struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
};

class IConsentPlatform {
public:
    using ErrorCallback = std::function<void(std::optional<ConsentFormError>)>;
    using FormCallback = std::function<void(std::shared_ptr<IConsentForm>, std::optional<ConsentFormError>)>;

    virtual ~IConsentPlatform() = default;
    /// Refreshes what the platform knows of the user.
    virtual void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ErrorCallback done) = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;
    virtual PrivacyOptionsRequirement GetPrivacyOptionsRequirement() const = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual void LoadConsentForm(FormCallback done) = 0;
    /// Shows the privacy-options form; `dismissed` follows when the user closes it.
    virtual void ShowPrivacyOptionsForm(ErrorCallback dismissed) = 0;
    virtual void Reset() = 0;
};

/// The process's consent platform; none until the composition root sets one.
IConsentPlatform* ConsentPlatform();
void SetConsentPlatform(IConsentPlatform* platform);

}  // namespace platform
