#pragma once
// The location screen's build button: it shows the diamonds held against the price of the next level,
// takes the payment in diamonds or, when they fall short, through a rewarded video, and tells the
// location build which group to raise.
#include <array>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/ui/Texture.h"
#include "foundation/events/Payload.h"
#include "foundation/types/VibrationConfig.h"
#include "meta/location/Location.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace swarmline {
class RewardedAdsAbilityControl;
}
namespace velkora {
enum class AdType;
}

namespace swarmline::meta {

/// The offer (`LocationLevel`, `Id`, `Cost`) and the events `OnSelected`, `OnBuild` and `OnBuildPart`
/// are those of the build model's button.
class BuildButtonComponent : public engine::Component, public IBuildButton {
public:
    static constexpr const char* kTypeName = "BuildButtonComponent";
    static constexpr const char* kPlacement = "build_new_building";

    RewardedAdsAbilityControl* _rewardedAdsAbilityControl = nullptr;  ///< Enabled only while a video is offered.
    VibrationConfig _vibroClick;
    engine::ui::Text* _text = nullptr;  ///< Diamonds held, a slash, the price.
    engine::Ref<engine::GameObject> _label, _adsIcon, _indicatorIcon, _adsText, _glossFx;
    engine::ui::Image* _hammerIcon = nullptr;                       ///< The diamond icon.
    std::array<engine::ui::Sprite, 2> _spritesBtn, _spritesHammer;  ///< 0 affordable, 1 not (or done).
    engine::ui::Button* _buttonBuy = nullptr;

    engine::ui::Text* Text() const { return _text; }
    bool IsBuild() const { return _isBuild; }
    /// Whether the build model shows the button (it hides it once the location is built).
    bool Shown() const { return _shown; }

    /// A new offer: clears the paid mark and shows the held diamonds.
    void OnButtonActivated() override;
    /// Shows the offer for this many diamonds (the location build passes min(held, price)).
    void ToChekedBuy(int currentHammer) override;
    void SetShown(bool shown) override;
    void OnClicked(bool isAds);

private:
    void OnCreated() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void ToBuildBuilding(bool isAds);
    void OnClickUIBuild(const Payload& payload);
    void Hammer_OnChanged(int value);
    void SetAdControl(bool on);
    void SetClick(bool isAds);
    void RemoveOwnClick();
    void OnAdClosed(velkora::AdType type);

    bool _isBuild = false;
    bool _shown = true;
    bool _subscribed = false;
    bool _videoOpen = false;  ///< A video for a build is showing.
};

}  // namespace swarmline::meta
