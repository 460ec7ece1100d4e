#pragma once
// The desktop's consent platform: an honest local stand-in that always answers. Its region is a setting
// (none by default); in the GDPR region it shows a form of the TCF purposes, in the US region one of the
// two opt-outs, and either stores the five IAB values as valid strings in the preferences.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "platform/ConsentPlatform.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
}

namespace platform::desktop {

enum class ConsentRegion { None, Gdpr, Us };
/// "none", "gdpr" or "us" in any letter case; none for anything else.
std::optional<ConsentRegion> ParseConsentRegion(std::string_view text);

class LocalConsentPlatform final : public IConsentPlatform {
public:
    /// The names of the TCF purposes, as the form lists them.
    static const std::vector<std::string>& PurposeNames();

    explicit LocalConsentPlatform(ConsentRegion region) : _region(region) {}
    ~LocalConsentPlatform() override;

    void RequestConsentInfoUpdate(const ConsentRequestParameters& parameters, ErrorCallback done) override;
    ConsentStatus GetConsentStatus() const override { return _status; }
    PrivacyOptionsRequirement GetPrivacyOptionsRequirement() const override { return _requirement; }
    bool IsConsentFormAvailable() const override { return _region != ConsentRegion::None; }
    void LoadConsentForm(FormCallback done) override;
    void ShowPrivacyOptionsForm(ErrorCallback dismissed) override;
    void Reset() override;

    ConsentRegion Region() const { return _region; }
    /// The form on screen, if any (for tests and the pilot).
    engine::GameObject* Form() const { return _form.Get(); }
    /// What the form's choice buttons now say: one per purpose (GDPR) or the two opt-outs (US).
    const std::vector<bool>& Choices() const { return _choices; }
    void SetChoice(size_t index, bool on);
    /// The form's "save" button: stores the choices and closes the form.
    void Save();

private:
    void Decide();
    void BuildGdprForm();
    void BuildUsForm();
    void AddChoice(engine::GameObject& list, const std::string& label, size_t index);
    void Store();

    ConsentRegion _region;
    ConsentStatus _status = ConsentStatus::Unknown;
    PrivacyOptionsRequirement _requirement = PrivacyOptionsRequirement::Unknown;
    engine::Ref<engine::GameObject> _form;
    std::vector<bool> _choices;
    std::vector<engine::Ref<engine::ui::Button>> _choiceButtons;
    ErrorCallback _dismissed;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);  ///< Held weakly by answers still queued.
};

}  // namespace platform::desktop
