/*
 * Listens to the game flow's events and turns them into SDK notifications. A tap to play opens a
 * measurement by storing the time and the crowd's position, OnFrame then raises the progress, and
 * a win or a loss closes it through Params. The ready flag and the last report live in function
 * statics, so they outlast the component and are shared by its instances until the process reset.
 */
#include "run/level/LevelEventsReporter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/analytics/EventsAnalytics.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/GameManager.h"
#include "foundation/saves/Saves.h"
#include "run/level/LevelGenerator.h"
#include "sdk/core/Velkora.h"

namespace swarmline::analytics {

namespace {
bool& ReadySent() {
    static bool sent = false;
    // The static initialiser registers the reset once, on the first call, however often the flag
    // is read.
    [[maybe_unused]] static const bool reset18 =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { sent = false; });
    return sent;
}
std::optional<LevelEventsReporter::Report>& Last() {
    static std::optional<LevelEventsReporter::Report> r;
    [[maybe_unused]] static const bool reset24 =
        engine::OnProcessReset(engine::ResetStage::AfterObjects, [] { r.reset(); });
    return r;
}
}  // namespace

// std::nearbyint follows the current rounding mode, so halves go to the even neighbour under the
// default one: 2.5 gives 2 and 3.5 gives 4.
int RoundHalfEven(double x) { return static_cast<int>(std::nearbyint(x)); }

int ProgressPercent(float startZ, float finishZ, float crowdZ) {
    const float span = finishZ - startZ;
    // Written as a negation so that a NaN span also ends here, before the division.
    if (!(span > 0)) return 0;
    // From -12 to 188 with the crowd at 89 this is 101 * 100 / 200 = 50.5, which rounds to 50. The
    // clamp covers a crowd behind the start or past the finish.
    return std::clamp(RoundHalfEven((static_cast<double>(crowdZ) - startZ) * 100.0 / span), 0, 100);
}

const std::optional<LevelEventsReporter::Report>& LevelEventsReporter::LastReport() { return Last(); }
bool LevelEventsReporter::GameReadySent() { return ReadySent(); }

void LevelEventsReporter::OnCreated() {
    EventManager::StartListening("WIN", this, &LevelEventsReporter::OnWin);
    EventManager::StartListening("LOSE", this, &LevelEventsReporter::OnLose);
    EventManager::StartListening("LOSE_BOSS", this, &LevelEventsReporter::OnLose);
    EventManager::StartListening("TAP_TO_PLAY", this, &LevelEventsReporter::OnTapToPlay);
}

void LevelEventsReporter::OnDestroyed() {
    EventManager::StopListening("WIN", this, &LevelEventsReporter::OnWin);
    EventManager::StopListening("LOSE", this, &LevelEventsReporter::OnLose);
    EventManager::StopListening("LOSE_BOSS", this, &LevelEventsReporter::OnLose);
    EventManager::StopListening("TAP_TO_PLAY", this, &LevelEventsReporter::OnTapToPlay);
}

void LevelEventsReporter::OnStart() {
    if (!ReadySent()) StartRoutine(GameReady());
}

engine::Routine LevelEventsReporter::GameReady() {
    co_await engine::Until([] { return velkora::Velkora::IsInitialized(); });
    co_await engine::NextFrame();
    // Checked again after the waits, since another instance may have started the same routine and
    // sent the notice meanwhile.
    if (ReadySent()) co_return;
    ReadySent() = true;
    velkora::CommonEvents::NotifyGameReady();
}

void LevelEventsReporter::OnTapToPlay(const Payload&) {
    _levelStartTime = engine::Time::Now();
    _progress = 0;
    _levelRunning = true;
    ICrowd* crowd = GameManager::CrowdPlayer.Get();
    _startZ = crowd ? crowd->GetTransform().Position().z : 0;
    AnalyticsGlobalParams::SetPlayerLevel();
    // With 4 levels completed the start reports level 5. A win has already raised the count to 5
    // when OnWin reads it, so it adds nothing, while OnLose still reads 4 and adds 1.
    velkora::LevelAnalyticsParams p(Saves::LevelCompleteSum().Value() + 1, LevelGenerator::LevelIdString);
    Last() = Report{Report::Start, p, false};
    velkora::CommonEvents::NotifyLevelStart(p);
}

void LevelEventsReporter::OnFrame() {
    if (!_levelRunning) return;
    BaseLevel* level = GameManager::LevelActive();
    ICrowd* crowd = GameManager::CrowdPlayer.Get();
    if (!level || !crowd) return;
    const float finish = level->FinishPosition().z;
    if (finish - _startZ <= 0) return;
    // Keeps the furthest point reached, so a crowd that falls back does not lower the reported
    // progress.
    _progress = std::max(_progress, ProgressPercent(_startZ, finish, crowd->GetTransform().Position().z));
}

velkora::LevelAnalyticsParams LevelEventsReporter::Params(int levelNumber) {
    // Stops OnFrame from measuring further; _progress keeps its value, which OnLose reads after
    // this call.
    _levelRunning = false;
    const double seconds = engine::Time::Now() - _levelStartTime;
    velkora::LevelAnalyticsParams p(levelNumber, LevelGenerator::LevelIdString);
    p.WithTime(std::max(0, RoundHalfEven(seconds)));
    return p;
}

void LevelEventsReporter::OnWin(const Payload&) {
    velkora::LevelAnalyticsParams p = Params(Saves::LevelCompleteSum().Value());
    Last() = Report{Report::Completed, p, true};
    velkora::CommonEvents::NotifyLevelCompleted(p, true);
}

void LevelEventsReporter::OnLose(const Payload&) {
    velkora::LevelAnalyticsParams p = Params(Saves::LevelCompleteSum().Value() + 1);
    p.WithProgress(_progress);
    Last() = Report{Report::Completed, p, false};
    velkora::CommonEvents::NotifyLevelCompleted(p, false);
}

}  // namespace swarmline::analytics
