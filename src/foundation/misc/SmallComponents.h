#pragma once
// Reusable pieces the designers place in scenes: button bases, the restart button, the interface
// switch, floating number popups, frame-rate and screen-sleep settings, keep-alive and debug-only
// markers, a component that faces the camera and the store-rating panel.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/ProcessState.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
namespace engine::render {
class Camera;
}
namespace engine {
class Animator;
}

namespace swarmline {

/// Finds its button when it starts: on its own object, else the first among its children.
class BaseButton : public engine::Component {
public:
    engine::Ref<engine::ui::Button> button;

protected:
    void OnStart() override;
};

/// Calls ClickHandler on every click of the button; subclasses may add set-up.
class ButtonClickHandler : public engine::Component {
public:
    engine::Ref<engine::ui::Button> button;

protected:
    virtual void SetUpAdditional() {}
    virtual void ClickHandler() = 0;
    void OnCreated() override;
    void OnDestroyed() override;
};

/// Raises "TAP_TO_RESTART", which reloads the level.
class ButtonTapToRestart : public BaseButton {
protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    void Click();
};

/// Shows or hides the listed images, texts and objects; the choice survives restarts under "SHOW_UI".
class ToggleShowUI : public BaseButton {
public:
    static constexpr const char* KEY = "SHOW_UI";
    static constexpr const char* TOGGLE_SHOW_UI = "TOGGLE_SHOW_UI";
    std::vector<engine::Ref<engine::ui::Image>> renderersImage;
    std::vector<engine::Ref<engine::ui::Text>> renderersTexts;
    std::vector<engine::Ref<engine::GameObject>> renderersRootObject;

    bool Shown() const { return _state == 1; }
    void Click();

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    void Apply();
    int _state = 1;
    std::vector<engine::Color> _colors;
};

/// A floating number that faces the screen and disappears after one scaled second.
class DamagePopup : public engine::Component {
public:
    static constexpr float DISAPPEAR_TIMER_MAX = 1.0f;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::ui::Text> textMesh;

    static DamagePopup* Create(engine::Vec3 position, const std::string& msg, bool isCriticalHit,
                               const engine::Template& pref);
    void Setup(const std::string& msg, bool isCriticalHit);
    int SortingOrder() const { return _sortingOrder; }

protected:
    void OnFrame() override;

private:
    static int sortingOrder;
    [[maybe_unused]] static inline const bool kReset =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { sortingOrder = 0; });
    float _disappearTimer = DISAPPEAR_TIMER_MAX;
    int _sortingOrder = 0;
};

/// Sets the frame rate the game paces itself to and keeps the screen from sleeping, when created.
class CameraTargetFrameRate : public engine::Component {
public:
    int TARGET_FRAME_RATE = 60;  ///< Frames per second.

protected:
    void OnCreated() override;
};

/// Deactivates its object in a release build.
class DisablerNonDebug : public engine::Component {
protected:
    void OnCreated() override;
};

/// Keeps its object across scene loads (used only in the boot scene).
class DontDestroy : public engine::Component {
protected:
    void OnCreated() override;
};

/// Turns its object to look at the camera (the main one when none is set) every frame.
class LookAtCamera : public engine::Component {
public:
    engine::Ref<engine::render::Camera> camera;

protected:
    void OnStart() override;
    void OnFrame() override;
};

/// A panel asking to rate the game: opens the store page, or just closes; both go back a panel.
class RateUsComponent : public engine::Component {
public:
    engine::Ref<engine::GameObject> window;
    std::string googlePlayUrl;  ///< The store page's address (http or https; anything else is refused).

    void OnClickRateUs();
    void OnClickClose();

protected:
    void OnEnabled() override;
};

}  // namespace swarmline
