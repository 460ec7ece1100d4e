/*
 * Checks when components are created, enabled, started, called each frame, disabled and destroyed,
 * both on objects built by hand and on trees built from a template. Recorder components write each
 * callback into the shared trace, and a test takes and empties that trace after each action, so
 * every expected list covers just the calls since the last take. Frame lengths matter: 0.02 s
 * brings a physics step, while 0 s runs the other callbacks without one. The tower template
 * further down serves most of the template tests.
 */
#include <utility>

#include "Harness.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

using namespace engine;
using namespace enginetest;

namespace {

// Runs before a plain Recorder, which declares no order of its own, wherever the two were added.
class Early : public Recorder {
public:
    static constexpr int kExecutionOrder = -10;
    using Recorder::Recorder;
};
// The counterpart of Early: it runs after a plain Recorder even if it was added first.
class Late : public Recorder {
public:
    static constexpr int kExecutionOrder = 10;
    using Recorder::Recorder;
};

/// Overrides nothing per frame: the engine must stop asking after the first call.
class Quiet : public Component {
public:
    int starts = 0;
    void OnStart() override { ++starts; }
};

}  // namespace

TEST_F(CoreTest, AddOnAnActiveObjectCreatesAndEnablesAtOnceAndStartsBeforeTheFirstFrame) {
    GameObject& o = GameObject::Create("A");
    o.Add<Recorder>();
    // Both calls happen inside Add, before any frame has run. Only start waits for the frame.
    EXPECT_EQ(Take(), (Lines{"A.created", "A.enabled"}));
    Frame();
    // 1/60 s of scaled time is less than one physics step.
    EXPECT_EQ(Take(), (Lines{"A.start", "A.frame", "A.late"}));
    // The two frames add up to 1/60 + 0.02 = 0.0367 s, enough for one step of 0.02 s but not for
    // two.
    Frame(0.02);
    EXPECT_EQ(Take(), (Lines{"A.step", "A.frame", "A.late"}));
}

TEST_F(CoreTest, FrameCallbacksRunInExecutionOrderThenRegistrationOrder) {
    GameObject& o = GameObject::Create("O");
    // The components are added out of order and over two objects. mid2 on P must run before late1
    // on O, so the order holds across all objects and not object by object.
    o.Add<Late>("late1");
    o.Add<Recorder>("mid1");
    o.Add<Early>("early");
    GameObject::Create("P").Add<Recorder>("mid2");
    o.Add<Late>("late2");
    // Gets created, enabled and start out of the way, so the list below holds per-frame callbacks
    // only.
    Frame(0);
    Take();
    Frame(0.02);
    EXPECT_EQ(Take(), (Lines{"early.step", "mid1.step", "mid2.step", "late1.step", "late2.step", "early.frame",
                             "mid1.frame", "mid2.frame", "late1.frame", "late2.frame", "early.late", "mid1.late",
                             "mid2.late", "late1.late", "late2.late"}));
}

TEST_F(CoreTest, DestroyIsDeferredIdempotentAndStopsCallbacksAtOnce) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent.transform());
    parent.Add<Recorder>();
    child.Add<Recorder>();
    // A Ref does not keep its object alive. It tests false once the object is gone, which lets the
    // test see the moment of destruction.
    Ref<GameObject> ref = child;
    Frame();
    Take();

    GameObject::Destroy(parent);
    GameObject::Destroy(parent);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    // Destroying the parent marks the whole subtree at once, although the objects stay in memory
    // until the frame ends.
    EXPECT_TRUE(child.IsDestroyed());
    EXPECT_EQ(Take(), Lines{});
    Frame(0.02);
    // A frame of 0.02 s would normally bring step, frame and late lines, and none may appear. The
    // whole subtree is disabled before the first object in it is destroyed, and the second Destroy
    // adds nothing.
    EXPECT_EQ(Take(), (Lines{"Parent.disabled", "Child.disabled", "Parent.destroyed", "Child.destroyed"}));
    EXPECT_FALSE(ref);
    Frame();
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(CoreTest, DestroyingAComponentLeavesItsObject) {
    GameObject& o = GameObject::Create("O");
    auto& a = o.Add<Recorder>("a");
    o.Add<Recorder>("b");
    Frame();
    Take();
    GameObject::Destroy(a);
    // A destroyed component drops out of lookups at once, before it is torn down.
    EXPECT_EQ(o.GetComponents<Recorder>().size(), 1u);
    Frame(0);
    // b still gets its callbacks first, because a is torn down only at the end of the frame.
    EXPECT_EQ(Take(), (Lines{"b.frame", "b.late", "a.disabled", "a.destroyed"}));
    EXPECT_EQ(o.Components().size(), 2u);  // the transform and b

    // The transform cannot be destroyed apart from its object; the attempt logs one error.
    GameObject::Destroy(o.transform());
    EXPECT_EQ(NewErrors(), 1);
}

