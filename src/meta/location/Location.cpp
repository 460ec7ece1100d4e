#include "meta/location/Location.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "foundation/objectfiles/Serializer.h"

namespace swarmline::meta {

int BuiltGroupKey(int level, int groupId) { return std::stoi(std::to_string(level) + std::to_string(groupId)); }

const LocationLevel* LocationModel::FindLevel(int level) const {
    for (const auto& l : _location.Levels)
        if (l.Level == level) return &l;
    return nullptr;
}

const EntityData* LocationModel::FindGroup(const LocationLevel& level, int id) {
    for (const auto& g : level._entityData)
        if (g.Id == id) return &g;
    return nullptr;
}

void LocationModel::Load() {
    if (auto stored = Serializer::Load<LocationSaveData>(_location.Id)) {
        _saveData = std::move(*stored);
    } else if (!_location.Levels.empty()) {
        const LocationLevel& first = _location.Levels.front();
        engine::Log::Info("Location: {}", _location.Id);
        _saveData = {};
        _saveData.Id = _location.Id;
        _saveData.cost = first.Cost;
        if (!first._entityData.empty())
            _saveData.Data.push_back({first.Level, first._entityData.front().Id, first.Cost});
    }
    for (const auto& entry : _saveData.Data) {
        const LocationLevel* level = FindLevel(entry.Level);
        if (!level) continue;
        const EntityData* group = FindGroup(*level, entry.EntityId);
        if (!group) continue;
        Raise(*level, *group, true);
        HideGroups(*level);
    }
}

int LocationModel::CurrentLevel() const {
    // A stored level the location no longer holds is ignored, so a stale file cannot strand the player.
    int current = 0;
    for (const auto& e : _saveData.Data)
        if (FindLevel(e.Level)) current = std::max(current, e.Level);
    return current;
}

const LocationLevel* LocationModel::NextLevel() const {
    const int current = CurrentLevel();
    for (size_t i = 0; i < _location.Levels.size(); ++i)
        if (_location.Levels[i].Level == current)
            return i + 1 < _location.Levels.size() ? &_location.Levels[i + 1] : nullptr;
    return _location.Levels.empty() ? nullptr : &_location.Levels.front();
}

int LocationModel::Offer(int diamonds, bool isCamMove) {
    const LocationLevel* next = NextLevel();
    if (!next) return -1;
    const int shown = std::min(diamonds, next->Cost);
    for (const auto& g : next->_entityData)
        for (const auto& e : g.Entities)
            if (_site.HasBuilding(e.EntityObject))
                _site.Active(e.EntityObject, shown == next->Cost, next->Cost, isCamMove);
    return next->_entityData.empty() ? -1 : next->_entityData.front().Id;
}

bool LocationModel::Build(int groupId) {
    const LocationLevel* next = NextLevel();
    if (!next) return false;
    const EntityData* group = FindGroup(*next, groupId);
    if (!group) {
        engine::Log::Error("Location: the next level has no group {}", groupId);
        return false;
    }
    const LocationLevel level = *next;  // the entry appended below changes what NextLevel returns
    Raise(level, *group, false);
    HideGroups(level);
    _saveData.Id = _location.Id;
    _saveData.Data.push_back({level.Level, groupId, level.Cost});
    Serializer::Save(_location.Id, _saveData);
    return true;
}

void LocationModel::Raise(const LocationLevel& level, const EntityData& group, bool restore) {
    std::vector<std::string> raised;
    for (const auto& e : group.Entities) {
        if (e.EntityObject.empty()) continue;
        if (!_site.HasBuilding(e.EntityObject)) {
            engine::Log::Error("Location: no building named {}", e.EntityObject);
            continue;
        }
        if (!e.EntityObjectHide.empty() && _site.HasBuilding(e.EntityObjectHide))
            _site.HideObject(e.EntityObjectHide, e.EntityObjectHideName);
        if (restore)
            _site.Completed(e);
        else
            _site.Build(e);
        raised.push_back(e.EntityObject);
    }
    const int key = BuiltGroupKey(level.Level, group.Id);
    for (const auto& [k, list] : _entities)
        if (k == key) return;
    _entities.emplace_back(key, std::move(raised));
}

void LocationModel::HideGroups(const LocationLevel& level) {
    for (int key : level.HideEntityData)
        for (const auto& [k, list] : _entities)
            if (k == key)
                for (const auto& name : list) _site.Deactivate(name);
}

}  // namespace swarmline::meta
