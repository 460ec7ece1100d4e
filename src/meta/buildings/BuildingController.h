#pragma once
// The logic of one built building: its pedestrian count and production, its in-world counter, its
// object file (named after its object) and the send of its pedestrians to the ship.
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "foundation/events/Payload.h"
#include "foundation/objectfiles/SaveRecords.h"
#include "meta/buildings/Production.h"

namespace engine::ui {
class Text;
}

namespace swarmline::meta {

class Builnding;
class WorldBuildingUI;

/// Which side of the ship a building's route ends at.
enum class StateBuilding { Left = 0, Right = 1 };

class BuildingController : public engine::Component {
public:
    static constexpr const char* kTypeName = "BuildingController";
    static constexpr float CAMERA_SIZE_GO_SHIP = 60;
    static constexpr float kFillEase = 0.1f;  ///< Share of the gap the bar closes each frame.

    engine::Ref<engine::GameObject> _worldBuilding;  ///< Root of the in-world interface.
    engine::ui::Text* _textCount = nullptr;          ///< The count, "/" and the maximum, for example 3/20.
    engine::Ref<engine::GameObject> _progressBar;    ///< The bar's fill, scaled along x by count / maximum.
    engine::Ref<engine::GameObject> _offButton;      ///< Shown while the ship is full.
    StateBuilding _stateBuilding = StateBuilding::Left;
    float _speedTimeGenerate = 60;  ///< Seconds per produced pedestrian; positive.
    int _maxPedestrian = 20;
    int _startPedestriam = 0;
    engine::Event<> OnTutorial;  ///< Invoked when the building sends.

    int& StartPedestriam() { return _startPedestriam; }
    int& MaxPedestrian() { return _maxPedestrian; }
    float& SpeedTimeGenerate() { return _speedTimeGenerate; }
    engine::Ref<engine::GameObject>& WorldBuilding() { return _worldBuilding; }
    swarmline::meta::WorldBuildingUI* WorldBuildingUI() const { return _worldBuildingUI; }

    /// First build of the building.
    void Build();
    /// Restored as already built at scene start.
    void Completed();
    bool IsFullBulding() const { return production.IsFullBuilding(); }
    /// Sends the pedestrians along the route into the ship, as many as there are free seats.
    void ToGoToTheShip();
    void LoadData();
    void SaveData(const Payload& = {});
    void DeleteData();

    int Count() const { return production.Count(); }
    bool IsComplete() const { return production.IsComplete(); }
    /// The count and production, stored records clamped.
    BuildingProduction production;

private:
    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;
    void DebugFillingMeta(const Payload&);
    void FullPedestrian(const Payload&);
    void EmptyPedestrian(const Payload&);
    void Apply();
    /// Hidden while the count is below PercentFullBuild percent of the maximum, except at tutorial
    /// steps 2 and 3.
    bool HiddenByRule() const;
    void ApplyVisibility();
    void FullMarkers();
    void SetFill(float fill);
    void UpdateText();

    BuildingSaveData _saveData;
    Builnding* _builnding = nullptr;
    swarmline::meta::WorldBuildingUI* _worldBuildingUI = nullptr;
    float _fill = 0;
};

}  // namespace swarmline::meta