TEST_F(CoreTest, ActivationRunsEnabledAndDisabledAndCreatedOnlyOnce) {
    GameObject& o = GameObject::Create("O");
    o.SetActive(false);
    // On an inactive object Add calls nothing. Even created waits for the first activation.
    auto& r = o.Add<Recorder>();
    EXPECT_EQ(Take(), Lines{});
    Frame();
    EXPECT_EQ(Take(), Lines{});
    o.SetActive(true);
    EXPECT_EQ(Take(), (Lines{"O.created", "O.enabled"}));
    o.SetActive(false);
    o.SetActive(true);
    // Switching off and on again repeats enabled and disabled, but not created.
    EXPECT_EQ(Take(), (Lines{"O.disabled", "O.enabled"}));
    r.SetEnabled(false);
    Frame(0);
    EXPECT_EQ(Take(), (Lines{"O.disabled"}));  // start waits until it is enabled
    r.SetEnabled(true);
    Frame(0);
    EXPECT_EQ(Take(), (Lines{"O.enabled", "O.start", "O.frame", "O.late"}));
}

TEST_F(CoreTest, UnoverriddenHooksAreDroppedAfterTheirFirstCall) {
    auto& q = GameObject::Create("Q").Add<Quiet>();
    // Each frame of 0.02 s includes a physics step, so after three frames all three hooks have had
    // the first call that drops them.
    Frames(3, 0.02);
    EXPECT_EQ(q.starts, 1);
    EXPECT_FALSE(q.Hooked(Component::kHookFrame));
    EXPECT_FALSE(q.Hooked(Component::kHookPhysics));
    EXPECT_FALSE(q.Hooked(Component::kHookLate));
}

namespace {
/// Overrides a trigger callback in private, as components do.
class Gate : public Component {
    // The override is private, and the check below must still find it.
    void OnTriggerEnter(Collider&) override {}
};
/// Inherits the override and adds one of its own, in public.
class Turnstile : public Gate {
public:
    void OnCollisionExit(const Collision&) override {}
};
}  // namespace

TEST_F(CoreTest, ContactCallbacksThatAClassDoesNotDeclareAreUnhookedFromTheStart) {
    // Physics tracks contacts only for hooked components: a figure that declares none must cost nothing
    // from its first step, not only once it has been through an enter, a stay and an exit.
    constexpr uint16_t kTriggerEnter = Component::kHookTriggerEnter;
    constexpr uint16_t kCollisionExit = Component::kHookCollisionExit;
    // These are static_asserts, so the hooks follow from the class alone, with no object and no
    // first call. Turnstile must report both the override it inherits and its own.
    static_assert(DeclaredContactHooks<Quiet>() == 0);
    static_assert(DeclaredContactHooks<Gate>() == kTriggerEnter);
    static_assert(DeclaredContactHooks<Turnstile>() == (kTriggerEnter | kCollisionExit));
    GameObject& o = GameObject::Create("O");
    // The mask leaves only the contact bits, since a new component still has its frame hooks set.
    for (auto [hooks, expected] : {std::pair{o.Add<Quiet>().Hooks(), uint16_t{0}},
                                   {o.Add<Gate>().Hooks(), kTriggerEnter},
                                   {o.Add<Turnstile>().Hooks(), static_cast<uint16_t>(kTriggerEnter | kCollisionExit)}})
        EXPECT_EQ(hooks & Component::kHookContacts, expected);
    EXPECT_TRUE(o.Add<Quiet>().Hooked(Component::kHookFrame)) << "frame hooks still go on their first call";
}

namespace {
// Adds the components in an order that differs from the order they must wake in: the late one
// comes first on the root, and the early one sits on a child.
const Template kTower{"Tower", [](GameObject& root) {
                          // Notes whether the root is active during the build. It must not be, or
                          // components would wake before the tree is complete.
                          Trace().push_back(root.ActiveInHierarchy() ? "building active" : "building inactive");
                          root.Add<Late>("root.late");
                          root.Add<Recorder>("root.mid");
                          GameObject& top = GameObject::Create("Top", &root.transform());
                          top.Add<Early>("top.early");
                          top.Add<Recorder>("top.mid");
                          GameObject& loose = GameObject::Create("Loose");  // no parent: joins the subtree being built
                          loose.Add<Recorder>("loose.mid");
                          GameObject& off = GameObject::Create("Off", &root.transform());
                          // An object that is itself inactive stays asleep when the tree wakes, so
                          // off.mid is missing from all the lists below.
                          off.SetActive(false);
                          off.Add<Recorder>("off.mid");
                      }};
}  // namespace

