/*
 * Checks what the player sees of a crowd's size, and the figure that leads the crowd. The label's
 * text follows the count, its height follows a curve over the count, and bus events show or hide
 * it. Handlers run inside EmitEvent, so visibility is checked straight after each event without a
 * step.
 */
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "content/run/RunTemplates.h"
#include "engine/ui/Text.h"
#include "run/camera/CameraManager.h"
#include "run/crowd/CountLabel.h"

namespace runtest {

TEST_F(RunTest, ALabelShowsItsPrefixAndFollowsTheCount) {
    Crowd& crowd = MakeCrowd(PlayerFigure(), 3, true);
    GameObject& label = GameObject::Create("Label", &crowd.transform());
    auto& text = label.Add<engine::ui::Text>();
    text.text = "";
    auto& l = label.Add<LabelText>();
    crowd.AddHumanBatch(9);
    Step(3);
    EXPECT_EQ(text.text, "12");

    // Replaces the prefix and the shown number but not the crowd's count. The next kill therefore
    // shows 12 - 1 = 11 behind the new prefix, and not 4.
    l.HardUpdate("-", 5);
    EXPECT_EQ(text.text, "-5");
    crowd.KillHuman(1);
    EXPECT_EQ(text.text, "-11") << "the prefix stays";
}

TEST_F(RunTest, TheLabelRisesWithTheCountWithoutALeader) {
    Crowd& crowd = MakeCrowd(PlayerFigure(), 4, true, {1, 0, 2});
    GameObject& anchor = GameObject::Create("Anchor", &crowd.transform());
    GameObject& label = GameObject::Create("Label");
    auto& mover = anchor.Add<TextMover>();
    mover._targetMove = &label.transform();
    // The curve maps a count of 0 to 10 onto a height of 0 to 5, so 4 figures give 2. With no
    // leader, x and z come from the crowd at (1, 0, 2).
    mover._curveAltitude = Curve::Linear(0, 0, 10, 5);
    Step();
    EXPECT_NEAR(glm::distance(label.transform().Position(), Vec3(1, 2, 2)), 0, 1e-4f);
    crowd._lead = crowd.Humans()[3];
    crowd.Humans()[3]->transform().SetPosition({2, 0, 6});
    // Called directly, so no physics step can shift the leader between placing it and comparing.
    mover.UpdatePosition();
    EXPECT_NEAR(label.transform().Position().x, 2, 1e-2f);
    EXPECT_NEAR(label.transform().Position().z, 6, 1e-2f);
}

// The player's count shows only while the crowd runs; a bonus wheel hides it while it stands and the run
// brings it back once the time scale is 1 again, since no start tap comes a second time.
TEST_F(RunTest, ThePlayersCountShowsWhileTheCrowdRuns) {
    // The game's own crowd template, because the test is about how its label is wired up.
    GameObject& crowd = content::run::kCrowdPlayer.Instantiate();
    auto* show = crowd.GetComponent<LabelControllerShow>();
    ASSERT_NE(show, nullptr);
    ASSERT_EQ(show->_disableBeforeStar.size(), 1u);
    GameObject& label = *show->_disableBeforeStar[0];
    ASSERT_NE(label.GetComponent<LabelText>(), nullptr) << "it is the count label";
    Step();
    EXPECT_FALSE(label.ActiveSelf()) << "hidden before the start";
    EventManager::EmitEvent("TAP_TO_PLAY");
    EXPECT_TRUE(label.ActiveSelf());
    EventManager::EmitEvent("OPEN_BONUS_GATE");
    EXPECT_FALSE(label.ActiveSelf()) << "the wheel stands over the run";
    // A time scale event alone is not enough: 0 means the run still stands.
    EventManager::EmitEvent("CHANGE_TIMESCALE", Payload(0.0f));
    EXPECT_FALSE(label.ActiveSelf());
    EventManager::EmitEvent("CHANGE_TIMESCALE", Payload(1.0f));
    EXPECT_TRUE(label.ActiveSelf()) << "and goes when the run goes on";
    EventManager::EmitEvent("ON_FINISH_STAIR");
    EXPECT_FALSE(label.ActiveSelf());
    // The same event that brought the label back after the wheel must do nothing after the finale.
    EventManager::EmitEvent("CHANGE_TIMESCALE", Payload(1.0f));
    EXPECT_FALSE(label.ActiveSelf()) << "a finale keeps it hidden";
}

// The leader works its way to the front of its crowd, neighbour by neighbour, onto the crowd's centre
// line, and holds still while it fights.
TEST_F(RunTest, TheLeaderKeepsToTheFrontOfItsCrowd) {
    Crowd& crowd = MakeCrowd(PlayerFigure(), 5, true, {0.5f, 0, 0});
    // Without this the pull to the crowd's target would move the figures as well, and the leader's
    // own progress could not be told apart.
    crowd.BreakTargetMove();
    // A copy, so that the indices keep naming the same figures whatever happens to the crowd's own
    // list.
    const std::vector<Human*> figures = crowd.Humans();
    // A zigzag at x -0.2 and 0.2 with z 0, 0.8, 1.6, 2.4 and 3.2. The leader, index 0, starts at
    // the very back and has four figures to pass.
    for (size_t i = 0; i < figures.size(); ++i)
        figures[i]->transform().SetPosition({0.4f * static_cast<float>(i % 2) - 0.2f, 0, 0.8f * static_cast<float>(i)});
    Human& lead = *figures[0];
    lead.gameObject().Add<Leader>();
    // Set before the first step, so the leader gets no frame in which it is free to move.
    lead.stateFight = true;
    Step(3);
    EXPECT_FLOAT_EQ(lead.transform().Position().z, 0) << "no move in a fight";
    lead.stateFight = false;
    Step(10);
    EXPECT_GT(lead.transform().Position().z, 3) << "it passed every other figure";
    for (Human* h : figures) EXPECT_GE(lead.transform().Position().z, h->transform().Position().z - 0.05f);
    // The crowd stands at x 0.5 and the leader began at -0.2, so it had to move sideways too.
    EXPECT_NEAR(lead.transform().Position().x, 0.5f, 1e-3f) << "on the crowd's centre line";
}

}  // namespace runtest
