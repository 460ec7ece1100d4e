#pragma once
// The pieces of the two lose panels: the retry buttons, the loss interstitial placed before or after the
// loss by an A/B value, and the automatic hand-over to the boost offer. All leave through "TAP_TO_RESTART".
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "foundation/misc/SmallComponents.h"

namespace engine {
class GameObject;
}

namespace swarmline {

inline constexpr const char* kIntAfterLose = "int_after_lose";
inline constexpr const char* kIntBeforeLose = "int_before_lose";

/// Retries the level; with "int_after_lose" the loss interstitial is asked for first.
class ButtonLose : public BaseButton {
public:
    static constexpr const char* kTypeName = "ButtonLose";
    void ShowInterstitial();
    void Click();

protected:
    void OnStart() override;
};

/// The boss-lose panel's copy of the retry button.
class ButtonLoseBoss : public ButtonLose {
public:
    static constexpr const char* kTypeName = "ButtonLoseBoss";
};

/// With "int_before_lose", asks for the loss interstitial as the panel opens.
class LoseInterstitial : public engine::Component {
public:
    static constexpr const char* kTypeName = "LoseInterstitial";

private:
    void OnEnabled() override;
};

/// When the next attempt may open with the boost offer, hides the retry button and restarts by itself.
class LosePanelAutoBoost : public engine::Component {
public:
    static constexpr const char* kTypeName = "LosePanelAutoBoost";
    engine::Ref<engine::GameObject> _buttonContinue;
    float _waitBoost = 0;  ///< Scaled seconds before the automatic retry.

private:
    void OnEnabled() override;
    engine::Routine AutoRestart(bool canShow, bool isBoss);
};

}  // namespace swarmline