TEST_F(CoreTest, InstantiateWakesEachComponentInExecutionOrderThenHierarchyOrderBeforeItReturns) {
    GameObject& tower = kTower.Instantiate();
    // Each component gets created and enabled as a pair before the next one wakes. Within one
    // execution order the hierarchy decides, so root.mid comes before top.mid.
    EXPECT_EQ(Take(), (Lines{"building inactive", "top.early.created", "top.early.enabled", "root.mid.created",
                             "root.mid.enabled", "top.mid.created", "top.mid.enabled", "loose.mid.created",
                             "loose.mid.enabled", "root.late.created", "root.late.enabled"}));
    // Loose was created without a parent, yet it is found under the tower's root.
    EXPECT_EQ(tower.transform().Find("Loose")->gameObject().Name(), "Loose");
    Frame();
    Lines t = Take();
    // Only the first five lines matter here: every start must come before the first frame
    // callback.
    t.resize(5);
    EXPECT_EQ(t, (Lines{"top.early.start", "root.mid.start", "top.mid.start", "loose.mid.start", "root.late.start"}));
    // Find gives the address of the template object itself, not of a copy.
    EXPECT_EQ(Template::Find("Tower"), &kTower);
    EXPECT_EQ(Template::Find("Nothing"), nullptr);
}

TEST_F(CoreTest, APrototypeIsBuiltOnceAndNeverWoken) {
    const GameObject& p = kTower.Prototype();
    EXPECT_EQ(&p, &kTower.Prototype());
    // One build note for several calls shows that the prototype is reused, and the lack of created
    // lines shows that it was not woken.
    EXPECT_EQ(Take(), (Lines{"building inactive"}));
    Frames(2);
    EXPECT_EQ(Take(), Lines{});
    EXPECT_FALSE(p.ActiveInHierarchy());
    // The argument true includes inactive objects, which the search needs because the prototype is
    // inactive.
    EXPECT_NE(p.GetComponentInChildren<Early>(true), nullptr);
    // The prototype is handed out as const, so the cast is needed to try this at all. The attempt
    // must be refused with one error.
    GameObject::Destroy(const_cast<GameObject&>(p));
    EXPECT_EQ(NewErrors(), 1);
}

TEST_F(CoreTest, InstantiateUnderAnInactiveParentWaitsForActivation) {
    GameObject& holder = GameObject::Create("Holder");
    holder.SetActive(false);
    kTower.Instantiate(&holder.transform());
    EXPECT_EQ(Take(), (Lines{"building inactive"}));
    holder.SetActive(true);
    // Five components wake with two lines each. Off keeps its own inactive state and adds none.
    EXPECT_EQ(Take().size(), 10u);
}

TEST_F(CoreTest, CloneRebuildsFromTheTemplate) {
    GameObject& a = kTower.Instantiate(Vec3{1, 2, 3}, Quat{1, 0, 0, 0});
    EXPECT_EQ(a.transform().Position(), (Vec3{1, 2, 3}));
    Take();
    GameObject& b = Clone(a);
    EXPECT_NE(&a, &b);
    // Early and Late derive from Recorder and are counted too, so the tower has six, and the one
    // on Off is left out.
    EXPECT_EQ(b.GetComponentsInChildren<Recorder>().size(), 5u);  // Off is inactive
    GameObject& plain = GameObject::Create("Plain");
    // A plain object came from no template, so there is nothing to rebuild it from and an error is
    // logged.
    Clone(plain);
    EXPECT_EQ(NewErrors(), 1);
}

TEST_F(CoreTest, AnInstantiateFromInsideACallbackRunsItsStartBeforeItsFirstFrame) {
    struct Spawner : Component {
        void OnFrame() override {
            // The flag limits the spawner to one tower, so each name in the trace belongs to a
            // single component.
            if (!done) kTower.Instantiate();
            done = true;
        }
        bool done = false;
    };
    GameObject::Create("S").Add<Spawner>();
    Frame();  // the spawner's start, then its first frame spawns
    Take();
    Frame();
    Lines t = Take();
    // A line that is missing gets the position past the end, so a start that never came fails the
    // comparison.
    auto at = [&](const std::string& s) { return std::find(t.begin(), t.end(), s) - t.begin(); };
    EXPECT_LT(at("root.mid.start"), at("root.mid.frame"));
    EXPECT_LT(at("top.early.start"), at("top.early.frame"));
}

TEST_F(CoreTest, ATemplateBuiltInsideAnotherJoinsItsSubtreeAndWakesWithIt) {
    // Templates are found by address, so one declared inside a test is static and outlives it.
    static const Template kStreet{"Street", [](GameObject& root) {
                                      root.Add<Recorder>("street");
                                      kTower.Instantiate();  // no parent: part of the street being built
                                  }};
    GameObject& street = kStreet.Instantiate();
    Lines t = Take();
    // Instantiate normally wakes a tree before it returns. Inside another build the tower must
    // stay inactive and wait for the street.
    EXPECT_EQ(t.front(), "building inactive");
    EXPECT_EQ(t.size(), 13u);  // the tower's ten wakes, the street's two, and the build note
    // The tower is the street's only child: Loose joins the innermost tree being built, not the
    // outer one.
    ASSERT_EQ(street.transform().ChildCount(), 1);
    EXPECT_EQ(street.transform().Child(0).gameObject().Name(), "Tower");
    // Turning one side into a std::string compares the text and not two pointers.
    EXPECT_EQ(street.GetComponent<Recorder>()->TypeName(), std::string("enginetest::Recorder"));
}
