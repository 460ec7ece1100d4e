#pragma once
// The location scene at run time: its buildings, the ship, the walkers between them, the camera and the
// hub that ties them to the build model, the screen's buttons and the build tutorial.
//
// The build tutorial is the stored value BUILD_TUTORIAL: 0 never opened; 1 the location opened (the
// tutorial building is offered under a dimmed screen); 2 it is built (nothing produces); 3 the location
// was left; 4 the next level was won (the full tutorial building asks to be sent); 5 it was sent (a full
// ship asks to be tapped); 6 the attack was tapped (no more tutorial).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "foundation/events/Payload.h"
#include "foundation/store/CharacterMeshes.h"
#include "foundation/types/VibrationConfig.h"
#include "meta/buildings/Production.h"
#include "meta/location/Location.h"
#include "meta/location/SquadWonPanel.h"
#include "meta/ship/Ship.h"

namespace engine::render {
class Camera;
class Mesh;
class Material;
class MeshRenderer;
}  // namespace engine::render
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace velkora {
enum class AdType;
}

namespace swarmline::meta {

class MetaGameController;

/// One building of the town: its plot, its body with a build animation, the diamond marker that offers
/// the build, the counter bar above it, its production and its object file.
class BuildingComponent : public engine::Component {
public:
    static constexpr const char* kTypeName = "BuildingComponent";
    enum class State { Inactive = 0, Active = 1, Open = 2, Ready = 3 };

    engine::Ref<engine::GameObject> _body;     ///< The building itself, shown once built.
    engine::Ref<engine::GameObject> _plot;     ///< The empty plot, shown until built.
    engine::Ref<engine::GameObject> _lock;     ///< On the plot while no level offers it.
    engine::Ref<engine::GameObject> _marker;   ///< Diamond marker: tap to build (shown while affordable).
    engine::Ref<engine::GameObject> _counter;  ///< Bar above the roof; its fill child scales with the count.
    engine::Ref<engine::GameObject> _counterFill;
    engine::ui::Text* _counterText = nullptr;  ///< The count over the bar, for example 3/20.
    engine::Ref<engine::GameObject> _finger;   ///< Tutorial pointer.
    std::vector<engine::Vec3> route;           ///< From the door to the ship's gangway.
    bool _isTutorial = false;
    float percentFullBuild = 30;  ///< The counter hides below this share of the maximum.

    BuildingProduction production;

    State GetState() const { return _state; }
    int LevelCost() const { return _levelCost; }
    bool CanPay() const { return _canPay; }

    void Active(bool canPay, int cost);
    void Build(const Entity& e);
    void Completed(const Entity& e);
    void Deactivate();
    void HidePart(const std::string& part);
    /// Writes the object file (not during tutorial steps 1 to 4, nor before it stands).
    void SaveData();
    void ShowFinger(bool shown);

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void Apply(const Entity& e);
    void FullPedestrian(const Payload&) { SetCounterGrey(true); }
    void EmptyPedestrian(const Payload&) { SetCounterGrey(false); }
    void DebugFillingMeta(const Payload&);
    void SetCounterGrey(bool grey);

    State _state = State::Inactive;
    int _levelCost = 0;
    int _shownCount = -1;
    bool _canPay = false;
    float _buildAnim = -1;  ///< Seconds into the build animation; negative when none runs.
};

/// The ship: seats, boarding, the bar over its deck, the departure and the way home once the world map
/// closes (it sails in, rings its bell and shows its bar again).
class ShipController : public engine::Component {
public:
    static constexpr const char* kTypeName = "ShipController";
    static constexpr float DURATION_ARRIVE = 2.8f;        ///< Seconds from the map's closing to the bell.
    static constexpr const char* SOUD_BELL = "SoudBell";  ///< The bell timer's name.
    engine::Ref<engine::GameObject> _hull;
    engine::Ref<engine::GameObject> _uiShip;  ///< The bar over the deck; hidden while the map is open.
    engine::Ref<engine::GameObject> _barFill;
    engine::Ref<engine::GameObject> _fullMarker;
    engine::Ref<engine::GameObject> _fingerTutorial;  ///< Points at the full ship at tutorial step 5.
    engine::Vec3 gangway{0};                          ///< Where walkers board, world position.
    ShipModel model;

