#pragma once
// Once in a player's life the game asks for a rating with a row of stars. A low rating closes after a short
// pause; a high one launches the store's in-app review or opens the game's store page, by an A/B value;
// either way the player ends up back on the previous panel.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Texture.h"
#include "foundation/panels/UI.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class CanvasGroup;
class Image;
}  // namespace engine::ui

namespace swarmline {

class RateUsPanel : public Panel {
public:
    static constexpr const char* kTypeName = "RateUsPanel";
    static constexpr float DELAY_CLOSE = 0.7f;
    static constexpr const char* kNativeOn = "nativeRateUs_on";

    std::string _googlePlayUrl;
    std::vector<engine::Ref<engine::ui::Image>> _imagesStar;
    engine::ui::Sprite _whiteSprite;
    engine::Ref<engine::ui::CanvasGroup> _alphaBtn;

    void OnClickStart(int count);
    void OnClickLittleStars();
    void OnClickManyStars();
    void OpenGooglePlayReviewURL();
    void OnClickBack();
    bool ClosePending() const { return _delayClose.Running(); }
    bool HasReviewInfo() const { return _playReviewInfo; }

private:
    void OnStart() override;
    engine::Routine DelayClose();
    engine::Routine NativeReview();

    engine::RoutineHandle _delayClose;
    bool _reviewRequested = false;
    bool _playReviewInfo = false;
};

/// One star of the row: chooses `count` stars and shows the rating button that goes with them.
class RateUsStarButton : public engine::Component {
public:
    static constexpr const char* kTypeName = "RateUsStarButton";
    engine::Ref<RateUsPanel> _panel;
    int _count = 1;
    std::vector<engine::Ref<engine::GameObject>> _show, _hide;
    void OnClick();
};

}  // namespace swarmline
