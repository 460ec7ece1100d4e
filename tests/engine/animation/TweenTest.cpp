/*
 * Drives tweens through whole frames and checks where the animated values end up, when completion
 * is reported and what ends a tween early. A tween is made with an owner component and writes
 * either to a target's member or transform, or to a callback, so Swatch offers members of several
 * types plus two receivers that record calls. The tests advance time with Run and Step, then
 * compare the recorded state with exact numbers. Steps of 1/16 s are sums of powers of two, which
 * keeps accumulated time free of rounding.
 */
#include "engine/animation/Tween.h"

#include <gtest/gtest.h>

#include "../EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

using testing::EngineTest;

/// Something with the members screens fade and tint.
class Swatch : public Component {
public:
    float alpha = 1;
    Color tint{1, 1, 1, 1};
    Vec2 offset{0};
    int completed = 0;
    // Starts outside the 0 to 10 range that the tests tween over, so a callback that never ran can
    // be told from one that delivered 0.
    float last = -1;
    void Done() { ++completed; }
    void Take(float v) { last = v; }
};

/// Starts a tween from inside its first frame callback.
class Starter : public Component {
public:
    float duration = 0;
    float value = -1;
    void OnFrame() override {
        // OnFrame comes again in later frames; without this guard a fresh tween would begin at 0
        // in the second Step and hide the progress of the first.
        if (_started) return;
        _started = true;
        Tween::Value(*this, 0, 10, duration, Callback<float>(this, &Starter::Take)).SetEase(Ease::Linear);
    }
    void Take(float v) { value = v; }

private:
    bool _started = false;
};

class TweenTest : public EngineTest {
protected:
    // The reference belongs to a component on the new object, so it must not be used once a test
    // has destroyed that object.
    Swatch& Make(const char* name = "Swatch") { return GameObject::Create(name).Add<Swatch>(); }
};

// The run lasts 0.5 s for tweens of 0.37 s, and at 60 frames a second the end falls between frames
// 22 and 23. The comparisons are exact, so the last update has to deliver the end value itself and
// not the result of an interpolation. That matters most for eases such as OutBack and OutElastic,
// which pass beyond the end on their way.
TEST_F(TweenTest, EveryKindLandsExactlyOnItsEndValueWithEveryEase) {
    const Ease eases[] = {Ease::Linear,     Ease::InQuad,  Ease::OutQuad,    Ease::InOutQuad, Ease::OutCubic,
                          Ease::InOutCubic, Ease::OutBack, Ease::OutElastic, Ease::OutBounce};
    for (Ease ease : eases) {
        SCOPED_TRACE(static_cast<int>(ease));
        Swatch& s = Make();
        Transform& t = s.transform();
        const Vec3 to{1.1f, -2.3f, 0.7f};
        const Color tint{0.2f, 0.4f, 0.6f, 0.8f};
        Tween::Move(s, t, to, 0.37f).SetEase(ease);
        Tween::Scale(s, t, Vec3{0.3f}, 0.37f).SetEase(ease);
        Tween::Fade(s, s, &Swatch::alpha, 0.1f, 0.37f).SetEase(ease);
        Tween::Colour(s, s, &Swatch::tint, tint, 0.37f).SetEase(ease);
        Tween::Move(s, s, &Swatch::offset, Vec2{-40, 96.5f}, 0.37f).SetEase(ease);
        Tween::Value(s, 3, 7.7f, 0.37f, Callback<float>(&s, &Swatch::Take)).SetEase(ease).OnComplete(&s, &Swatch::Done);
        Run(0.5, 1.0 / 60);
        EXPECT_EQ(t.Position(), to);
        EXPECT_EQ(t.LocalScale(), Vec3{0.3f});
        EXPECT_EQ(s.alpha, 0.1f);
        EXPECT_EQ(s.tint, tint);
        EXPECT_EQ(s.offset, (Vec2{-40, 96.5f}));
        EXPECT_EQ(s.last, 7.7f);
        EXPECT_EQ(s.completed, 1);
        GameObject::Destroy(s.gameObject());
    }
    // One more frame follows the last Destroy, and then no tween of any pass may still be counted.
    Step(1.0 / 60);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndInTheFrameItStarts) {
    for (float duration : {0.f, 1.f}) {
        Starter& s = GameObject::Create("Starter").Add<Starter>();
        s.duration = duration;
        Step(1.0 / 16);
        // With a duration of 1 the value is 0 and not the initial -1, so the callback has already
        // received the start value in this frame.
        EXPECT_EQ(s.value, duration == 0 ? 10.f : 0.f) << "a tween does not advance in the frame it was made";
        Step(1.0 / 16);
        // One step of 1/16 s out of 1 s gives 10 / 16 = 0.625. The finished tween of duration 0
        // must stay at 10.
        EXPECT_EQ(s.value, duration == 0 ? 10.f : 0.625f);
    }
}

