/*
 * Carries the player's progress through one location: restores what is built, offers the next
 * level and raises it once bought. CreateLocation loads the save at once, and a short timer then
 * calls UpdateUI, which puts the next level on the build button or hides the button. A build comes
 * back through the button's events, SelectEntity before BuildEntities, which raises the group,
 * records a full build and sets a timer for the next UpdateUI. The offer is not stored but worked
 * out from _saveData, so that must be current first. _entities remembers what each group raised,
 * for later levels to take away.
 */
#include "meta/location/Location.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/analytics/EventsAnalytics.h"
#include "foundation/events/EventManager.h"
#include "foundation/objectfiles/Serializer.h"
#include "foundation/saves/Saves.h"
#include "foundation/timers/FunctionTimer.h"
#include "screens/debug/DebugActions.h"

namespace swarmline::meta {
namespace {

constexpr const char* kCloseMeta = "CloseMeta";
constexpr float kOfferDelay = 1.8f;  ///< Seconds from a build to the next offer.
constexpr float kStartDelay = 0.1f;  ///< Seconds from the creation to the first offer.

}  // namespace

int BuiltGroupKey(int level, int groupId) { return std::stoi(std::to_string(level) + std::to_string(groupId)); }

// The result points into _location->Levels, so it holds only while that list stays unchanged. With
// a repeated level number the first one in the list wins.
const LocationLevel* LocationComponent::FindLevel(int level) const {
    if (!_location) return nullptr;
    for (const auto& l : _location->Levels)
        if (l.Level == level) return &l;
    return nullptr;
}

const EntityData* LocationComponent::FindGroup(const LocationLevel& level, int id) {
    for (const auto& g : level._entityData)
        if (g.Id == id) return &g;
    return nullptr;
}

// Only the address of the location is kept, so the caller's object must outlive this component's
// use of it. Buildings are restored here at once; the first offer waits for the timer.
void LocationComponent::CreateLocation(engine::render::Camera* cam, engine::render::Camera* guiCam,
                                       const Location& location, bool isNextLocationAvailable, bool isCompletelyBuild) {
    (void)guiCam;  // the screen canvas draws over every camera without one of its own
    if (_canvas) {
        _canvas->SetActive(true);
        // The view angle grows with the canvas height so that taller screens see more: 1920 gives
        // 36, and 2400 gives 2400 / 1920 * 36 = 45.
        if (cam)
            if (auto* rect = _canvas->GetComponent<engine::ui::RectTransform>())
                cam->fieldOfView = rect->Size().y / kReferenceHeight * FOVCAMERA;
    }
    _location = &location;
    _isNextLocationAvailable = isNextLocationAvailable;
    _isCompletelyBuild = isCompletelyBuild;
    LoadData();
    // The flag is set by UpdateUI when no level was left, so the button is hidden before the first
    // offer instead of showing for a moment.
    if (_buildButton && Saves::LocationBuildComplete().Value() == 1) _buildButton->SetShown(false);
    // The reference lets the callback notice that the object has gone before it touches any member
    // through this.
    auto self = engine::Ref<engine::GameObject>(gameObject());
    FunctionTimer::Create(
        *gameObject().GetScene(),
        [this, self] {
            if (self) UpdateUI(true);
        },
        kStartDelay, kCloseMeta);
    EventManager::StartListening("ON_OPEN_WORLD_MAP", this, &LocationComponent::OnOpenWorldMap);
    EventManager::StartListening("ON_CLOSE_WORLD_MAP", this, &LocationComponent::OnCloseWorldMap);
}

void LocationComponent::OnStart() {
    if (_isStartDebug && _location) {
        LoadData();
        UpdateUI(true);
    }
}

void LocationComponent::OnDisabled() {
    StopRoutine(_completion);
    EventManager::StopListening("ON_OPEN_WORLD_MAP", this, &LocationComponent::OnOpenWorldMap);
    EventManager::StopListening("ON_CLOSE_WORLD_MAP", this, &LocationComponent::OnCloseWorldMap);
}

// Both the start timer and the one after a build carry this name and hold a pointer to this
// component, so one call stops them together.
void LocationComponent::OnDestroyed() { FunctionTimer::StopAllTimersWithName(kCloseMeta); }

void LocationComponent::OnOpenWorldMap(const Payload&) {
    if (_canvas) _canvas->SetActive(false);
    if (_light) _light->SetEnabled(false);
}

void LocationComponent::OnCloseWorldMap(const Payload&) {
    if (_canvas) _canvas->SetActive(true);
    if (_light) _light->SetEnabled(true);
    // OnOpenWorldMap hides the canvas and the light but not the button, which is shown again here
    // only if there is still a level to offer.
    if (_buildButton && NextLevel()) _buildButton->SetShown(true);
    UpdateUI(false);
}

// A stored file replaces the progress in memory; without one, progress is seeded with the first
// group of the first level. Entries that name a level or group the location no longer has are
// passed over here but stay in _saveData.
void LocationComponent::LoadData() {
    if (!_location) return;
    if (auto stored = Serializer::Load<LocationSaveData>(_location->Id)) {
        _saveData = std::move(*stored);
    } else if (!_location->Levels.empty()) {
        // The first level stands from the start; the seed is written with the first build.
        const LocationLevel& first = _location->Levels.front();
        engine::Log::Info("Location: {}", _location->Id);
        _saveData = {};
        _saveData.Id = _location->Id;
        _saveData.cost = first.Cost;
        if (!first._entityData.empty())
            _saveData.Data.push_back({first.Level, first._entityData.front().Id, first.Cost});
    }
    // The order of the entries matters: HideEntities finds only groups already raised, so each
    // level's removals must run after the earlier groups are back up, just as they did when the
    // levels were built.
    for (const auto& entry : _saveData.Data) {
        const LocationLevel* level = FindLevel(entry.Level);
        if (!level) continue;
        const EntityData* group = FindGroup(*level, entry.EntityId);
        if (!group) continue;
        Raise(*level, *group, true);
        HideEntities(level->HideEntityData);
    }
}

int LocationComponent::CurrentLevel() const {
    // A stored level the location no longer holds is ignored, so a stale file cannot strand the player.
    int current = 0;
    // Takes the highest number, not the last entry, so the order of the save does not matter. With
    // levels 1 to 3 in the location and entries 1, 2 and 9, the result is 2.
    for (const auto& e : _saveData.Data)
        if (FindLevel(e.Level)) current = std::max(current, e.Level);
    return current;
}

// Goes by position in the list, not by adding one: with levels 1, 2 and 5 and a current level of
// 2, the next is 5. A current level that is not in the list, such as 0 before anything is built,
// leads to the first level. Null can mean that the last level is built, but also that there is no
// location or it has no levels.
const LocationLevel* LocationComponent::NextLevel() const {
    if (!_location || _location->Levels.empty()) return nullptr;
    const auto& levels = _location->Levels;
    const int current = CurrentLevel();
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].Level == current) return i + 1 < levels.size() ? &levels[i + 1] : nullptr;
    return &levels.front();
}

