#include <gtest/gtest.h>

#include "RunFixture.h"
#include "engine/ui/Text.h"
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
    mover._curveAltitude = Curve::Linear(0, 0, 10, 5);
    Step();
    EXPECT_NEAR(glm::distance(label.transform().Position(), Vec3(1, 2, 2)), 0, 1e-4f);
    crowd._lead = crowd.Humans()[3];
    crowd.Humans()[3]->transform().SetPosition({2, 0, 6});
    mover.UpdatePosition();
    EXPECT_NEAR(label.transform().Position().x, 2, 1e-2f);
    EXPECT_NEAR(label.transform().Position().z, 6, 1e-2f);
}

}  // namespace runtest
