#pragma once
// Reports the level milestones through the SDK: game ready once per process, each level's start, and
// each level's end, won or failed, with its playing time and, for a loss, how far the crowd got.
#include <optional>

#include "engine/core/Component.h"
#include "foundation/events/Payload.h"
#include "sdk/analytics/GameEvents.h"

namespace swarmline::analytics {

/// Rounds to the nearest integer, halves to the even neighbour.
int RoundHalfEven(double x);
/// Progress in percent from the start to the finish, 0..100; 0 when the finish is not ahead.
int ProgressPercent(float startZ, float finishZ, float crowdZ);

class LevelEventsReporter : public engine::Component {
public:
    static constexpr const char* kTypeName = "LevelEventsReporter";
    static constexpr int kExecutionOrder = 20;  ///< After the game flow, whose "WIN" handler counts the win.

    int Progress() const { return _progress; }
    bool LevelRunning() const { return _levelRunning; }
    /// The last report sent, for the pilot and the tests.
    struct Report {
        enum Kind { Start, Completed } kind = Start;
        velkora::LevelAnalyticsParams params{0};
        bool isWin = false;
    };
    static const std::optional<Report>& LastReport();
    static bool GameReadySent();

private:
    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;
    void OnFrame() override;
    engine::Routine GameReady();
    void OnTapToPlay(const Payload&);
    void OnWin(const Payload&);
    void OnLose(const Payload&);
    velkora::LevelAnalyticsParams Params(int levelNumber);

    double _levelStartTime = 0;
    float _startZ = 0;
    int _progress = 0;
    bool _levelRunning = false;
};

}  // namespace swarmline::analytics
