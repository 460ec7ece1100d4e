/*
 * Checks rotation conventions, world and local poses, change notification and the effect of
 * reparenting on activation. The Euler tests work on plain quaternions; the others build small
 * hierarchies and read poses back through Transform. Expected positions are worked out by hand and
 * compared with a tolerance, since the rotations go through floating-point trigonometry.
 */
#include <glm/geometric.hpp>

#include "Harness.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

using namespace engine;
using namespace enginetest;

namespace {
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Euler, AppliesZThenXThenY) {
    // Z first turns right into up; X then turns up into forward. The other order would leave up.
    ExpectNear(FromEuler({90, 0, 90}) * kRight, kForward);
    // One axis at a time fixes the signs: a positive turn about y takes forward to right, and a
    // positive turn about x takes forward down.
    ExpectNear(FromEuler({0, 90, 0}) * kForward, kRight);
    ExpectNear(FromEuler({90, 0, 0}) * kForward, -kUp);
}

TEST(Euler, ToEulerInvertsFromEuler) {
    for (Vec3 e :
         {Vec3{0, 0, 0}, Vec3{10, 20, 30}, Vec3{350, 100, 200}, Vec3{45, 270, 5}, Vec3{90, 30, 0}, Vec3{270, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
        Quat q = FromEuler(e);
        Quat back = FromEuler(ToEuler(q));
        // At x = 90 or 270 several angle triples describe one rotation, so the rotations are
        // compared and not the angles. The absolute value is needed because q and -q are the same
        // rotation.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.f, 1e-5f);  // the same rotation
        Vec3 r = ToEuler(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(r[i], 0.f);
            EXPECT_LT(r[i], 360.f);
        }
    }
    // Away from those poles the angles themselves come back.
    ExpectNear(ToEuler(FromEuler({10, 20, 30})), {10, 20, 30}, 1e-3f);
}

TEST_F(CoreTest, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    GameObject& a = GameObject::Create("A");
    a.transform().SetLocalPosition({10, 0, 0});
    a.transform().SetLocalEuler({0, 90, 0});
    a.transform().SetLocalScale({2, 2, 2});
    GameObject& b = GameObject::Create("B");
    b.transform().SetPosition({10, 0, 5});

    b.transform().SetParent(&a.transform());
    ExpectNear(b.transform().Position(), {10, 0, 5});
    ExpectNear(b.transform().LossyScale(), {1, 1, 1});
    // The world offset from a is (0, 0, 5). Undoing the 90 degree turn about y gives (-5, 0, 0),
    // and dividing by a's scale of 2 gives (-2.5, 0, 0).
    ExpectNear(b.transform().LocalPosition(), {-2.5f, 0, 0});
    ExpectNear(a.transform().InverseTransformPoint(a.transform().TransformPoint({1, 2, 3})), {1, 2, 3});

    // With false the local values are kept, so the object jumps: its local (-2.5, 0, 0) is now
    // read as a world position.
    b.transform().SetParent(nullptr, false);
    ExpectNear(b.transform().Position(), {-2.5f, 0, 0});
    EXPECT_EQ(SceneManager::Active().Roots().size(), 2u);

    a.transform().SetParent(&b.transform());
    // a is already below b, so the call is refused with one error and b stays a root.
    b.transform().SetParent(&a.transform());  // would make a loop
    EXPECT_EQ(NewErrors(), 1);
    EXPECT_EQ(b.transform().Parent(), nullptr);
}

TEST_F(CoreTest, MovingAParentMarksTheSubtreeAndTellsItsListeners) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B", &a.transform());
    b.transform().SetLocalPosition({0, 1, 0});
    ExpectNear(b.transform().Position(), {0, 1, 0});
    int heard = 0;
    // The listener is a plain function with a user pointer, so the counter is passed by address
    // and must stay alive while changes are reported.
    b.transform().SetChangeListener([](Transform&, void* n) { ++*static_cast<int*>(n); }, &heard);
    uint32_t version = b.transform().Version();
    a.transform().SetPosition({5, 0, 0});
    EXPECT_GT(b.transform().Version(), version);
    EXPECT_EQ(heard, 1);
    ExpectNear(b.transform().Position(), {5, 1, 0});
    a.transform().Rotate({0, 0, 90});
    // The turn about z takes b's offset (0, 1, 0) to (-1, 0, 0), and a stands at x = 5, which
    // gives 4. One change of the parent is one call to the listener.
    ExpectNear(b.transform().Position(), {4, 0, 0});
    EXPECT_EQ(heard, 2);
}

TEST_F(CoreTest, LookAtTranslateAndDirections) {
    Transform& t = GameObject::Create("T").transform();
    t.SetPosition({1, 0, 0});
    // The argument is a point, not a direction: seen from (1, 0, 0) it lies straight along -z.
    t.LookAt({1, 0, -5});
    ExpectNear(t.Forward(), {0, 0, -1});
    ExpectNear(t.Up(), kUp);
    t.Translate({0, 0, 2});  // along its own forward
    ExpectNear(t.Position(), {1, 0, -2});
    // With true the move follows the world axes, so z goes from -2 back to 0 even though the
    // object faces -z.
    t.Translate({0, 0, 2}, true);
    ExpectNear(t.Position(), {1, 0, 0});
    ExpectNear(t.InverseTransformDirection(t.TransformDirection({0.3f, 0.4f, 0.5f})), {0.3f, 0.4f, 0.5f});
}

TEST_F(CoreTest, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
    GameObject& off = GameObject::Create("Off");
    off.SetActive(false);
    GameObject& o = GameObject::Create("O");
    o.Add<Recorder>();
    Take();
    o.transform().SetParent(&off.transform());
    // The object's own active setting is untouched; it is the inactive parent that disables it, so
    // leaving that parent enables it again.
    EXPECT_EQ(Take(), (Lines{"O.disabled"}));
    o.transform().SetParent(nullptr);
    EXPECT_EQ(Take(), (Lines{"O.enabled"}));
    // Among root objects the sibling index is the place in the scene's root list, so O moves ahead
    // of Off, which was created first.
    o.transform().SetSiblingIndex(0);
    EXPECT_EQ(SceneManager::Active().Roots()[0].get(), &o);
    EXPECT_EQ(o.transform().SiblingIndex(), 0);
}
