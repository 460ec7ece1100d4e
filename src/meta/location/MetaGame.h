#pragma once
// The hub of the location scene: the seats already reserved on the ship, the full ship's attack offer
// and the attack tap, the screen's ship bar, the dimming image of the tutorials, the running walkers'
// loop and the visit's analytics flags. The buildings, the ship, the camera and the walkers reach it
// through `Instance`.
//
// The build tutorial is the stored value BUILD_TUTORIAL: 0 never opened; 1 the location opened (the
// tutorial building is offered under a dimmed screen); 2 it is built (nothing produces); 3 the location
// was left; 4 the next level was won (the full tutorial building asks to be sent); 5 it was sent (a full
// ship asks to be tapped); 6 the attack was tapped (no more tutorial).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Texture.h"
#include "foundation/events/Payload.h"
#include "foundation/types/VibrationConfig.h"
#include "meta/buildings/BuildingComponent.h"
#include "meta/location/Location.h"
#include "meta/location/SquadWonPanel.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace swarmline::sound {
class IAudioSource;
}

namespace swarmline::meta {

class BuildButtonComponent;
class CameraControllerMetaGame;
class LocationController;
class LocationNotification;
class ShipController;

class MetaGameController : public engine::Component, public IBuildingSite {
public:
    static constexpr const char* kTypeName = "MetaGameController";
    static constexpr float CAMERA_SIZE_SHIP = 60.0f;
    static constexpr float TIME_DURATION_ALPHA = 0.3f;  ///< Seconds of the dimming fade.
    static constexpr float TIME_DELAY_ALPHA = 0.3f;     ///< Before the dimming fade.
    static constexpr float TIME_DELAY = 0.7f;           ///< Before the bar count animation.
    static constexpr float TIME_DURATION_COUNT = 0.8f;  ///< Seconds of the bar count animation.
    static constexpr float kFadeAlpha = 0.6f;           ///< The dimming image's darkness.
    static constexpr float kAttackDelay = 1.3f;         ///< Seconds from the departure to the world map.

    static MetaGameController* Instance();

    int AnalyticsBuilding = 0, AnalyticsAttack = 0, AnalyticsCollect = 0;  ///< Flags of this visit, 0 or 1.
    float PercentFullBuild = 30;        ///< A building's counter hides below this share (percent) of its maximum.
    int CurrentShipPasssengers = 0;     ///< Seats taken by pedestrians already sent, counted at the send.
    engine::Event<> AddPedestrianShip;  ///< One pedestrian boarded.
    engine::Event<> OnFullShip;         ///< The ship reached capacity.
    engine::Event<> OnShipAttack;       ///< The departure step of the attack tap.
    bool IsWorldClickBuild = false;     ///< A tap on a build marker is being built.

    VibrationConfig _vibroClick;  ///< At the attack tap.
    engine::Ref<engine::GameObject> _pedestrianFX;
    engine::Ref<engine::GameObject> _glossFXAttack;
    engine::ui::Image* _progressBarLocation = nullptr;      ///< The screen's ship bar.
    engine::Ref<engine::GameObject> _animationProgressBar;  ///< The bar's full-ship animation.
    engine::ui::Image* _fadeImage = nullptr;                ///< Full-screen dimming image of the tutorials.
    engine::ui::Button* _buttonAttack = nullptr;
    engine::ui::Button* _buttonBuild = nullptr;
    swarmline::meta::ShipController* _shipController = nullptr;
    SquadWonPanel* _panelWonSquad = nullptr;
    swarmline::sound::IAudioSource* _iAudioSource = nullptr;  ///< The running loop's source.

    // The scene around the hub.
    LocationComponent* locationComponent = nullptr;    ///< The build model.
    LocationController* locationController = nullptr;  ///< Handed to the world map it opens.
    std::vector<BuildingComponent*> buildings;         ///< Every building of the scene, in the location's order.
    CameraControllerMetaGame* cameraController = nullptr;
    BuildButtonComponent* _buildButton = nullptr;  ///< On `_buttonBuild`.
    engine::ui::Button* _buttonBack = nullptr;     ///< The leave button; its own component leads out.
    engine::ui::Button* _buttonMap = nullptr;
    engine::ui::Text* _diamondText = nullptr;
    engine::ui::Text* _shipText = nullptr;  ///< The ship bar's caption, for example SHIP 45%.

    swarmline::meta::ShipController* ShipController() const { return _shipController; }
    engine::ui::Button* ButtonAttack() const { return _buttonAttack; }
    engine::Ref<engine::GameObject> PedestrianFX() const { return _pedestrianFX; }
    SquadWonPanel* PanelWonSquad() const { return _panelWonSquad; }
    engine::ui::Image* FadeImage() const { return _fadeImage; }

