// The cannon screen's counter and progress bar, fed with the cannon's and the tower's reports.
#include "../level/LevelHarness.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/flow/GameManager.h"
#include "foundation/saves/Saves.h"
#include "run/cannon/BlockTower.h"
#include "run/cannon/Cannon.h"
#include "run/cannon/CannonPanels.h"

using namespace leveltest;
using namespace swarmline;

namespace {

// Every call makes a new child object, so one parent can hold several texts under the same name,
// as the bar does for its three marks.
engine::ui::Text& TextOn(engine::GameObject& parent, const char* name) {
    auto& o = engine::GameObject::Create(name, &parent.transform());
    o.Add<engine::ui::RectTransform>();
    return o.Add<engine::ui::Text>();
}

}  // namespace

class CannonPanelsTest : public LevelTest {
protected:
    // Both stay null until Cannon() or Tower() is first called. gtest makes a new fixture for each
    // test, so no pointer carries over.
    engine::GameObject* cannonObject = nullptr;
    engine::GameObject* towerObject = nullptr;

    // Creates the cannon on first use and returns the same one afterwards, so all reports in a
    // test come from one sender. Tower() does the same.
    LaunchCannon& Cannon() {
        if (!cannonObject) cannonObject = &engine::GameObject::Create("Cannon");
        auto* c = cannonObject->GetComponent<LaunchCannon>();
        return c ? *c : cannonObject->Add<LaunchCannon>();
    }
    BlockTowerController& Tower() {
        if (!towerObject) towerObject = &engine::GameObject::Create("Tower");
        auto* t = towerObject->GetComponent<BlockTowerController>();
        return t ? *t : towerObject->Add<BlockTowerController>();
    }
    // Raises the cannon's static event directly, without loading or firing anything; `up` tells
    // loading from firing.
    void Charge(int count, bool up) { LaunchCannon::OnChargeCannon().Invoke(Cannon(), {count, up}); }
    // `share` is the part of the tower still standing: 1 is whole, 0 is fallen. The bar shows the
    // opposite, 1 - share.
    void Standing(float share) { BlockTowerController::OnLevelProgress().Invoke(Tower(), {share}); }

    struct Bar {
        PanelProgressBarCannon* bar;
        engine::ui::Image* fill;
        engine::GameObject* bonus;
        // A copy of the bar's list, but its members are pointers, so the tests see changes to the
        // bar's real objects.
        std::vector<CoinInfoCannon> marks;
    };
    Bar MakeBar() {
        auto& root = engine::GameObject::Create("Bar");
        // Inactive before the component is added, so the bar is first enabled when a test calls
        // SetActive(true). By then its image, bonus and marks are all filled in.
        root.SetActive(false);
        auto& bar = root.Add<PanelProgressBarCannon>();
        auto& fill = engine::GameObject::Create("Fill", &root.transform()).Add<engine::ui::Image>();
        bar._imageBlue = &fill;
        auto& bonus = engine::GameObject::Create("Bonus", &root.transform());
        TextOn(bonus, "Text");
        bar._fxMoney = &bonus;
        // The shares are measured by how much has fallen: the mark at 0.25 is reached when 0.75 or
        // less still stands.
        for (float share : {0.25f, 0.5f, 0.75f}) {
            auto& coin = engine::GameObject::Create("Coin", &root.transform());
            coin.SetActive(false);
            auto& fx = engine::GameObject::Create("Fx", &root.transform());
            auto& text = TextOn(root, "Text");
            bar._completeCoins.push_back({&coin, &fx, &text, share});
        }
        return {&bar, &fill, &bonus, bar._completeCoins};
    }
};

