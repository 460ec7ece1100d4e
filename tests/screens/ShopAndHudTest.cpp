/*
 * Checks the upgrade shop and the level HUD against real components on a bare engine. For the
 * shop, saves are set first, Build then creates two upgrade buttons under one manager, and the
 * tests buy with coins or videos and read back the button states, the saves and the reported
 * events. Saves are the shared state: the manager derives the states from the balance, the upgrade
 * levels and the video counters kept there. The HUD tests cover the progress fill, the level
 * number, and a world label that fades out beneath the top bar.
 */
#include "ScreensHarness.h"
#include "engine/core/Transform.h"
#include "engine/localization/Localization.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/analytics/AnalyticsVendors.h"
#include "foundation/saves/Saves.h"
#include "screens/hud/ClearOfHud.h"
#include "screens/hud/Hud.h"
#include "screens/upgrades/UpgradeShop.h"

using namespace screenstest;
using namespace swarmline;
using St = TypeStateButtonUpgrade;

class ShopTest : public ScreensTest {
protected:
    PumpingManager* shop = nullptr;
    UpgradeStartUnits* units = nullptr;
    UpgradeIncome* income = nullptr;

    // Sets prices to 100 at level 1 and 50 more for each further level, then builds the shop
    // inactive so that the manager and both buttons come alive together, with the prices in place.
    // Tests that check the opening states write their saves before calling this. The closing frame
    // lets the components start.
    void Build() {
        GameConfig::Instance()->data.startCostUpgrade = 100;
        GameConfig::Instance()->data.coeffUpgradeCost = 50;
        auto& root = engine::GameObject::Create("Shop");
        root.SetActive(false);
        auto& a = engine::GameObject::Create("Units", &root.transform());
        a.Add<engine::ui::Button>();
        units = &a.Add<UpgradeStartUnits>();
        auto& b = engine::GameObject::Create("Income", &root.transform());
        b.Add<engine::ui::Button>();
        income = &b.Add<UpgradeIncome>();
        shop = &root.Add<PumpingManager>();
        root.SetActive(true);
        Frame();
    }
};

TEST_F(ShopTest, ACoinPurchasePaysThePriceBeforeTheLevelRises) {
    Saves::LevelUpgradeHumans().SetValue(2);
    Saves::SoftCurrency().SetValue(160);
    Build();
    // Level 2 costs 100 + 50 = 150, while asking for level 1 gives the base price of 100.
    EXPECT_EQ(units->GetCost(), 150);
    EXPECT_EQ(units->GetCost(1), 100);
    EXPECT_EQ(units->State(), St::NORMAL);
    units->DoUpgrade();
    EXPECT_EQ(Saves::SoftCurrency().Value(), 10);
    EXPECT_EQ(Saves::LevelUpgradeHumans().Value(), 3);
    // One coin purchase leaves this counter at 2; the AB rules compare it with their threshold to
    // decide when videos are offered.
    EXPECT_EQ(Saves::DidCountUpgradeBetweenADS().Value(), 2);
    EXPECT_NE(units->State(), St::NORMAL);
    // A stale click once unaffordable buys nothing.
    units->SetStateNormal();
    units->DoUpgrade();
    EXPECT_EQ(Saves::SoftCurrency().Value(), 10);
    EXPECT_EQ(Saves::LevelUpgradeHumans().Value(), 3);
}

namespace {
// Keeps each event as its name, a space and its JSON, or "-" when there is none, so a whole run
// can be compared as a list of strings.
struct UpgradeRecorder final : analytics::IAppMetrica {
    std::vector<std::string> events;
    void ReportEvent(std::string_view name, std::optional<std::string_view> json) override {
        events.push_back(std::string(name) + " " + (json ? std::string(*json) : "-"));
    }
    void SendEventsBuffer() override {}
};
}  // namespace

