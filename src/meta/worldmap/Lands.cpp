#include "meta/worldmap/Lands.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "foundation/objectfiles/Serializer.h"
#include "foundation/saves/Saves.h"

namespace swarmline::meta {
namespace {

bool Valid(const LandsSaveData& d, int count) {
    if (static_cast<int>(d.states.size()) != count) return false;
    return std::all_of(d.states.begin(), d.states.end(), [](int s) { return s >= 0 && s <= 3; });
}

}  // namespace

const LandsSaveData& SaveLandComponent::LoadSave() {
    if (Serializer::IsFileExist(WORLD_LANDS_SAVES)) {
        auto loaded = Serializer::Load<LandsSaveData>(WORLD_LANDS_SAVES);
        if (loaded && Valid(*loaded, _countStates)) {
            _saveDataCash = std::move(*loaded);
            return *_saveDataCash;
        }
        if (loaded)
            engine::Log::Warn("{} does not hold one known state for each of the {} lands; the map starts afresh",
                              Serializer::PathOf(WORLD_LANDS_SAVES).string(), _countStates);
    }
    Saves::LastSeizeLand().SetValue(0);
    LandsSaveData fresh;
    fresh.states.assign(static_cast<size_t>(_countStates), static_cast<int>(TypeStateLand::CLOSE));
    fresh.states[0] = static_cast<int>(TypeStateLand::OPEN);
    _saveDataCash = std::move(fresh);
    Save();
    return *_saveDataCash;
}

const LandsSaveData& SaveLandComponent::Data() {
    if (!_saveDataCash) LoadSave();
    return *_saveDataCash;
}

void SaveLandComponent::Save() {
    if (_saveDataCash) Serializer::Save(WORLD_LANDS_SAVES, *_saveDataCash);
}

bool SaveLandComponent::OpenNext() {
    Data();
    auto& s = _saveDataCash->states;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == static_cast<int>(TypeStateLand::OPEN) || s[i] == static_cast<int>(TypeStateLand::ATTACK)) {
            s[i] = static_cast<int>(TypeStateLand::MY);
            if (i + 1 < s.size()) s[i + 1] = static_cast<int>(TypeStateLand::OPEN);
            Save();
            return true;
        }
    return false;
}

int SaveLandComponent::GetNextIDToSeizeland() {
    const auto& s = Data().states;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == static_cast<int>(TypeStateLand::OPEN)) return static_cast<int>(i);
    return -1;
}

int SaveLandComponent::GetLastIDSeizedLand() {
    const auto& s = Data().states;
    for (size_t i = s.size(); i-- > 0;)
        if (s[i] == static_cast<int>(TypeStateLand::MY)) return static_cast<int>(i);
    return -1;
}

bool SaveLandComponent::IsAllMapMy() const {
    return _saveDataCash && !_saveDataCash->states.empty() &&
           _saveDataCash->states.back() == static_cast<int>(TypeStateLand::MY);
}

bool SaveLandComponent::IsHasMyLands() const {
    return _saveDataCash && std::any_of(_saveDataCash->states.begin(), _saveDataCash->states.end(),
                                        [](int s) { return s == static_cast<int>(TypeStateLand::MY); });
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

int MapLayout::Total() const {
    int t = 0;
    for (int c : sectorLands) t += c;
    return t;
}

int MapLayout::StartOf(int sector) const {
    int s = 0;
    for (int k = 0; k < sector && k < static_cast<int>(sectorLands.size()); ++k)
        s += sectorLands[static_cast<size_t>(k)];
    return s;
}

int MapLayout::SectorOf(int n) const {
    int start = 0;
    for (size_t k = 0; k < sectorLands.size(); ++k) {
        if (n < start + sectorLands[k]) return static_cast<int>(k);
        start += sectorLands[k];
    }
    return sectorLands.empty() ? 0 : static_cast<int>(sectorLands.size()) - 1;
}

float MapLayout::Progress(int n) const {
    if (n >= Total() || sectorLands.empty()) return 0.f;
    const int k = SectorOf(n);
    return static_cast<float>(n - StartOf(k)) / static_cast<float>(sectorLands[static_cast<size_t>(k)]);
}

bool MapLayout::CompletesSector(int n) const {
    if (n < 0 || n >= Total()) return false;
    const int k = SectorOf(n);
    return n == StartOf(k) + sectorLands[static_cast<size_t>(k)] - 1;
}

void SectorPrize::Pay() {
    if (_due <= 0) return;
    Saves::Diamond().Add(rewardDiamonds * _due);
    _due = 0;
}

}  // namespace swarmline::meta
