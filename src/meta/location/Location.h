#pragma once
// The location as the designers describe it (an ordered list of build levels, each with a diamond price,
// groups of buildings to raise and earlier groups to take away) and the player's progress through it,
// stored in the object file named after the location's id.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/objectfiles/SaveRecords.h"

namespace swarmline::meta {

/// One building of a group.
struct Entity {
    float TimeSecondsGenerate = 60;  ///< Seconds per produced pedestrian while the location runs; positive.
    int MaxPedestrian = 20;
    int StartPedestrian = 0;
    std::string EntityObject;          ///< Name of the building's object; also the name of its object file.
    std::string EntityObjectHide;      ///< A building to take a part away from, or empty.
    std::string EntityObjectHideName;  ///< The part's name; empty takes the whole building away.
};

struct EntityData {
    int Id = 0;
    std::vector<Entity> Entities;
    bool IsTutorial = false;
};

struct LocationLevel {
    int Level = 0;
    int Cost = 0;                         ///< Diamonds.
    std::vector<EntityData> _entityData;  ///< The building groups of this level.
    std::vector<int> HideEntityData;      ///< Built-group keys whose buildings this level takes away.
};

struct Location {
    std::string Id;  ///< Also the name of the progress file.
    std::vector<LocationLevel> Levels;
};

/// The integer whose decimal digits are the level number followed by the group id (level 3, group 1: 31).
int BuiltGroupKey(int level, int groupId);

/// What the build model asks of the scene's buildings, by object name.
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
};

/// The run-time build model of one location: load, restore, offer, build, save.
class LocationModel {
public:
    LocationModel(const Location& location, IBuildingSite& site) : _location(location), _site(site) {}

    /// Loads the progress file (or seeds level 0 in memory) and restores every built group.
    void Load();
    /// Highest built level among the entries that name a level of the location; 0 when none.
    int CurrentLevel() const;
    /// The level after the current one in list order, or none when the last one is built.
    const LocationLevel* NextLevel() const;
    bool IsComplete() const { return NextLevel() == nullptr; }
    /// Offers every group of the next level to the site; the group id offered (first group), or -1.
    int Offer(int diamonds, bool isCamMove);
    /// Raises the group of the next level and saves. False (nothing changes) when that group does not exist.
    bool Build(int groupId);

    const LocationSaveData& SaveData() const { return _saveData; }
    const Location& Asset() const { return _location; }

private:
    const LocationLevel* FindLevel(int level) const;
    static const EntityData* FindGroup(const LocationLevel& level, int id);
    void Raise(const LocationLevel& level, const EntityData& group, bool restore);
    void HideGroups(const LocationLevel& level);

    const Location& _location;
    IBuildingSite& _site;
    LocationSaveData _saveData;
    std::vector<std::pair<int, std::vector<std::string>>> _entities;  ///< Built-group key, buildings raised.
};

}  // namespace swarmline::meta
