/*
 * Passes each press straight on to the system concerned: a saved value is written, a global event
 * is sent, or the UI, the configuration or a resolved service is called. Feedback is limited to a
 * label for the forced-ads switch and a few log lines. The menu button alone keeps shared state, a
 * static reference to the menu toggled last, so that other screens can ask whether it is showing.
 */
#include "screens/debug/DebugActions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "foundation/config/GameConfig.h"
#include "foundation/events/EventManager.h"
#include "foundation/panels/UI.h"
#include "foundation/saves/Saves.h"
#include "sdk/core/Velkora.h"
#include "sdk/services/anr/AnrChecker.h"

namespace swarmline {

void CustomDebug::OpenAllItemsInStore() { GameConfig::OpenAllItemsInStore(); }

void CustomDebug::OpenPrizePanel() {
    if (UI* ui = UI::Instance()) ui->Open(PRISE);
}

void CustomDebug::OpenRateUs() {
    if (UI* ui = UI::Instance()) ui->Open(RATEUS);
}

void CustomDebug::OpenBase() { Saves::OpenLocation().SetValue(1); }
void CustomDebug::FillingMeta() { EventManager::EmitEvent("FILLING_META"); }
void CustomDebug::OpenLocalization() { EventManager::EmitEvent("OPEN_LOCALIZATION_PANEL"); }
void CustomDebug::OpenSoundTest() { EventManager::EmitEvent("OPEN_SOUND_DEBUG"); }

void CustomDebug::TriggerTestAnr() {
    if (auto checker = velkora::Velkora::ServiceLocator().Resolve<velkora::IAnrChecker>())
        checker->GenerateTestAnr();
    else
        engine::Log::Warn("CustomDebug: no watchdog is bound");
}

void ForceRewardedAds::Show() {
    if (_text) _text->SetText(Saves::ForceRewardedAds().Value() != 0 ? "ForceRewarded: On" : "ForceRewarded: Off");
}

void ForceRewardedAds::OnClick() {
    // Any value but 0 counts as on, so 1 becomes 0 and 0 becomes 1. The label is read back from
    // the save, so Show has to follow the write.
    Saves::ForceRewardedAds().SetValue(Saves::ForceRewardedAds().Value() == 0 ? 1 : 0);
    Show();
}

void SetIconDebug::SetAlternateIcon(const std::string&) { engine::Log::Info("Not supported"); }
void SetIconDebug::SetDefaultIcon() { engine::Log::Info("Not supported"); }

void SetLoseLvlIntDebug::ClickHandler() { Saves::ABTestLvlLoseInter().SetValue(_configValue); }

void SetMechanicsDebug::ClickHandler() {
    // Saved before the event goes out, so that whatever reacts to the restart already reads the
    // new value.
    Saves::ABTestContainer().SetValue(_configValue);
    EventManager::EmitEvent("TAP_TO_RESTART");
}

void DebugMenuButton::OnClick() {
    if (!_menu) return;
    _menu->SetActive(!_menu->ActiveSelf());
    // Recorded on hiding as well as on showing, which is why IsMenuShown also tests the active
    // state.
    LastOpened() = _menu;
}

engine::Ref<engine::GameObject>& DebugMenuButton::LastOpened() {
    static engine::Ref<engine::GameObject> menu;
    return menu;
}

// False before the first press, and also while a parent of the menu is inactive.
bool DebugMenuButton::IsMenuShown() { return LastOpened() && LastOpened()->ActiveInHierarchy(); }

}  // namespace swarmline
