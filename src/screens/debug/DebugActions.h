#pragma once
// The testers' actions, bound to the buttons of a debug panel that only development builds show: panels
// out of turn, the store unlocked, A/B values forced, rewarded videos granted unseen, and a test freeze
// for the SDK's watchdog. Each acts at once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace swarmline {

class CustomDebug : public engine::Component {
public:
    static constexpr const char* kTypeName = "CustomDebug";
    void OpenAllItemsInStore();
    void OpenPrizePanel();
    void OpenRateUs();
    void OpenBase();
    void FillingMeta();
    void OpenLocalization();
    void OpenSoundTest();
    void TriggerTestAnr();
};

class ForceRewardedAds : public engine::Component {
public:
    static constexpr const char* kTypeName = "ForceRewardedAds";
    engine::Ref<engine::ui::Text> _text;
    void OnClick();

private:
    void OnStart() override { Show(); }
    void Show();
};

class SetIconDebug : public engine::Component {
public:
    static constexpr const char* kTypeName = "SetIconDebug";
    void SetAlternateIcon(const std::string& iconId);
    void SetDefaultIcon();
};

class SetLoseLvlIntDebug : public engine::Component {
public:
    static constexpr const char* kTypeName = "SetLoseLvlIntDebug";
    std::string _configValue;
    void ClickHandler();
};

class SetMechanicsDebug : public engine::Component {
public:
    static constexpr const char* kTypeName = "SetMechanicsDebug";
    std::string _configValue;
    void ClickHandler();
};

/// Shows or hides the testers' menu.
class DebugMenuButton : public engine::Component {
public:
    static constexpr const char* kTypeName = "DebugMenuButton";
    engine::Ref<engine::GameObject> _menu;
    void OnClick();
    /// Whether a testers' menu is open: what stands over the start screen steps aside for it.
    static bool IsMenuShown();

private:
    static engine::Ref<engine::GameObject>& LastOpened();
};

}  // namespace swarmline
