#pragma once
// The start panel's strip of level icons for the current colour-theme period, and the settings around
// it: the settings button and panel, the sound and vibration switches, the first-run vibration rule and
// the platform-only objects.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Texture.h"
#include "foundation/events/Payload.h"
#include "foundation/panels/UI.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace swarmline {

/// The level icons of the period: played, current (with the marker), to come; a skull over boss levels.
class StartMenuLevel : public engine::Component {
public:
    static constexpr const char* kTypeName = "StartMenuLevel";
    std::vector<engine::Ref<engine::ui::Image>> _imagePalitraLevels;  ///< Current and next theme.
    std::vector<engine::Ref<engine::ui::Image>> _imageLevels;
    std::vector<engine::Ref<engine::ui::Image>> _skulls;
    std::vector<engine::ui::Sprite> _levelSprites;  ///< [0] to come, [1] played.
    engine::Ref<engine::GameObject> _selectedLevel;

    void Refresh();

private:
    void OnEnabled() override;
    void OnStart() override;
    void OnDisabled() override;
    void OnLevelDidLoad(const Payload&) { Refresh(); }
    bool _isEnable = false;
};

/// Opens the settings beside the panel stack; shows a pending restore message once.
class SettingButton : public engine::Component {
public:
    static constexpr const char* kTypeName = "SettingButton";
    engine::Ref<engine::ui::Button> _button;
    void CreatePanelSetting();

private:
    void OnEnabled() override;
};

/// The settings panel: sound and vibration, privacy settings, policy and terms.
class SettingPanel : public engine::Component, public IPanel, public IDestroyable {
public:
    static constexpr const char* kTypeName = "SettingPanel";
    engine::Ref<engine::ui::Button> _privacySettingsButton, _privacyPolicyButton, _termsOfUseButton;
    engine::Ref<engine::ui::CanvasGroup> _canvasGroupTop, _canvasGroupContent;

    int Id() const override { return SETTINGS; }
    engine::Routine Show() override;
    engine::Routine Hide() override;
    void Destroy() override;
    void OnClickBack();

private:
    void OnStart() override;
    void OnEnabled() override;
    void OpenPrivacySettings();
    void OpenPrivacyPolicy();
    void OpenTermsOfUse();
    engine::Routine PrivacySettings();
};

/// A two-state switch over a stored 1 / other value: [0] shown when on, [1] when off.
class ToggleSettingButton : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> _toggleState;
    void OnClick();
    bool IsOn() const;

protected:
    virtual int Stored() const = 0;
    virtual void Store(int value) = 0;
    void OnEnabled() override { Apply(); }
    void Apply();
};

class ToggleSoundButton : public ToggleSettingButton {
public:
    static constexpr const char* kTypeName = "ToggleSoundButton";
    bool SoundIsEnable() const { return IsOn(); }

private:
    int Stored() const override;
    void Store(int value) override;
};

class VibroButton : public ToggleSettingButton {
public:
    static constexpr const char* kTypeName = "VibroButton";
    bool VibroIsEnable() const { return IsOn(); }

private:
    void OnCreated() override;
    int Stored() const override;
    void Store(int value) override;
};

/// Runs the first-run vibration rule when created.
class VibroInit : public engine::Component {
public:
    static constexpr const char* kTypeName = "VibroInit";

private:
    void OnCreated() override;
};

/// Once per installation: vibration starts off on Android API level 25 or lower.
void FirstRunVibrationRule(int androidApiLevel);
/// The device's Android API level; 0 where there is none.
int DeviceAndroidApiLevel();

struct PlatformObjects {
    std::vector<engine::Ref<engine::GameObject>> Ios, Android;
    void Init();
};

class StartMenuPlatformController : public engine::Component {
public:
    static constexpr const char* kTypeName = "StartMenuPlatformController";
    PlatformObjects _platformObjects;

private:
    void OnEnabled() override { _platformObjects.Init(); }
};

}  // namespace swarmline
