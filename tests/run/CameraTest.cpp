/*
 * Checks how the run camera's rig moves and how the game flow comes to know it. The damping
 * function is first run alone, with no engine. The other tests drive CameraManager through events:
 * a target event picks the follow mode, later frames move the rig, and a level-loaded event places
 * it at once. The last test builds a rig with a camera below it and reads the references
 * GameManager holds while the rig lives and after it is destroyed.
 */
#include <gtest/gtest.h>

#include "RunFixture.h"
#include "engine/render/Camera.h"
#include "foundation/flow/GameManager.h"
#include "run/camera/CameraManager.h"

namespace runtest {

TEST(SmoothDamp, ApproachesWithoutOvershootAndStopsOnTheGoal) {
    // v carries the damper's speed from one call to the next, so it has to outlive the loop; 300
    // calls of 1/60 s give 5 s, over twelve times the 0.4 s smoothing time.
    Vec3 v(0), p(0);
    const Vec3 goal(0, 0, 10);
    float last = 0;
    for (int i = 0; i < 300; ++i) {
        p = CameraManager::SmoothDamp(p, goal, v, 0.4f, 1 / 60.f);
        EXPECT_GE(p.z, last);
        EXPECT_LE(p.z, 10.f);
        last = p.z;
    }
    EXPECT_NEAR(p.z, 10, 1e-3f);
}

TEST_F(RunTest, TheRigFollowsItsTargetWithinTheBounds) {
    GameObject& rig = GameObject::Create("Rig");
    auto& cam = rig.Add<CameraManager>();
    GameObject& target = GameObject::Create("Target");
    target.transform().SetPosition({3, 0, 5});
    EventManager::EmitEvent("INIT_CAMERA_TARGET_SMOOTH_DAMP", &target.transform());
    EXPECT_EQ(cam.Mode(), CameraManager::Follow::Smooth);
    for (int i = 0; i < 200; ++i) Step();
    EXPECT_NEAR(rig.transform().Position().x, 1.2f, 1e-3f) << "a target right of the bound is followed to 1.2";
    EXPECT_NEAR(rig.transform().Position().z, 5, 1e-2f);

    // Linear follow with a capped factor: 5 per second over a 0.1 s frame is half the way.
    target.transform().SetPosition({3, 0, 15});
    EventManager::EmitEvent("INIT_CAMERA_TARGET_LERP", &target.transform());
    // The start is read before the frame, because the expected point lies halfway between it and
    // the target: 5 x 0.1 = 0.5.
    const Vec3 before = rig.transform().Position();
    clock.now += 0.1;
    Engine::Frame();
    EXPECT_NEAR(glm::distance(rig.transform().Position(), before + (target.transform().Position() - before) * 0.5f), 0,
                1e-3f);
    // 50 x 0.1 gives a factor of 5, which uncapped would throw the rig four distances past the
    // target.
    cam._lerpSpeed = 50;
    clock.now += 0.1;
    Engine::Frame();
    EXPECT_NEAR(glm::distance(rig.transform().Position(), target.transform().Position()), 0, 1e-4f) << "capped at 1";

    EventManager::EmitEvent("INIT_CAMERA_TARGET_LERP", 42);  // not a transform: nothing to follow
    EXPECT_EQ(cam.Target(), nullptr);
    EventManager::EmitEvent("CAMERA_INIT_SHIP_ATTACK");
    EXPECT_EQ(cam.Mode(), CameraManager::Follow::None);
}

}  // namespace runtest

namespace runtest {

TEST_F(RunTest, ALoadedLevelPlacesTheRigUnlessItIsTheShipAttack) {
    GameObject& rig = GameObject::Create("Rig");
    auto& cam = rig.Add<CameraManager>();
    cam._positionInitLevel = {0, 2, -3};
    class Level : public BaseLevel {};
    for (auto [type, moved] : {std::pair{TypeLevel::STAIR, true}, {TypeLevel::SHIP_ATTACK, false}}) {
        // Each case starts away from _positionInitLevel, so a rig that was placed can be told from
        // one left alone.
        rig.transform().SetPosition({5, 5, 5});
        GameObject& o = GameObject::Create("Level");
        o.Add<Level>().typeLevel = type;
        EventManager::EmitEvent("LEVEL_DID_LOAD", o.GetComponent<BaseLevel>());
        EXPECT_EQ(rig.transform().Position(), moved ? Vec3(0, 2, -3) : Vec3(5, 5, 5));
    }
}

}  // namespace runtest

namespace runtest {

// The game flow knows the run camera from the moment the rig exists, and forgets it with the rig.
TEST_F(RunTest, TheRigRegistersItselfAndTheCameraBelowIt) {
    GameObject& rig = GameObject::Create("Rig");
    // The rig stays inactive until camera and manager are both in place. The references are then
    // read with no step between, so registration has to happen inside SetActive(true).
    rig.SetActive(false);
    GameObject& pivot = GameObject::Create("Pivot", &rig.transform());
    auto& camera = GameObject::Create("Main Camera", &pivot.transform()).Add<render::Camera>();
    auto& manager = rig.Add<CameraManager>();
    rig.SetActive(true);
    EXPECT_EQ(GameManager::CamManager.Get(), &manager);
    EXPECT_EQ(GameManager::GameCameraMain.Get(), &camera);
    GameObject::Destroy(rig);
    // Destroy takes effect in the course of a frame, so one step has to pass before the references
    // read null.
    Step();
    EXPECT_EQ(GameManager::CamManager.Get(), nullptr);
    EXPECT_EQ(GameManager::GameCameraMain.Get(), nullptr);
}

}  // namespace runtest
