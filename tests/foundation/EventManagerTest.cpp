/*
 * Checks event delivery by name and the typed payloads that travel with it. Listener components
 * append their tag to one shared list when called, so comparing that list shows which handlers
 * ran, in what order and with which number. Because the list outlives a test, each test that uses
 * it clears it first.
 */
#include <string>
#include <vector>

#include "Harness.h"
#include "foundation/events/EventManager.h"

using namespace swarmline;
using foundationtest::FoundationTest;

namespace {

std::vector<std::string> gCalls;

class Listener : public engine::Component {
public:
    std::string tag;
    std::string selfRemoving;  ///< Name to unsubscribe from when called.
    std::string subscribeOnCall;
    // Records the call first and changes subscriptions afterwards, so a listener that removes
    // itself still shows up. The number is added only for an int payload: 7 gives "a:7" and no
    // payload gives "a".
    void OnEvent(const Payload& p) {
        gCalls.push_back(tag + (p.Get<int>() ? ":" + std::to_string(*p.Get<int>()) : ""));
        if (!selfRemoving.empty()) EventManager::StopListening(selfRemoving, this, &Listener::OnEvent);
        if (!subscribeOnCall.empty()) {
            auto& other = gameObject().Add<Listener>();
            other.tag = tag + "+";
            EventManager::StartListening(subscribeOnCall, &other, &Listener::OnEvent);
        }
    }
    void OnOther(const Payload&) { gCalls.push_back(tag + ".other"); }
};

Listener& MakeListener(const std::string& tag) {
    auto& l = engine::GameObject::Create(tag).Add<Listener>();
    l.tag = tag;
    return l;
}

}  // namespace

TEST_F(FoundationTest, EmittingAnUnknownNameDoesNothingAndCreatesNoEntry) {
    EventManager::EmitEvent("NOBODY_LISTENS", 5);
    EventManager::StopListening("NOBODY_EITHER", EventManager::Handler());
    EXPECT_FALSE(EventManager::HasEntry("NOBODY_LISTENS"));
    EXPECT_FALSE(EventManager::HasEntry("NOBODY_EITHER"));
}

TEST_F(FoundationTest, HandlersRunInSubscriptionOrderAndAreRemovedByReceiverAndMethod) {
    gCalls.clear();
    auto& a = MakeListener("a");
    auto& b = MakeListener("b");
    EventManager::StartListening("WIN", &b, &Listener::OnEvent);
    EventManager::StartListening("WIN", &a, &Listener::OnEvent);
    EventManager::StartListening("WIN", &a, &Listener::OnOther);
    EventManager::StartListening("WIN", &a, &Listener::OnEvent);  // twice: runs twice
    EventManager::EmitEvent("WIN", 7);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"b:7", "a:7", "a.other", "a:7"}));

    // A freshly built wrapper of the same receiver and method removes both copies, and only them.
    gCalls.clear();
    EventManager::StopListening("WIN", EventManager::Handler(&a, &Listener::OnEvent));
    EventManager::EmitEvent("WIN");
    EXPECT_EQ(gCalls, (std::vector<std::string>{"b", "a.other"}));

    EventManager::StopListening("WIN", &a, &Listener::OnOther);
    EventManager::StopListening("WIN", &b, &Listener::OnEvent);
    gCalls.clear();
    EventManager::EmitEvent("WIN");
    EXPECT_TRUE(gCalls.empty());
    EXPECT_TRUE(EventManager::HasEntry("WIN"));  // entries are never removed
}

TEST_F(FoundationTest, ChangesDuringAnEmissionTakeEffectFromTheNextOne) {
    gCalls.clear();
    auto& a = MakeListener("a");
    auto& b = MakeListener("b");
    auto& c = MakeListener("c");
    a.selfRemoving = "LOSE";
    b.subscribeOnCall = "LOSE";
    for (auto* l : {&a, &b, &c}) EventManager::StartListening("LOSE", l, &Listener::OnEvent);
    // All three run although a leaves and "b+" joins during this emission. The next one no longer
    // has a, and it runs "b+" after c because it was subscribed last.
    EventManager::EmitEvent("LOSE");
    EXPECT_EQ(gCalls, (std::vector<std::string>{"a", "b", "c"}));

    gCalls.clear();
    // Each call of b with this field set adds another listener, so it is cleared to keep the
    // second emission from subscribing one more.
    b.subscribeOnCall.clear();
    EventManager::EmitEvent("LOSE");
    EXPECT_EQ(gCalls, (std::vector<std::string>{"b", "c", "b+"}));
}

TEST_F(FoundationTest, HandlersOfDestroyedComponentsAreSkipped) {
    gCalls.clear();
    auto& a = MakeListener("a");
    auto& b = MakeListener("b");
    EventManager::StartListening("TAP_TO_PLAY", &a, &Listener::OnEvent);
    EventManager::StartListening("TAP_TO_PLAY", &b, &Listener::OnEvent);
    engine::GameObject::Destroy(a.gameObject());
    Frame();  // destruction is deferred to the end of the frame
    EventManager::EmitEvent("TAP_TO_PLAY");
    EXPECT_EQ(gCalls, (std::vector<std::string>{"b"}));
    // Two handlers were subscribed, but the one whose component was destroyed no longer counts.
    EXPECT_EQ(EventManager::HandlerCount("TAP_TO_PLAY"), 1);
}

TEST_F(FoundationTest, PayloadsOfAnotherTypeReadAsAbsent) {
    struct Record {
        int x;
    };
    auto& l = MakeListener("level");
    Payload none;
    // A payload is read back only as what it holds, without number conversion: the 3 is absent
    // when asked for as a float. A string literal reads back as std::string, and a component
    // pointer can also be read as its base class.
    Payload boxed = 3;
    Payload text = "PreStair";
    Payload record = Record{4};
    Payload object = &l;
    EXPECT_TRUE(none.IsNone());
    EXPECT_EQ(boxed.ValueOr(0), 3);
    EXPECT_EQ(boxed.Get<float>(), nullptr);
    EXPECT_EQ(*text.Get<std::string>(), "PreStair");
    EXPECT_EQ(record.Get<Record>()->x, 4);
    EXPECT_EQ(object.Get<Listener>(), &l);
    EXPECT_EQ(object.Get<engine::Component>(), &l);
    EXPECT_EQ(boxed.Get<Listener>(), nullptr);
    engine::GameObject::Destroy(l.gameObject());
    Frame();
    EXPECT_EQ(object.Get<Listener>(), nullptr);  // held weakly
}
