/*
 * Checks how references, callbacks, events and hierarchy lookups behave when objects are destroyed
 * or handlers throw. Tests build objects, drive them with Frame, then compare what was left
 * behind: trace lines taken with Take, values stored in a Listener, or the error count from
 * NewErrors. Destroy leaves its target usable until the following frame has run, so a Frame call
 * comes before a reference or an event receiver is expected to be gone. An exception in a callback
 * must end as one logged error, with the remaining callbacks still run.
 */
#include "Harness.h"
#include "engine/core/Callback.h"
#include "engine/core/Transform.h"

using namespace engine;
using namespace enginetest;

namespace {

// Calls the base first so that the frame line is traced before the target is read. Once the target
// is dead, target->Name() throws, and the trace then holds "Child.frame" with no "sees" line after
// it.
class Follower : public Recorder {
public:
    Ref<GameObject> target;
    void OnFrame() override {
        Recorder::OnFrame();
        Trace().push_back("sees " + target->Name());
    }
};

class Listener : public Component {
public:
    std::vector<int> got;
    void On(int v) { got.push_back(v); }
};

}  // namespace

TEST_F(CoreTest, ARefEmptiesWhenItsTargetGoesAndASlotReusedLaterDoesNotRevive) {
    GameObject& a = GameObject::Create("A");
    Ref<GameObject> ra = a;
    Handle old = ra.GetHandle();
    uint64_t oldId = a.Id();
    GameObject::Destroy(a);
    Frame(0);
    EXPECT_FALSE(ra);
    EXPECT_EQ(ra.Get(), nullptr);
    EXPECT_THROW((void)ra->Name(), DeadReference);

    // The freed slot goes to the next object, under a new generation.
    GameObject& b = GameObject::Create("B");
    // The index must match for the test to mean anything: it shows that the old handle points at
    // an occupied slot, and that the generation alone keeps it from resolving to B.
    EXPECT_EQ(b.GetHandle().index, old.index);
    EXPECT_NE(b.GetHandle().generation, old.generation);
    EXPECT_FALSE(ra);
    EXPECT_EQ(Object::Resolve(old), nullptr);
    EXPECT_LT(oldId, b.Id());  // ids never repeat
}

