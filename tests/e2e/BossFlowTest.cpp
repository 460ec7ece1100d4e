// The boss level in the real game: a boss slot of the schedule builds the boss level from the balance
// configuration, and a boss that survived an attempt returns after the restart with the hit points and
// the equipment it had left.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/localization/Localization.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/GameManager.h"
#include "foundation/flow/LevelBases.h"
#include "foundation/panels/UI.h"
#include "foundation/saves/Saves.h"
#include "pilot/Driver.h"
#include "run/boss/Boss.h"

namespace {

using namespace swarmline;

Boss* FindBoss() {
    for (const auto& root : engine::SceneManager::Active().Roots())
        if (Boss* b = root->GetComponentInChildren<Boss>(true)) return b;
    return nullptr;
}

/// Reloads the level scene as the lose panel's retry does, on the boss slot after two completed levels.
void Restart(pilot::Driver& driver) {
    Saves::LevelCompleteSum().SetValue(2);
    Saves::CurrentLevelType().SetValue(static_cast<int>(TypeLevel::BOSS));
    EventManager::EmitEvent("TAP_TO_RESTART");
    driver.Seconds(1.0);
}

}  // namespace

TEST(BossFlow, ABossSlotBuildsTheBossLevelAndALostBossReturnsWithWhatItHadLeft) {
    const auto dir = std::filesystem::temp_directory_path() / ("swarmline-e2e-boss-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::string error;
    auto driver = pilot::Driver::Start({.dataDir = dir, .seed = 11}, error);
    ASSERT_TRUE(driver) << error;
    driver->Seconds(1.0);
    const std::string accept = engine::Localization::Translate("PRIVACY_ACCEPT");
    if (driver->SeesButton(accept)) driver->TapButton(accept);
    driver->Seconds(2.0);

    Restart(*driver);
    Boss* boss = FindBoss();
    ASSERT_NE(boss, nullptr) << "a boss slot plays the boss level";
    const int full = Saves::StartHPBoss().Value();
    EXPECT_GT(full, 0);
    EXPECT_EQ(boss->Hp(), full) << "a new boss";
    EXPECT_EQ(Saves::LastHPBoss().Value(), full);
    EXPECT_EQ(UI::Instance()->CurrentPanelId(), START);

    // The attempt ends with the boss wounded, as its blows store it; the retry reloads the level.
    const int left = full / 3;
    Saves::LastHPBoss().SetValue(left);
    const int equipment = (Saves::LastBossDataEquip().Value() + 1) % 3;
    Saves::LastBossDataEquip().SetValue(equipment);
    Restart(*driver);
    boss = FindBoss();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->Hp(), left);
    EXPECT_EQ(Saves::StartHPBoss().Value(), full) << "the bar still measures against the full amount";
    ASSERT_NE(boss->_equip, nullptr);
    EXPECT_EQ(boss->_equip->SelectIndex(), equipment);
    EXPECT_EQ(driver->Errors(), 0);
    driver.reset();
    std::filesystem::remove_all(dir);
}