TEST_F(CannonPanelsTest, TheCounterJumpsUpAsFiguresLoadAndCountsDownSmoothlyAsTheyAreFired) {
    auto& o = engine::GameObject::Create("Charge");
    auto& counter = o.Add<PanelChargeCannon>();
    counter.text = &TextOn(o, "Text");
    Frame();
    EXPECT_EQ(counter.text->text, "0");
    for (int n = 1; n <= 30; ++n) {
        Charge(n, true);
        Frame();
        // Checked after every single frame, so a counter that eased upwards would fall behind and
        // fail.
        ASSERT_EQ(counter.text->text, std::to_string(n));
    }
    // Going down, a frame closes a tenth of the gap: 0.1 * (30 - 29) = 0.1 here, then 0.1 * (29 -
    // 10) = 1.9 for the next report.
    Charge(29, false);
    Frame();
    EXPECT_EQ(counter.text->text, "29") << "30 - 0.1 truncates to 29";
    Charge(10, false);
    Frame();
    EXPECT_EQ(counter.text->text, "27") << "29 - 1.9 truncates to 27: firing counts down smoothly";
    // No Frame follows, so the 0 must be written by the report itself and not by the easing.
    Charge(0, false);
    EXPECT_EQ(counter.text->text, "0") << "an empty cannon reads 0 at once";
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(CannonPanelsTest, MilestonesPayOnceEachAndTheWholeTowerBonusOnceHoweverOftenItIsReported) {
    Bar b = MakeBar();
    b.bar->gameObject().SetActive(true);
    EXPECT_EQ(GameManager::CashCouins, 50) << "the cannon level's base reward, without the income rule";
    // With 0.7 standing, 0.3 has fallen, which passes 0.25 and pays 10. At 0.45 the mark at 0.5 is
    // passed, at 0.2 the one at 0.75. The repeated 0.45 must pay nothing, and the text shows the
    // sum paid so far, not the single payment.
    const struct {
        float standing;
        int cash;
        const char* text;
        size_t mark;
    } steps[] = {{0.7f, 60, "+10", 0}, {0.45f, 70, "+20", 1}, {0.45f, 70, "+20", 1}, {0.2f, 80, "+30", 2}};
    for (size_t i = 0; i < std::size(steps); ++i) {
        Standing(steps[i].standing);
        EXPECT_EQ(GameManager::CashCouins, steps[i].cash) << i;
        EXPECT_EQ(b.marks[steps[i].mark].TextCompleteMoney->text, steps[i].text) << i;
    }
    // Reports a fallen tower five times over; the first adds 10 to the 80, and the text reads +40,
    // the sum of all four payments.
    for (int frame = 0; frame < 5; ++frame) {
        Standing(0);
        Frame();
    }
    EXPECT_EQ(GameManager::CashCouins, 90) << "the whole tower pays once, not once per report";
    EXPECT_TRUE(b.bonus->ActiveSelf());
    EXPECT_EQ(b.bonus->GetComponentInChildren<engine::ui::Text>()->text, "+40");
    Frames(10);
    EXPECT_NEAR(b.fill->fillAmount, 1, 0.01) << "the bar eases towards full";
    // With the income raised, a payment is 12.
    Saves::LevelUpgradeIncome().SetValue(3);
    b.bar->gameObject().SetActive(false);
    // 1 is a tower that stands whole. Enabling the bar again sets the cash back to 50 and forgets
    // the old marks, so 0.7 pays once more: 50 + 12 = 62.
    Saves::CannonProgress().SetValue(1);
    b.bar->gameObject().SetActive(true);
    Standing(0.7f);
    EXPECT_EQ(GameManager::CashCouins, 62);
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(CannonPanelsTest, EnablingTheBarShowsTheStoredProgressWithoutPaying) {
    // A stored 0.6 fills 1 - 0.6 = 0.4 and has passed one mark, 0.2 fills 0.8 and has passed all
    // three. A stored 0 is the exception: it shows an empty bar and no marks, not a fallen tower.
    for (auto [stored, filled, reached] : {std::tuple{0.6f, 0.4f, 1}, {0.0f, 0.0f, 0}, {0.2f, 0.8f, 3}}) {
        Saves::CannonProgress().SetValue(stored);
        Bar b = MakeBar();
        // Any value other than 50 would do; it shows that enabling the bar sets the cash and does
        // not add to it.
        GameManager::CashCouins = 7;
        b.bar->gameObject().SetActive(true);
        EXPECT_NEAR(b.fill->fillAmount, filled, 1e-5) << stored;
        int shown = 0;
        for (const auto& m : b.marks) {
            // MakeBar hides every coin, so an active one was switched on when the bar was enabled.
            if (!m.CompleteCoin->ActiveSelf()) continue;
            ++shown;
            EXPECT_FALSE(m.FXCompleteMoney->ActiveSelf()) << "reached before: no pop";
            EXPECT_FALSE(m.TextCompleteMoney->gameObject().ActiveSelf());
        }
        EXPECT_EQ(shown, reached) << stored;
        EXPECT_EQ(GameManager::CashCouins, 50);
        EXPECT_FALSE(b.bonus->ActiveSelf());
        // The old bar must be gone before the next stored value is tried, so that each pass has a
        // single bar in the scene.
        engine::GameObject::Destroy(b.bar->gameObject());
        Frame();
    }
    EXPECT_EQ(NewErrors(), 0);
}