TEST_F(ShopTest, EveryUpgradeReportsItsSkillHowItWasPaidAndTheNewLevel) {
    UpgradeRecorder recorder;
    analytics::SetAppMetrica(&recorder);
    Saves::SoftCurrency().SetValue(1000);
    Build();
    units->DoUpgrade();
    // The video raises income from level 1 to 2 without coins, so the coin purchase after it
    // reports level 3. The two coin purchases cost 100 and 150, well within the 1000.
    income->DoUpgradeAds();
    income->DoUpgrade();
    // The recorder is a local object, so it is detached before it goes out of scope; otherwise
    // later reports would reach a dangling pointer.
    analytics::SetAppMetrica(nullptr);
    EXPECT_EQ(recorder.events, (std::vector<std::string>{
                                   R"(upgrade {"skill_name":"person","skill_level_number":2,"skill_pay_type":"coins"})",
                                   R"(upgrade {"skill_name":"income","skill_level_number":2,"skill_pay_type":"ads"})",
                                   R"(upgrade {"skill_name":"income","skill_level_number":3,"skill_pay_type":"coins"})",
                               }));
}

TEST_F(ShopTest, ACardsLevelReadsInTheLanguageOfTheMoment) {
    const auto& languages = engine::Localization::Source().Languages();
    ASSERT_GE(languages.size(), 2u);
    engine::Localization::SetCurrentLanguage(languages[0]);
    Saves::LevelUpgradeHumans().SetValue(3);
    Build();
    auto& level = units->gameObject().Add<engine::ui::Text>();
    // The label is attached after the shop has started, so the first text needs an explicit
    // UpdateButtonText. The language switch below must then refresh it without such a call.
    units->_numLevel = {&level};
    units->UpdateButtonText();
    const std::string before = level.text;
    EXPECT_NE(before.find('3'), std::string::npos);
    engine::Localization::SetCurrentLanguage(languages[1]);
    EXPECT_NE(level.text, before) << "the level's word follows the switch";
    EXPECT_NE(level.text.find('3'), std::string::npos);
}

TEST_F(ShopTest, OneVideoOfferPerWonLevelUnderTheStandardRules) {
    Saves::LevelUpgradeHumans().SetValue(2);  // 150
    Saves::LevelUpgradeIncome().SetValue(3);  // 200
    Saves::SoftCurrency().SetValue(100);
    Build();
    EXPECT_EQ(units->State(), St::DISABLE);
    // With 100 coins neither 150 nor 200 can be paid, and the single video offer goes to the
    // dearer upgrade.
    EXPECT_EQ(income->State(), St::ADS);
    income->DoUpgradeAds();
    // The flag is set by hand because DoUpgradeAds is called directly here; in the video button's
    // test below, OnRewarded sets it. UpdateState then has to withdraw the offer, although both
    // upgrades remain too dear.
    Saves::DidUpgradeThisLevel().SetValue(1);
    shop->UpdateState();
    EXPECT_EQ(income->State(), St::DISABLE);
    EXPECT_EQ(units->State(), St::DISABLE);
    // Writing the count of completed levels is enough to clear the flag and refresh the buttons;
    // no UpdateState call is needed.
    Saves::LevelCompleteSum().SetValue(Saves::LevelCompleteSum().Value() + 1);
    EXPECT_EQ(Saves::DidUpgradeThisLevel().Value(), 0);
    EXPECT_EQ(income->State(), St::ADS) << "available again after a win";
}

TEST_F(ShopTest, UnderTheAbRulesEveryButtonOffersAVideoAfterKMinusOneCoinUpgrades) {
    // With K = 3 two coin upgrades switch both buttons to videos, whichever buttons they were
    // bought on. The 10000 coins keep price out of the result, and one video upgrade returns both
    // buttons to coins.
    Saves::ABTestPumping().SetValue(3);
    Saves::SoftCurrency().SetValue(10000);
    Build();
    EXPECT_EQ(units->State(), St::NORMAL);
    units->DoUpgrade();
    EXPECT_EQ(units->State(), St::NORMAL);
    income->DoUpgrade();
    EXPECT_EQ(units->State(), St::ADS);
    EXPECT_EQ(income->State(), St::ADS);
    units->DoUpgradeAds();
    EXPECT_EQ(units->State(), St::NORMAL);
    EXPECT_EQ(income->State(), St::NORMAL);
}

