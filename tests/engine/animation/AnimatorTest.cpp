/*
 * Runs whole engine frames on a hand-set clock and checks which state an Animator is in, what pose
 * it leaves on the object and which events it sends. A test builds clips, puts them as states into
 * a controller's layers, hands the controller to MakeRig, steps the clock, and then reads the
 * object's position, the state info and the Listener's record. A layer starts in the first state
 * added to it, and the first frame shows that state at time 0, so a run of n frames from a new rig
 * advances it by n - 1 steps. Frame lengths are 1/16 or 1/64, which binary floats hold exactly, so
 * many checks can compare for equality. The log sink and the visibility test are set through
 * static calls, and the tests that replace them put them back.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../EngineFixture.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationEvents.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshKit.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

using testing::EngineTest;

/// Records the events it is sent, with the normalised time of the state that sent them.
class Listener : public Component, public IAnimationEventReceiver {
public:
    // The returned bool tells the animator whether this receiver took the event. An event that no
    // receiver takes is logged as an error, which the "Nobody" event further down relies on.
    bool OnAnimationEvent(const AnimationEvent& e) override { return kEvents.Call(*this, e); }
    void Step(const AnimationEvent& e) { heard.push_back(e.function + "@" + std::to_string(e.time)); }
    void Hit() { heard.push_back("Hit"); }

    std::vector<std::string> heard;
    // The entry count is part of the type, so adding a handler means changing the 3 here and in
    // the definition below. Handlers may take the event, like Step, or nothing, like Hit.
    static const AnimationEventTable<Listener, 3> kEvents;
};
const AnimationEventTable<Listener, 3> Listener::kEvents{
    {{{"A", &Listener::Step}, {"B", &Listener::Step}, {"Hit", &Listener::Hit}}}};

/// A clip that holds the object's local x at a value for `length` seconds.
std::shared_ptr<AnimationClip> Hold(const char* name, float x, float length = 1, bool loop = true) {
    // The empty path binds the curve to the animated object itself, where a name such as "Body"
    // binds a child. The curve is constant, so the length doesn't change the pose; it sets how
    // long one pass takes, and with it the normalised time and exit times.
    auto clip = std::make_shared<AnimationClip>(name, loop);
    clip->Bind("", TransformChannel::PositionX, Curve::Constant(x));
    clip->SetLength(length);
    return clip;
}

// Plain pointers that own nothing: they hold only until the object is destroyed or the engine
// shuts down at the end of the test.
struct Rig {
    GameObject* object;
    Animator* animator;
    Listener* listener;
};

// The Listener sits on the same object as the Animator, which is where events are delivered.
// Several rigs may share one controller, since each animator keeps its own state, time and modes.
Rig MakeRig(std::shared_ptr<AnimatorController> controller) {
    GameObject& o = GameObject::Create("Figure");
    Animator& a = o.Add<Animator>();
    Listener& l = o.Add<Listener>();
    a.SetController(std::move(controller));
    return {&o, &a, &l};
}

// States are given clips with different x values, so this one number shows which pose was applied,
// or in what proportion two were mixed.
float X(const Rig& r) { return r.object->transform().LocalPosition().x; }

class AnimatorTest : public EngineTest {};

TEST_F(AnimatorTest, TransitionsFollowTriggersAndConditions) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Fight", AnimatorParameterType::Trigger);
    c->AddParameter("Dead", AnimatorParameterType::Trigger);
    c->AddParameter("Speed", AnimatorParameterType::Float);
    c->AddParameter("Stage", AnimatorParameterType::Int);
    auto& base = c->AddLayer("Base");
    base.AddState("Idle", Hold("idle", 0));
    base.AddState("Run", Hold("run", 1));
    base.AddState("Fight", Hold("fight", 2));
    base.AddState("Hit", Hold("hit", 3, 0.5f, false));
    base.AddState("Dead", Hold("dead", 4, 1, false));
    base.AddTransition("Idle", "Run").When("Speed", ConditionMode::Greater, 0.5f);
    base.AddTransition("Run", "Idle").When("Speed", ConditionMode::Less, 0.5f);
    base.AddAnyStateTransition("Fight").When("Fight");
    base.AddTransition("Fight", "Hit").When("Stage", ConditionMode::Equals, 2);
    // Exit time counts in passes of the clip, so 1 here means the end of the half-second "hit"
    // clip.
    base.AddTransition("Hit", "Idle").ExitTime(1);
    base.AddAnyStateTransition("Dead").When("Dead");
    Rig r = MakeRig(c);

    Step(1.0 / 64);
    EXPECT_TRUE(r.animator->GetCurrentStateInfo().IsName("Idle"));
    EXPECT_EQ(X(r), 0);

    r.animator->SetFloat("Speed", 1);
    Step(1.0 / 64);
    EXPECT_TRUE(r.animator->GetCurrentStateInfo().IsName("Run"));
    EXPECT_EQ(X(r), 1);

    r.animator->SetTrigger("Fight");
    Step(1.0 / 64);
    EXPECT_TRUE(r.animator->GetCurrentStateInfo().IsName("Fight"));
    EXPECT_FALSE(r.animator->GetBool("Fight")) << "a trigger is used up by the transition it fires";

    // No restart of the playing state: the trigger waits until something uses or resets it.
    r.animator->SetTrigger("Fight");
    // Four frames take the one-second clip to 0.25. Had the waiting trigger restarted the state in
    // the first of them, the time would be only 0.1875.
    Run(0.25, 1.0 / 16);
    EXPECT_TRUE(r.animator->GetCurrentStateInfo().IsName("Fight"));
    EXPECT_NEAR(r.animator->GetCurrentStateInfo().normalizedTime, 0.25f, 1e-5f);
    EXPECT_TRUE(r.animator->GetBool("Fight"));
    // If the trigger stayed set, the any-state transition would pull the figure back to Fight as
    // soon as it reached Hit.
    r.animator->ResetTrigger("Fight");
    EXPECT_FALSE(r.animator->GetBool("Fight"));

    // Fight has no transition on Speed, so this changes nothing yet. It keeps the figure in Idle
    // after Hit; with Speed still 1 it would go straight on to Run.
    r.animator->SetFloat("Speed", 0);
    r.animator->SetInteger("Stage", 2);
    Step(1.0 / 64);
    EXPECT_TRUE(r.animator->GetCurrentStateInfo().IsName("Hit"));
    // 26 frames of 1/64 make 0.40625 s, or 0.8125 of the clip. The ten frames of the next run
    // bring it to 0.5625 s, past the end at 0.5 s.
    Run(0.4);
    EXPECT_TRUE(r.animator->GetCurrentStateInfo().IsName("Hit")) << "exit time not reached yet";
    Run(0.15);
    EXPECT_TRUE(r.animator->GetCurrentStateInfo().IsName("Idle"));

    r.animator->SetTrigger("Dead");
    Step(1.0 / 64);
    EXPECT_TRUE(r.animator->GetCurrentStateInfo().IsName("Dead"));
    EXPECT_EQ(X(r), 4);
}

TEST_F(AnimatorTest, ExitTimeOfALoopingStateWaitsForTheNextPassingOfThatPoint) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Done", AnimatorParameterType::Bool);
    auto& base = c->AddLayer("Base");
    base.AddState("Swing", Hold("swing", 0));
    base.AddState("Rest", Hold("rest", 1));
    base.AddTransition("Swing", "Rest").When("Done").ExitTime(0.5f);
    Rig r = MakeRig(c);
    // Twelve frames, the first at time 0, leave the state at 11/16 = 0.6875. If the exit time were
    // just a minimum, setting Done now would let the state go at once.
    Run(0.75, 1.0 / 16);  // past the exit point of the first pass, with the condition still false
    r.animator->SetBool("Done", true);
    Run(0.5, 1.0 / 16);
    EXPECT_TRUE(r.animator->GetCurrentStateInfo().IsName("Swing")) << "at 1.19 passes";
    // The state stood at 19/16 = 1.1875; the fifth of these six frames brings it to 24/16 = 1.5,
    // the exit point of the second pass.
    Run(0.375, 1.0 / 16);
    EXPECT_TRUE(r.animator->GetCurrentStateInfo().IsName("Rest")) << "leaves as the second pass crosses 0.5";
}

TEST_F(AnimatorTest, CrossFadeBlendsByElapsedShareAndReturnsUnanimatedChannelsToRest) {
    auto a = Hold("a", 0);
    a->Bind("", TransformChannel::PositionY, Curve::Constant(4));
    auto c = std::make_shared<AnimatorController>();
    auto& base = c->AddLayer("Base");
    base.AddState("A", a);
    base.AddState("B", Hold("b", 10));
    Rig r = MakeRig(c);
    Step(1.0 / 64);
    ASSERT_EQ(r.object->transform().LocalPosition().y, 4);

    // Called between frames, so the very next frame already moves the fade on: a quarter per 1/16
    // step. After the first step x is 2.5 and y is 3; the fourth completes the fade, and B becomes
    // the current state.
    r.animator->CrossFade("B", 0.25f);
    for (int i = 1; i <= 3; ++i) {
        Step(1.0 / 16);
        const float w = 0.25f * i;
        EXPECT_TRUE(r.animator->IsInTransition());
        EXPECT_FLOAT_EQ(r.animator->TransitionWeight(), w);
        EXPECT_TRUE(r.animator->GetNextStateInfo().IsName("B"));
        EXPECT_FLOAT_EQ(X(r), 10 * w);
        EXPECT_FLOAT_EQ(r.object->transform().LocalPosition().y, 4 * (1 - w)) << "B leaves y at its rest value";
    }
    Step(1.0 / 16);
    EXPECT_FALSE(r.animator->IsInTransition());
    EXPECT_TRUE(r.animator->GetCurrentStateInfo().IsName("B"));
    EXPECT_EQ(X(r), 10);
    EXPECT_EQ(r.object->transform().LocalPosition().y, 0);
}

TEST_F(AnimatorTest, TransitionCrossFadeAndUpperLayerWeight) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Go", AnimatorParameterType::Bool);
    auto& base = c->AddLayer("Base");
    base.AddState("A", Hold("a", 0));
    base.AddState("B", Hold("b", 8));
    base.AddTransition("A", "B").When("Go").CrossFade(0.25f);
    Rig r = MakeRig(c);
    Step(1.0 / 64);
    r.animator->SetBool("Go", true);
    Step(1.0 / 16);  // the fade starts in this update and has not run yet
    EXPECT_TRUE(r.animator->IsInTransition());
    // First frame in which the fade advances: a quarter of the way from 0 to 8 gives 2. Three more
    // frames finish it.
    Step(1.0 / 16);
    EXPECT_FLOAT_EQ(X(r), 2);
    Run(3.0 / 16, 1.0 / 16);
    EXPECT_EQ(X(r), 8);

    auto layered = std::make_shared<AnimatorController>();
    layered->AddLayer("Base").AddState("A", Hold("a", 2));
    // The upper layer blends over the result of the lower one and isn't added to it; adding would
    // give 2 + 10 * 0.25 = 4.5.
    layered->AddLayer("Arms", 0.25f).AddState("Wave", Hold("wave", 10));
    Rig l = MakeRig(layered);
    Step(1.0 / 64);
    EXPECT_FLOAT_EQ(X(l), 4) << "2 + (10 - 2) * 0.25";
}

TEST_F(AnimatorTest, PlayFromAnOffsetShowsThatPoseAndSkipsEarlierEvents) {
    auto walk = std::make_shared<AnimationClip>("walk", true);
    walk->Bind("Body", TransformChannel::PositionX, Curve::Linear(0, 0, 1, 1));
    for (float t : {0.25f, 0.5f, 0.75f}) walk->AddEvent(t, "A");
    auto c = std::make_shared<AnimatorController>();
    auto& base = c->AddLayer("Base");
    // A state may have no clip. Starting in one keeps the walk's events out of the record until
    // Play is called.
    base.AddState("Idle", nullptr);
    base.AddState("Walk", walk);
    Rig r = MakeRig(c);
    GameObject& body = GameObject::Create("Body", &r.object->transform());  // bound at the first update
    Step(1.0 / 64);

    r.animator->Play("Walk", 0, 0.5f);
    // The first frame after Play shows the offset itself without advancing, and an event lying
    // exactly on the offset still fires. The one at 0.25 lies before it and is skipped.
    Step(1.0 / 64);
    EXPECT_FLOAT_EQ(body.transform().LocalPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(r.animator->GetCurrentStateInfo().normalizedTime, 0.5f);
    EXPECT_EQ(r.listener->heard, std::vector<std::string>{"A@0.500000"});

    // 48 frames take the time from 0.5 to exactly 1.25, so the event at 0.75 fires, then the one
    // at 0.25 of the next pass, whose point is just reached.
    Run(0.75);
    EXPECT_EQ(r.listener->heard, (std::vector<std::string>{"A@0.500000", "A@0.750000", "A@0.250000"}));
}

TEST_F(AnimatorTest, EventsFireOncePerPassAtAnySpeed) {
    struct Case {
        float speed;
        double dt, seconds;
    };
    // At speed 30 a 1/16 s frame covers 1.875 passes, so a single frame must send several events,
    // in order and without losing one.
    for (Case k : {Case{1, 1.0 / 64, 3}, Case{4, 1.0 / 16, 2}, Case{30, 1.0 / 16, 1}}) {
        SCOPED_TRACE(k.speed);
        auto clip = std::make_shared<AnimationClip>("loop", true);
        clip->SetLength(1);
        clip->AddEvent(0, "A");
        clip->AddEvent(0.5f, "B");
        auto c = std::make_shared<AnimatorController>();
        c->AddLayer("Base").AddState("Loop", clip, k.speed);
        Rig r = MakeRig(c);
        Run(k.seconds, k.dt);

        const float passes = r.animator->GetCurrentStateInfo().normalizedTime;
        ASSERT_GT(passes, 1.5f);
        const int a = static_cast<int>(std::floor(passes)) + 1;  // the start counts
        const int b = static_cast<int>(std::floor(passes - 0.5f)) + 1;
        // The expected count comes from the time the animator reports. At speed 30, 15 advancing
        // frames give 28.125 passes: 29 starts and 28 midpoints, 57 events. This must hold before
        // the loop below, which tells A from B by even and odd index.
        ASSERT_EQ(static_cast<int>(r.listener->heard.size()), a + b);
        for (size_t i = 0; i < r.listener->heard.size(); ++i)
            EXPECT_EQ(r.listener->heard[i], i % 2 ? "B@0.500000" : "A@0.000000") << "in time order, at " << i;
        GameObject::Destroy(*r.object);
        Step(1.0 / 64);
    }
}

TEST_F(AnimatorTest, ClampedClipFiresItsEventsOnceAndMissingHandlersAreReported) {
    int errors = 0;
    // The sink captures the local counter by reference, so it has to be replaced before the test
    // returns.
    Log::SetSink([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
    auto once = std::make_shared<AnimationClip>("once", false);
    once->SetLength(0.5f);
    once->AddEvent(0.2f, "Hit");
    // This event lies exactly on the clip's end, where the time is clamped. It must still fire,
    // and not again in each of the frames that follow during the 3 s run.
    once->AddEvent(0.5f, "Hit");
    once->AddEvent(0.3f, "Nobody");
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base").AddState("Once", once);
    Rig r = MakeRig(c);
    Run(3);
    Log::SetSink({});
    EXPECT_EQ(r.listener->heard, (std::vector<std::string>{"Hit", "Hit"}));
    EXPECT_EQ(errors, 1) << "an event without a handler is a designer's mistake, reported once";
}

TEST_F(AnimatorTest, AFailingHandlerIsLoggedAndTheRestStillRun) {
    class Clumsy : public Component, public IAnimationEventReceiver {
    public:
        bool OnAnimationEvent(const AnimationEvent& e) override {
            // Returning false leaves other events to the other receivers on the object.
            if (e.function != "Hit") return false;
            Ref<GameObject> gone;
            gone->SetName("x");  // throws: the reference is empty
            return true;
        }
    };
    int errors = 0;
    Log::SetSink([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
    auto clip = std::make_shared<AnimationClip>("swing", true);
    clip->SetLength(1);
    clip->AddEvent(0.5f, "Hit");
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base").AddState("Swing", clip);
    Rig r = MakeRig(c);
    r.object->Add<Clumsy>();
    // Ends at 143/64, about 2.23 passes, so the event at 0.5 is crossed twice, at 0.5 and 1.5.
    // That makes two calls to each receiver and two logged failures.
    Run(2.25);
    Log::SetSink({});
    EXPECT_EQ(r.listener->heard, (std::vector<std::string>{"Hit", "Hit"})) << "the other receiver, every pass";
    EXPECT_EQ(errors, 2);
    EXPECT_GT(r.animator->GetCurrentStateInfo().normalizedTime, 2);
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileTheGameIsPaused) {
    auto c = std::make_shared<AnimatorController>();
    auto clip = std::make_shared<AnimationClip>("spin", true);
    clip->SetLength(1);
    c->AddLayer("Base").AddState("Spin", clip);
    Rig scaled = MakeRig(c), unscaled = MakeRig(c);
    unscaled.animator->updateMode = AnimatorUpdateMode::Unscaled;
    Time::SetScale(0);
    Run(0.5);
    Time::SetScale(1);
    EXPECT_EQ(scaled.animator->GetCurrentStateInfo().normalizedTime, 0);
    // Of the 32 frames the first only starts the state, so the unscaled animator is one step short
    // of half a pass, while the scaled one gets frames of no length.
    EXPECT_NEAR(unscaled.animator->GetCurrentStateInfo().normalizedTime, 0.5f - 1.0f / 64, 1e-5f);
}

TEST_F(AnimatorTest, CulledAnimatorsSkipPosesOrEverything) {
    auto clip = std::make_shared<AnimationClip>("move", true);
    clip->Bind("", TransformChannel::PositionX, Curve::Linear(0, 0, 1, 1));
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base").AddState("Move", clip);
    Rig always = MakeRig(c), poses = MakeRig(c), all = MakeRig(c);
    poses.animator->cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    all.animator->cullingMode = AnimatorCullingMode::CullCompletely;
    // Everything now counts as out of view. The default mode ignores that and keeps posing,
    // CullUpdateTransforms advances the time but leaves the transform alone, and CullCompletely
    // stops the time as well.
    Animator::SetVisibilityTest([](const GameObject&) { return false; });
    Run(0.5);
    // The visibility test is shared by all animators, so the default goes back before later tests
    // depend on it.
    Animator::SetVisibilityTest(Animator::DefaultVisibilityTest());
    EXPECT_GT(X(always), 0.4f);
    EXPECT_EQ(X(poses), 0);
    EXPECT_GT(poses.animator->GetCurrentStateInfo().normalizedTime, 0.4f);
    EXPECT_EQ(all.animator->GetCurrentStateInfo().normalizedTime, 0);
}

TEST_F(AnimatorTest, ByDefaultOnlyFiguresOutOfTheMainCamerasViewAreCulled) {
    GameObject::Create("Camera").Add<render::Camera>();  // at the origin, looking along +z
    auto clip = std::make_shared<AnimationClip>("idle", true);
    clip->SetLength(1);
    auto c = std::make_shared<AnimatorController>();
    c->AddLayer("Base").AddState("Idle", clip);
    auto box = render::Mesh::Create(render::MeshKit::Box(Vec3{1}));
    struct Case {
        float z;
        bool withMesh, animates;
    };
    // The figure in front of the camera runs and the one behind it stands still. The last is
    // behind it too, but has no mesh to judge by, so it isn't culled.
    for (Case k : {Case{10, true, true}, Case{-10, true, false}, Case{-10, false, true}}) {
        SCOPED_TRACE(k.z);
        Rig r = MakeRig(c);
        r.object->transform().SetPosition({0, 0, k.z});
        if (k.withMesh) {
            // The mesh hangs on a child, so the visibility test has to look below the animator's
            // own object.
            GameObject& body = GameObject::Create("Body", &r.object->transform());
            body.Add<render::MeshRenderer>(box, render::Material::Create());
        }
        r.animator->cullingMode = AnimatorCullingMode::CullCompletely;
        Run(0.25);
        // A running figure is at 15/64 of a pass by now; a culled one is still at exactly 0.
        EXPECT_EQ(r.animator->GetCurrentStateInfo().normalizedTime > 0, k.animates);
        GameObject::Destroy(*r.object);
    }
}

}  // namespace
}  // namespace engine