// Each pass takes 1 s, so after 1.25 s the second pass is a quarter done: Restart climbs again
// from 0 to 2.5, Yoyo comes back from 10 to 7.5. An even number of Yoyo passes ends at the start
// value 0, an odd number at 10.
TEST_F(TweenTest, LoopsRestartOrYoyoAndEndOnTheRightSide) {
    struct Case {
        int loops;
        LoopType type;
        float atQuarterOfSecondPass;
        float end;
    };
    for (Case k :
         {Case{2, LoopType::Restart, 2.5f, 10}, Case{2, LoopType::Yoyo, 7.5f, 0}, Case{3, LoopType::Yoyo, 7.5f, 10}}) {
        SCOPED_TRACE(k.loops * 10 + static_cast<int>(k.type));
        Swatch& s = Make();
        Tween::Value(s, 0, 10, 1, Callback<float>(&s, &Swatch::Take))
            .SetEase(Ease::Linear)
            .SetLoops(k.loops, k.type)
            .OnComplete(&s, &Swatch::Done);
        Run(1.25, 1.0 / 16);
        EXPECT_FLOAT_EQ(s.last, k.atQuarterOfSecondPass);
        // Completion counts once for the whole set of loops, so the end of the first pass must not
        // report it.
        EXPECT_EQ(s.completed, 0);
        // Together with the 1.25 s already run this goes past the last pass for each of the cases.
        Run(k.loops, 1.0 / 16);
        EXPECT_EQ(s.last, k.end);
        EXPECT_EQ(s.completed, 1);
        GameObject::Destroy(s.gameObject());
    }
}

