/*
 * Gives each level test a fresh engine with a hand-driven clock, a fixed random seed and loaded
 * balance data, and takes it down afterwards. The template makers return references that stay
 * valid for the whole process, while the objects built from them belong to the engine of the
 * running test. Tests adjust the balance after SetUp, create their objects and then step time
 * frame by frame; logged errors are counted from the end of SetUp.
 */
#pragma once
// A bare engine with the shipped balance data, an in-memory preferences store and small stand-in
// templates of road, gates, crowds and finish, for the level's tests.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/config/GameAssets.h"
#include "foundation/config/GameConfig.h"
#include "foundation/flow/GameManager.h"
#include "foundation/types/ICrowd.h"
#include "platform/Files.h"
#include "platform/MemoryPreferences.h"
#include "platform/Preferences.h"
#include "run/crowd/Crowd.h"
#include "run/gates/Gate.h"
#include "run/human/Human.h"

namespace leveltest {

// Time stands still until a test moves it, so results do not depend on the speed of the machine.
struct FakeClock : engine::IClock {
    double now = 0;
    double Now() override { return now; }
};

/// An ICrowd that only counts, for the gate rules.
class CountingCrowd : public engine::Component, public swarmline::ICrowd {
public:
    int count = 0;
    bool fetch = true;
    // These count calls, not humans: a single batch of 20 raises batches by one.
    int batches = 0, kills = 0;
    engine::GameObject& RootObject() override { return gameObject(); }
    engine::Transform& GetTransform() override { return transform(); }
    // Stays empty whatever the count is, so rules under test must rely on CountHuman.
    const std::vector<swarmline::Human*>& Humans() const override { return _none; }
    bool FetchGateAction() const override { return fetch; }
    int CountHuman() const override { return count; }
    void AddHumanBatch(int n) override {
        count += n;
        ++batches;
    }
    // Leaves batches alone, which lets a test tell the two ways of adding apart.
    void AddHuman(int n) override { count += n; }
    // Stops at zero: killing 5 of 3 leaves 0, and the call is still counted.
    void KillHuman(int n) override {
        count -= std::min(n, count);
        ++kills;
    }
    void CreateBlinkFX() override {}
    void PushFromNormalize(engine::Vec3, float) override {}
    // Neither formation call runs its callbacks, so code that waits for them will not continue
    // with this crowd.
    void PullFormationLongPiramid(std::function<void()>, std::function<void(int)>) override {}
    void UnFormationLongPiramid(std::function<void()>) override {}
    swarmline::Human* GetUpperHuman() override { return nullptr; }
    void Idle() override {}
    void UnparentFromCrow(swarmline::Human&) override {}
    std::function<void()>& EndAddHumansCallback() override { return _end; }

private:
    std::vector<swarmline::Human*> _none;
    std::function<void()> _end;
};

inline engine::Template& Tile(const char* name, float lenght) {
    // The list holds pointers, so a Template keeps its address when the vector grows and earlier
    // references stay good. The other makers below rely on the same thing.
    static std::vector<std::unique_ptr<engine::Template>> keep;
    keep.push_back(std::make_unique<engine::Template>(
        name, [lenght](engine::GameObject& root) { root.Add<swarmline::BaseTile>().lenght = lenght; }));
    return *keep.back();
}

inline engine::Template& GateTile(const char* name, int sides) {
    static std::vector<std::unique_ptr<engine::Template>> keep;
    keep.push_back(std::make_unique<engine::Template>(name, [sides](engine::GameObject& root) {
        // The gate component sits on the root and each side on a child of its own, named Side0,
        // Side1 and so on.
        root.Add<swarmline::Gate>().lenght = 10;
        for (int i = 0; i < sides; ++i)
            engine::GameObject::Create("Side" + std::to_string(i), &root.transform()).Add<swarmline::GateSide>();
    }));
    return *keep.back();
}

/// An enemy tile: the root is placed, the crowd on its child carries the tile length.
inline engine::Template& EnemyTile(const char* name, int requiredLevel = 0) {
    static std::vector<std::unique_ptr<engine::Template>> keep;
    keep.push_back(std::make_unique<engine::Template>(name, [requiredLevel](engine::GameObject& root) {
        auto& crowd = engine::GameObject::Create("Crowd", &root.transform());
        crowd.Add<swarmline::Crowd>();
        auto& tile = crowd.Add<swarmline::BaseTile>();
        tile.lenght = 10;
        tile.requiredMinimumLevel = requiredLevel;
    }));
    return *keep.back();
}

inline engine::Template& ObstacleTile(const char* name, const char* tag, float coeff = 1, float lenght = 10) {
    static std::vector<std::unique_ptr<engine::Template>> keep;
    // The capture copies the tag pointer and not its text, so pass a literal or another string
    // that outlives the template.
    keep.push_back(std::make_unique<engine::Template>(name, [=](engine::GameObject& root) {
        auto& o = root.Add<swarmline::Obstacle>();
        o.tag = tag;
        o.coeffDifficulty = coeff;
        o.lenght = lenght;
        o.countGenerateInPool = 2;
    }));
    return *keep.back();
}

class LevelTest : public ::testing::Test {
protected:
    // The engine and the preferences layer hold pointers to these two members, so TearDown must
    // detach them before the fixture goes.
    FakeClock clock;
    platform::MemoryPreferences prefs;
    int errorsBefore = 0;

    // The store and the clock go in first, then the assets, and the config object last, since
    // Balance reads from it. If loading fails, the assertion ends SetUp and the test body is
    // skipped.
    void SetUp() override {
        platform::SetPrefs(&prefs);
        engine::Engine::Init({&clock, 1});
        engine::Time::SetScale(1);
        // Every test starts from the same random sequence, whatever ran before it.
        engine::Random::Seed(1234);
        std::string error;
        ASSERT_TRUE(swarmline::GameAssets::Load(platform::AssetFolder(), error)) << error;
        engine::GameObject::Create("Config").Add<swarmline::GameConfig>();
        // Taken last, so errors logged during setup are not held against the test.
        errorsBefore = engine::Log::ErrorCount();
    }
    void TearDown() override {
        // The engine goes down while the store is still set, so objects that touch preferences on
        // their way out still find one.
        engine::Engine::Shutdown();
        platform::SetPrefs(nullptr);
    }
    // Returns the live data, so a change takes effect at once, but a level that is already built
    // keeps its layout.
    swarmline::BalanceData& Balance() { return swarmline::GameConfig::Instance()->data; }
    void Frame(double seconds = 1.0 / 60) {
        // The clock moves first, so the frame that follows sees the elapsed time.
        clock.now += seconds;
        engine::Engine::Frame();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    int NewErrors() const { return engine::Log::ErrorCount() - errorsBefore; }
};

}  // namespace leveltest
