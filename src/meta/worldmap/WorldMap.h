#pragma once
// The world map panel of the location scene: the drawn lands by sector with the marker on the land to
// attack next, the active sector's progress bar with its diamond prize, the zoom onto the attacked land,
// and the panel's three openings (to look, before an attack, after a won attack).
//
// Land numbering: the lands of all sectors are numbered from 0 in sector order; the land counter n is the
// number of the land to attack next, which is also the number of conquered lands, and n equal to the
// total means the whole map is the player's.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/ui/Texture.h"
#include "foundation/panels/UI.h"
#include "meta/worldmap/Lands.h"

namespace engine {
class Template;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui
namespace swarmline::sound {
class IAudioSource;
}

namespace swarmline::meta {

class Map_Map;

/// The marker on the active land, made from the map's `state` template. It plays the marker's states by
/// trigger: "ToActive" (it stands and bobs), "ToActiveTransition" (it drops in with a bounce), "Capture"
/// (it pops and turns into the conquered land) and "FromActiveTransition" (it leaves).
class MapMarker : public engine::Component {
public:
    static constexpr const char* kTypeName = "MapMarker";
    engine::ui::Image* _tile = nullptr;        ///< The land's face, shown by the marker in its place.
    engine::Ref<engine::GameObject> _pin;      ///< The pin over an active land.
    engine::ui::Image* _icon = nullptr;        ///< The flag once captured.
    engine::Color _activeColor{1, 1, 1, 1};    ///< The tile of the land to attack.
    engine::Color _capturedColor{1, 1, 1, 1};  ///< The tile of a conquered land.

    void SetTrigger(std::string_view trigger);
    bool IsCaptured() const { return _captured; }

private:
    void OnFrame() override;
    float _drop = 1;  ///< 0..1 while the pin drops in.
    float _pop = 0;   ///< Seconds left of the capture's pop.
    float _time = 0;
    bool _captured = false;
};

/// Relays the end of a marker's opening animation.
class MapState : public engine::Component {
public:
    static constexpr const char* kTypeName = "MapState";
    /// Emits "WORLD_MAP_ANIMATION_OPEN_STATE".
    void OnEndAnimationOpenState();
};

/// One sector of the drawn map: its band, its lands and the markers placed on them. The band is its
/// animator: "Unlock" opens it at once, "Open" plays its opening.
class Map_Sector : public engine::Component {
public:
    static constexpr const char* kTypeName = "Map_Sector";
    static constexpr const char* kMy = "_My";  ///< 1 on a conquered land, 0 otherwise.
    static constexpr const char* kToActive = "ToActive";
    static constexpr const char* kToActiveTransition = "ToActiveTransition";
    static constexpr const char* kUnlock = "Unlock";
    static constexpr const char* kCapture = "Capture";
    static constexpr const char* kFromActiveTransition = "FromActiveTransition";
    static constexpr const char* kOpen = "Open";

    engine::ui::Image* band = nullptr;
    engine::Color tint{1, 1, 1, 1};            ///< The band's colour once the sector is open.
    std::vector<engine::ui::Image*> states;    ///< The lands, in map order.
    std::vector<engine::ui::Image*> icons;     ///< One per land: a flag once conquered, a lock while closed.
    engine::Ref<engine::GameObject> lockIcon;  ///< Over the band while the sector lies ahead.
    engine::ui::Sprite flag, lock;
    engine::Color myColor{1, 1, 1, 1}, closeColor{1, 1, 1, 1};

    int n = 0;       ///< Copy of the land counter.
    int startN = 0;  ///< Number of the sector's first land.
    int nLoc = -1;   ///< The counter relative to the sector.
    Map_Map* map = nullptr;
    engine::Ref<MapMarker> stateInst;  ///< The marker last placed in this sector.
    int nSaved = 0;                    ///< The counter at initialisation.
    int id = 0;

    int Count() const { return static_cast<int>(states.size()); }
    /// Draws the sector for the counter `n`, without animation.
    void Initialize();
    /// Follows a new counter; fromWin plays the capture of the land just won.
    void Switch(bool fromWin);
    void SetTrigger(std::string_view trigger);
    /// The "_My" value of a land.
    float My(int land) const;
    bool IsUnlocked() const { return _open >= 1; }