// Tells a finished location from one that is unset or has no levels. NextLevel gives null for all
// of these, so UpdateUI asks here before it starts the completion.
bool LocationComponent::IsLocationComplete() const {
    if (!_location || _location->Levels.empty()) return false;
    const int current = CurrentLevel();
    const auto& levels = _location->Levels;
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].Level == current) return i + 1 >= levels.size();
    return false;
}

// Puts up the group's buildings, as already finished when restore is set and as a fresh build
// otherwise. A name the scene does not have is logged and skipped, so one bad entry does not stop
// the rest of the group.
void LocationComponent::Raise(const LocationLevel& level, const EntityData& group, bool restore) {
    std::vector<std::string> raised;
    for (const auto& e : group.Entities) {
        if (e.EntityObject.empty() || !_buildingComponents) continue;
        if (!_buildingComponents->HasBuilding(e.EntityObject)) {
            engine::Log::Error("Location: no building named {}", e.EntityObject);
            continue;
        }
        const Entity::EntityHideObject& hide = e.EntityObjectHide;
        if (!hide.EntityObjectHide.empty() && _buildingComponents->HasBuilding(hide.EntityObjectHide))
            _buildingComponents->HideObject(hide.EntityObjectHide, hide.EntityObjectHideName);
        if (restore)
            _buildingComponents->Completed(e);
        else
            _buildingComponents->Build(e);
        // Only buildings that were really found are listed, so HideEntities never asks for one
        // that the scene lacks.
        raised.push_back(e.EntityObject);
    }
    const int key = BuiltGroupKey(level.Level, group.Id);
    // One record per group: if the key is already there, the first list is kept and the new one
    // dropped.
    for (const auto& [k, list] : _entities)
        if (k == key) return;
    _entities.emplace_back(key, std::move(raised));
}