TEST_F(CoreTest, ADeadReferenceInACallbackIsLoggedWithPathAndTypeAndTheFrameGoesOn) {
    Lines errors;
    Log::SetSink([&](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) errors.emplace_back(text);
    });
    GameObject& target = GameObject::Create("Target");
    GameObject& holder = GameObject::Create("Holder");
    GameObject& child = GameObject::Create("Child", &holder.transform());
    auto& f = child.Add<Follower>();
    f.target = target;
    GameObject::Create("After").Add<Recorder>();
    Frame(0);
    EXPECT_EQ(Take(), (Lines{"Child.created", "Child.enabled", "After.created", "After.enabled", "Child.start",
                             "After.start", "Child.frame", "sees Target", "After.frame", "Child.late", "After.late"}));
    GameObject::Destroy(target);
    Frame(0);
    Take();
    // The frame that carries out the destruction is discarded above; this one meets the dead
    // reference. The sink collects over both, so the single error expected below also shows that
    // the first of them logged nothing.
    Frame(0);
    // The sink writes to a local vector by reference, so it is detached before the ASSERT below,
    // which can leave the test early.
    Log::SetSink({});
    // The failing callback is logged; the next component still gets its frame.
    EXPECT_EQ(Take(), (Lines{"Child.frame", "After.frame", "Child.late", "After.late"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("OnFrame"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Holder/Child"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Follower"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("dead reference to engine::GameObject"), std::string::npos) << errors[0];
}

TEST_F(CoreTest, EngineGuardLogsAnyExceptionAndReturns) {
    Engine::Guard("loading", [] { throw std::runtime_error("disk gone"); });
    Engine::Guard("nothing", [] {});
    EXPECT_EQ(NewErrors(), 1);
}

TEST_F(CoreTest, EventsDispatchOverASnapshotAndDropHandlersWhoseReceiverIsGone) {
    Event<int> e;
    GameObject& o = GameObject::Create("O");
    auto& a = o.Add<Listener>();
    auto& b = GameObject::Create("P").Add<Listener>();
    std::vector<int> freeCalls;
    // The address of the tag, not its value, identifies a free callback. It is what a later Remove
    // is matched against.
    static const int kTag = 0;
    e.Add(&a, &Listener::On);
    e.Add(Callback<int>::Free(&kTag, [&](int v) {
        freeCalls.push_back(v);
        // Changes during a dispatch apply from the next one.
        e.Add(&b, &Listener::On);
        e.Remove(&a, &Listener::On);
    }));
    // The list is [a, free] when the dispatch starts. The free handler turns it into [free, b],
    // yet this round still uses the old list: a gets 1 and b gets nothing.
    e.Invoke(1);
    EXPECT_EQ(a.got, (std::vector<int>{1}));
    EXPECT_TRUE(b.got.empty());
    // A different lambda under the same tag removes the handler, since callbacks are compared by
    // key and not by body. Only b is left for Invoke(2).
    e.Remove(Callback<int>::Free(&kTag, [](int) {}));
    e.Invoke(2);
    EXPECT_EQ(a.got, (std::vector<int>{1}));
    EXPECT_EQ(b.got, (std::vector<int>{2}));
    EXPECT_EQ(freeCalls, (std::vector<int>{1}));

    // A destroyed receiver is skipped, then dropped.
    GameObject::Destroy(b.gameObject());
    Frame(0);
    // Destroying the receiver does not touch the event: the entry stays counted until the next
    // Invoke finds it dead. That is ordinary clean-up, so no error is logged.
    EXPECT_EQ(e.Count(), 1u);
    e.Invoke(3);
    EXPECT_EQ(e.Count(), 0u);
    EXPECT_EQ(NewErrors(), 0);
}

TEST_F(CoreTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    Event<> e;
    int calls = 0;
    static const int kA = 0, kB = 0;
    // Added first on purpose: if the exception escaped the dispatch, the counting handler behind
    // it would not run.
    e.Add(Callback<>::Free(&kA, [] { throw std::runtime_error("bad handler"); }));
    e.Add(Callback<>::Free(&kB, [&] { ++calls; }));
    e.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(NewErrors(), 1);
}

TEST_F(CoreTest, RemovalTakesTheMostRecentMatchAndIgnoresUnknownHandlers) {
    Event<int> e;
    auto& a = GameObject::Create("A").Add<Listener>();
    static const int kTag = 0;
    int owned = 0;
    e.Add(&a, &Listener::On);
    e.Add(Callback<int>::Owned(&a, &kTag, [&](int) { ++owned; }));
    e.Add(&a, &Listener::On);
    // The same handler may be added more than once, and one Remove takes one entry. The Owned
    // callback has the same receiver but another key, so it is no match: three entries become two,
    // and a hears 5 once.
    e.Remove(&a, &Listener::On);
    e.Remove(Callback<int>::Free(&owned, [](int) {}));  // never added
    EXPECT_EQ(e.Count(), 2u);
    e.Invoke(5);
    EXPECT_EQ(a.got, (std::vector<int>{5}));
    EXPECT_EQ(owned, 1);
}

TEST_F(CoreTest, PathsLayersAndLookups) {
    GameObject& root = GameObject::Create("Level");
    GameObject& chunk = GameObject::Create("Chunk", &root.transform());
    GameObject& gate = GameObject::Create("Gate", &chunk.transform());
    gate.Add<Listener>();
    EXPECT_EQ(gate.Path(), "Level/Chunk/Gate");
    // Find walks a path of child names that starts below the transform itself. "Gate" alone is
    // null because a grandchild is not searched for by its bare name.
    EXPECT_EQ(root.transform().Find("Chunk/Gate"), &gate.transform());
    EXPECT_EQ(root.transform().Find("Gate"), nullptr);
    EXPECT_NE(root.GetComponentInChildren<Listener>(), nullptr);
    EXPECT_EQ(gate.GetComponent<Listener>()->DebugName(), "Level/Chunk/Gate ((anonymous namespace)::Listener)");
    // Gate itself is not switched off; its inactive parent is enough to hide it from the search
    // unless inactive objects are asked for.
    chunk.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Listener>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<Listener>(true), nullptr);
    root.SetLayerRecursively(5);
    EXPECT_EQ(gate.Layer(), 5);
    // Layer 40 is refused: the layer stays at the 5 set through the root, and one error is logged.
    gate.SetLayer(40);
    EXPECT_EQ(gate.Layer(), 5);
    EXPECT_EQ(NewErrors(), 1);
}
