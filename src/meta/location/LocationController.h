#pragma once
// The way into and out of the location scene: the credit for the time away, the scene's set-up with its
// first-visit diamonds, the world map reopened after a won attack and the leave button. The attack mode
// speaks to the location only through the two static flags of LocationController.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/ProcessState.h"
#include "foundation/events/Payload.h"
#include "meta/buildings/Production.h"
#include "meta/location/Location.h"

namespace engine::render {
class Camera;
}

namespace swarmline::meta {

class LocationComponent;

/// Sets the location scene up and leaves it again.
class LocationController : public engine::Component {
public:
    static constexpr const char* kTypeName = "LocationController";
    static constexpr int kLevelScene = 1;

    static inline bool IsAttack = false;     ///< Set by the attack mode when an attack starts.
    static inline bool IsAttackWin = false;  ///< True when the player leaves a won attack for the world map.
    [[maybe_unused]] static inline const bool kReset = engine::OnProcessReset(engine::ResetStage::AfterObjects, [] {
        IsAttack = false;
        IsAttackWin = false;
    });

    engine::Color AMBIENT_SKY_COLOR{0.212f, 0.227f, 0.259f, 1};  ///< The location's ambient light.
    engine::Ref<engine::GameObject> _backButton;                 ///< The leave button.
    const Location* _location = nullptr;
    LocationComponent* _locationComponent = nullptr;
    engine::render::Camera* _mainCamera = nullptr;  ///< Read nowhere.

    /// The world map's look: no leave button, white ambient light.
    void EnableRenderMainGame();
    /// The location's look: the leave button and the location's ambient light.
    void EnableRenderBuildGame();
    /// Leaves for the level scene behind the fade.
    void OnBackButtonClick();
    void Init();
    /// The starter diamonds of the first visit.
    void CheckSaveDiamond();

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStart() override;
    void OnFrame() override;
    void OnClickCloseRoom(const Payload&) { OnBackButtonClick(); }
    void OnOpenShipAttack(const Payload&) { EnableRenderMainGame(); }
    void OnCloseShipAttack(const Payload&) { EnableRenderBuildGame(); }
    void OnOpenWorldMap(const Payload&) { EnableRenderMainGame(); }

    engine::render::Camera* _camera = nullptr;
    engine::render::Camera* _guiCamera = nullptr;
    bool _leaving = false;
    bool _openWonMap = false;  ///< Opened at the first frame, over the location's own panel.
};

/// Credits every building of the location for the time the app was away, when the scene wakes.
class LocationManager : public engine::Component {
public:
    static constexpr const char* kTypeName = "LocationManager";
    const Location* _locations = nullptr;
    /// True once a location scene has credited the time away in this run of the app.
    static inline bool& IsSave = LocationCreditDone();

private:
    void OnCreated() override;
};

/// The leave button, with its analytics and the blinking finger of the build tutorial.
class BackMetaGame : public engine::Component {
public:
    static constexpr const char* kTypeName = "BackMetaGame";
    static constexpr double TIMER_TUTORIAL_SHOW = 3.0;  ///< Seconds the finger shows.
    static constexpr double TIMER_TUTORIAL_HIDE = 5.0;  ///< Seconds it hides.
    engine::Ref<engine::GameObject> _tutorialFinger;

    void OnClick();

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void OnStartLoadLevel(const Payload&) { _wasStartLoadMetaAttackScene = true; }
    void OnExitWorldMap(const Payload&) { _wasStartLoadMetaAttackScene = false; }

    double _timerTutorial = 0;
    bool _wasStartLoadMetaAttackScene = false;  ///< An attack departure or the attack scene's load has begun.
    bool _left = false;
};

}  // namespace swarmline::meta