    /// True when the reserved seats fill the ship.
    bool ChekedMaxPasssengers() const;
    /// The overflow (negative) of sending this many, else 0.
    int ShipDifference(int passengers) const;
    /// Reserves seats for pedestrians that have been sent; exactly full emits "DEACTIVE_META".
    void AddedPassengers(int currentPassengers);
    /// The screen bar shows the ship's arrived count over its capacity.
    void UpdatePasssengers();
    /// Restores the reservation from the ship's object file.
    void LoadData();
    void AddPedestrianToShip();
    void FullShip();
    void OnClickWorldMapButton();
    void OpenWorldMap();
    void ToFadeImage();
    void HideFadeImage();
    bool Dimmed() const;
    static void SetLayerBuiildings(engine::Transform& parent, int layer);
    /// Groups of walkers now on their way; the running loop sounds while any is.
    int RunningGroups() const { return _countSoundPedestrianRun; }

    // IBuildingSite
    bool HasBuilding(const std::string& name) const override { return Find(name) != nullptr; }
    void Completed(const Entity& e) override;
    void Build(const Entity& e) override;
    void Active(const std::string& name, bool canPay, int cost, bool isCamMove) override;
    void HideObject(const std::string& name, const std::string& part) override;
    void Deactivate(const std::string& name) override;
    void TryPlaySounOpenArea(int index) override;

    BuildingComponent* Find(const std::string& name) const;
    LocationComponent* Model() const { return locationComponent; }
    /// Shows the build button while it has an offer and neither the full ship nor the squad's panel
    /// stands in its place.
    void UpdateUI();

private:
    void OnCreated() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void OnStartPedestrianRun(const Payload&);
    void OnStopPedestrianRun(const Payload&);
    void BreakSoundRun(const Payload&);
    void OnOpenAttackButton(const Payload&);
    void ChangePanelID(int panelID);
    void OnCloseWorldMap(const Payload&);
    void AttackTap();
    void AttackDeparture();
    void AttackOpenMap();
    engine::Routine DoAlpha(float r, float g, float b, float a);
    engine::Routine DoCount(float targetValue);
    int Capacity() const;

    int _countSoundPedestrianRun = 0;
    engine::RoutineHandle _corDoCount, _corDoAlpha;
    bool _shipFullOffered = false;
    bool _attacking = false;  ///< The attack was tapped; the scene is about to change.
    bool _wonMapShown = false;
};

/// The start strip's location button: locked until the first boss is beaten, its badge, and the
/// first step of the build tutorial.
class OpenLocationButton : public engine::Component {
public:
    static constexpr const char* kTypeName = "OpenLocationButton";
    static constexpr float TIME_DURATION_ALPHA = 0.3f;
    static constexpr float TIME_DELAY_ALPHA = 0.3f;
    static constexpr float DURATION_CHECK = 8.0f;

    engine::ui::Button* _buttonLocation = nullptr;
    engine::ui::Image* _icon = nullptr;            ///< The town's picture on the button.
    engine::ui::Image* _iconBtn = nullptr;         ///< The button's face.
    std::array<engine::ui::Sprite, 2> _stateIcon;  ///< [0] unlocked, [1] locked.
    std::array<engine::ui::Sprite, 2> _stateIconBtn;
    /// Dims the start screen around the button the first time the town is open; it only draws, so
    /// the screen's own taps still land.
    engine::ui::Image* _fadeImage = nullptr;
    engine::Ref<engine::GameObject> _fingerRoot;  ///< The pointing finger and its caption.
    engine::ui::Image* _fingerImage = nullptr;
    engine::Ref<engine::GameObject> _tutorialText;       ///< The caption under the finger.
    engine::Ref<engine::GameObject> _tutorialGame;       ///< The level's own hint, out of the way of the finger.
    engine::Ref<engine::GameObject> _notificationBuild;  ///< The badge's holder.
    LocationNotification* _locationNotification = nullptr;
    engine::Ref<engine::GameObject> _strip;  ///< Shown only while the start panel is on top.

    bool IsLocked() const { return _isLocked; }
    void UpdateUI();
    void OpenLocation();
    void OpenLocation_OnChanged(int value);

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnFrame() override;
    engine::Routine DoAlpha(engine::Color target);
    double _timeCheck = 0;
    bool _isLocked = true;
    engine::RoutineHandle _alpha;
};

}  // namespace swarmline::meta
