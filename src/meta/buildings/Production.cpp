#include "meta/buildings/Production.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ProcessState.h"
#include "foundation/objectfiles/Serializer.h"

namespace swarmline::meta {
namespace {

constexpr int64_t kTicksAtEpoch = 621355968000000000LL;
constexpr double kTicksPerSecond = 1e7;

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
    [[maybe_unused]] static const bool reset30 =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { done = false; });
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

}  // namespace swarmline::meta