void LocationComponent::HideEntities(const std::vector<meta::HideEntityData>& list) {
    if (!_buildingComponents) return;
    // The Level field is compared with built-group keys, so 31 takes away what group 1 of level 3
    // raised. A key that was not raised matches nothing and is ignored.
    for (const auto& hide : list)
        for (const auto& [key, names] : _entities)
            if (key == hide.Level)
                for (const auto& name : names) _buildingComponents->Deactivate(name);
}

// Needs a button: Unsubscribe tolerates null, but the lines after it do not. GenerateButtons
// checks before calling.
void LocationComponent::Subscribe() {
    // Once, however many groups the level offers: a handler added twice would build twice.
    Unsubscribe();
    _buildButton->OnSelected.Add(this, &LocationComponent::SelectEntity);
    _buildButton->OnBuild.Add(this, &LocationComponent::BuildEntities);
    _buildButton->OnBuildPart.Add(this, &LocationComponent::OnBuildPart);
}

void LocationComponent::Unsubscribe() {
    if (!_buildButton) return;
    _buildButton->OnSelected.Remove(this, &LocationComponent::SelectEntity);
    _buildButton->OnBuild.Remove(this, &LocationComponent::BuildEntities);
    _buildButton->OnBuildPart.Remove(this, &LocationComponent::OnBuildPart);
}

// Marks every building of the next level as on offer and hands the offer to the button. The button
// holds one group at a time, so with several groups the last in the list stands.
void LocationComponent::GenerateButtons(bool isCamMove) {
    const LocationLevel* next = NextLevel();
    if (!next) return;
    int shown = 0;
    for (const auto& g : next->_entityData) {
        // Capping at the price makes equality the test for being able to pay. At a price of 40,
        // holding 55 gives 40, which pays; holding 25 gives 25, which does not.
        shown = std::min(Saves::Diamond().Value(), next->Cost);
        if (_buildingComponents)
            for (const auto& e : g.Entities)
                if (_buildingComponents->HasBuilding(e.EntityObject))
                    _buildingComponents->Active(e.EntityObject, shown == next->Cost, next->Cost, isCamMove);
        if (!_buildButton) continue;
        _buildButton->LocationLevel = next;
        _buildButton->Id = g.Id;
        _buildButton->Cost = next->Cost;
        _buildButton->OnButtonActivated();
        Subscribe();
    }
    if (_buildButton) _buildButton->ToChekedBuy(shown);
}

// OnBuild carries no group or level, so the choice is kept here for BuildEntities, which must run
// afterwards. Both start at -1, meaning nothing has been selected.
void LocationComponent::SelectEntity(int id, const LocationLevel& level) {
    _selectedEntityButtonId = id;
    _selectedEntityButtonLevel = level.Level;
}

