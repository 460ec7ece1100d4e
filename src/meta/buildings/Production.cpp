/*
 * Turns elapsed time into pedestrians, both while the game runs and for the time between visits.
 * Step works on game time and adds at most one, while Load and CreditTimeAway compare wall-clock
 * stamps from the object files and can add many at once. The count, the full mark and the time of
 * the last step are shared by the methods: ClampAndMark sets the mark, which stops Step, and a
 * Send that empties the building clears it. Callers pass in both clocks.
 */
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

// The epoch is subtracted as integers first, since a double cannot hold full tick counts exactly.
double SecondsOf(StoredDateTime stamp) { return static_cast<double>(stamp.Ticks() - kTicksAtEpoch) / kTicksPerSecond; }

// Elapsed 200 at interval 60 gives 3.33, so 3 pedestrians. The sign is dropped: a stamp 200
// seconds ahead of the clock also gives 3.
int PedestriansFor(double elapsedSeconds, double interval, int limit) {
    if (!(interval > 0) || limit <= 0) return 0;
    double n = std::fabs(elapsedSeconds) / interval;
    if (!(n >= 0)) return 0;  // NaN
    // Limited while still a double, because converting a value beyond the range of int is
    // undefined.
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
                // A building without a record gets none here, and a full one keeps its old stamp.
                if (!record || record->CurrentPedestrian >= e.MaxPedestrian) continue;
                const double elapsed = now - SecondsOf(record->DateTimeCurrent);
                // At 60 seconds per pedestrian the interval is 180, so an hour away yields 20, cut
                // to the room left.
                const double interval = static_cast<double>(static_cast<float>(e.TimeSecondsGenerate * 3.0f));
                const int count = std::max(record->CurrentPedestrian, 0);
                record->CurrentPedestrian = count + PedestriansFor(elapsed, interval, e.MaxPedestrian - count);
                // Without the new stamp the same time would be credited again on the next load;
                // the unfinished part of an interval is dropped.
                record->DateTimeCurrent = StampOf(now);
                Serializer::Save(e.EntityObject, *record);
            }
    LocationCreditDone() = true;
}

void BuildingProduction::ClampAndMark() {
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    _currentPedestrian = std::clamp(_currentPedestrian, 0, std::max(maxPedestrian, 0));
    if (_currentPedestrian >= maxPedestrian) _isFull = true;
}

void BuildingProduction::Build(double gameNow) {
    _isComplete = true;
    _currentPedestrian = startPedestrian;
    _currentTime = gameNow;
    ClampAndMark();
}

void BuildingProduction::Completed(double gameNow, int buildTutorial) {
    _isComplete = true;
    _currentTime = gameNow;
    if (buildTutorial == 4) _currentPedestrian = startPedestrian;
    ClampAndMark();
}

void BuildingProduction::Load(const std::optional<BuildingSaveData>& record, double gameNow, double wallNow) {
    if (!record) return;
    _currentTime = gameNow;
    _currentPedestrian = std::clamp(record->CurrentPedestrian, 0, std::max(maxPedestrian, 0));
    // Uses the running rate: a stored 5 with 150 seconds passed at 60 per pedestrian becomes 7.
    if (_currentPedestrian < maxPedestrian)
        _currentPedestrian += PedestriansFor(wallNow - SecondsOf(record->DateTimeCurrent), secondsPerPedestrian,
                                             maxPedestrian - _currentPedestrian);
    ClampAndMark();
}

bool BuildingProduction::Step(double gameNow, int buildTutorial) {
    if (!_isComplete || _isFull) return false;
    if (gameNow - _currentTime <= secondsPerPedestrian) return false;
    // The interval restarts from now, so a long frame yields one pedestrian and its surplus time
    // is lost. At tutorial steps 2 and 3 the timer still restarts but the count stands.
    _currentTime = gameNow;
    const int before = _currentPedestrian;
    if (buildTutorial != 2 && buildTutorial != 3) ++_currentPedestrian;
    ClampAndMark();
    return _currentPedestrian > before;
}

int BuildingProduction::Send(int freeSeats, double gameNow) {
    if (!_isComplete || _currentPedestrian <= 0 || freeSeats <= 0) return 0;
    _currentTime = gameNow;
    // With 20 of 20 and 8 free seats, 12 stay and the full mark remains, so Step produces nothing
    // until they leave too.
    if (freeSeats < _currentPedestrian) {
        _currentPedestrian -= freeSeats;
        return freeSeats;
    }
    const int sent = _currentPedestrian;
    _currentPedestrian = 0;
    _isFull = false;
    return sent;
}

std::optional<BuildingSaveData> BuildingProduction::Record(int buildTutorial, bool standing, double wallNow) const {
    if (buildTutorial >= 1 && buildTutorial <= 4) return std::nullopt;
    if (!standing) return std::nullopt;
    return BuildingSaveData{_currentPedestrian, StampOf(wallNow)};
}

bool BuildingProduction::CounterVisible(float percentFull, int buildTutorial) const {
    if (buildTutorial == 2 || buildTutorial == 3) return true;
    // At 50 percent of 20 the threshold is 10: a count of 10 shows, 9 does not.
    return !(percentFull / 100.f * static_cast<float>(maxPedestrian) > static_cast<float>(_currentPedestrian));
}

}  // namespace swarmline::meta
