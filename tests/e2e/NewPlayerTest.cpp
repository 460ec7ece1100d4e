// A new player's road through the real game by touches: the first six levels played, the first boss win
// after more than four levels with its screens, the town button,
// the six steps of the build tutorial, a full ship, the map and the first attack won; then a restart with the wall
// clock moved on. Each run of the game is its own child process, as the game keeps process-wide state; the runs share
// one data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/localization/Localization.h"
#include "engine/render/Camera.h"
#include "foundation/objectfiles/Serializer.h"
#include "foundation/panels/UI.h"
#include "foundation/saves/Saves.h"
#include "meta/buildings/BuildingController.h"
#include "meta/location/MetaGame.h"
#include "meta/ship/ShipController.h"
#include "meta/worldmap/WorldMap.h"
#include "pilot/Driver.h"
#include "pilot/Play.h"
#include "pilot/Town.h"
#include "platform/WallClock.h"
#include "shipattack/controller/ManagerShipAttack.h"

using namespace swarmline;
using namespace swarmline::meta;

namespace {

/// A seed whose first six levels the pilot's best player wins in few attempts.
constexpr uint64_t kSeed = 1;

/// Runs body in a child process on the given data folder; the child reports one number back, or a
/// failure (any gtest failure in the child, or a crash) as nothing.
std::optional<double> InChild(const std::filesystem::path& dir, const std::function<double(pilot::Driver&)>& body) {
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        double result = -1;
        bool ok = false;
        std::string error;
        if (auto driver = pilot::Driver::Start({.dataDir = dir, .seed = kSeed}, error)) {
            result = body(*driver);
            ok = !::testing::Test::HasFailure() && driver->Errors() == 0;
            if (driver->Errors() != 0) std::fprintf(stderr, "%d error lines\n", driver->Errors());
        } else {
            std::fprintf(stderr, "%s\n", error.c_str());
        }
        const bool written = ok && ::write(fds[1], &result, sizeof result) == sizeof result;
        ::_exit(written ? 0 : 1);
    }
    ::close(fds[1]);
    double value = 0;
    const bool read = child > 0 && ::read(fds[0], &value, sizeof value) == sizeof value;
    ::close(fds[0]);
    int status = 0;
    if (child > 0) ::waitpid(child, &status, 0);
    if (!read) return std::nullopt;
    return value;
}

