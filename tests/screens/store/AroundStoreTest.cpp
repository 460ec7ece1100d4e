/*
 * Drives the colour wheel, prize chests, boost offer, remote settings record and rate-us panel the
 * way a player or the SDK would, and checks what they store, pay and show. The screen tests build
 * the panels they need, open one, tap buttons or call its components, and let frames run before
 * reading saved values, events or the current panel. Where advertising or saved values matter to
 * an opening, they are prepared before the panels are built. A video pays only after the test
 * finishes it through the ads object, so each paid step is a click, a short wait, a finish and
 * another wait.
 */
#include <cmath>

#include "StoreHarness.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "foundation/types/Rewards.h"
#include "platform/LinkOpener.h"
#include "screens/boost/BoostOfferDecision.h"
#include "screens/boost/BoostOfferPanel.h"
#include "screens/prize/ScreenPrizeManager.h"
#include "screens/rateus/RateUsPanel.h"
#include "screens/store/ColorWheel.h"
#include "sdk/core/ServiceLocator.h"
#include "sdk/services/remote_config/RemoteConfigModule.h"

namespace screenstest {
namespace {

using swarmline::BoostOfferPanel;
using swarmline::EventManager;
using swarmline::Saves;

// ---- colour wheel ----

TEST_F(StoreTest, TheWheelMovesToTheNextColourAndWrapsAnOutOfRangeIndexToTheStart) {
    MakeUi({"PanelStart"});
    ui->Open(swarmline::START);
    RunFor(0.1);
    auto& wheel = One<swarmline::ButtonRandomSkinColor>();
    ASSERT_EQ(wheel._items.size(), 10u);
    // Stored index, the colour after a spin: the last wraps to the first; a damaged index reads as 0.
    for (auto [stored, next] : {std::pair{0, 1}, {9, 0}, {42, 1}, {-3, 1}}) {
        Saves::SelectIndexRandomSkinColor().SetValue(stored);
        // Four rounds are one more than the three free spins of the next test, so the count is
        // cleared to keep that limit out of this one.
        Saves::CountRandomSkinColorRewarded().SetValue(0);
        wheel.OnClick();
        RunFor(1.2);
        EXPECT_EQ(Saves::SelectIndexRandomSkinColor().Value(), next) << stored;
        // The stored colour must match the stored index: after index 9 wraps, the id is that of
        // item 0.
        EXPECT_EQ(Saves::SelectedStoreItemColor().Value(), wheel._items[next]->Id()) << stored;
    }
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(StoreTest, AfterThreeFreeSpinsTheWheelAsksForAVideoWhileOneIsAvailable) {
    StartAds();
    MakeUi({"PanelStart"});
    ui->Open(swarmline::START);
    RunFor(0.1);
    auto& wheel = One<swarmline::ButtonRandomSkinColor>();
    for (int i = 0; i < 3; ++i) {
        wheel.OnClick();
        RunFor(1.2);
    }
    EXPECT_EQ(Saves::CountRandomSkinColorRewarded().Value(), 3);
    // Remembered before the paid spin, because the check below is relative to wherever three spins
    // have led.
    const int index = Saves::SelectIndexRandomSkinColor().Value();
    wheel.OnClick();
    RunFor(0.3);
    ASSERT_TRUE(ads.IsShowing());
    EXPECT_EQ(ads.ShowingPlacement(), "skin_color_changed");
    wheel.OnClick();  // blocked while the video is asked for
    ads.Finish();
    RunFor(2);
    // One step only: the click made while the video was pending must not add a second spin. Adding
    // 1 without a wrap holds while the index is below 9, the last of the ten.
    EXPECT_EQ(Saves::SelectIndexRandomSkinColor().Value(), index + 1);
    EXPECT_EQ(Saves::CountRandomSkinColorRewarded().Value(), 0);  // a paid spin makes three free again

    // With the testers' switch the fourth spin is free as well, and counts on.
    RunFor(1);
    // The count is put back to 3, the state that asked for a video above. Ending on 4 instead of 0
    // tells a free spin from a paid one.
    Saves::ForceRewardedAds().SetValue(1);
    Saves::CountRandomSkinColorRewarded().SetValue(3);
    wheel.OnClick();
    RunFor(1.2);
    EXPECT_EQ(Saves::CountRandomSkinColorRewarded().Value(), 4);
}

// ---- prize chests ----

TEST_F(StoreTest, TheChanceDecidesBetweenCoinAndDiamondChests) {
    MakeUi({"PanelPrize", "PanelWin"});
    for (auto [chance, id] : {std::pair{100, "Coin"}, {0, "Diamond"}}) {
        ui->Open(swarmline::PRISE);
        RunFor(0.1);
        auto& prize = One<swarmline::ScreenPrizeManager>();
        // The chests are chosen as the panel becomes active, so it is switched off and on again
        // for the new chance to count. A chance of 100 gives coin chests and 0 gives diamond ones,
        // whatever the field's name suggests. The third chest does not depend on it.
        prize.gameObject().SetActive(false);
        prize._chanceToOpenDiamond = chance;
        prize.gameObject().SetActive(true);
        RunFor(0.1);
        ASSERT_EQ(prize.Chests().size(), 3u);
        EXPECT_EQ(prize.Chests()[0]->Item().Id(), id);
        EXPECT_EQ(prize.Chests()[1]->Item().Id(), id);
        EXPECT_EQ(prize.Chests()[2]->Item().Id(), "Knight");  // the first locked skin
        // Leaving for another panel makes the next round's opening a fresh one.
        ui->Open(swarmline::WIN, nullptr);
        RunFor(0.1);
    }
}

TEST_F(StoreTest, TheRaysBehindTheBestPrizeTurnWithGameTimeAndStopWhileItIsPaused) {
    MakeUi({"PanelPrize"});
    ui->Open(swarmline::PRISE);
    RunFor(0.1);
    engine::Transform& rays = Must("Rays").transform();
    const float before = rays.LocalEuler().z;
    RunFor(0.5);
    // The remainder brings the difference into -180 to 180, so passing through zero does no harm:
    // from 5 to 353 degrees is 348, which becomes -12. Half a second at 24 degrees a second gives
    // the expected 12.
    const float turned = std::remainder(rays.LocalEuler().z - before, 360.f);
    EXPECT_NEAR(turned, -12, 1.5) << "24 degrees a second";
    engine::Time::SetScale(0);
    const float paused = rays.LocalEuler().z;
    RunFor(0.5);
    EXPECT_NEAR(rays.LocalEuler().z, paused, 1e-3);
    // The time scale is global, so it is put back before the test ends.
    engine::Time::SetScale(1);
}

TEST_F(StoreTest, AnExpensiveSkinChestIsOpenedLastAndEachChestPaysWhatItShows) {
    StartAds();
    Saves::StoreItem(Skin("Knight")).SetIsLocked(false);  // the skin on offer is the Viking at 450
    MakeUi({"PanelPrize", "PanelWin"});
    ui->Open(swarmline::PRISE);
    RunFor(1);
    auto& prize = One<swarmline::ScreenPrizeManager>();
    ASSERT_TRUE(prize.HasSkin());
    swarmline::BasePrizeItem* skin = prize.Chests()[2].Get();
    // Kept because the opened chest changes places with the skin chest, and must end up exactly
    // here.
    const engine::Vec2 where = skin->gameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition;
    const int coins = Saves::SoftCurrency().Value(), diamonds = Saves::Diamond().Value();
    skin->OnClick();  // the first opening is free, and opens another chest in the skin chest's place
    RunFor(0.1);
    EXPECT_EQ(prize.Opened(), 1);
    EXPECT_TRUE(skin->IsLocked());
    swarmline::BasePrizeItem* opened = prize.Chests()[0].Get();
    EXPECT_FALSE(opened->IsLocked());
    EXPECT_EQ(opened->gameObject().GetComponent<engine::ui::RectTransform>()->anchoredPosition, where);
    // The chest may pay in either currency, so the two balances are added up: whichever one grew,
    // the sum rises by the amount the chest shows.
    EXPECT_EQ(Saves::SoftCurrency().Value() + Saves::Diamond().Value(), coins + diamonds + opened->Cost());
    EXPECT_FALSE(Shown("No thanks"));
    RunFor(1.6);
    // The way out appears late: it is still missing 0.1 s after the first opening and there after
    // 1.7 s.
    EXPECT_TRUE(Shown("No thanks"));

    skin->OnClick();  // now a video: the second opening
    RunFor(0.3);
    ASSERT_TRUE(ads.IsShowing());
    EXPECT_EQ(ads.ShowingPlacement(), "prize_box2");
    ads.Finish();
    RunFor(1);
    // The second opening passes the skin by as well. With two chests open only the skin chest is
    // left, so the third click has to open it.
    EXPECT_TRUE(skin->IsLocked());
    EXPECT_EQ(prize.Opened(), 2);
    skin->OnClick();
    RunFor(0.3);
    EXPECT_EQ(ads.ShowingPlacement(), "prize_box3");
    ads.Finish();
    RunFor(1);
    EXPECT_FALSE(Locked("Viking"));
    EXPECT_EQ(Saves::SelectedStoreItem().Value(), "Viking");
    // Nothing is left to refuse once all three chests are open, so the other button takes over.
    EXPECT_FALSE(Shown("No thanks"));
    EXPECT_TRUE(Shown("Continue"));
}

// ---- boost offer ----

TEST(BoostOfferSettings, TheAmountGrowsEveryFewOffersUpToItsCap) {
    // There is no fixture here, so the test installs its own preferences. The reload drops values
    // cached from earlier tests. The object is local, so the pointer to it is cleared before the
    // test returns.
    platform::MemoryPreferences prefs;
    platform::SetPrefs(&prefs);
    swarmline::Saves::Reload();
    const swarmline::BoostOfferSettings settings{._increaseAmount = 5, ._increaseEveryNAttempts = 3, ._maxAmount = 30};
    // The pairs follow 20 + 5 * ((shows - 1) / 3) in whole numbers. At 4 shows that is 20 + 5 * 1
    // = 25; at 12 it is 20 + 5 * 3 = 35, held at the cap of 30.
    for (auto [shows, amount] : {std::pair{1, 20}, {3, 20}, {4, 25}, {6, 25}, {7, 30}, {12, 30}}) {
        Saves::BoostShows().SetValue(shows);
        EXPECT_EQ(settings.GetAmount(), amount) << shows;
    }
    const int errors = engine::Log::ErrorCount();
    // An interval of 0 offers cannot be divided by. The base amount comes back although 12 shows
    // are still stored, and exactly one error is logged.
    EXPECT_EQ((swarmline::BoostOfferSettings{5, 0, 30}.GetAmount()), 20);  // uncapped base, and an error line
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
    platform::SetPrefs(nullptr);
}

TEST_F(StoreTest, ATakenBoostRegeneratesTheLevelAnnouncesItsHumansAndOneListenerCountsTheRuns) {
    std::vector<std::string> heard;
    for (const char* name : {"REGENERATE_LEVEL", "BOOST_HUMANS_OCCURED"})
        EventManager::StartListening(
            name,
            EventManager::Handler::Free(&heard, [&heard, name](const swarmline::Payload&) { heard.push_back(name); }));
    MakeUi({"PanelBoostOffer", "PanelStart"});
    for (int offer = 0; offer < 2; ++offer) {
        Open(swarmline::BOOST_OFFER, false);
        // Each showing sets the static counter to 2 again, whatever it held before.
        EXPECT_EQ(BoostOfferPanel::_attemptsRemainToUnlock, 2);
        ui->Open(swarmline::START);
        RunFor(0.1);
    }
    // Shown twice, the panel still counts each start tap once.
    EventManager::EmitEvent("TAP_TO_PLAY");
    // A listener added at each of the two showings would have taken off two and left 0.
    EXPECT_EQ(BoostOfferPanel::_attemptsRemainToUnlock, 1);

    Open(swarmline::BOOST_OFFER, true);
    ASSERT_TRUE(Tap("Take boost free"));  // the first boost is free
    // Only the level is regenerated at once. The humans are announced within the next 1.7 s, and
    // the process flag stays set between the two events.
    EXPECT_EQ(heard, std::vector<std::string>{"REGENERATE_LEVEL"});
    EXPECT_TRUE(BoostOfferPanel::InProcess);
    EXPECT_EQ(BoostOfferPanel::BonusMobs, 20);
    RunFor(1.7);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_FALSE(BoostOfferPanel::InProcess);
    RunFor(2);
    EXPECT_EQ(ui->CurrentPanelId(), swarmline::START);
    EXPECT_EQ(Saves::BoostsMadeCount().Value(), 1);
    EventManager::EmitEvent("TAP_TO_PLAY");
    // The tap that starts the run uses up the 20 bonus humans, so the next run gets none, and it
    // also counts towards the next offer.
    EXPECT_EQ(BoostOfferPanel::BonusMobs, 0);
    EXPECT_EQ(BoostOfferPanel::_attemptsRemainToUnlock, 1);
}

// A video button greys while its placement has no video and lights up once one is ready: the paid boost
// offer's, and a chest's after the free first opening.
TEST_F(StoreTest, VideoButtonsGreyWhileNoVideoIsReady) {
    StartAds();
    Saves::BoostsMadeCount().SetValue(1);  // the offer now costs a video
    MakeUi({"PanelBoostOffer", "PanelPrize"});
    // Gives whether the button can be pressed and whether its waiting mark shows; the two must be
    // opposites.
    auto looks = [&](const char* button) {
        engine::GameObject& b = Must(button);
        return std::pair{b.GetComponent<engine::ui::Button>()->IsInteractable(),
                         b.transform().Find("Waiting")->gameObject().ActiveSelf()};
    };
    // Empty comes first, so the second round also shows that a grey button lights up again.
    for (bool filled : {false, true}) {
        SCOPED_TRACE(filled);
        ads.SetAvailable(platform::AdFormat::Rewarded, filled);
        ads.SetAvailable(platform::AdFormat::Interstitial, filled);  // no stand-in for the missing video
        Open(swarmline::BOOST_OFFER, false);
        RunFor(1.2);  // the control looks again about once a second
        ASSERT_TRUE(Shown("Take boost for a video"));
        EXPECT_EQ(looks("Take boost for a video"), std::pair(filled, !filled));

        Open(swarmline::PRISE);
        RunFor(1.5);
        auto chests = All<swarmline::BasePrizeItem>();
        ASSERT_EQ(chests.size(), 3u);
        chests.front()->OnClick();  // the first one is free
        RunFor(1.2);
        for (auto* chest : chests) {
            // The chest just opened is left out; only those still locked can ask for a video.
            if (!chest->IsLocked()) continue;
            engine::GameObject& open = chest->transform().Find("Open button/Open chest")->gameObject();
            EXPECT_EQ(open.GetComponent<engine::ui::Button>()->IsInteractable(), filled);
            EXPECT_EQ(open.transform().Find("Waiting")->gameObject().ActiveSelf(), !filled);
        }
    }
    EXPECT_EQ(NewErrors(), 0);
}

// As a chest's open button appears, its animation puts the button's face into a back plate on the bottom
// edge, behind the rest of the button; the button's own image is left clear and nothing moves.
TEST_F(StoreTest, AChestButtonsFaceGoesIntoABackPlate) {
    MakeUi({"PanelPrize"});
    Open(swarmline::PRISE);
    auto chests = All<swarmline::BasePrizeItem>();
    ASSERT_EQ(chests.size(), 3u);
    engine::Transform* open = chests.front()->transform().Find("Open button/Open chest");
    ASSERT_NE(open, nullptr);
    auto* button =
        dynamic_cast<engine::ui::Image*>(open->gameObject().GetComponent<engine::ui::Button>()->targetGraphic.Get());
    ASSERT_NE(button, nullptr);
    const engine::ui::Sprite face = button->sprite;
    // The bounds are taken before the animation has run, for comparison with the plate's bounds
    // afterwards.
    const engine::Rect before = button->GetComponent<engine::ui::RectTransform>()->CanvasBounds();
    RunFor(0.6);
    ASSERT_GT(button->transform().ChildCount(), 0);
    engine::Transform& first = button->transform().Child(0);
    EXPECT_EQ(first.gameObject().Name(), "back");
    EXPECT_EQ(button->color.a, 0);
    auto* back = first.gameObject().GetComponent<engine::ui::Image>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->sprite.texture, face.texture);
    // The button now tints the plate. Its old image is fully transparent, so pressed or disabled
    // colours would not be seen there.
    EXPECT_EQ(open->gameObject().GetComponent<engine::ui::Button>()->targetGraphic.Get(), back);
    auto* rect = first.gameObject().GetComponent<engine::ui::RectTransform>();
    // Both vertical anchors at 0 tie the plate to the bottom edge. The bounds still have to match
    // to within 1, so the change of anchor must not shift the face.
    EXPECT_EQ(rect->anchorMin.y, 0);
    EXPECT_EQ(rect->anchorMax.y, 0);
    const engine::Rect after = rect->CanvasBounds();
    EXPECT_NEAR(after.y, before.y, 1);
    EXPECT_NEAR(after.height, before.height, 1);
    for (auto* chest : chests) EXPECT_NE(chest->ButtonRewarded(), nullptr);
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(StoreTest, TheGamesRemoteRecordIsFilledByTheSdk) {
    // The type is registered before the SDK's record types are, so that the service locator can
    // then resolve it.
    swarmline::RemoteConfigGame::RegisterRemoteType();
    auto records = velkora::RemoteDataTypes::RegisterAll();
    auto bound = velkora::Velkora::ServiceLocator().Resolve<swarmline::RemoteConfigGame>();
    ASSERT_NE(bound, nullptr);
    // Both ways must reach the same object, not a copy; otherwise values filled in by the SDK
    // would not reach the game.
    EXPECT_EQ(&swarmline::RemoteConfigGame::Current(), bound.get());
    velkora::KeyValueMap values;
    // The values arrive as text and are converted to the type of each field: "true" to a bool and
    // "35" to a number.
    values.emplace("BoostShow", velkora::ConfigValue(std::string("true")));
    values.emplace("BoostAmount", velkora::ConfigValue(std::string("35")));
    velkora::FillFromDefaults(*bound, values);
    EXPECT_TRUE(swarmline::RemoteConfigGame::Current().BoostShow);
    EXPECT_EQ(swarmline::RemoteConfigGame::Current().BoostAmount, 35);
}

// ---- rate-us ----

TEST_F(StoreTest, ALowRatingClosesOnceAfterAPauseAndAHighOneOpensTheStorePage) {
    // The record of opened links is shared, so leftovers are cleared. The reference below sees
    // later openings without being fetched again.
    platform::RecordedLinks().Clear();
    const std::vector<std::string>& links = platform::RecordedLinks().Opened();
    MakeUi({"PanelStart", "PanelRateUs"});
    // Opened first, so that the rating panel has a panel to return to.
    ui->Open(swarmline::START);
    Frame();
    ui->Open(swarmline::RATEUS);
    RunFor(0.2);
    ASSERT_TRUE(Tap("Star 3"));
    ASSERT_TRUE(Tap("Star 1"));
    auto& panel = One<swarmline::RateUsPanel>();
    int chosen = 0;
    // A star counts as chosen when it carries the white sprite.
    for (auto& star : panel._imagesStar) chosen += star->sprite.name == panel._whiteSprite.name;
    EXPECT_EQ(chosen, 3);  // a lower star does not clear the others
    ASSERT_TRUE(Tap("Rate low"));
    RunFor(0.3);
    EXPECT_TRUE(panel.ClosePending());
    // The results of these taps are ignored on purpose. What matters is that neither closes the
    // panel early, nor causes a second closing, nor opens a link while the pause runs.
    Tap("Later");
    Tap("Star 5");
    EXPECT_EQ(ui->CurrentPanelId(), swarmline::RATEUS);
    RunFor(0.6);
    EXPECT_EQ(ui->CurrentPanelId(), swarmline::START);
    EXPECT_EQ(ui->History().back(), swarmline::START);
    EXPECT_TRUE(links.empty());

    ui->Open(swarmline::RATEUS);
    RunFor(0.2);
    ASSERT_TRUE(Tap("Star 5"));
    ASSERT_TRUE(Tap("Rate high"));  // "nativeRateUs_off", the default: the store page
    RunFor(0.2);
    ASSERT_EQ(links.size(), 1u);
    // A search limited to position 0 gives 0 only if the text starts this way.
    EXPECT_EQ(links[0].rfind("https://", 0), 0u);
    EXPECT_EQ(ui->CurrentPanelId(), swarmline::START);
}

}  // namespace
}  // namespace screenstest
