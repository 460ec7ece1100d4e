#include "meta/buildings/Production.h"

#include <algorithm>
#include <cmath>

#include "foundation/objectfiles/Serializer.h"
#include "foundation/saves/Saves.h"

namespace swarmline::meta {
namespace {

constexpr int64_t kTicksAtEpoch = 621355968000000000LL;
constexpr double kTicksPerSecond = 1e7;

/// Current level from a stored location record: the highest level of an entry the location holds.
int CurrentLevelOf(const Location& location, const std::optional<LocationSaveData>& data) {
    int current = 0;
    if (!data) return 0;
    for (const auto& e : data->Data)
        for (const auto& l : location.Levels)
            if (l.Level == e.Level) current = std::max(current, e.Level);
    return current;
}

const LocationLevel* NextLevelOf(const Location& location, int current) {
    for (size_t i = 0; i < location.Levels.size(); ++i)
        if (location.Levels[i].Level == current)
            return i + 1 < location.Levels.size() ? &location.Levels[i + 1] : nullptr;
    return nullptr;
}

}  // namespace

StoredDateTime StampOf(double localSeconds) {
    return StoredDateTime::Local(kTicksAtEpoch + static_cast<int64_t>(std::llround(localSeconds * kTicksPerSecond)));
}

double SecondsOf(StoredDateTime stamp) { return static_cast<double>(stamp.Ticks() - kTicksAtEpoch) / kTicksPerSecond; }

int PedestriansFor(double elapsedSeconds, double interval, int limit) {
    if (!(interval > 0) || limit <= 0) return 0;
    double n = std::fabs(elapsedSeconds) / interval;
    if (!(n >= 0)) return 0;  // NaN
    n = std::min(n, static_cast<double>(limit));
    return static_cast<int>(n);
}

bool& LocationCreditDone() {
    static bool done = false;
    return done;
}

void CreditTimeAway(const Location& location, double now) {
    for (const auto& level : location.Levels)
        for (const auto& group : level._entityData)
            for (const auto& e : group.Entities) {
                auto record = Serializer::Load<BuildingSaveData>(e.EntityObject);
                if (!record || record->CurrentPedestrian >= e.MaxPedestrian) continue;
                const double elapsed = now - SecondsOf(record->DateTimeCurrent);
                const double interval = static_cast<double>(static_cast<float>(e.TimeSecondsGenerate * 3.0f));
                const int count = std::max(record->CurrentPedestrian, 0);
                record->CurrentPedestrian = count + PedestriansFor(elapsed, interval, e.MaxPedestrian - count);
                record->DateTimeCurrent = StampOf(now);
                Serializer::Save(e.EntityObject, *record);
            }
    LocationCreditDone() = true;
}

void BuildingProduction::ClampAndMark() {
    _count = std::clamp(_count, 0, std::max(maxPedestrian, 0));
    if (_count >= maxPedestrian) _full = true;
}

void BuildingProduction::Build(double gameNow) {
    _complete = true;
    _count = startPedestrian;
    _lastStep = gameNow;
    ClampAndMark();
}

void BuildingProduction::Completed(double gameNow, int buildTutorial) {
    _complete = true;
    _lastStep = gameNow;
    if (buildTutorial == 4) _count = startPedestrian;
    ClampAndMark();
}

void BuildingProduction::Load(const std::optional<BuildingSaveData>& record, double gameNow, double wallNow) {
    if (!record) return;
    _lastStep = gameNow;
    _count = std::clamp(record->CurrentPedestrian, 0, std::max(maxPedestrian, 0));
    if (_count < maxPedestrian)
        _count +=
            PedestriansFor(wallNow - SecondsOf(record->DateTimeCurrent), secondsPerPedestrian, maxPedestrian - _count);
    ClampAndMark();
}

bool BuildingProduction::Step(double gameNow, int buildTutorial) {
    if (!_complete || _full) return false;
    if (gameNow - _lastStep <= secondsPerPedestrian) return false;
    _lastStep = gameNow;
    const int before = _count;
    if (buildTutorial != 2 && buildTutorial != 3) ++_count;
    ClampAndMark();
    return _count > before;
}

int BuildingProduction::Send(int freeSeats, double gameNow) {
    if (!_complete || _count <= 0 || freeSeats <= 0) return 0;
    _lastStep = gameNow;
    if (freeSeats < _count) {
        _count -= freeSeats;
        return freeSeats;
    }
    const int sent = _count;
    _count = 0;
    _full = false;
    return sent;
}

std::optional<BuildingSaveData> BuildingProduction::Record(int buildTutorial, bool standing, double wallNow) const {
    if (buildTutorial >= 1 && buildTutorial <= 4) return std::nullopt;
    if (!standing) return std::nullopt;
    return BuildingSaveData{_count, StampOf(wallNow)};
}

bool BuildingProduction::CounterVisible(float percentFull, int buildTutorial) const {
    if (buildTutorial == 2 || buildTutorial == 3) return true;
    return !(percentFull / 100.f * static_cast<float>(maxPedestrian) > static_cast<float>(_count));
}

int LocationBadgeIcon(const Location& location, bool isLocked, double now) {
    if (isLocked) return -1;
    if (Saves::AttackShip().Value() == 1) return 0;
    const auto data = Serializer::Load<LocationSaveData>(location.Id);
    const int current = CurrentLevelOf(location, data);
    const LocationLevel* next = NextLevelOf(location, current);
    if (next && Saves::Diamond().Value() >= next->Cost) return 1;
    // A fully built location has no next level: only "nothing built yet" (next is level 1) says no.
    const int tutorial = Saves::BuildTutorial().Value();
    if ((next && next->Level == 1) || tutorial == 2 || tutorial == 3) return -1;
    const double factor = LocationCreditDone() ? 1.0 : kBadgeFactor;
    for (const auto& level : location.Levels)
        for (const auto& group : level._entityData)
            for (const auto& e : group.Entities) {
                const auto record = Serializer::Load<BuildingSaveData>(e.EntityObject);
                if (!record || record->CurrentPedestrian >= e.MaxPedestrian) continue;
                const int count = std::max(record->CurrentPedestrian, 0);
                const int projected = count + PedestriansFor(now - SecondsOf(record->DateTimeCurrent),
                                                             e.TimeSecondsGenerate * factor, e.MaxPedestrian - count);
                if (projected < e.MaxPedestrian) return -1;
            }
    return 2;
}

}  // namespace swarmline::meta