    // Animation events of the sector and its markers.
    void StartAnimationOpenState();
    void EndAnimationOpenState();
    void StartAnimationOpenSector();
    void EndAnimationOpenSector();
    /// Shows the last land's own face again and takes away what stands on it.
    void CollapseLastState();

private:
    void OnEnabled() override;
    void OnFrame() override;
    void SetMy(int land, float value);
    void Paint();
    engine::Routine StateRoutine();

    std::vector<float> _my;
    float _open = 0;  ///< 0..1 while the band opens.
    bool _opening = false;
    engine::RoutineHandle _routine;
};

/// The drawn map: its sectors and the land counter. A change of the counter is played on the next frame.
class Map_Map : public engine::Component {
public:
    static constexpr const char* kTypeName = "Map_Map";
    int n = 0;
    int nOld = -1;                               ///< The counter last drawn.
    const engine::Template* state = nullptr;     ///< The marker placed on the active land.
    std::vector<Map_Sector*> mapSectors;         ///< In map order.
    int diff = 0;                                ///< Total number of lands, summed at initialisation.
    engine::Ref<engine::Transform> activeState;  ///< The active land, or none.
    bool isSecond = false;                       ///< A marker has been placed on this map already.
    int activeSectorid = 0;

    /// Conquered share of the active sector; setting it calls `OnChangeSectorProgress`.
    float SectorProgress() const { return _sectorProgress; }
    void SectorProgress(float value);
    engine::Event<float> OnChangeSectorProgress;
    /// The active sector's number as shown (its index + 1).
    std::string NameSectorProgress() const { return std::to_string(activeSectorid + 1); }
    int IndexActiveSector() const { return activeSectorid; }
    bool IsFullMapMy() const { return n == diff; }
    void OpenNext() { ++n; }
    /// Once per map: numbers the lands and draws every sector for counter ID.
    void Initialize(int ID);

private:
    void OnFrame() override;
    float _sectorProgress = 0;
};

/// The active sector's progress bar: it grows with each conquered land and, when a sector is complete,
/// fills up, opens its chest and pays its diamonds. A prize in progress is paid when the panel closes.
class WorldMapProgressBar : public engine::Component {
public:
    static constexpr const char* kTypeName = "WorldMapProgressBar";
    static constexpr const char* RESET = "Reset";
    static constexpr const char* OPEN = "Open";

    engine::ui::Image* _imgProgress = nullptr;  ///< Filled.
    float _speedFilling = 0.8f;                 ///< Fill per second.
    Map_Map* _map = nullptr;
    engine::Ref<engine::GameObject> _animPrize;  ///< The prize chest; "Open" pops its lid, "Reset" closes it.
    engine::Ref<engine::GameObject> _prizeLid;
    int _rewardDiamonds = 50;
    engine::ui::Text* _textNameZone = nullptr;
    const engine::Template* _prizeFX = nullptr;  ///< Placed at the chest when it opens.

    float LastValue() const { return _lastValue; }
    bool ProcessGetDiamond() const { return _processGetDiamond; }

private:
    void OnCreated() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnFrame() override;
    void Check(float value);
    /// Clears the handle, then looks at a progress that changed while the routine ran.
    void RoutineEnded();
    void TriggerPrize(std::string_view trigger);
    void ShowSectorName();
    engine::Routine ShowNameNextFrame();
    engine::Routine HideWhenDone();
    engine::Routine Grow();
    engine::Routine Prize();

    sound::IAudioSource* _audioSource = nullptr;
    float _lastValue = 0;
    float _progress = 0;
    engine::Ref<engine::GameObject> _instFX;
    bool _processGetDiamond = false;
    engine::RoutineHandle _routine;
    bool _checkAgain = false;  ///< The progress changed while a routine ran.
    float _chestPop = 0;       ///< Seconds left of the chest's opening pop.
};

/// The zoom of an attack: the map grows around the attacked land and brings it to the middle.
class Map_CameraAnim : public engine::Component {
public:
    static constexpr const char* kTypeName = "Map_CameraAnim";
    static constexpr float SPEED_ANIMATION = 3.0f;
    Map_Map* mapMap = nullptr;
    engine::Ref<engine::GameObject> map_p;  ///< The zoom pivot.
    engine::Ref<engine::GameObject> map;    ///< The map's content, a child of the pivot.
    engine::Vec3 startPos{0};               ///< The content's canvas position when enabled.
    engine::Vec3 endPos{0};
    engine::Curve ease = engine::Curve::EaseInOut(0, 0, 1, 1);
    engine::Vec3 pos{0};  ///< The pivot's place at the active land.

