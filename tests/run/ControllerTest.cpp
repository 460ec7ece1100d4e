/*
 * Drives a one-figure player crowd through its Controller with fed pointer positions, hand-set
 * frame times and game events. The controller keeps a chain of steps that it runs each frame;
 * events add, swap or clear those steps, and the tests read either the chain or the crowd's
 * position afterwards. Steering is limited by the clamp bound, by the outermost figures found by
 * the bounds checker and by a static block flag. The last test leaves steering aside and checks
 * that the bonus wheel's reward keeps the end-of-add hooks already on the crowd.
 */
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "engine/core/Input.h"
#include "foundation/flow/GameManager.h"
#include "foundation/saves/Saves.h"
#include "run/bonus/BonusWheels.h"
#include "run/control/Controller.h"
#include "run/crowd/CrowdBounds.h"

namespace runtest {

class ControllerTest : public RunTest {
protected:
    Controller* controller = nullptr;
    Crowd* crowd = nullptr;

    void SetUp() override {
        RunTest::SetUp();
        // Sensitivity and forward speed are saved before the controller is added, so it starts
        // with them; a later change of speed is followed by UPDATE_CONSTANTS.
        Saves::MouseSenceX().SetValue(0.5f);
        Saves::MoveSpeedZ().SetValue(12);
        crowd = &MakeCrowd(PlayerFigure(), 1, true);
        controller = &crowd->gameObject().Add<Controller>();
        controller->_clampBounds = {3, 0, 0};
    }
    /// One frame of dt seconds with the pointer at x (or up).
    void Frame(float dt, std::optional<float> x) {
        // The pointer is fed before the engine's frame, so the controller sees this frame's
        // position together with this frame's dt.
        Input::BeginFrame();
        if (x)
            Input::FeedPointer(0, {*x, 500}, true);
        else
            Input::FeedPointer(0, {0, 0}, false);
        clock.now += dt;
        Engine::Frame();
    }
    float X() const { return crowd->transform().Position().x; }
};

TEST_F(ControllerTest, ADragMovesTheCrowdByItsSensitivityAndIsCappedPerFrame) {
    EventManager::EmitEvent("TAP_TO_PLAY");
    EXPECT_EQ(controller->Chain(), (std::vector{Controller::Step::MoveForward, Controller::Step::Steer}));
    Frame(0.02f, 500);  // the touch begins: the reference, no jump
    EXPECT_FLOAT_EQ(X(), 0);
    Frame(0.02f, 550);  // 50 units at 0.5 over 0.02 s
    EXPECT_NEAR(X(), 0.5f, 1e-4f);
    const float z = crowd->transform().Position().z;
    // Both frames so far ran forward, also the one that only set the touch's reference: 2 x 0.02 s
    // at 12 a second is 0.48.
    EXPECT_NEAR(z, 12 * 0.04f, 1e-3f);
    Frame(1 / 60.f, 850);  // 300 units in 1/60 s are cut to 100
    EXPECT_NEAR(X(), 0.5f + 100 * 0.5f / 60.f, 1e-3f);
    // Each frame drags 100 units, worth 100 x 0.5 x 0.02 = 1 of movement. From about 1.33 the
    // bound of 3 is reached in the second frame, and the other 38 push against it.
    for (int i = 0; i < 40; ++i) Frame(0.02f, 850 + 100.f * static_cast<float>(i + 1));
    EXPECT_FLOAT_EQ(X(), 3) << "never beyond the clamp bound";

    Controller::BlockingMoveSite = true;
    const float before = crowd->transform().Position().z;
    // The pointer jumps from 4850 back to 100, a hard drag to the left that would move the crowd
    // if steering were not blocked.
    Frame(0.02f, 100);
    EXPECT_FLOAT_EQ(X(), 3);
    EXPECT_GT(crowd->transform().Position().z, before) << "still runs forward";
}

TEST_F(ControllerTest, AnOutermostFigureOnTheBoundStopsOnlyThatSide) {
    EventManager::EmitEvent("TAP_TO_PLAY");
    Human* h = crowd->Humans()[0];
    // The extremes are set by hand in place of a scan. The figure at -3.2 is past the bound while
    // the crowd's own origin at -1 is well inside, so it is the figure that stops the move.
    BoundsControllerChecker::left = h;
    BoundsControllerChecker::right = nullptr;
    crowd->transform().SetPosition({-1, 0, 0});
    h->transform().SetPosition({-3.2f, 0, 0});
    Frame(0.02f, 500);
    Frame(0.02f, 400);  // towards the blocked side
    EXPECT_FLOAT_EQ(X(), -1);
    Frame(0.02f, 500);  // away from it
    EXPECT_GT(X(), -1);
}

TEST_F(ControllerTest, EventsEditTheChain) {
    using S = Controller::Step;
    EventManager::EmitEvent("TAP_TO_PLAY");
    // Both corridor events are sent twice: a repeat must not put a second Centre or Steer into the
    // chain, where it would run twice a frame.
    EventManager::EmitEvent("ENTER_TIGHT_CORRIDOR");
    EventManager::EmitEvent("ENTER_TIGHT_CORRIDOR");
    EXPECT_EQ(controller->Chain(), (std::vector{S::MoveForward, S::Centre}));
    EventManager::EmitEvent("LEAVE_TIGHT_CORRIDOR");
    EventManager::EmitEvent("LEAVE_TIGHT_CORRIDOR");
    EXPECT_EQ(controller->Chain(), (std::vector{S::MoveForward, S::Steer}));
    EventManager::EmitEvent("FIRST_CONTACT_WITH_ENEMY", Vec3(0));
    EXPECT_TRUE(controller->Chain().empty());
    EventManager::EmitEvent("ALL_HUMAN_IN_CROWD_ENEMY_DESTROY");
    // The two frames end 0.1 and 0.2 s after the fight, on either side of the 0.17 s delay.
    Frame(0.1f, std::nullopt);
    EXPECT_TRUE(controller->Chain().empty()) << "the run resumes 0.17 s later";
    Frame(0.1f, std::nullopt);
    EXPECT_EQ(controller->Chain(), (std::vector{S::MoveForward, S::Steer}));
    EventManager::EmitEvent("START_BOSS_FIGHT");
    EXPECT_EQ(controller->Chain(), (std::vector{S::MoveForward}));
    EventManager::EmitEvent("WIN");
    EXPECT_TRUE(controller->Chain().empty());

    Saves::MoveSpeedZ().SetValue(20);
    EventManager::EmitEvent("UPDATE_CONSTANTS");
    EXPECT_FLOAT_EQ(controller->SpeedZ(), 20);
}

TEST_F(ControllerTest, CentringInACorridorHeadsForTheForemostFigures) {
    EventManager::EmitEvent("TAP_TO_PLAY");
    EventManager::EmitEvent("ENTER_TIGHT_CORRIDOR");
    // With no forward speed, any movement of the crowd comes from the centring step alone.
    Saves::MoveSpeedZ().SetValue(0);
    EventManager::EmitEvent("UPDATE_CONSTANTS");
    crowd->BreakTargetMove();
    // Taken out of the crowd's object, the figure stays put while the crowd moves; as a child it
    // would be carried along and the crowd could never reach it.
    crowd->Humans()[0]->transform().SetParent(nullptr, true);
    crowd->Humans()[0]->transform().SetPosition({2, 0, 2});
    Frame(0.1f, std::nullopt);  // at most 4 units a second
    EXPECT_NEAR(glm::distance(crowd->transform().Position(), Vec3(0)), 0.4f, 1e-3f);
    for (int i = 0; i < 10; ++i) Frame(0.1f, std::nullopt);
    // Only x is followed: the figure stands at z 2 but the crowd ends at z 0. At 0.4 a frame the 2
    // units take five frames, and the spare ones show that it stays there.
    EXPECT_NEAR(glm::distance(crowd->transform().Position(), Vec3(2, 0, 0)), 0, 1e-3f);
}

// The bonus wheel's reward joins the crowd's end-of-add hooks: those already there (the controller's, which
// restarts the footsteps after the wheel's pause) still run when the reward's batch is complete.
TEST_F(ControllerTest, TheBonusWheelsRewardKeepsTheHooksAlreadyOnTheCrowd) {
    int earlier = 0;
    std::function<void()>& hooks = crowd->EndAddHumansCallback();
    // The old hook is copied into the new one. The name hooks refers to the slot being
    // overwritten, so calling through it from inside would call the new hook again without end.
    hooks = [prev = hooks, &earlier] {
        if (prev) prev();
        ++earlier;
    };
    GameManager::CrowdPlayer = crowd;
    engine::GameObject& wheel = engine::GameObject::Create("Wheel");
    BonusGate& gate = wheel.Add<BonusGate>();
    gate._rootArrow = engine::GameObject::Create("Arrow", &wheel.transform()).transform();
    const int before = crowd->CountHuman();
    gate.OnClickStopArrow();
    // Waits at most 3 s for the first new figures; the ten frames after that let a reward spread
    // over several steps finish and run its end hook.
    for (int i = 0; i < 150 && crowd->CountHuman() == before; ++i) Frame(0.02f, std::nullopt);
    for (int i = 0; i < 10; ++i) Frame(0.02f, std::nullopt);
    EXPECT_GT(crowd->CountHuman(), before) << "the reward grew the crowd";
    EXPECT_EQ(earlier, 1) << "the hook set before the wheel ran at the end of the reward's batch";
    // The reference is static, so it is cleared here and does not reach into the next test.
    GameManager::CrowdPlayer = nullptr;
}

}  // namespace runtest