TEST_F(TweenTest, DelayedTweenStartsFromWhereTheTargetIsWhenTheDelayEnds) {
    Swatch& s = Make();
    Transform& t = s.transform();
    // The tween is given only its end. Its start is read when the delay is over, so the position
    // set during the delay becomes the start: 2 + (10 - 2) * 0.125 = 3. Reading it at creation
    // would give 1.25 instead.
    Tween::MoveLocal(s, t, Vec3{10, 0, 0}, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    Run(0.25, 1.0 / 16);
    EXPECT_EQ(t.LocalPosition().x, 0);
    t.SetLocalPosition({2, 0, 0});
    Run(0.25 + 0.125, 1.0 / 16);  // the rest of the delay, then an eighth of the way
    EXPECT_FLOAT_EQ(t.LocalPosition().x, 2 + 8 * 0.125f);
}

TEST_F(TweenTest, EndsWithoutCompletingWhenOwnerOrTargetGoes) {
    enum class Loss { OwnerDestroyed, OwnerDeactivated, OwnerDisabled, TargetDestroyed };
    for (Loss loss : {Loss::OwnerDestroyed, Loss::OwnerDeactivated, Loss::OwnerDisabled, Loss::TargetDestroyed}) {
        SCOPED_TRACE(static_cast<int>(loss));
        Swatch& owner = Make("Owner");
        Swatch& target = Make("Target");
        Tween tween = Tween::Fade(owner, target, &Swatch::alpha, 0, 1).SetEase(Ease::Linear);
        // The target receives the completion, not the owner, so the count can still be read in the
        // cases where the owner is destroyed.
        tween.OnComplete(&target, &Swatch::Done);
        Run(0.5, 1.0 / 16);
        // Half of the linear fade from 1 to 0 is done here, which leaves the alpha near 0.5,
        // clearly apart from the end value.
        const float before = target.alpha;
        switch (loss) {
            case Loss::OwnerDestroyed:
                GameObject::Destroy(owner.gameObject());
                break;
            case Loss::OwnerDeactivated:
                owner.gameObject().SetActive(false);
                break;
            case Loss::OwnerDisabled:
                owner.SetEnabled(false);
                break;
            case Loss::TargetDestroyed:
                GameObject::Destroy(target.gameObject());
                break;
        }
        // Longer than the half second the tween had left, so a tween that went on would have
        // reached 0 and called Done.
        Run(1, 1.0 / 16);
        EXPECT_FALSE(tween.IsActive());
        // When the target itself was destroyed, its members can no longer be read and it must not
        // be destroyed a second time.
        if (loss != Loss::TargetDestroyed) {
            EXPECT_EQ(target.alpha, before);
            EXPECT_EQ(target.completed, 0);
            GameObject::Destroy(target.gameObject());
        }
        if (loss != Loss::OwnerDestroyed) GameObject::Destroy(owner.gameObject());
        Step(1.0 / 16);
    }
}

TEST_F(TweenTest, KillByTargetCompletesOnRequestAndCallbacksAreHeldWeakly) {
    Swatch& s = Make();
    Swatch& listener = Make("Listener");
    Transform& t = s.transform();
    Tween::Scale(s, t, Vec3{2}, 1).OnComplete(&listener, &Swatch::Done);
    Tween::Move(s, t, Vec3{5}, 1);
    Step(1.0 / 16);
    // Both tweens act on the transform of this object, so both count. The true argument moves them
    // to their end values at once and calls the completion receiver, although only one frame of
    // the second has passed.
    EXPECT_EQ(Tween::KillTarget(s.gameObject(), true), 2);
    EXPECT_EQ(t.LocalScale(), Vec3{2});
    EXPECT_EQ(t.Position(), Vec3{5});
    EXPECT_EQ(listener.completed, 1);

    // The scale is 2 from the completed tween above, so it shows whether this one wrote anything
    // after being killed.
    Tween::Scale(s, t, Vec3{3}, 1);
    EXPECT_EQ(Tween::KillTarget(t), 1);
    Step(1.0 / 16);
    EXPECT_EQ(t.LocalScale(), Vec3{2}) << "killed without completing";

    Tween::Scale(s, t, Vec3{4}, 0.25f).OnComplete(&listener, &Swatch::Done);
    // Only the receiver goes; the tween's owner and target live on, so the scale must still reach
    // 4.
    GameObject::Destroy(listener.gameObject());
    Run(0.5, 1.0 / 16);
    EXPECT_EQ(t.LocalScale(), Vec3{4}) << "the tween completes; its gone receiver is skipped";
}

TEST_F(TweenTest, RealTimeTweensRunWhileTheGameIsPaused) {
    Swatch& s = Make();
    Tween::Fade(s, s, &Swatch::alpha, 0, 0.5f).SetRealTime();
    Tween::Colour(s, s, &Swatch::tint, Color{0, 0, 0, 0}, 0.5f);
    // At scale 0 game time stands still, so the tint keeps its start value while the real-time
    // fade finishes within the second that is run.
    Time::SetScale(0);
    Run(1, 1.0 / 16);
    // The scale is static state and does not go away with the objects of this test.
    Time::SetScale(1);
    EXPECT_EQ(s.alpha, 0);
    EXPECT_EQ(s.tint, (Color{1, 1, 1, 1}));
}

}  // namespace
}  // namespace engine
