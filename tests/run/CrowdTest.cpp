/*
 * Checks the life of a Crowd: how it starts, loses figures, picks out its foremost and highest
 * ones, pushes them and moves its origin onto them. Deaths go through the crowd's list, its count
 * callbacks and global events, so several tests compare the order and number of reports with the
 * step in which they come. Physics tests switch drag off to make speeds easy to work out. An
 * EventLog has to listen before the action it watches, as some events are sent inside the call.
 */
#include <gtest/gtest.h>

#include "RunFixture.h"

namespace runtest {

TEST_F(RunTest, ACrowdOfOneAddsNoFiguresAndReportsItsCount) {
    GameObject& logObj = GameObject::Create("Log");
    auto& log = logObj.Add<EventLog>();
    // The log listens before the crowd is made, because DID_INIT_CROWD is sent while MakeCrowd
    // runs.
    log.Listen("DID_INIT_CROWD");
    Crowd& crowd = MakeCrowd(PlayerFigure(), 1, true);
    // The crowd's own figure counts towards the wanted number, so a crowd of one adds nothing and
    // a crowd of seven adds six.
    EXPECT_EQ(crowd.CountHuman(), 1);
    EXPECT_EQ(log.Count("DID_INIT_CROWD"), 1);
    EXPECT_EQ(log.payloads[0].Get<Crowd>(), &crowd);

    Crowd& seven = MakeCrowd(PlayerFigure(), 7, true, {5, 0, 0});
    EXPECT_EQ(seven.CountHuman(), 7);
    EXPECT_EQ(seven.Humans()[0]->transform().LocalPosition(), Vec3(0)) << "its own figure comes first";
}

TEST_F(RunTest, KillingTheWholeCrowdRunsTheHandlerOnceAndEndsIt) {
    GameObject& logObj = GameObject::Create("Log");
    auto& log = logObj.Add<EventLog>();
    for (auto n : {"PLAYER_END_ADD", "ALL_HUMAN_IN_CROWD_PALYER_DESTROY"}) log.Listen(n);
    Crowd& crowd = MakeCrowd(PlayerFigure(), 5, true);
    // The crowd's object is destroyed during the test; the Ref then reads as empty, where a plain
    // reference would dangle.
    Ref<GameObject> crowdObj = &crowd.gameObject();
    int ends = 0, deadCalls = 0;
    crowd.EndAddHumansCallback() = [&] { ++ends; };
    crowd.DeadCallBack.Add(Callback<Crowd&>::Owned(&logObj, &ends, [&](Crowd&) { ++deadCalls; }));
    std::vector<int> counts;
    crowd.OnChangeCountHumans().Add(Callback<int>::Owned(&logObj, &counts, [&](int c) { counts.push_back(c); }));

    crowd.KillHuman(5);
    EXPECT_EQ(crowd.CountHuman(), 0);
    // The count is reported after each single death, not once for the whole KillHuman call.
    EXPECT_EQ(counts, (std::vector<int>{4, 3, 2, 1, 0}));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(deadCalls, 1);
    ASSERT_EQ(log.Count("PLAYER_END_ADD"), 1);
    // The fallback of -1 keeps a payload that is missing or of another type from passing as a
    // count of 0.
    EXPECT_EQ(log.payloads[0].ValueOr(-1), 0);
    EXPECT_EQ(log.Count("ALL_HUMAN_IN_CROWD_PALYER_DESTROY"), 0) << "announced one physics step later";

    crowd.KillHuman(3);  // an empty crowd: nobody dies, the end still runs, the handler does not rerun
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(deadCalls, 1);
    Step();
    EXPECT_EQ(log.Count("ALL_HUMAN_IN_CROWD_PALYER_DESTROY"), 1);
    EXPECT_FALSE(crowdObj) << "the crowd is gone at the end of that frame";
    Step(3);
    EXPECT_EQ(log.Count("ALL_HUMAN_IN_CROWD_PALYER_DESTROY"), 1);
}

TEST_F(RunTest, KillHumanTakesTheFirstFiguresAndClampsItsCount) {
    Crowd& crowd = MakeCrowd(PlayerFigure(), 6, true);
    // A copy, because KillHuman takes figures out of the crowd's own list. The survivors must keep
    // their order.
    std::vector<Human*> before = crowd.Humans();
    crowd.KillHuman(-2);
    EXPECT_EQ(crowd.CountHuman(), 6);
    crowd.KillHuman(2);
    EXPECT_EQ(crowd.Humans(), (std::vector<Human*>(before.begin() + 2, before.end())));
    // The dead can still be read here: they are marked and moved out of the crowd's object, and no
    // step has run yet that could destroy them.
    EXPECT_TRUE(before[0]->MarkForDestroy());
    EXPECT_EQ(before[0]->transform().Parent(), crowd.transform().Parent()) << "the dead leave the crowd's object";
}

TEST_F(RunTest, DeathsOfStrangersAndPayloadsOfOtherKindsAreIgnored) {
    Crowd& a = MakeCrowd(PlayerFigure(), 3, true);
    Crowd& b = MakeCrowd(EnemyFigure(), 3, false, {10, 0, 0});
    // Both crowds are alive when this figure dies, and only the one that holds it may shrink.
    b.Humans()[0]->Kill();
    EXPECT_EQ(a.CountHuman(), 3);
    EXPECT_EQ(b.CountHuman(), 2);
    // The event's payload may be of any type: neither a number nor a crowd is a figure, so the
    // count has to stay as it is.
    EventManager::EmitEvent("I_READY_SELFDESTROY", 5);
    EventManager::EmitEvent("I_READY_SELFDESTROY", &a);
    EXPECT_EQ(a.CountHuman(), 3);
}

TEST_F(RunTest, TheForwardFiguresComeFrontFirst) {
    Crowd& crowd = MakeCrowd(PlayerFigure(), 3, true, Vec3(0), false);
    const float zs[] = {1, 3, 2};
    for (int i = 0; i < 3; ++i) crowd.Humans()[i]->transform().SetPosition({0, 0, zs[i]});
    std::vector<Human*> out;
    // Asking for more figures than there are gives the three that exist, sorted by falling z: 3,
    // 2, 1.
    crowd.GetForwardHuman(5, out);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out, (std::vector<Human*>{crowd.Humans()[1], crowd.Humans()[2], crowd.Humans()[0]}));
    // The list still holds three figures from the call before, so an empty result shows that each
    // call starts it afresh.
    crowd.GetForwardHuman(0, out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(crowd.GetForwardHuman(), crowd.Humans()[1]);
    crowd.Humans()[2]->transform().SetPosition({0, 4, 0});
    EXPECT_EQ(crowd.GetUpperHuman(), crowd.Humans()[2]);
}

TEST_F(RunTest, ShrinkPushesCountRoundTimesTheFirstAtOnce) {
    Crowd& crowd = MakeCrowd(PlayerFigure(), 2, true, Vec3(0), false);
    Human* h = crowd.Humans()[1];
    // Without drag the speed is the plain sum of the pushes.
    h->Rb()->SetDrag(0);
    h->transform().SetPosition({3, 0, 0});
    crowd.Shrink(0, 10);
    Step();
    // A count of 0 gives no push at all, not even the first one that otherwise comes at once.
    EXPECT_FLOAT_EQ(h->Rb()->Velocity().x, 0);
    crowd.Shrink(3, 10);
    Step(5);
    // Three pushes of 10 N on 1 kg towards the crowd, 0.02 s each.
    EXPECT_NEAR(h->Rb()->Velocity().x, -3 * 10 * Time::kPhysicsStep, 1e-3f);
}

// A blow pushes a figure far behind the crowd no harder than one ten units away: pushed by its whole
// distance, it flew further at every blow, for good out of the fight's reach.
TEST_F(RunTest, APushFromAPointIsNoHarderBeyondTenUnits) {
    Crowd& crowd = MakeCrowd(PlayerFigure(), 2, true, Vec3(0), false);
    const std::vector<Human*> figures = crowd.Humans();
    figures[0]->transform().SetPosition({0, 0, -10});
    figures[1]->transform().SetPosition({0, 0, -1000});
    for (Human* h : figures) h->Rb()->SetDrag(0);
    crowd.PushFrom(Vec3(0), 200);
    Step();
    // Each draws its own factor from [0.7, 1.3]: both at most 10 x 200 x 1.3 N on 1 kg for one step.
    for (Human* h : figures) EXPECT_LE(std::abs(h->Rb()->Velocity().z), 10 * 200 * 1.3f * Time::kPhysicsStep + 1e-2f);
    // The far figure still gets the full capped push, between 28 and 52 units a second. By its
    // whole distance of 1000 even the lowest factor would give 2800.
    EXPECT_GT(std::abs(figures[1]->Rb()->Velocity().z), 10 * 200 * 0.7f * Time::kPhysicsStep - 1e-2f);
}

TEST_F(RunTest, CentringMovesTheOriginOntoTheMeanAndKeepsTheFigures) {
    GameObject& logObj = GameObject::Create("Log");
    auto& log = logObj.Add<EventLog>();
    log.Listen("CENTERING_CROWD_RELATIVE_HUMANS_COMPLETE");
    Crowd& crowd = MakeCrowd(PlayerFigure(), 3, true, {1, 0, 1}, false);
    const Vec3 ps[] = {{0, 0, 4}, {2, 0, 5}, {4, 0, 6}};
    for (int i = 0; i < 3; ++i) crowd.Humans()[i]->transform().SetPosition(ps[i]);
    crowd.CenteringPositionRelativeHumans();
    // The figures are children of the crowd and would be carried along with its origin, so
    // centring has to give them back their world positions.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(glm::distance(crowd.Humans()[i]->transform().Position(), ps[i]), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(crowd.transform().Position(), Vec3(2, 0, 5)), 0, 1e-5f);
    ASSERT_EQ(log.Count("CENTERING_CROWD_RELATIVE_HUMANS_COMPLETE"), 1);
    // The payload is the old origin minus the new one: (1, 0, 1) - (2, 0, 5) = (-1, 0, -4).
    EXPECT_NEAR(glm::distance(*log.payloads[0].Get<Vec3>(), Vec3(-1, 0, -4)), 0, 1e-5f);

    // An empty crowd has no mean: centring leaves it where it is, with no NaN anywhere.
    Crowd& lone = MakeCrowd(PlayerFigure(), 1, true, {3, 0, 7});
    // Empties the crowd without a death, so its object stays and can still be asked to centre
    // itself.
    lone.UnparentFromCrow(*lone.Humans()[0]);
    ASSERT_EQ(lone.CountHuman(), 0);
    lone.AllEnemyInCrowdDestroy();
    EXPECT_EQ(lone.transform().Position(), Vec3(3, 0, 7));
    // Still the one report from the first crowd: an empty crowd does not announce a centring.
    EXPECT_EQ(log.Count("CENTERING_CROWD_RELATIVE_HUMANS_COMPLETE"), 1);
}

}  // namespace runtest

namespace runtest {

TEST_F(RunTest, AFigureDestroyedOutrightLeavesTheList) {
    Crowd& crowd = MakeCrowd(PlayerFigure(), 4, true);
    Human* gone = crowd.Humans()[2];
    // Destroys the object directly, without Kill or KillHuman, so the crowd has to notice the loss
    // by itself. Afterwards gone serves only for comparing addresses and must not be dereferenced.
    GameObject::Destroy(gone->gameObject());
    Step();
    EXPECT_EQ(crowd.CountHuman(), 3);
    for (Human* h : crowd.Humans()) EXPECT_NE(h, gone);
    crowd.Run();  // walks the list: no figure that has gone
}

}  // namespace runtest
