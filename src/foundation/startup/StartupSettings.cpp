/*
 * These components act on engine callbacks and share their results through stored values and named
 * events. Two of them work once at creation, on the stored selections and on the privacy texts;
 * the speed is refreshed whenever the level-loaded event arrives. The language panel keeps its
 * visibility in the saves and passes a chosen index on as an event after a short wait.
 */
#include "foundation/startup/StartupSettings.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Controls.h"
#include "foundation/config/GameConfig.h"
#include "foundation/events/EventManager.h"
#include "foundation/saves/Saves.h"
#include "foundation/store/StoreItems.h"
#include "sdk/core/Velkora.h"
#include "sdk/services/privacy/PrivacyPolicy.h"

namespace swarmline {

// ---- PreInitSaves ----

void PreInitSaves::OnEnabled() { EventManager::StartListening("LEVEL_DID_LOAD", this, &PreInitSaves::OnLevelDidLoad); }
// Name, object and method must match those given to StartListening, so that the same subscription
// is removed.
void PreInitSaves::OnDisabled() { EventManager::StopListening("LEVEL_DID_LOAD", this, &PreInitSaves::OnLevelDidLoad); }

void PreInitSaves::OnLevelDidLoad(const Payload&) {
    // The speed is stored before the event goes out, since listeners read it in response. Twelve
    // completed levels evaluate the curve at 12.0.
    Saves::MoveSpeedZ().SetValue(GameConfig::SpeedZ().Evaluate(static_cast<float>(Saves::LevelCompleteSum().Value())));
    EventManager::EmitEvent("UPDATE_CONSTANTS");
}

// ---- VersionController ----

void VersionController::OnCreated() {
    // The stored version is the once-only mark: a start with an equal version leaves here, and a
    // differing one is written before the repairs.
    if (Saves::ApplicationVersion().Value() == versionName) return;
    Saves::ApplicationVersion().SetValue(versionName);

    const std::string skin = Saves::SelectedStoreItem().Value();
    // A missing page asset counts as an unknown skin, so the selection falls back to the default.
    if (!_storePageSettings || !_storePageSettings->Find(skin))
        Saves::SelectedStoreItem().SetValue(GameConfig::DEFAULT_MESH_SKIN_KEY);

    const std::string colour = Saves::SelectedStoreItemColor().Value();
    // The default colour needs no lookup. A colour that is found is stored again under the item's
    // own id and unlocked; one that is not found, or has no pages to search, resets both the
    // selection and the random-colour index.
    if (colour != GameConfig::DEFAULT_COLOR_SKIN_KEY) {
        if (const StoreItemSettingsAsset* item = _colors ? _colors->Find(colour) : nullptr) {
            Saves::SelectedStoreItemColor().SetValue(item->Id());
            Saves::StoreItemColor(*item).SetIsLocked(false);
        } else {
            Saves::SelectIndexRandomSkinColor().SetValue(0);
            Saves::SelectedStoreItemColor().SetValue(GameConfig::DEFAULT_COLOR_SKIN_KEY);
        }
    }
    if (Saves::ABTestStairsChest().Value() != 1) Saves::ABTestStairsChest().SetValue(1);
}

// The repair looks at this value only at a creation where the stored version differs from
// versionName.
void VersionController::SetBadColor() { Saves::SelectedStoreItemColor().SetValue("Color4232"); }
void VersionController::SetBadSkin() { Saves::SelectedStoreItem().SetValue("2344"); }

// ---- PrivacyPolicyLocalizer ----

void PrivacyPolicyLocalizer::OnCreated() {
    using engine::Localization::Translate;
    // The values are matched by position, so this order must follow the fields of
    // PrivacyPolicyTexts; the text leading to the TCF description comes last.
    _texts = {Translate(_header),
              Translate(_descriptionDefault),
              Translate(_descriptionTcf),
              Translate(_privacyPolicyLink),
              Translate(_termsOfUseLink),
              Translate(_accept),
              Translate(_descriptionDefaultToTcf)};
    // The SDK's privacy window shows these from its privacy step on.
    velkora::PrivacyPolicyExtensions::SetPrivacyPolicyTexts(
        velkora::Velkora::GetConfiguration(),
        std::make_shared<velkora::PrivacyPolicyTexts>(_texts.header, _texts.descriptionDefault, _texts.descriptionTcf,
                                                      _texts.privacyPolicyLink, _texts.termsOfUseLink, _texts.accept,
                                                      _texts.descriptionDefaultToTcf));
}

// ---- ToggleLocalizationContainer ----

void ToggleLocalizationContainer::OnCreated() {
    // Restores the state of the last run. Both branches write the same state back to the saves.
    if (Saves::LocalizationPanel().Value() != 0)
        Show();
    else
        Hide();
}

void ToggleLocalizationContainer::OnEnabled() {
    EventManager::StartListening("OPEN_LOCALIZATION_PANEL", this, &ToggleLocalizationContainer::Show);
}
void ToggleLocalizationContainer::OnDisabled() {
    EventManager::StopListening("OPEN_LOCALIZATION_PANEL", this, &ToggleLocalizationContainer::Show);
}

// The payload is ignored; it is there so that the method can serve as an event listener. The state
// is stored even when the panel object is gone.
void ToggleLocalizationContainer::Show(const Payload&) {
    if (engine::GameObject* o = _forShow.Get()) o->SetActive(true);
    Saves::LocalizationPanel().SetValue(1);
}

void ToggleLocalizationContainer::Hide() {
    if (engine::GameObject* o = _forShow.Get()) o->SetActive(false);
    Saves::LocalizationPanel().SetValue(0);
}

void ToggleLocalizationContainer::OnFrame() {
    // Reacts to the release of the key, so holding it down does not run through the languages.
    if (engine::Input::GetKeyUp(engine::Key::N)) NextLanguage();
}

void ToggleLocalizationContainer::NextLanguage() {
    const auto& languages = engine::Localization::Source().Languages();
    const auto it = std::find(languages.begin(), languages.end(), engine::Localization::CurrentLanguage());
    // A current language that is not in the list gives -1, so the next one is index 0. With three
    // languages, index 2 makes 3, which is past the end and wraps to 0.
    const int index = it == languages.end() ? -1 : static_cast<int>(it - languages.begin());
    const int next = index + 1 >= static_cast<int>(languages.size()) ? 0 : index + 1;
    if (engine::ui::Dropdown* d = _dropDown.Get()) d->SetValue(next);
}

// Every change starts its own wait, so two quick changes lead to two announcements.
void ToggleLocalizationContainer::OnValueChangetEvent(int indexLanguage) { StartRoutine(Announce(indexLanguage)); }

engine::Routine ToggleLocalizationContainer::Announce(int indexLanguage) {
    co_await engine::Seconds{0.05};
    EventManager::EmitEvent("ON_CHANGE_LANGUAGE", indexLanguage);
}

}  // namespace swarmline
