/*
 * Draws the level strip from saved progress and runs the settings around it. The strip places its
 * icons and skulls relative to one step index within the theme period, and is redrawn on enabling
 * and after a level loads. The switches keep no state of their own: a click goes through Stored
 * and Store to the saved value, and Apply then shows it. Two components run the vibration rule at
 * creation, and a saved flag lets only the first run take effect.
 */
#include "screens/start/StartStrip.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/GameManager.h"
#include "foundation/palitra/PalitraManager.h"
#include "foundation/panels/DataProvider.h"
#include "foundation/saves/Saves.h"
#include "foundation/sound/SoundSystem.h"
#include "platform/Haptics.h"
#include "screens/layout/LayoutHelpers.h"
#include "sdk/services/privacy/PrivacyPolicy.h"

namespace swarmline {

// ---- StartMenuLevel ----

void StartMenuLevel::OnEnabled() {
    // The strip needs the theme manager to draw. If there is none yet, _isEnable stays false and
    // OnStart does the first draw instead.
    if (palitra::PalitraManager::Instance()) {
        Refresh();
        EventManager::StartListening("LEVEL_DID_LOAD", this, &StartMenuLevel::OnLevelDidLoad);
        _isEnable = true;
    } else {
        _isEnable = false;
    }
}

void StartMenuLevel::OnStart() {
    if (!_isEnable) Refresh();
}

void StartMenuLevel::OnDisabled() {
    EventManager::StopListening("LEVEL_DID_LOAD", this, &StartMenuLevel::OnLevelDidLoad);
}

void StartMenuLevel::Refresh() {
    // The current level's zero-based place in the period; icons, marker and skulls are all counted
    // from it.
    const int s = palitra::PalitraManager::StepBeforeChangePalitra();
    for (int i = 0; i < static_cast<int>(_imageLevels.size()); ++i) {
        engine::ui::Image* icon = _imageLevels[i].Get();
        if (!icon) continue;
        if (i == s) {
            if (_selectedLevel) {
                // The one marker object is moved under the current icon, and the zero local
                // position then puts it on that icon's origin.
                _selectedLevel->transform().SetParent(&icon->transform(), false);
                SetUiLocalPosition(*_selectedLevel, {0, 0, 0});
            }
        } else if (_levelSprites.size() >= 2) {
            // With s = 2, icons 0 and 1 get the played sprite and icons 3 and up the one to come.
            // Icon 2 keeps its own sprite, as it carries the marker.
            icon->sprite = _levelSprites[i < s ? 1 : 0];
        }
    }
    const int done = Saves::LevelCompleteSum().Value();
    // Skull j stands for the level j - s places from the completed count. With done = 12 and s =
    // 2, skull 0 asks about 10, skull 2 about 12 and skull 4 about 14.
    for (int j = 0; j < static_cast<int>(_skulls.size()); ++j)
        if (engine::ui::Image* skull = _skulls[j].Get())
            skull->gameObject().SetActive(GameManager::LevelIsBoss(done + (j - s)));
    if (palitra::PalitraManager* theme = palitra::PalitraManager::Instance();
        theme && _imagePalitraLevels.size() >= 2) {
        const engine::ui::Sprite sprites[2] = {theme->GetCurrentSprite(), theme->GetNextSprite()};
        for (int i = 0; i < 2; ++i)
            if (engine::ui::Image* image = _imagePalitraLevels[i].Get()) {
                image->sprite = sprites[i];
                image->SetEnabled(sprites[i].texture != nullptr);  // a theme without a picture shows none
            }
    }
}

// ---- SettingButton ----

void SettingButton::CreatePanelSetting() {
    if (UI* ui = UI::Instance()) ui->CreateSinglePanel(SETTINGS);
}

void SettingButton::OnEnabled() {
    if (_button) _button->interactable = true;
    const int pending = Saves::NeedShowPopupRestore().Value();
    // 1 selects the failure text and 2 the success text; other values mean nothing is pending. The
    // reset to 0 below keeps the next enabling from showing the message again.
    if (pending != 1 && pending != 2) return;
    const std::string text = GameManager::GetLangueText(pending == 1 ? "RESTORE_FAILED" : "RESTORE_SUCCESSFUL");
    if (UI* ui = UI::Instance())
        ui->CreateSinglePanel(POPUP_MESSAGE, std::make_shared<DataProvider>(DataProvider{Payload(text)}));
    Saves::NeedShowPopupRestore().SetValue(0);
}

// ---- SettingPanel ----

engine::Routine SettingPanel::Show() {
    // IPanel asks for a routine, but there is no animation, so this one does its work and ends
    // without waiting. Hide() does the same.
    gameObject().SetActive(true);
    co_return;
}

engine::Routine SettingPanel::Hide() {
    gameObject().SetActive(false);
    co_return;
}

void SettingPanel::Destroy() { engine::GameObject::Destroy(gameObject()); }

// Leaving destroys the panel's object, whereas Hide() only deactivates it.
void SettingPanel::OnClickBack() { Destroy(); }

void SettingPanel::OnStart() {
    // Listeners are added here and not in OnEnabled, which would add them again on each showing.
    if (_privacySettingsButton) _privacySettingsButton->onClick.Add(this, &SettingPanel::OpenPrivacySettings);
    if (_privacyPolicyButton) _privacyPolicyButton->onClick.Add(this, &SettingPanel::OpenPrivacyPolicy);
    if (_termsOfUseButton) _termsOfUseButton->onClick.Add(this, &SettingPanel::OpenTermsOfUse);
}

void SettingPanel::OnEnabled() {
    if (auto* s = sound::SoundSystem::Instance()) s->PlayOneShot(sound::SoundEvents::OPEN_POPUP, nullptr);
    // Asked on each enabling, because the form's availability can differ from one showing to the
    // next.
    if (_privacySettingsButton)
        _privacySettingsButton->gameObject().SetActive(velkora::VelkoraPrivacyPolicy::IsConsentFormAvailable());
    // Undoes what PrivacySettings() does to the two groups, so a panel that is shown again starts
    // usable and visible.
    if (_canvasGroupTop) _canvasGroupTop->interactable = true;
    if (_canvasGroupContent) _canvasGroupContent->alpha = 1;
}

void SettingPanel::OpenPrivacySettings() { StartRoutine(PrivacySettings()); }
void SettingPanel::OpenPrivacyPolicy() { velkora::VelkoraPrivacyPolicy::ShowPrivacyPolicy(); }
void SettingPanel::OpenTermsOfUse() { velkora::VelkoraPrivacyPolicy::ShowTermsOfUse(); }

engine::Routine SettingPanel::PrivacySettings() {
    // The timing is fixed and does not follow the form: the top group is locked at once, the
    // content vanishes after 0.15 s, and the panel is destroyed 1.9 s later, 2.05 s in all.
    velkora::VelkoraPrivacyPolicy::ShowUpdateConsentForm();
    if (_canvasGroupTop) _canvasGroupTop->interactable = false;
    co_await engine::Seconds{0.15};
    if (_canvasGroupContent) _canvasGroupContent->alpha = 0;
    co_await engine::Seconds{1.9};
    OnClickBack();
}

// ---- switches ----

bool ToggleSettingButton::IsOn() const { return Stored() == 1; }

void ToggleSettingButton::Apply() {
    const bool on = IsOn();
    // With fewer than two objects the switch still stores its value but has nothing to show.
    if (_toggleState.size() >= 2) {
        if (_toggleState[0]) _toggleState[0]->SetActive(on);
        if (_toggleState[1]) _toggleState[1]->SetActive(!on);
    }
}

void ToggleSettingButton::OnClick() {
    // Any value but 1 counts as off, so a click turns 1 into 0, and 0 or 5 into 1.
    Store(Stored() == 1 ? 0 : 1);
    Apply();
}

int ToggleSoundButton::Stored() const { return Saves::SoundSetting().Value(); }
void ToggleSoundButton::Store(int value) { Saves::SoundSetting().SetValue(value); }

// The rule can change the very value this switch shows, so it is run at creation and not left to a
// click.
void VibroButton::OnCreated() { FirstRunVibrationRule(DeviceAndroidApiLevel()); }
int VibroButton::Stored() const { return Saves::VibrationSetting().Value(); }
void VibroButton::Store(int value) { Saves::VibrationSetting().SetValue(value); }

void VibroInit::OnCreated() { FirstRunVibrationRule(DeviceAndroidApiLevel()); }

int DeviceAndroidApiLevel() { return platform::Haptics().ApiLevel(); }

void FirstRunVibrationRule(int androidApiLevel) {
    if (Saves::DidFirstInitVibro().Value() != 0) return;
    // The limit is inclusive: 25 turns vibration off, while 26 leaves the stored value alone.
    if (androidApiLevel <= 25) Saves::VibrationSetting().SetValue(0);
    // Set on both paths, so the rule can't later overwrite the player's own choice.
    Saves::DidFirstInitVibro().SetValue(1);
}

void PlatformObjects::Init() {
    // The Ios list is switched off before the Android list is switched on, so an object in both
    // ends up active.
    for (auto& o : Ios)
        if (o && o->ActiveSelf()) o->SetActive(false);
    for (auto& o : Android)
        if (o && !o->ActiveSelf()) o->SetActive(true);
}

}  // namespace swarmline