/// Where a world point shows on the screen, as a player sees it.
engine::Vec2 OnScreen(engine::Vec3 world) {
    const engine::Vec3 s = engine::render::Camera::Main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

MetaGameController* Town() { return MetaGameController::Instance(); }

WorldMapManager* Map() {
    for (const auto& root : engine::SceneManager::Active().Roots())
        if (auto* m = root->GetComponentInChildren<WorldMapManager>(true)) return m;
    return nullptr;
}

/// Plays levels as a careless player until `done` holds: taps what the screens offer, starts each
/// level with a tap and sways the crowd with drags. False when it did not happen within the minutes.
bool PlayUntil(pilot::Driver& driver, const std::function<bool()>& done, double minutes) {
    const double end = driver.GameSeconds() + minutes * 60;
    int sway = 0;
    while (driver.GameSeconds() < end) {
        if (done()) return true;
        bool tapped = false;
        const std::string accept = engine::Localization::Translate("PRIVACY_ACCEPT");
        for (const std::string& caption :
             {accept, std::string("CONTINUE"), std::string("CLAIM"), std::string("No, thanks"), std::string("RETRY"),
              std::string("CLOSE"), std::string("Later")})
            if (!tapped && driver.TapButton(caption)) tapped = true;
        if (!tapped) {
            const float x = engine::Screen::kWidth * (sway++ % 2 == 0 ? 0.42f : 0.58f);
            driver.Drag({540, 700}, {x, 700}, 0.4);
        }
        driver.Seconds(0.5);
    }
    return done();
}

/// Plays the next level by touches as the pilot's best player, as often as it takes to win it, then taps
/// through the win screens back to the start strip. Whether it was won.
bool PlayLevel(pilot::Driver& driver) {
    const int before = Saves::LevelCompleteSum().Value();
    for (int round = 0; round < 3 && Saves::LevelCompleteSum().Value() == before; ++round)
        pilot::RunPlay(driver, {.levels = 1, .skill = pilot::Skill::Best}, kSeed + uint64_t(before), [](auto&) {});
    return Saves::LevelCompleteSum().Value() == before + 1;
}

/// Whether the start strip offers the town.
bool BackAtTheStrip(pilot::Driver& driver) {
    return PlayUntil(
        driver, [&] { return driver.SeesButton("TOWN"); }, 2);
}

TEST(NewPlayer, FromTheFirstBossWinThroughTheTutorialToTheMapAndBackAfterARestart) {
    const auto dir = std::filesystem::temp_directory_path() / ("swarmline-e2e-road-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);

    const auto road = InChild(dir, [](pilot::Driver& driver) {
        driver.Seconds(1.0);
        PlayUntil(
            driver, [&] { return !driver.SeesButton(engine::Localization::Translate("PRIVACY_ACCEPT")); },
            0.5);  // the terms of a first start
        EXPECT_FALSE(driver.SeesButton("TOWN")) << "locked before the first boss";
        // Level 3's boss comes too early to open the town; level 6's, the first after more than four
        // levels, opens it.
        while (Saves::OpenLocation().Value() == 0 && Saves::LevelCompleteSum().Value() < 6)
            if (!PlayLevel(driver)) break;
        EXPECT_EQ(Saves::LevelCompleteSum().Value(), 6);
        EXPECT_EQ(Saves::OpenLocation().Value(), 1);
        EXPECT_TRUE(BackAtTheStrip(driver));
        EXPECT_TRUE(driver.TapButton("TOWN"));
        driver.Seconds(1.5);
        EXPECT_NE(Town(), nullptr) << "the town is loaded";
        if (!Town()) return -1.0;
        EXPECT_EQ(Saves::BuildTutorial().Value(), 1);

        // Step 1: the tutorial building is offered under the veil; a tap on its diamond builds it.
        BuildingComponent* bakery = Town()->Find("Bakery");
        EXPECT_TRUE(Town()->Dimmed());
        driver.Seconds(1.0);
        driver.Tap(OnScreen(bakery->_placeButtonClick->transform().Position()));
        driver.Seconds(2.5);
        EXPECT_EQ(Saves::BuildTutorial().Value(), 2);
        EXPECT_EQ(bakery->State(), swarmline::meta::Builnding::State::Open);

        // Steps 2 and 3: back to the levels; the next win is step 4.
        EXPECT_TRUE(driver.TapButton("BACK"));
        driver.Seconds(1.0);
        EXPECT_EQ(Saves::BuildTutorial().Value(), 3);
        EXPECT_TRUE(PlayLevel(driver));
        EXPECT_EQ(Saves::BuildTutorial().Value(), 4);
        EXPECT_TRUE(BackAtTheStrip(driver));
        EXPECT_TRUE(driver.TapButton("TOWN"));
        driver.Seconds(2.0);
        if (!Town()) return -1.0;

        // Step 4: the full bakery asks to be sent; its people fill the ship. Step 5: tap the ship.
        bakery = Town()->Find("Bakery");
        EXPECT_TRUE(Town()->Dimmed());
        driver.Tap(OnScreen(bakery->transform().Position() + engine::Vec3{0, 3, 0}));
        driver.Seconds(3.0);
        EXPECT_EQ(Saves::BuildTutorial().Value(), 5);
        EXPECT_TRUE(Town()->ShipController()->model.IsFull());
        driver.Seconds(1.0);
        driver.Tap(OnScreen(Town()->ShipController()->transform().Position() + engine::Vec3{0, 2, 0}));
        EXPECT_EQ(Saves::BuildTutorial().Value(), 6);
        driver.Frames(2);  // the ship departs at the next timer tick
        EXPECT_EQ(Saves::ShipLevel().Value(), 2);

        // The map opens for the attack.
        driver.Seconds(1.5);
        EXPECT_EQ(UI::Instance()->CurrentPanelId(), WORLD_MAP);
        EXPECT_EQ(Saves::CountOpenWorldMap().Value(), 1);
        EXPECT_TRUE(Serializer::IsFileExist("WORLD_LANDS_SAVES"));
        // The map leads on to the attack; won, it comes back to the town's map, which takes the first land.
        for (int i = 0; i < 120 && !shipattack::ManagerShipAttack::Instance; ++i) driver.Seconds(0.1);
        EXPECT_NE(shipattack::ManagerShipAttack::Instance, nullptr) << "the attack scene loaded";
        EXPECT_TRUE(pilot::PlayAttack(driver)) << "the first attack is won";
        // Back in the town the map shows the land taken and is closed by its back button; the squad's
        // panel is passed.
        bool home = false;
        for (int i = 0; i < 240 && !home; ++i) {
            home = Town() && UI::Instance()->CurrentPanelId() == LOCATION && driver.SeesButton("BACK");
            if (!home && !driver.TapButton("CONTINUE") && UI::Instance()->CurrentPanelId() == WORLD_MAP)
                driver.TapButton("BACK");
            driver.Seconds(0.25);
        }
        EXPECT_TRUE(home) << "back in the town";
        EXPECT_TRUE(Map() && Map()->_saveComponent->GetNextIDToSeizeland() == 1) << "the won attack took a land";
        EXPECT_TRUE(driver.TapButton("BACK"));
        driver.Seconds(1.0);
        return platform::WallClock().LocalSeconds();
    });
    ASSERT_TRUE(road) << "the first run failed; its log is above";

    // The schedule of daily reminders was written at start.
    std::ifstream schedule(dir / "notifications.json");
    ASSERT_TRUE(schedule.good());
    const auto reminders = nlohmann::json::parse(schedule, nullptr, false);
    ASSERT_FALSE(reminders.is_discarded());
    EXPECT_FALSE(reminders.empty());

    const auto restart = InChild(dir, [left = *road](pilot::Driver& driver) {
        // Twenty minutes after the first run was left: the bakery (20 s each, a third of that away)
        // gains 1200 / 60 = 20, which fills it.
        driver.JumpClock(left - platform::WallClock().LocalSeconds() + 20 * 60);
        driver.Seconds(1.0);
        EXPECT_TRUE(PlayUntil(
            driver, [&] { return driver.SeesButton("TOWN"); }, 2));
        EXPECT_TRUE(driver.TapButton("TOWN"));
        driver.Seconds(1.5);
        if (!Town()) return -1.0;
        BuildingComponent* bakery = Town()->Find("Bakery");
        EXPECT_EQ(bakery->State(), swarmline::meta::Builnding::State::Ready) << "the town survives a restart";
        EXPECT_EQ(Town()->Model()->CurrentLevel(), 1);
        WorldMapManager* map = Map();
        EXPECT_NE(map, nullptr);
        if (map) { EXPECT_EQ(map->_saveComponent->GetNextIDToSeizeland(), 1) << "the lands survive a restart"; }
        return static_cast<double>(bakery->_buildingController->Count());
    });
    ASSERT_TRUE(restart) << "the second run failed; its log is above";
    EXPECT_EQ(*restart, 20.0) << "production while the app was closed";
    std::filesystem::remove_all(dir);
}

}  // namespace
