/*
 * Requests are counted and their callbacks parked in pending fields. With the answer flags on, the
 * info and load callbacks run inside the request itself; with them off, the test calls AnswerInfo
 * or AnswerLoad when it wants the reply. A shown form has no such flag and stays open until
 * Dismiss.
 */
#pragma once
// A consent platform under the test's control: its statuses, whether and how it answers, and what its
// form leaves in the preferences when the user closes it.
#include <functional>
#include <optional>
#include <string>

#include "platform/ConsentPlatform.h"
#include "platform/ConsentStrings.h"
#include "platform/Preferences.h"

namespace sdktest {

class FakeConsentPlatform final : public platform::IConsentPlatform {
public:
    // Unknown also means that no form is available, so an information update normally has to come
    // first.
    platform::ConsentStatus status = platform::ConsentStatus::Unknown;
    platform::PrivacyOptionsRequirement requirement = platform::PrivacyOptionsRequirement::Unknown;
    /// What the next information update finds (applied when it answers).
    platform::ConsentStatus answerStatus = platform::ConsentStatus::NotRequired;
    platform::PrivacyOptionsRequirement answerRequirement = platform::PrivacyOptionsRequirement::NotRequired;
    // When false, the request stays open and its callback waits in the pending field.
    bool answersInfo = true, answersLoad = true;
    std::optional<platform::ConsentFormError> loadError, showError;
    /// Written to the preferences when a form closes without error ("" writes nothing).
    std::string gppOnClose, tcfOnClose;

    // These count the requests made, whether or not they have been answered.
    int infoRequests = 0, loads = 0, shows = 0;
    // pendingDismiss also serves as the sign that a form is on screen.
    ErrorCallback pendingInfo, pendingDismiss;
    FormCallback pendingLoad;

    std::optional<platform::ConsentRequestParameters> lastParameters;
    void RequestConsentInfoUpdate(const platform::ConsentRequestParameters& parameters, ErrorCallback done) override {
        ++infoRequests;
        lastParameters = parameters;
        pendingInfo = std::move(done);
        if (answersInfo) AnswerInfo();
    }
    // The new status is in place before the callback runs, so the callback can read it. The
    // callback is moved out and the field cleared first, so a new request made from inside it is
    // not wiped out afterwards. A second call without a new request updates the status and calls
    // nobody.
    void AnswerInfo() {
        status = answerStatus;
        requirement = answerRequirement;
        auto cb = std::move(pendingInfo);
        pendingInfo = nullptr;
        if (cb) cb(std::nullopt);
    }
    platform::ConsentStatus GetConsentStatus() const override { return status; }
    platform::PrivacyOptionsRequirement GetPrivacyOptionsRequirement() const override { return requirement; }
    bool IsConsentFormAvailable() const override { return status != platform::ConsentStatus::Unknown; }
    void LoadConsentForm(FormCallback done) override {
        ++loads;
        pendingLoad = std::move(done);
        if (answersLoad) AnswerLoad();
    }
    // Gives either a null form with the error or a form without one. With no load pending it does
    // nothing.
    void AnswerLoad() {
        auto cb = std::move(pendingLoad);
        pendingLoad = nullptr;
        if (!cb) return;
        if (loadError)
            cb(nullptr, loadError);
        else
            cb(std::make_shared<platform::IConsentForm>(), std::nullopt);
    }
    void ShowPrivacyOptionsForm(ErrorCallback dismissed) override {
        ++shows;
        pendingDismiss = std::move(dismissed);
    }
    // Relies on the caller having passed a callback: a form shown with an empty one reads as not
    // showing.
    bool FormShowing() const { return static_cast<bool>(pendingDismiss); }
    /// The user closes the form.
    void Dismiss() {
        // Cleared before the call, so the callback already sees the form as closed and may show
        // another.
        auto cb = std::move(pendingDismiss);
        pendingDismiss = nullptr;
        // With an error set, neither preferences nor status change, but the callback still hears
        // of it. Otherwise the strings are written before the callback, which can therefore read
        // them, and Required becomes Obtained while other statuses stay.
        if (!showError) {
            if (!gppOnClose.empty()) platform::Prefs().SetString(platform::IabKeys::GppString, gppOnClose);
            if (!tcfOnClose.empty()) platform::Prefs().SetString(platform::IabKeys::TcString, tcfOnClose);
            if (status == platform::ConsentStatus::Required) status = platform::ConsentStatus::Obtained;
        }
        if (cb) cb(showError);
    }
    // Resets just the status; counters, requirement and pending callbacks are kept.
    void Reset() override { status = platform::ConsentStatus::Unknown; }
};

}  // namespace sdktest
