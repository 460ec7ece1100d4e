#pragma once
// Small components that prepare stored values and texts before and around play: the crowd's speed per
// level, the repair of stored selections after an app update, the privacy window's texts in the
// player's language, and a testers' language switcher.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/events/Payload.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Dropdown;
}

namespace swarmline {

struct StorePageSettings;

/// At every level load, stores the speed curve's value at the completed-level count, then asks the
/// steering to read its constants again ("UPDATE_CONSTANTS").
class PreInitSaves : public engine::Component {
public:
    static constexpr const char* kTypeName = "PreInitSaves";

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void OnLevelDidLoad(const Payload&);
};

/// Once per installed app version: repairs a selected skin or colour that the store no longer has and
/// forces the stairs-chest A/B value on.
class VersionController : public engine::Component {
public:
    static constexpr const char* kTypeName = "VersionController";
    static constexpr int kExecutionOrder = -9;
    std::string versionName = "0.1";                        ///< The running app's version.
    const StorePageSettings* _storePageSettings = nullptr;  ///< Skin pages.
    const StorePageSettings* _colors = nullptr;             ///< Colour pages.

    /// Editor commands: store selections that no store has, to try the repair.
    static void SetBadColor();
    static void SetBadSkin();

protected:
    void OnCreated() override;
};

/// The seven texts of the SDK's terms and privacy window, in the order the SDK takes them.
struct PrivacyPolicyTexts {
    std::string header, descriptionDefault, descriptionTcf, privacyPolicyLink, termsOfUseLink, accept,
        descriptionDefaultToTcf;
};

/// Resolves the privacy window's terms in the current language once, when created, and hands them to
/// the SDK's privacy window.
class PrivacyPolicyLocalizer : public engine::Component {
public:
    static constexpr const char* kTypeName = "PrivacyPolicyLocalizer";
    std::string _header = "PRIVACY_HEADER", _descriptionDefault = "PRIVACY_DESCRIPTION",
                _descriptionTcf = "PRIVACY_DESCRIPTION_TCF", _descriptionDefaultToTcf = "PRIVACY_DESCRIPTION_TO_TCF",
                _privacyPolicyLink = "PRIVACY_POLICY_LINK", _termsOfUseLink = "TERMS_OF_USE_LINK",
                _accept = "PRIVACY_ACCEPT";
    const PrivacyPolicyTexts& Texts() const { return _texts; }

protected:
    void OnCreated() override;

private:
    PrivacyPolicyTexts _texts;
};

/// A testers' language drop-down, shown or hidden across runs; N steps to the next language.
class ToggleLocalizationContainer : public engine::Component {
public:
    static constexpr const char* kTypeName = "ToggleLocalizationContainer";
    engine::Ref<engine::GameObject> _forShow;
    engine::Ref<engine::ui::Dropdown> _dropDown;

    void Show(const Payload& = {});
    void Hide();
    void NextLanguage();
    /// The drop-down's change handler: announces the language 0.05 s later.
    void OnValueChangetEvent(int indexLanguage);

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    engine::Routine Announce(int indexLanguage);
};

}  // namespace swarmline
