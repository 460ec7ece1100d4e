/*
 * Checks the level reports that follow the TAP_TO_PLAY, LOSE and WIN events, and the rounding and
 * percent helpers beside them. A reporter component is created first, events are then emitted on
 * the bus, and the result is read from the static LastReport. Progress is gathered over frames, so
 * a frame must run between moving the crowd and ending the level.
 */
#include "LevelHarness.h"
#include "foundation/events/EventManager.h"
#include "foundation/saves/Saves.h"
#include "run/level/LevelEventsReporter.h"
#include "run/level/LevelGenerator.h"

using namespace leveltest;
using namespace swarmline;
using swarmline::analytics::LevelEventsReporter;

TEST(LevelReports, RoundingAndProgress) {
    EXPECT_EQ(analytics::RoundHalfEven(30.5), 30);
    EXPECT_EQ(analytics::RoundHalfEven(31.5), 32);
    EXPECT_EQ(analytics::ProgressPercent(0, 100, 150), 100);
    EXPECT_EQ(analytics::ProgressPercent(0, 100, -20), 0);
    EXPECT_EQ(analytics::ProgressPercent(0, 200, 1), 0) << "0.5 rounds to the even 0";
    EXPECT_EQ(analytics::ProgressPercent(0, 200, 3), 2) << "1.5 rounds to the even 2";
    EXPECT_EQ(analytics::ProgressPercent(50, 50, 80), 0) << "a finish not ahead gives 0";
}

/// A level whose finish lies at z = 100.
class FinishAt100 : public BaseLevel {
protected:
    // The finish is set before the event goes out, so a listener that reads it from the level
    // finds z = 100. The cast makes the payload a BaseLevel* rather than a FinishAt100*.
    void OnStart() override {
        SetFinishPosition({0, 0, 100});
        EventManager::EmitEvent("LEVEL_DID_LOAD", static_cast<BaseLevel*>(this));
    }
};

class ReporterTest : public LevelTest {};

TEST_F(ReporterTest, ALostLevelReportsItsTimeProgressAndNumber) {
    engine::GameObject::Create("Game").Add<GameManager>();
    engine::GameObject::Create("Reporter").Add<LevelEventsReporter>();
    engine::GameObject::Create("Level").Add<FinishAt100>();
    auto& crowdObject = engine::GameObject::Create("Crowd");
    auto& crowd = crowdObject.Add<CountingCrowd>();
    GameManager::CrowdPlayer = &crowd;
    Saves::LevelCompleteSum().SetValue(4);
    LevelGenerator::LevelIdString = "Saw##Stairs";
    while (engine::Time::Now() < 10.4) Frame(0.1);
    clock.now += 10.4 - engine::Time::Now();
    Frame(0);
    const double start = engine::Time::Now();
    EventManager::EmitEvent("TAP_TO_PLAY");
    ASSERT_TRUE(LevelEventsReporter::LastReport());
    EXPECT_EQ(LevelEventsReporter::LastReport()->params.LevelNumber, 5);
    EXPECT_EQ(LevelEventsReporter::LastReport()->params.LevelId, "Saw##Stairs");
    crowdObject.transform().SetPosition({0, 0, 60});
    // Without this frame the crowd would next be seen at 20, and the best of 60 out of 100 would
    // be missed.
    Frame();
    crowdObject.transform().SetPosition({0, 0, 20});  // falling back keeps the best
    while (engine::Time::Now() - start < 30.5 - 1e-6) Frame(0.05);
    EventManager::EmitEvent("LOSE");
    const auto& r = *LevelEventsReporter::LastReport();
    EXPECT_FALSE(r.isWin);
    EXPECT_EQ(r.params.LevelNumber, 5);
    EXPECT_EQ(r.params.Progress, 60);
    // The loop may end slightly off 30.5 s, so the expected time comes from the same clock. In the
    // default mode nearbyint takes a tie to the even number, 30.5 to 30.
    EXPECT_EQ(r.params.TimeSeconds, static_cast<int>(std::nearbyint(engine::Time::Now() - start)));
}

TEST_F(ReporterTest, AWonLevelReportsTheNumberJustWonWithoutProgress) {
    engine::GameObject::Create("Reporter").Add<LevelEventsReporter>();
    Saves::LevelCompleteSum().SetValue(7);  // as the game flow leaves it after counting the win
    EventManager::EmitEvent("TAP_TO_PLAY");
    EventManager::EmitEvent("WIN");
    const auto& r = *LevelEventsReporter::LastReport();
    EXPECT_TRUE(r.isWin);
    // A win reports the saved count itself, 7, while the lost level above reports the count plus
    // one, 4 giving 5.
    EXPECT_EQ(r.params.LevelNumber, 7);
    EXPECT_FALSE(r.params.Progress.has_value());
    EXPECT_TRUE(r.params.TimeSeconds.has_value());
}
