#pragma once
// Keeps a rewarded-ad button's look in step with ad availability: greyed with a spinner while no video
// is ready, lit (gloss, animation, "show" objects) while one is. A click greys it out for a second so the
// player cannot tap twice; the owning component requests the ad itself.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Texture.h"
#include "foundation/misc/SmallComponents.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

namespace swarmline {

class RewardedAdsAbilityControl : public ButtonClickHandler {
public:
    static constexpr const char* kTypeName = "RewardedAdsAbilityControl";
    static constexpr float TIME_BLOCK = 1.0f;  ///< Scaled seconds a click blocks the button.
    static constexpr int SkipUpdates = 60;     ///< Frames between availability polls.
    static constexpr float kSpinDegreesPerSecond = -55;

    std::string _placement;
    engine::Ref<engine::ui::Image> _adsIcon;
    engine::ui::Sprite _iconNoAds;
    engine::ui::Sprite _iconAds;
    engine::Ref<engine::GameObject> _indicator;
    engine::Ref<engine::GameObject> _glossFX;  ///< Optional.
    engine::Ref<engine::Animator> _animator;   ///< Optional; gets "Play" or "Stop".
    std::vector<engine::Ref<engine::GameObject>> _adsHide;
    std::vector<engine::Ref<engine::GameObject>> _adsShow;
    std::optional<engine::ui::Sprite> _spriteHideBtn;
    std::optional<engine::ui::Sprite> _spriteShowBtn;

    void SetPlacement(std::string placement) { _placement = std::move(placement); }
    /// The button's click; starts the click block.
    void ClickHandler() override;
    bool AdAvailable() const { return _adAvailable; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

private:
    void ActualizeVisuals(bool available);
    void RefreshIcon(int noAds);
    void OnNoAdsChanged(int value);
    engine::Routine PollNextFrame();
    engine::Routine Block();

    engine::Vec3 _rotationEuler{0};
    engine::RoutineHandle _corBloking;
    bool _adAvailable = false;
    int _skipUpdatesLeft = SkipUpdates;
};

}  // namespace swarmline