    void GoToAttack();
    void ResetToDefault();

private:
    void OnEnabled() override;
    engine::Routine ReadStartPos();
    engine::Routine Zoom();
    engine::RoutineHandle _zoom;
};

/// A mode component of the world map; the map's modes are its children, in mode order. Each also
/// offers GetComponent<T>() as a component.
class IBehaviourMap {
public:
    virtual ~IBehaviourMap() = default;
    virtual void Init() = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
};

/// What the three modes share: their buttons, shown with their object.
class MapBehaviour : public engine::Component, public IBehaviourMap {
public:
    std::vector<engine::ui::Button*> _buttons;

    void Init() override {}
    void Enable() override;
    void Disable() override;
    void SetBlockUI();
    void SetUnBlockUI();
};

/// The map opened to look.
class Simple : public MapBehaviour {
public:
    static constexpr const char* kTypeName = "Simple";
};

/// The map before an attack.
class Attack : public MapBehaviour {
public:
    static constexpr const char* kTypeName = "Attack";
    static constexpr float DELAY_TO_ATTACK = 2.0f;
};

/// The map after a won attack: its buttons wait 1.5 s while the won land is seized.
class Won : public MapBehaviour {
public:
    static constexpr const char* kTypeName = "Won";
    static constexpr float DELAY_ENABLE_INTERACTABLE = 1.5f;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    engine::Routine DelayEnableInteractableBackButton();
    engine::RoutineHandle _delay;
};

/// The panel: its payload, its modes and the flow of each.
class WorldMapManager : public engine::Component, public IPanel, public IDataConsumer {
public:
    static constexpr const char* kTypeName = "WorldMapManager";
    static constexpr const char* WORLD_LANDS_SAVES = SaveLandComponent::WORLD_LANDS_SAVES;
    static constexpr float DELAY_TO_ATTACK = 1.8f;
    static constexpr int kAttackScene = 3;

    SaveLandComponent* _saveComponent = nullptr;
    Map_Map* _mapUSA = nullptr;
    bool _cleareSaveOnStartDebug = false;  ///< Debug, switched by the key C: a fresh land record at every opening.
    Map_CameraAnim* _mapCameraAnim = nullptr;

    int Id() const override { return WORLD_MAP; }
    engine::Routine Show() override { co_return; }
    engine::Routine Hide() override;
    void SetData(const IDataProvider& data) override;

    void OnClickBackButton();
    /// Starts the attack at once instead of after the delay.
    void OnClickAttack();
    /// Seizes the next land; the map plays it on its next frame.
    void OpenNextLand();
    void OpenNextLandDebug() { OpenNextLand(); }
    void CleareSeveLand() { DeleteSave(); }
    /// Deletes the land file; the record in memory stays.
    static void DeleteSave();

    TypeDataSetOpening Mode() const { return _typeOpeningSelf; }
    const std::vector<IBehaviourMap*>& Behaviours() const { return _behaviourMap; }

private:
    void OnCreated() override;
    void OnEnabled() override;
    void OnFrame() override;
    void AttackStart();
    void LoadSceneAttack();
    engine::Routine DelayToAttack();
    engine::Routine ResetZoomLater();

    engine::Ref<LocationController> _locationController;
    std::vector<IBehaviourMap*> _behaviourMap;
    TypeDataSetOpening _typeOpeningSelf = TypeDataSetOpening::NONE;
    engine::RoutineHandle _attackDelay;
    bool _attackStarted = false;
};

/// Opens the world map of the current scene in a mode, for the location scene's controller.
void OpenWorldMap(TypeDataSetOpening mode, LocationController* controller);

}  // namespace swarmline::meta