    void LoadData();
    void SaveData();
    /// One walker boarded.
    void AddPassengers(int n);
    void Depart();
    void HideUIShip();
    /// Starts out at sea, to sail home when the map closes (back from a won attack).
    void AwayAtSea() {
        _arriving = -1;
        HideUIShip();
    }
    /// Seconds into the sail home; negative while none runs.
    float Arriving() const { return _arriving; }

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void Return();
    void OnCloseWorldMap(const Payload&);
    void OnOpenWorldMap(const Payload&);
    void BreakBell(const Payload&);
    void OnShipArrived(const Payload&);
    engine::Routine Arrive();

    float _bounce = 0;
    float _sail = 0;  ///< Seconds since departure; negative while moored.
    float _fill = 0;
    float _arriving = -2;  ///< -1 away at sea, 0.. sailing home, -2 moored.
    engine::RoutineHandle _arrive;
};

/// Walkers: released one by one along a building's route, board the ship at its end; pooled.
class PedestrianPool : public engine::Component {
public:
    static constexpr const char* kTypeName = "PedestrianPool";
    std::shared_ptr<engine::render::Mesh> mesh;  ///< A still figure, where no animation frames are given.
    std::shared_ptr<engine::render::Material> material;
    /// The run and idle frames of the town's figures; with them every walker runs and stands animated.
    std::shared_ptr<const CharacterMeshes> meshes;
    float figureScale = 1;  ///< Of an animated figure, to stand as tall as the town's people.
    float speed = 25;       ///< Units per second along the route.
    float spacing = 0.07f;  ///< Seconds between two releases.

    /// A figure under parent, tinted, as the pool's walkers are drawn: animated when frames are given.
    engine::GameObject& CreateFigure(engine::Transform& parent, const char* name, engine::Color tint = {1, 1, 1, 1});
    /// Starts the run cycle of a figure made by `CreateFigure` (a figure just shown starts none by itself).
    static void Run(engine::GameObject& figure);

    /// Releases n walkers along the route; each calls `MetaGameController::PedestrianBoarded` at its end.
    void Release(const std::vector<engine::Vec3>& route, int n);
    int Walking() const;
    int Created() const { return static_cast<int>(_walkers.size()); }

private:
    struct Walker {
        engine::Ref<engine::GameObject> object;
        const std::vector<engine::Vec3>* route = nullptr;
        std::vector<engine::Vec3> ownRoute;
        float distance = 0;
        float delay = 0;
        bool active = false;
        bool last = false;
    };
    void OnFrame() override;
    Walker& Take();
    std::vector<Walker> _walkers;
};

/// A decor path that walkers loop for ever, some one way and some the other.
class Patrol : public engine::Component {
public:
    static constexpr const char* kTypeName = "Patrol";
    std::vector<engine::Vec3> route;  ///< A closed loop: the last point joins the first.
    int count = 5;
    engine::Color color{1, 1, 1, 1};

private:
    void OnStart() override;
    void OnFrame() override;
    struct Walker {
        engine::Ref<engine::GameObject> object;
        float distance = 0;
        float speed = 0;  ///< Units per second; negative walks the loop backwards.
    };
    std::vector<Walker> _walkers;
    std::vector<engine::Vec3> _loop;
    float _length = 0;
};

/// Wanders inside a rectangle (lone walkers, sheep, birds) or loops a path (decor walkers).
class Wanderer : public engine::Component {
public:
    static constexpr const char* kTypeName = "Wanderer";
    engine::Vec3 centre{0};
    engine::Vec2 halfSize{4};
    float speed = 3;
    float pause = 1;        ///< Seconds it stands at the edge before it sets off again.
    float pauseSpread = 0;  ///< The pause varies by up to this much either way.
    float squash = 0;       ///< Sheep squash while they walk.
    float hover = 0;        ///< Birds bob above the ground.

private:
    void OnStart() override;
    void OnFrame() override;
    engine::Vec3 _dir{1, 0, 0};
    float _wait = 0;
    float _time = 0;
};

/// The orthographic camera over the town: one finger pans, a pinch or the wheel zooms, a short tap picks.
class CameraControllerMetaGame : public engine::Component {
public:
    static constexpr const char* kTypeName = "CameraControllerMetaGame";
    static constexpr float DURATION_ENABLED_META = 0.5f;
    static constexpr float DURATION_CLICK_BUILDING = 0.2f;
    static constexpr float TIME_DELAY = 0.0f;           ///< Wait before a glide starts.
    static constexpr float TIME_DURATION_COUNT = 0.3f;  ///< Seconds of a move glide.
    static constexpr float TIME_DURATION_SCALE = 0.4f;  ///< Seconds of a zoom glide.
    static constexpr int kLayerLocation = 18;           ///< The town's own layer.
    static constexpr int kLayerTutorial = 19;           ///< What a tutorial highlights, drawn over the dimmer.
    engine::render::Camera* _camera = nullptr;
    /// Draws only the tutorial layer over the main picture while a tutorial highlights something; the
    /// dimming veil in front of the main camera lies beneath it.
    engine::render::Camera* _cameraTutorial = nullptr;
    engine::render::MeshRenderer* _veil = nullptr;
    float _minSizeOrthographic = 20;
    float _maxSizeOrthographic = 60;
    float _zoomSpeed = 0.04f;                             ///< Size per unit of pinch spread.
    float _moveSpeed = 0.06f;                             ///< World units per virtual pixel at size 30.
    engine::Vec2 _limitMin{-40, -40}, _limitMax{40, 40};  ///< Rig x and z.
    engine::Vec3 _startPossition{0};
    float startSize = 40;

