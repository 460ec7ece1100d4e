/*
 * Checks the currency counters: the label follows the saved balance at once, and a separate call
 * replays the change as a count from the earlier amount. Each test builds a counter with
 * MakeCounter, changes a save or invokes the cannon action, then runs frames and reads the label.
 * The last opened counter is kept in static state, so destruction is also checked to clear it and
 * to drop the handlers.
 */
#include "ScreensHarness.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "foundation/saves/Saves.h"
#include "screens/economy/Counters.h"

using namespace screenstest;
using namespace swarmline;

namespace {
// Builds the counter on an inactive object and activates it only once its label and icon are
// assigned, so code that runs on enabling finds both. The label is handed back through the
// reference.
template <class T>
T& MakeCounter(engine::ui::Text*& text) {
    auto& o = engine::GameObject::Create("Counter");
    o.SetActive(false);
    text = &engine::GameObject::Create("Text", &o.transform()).Add<engine::ui::Text>();
    auto& icon = engine::GameObject::Create("Icon", &o.transform());
    auto& c = o.Add<T>();
    c.text = text;
    c._coinPosition = &icon.transform();
    o.SetActive(true);
    return c;
}
}  // namespace

class CountersTest : public ScreensTest {};

TEST_F(CountersTest, ARewardCountsUpFromTheAmountShownBefore) {
    Saves::SoftCurrency().SetValue(250);
    engine::ui::Text* text = nullptr;
    auto& panel = MakeCounter<PanelCoin>(text);
    EXPECT_EQ(text->text, "250");
    EXPECT_EQ(PanelCoin::PanelCoinLastOpen(), &panel);
    Saves::SoftCurrency().SetValue(350);
    EXPECT_EQ(text->text, "350") << "the balance shows at once";
    panel.PlayAnimationCounter();
    EXPECT_EQ(text->text, "250");
    RunFor(0.65);
    EXPECT_EQ(text->text, "250") << "held for 0.7 s";
    // 0.65 + 0.45 = 1.1 s in all, which is 0.4 s past the hold, so the label must lie strictly
    // between the two amounts. The exact figure depends on the frame steps.
    RunFor(0.45);
    const int mid = std::stoi(text->text);
    EXPECT_GT(mid, 250);
    EXPECT_LT(mid, 350);
    RunFor(0.5);
    EXPECT_EQ(text->text, "350");
    EXPECT_FALSE(panel.Counting());
    // Spending moves the start of the next count down.
    Saves::SoftCurrency().SetValue(100);
    EXPECT_EQ(panel.PrevValue(), 100);
}

TEST_F(CountersTest, ADisabledCounterDoesNotCountAndAGoneCounterIsNone) {
    engine::ui::Text* text = nullptr;
    auto& panel = MakeCounter<PanelHammer>(text);
    EXPECT_EQ(PanelHammer::PanelHammerLastOpen(), &panel);
    panel.gameObject().SetActive(false);
    Saves::Diamond().SetValue(40);
    panel.PlayAnimationCounter();
    EXPECT_FALSE(panel.Counting());
    engine::GameObject::Destroy(panel.gameObject());
    Frame();
    EXPECT_EQ(PanelHammer::PanelHammerLastOpen(), nullptr);
    // This test makes no PanelCoin, so that type's own last opened counter is none as well.
    EXPECT_EQ(PanelCoin::PanelCoinLastOpen(), nullptr);
    Saves::Diamond().SetValue(50);  // no handler of the gone counter runs
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(CountersTest, CannonDeltasAddUpAndRestartTheCount) {
    Saves::SoftCurrency().SetValue(10);
    engine::ui::Text* text = nullptr;
    auto& panel = MakeCounter<PanelCoinCannon>(text);
    PanelCoinCannon::UpgradeCoin().Invoke(5);
    Frame();
    Frame();
    // The second delta comes two frames into the first count and must add to its target, not
    // replace it: 10 + 5 + 7 = 22.
    PanelCoinCannon::UpgradeCoin().Invoke(7);
    RunFor(1.0);
    EXPECT_EQ(text->text, "22");
    EXPECT_FLOAT_EQ(panel.TargetCoin(), 22);
    engine::GameObject::Destroy(panel.gameObject());
    Frame();
    PanelCoinCannon::UpgradeCoin().Invoke(3);  // the destroyed counter has left the action
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(CountersTest, CoinParticlesLandOnTheIconAndPulseIt) {
    engine::ui::Text* text = nullptr;
    auto& panel = MakeCounter<PanelCoin>(text);
    auto& fxObject = engine::GameObject::Create("Coins");
    auto& ps = fxObject.Add<engine::ParticleSystem>();
    ps.main.simulationSpace = engine::SimulationSpace::World;
    ps.main.startLifetime = 0.3f;
    ps.main.startSpeed = 0;
    // With no steady emission, the Emit(5) below is the sole source of particles, so the arrivals
    // can be counted exactly. The 0.5 s run then outlasts their 0.3 s lifetime.
    ps.emission.rateOverTime = 0;
    auto& fx = fxObject.Add<ParticleSystemGoal_FX>();
    fx.particleSystem1 = &ps;
    ps.Emit(5);
    RunFor(0.5);
    // The test never assigns the target; the effect has found the open counter's icon itself.
    EXPECT_EQ(fx.target.Get(), panel.CoinPosition());
    EXPECT_EQ(fx.Arrivals(), 5);
    RunFor(0.5);
    EXPECT_NEAR(panel.CoinPosition()->LocalScale().x, 1.0f, 0.01f) << "the pulse eases back";
}
