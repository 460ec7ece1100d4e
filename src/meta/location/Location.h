#pragma once
// The location as the designers describe it (an ordered list of build levels, each with a diamond price,
// groups of buildings to raise and earlier groups to take away) and LocationComponent, which owns the
// player's progress through it at run time: the object file named after the location's id, the
// buildings restored at start, the next level offered on the build button and each build recorded.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Texture.h"
#include "foundation/events/Payload.h"
#include "foundation/objectfiles/SaveRecords.h"

namespace engine::render {
class Camera;
class Light;
}  // namespace engine::render

namespace swarmline {
class CustomDebug;
}

namespace swarmline::meta {

class LocationComponent;

/// One building of a group.
struct Entity {
    /// A building to take a part away from when this one is raised.
    struct EntityHideObject {
        std::string EntityObjectHide;      ///< The building's object name, or empty for none.
        std::string EntityObjectHideName;  ///< The part's name; empty takes the whole building away.
    };

    float TimeSecondsGenerate = 60;  ///< Seconds per produced pedestrian while the location runs; positive.
    int MaxPedestrian = 20;
    int StartPedestrian = 0;
    std::string EntityObject;  ///< Name of the building's object; also the name of its object file.
    EntityHideObject EntityObjectHide;
};

/// A group of buildings raised together.
struct EntityData {
    int Id = 0;
    std::vector<Entity> Entities;
    bool IsTutorial = false;
    // Designer notes the game reads nowhere.
    engine::ui::Sprite PreviewImage;
    engine::Vec3 PoistionScreen{0};
    bool IsPremium = false;
};

/// A built-group key (see BuiltGroupKey) whose buildings a level takes away; despite its name not a level.
struct HideEntityData {
    HideEntityData(int level = 0) : Level(level) {}
    int Level = 0;
};

struct LocationLevel {
    int Level = 0;
    int Cost = 0;                         ///< Diamonds.
    std::vector<EntityData> _entityData;  ///< The building groups of this level.
    std::vector<meta::HideEntityData> HideEntityData;
};

struct Location {
    std::string Id;  ///< Also the name of the progress file.
    std::string Name;
    engine::ui::Sprite MapIcon;
    meta::LocationComponent* LocationComponent = nullptr;
    std::vector<LocationLevel> Levels;
};

/// The integer whose decimal digits are the level number followed by the group id (level 3, group 1: 31).
int BuiltGroupKey(int level, int groupId);

/// What the build model asks of the scene's buildings, found by object name.
class IBuildingSite {
public:
    virtual ~IBuildingSite() = default;
    virtual bool HasBuilding(const std::string& name) const = 0;
    /// Restored as already built at scene start.
    virtual void Completed(const Entity& entity) = 0;
    /// Raised now by a build.
    virtual void Build(const Entity& entity) = 0;
    /// Offered for the next build; canPay says whether the diamonds cover the price.
    virtual void Active(const std::string& name, bool canPay, int cost, bool isCamMove) = 0;
    /// Takes away a part of every building whose name contains `name` (the whole building when part is empty).
    virtual void HideObject(const std::string& name, const std::string& part) = 0;
    /// Takes a raised building away entirely.
    virtual void Deactivate(const std::string& name) = 0;
    /// The open-area sound of the building at this position of the scene's list, when it is in view.
    virtual void TryPlaySounOpenArea(int index) = 0;
};

/// The screen's build button as the build model sees it: the offer it shows and what it raises.
class IBuildButton {
public:
    virtual ~IBuildButton() = default;

    const meta::LocationLevel* LocationLevel = nullptr;  ///< The level offered, or none.
    int Id = 0;                                          ///< The group offered.
    int Cost = 0;
    engine::Event<int, const meta::LocationLevel&> OnSelected;   ///< First at a build: the group and level.
    engine::Event<bool, bool> OnBuild;                           ///< After the payment: isFullBuild, isAds.
    engine::Event<int, const meta::LocationLevel&> OnBuildPart;  ///< For part payments; never raised.

    /// A new offer stands.
    virtual void OnButtonActivated() = 0;
    /// Shows the diamonds held against the price, capped at the price.
    virtual void ToChekedBuy(int currentHammer) = 0;
    /// Shows or hides the button's object.
    virtual void SetShown(bool shown) = 0;
};

/// The run-time build model of one location.
class LocationComponent : public engine::Component {
public:
    static constexpr const char* kTypeName = "LocationComponent";
    static constexpr float PLANEDISTANCE = 10;
    static constexpr float FOVCAMERA = 36;
    static constexpr float kReferenceHeight = 1920;  ///< Of the screen canvas.

    IBuildingSite* _buildingComponents = nullptr;  ///< The scene's buildings, in the list order of the levels.
    IBuildButton* _buildButton = nullptr;
    engine::Ref<engine::GameObject> _canvas;  ///< The location's screen, hidden while the world map is open.
    engine::render::Light* _light = nullptr;  ///< Switched off while the world map is open.
    bool _isStartDebug = false;               ///< Loads at start by itself, without the location controller.
    const Location* _location = nullptr;      ///< Set by the creation, or by the scene for a debug start.
    CustomDebug* _customDebug = nullptr;      ///< The testers' actions: the key M fills every building.

    /// The location controller's entry: sets the camera and the screen up, loads, and offers the next
    /// level a moment later.
    void CreateLocation(engine::render::Camera* cam, engine::render::Camera* guiCam, const Location& location,
                        bool isNextLocationAvailable, bool isCompletelyBuild);
    /// The build button's OnBuild: raises the selected group and, for a full build, records and saves it.
    void BuildEntities(bool isFullBuild, bool isAds);
    /// Offers the next level's groups on the buildings and the build button.
    void GenerateButtons(bool isCamMove);
    /// Offers the next level, or closes the location when there is none.
    void UpdateUI(bool isStart);
    /// Debug, on the key S: shows the attack button whatever the ship holds.
    void DebugOpenAttackButton();
    void ShowNextLocation();
    void ShowNextLevelButton() {}

    /// Highest built level among the entries that name a level of the location; 0 when none.
    int CurrentLevel() const;
    /// The level after the current one in list order, or none when the last one is built.
    const LocationLevel* NextLevel() const;
    /// The current level is the location's last.
    bool IsLocationComplete() const;
    int CountBuildComplete() const { return _countBuildComplete; }
    const LocationSaveData& SaveData() const { return _saveData; }

private:
    void OnStart() override;
    void OnFrame() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void LoadData();
    void SelectEntity(int id, const LocationLevel& level);
    void OnBuildPart(int id, const LocationLevel& level);
    void HideEntities(const std::vector<meta::HideEntityData>& list);
    void Raise(const LocationLevel& level, const EntityData& group, bool restore);
    void Subscribe();
    void Unsubscribe();
    void OnOpenWorldMap(const Payload&);
    void OnCloseWorldMap(const Payload&);
    const LocationLevel* FindLevel(int level) const;
    static const EntityData* FindGroup(const LocationLevel& level, int id);
    engine::Routine Completion();

    LocationSaveData _saveData;
    std::vector<std::pair<int, std::vector<std::string>>> _entities;  ///< Built-group key, buildings raised.
    int _selectedEntityButtonId = -1;
    int _selectedEntityButtonLevel = -1;
    engine::RoutineHandle _completion;
    bool _isNextLocationAvailable = false;
    bool _isCompletelyBuild = false;
    bool _completeBuild = false;  ///< The interface update under way is the start-up one.
    int _countBuildComplete = 0;
};

}  // namespace swarmline::meta