TEST_F(ShopTest, TheVideoButtonKnowsItsPlacement) {
    Build();
    auto& inIncome = engine::GameObject::Create("Ads", &income->transform());
    auto& loose = engine::GameObject::Create("Loose");
    // The placement follows from where the object sits: under the income or the units button it
    // names that skill, and outside both it is empty.
    EXPECT_EQ(AdsButton::PlacementFor(inIncome), "skill_money_upgrade");
    EXPECT_EQ(AdsButton::PlacementFor(engine::GameObject::Create("A", &units->transform())), "skill_person_upgrade");
    EXPECT_EQ(AdsButton::PlacementFor(loose), "");
    auto& ads = inIncome.Add<AdsButton>();
    ads._upgradeButton = &income->gameObject();
    const int before = Saves::LevelUpgradeIncome().Value();
    // The reward both raises the linked upgrade by a level and marks this level's video as used.
    ads.OnRewarded();
    EXPECT_EQ(Saves::LevelUpgradeIncome().Value(), before + 1);
    EXPECT_EQ(Saves::DidUpgradeThisLevel().Value(), 1);
}

TEST(Hud, ProgressFillAndLevelNumbers) {
    EXPECT_FLOAT_EQ(ProgressFill(100, 0, 100), 0);
    EXPECT_FLOAT_EQ(ProgressFill(100, 50, 100), 0.5f);
    EXPECT_GT(ProgressFill(100, 120, 100), 1) << "past the finish the value exceeds 1; the image clamps it";
    EXPECT_FLOAT_EQ(ProgressFill(100, 30, 0), 0) << "a bar of length 0 shows 0";
}

class HudTest : public ScreensTest {};

TEST_F(HudTest, LevelNumbersShowCompletedLevelsPlusOne) {
    for (auto [completed, shown] : {std::pair{0, "1"}, {9, "10"}}) {
        Saves::LevelCompleteSum().SetValue(completed);
        auto& o = engine::GameObject::Create("Level");
        // The label is assigned while the object is inactive, so the number is already written
        // when activation returns and no frame is needed before the check.
        o.SetActive(false);
        auto& simple = o.Add<LevelNumberSimple>();
        simple._text = &o.Add<engine::ui::Text>();
        o.SetActive(true);
        EXPECT_EQ(simple._text->text, shown);
        engine::GameObject::Destroy(o);
        Frame();
    }
}

// A crowd's count far down the track would stand among the level's title and progress bar: it fades out
// there and is read in full below them.
TEST_F(ScreensTest, AWorldLabelUnderTheTopBarFadesOut) {
    engine::GameObject& cam = engine::GameObject::Create("Camera");
    cam.transform().SetPosition({0, 10, -10});
    cam.transform().LookAt({0, 0, 10});
    cam.Add<engine::render::Camera>();
    engine::GameObject& label = engine::GameObject::Create("CountLabel");
    auto& clear = label.Add<ClearOfHud>();
    clear._group = &label.Add<engine::ui::CanvasGroup>();
    struct Case {
        float z;
        bool seen;
    };
    for (Case c : {Case{10, true}, {200, false}, {-30, false}}) {  // near, at the horizon, behind the camera
        SCOPED_TRACE(c.z);
        label.transform().SetPosition({0, 1, c.z});
        Frame();
        // Exact comparison holds because the alpha is fully 1 or 0 outside the fade band.
        EXPECT_EQ(clear._group->alpha, c.seen ? 1.f : 0.f);
    }
    // Between the two, it is partly seen.
    const auto& camera = *cam.GetComponent<engine::render::Camera>();
    float z = 10;
    while (camera.WorldToScreenPoint({0, 1, z}).y < clear._hiddenAbove - clear._fadeHeight / 2) z += 0.25f;
    label.transform().SetPosition({0, 1, z});
    Frame();
    EXPECT_GT(clear._group->alpha, 0.2f);
    EXPECT_LT(clear._group->alpha, 0.8f);
}
