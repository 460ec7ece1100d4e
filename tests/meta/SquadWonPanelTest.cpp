// The squad-won panel: its amounts by ship level, the crystals held back until the claim, and the
// count animation that the claim waits for.
#include "MetaFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "meta/location/SquadWonPanel.h"

using namespace swarmline;
using namespace swarmline::meta;

namespace {

class SquadWon : public metatest::MetaTest {
protected:
    engine::ui::Text* earned = nullptr;
    engine::ui::Text* reward = nullptr;

    /// A panel of 5 crystals per ship level and a video for twice as many, shown at this ship level.
    SquadWonPanel& Show(int shipLevel) {
        Saves::ShipLevel().SetValue(shipLevel);
        auto& o = engine::GameObject::Create("SquadWon");
        o.SetActive(false);
        earned = &engine::GameObject::Create("Earned", &o.transform()).Add<engine::ui::Text>();
        reward = &engine::GameObject::Create("Reward", &o.transform()).Add<engine::ui::Text>();
        auto& panel = o.Add<SquadWonPanel>();
        panel._countWonStart = 5;
        panel._countRewardWon = 2;
        panel._earnedWon = earned;
        panel._rewardWon = reward;
        o.SetActive(true);
        return panel;
    }
};

}  // namespace

TEST_F(SquadWon, ScalesByTheShipAndPaysTheHeldCrystalsOnce) {
    EXPECT_EQ(ShipFactor(1), 1);
    EXPECT_EQ(ShipFactor(14), 10);
    auto& panel = Show(1);
    EXPECT_EQ(panel.CountWon(), 5);
    EXPECT_EQ(earned->text, "+5");
    EXPECT_EQ(reward->text, "+15") << "the earned crystals and the video's multiple of them";
    Saves::DiamondSquade().SetValue(7);
    panel.OnClickClaim();
    EXPECT_EQ(Saves::Diamond().Value(), 7) << "a plain claim without a hold pays only what is held";
    EXPECT_EQ(Saves::DiamondSquade().Value(), 0);
    panel.gameObject().SetActive(true);
    panel.AddDiamond();  // ship level 1 + 1: 10 held
    panel.OnClickClaim();
    EXPECT_EQ(Saves::Diamond().Value(), 7 + 10 + 10);
    EXPECT_EQ(Saves::DiamondFull().Value(), 27);
}

TEST_F(SquadWon, CountsUpBeforeItPays) {
    auto& panel = Show(14);
    EXPECT_EQ(panel.CountWon(), 50) << "the ship factor stops at 10";
    panel.DoAddDiamond(30);
    panel.OnClickClaim();
    EXPECT_TRUE(panel.gameObject().ActiveSelf()) << "no claim while the count runs";
    RunFor(0.4);
    EXPECT_EQ(panel.CountDiamond(), 30);
    EXPECT_EQ(earned->text, "+30");
    panel.OnClickClaim();
    EXPECT_EQ(Saves::Diamond().Value(), 30);
    EXPECT_FALSE(panel.gameObject().ActiveSelf());
}
