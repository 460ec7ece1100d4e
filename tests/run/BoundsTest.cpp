#include <gtest/gtest.h>

#include "RunFixture.h"
#include "run/crowd/CrowdBounds.h"

namespace runtest {

class BoundsTest : public RunTest {
protected:
    /// A started player crowd whose bounds checker scans `batch` figures a pass, with five figures at
    /// x 0, -1, 1, -2 and 2; their count is reported, which starts a scan.
    Crowd& CheckedCrowd(int batch) {
        GameObject& o = GameObject::Create("CrowdPlayer");
        auto& creator = o.Add<HumanCreator>();
        creator._prefHuman = &PlayerFigure();
        creator._setTargetMoveOnStart = false;
        auto& crowd = o.Add<Crowd>();
        crowd._creator = &creator;
        crowd._targetCountOnStart = 1;
        o.Add<PlayerAllDestroy>();
        o.Add<BoundsControllerChecker>()._countBatchCheck = batch;
        Step();
        creator.AddHumans(5);
        const float xs[] = {0, -1, 1, -2, 2};
        for (int i = 0; i < 5; ++i) crowd.Humans()[i]->transform().SetPosition({xs[i], 0, 0});
        creator.EndAddHumans();
        return crowd;
    }
};

TEST_F(BoundsTest, TheScanFindsTheOutermostFiguresButSkipsTheLastTwo) {
    Crowd& crowd = CheckedCrowd(1);
    EXPECT_EQ(BoundsControllerChecker::left.Get(), crowd.Humans()[1]);
    EXPECT_EQ(BoundsControllerChecker::right.Get(), crowd.Humans()[2]);

    // With one or two figures the range would be empty: figure 0 stands for both sides.
    crowd.KillHuman(3);
    ASSERT_EQ(crowd.CountHuman(), 2);
    EXPECT_EQ(BoundsControllerChecker::left.Get(), crowd.Humans()[0]);
    EXPECT_EQ(BoundsControllerChecker::right.Get(), crowd.Humans()[0]);

    // The first death leaves one figure, which the scan takes; the second leaves none and changes nothing.
    Human* last = crowd.Humans()[1];
    crowd.KillHuman(2);
    EXPECT_EQ(BoundsControllerChecker::left.Get(), last) << "an emptied crowd leaves the last scan's figures";
}

// Steered, the crowd moves and reshapes with no count change: extremes found only at the last change
// let the steering push the crowd's real edge into the wall.
TEST_F(BoundsTest, TheScanFollowsFiguresThatMoveWithoutACountChange) {
    Crowd& crowd = CheckedCrowd(2);
    ASSERT_EQ(BoundsControllerChecker::right.Get(), crowd.Humans()[2]);
    crowd.Humans()[1]->transform().SetPosition({3, 0, 0});
    crowd.Humans()[2]->transform().SetPosition({-3, 0, 0});
    Step(3);
    ASSERT_EQ(crowd.CountHuman(), 5);
    EXPECT_EQ(BoundsControllerChecker::right.Get(), crowd.Humans()[1]);
    EXPECT_EQ(BoundsControllerChecker::left.Get(), crowd.Humans()[2]);
}

}  // namespace runtest

namespace runtest {

TEST_F(RunTest, AWallFlagsAPressingPlayerFigureUntilItLeaves) {
    ControllerBounds::LeftBlock = ControllerBounds::RightBlock = false;
    GameObject& wall = GameObject::Create("WallLeft");
    wall.transform().SetPosition({-2, 0.5f, 0});
    wall.Add<BoxCollider>(BoxShape{.size = {1, 1, 10}});
    wall.Add<ControllerBounds>()._isLeftBounds = true;
    Human* h = PlayerFigure().Instantiate({0, 0, 0}, Quat(1, 0, 0, 0)).GetComponent<Human>();
    Human* enemy = EnemyFigure().Instantiate({0, 0, 3}, Quat(1, 0, 0, 0)).GetComponent<Human>();
    Step(2);
    EXPECT_FALSE(ControllerBounds::LeftBlock);
    h->transform().SetPosition({-1.35f, 0, 0});
    enemy->transform().SetPosition({-1.35f, 0, 3});
    Step(2);
    EXPECT_TRUE(ControllerBounds::LeftBlock);
    EXPECT_FALSE(ControllerBounds::RightBlock);
    h->transform().SetPosition({1, 0, 0});
    Step(2);
    EXPECT_FALSE(ControllerBounds::LeftBlock) << "an enemy figure against the wall sets nothing";
}

}  // namespace runtest
