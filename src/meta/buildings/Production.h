#pragma once
// The pedestrian count of one building: production while the location runs, the credit for time away,
// the send to the ship, and what its object file holds. Stored records are not trusted: counts are
// clamped to the building's capacity and elapsed time is clamped before it becomes a count.
#include <optional>

#include "foundation/objectfiles/SaveRecords.h"
#include "meta/location/Location.h"

namespace swarmline::meta {

/// Local wall-clock seconds (since 1970) to a stored local date-time, and back.
StoredDateTime StampOf(double localSeconds);
double SecondsOf(StoredDateTime stamp);
/// truncate(|now - stamp| / interval), clamped to [0, limit] before it becomes an integer.
int PedestriansFor(double elapsedSeconds, double interval, int limit);

/// Time away while the app was closed produces at a third of the running rate.
inline constexpr double kOfflineFactor = 3.0;

/// Credits every saved building of the location below its maximum for the time away, renews its
/// stamp and writes it back; then marks the credit as done for this run of the app.
void CreditTimeAway(const Location& location, double nowLocalSeconds);
/// True once a location scene has credited time away in this run of the app.
bool& LocationCreditDone();

class BuildingProduction {
public:
    int maxPedestrian = 20;
    int startPedestrian = 0;
    float secondsPerPedestrian = 60;

    int Count() const { return _currentPedestrian; }
    bool IsComplete() const { return _isComplete; }
    bool IsFull() const { return _isFull; }
    bool IsFullBuilding() const { return _currentPedestrian >= maxPedestrian; }

    /// First build: starts at the start count (0 during the first tutorial steps).
    void Build(double gameNow);
    /// Restored at scene start; at tutorial step 4 it begins at its start count.
    void Completed(double gameNow, int buildTutorial);
    /// Applies the building's stored record (none leaves the count as it is).
    void Load(const std::optional<BuildingSaveData>& record, double gameNow, double wallNow);
    /// One production step at most per call; true when the count grew.
    bool Step(double gameNow, int buildTutorial);
    /// Sends up to `freeSeats` pedestrians; the number that go. A full building stays full-marked until
    /// its rest has gone too.
    int Send(int freeSeats, double gameNow);
    /// Debug: fills to the maximum (the full mark follows at the next step).
    void Fill() { _currentPedestrian = maxPedestrian; }
    /// What the object file should hold now, or none when nothing is written (tutorial steps 1 to 4,
    /// or a building not standing).
    std::optional<BuildingSaveData> Record(int buildTutorial, bool standing, double wallNow) const;
    /// The in-world counter shows once the count reaches `percentFull` percent of the maximum, and
    /// always at tutorial steps 2 and 3.
    bool CounterVisible(float percentFull, int buildTutorial) const;

private:
    void ClampAndMark();

    int _currentPedestrian = 0;
    bool _isComplete = false;
    bool _isFull = false;
    double _currentTime = 0;  ///< Game time of the last production step.
};

}  // namespace swarmline::meta
