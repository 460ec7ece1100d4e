/*
 * Implements the consent interface with fixed answers and no work of its own, so code under test
 * meets only what a test sets or raises. The event accessors return the public members by
 * reference, so a handler added through the interface is on the very event that the test raises.
 */
#pragma once
// A consent manager for tests: its events are raised by hand, its answers are fields.
#include <string_view>

#include "engine/core/Callback.h"
#include "engine/core/Routine.h"
#include "sdk/services/consent/ConsentManager.h"

namespace sdktest {

class ConsentManagerStandIn final : public velkora::IConsentManager {
public:
    using ConsentFormType = velkora::ConsentFormType;
    // Feeds both the required and the mutable answer, so the two cannot differ in a test.
    bool mutableConsent = false;
    engine::Event<ConsentFormType> update;
    engine::Event<> showed, closed;
    engine::Event<ConsentFormType>& OnConsentStatusUpdate() override { return update; }
    engine::Event<>& OnConsentFormShowed() override { return showed; }
    engine::Event<>& OnConsentFormClosed() override { return closed; }
    std::string_view PluginVersion() const override { return "test"; }
    ConsentFormType FormType() const override { return ConsentFormType::Cmp; }
    bool IsUserConsentRequired() const override { return mutableConsent; }
    bool IsUserConsentMutable() const override { return mutableConsent; }
    bool IsConsentFormAvailable() const override { return false; }
    velkora::IUserConsentChoices* UserConsentChoices() const override { return nullptr; }
    bool IsPrivacySettingsAvailable() const override { return false; }
    // This routine and the two below end without waiting and raise no event.
    engine::Routine Initialize() override { co_return; }
    engine::Routine LoadConsentForm() override { co_return; }
    engine::Routine ShowInitialConsentForm() override { co_return; }
    void TryShowUpdateConsentForm() override {}
    void ResetConsentStatus() override {}
};

}  // namespace sdktest
