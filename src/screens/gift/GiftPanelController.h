#pragma once
// The skin gift of the regular win panel: a locked skin shown as a picture with a progress bar in percent.
// Each won level adds a share; past 99 the panel becomes a new-skin offer that a rewarded video claims.
// The gift skin stays the same until it is won or refused.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Texture.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace swarmline {

class IItemSettings;

/// The panel that carries the gift and takes its "new skin" title.
class IGiftTitle {
public:
    virtual ~IGiftTitle() = default;
    virtual void SetTitle(const std::string& title) = 0;
};

class GiftPanelController : public engine::Component {
public:
    static constexpr const char* kTypeName = "GiftPanelController";
    static constexpr const char* NEW_SKIN = "NEW_SKIN";
    static constexpr engine::Vec3 POSITION_GIFT_DEFAULT{-13, 110, 0};
    static constexpr engine::Vec3 POSITION_GIFT_COMPLETE{-13, -43, 0};
    static constexpr float kCompleteFrom = 80;  ///< Stored progress from which the area sits low.
    static constexpr float kFullAbove = 99;     ///< Stored progress above which the skin is offered.

    /// Turns a gift sprite's name into its picture; set by the content.
    static std::function<engine::ui::Sprite(const std::string&)>& SpriteLookup();

    const IItemSettings* Skin = nullptr;  ///< The gift skin of this showing.
    engine::Event<> OnInitWinPanel;       ///< The bar ended below the full mark.
    engine::Event<> OnInitFullItem;       ///< No skin is locked any more.

    engine::Ref<engine::ui::Text> _percentsText;
    engine::Ref<engine::Animator> _animatorGift;
    engine::Ref<engine::ui::Image> _skinPreview, _skinOutlinePreview, _skinSkyPreview;
    engine::Ref<engine::ui::Image> _fillImage;
    engine::Ref<engine::GameObject> _giftPanel;
    engine::Ref<engine::GameObject> _fullRewardButtons;
    float _duration = 0.8f;  ///< Scaled seconds of the fill animation.
    float _delay = 0.25f;    ///< Scaled seconds before and after it.
    engine::Curve _fillCurve = engine::Curve::EaseInOut(0, 0, 1, 1);
    engine::Curve _textCurve = engine::Curve::Linear(0, 0, 1, 1);

    void ForceSetText();
    /// Bar and number; the number is truncated toward zero.
    void ShowValue(float value);
    bool Animating() const { return _fillRoutine.Running(); }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    bool ChooseSkin();
    engine::Routine Fill(float from, float to);
    void ShowButtons();
    void SetNewSkinTitle();

    engine::RoutineHandle _fillRoutine;
};

/// Claims the full gift: the video unlocks and selects the skin.
class GiftReceiveButton : public engine::Component {
public:
    static constexpr const char* kTypeName = "GiftReceiveButton";
    engine::Ref<GiftPanelController> _giftPanel;
    std::vector<engine::Ref<engine::GameObject>> _show, _hide;
    engine::Ref<engine::Animator> _animator;
    std::string _claimTriggerName = "Claim";
    std::string _adsPlacement = "gift_box";

    void ClickHandler();
    /// Grants the claimed skin; the claim's show and the move on follow only while the button exists.
    static void Grant(engine::Ref<GiftReceiveButton> button, std::string skinId);
};

}  // namespace swarmline
