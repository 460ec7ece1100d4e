#pragma once
// The ship of the location: it takes the pedestrians that buildings send, shows how full it is, and
// carries the attack. Each departure raises the stored ship level, which gives the ship more seats.
// `Ships` is its animation component: departure, arrival, bounces and the bell.
#include <array>

#include "engine/core/Component.h"
#include "foundation/events/Payload.h"
#include "foundation/objectfiles/SaveRecords.h"
#include "meta/ship/Ship.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

namespace swarmline::meta {

class CameraControllerMetaGame;
class Ships;

class ShipController : public engine::Component {
public:
    static constexpr const char* kTypeName = "ShipController";
    static constexpr float DURATION_ATTACK = 3.0f;  ///< Seconds from departure to the ship being ready again.
    static constexpr float CAMERA_SIZE_SHIP = 60.0f;
    static constexpr float kTutorialFraming = 0.5f;  ///< Seconds between framings at tutorial step 5.

    engine::Ref<engine::GameObject> _progressBarShip;  ///< The in-world bar's fill, scaled along x.
    engine::ui::CanvasGroup* _panelWhite = nullptr;    ///< Alpha 0 while full, 1 after a departure.
    engine::Ref<engine::GameObject> _maxPassengersImage;
    engine::ui::Text* _textShip = nullptr;  ///< Fill percentage, for example 45%.
    int _maxLevelShip = 10;
    engine::Ref<engine::GameObject> _shipRootAttack, _shipRootMove, _shipRoot, _shipRootRight;
    engine::Ref<engine::GameObject> _uiShip;  ///< The ship's world UI (bar, percentage).
    engine::Ref<engine::GameObject> _fingerTutorial, _textTutorial;

    int MaxPassengers() const { return model.Capacity(); }
    int CurrentPassengers() const { return model.Arrived(); }
    bool IsAttack() const { return model.IsAttack(); }
    engine::Ref<engine::GameObject>& ShipRoot() { return _shipRoot; }
    engine::Ref<engine::GameObject>& ShipRootRight() { return _shipRootRight; }
    engine::Ref<engine::GameObject>& ShipRootMove() { return _shipRootMove; }
    engine::Ref<engine::GameObject>& ShipRootAttack() { return _shipRootAttack; }
    engine::Ref<engine::GameObject>& FingerTutorial() { return _fingerTutorial; }
    engine::Ref<engine::GameObject>& TextTutorial() { return _textTutorial; }
    Ships* Animation() const { return _ships; }

    /// Pedestrians board.
    void AddPassengers(int countPassengers);
    /// The departure.
    void ShipAttack();
    /// The ship tutorial, only at build-tutorial step 5.
    void ToTutorialActivate();
    void HideUIShip();
    void UpdatePassengers();
    void LoadData();
    void SaveData();
    void DeleteData();
    static void SetLayerBuiildings(engine::Transform& parent, int layer);

    /// Capacity and the two counts.
    ShipModel model;

private:
    void OnCreated() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void OnExitMeta(const Payload&);
    void OnShipArrived(const Payload&);
    void FullReaction(bool callbackFirst);
    void MoveCameraToShip();

    BuildingSaveData _saveData;
    Ships* _ships = nullptr;
    bool _isAttack = false;
    double _timeUpdateTutorial = 0;
    CameraControllerMetaGame* _cameraControllerMetaGame = nullptr;
    float _fill = 0;
    bool _subscribed = false;
};

class Ships : public engine::Component {
public:
    static constexpr const char* kTypeName = "Ships";
    static constexpr float DURATION_BOUNCE = 0.1f;
    static constexpr const char* SOUD_BELL = "SoudBell";
    static constexpr float kArrive = 2.8f;  ///< Seconds from the map's closing to the bell and the world UI.

    engine::Ref<engine::GameObject> ship;  ///< The object whose animator is driven.
    std::array<engine::Animator*, 2> animations{};

    void Departure();
    void Bounce();
    /// Starts out at sea (back from a won attack), to sail in when the map closes.
    void AwayAtSea();
    void CloseLocation(const Payload&);
    void OnOpenWorldMap(const Payload&);
    void BreakBell(const Payload&);

private:
    void OnEnabled() override;
    void OnDisabled() override;
    engine::Routine Arrived();
    engine::Animator* Main() const { return animations[0]; }

    double _timeBounce = -1;
    engine::RoutineHandle _arrive;
};

}  // namespace swarmline::meta