    /// Glides the rig to a point over 0.3 s unless a glide runs.
    void ToMoveCameraOfObject(engine::Vec3 target);
    /// Glides the size over 0.4 s unless one runs.
    void ToScaleCameraOfObject(float size);
    bool Gliding() const { return _moveT >= 0 || _scaleT >= 0; }
    void SetTutorialCamera(bool on);
    bool TutorialCameraActive() const;
    /// The veil's darkness, 0..1; it is shown only above 0.
    void SetVeil(float alpha);

private:
    void OnEnabled() override;
    void OnStart() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void Pick(engine::Vec2 screen);
    void Clamp();

    double _timeStart = 0, _timeClick = 0;
    bool _dragged = false;
    float _moveT = -1, _scaleT = -1;
    engine::Vec3 _moveFrom{0}, _moveTo{0};
    float _scaleFrom = 0, _scaleTo = 0;
};

/// A simpler tap handler of the town for designers' test scenes: a tap on a building's body cycles its
/// view state or, once open, sends ten walkers; a tap on the ship sails it. Placed in no game scene.
class OnMouseClick : public engine::Component {
public:
    static constexpr const char* kTypeName = "OnMouseClick";
    bool _allowClickInBuild = true;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnOpenMap(const Payload&) { _allowClickInBuild = true; }
    void OnAttack(const Payload&) { _allowClickInBuild = false; }
};

class LocationController;

/// The hub of the location scene; it also carries the build button for the build model.
class MetaGameController : public engine::Component, public IBuildingSite, public IBuildButton {
public:
    static constexpr const char* kTypeName = "MetaGameController";
    static constexpr float CAMERA_SIZE_SHIP = 60;
    static constexpr float CAMERA_SIZE_GO_SHIP = 60;    ///< When a send frames building and ship.
    static constexpr float TIME_DELAY_ALPHA = 0.3f;     ///< Before the dimmer fades in.
    static constexpr float TIME_DURATION_ALPHA = 0.3f;  ///< Of the dimmer's fade.
    static constexpr float SCALE_BUILDING = 40;

    LocationComponent* locationComponent = nullptr;
    LocationController* locationController = nullptr;
    std::vector<BuildingComponent*> buildings;  ///< Every building of the scene, by object name.
    ShipController* ship = nullptr;
    PedestrianPool* pool = nullptr;
    CameraControllerMetaGame* cameraController = nullptr;
    engine::ui::Button* _buttonBuild = nullptr;
    engine::ui::Text* _buildText = nullptr;
    engine::ui::Button* _buttonAttack = nullptr;
    engine::ui::Button* _buttonBack = nullptr;
    engine::ui::Button* _buttonMap = nullptr;
    engine::ui::Image* _progressBarLocation = nullptr;
    engine::ui::Image* _fadeImage = nullptr;  ///< The tutorial's dimmer; it covers the build button.
    engine::ui::Text* _diamondText = nullptr;
    engine::ui::Text* _tutorialText = nullptr;
    engine::ui::Text* _shipText = nullptr;    ///< The ship bar's caption with its fill, for example SHIP 45%.
    VibrationConfig _vibroClick;              ///< At a build, a send and the attack tap.
    SquadWonPanel* _panelWonSquad = nullptr;  ///< Shown once the map of a won attack closes.

