/*
 * Keeps the world map's progress as one list of land states, held in memory and written to a file.
 * SaveData loads or creates the record on first need and then returns the copy in memory, while
 * LoadSave goes to the file each time. OpenNext and PutAwayState edit the copy and finish with
 * Save, which also notifies OnSave. The const queries do not load anything, so without a record
 * they answer false or NONE.
 */
#include "meta/worldmap/Lands.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "foundation/objectfiles/Serializer.h"
#include "foundation/saves/Saves.h"
#include "meta/location/LocationController.h"

namespace swarmline::meta {
namespace {

constexpr int kMy = static_cast<int>(TypeStateLand::MY);
constexpr int kOpen = static_cast<int>(TypeStateLand::OPEN);

// NONE (-1) is refused too, as it stands for a missing answer and not for a stored state.
bool Valid(const LandsSaveData& d) {
    return !d.states.empty() && std::all_of(d.states.begin(), d.states.end(), [](int s) { return s >= 0 && s <= 3; });
}

/// Fits a record to a map of another number of lands, keeping what was conquered: extra lands come
/// closed, and the land after the last conquered one opens when none is open.
void Fit(LandsSaveData& d, int count) {
    // A shorter map cuts the surplus lands off the end, whatever their state.
    d.states.resize(static_cast<size_t>(count), static_cast<int>(TypeStateLand::CLOSE));
    const auto open = [](int s) { return s == kOpen || s == static_cast<int>(TypeStateLand::ATTACK); };
    if (std::any_of(d.states.begin(), d.states.end(), open)) return;
    int next = 0;
    for (int i = 0; i < count; ++i)
        if (d.states[static_cast<size_t>(i)] == kMy) next = i + 1;
    // Conquered lands 3,3,3 fitted to five become 3,3,3,1,0. When the last land is already
    // conquered, there is none left to open.
    if (next < count) d.states[static_cast<size_t>(next)] = kOpen;
}

}  // namespace

DataSetOpening::DataSetOpening(meta::TypeDataSetOpening type, meta::LocationController* controller)
    : _typeDataSetOpening(type), _locationController(controller) {}

meta::LocationController* DataSetOpening::LocationController() const {
    // The cast holds because the constructor accepts no other component type.
    return static_cast<meta::LocationController*>(_locationController.Get());
}

const LandsSaveData& SaveLandComponent::LoadSave() {
    if (Serializer::IsFileExist(WORLD_LANDS_SAVES)) {
        auto loaded = Serializer::Load<LandsSaveData>(WORLD_LANDS_SAVES);
        if (loaded && Valid(*loaded)) {
            // Compared before the move below, which takes the states out of the loaded record.
            const bool fits = static_cast<int>(loaded->states.size()) == CountStates();
            _saveDataCash = std::move(*loaded);
            if (!fits) {
                // The map has another number of lands than when the record was written.
                Fit(*_saveDataCash, CountStates());
                Save();
            }
            return *_saveDataCash;
        }
        if (loaded)
            engine::Log::Warn("{} holds a land state that is not known; the map starts afresh",
                              Serializer::PathOf(WORLD_LANDS_SAVES).string());
    }
    Saves::LastSeizeLand().SetValue(0);
    LandsSaveData fresh;
    fresh.states.assign(static_cast<size_t>(CountStates()), static_cast<int>(TypeStateLand::CLOSE));
    // CountStates is at least 1, so there is a first land to open.
    fresh.states[0] = kOpen;
    _saveDataCash = std::move(fresh);
    Save();
    return *_saveDataCash;
}

const LandsSaveData& SaveLandComponent::SaveData() {
    if (!_saveDataCash) LoadSave();
    return *_saveDataCash;
}

void SaveLandComponent::Save() {
    if (_saveDataCash) Serializer::Save(WORLD_LANDS_SAVES, *_saveDataCash);
    // The callback runs even when there was no record to write.
    if (OnSave) OnSave();
}

void SaveLandComponent::OpenNext() {
    // Loads the record if none is held, so that the access below has one.
    SaveData();
    auto& s = _saveDataCash->states;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == kOpen || s[i] == static_cast<int>(TypeStateLand::ATTACK)) {
            s[i] = kMy;
            // With 3,1,0 the player gets 3,3,1; conquering the last land opens nothing.
            if (i + 1 < s.size()) s[i + 1] = kOpen;
            Save();
            return;
        }
}

int SaveLandComponent::GetNextIDToSeizeland() {
    const auto& s = SaveData().states;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == kOpen) return static_cast<int>(i);
    return -1;
}

int SaveLandComponent::GetLastIDSeizedLand() {
    const auto& s = SaveData().states;
    // The test comes before the decrement, so the unsigned index ends at 0 without wrapping round.
    for (size_t i = s.size(); i-- > 0;)
        if (s[i] == kMy) return static_cast<int>(i);
    return -1;
}

void SaveLandComponent::PutAwayState() {
    SaveData();
    auto& s = _saveDataCash->states;
    const int last = GetLastIDSeizedLand();
    if (last >= 0) {
        s[static_cast<size_t>(last)] = kOpen;
        // The first land has none before it to stay the player's.
        if (last > 0) s[static_cast<size_t>(last - 1)] = kMy;
    }
    Save();
}

bool SaveLandComponent::IsAllMapMy() const {
    // Looks at the last land only, which is enough because lands are conquered in map order.
    return _saveDataCash && !_saveDataCash->states.empty() && _saveDataCash->states.back() == kMy;
}

bool SaveLandComponent::IsHasMyLands() const {
    return _saveDataCash &&
           std::any_of(_saveDataCash->states.begin(), _saveDataCash->states.end(), [](int s) { return s == kMy; });
}

void SaveLandComponent::DeleteSave() {
    if (Serializer::IsFileExist(WORLD_LANDS_SAVES)) Serializer::Delete(WORLD_LANDS_SAVES);
    _saveDataCash.reset();
    Saves::LastSeizeLand().SetValue(-1);
}

TypeStateLand SaveLandComponent::State(int i) const {
    if (!_saveDataCash || i < 0 || i >= static_cast<int>(_saveDataCash->states.size())) return TypeStateLand::NONE;
    return static_cast<TypeStateLand>(_saveDataCash->states[static_cast<size_t>(i)]);
}

}  // namespace swarmline::meta
