// The store, the boost offer and the no-ads purchase in the real game, by a player's taps.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/localization/Localization.h"
#include "foundation/events/EventManager.h"
#include "foundation/flow/GameManager.h"
#include "foundation/panels/UI.h"
#include "foundation/saves/Saves.h"
#include "foundation/types/ICrowd.h"
#include "foundation/types/Rewards.h"
#include "pilot/Driver.h"
#include "run/control/Controller.h"
#include "screens/boost/BoostOfferDecision.h"
#include "screens/boost/BoostOfferPanel.h"
#include "screens/debug/DebugActions.h"

namespace {

using swarmline::Saves;

std::filesystem::path Folder(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("swarmline-e2e-" + name + "-" + std::to_string(getpid()));
    return dir;
}

std::unique_ptr<pilot::Driver> Start(const std::filesystem::path& dir) {
    std::string error;
    auto driver = pilot::Driver::Start({.dataDir = dir}, error);
    EXPECT_NE(driver, nullptr) << error;
    if (!driver) return nullptr;
    driver->Seconds(1.0);
    // The terms, on a first start.
    if (driver->TapButton(engine::Localization::Translate("PRIVACY_ACCEPT"))) driver->Seconds(1.0);
    driver->Seconds(1.0);
    return driver;
}

/// A first start in an emptied folder.
std::unique_ptr<pilot::Driver> StartFresh(const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    return Start(dir);
}

int CrowdCount() {
    swarmline::ICrowd* crowd = swarmline::GameManager::CrowdPlayer.Get();
    return crowd ? crowd->CountHuman() : -1;
}

TEST(StoreE2E, ATakenBoostAddsItsHumansToTheNextRunOnly) {
    auto dir = Folder("boost");
    std::filesystem::remove_all(dir);
    auto driver = Start(dir);
    ASSERT_NE(driver, nullptr);
    const int before = CrowdCount();
    ASSERT_GT(before, 0);
    // The shipped remote values switch the offer on, so a lost level leaves with one, as the lose panel does.
    EXPECT_TRUE(swarmline::RemoteConfigGame::Current().BoostShow);
    const swarmline::BoostOfferInfo offer = swarmline::BoostOfferInfo(false);
    ASSERT_TRUE(offer.CanShowBoost);
    swarmline::EventManager::EmitEvent("TAP_TO_RESTART", swarmline::Payload(offer));
    driver->Seconds(1.0);
    ASSERT_EQ(swarmline::UI::Instance()->CurrentPanelId(), swarmline::BOOST_OFFER);
    ASSERT_TRUE(driver->TapButton("TAKE IT FREE"));
    driver->Seconds(6.0);  // the level regenerates; the kept card finishes its show in the new scene
    EXPECT_EQ(swarmline::UI::Instance()->CurrentPanelId(), swarmline::START);
    EXPECT_EQ(CrowdCount(), before + 20);
    // The start strip's free screen is the start tap (its upgrade buttons take their own taps).
    swarmline::ButtonTapToPlay* start = nullptr;
    for (const auto& root : engine::SceneManager::Active().Roots())
        if (!start) start = root->GetComponentInChildren<swarmline::ButtonTapToPlay>(true);
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(driver->TapObject(start->gameObject()));
    driver->Seconds(0.5);
    EXPECT_EQ(swarmline::BoostOfferPanel::BonusMobs, 0);
    EXPECT_EQ(swarmline::BoostOfferPanel::_attemptsRemainToUnlock, 1);  // one listener for the process
    EXPECT_EQ(driver->Errors(), 0);
    driver.reset();
    std::filesystem::remove_all(dir);
}

// Runs a first start of the game in a child process (the game keeps process-wide state); true when it passed.
bool InChild(const std::function<bool()>& run) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(run() ? 0 : 1);
    int status = 1;
    if (child > 0) ::waitpid(child, &status, 0);
    return child > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(StoreE2E, NoAdsABoughtSkinAndTheCoinsLeftHoldAfterARestart) {
    auto dir = Folder("noads");
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(InChild([&dir] {
        auto driver = Start(dir);
        if (!driver) return false;
        // The no-ads offer waits for the second completed level, then shows without a restart.
        const auto offered = [&driver] {
            for (const pilot::VisibleButton& b : driver->Buttons())
                if (b.object->Name() == "Remove ads") return true;
            return false;
        };
        if (offered()) return false;
        Saves::LevelCompleteSum().SetValue(2);
        driver->Seconds(0.1);
        if (!offered()) return false;
        Saves::SoftCurrency().SetValue(320);
        driver->TapButton("SHOP");
        driver->Seconds(0.5);
        driver->TapButton("UNLOCK RANDOM");
        driver->Seconds(2.0);
        driver->TapButton("BACK");
        driver->Seconds(0.5);
        driver->Tap({1080 - 40 - 70, 1920 - 220 - 70});  // the no-ads button under the settings
        driver->Seconds(0.5);
        const bool bought = driver->TapButton("BUY");
        driver->Seconds(0.5);
        return bought && Saves::PurchaseNoAds().Value() == 1 && Saves::SelectedStoreItem().Value() == "Knight" &&
               Saves::SoftCurrency().Value() == 20 && driver->Errors() == 0;
    }));
    {
        // A restart: the skin, the coins and the purchase are where they were; no ad shows.
        auto driver = Start(dir);
        ASSERT_NE(driver, nullptr);
        EXPECT_EQ(Saves::PurchaseNoAds().Value(), 1);
        EXPECT_EQ(Saves::SelectedStoreItem().Value(), "Knight");
        EXPECT_EQ(Saves::SoftCurrency().Value(), 20);
        EXPECT_FALSE(driver->SeesButton("BUY"));
        EXPECT_EQ(driver->Errors(), 0);
    }
    std::filesystem::remove_all(dir);
}

TEST(StoreE2E, AReinstallGetsTheOwnedProductBackFromTheStore) {
    auto dir = Folder("reinstall");
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(InChild([&dir] {
        auto driver = Start(dir);
        if (!driver) return false;
        Saves::LevelCompleteSum().SetValue(2);  // the no-ads offer shows from the second completed level
        driver->Seconds(0.1);
        driver->Tap({1080 - 40 - 70, 1920 - 220 - 70});
        driver->Seconds(0.5);
        return driver->TapButton("BUY") && (driver->Seconds(0.5), Saves::PurchaseNoAds().Value() == 1);
    }));
    for (const char* f : {"prefs.sqlite", "prefs.sqlite-wal", "prefs.sqlite-shm"}) std::filesystem::remove(dir / f);
    auto driver = Start(dir);
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(Saves::PurchaseNoAds().Value(), 1);
    EXPECT_EQ(driver->Errors(), 0);
    driver.reset();
    std::filesystem::remove_all(dir);
}

// The testers' menu opens from its button, which development builds show on the start screen.
bool OpenTestersMenu(pilot::Driver& driver) {
    swarmline::DebugMenuButton* dev = nullptr;
    for (const auto& root : engine::SceneManager::Active().Roots())
        if (!dev) dev = root->GetComponentInChildren<swarmline::DebugMenuButton>(true);
    if (!dev) return false;
    dev->OnClick();
    driver.Seconds(0.3);
    return true;
}

// The testers' menu stands over the start screen like a panel: what is under it is dimmed and out of
// reach, the town button steps aside, and a tap beside the menu closes it.
TEST(StoreE2E, TheTestersMenuCoversTheStartScreenUntilATapBesideIt) {
    auto dir = Folder("testers");
    auto driver = StartFresh(dir);
    ASSERT_NE(driver, nullptr);
    Saves::OpenLocation().SetValue(1);
    driver->Seconds(9);  // the start screen looks at the town's state every few seconds
    ASSERT_TRUE(driver->SeesButton("TOWN"));
    ASSERT_TRUE(driver->SeesButton("SHOP"));
    ASSERT_TRUE(OpenTestersMenu(*driver));
    EXPECT_TRUE(driver->SeesButton("Open town"));
    EXPECT_FALSE(driver->SeesButton("TOWN"));
    EXPECT_FALSE(driver->SeesButton("SHOP"));
    driver->Tap({540, 1800});
    driver->Seconds(0.3);
    EXPECT_FALSE(driver->SeesButton("Open town"));
    EXPECT_TRUE(driver->SeesButton("TOWN"));
    EXPECT_TRUE(driver->SeesButton("SHOP"));
    std::filesystem::remove_all(dir);
}

// The testers skip a level from the start screen, or win it on the spot.
TEST(StoreE2E, TheTestersMenuSkipsOrWinsTheLevel) {
    auto dir = Folder("testers-levels");
    auto driver = StartFresh(dir);
    ASSERT_NE(driver, nullptr);
    const int before = Saves::LevelCompleteSum().Value();
    ASSERT_TRUE(OpenTestersMenu(*driver));
    ASSERT_TRUE(driver->TapButton("Next level"));
    driver->Seconds(2);
    EXPECT_EQ(Saves::LevelCompleteSum().Value(), before + 1);
    ASSERT_NE(swarmline::UI::Instance(), nullptr);
    EXPECT_EQ(swarmline::UI::Instance()->CurrentPanelId(), swarmline::START) << "the next level waits for its tap";

    ASSERT_TRUE(OpenTestersMenu(*driver));
    ASSERT_TRUE(driver->TapButton("Win level"));
    driver->Seconds(1);
    EXPECT_EQ(Saves::LevelCompleteSum().Value(), before + 2);
    EXPECT_EQ(swarmline::UI::Instance()->CurrentPanelId(), swarmline::WIN);
    EXPECT_EQ(driver->Errors(), 0);
    std::filesystem::remove_all(dir);
}

// An upgrade offered for a video ("FREE") takes the player's tap and, once the video has played, rises.
TEST(StoreE2E, AnUpgradeOfferedForAVideoRisesByATap) {
    auto dir = Folder("free-upgrade");
    auto driver = StartFresh(dir);
    ASSERT_NE(driver, nullptr);
    ASSERT_TRUE(driver->SeesButton("FREE")) << "a fresh player with no coins is offered one upgrade for a video";
    auto levels = [] { return Saves::LevelUpgradeIncome().Value() + Saves::LevelUpgradeHumans().Value(); };
    const int before = levels();
    EXPECT_TRUE(driver->TapButton("FREE"));
    for (int i = 0; i < 20 && levels() == before; ++i) driver->Seconds(0.5);  // the placeholder video plays out
    EXPECT_EQ(levels(), before + 1);
    std::filesystem::remove_all(dir);
}

}  // namespace