void LocationComponent::BuildEntities(bool isFullBuild, bool isAds) {
    const LocationLevel* next = NextLevel();
    if (!next || !FindGroup(*next, _selectedEntityButtonId)) {
        engine::Log::Error("Location: the next level has no group {}", _selectedEntityButtonId);
        return;
    }
    // Must come before the build is recorded, because the new entry raises CurrentLevel. With
    // level 2 built, this reports 3.
    analytics::EventsAnalytics::AnalyticsEventCompleteBuildingComplete(std::to_string(CurrentLevel() + 1), isAds);
    // Stops a second build during the wait for the next offer; GenerateButtons subscribes again
    // when the timer calls UpdateUI.
    Unsubscribe();
    const LocationLevel* selected = FindLevel(_selectedEntityButtonLevel);
    const EntityData* group = selected ? FindGroup(*selected, _selectedEntityButtonId) : nullptr;
    if (!group) {
        engine::Log::Error("Location: level {} has no group {}", _selectedEntityButtonLevel, _selectedEntityButtonId);
        return;
    }
    const LocationLevel& level = *selected;
    Raise(level, *group, false);
    HideEntities(level.HideEntityData);
    // Without a full build the group is raised but not recorded, so CurrentLevel stays as it was
    // and NextLevel returns the same level again.
    if (isFullBuild) {
        _saveData.Id = _location->Id;
        _saveData.Data.push_back({level.Level, _selectedEntityButtonId, level.Cost});
        Serializer::Save(_location->Id, _saveData);
    }
    // Copied by value so that the delayed callback does not depend on the level still being there.
    const int sounding = level.Level;
    auto self = engine::Ref<engine::GameObject>(gameObject());
    FunctionTimer::Create(
        *gameObject().GetScene(),
        [this, self, sounding] {
            if (!self) return;
            UpdateUI(false);
            if (_buildingComponents) _buildingComponents->TryPlaySounOpenArea(sounding);
        },
        kOfferDelay, kCloseMeta);
}

void LocationComponent::OnBuildPart(int id, const LocationLevel& level) {
    if (!_location) return;
    const bool listed = std::any_of(_saveData.Data.begin(), _saveData.Data.end(), [&](const EntitySaveData& e) {
        return e.Level == level.Level && e.EntityId == id;
    });
    if (!listed) _saveData.Data.push_back({level.Level, id, level.Cost});
    for (auto& e : _saveData.Data) {
        const LocationLevel* l = FindLevel(e.Level);
        if (l && l->Level == level.Level && FindGroup(*l, e.EntityId) && e.EntityId == id) e.Cost -= 1;
    }
    Serializer::Save(_location->Id, _saveData);
}

void LocationComponent::UpdateUI(bool isStart) {
    // Kept in a member because Completion reads it after its wait: finding the location already
    // complete at start-up is not announced as a new completion.
    _completeBuild = isStart;
    if (NextLevel()) {
        GenerateButtons(isStart);
        return;
    }
    if (_buildButton) _buildButton->SetShown(false);
    if (Saves::LocationBuildComplete().Value() == 0) Saves::LocationBuildComplete().SetValue(1);
    if (IsLocationComplete()) {
        // A repeated update, for instance after closing the world map, replaces the running
        // completion instead of starting a second beside it.
        StopRoutine(_completion);
        _completion = StartRoutine(Completion());
    }
}

engine::Routine LocationComponent::Completion() {
    engine::Log::Info("LocationComplete: show particle");
    co_await engine::Seconds(0);
    if (_isNextLocationAvailable && !_completeBuild) engine::Log::Info("LOCATION COMPLETE");
}

void LocationComponent::DebugOpenAttackButton() { EventManager::EmitEvent("OPEN_META_ATTACK_BUTTON"); }

void LocationComponent::OnFrame() {
    // The testers' keys, in every build.
    if (engine::Input::GetKeyDown(engine::Key::S)) DebugOpenAttackButton();
    if (engine::Input::GetKeyDown(engine::Key::M) && _customDebug) _customDebug->FillingMeta();
}

// Shows nothing by itself: it destroys this component's object, and OnDestroyed then stops the
// timers still waiting.
void LocationComponent::ShowNextLocation() { engine::GameObject::Destroy(gameObject()); }

}  // namespace swarmline::meta