    static MetaGameController* Instance();

    int AnalyticsBuilding = 0, AnalyticsAttack = 0, AnalyticsCollect = 0;

    // IBuildingSite
    bool HasBuilding(const std::string& name) const override { return Find(name) != nullptr; }
    void Completed(const Entity& e) override;
    void Build(const Entity& e) override;
    void Active(const std::string& name, bool canPay, int cost, bool isCamMove) override;
    void HideObject(const std::string& name, const std::string& part) override;
    void Deactivate(const std::string& name) override;
    void TryPlaySounOpenArea(int index) override;

    // IBuildButton
    void OnButtonActivated() override;
    void ToChekedBuy(int currentHammer) override;
    void SetShown(bool shown) override;

    BuildingComponent* Find(const std::string& name) const;
    LocationComponent* Model() { return locationComponent; }

    /// A tap on a building: sends its pedestrians to the ship.
    void Send(BuildingComponent& building);
    /// A tap on the diamond marker, or the build button: builds the offered level with diamonds.
    void OnClickBuild();
    /// The attack button or a tap on the full ship.
    void OnClickAttack();
    void OnClickWorldMap();
    void PedestrianBoarded();
    void ToFadeImage(bool shown);
    bool Dimmed() const;
    /// Groups of walkers now on their way; the running loop sounds while any is.
    int RunningGroups() const { return _countSoundPedestrianRun; }
    /// A debug command: offers the attack whatever the ship holds.
    void DebugOpenAttackButton();

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStartPedestrianRun(const Payload&);
    void OnStopPedestrianRun(const Payload&);
    void BreakSoundRun(const Payload&);
    void OnOpenAttackButton(const Payload&);
    void OnCreated() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void OnCloseWorldMap(const Payload&);
    void OnSaveDataLocation(const Payload&);
    /// Raises the build of the offered group.
    void RaiseBuild(bool isAds);
    void UpdateUI();
    void FullShip();
    void Tutorial();
    BuildingComponent* TutorialBuilding() const;
    /// Puts one object (or none) on the tutorial layer under the tutorial camera.
    void Highlight(engine::GameObject* subject);
    void UpdateHighlight();
    void OnAdClosed(velkora::AdType type);

    engine::Ref<engine::GameObject> _highlight;  ///< What the tutorial highlights, if anything.
    double _highlightAt = 0;
    bool _highlightFramed = false;
    bool _buildShown = true;  ///< The build model shows the button.
    bool _buildPending = false;
    bool _videoOpen = false;  ///< A rewarded video for a build is showing.
    bool _wonMapShown = false;
    bool _attacking = false;
    double _shipTutorialTime = 0;
    int _lastDiamonds = -1, _lastStep = -1, _lastNoAds = -1;
    int _countSoundPedestrianRun = 0;
    bool _forceAttack = false;  ///< The debug command showed the attack button.
    bool _lastFull = false;
};

/// The start strip's location button: locked until the first boss is beaten, its badge, and the
/// first step of the build tutorial.
class OpenLocationButton : public engine::Component {
public:
    static constexpr const char* kTypeName = "OpenLocationButton";
    engine::ui::Button* _buttonLocation = nullptr;
    engine::ui::Image* _badge = nullptr;
    engine::ui::Text* _badgeText = nullptr;
    engine::Ref<engine::GameObject> _finger;
    engine::Ref<engine::GameObject> _strip;  ///< Shown only while the start panel is on top.
    /// Dims the start screen around the button the first time the town is open; it only draws, so
    /// the screen's own taps still land.
    engine::ui::Image* _fadeImage = nullptr;
    const Location* location = nullptr;

    static constexpr float TIME_DURATION_ALPHA = 0.3f;
    static constexpr float TIME_DELAY_ALPHA = 0.3f;
    static constexpr float DURATION_CHECK = 8.0f;

    void UpdateUI();
    void OpenLocation();

private:
    void OnStart() override;
    void OnEnabled() override;
    void OnFrame() override;
    engine::Routine DoAlpha(engine::Color target);
    double _timeCheck = 0;
    bool _isLocked = true;
    engine::RoutineHandle _alpha;
};

}  // namespace swarmline::meta
