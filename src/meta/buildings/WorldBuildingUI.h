#pragma once
// The small interface that floats above a building (its counter, its full markers, a build marker's
// price, a tutorial finger), kept readable when the camera zooms out.
#include "engine/core/Component.h"

namespace engine {
class Animator;
}
namespace engine::render {
class Camera;
}
namespace engine::ui {
class Text;
}

namespace swarmline::meta {

class WorldBuildingUI : public engine::Component {
public:
    static constexpr const char* kTypeName = "WorldBuildingUI";
    static constexpr float kScaleFromSize = 39;  ///< Above this orthographic size the interface grows.

    bool _isLookAtCamera = false;
    engine::Ref<engine::GameObject> _maxPedestrian;      ///< The full marker.
    engine::Ref<engine::GameObject> _maxPedestrianGrey;  ///< The full marker while the ship is away or full.
    engine::ui::Text* _counterText = nullptr;            ///< The count (a building) or the price (an ad marker).
    engine::Animator* _animatorBuild = nullptr;          ///< Gets "Inactive" and "Play".
    engine::Ref<engine::GameObject> _popupPanel;
    engine::Ref<engine::GameObject> _tutorialFinger;
    float _maxScale = 1.83f;  ///< Kept for the designers; nothing reads it.
    engine::render::Camera* _camera = nullptr;

    engine::Ref<engine::GameObject>& MaxPedestrian() { return _maxPedestrian; }
    engine::Ref<engine::GameObject>& MaxPedestrianGrey() { return _maxPedestrianGrey; }
    engine::Ref<engine::GameObject>& PopupPanel() { return _popupPanel; }
    engine::Ref<engine::GameObject>& TutorialFinger() { return _tutorialFinger; }
    engine::ui::Text*& CounterText() { return _counterText; }
    engine::Animator*& AnimatorBuild() { return _animatorBuild; }

private:
    void OnFrame() override;
};

}  // namespace swarmline::meta
