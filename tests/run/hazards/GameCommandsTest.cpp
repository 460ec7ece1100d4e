/*
 * Checks the command chain that lets one object set off another, together with the movers it
 * drives. SendGameCommand passes a command to a GameCommandReceiver, which runs the handlers on
 * its object; sender and handler each have a cool-down of their own, and the handler can also
 * delay its run. The platform test starts a SimpleTranslator directly and checks that the deck
 * takes a character along. The last test covers the order of HealthSystem's callbacks.
 */
#include "../RunFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "run/obstacles/GameCommands.h"

namespace runtest {
namespace {

class CountingHandler : public GameCommandHandler {
public:
    // Keeps the game time of every run, so the tests can see the delay as well as the count.
    std::vector<double> runs;
    void PerformInteraction() override { runs.push_back(Time::Now()); }
};

class CommandTest : public RunTest {
protected:
    // The small margin keeps rounding in the summed time from adding one step too many. A time
    // already reached does nothing.
    void StepTo(double t) {
        while (Time::Now() + 1e-6 < t) Step();
    }
};

TEST_F(CommandTest, SenderCoolDownAndDelayedHandlerCoolDown) {
    GameObject& o = GameObject::Create("Door");
    o.Add<GameCommandReceiver>();
    auto& h = o.Add<CountingHandler>();  // registers itself when created; its type is None
    h.startDelay = 2;
    h.coolDown = 3;
    auto& send = o.Add<SendGameCommand>();
    // Without a cool-down on the sender, only the handler can refuse a command here.
    send.coolDown = 0;
    StepTo(2);
    send.Send();  // before game time 3: refused, as startTime starts at 0
    StepTo(10);
    send.Send();  // runs at 12
    StepTo(14);
    send.Send();  // 14 <= 12 + 3: refused
    StepTo(15.5);
    send.Send();  // runs at 17.5
    StepTo(18);
    // Four sends give two runs. The cool-down counts from the run at 12, not from the send at 10,
    // so it ends at 15 and the send at 15.5 passes.
    ASSERT_EQ(h.runs.size(), 2u);
    EXPECT_NEAR(h.runs[0], 12, 0.03);
    EXPECT_NEAR(h.runs[1], 17.5, 0.03);

    auto& second = o.Add<SendGameCommand>();  // default cool-down of 1 s
    StepTo(20);
    second.Send();
    StepTo(20.5);
    second.Send();
    // The send at 20.5 falls within the one-second cool-down and must not move the stored time.
    EXPECT_NEAR(second.lastSendTime, 20, 0.03);
    EXPECT_GT(second.Temperature(), 0.4f);
}

TEST(SimpleTransformer, LoopPositions) {
    // PingPong turns back at 1, so 1.5 gives 0.5; Repeat starts over, so 1.25 gives 0.25; Once
    // stays within 0 and 1.
    for (auto [loop, t, p] : {std::tuple{LoopType::PingPong, 1.5f, 0.5f},
                              {LoopType::PingPong, 2.0f, 0.0f},
                              {LoopType::Repeat, 1.25f, 0.25f},
                              {LoopType::Once, 1.7f, 1.0f},
                              {LoopType::Once, -1.f, 0.f}})
        EXPECT_FLOAT_EQ(SimpleTransformer::PositionAt(loop, t), p) << t;
}

TEST_F(CommandTest, APlatformCarriesItsCharacterButNotByAJump) {
    GameObject& lift = GameObject::Create("Lift");
    lift.Add<GameCommandReceiver>();
    GameObject& deck = GameObject::Create("Deck", &lift.transform());
    auto& rb = deck.Add<Rigidbody>(RigidbodySettings{.useGravity = false, .isKinematic = true});
    deck.Add<BoxCollider>(BoxShape{.size = {4, 1, 4}, .center = {0, 0.5f, 0}, .isTrigger = true});
    deck.Add<Platform>();
    auto& mover = lift.Add<SimpleTranslator>();
    mover.rigidbody = &rb;
    mover.start = {0, 0, 0};
    mover.end = {0, 0, 2};
    mover.duration = 2;
    GameObject& walker = GameObject::Create("Walker");
    // Kinematic and without gravity, the walker has no motion of its own: any change in z comes
    // from the platform.
    walker.Add<Rigidbody>(RigidbodySettings{.useGravity = false, .isKinematic = true});
    walker.Add<SphereCollider>(SphereShape{.radius = 0.3f, .center = {0, 0.3f, 0}});
    walker.Add<CharacterController>();
    // These steps let the deck's trigger find the walker before the deck starts to move.
    Step(2);
    mover.OnInteraction();
    Step(50);  // one second: half way
    EXPECT_NEAR(deck.transform().Position().z, 1, 0.05f);
    EXPECT_NEAR(walker.transform().Position().z, 1, 0.1f) << "carried along";

    // A jump of the deck by a unit or more leaves the character where it was.
    auto* platform = deck.GetComponent<Platform>();
    ASSERT_TRUE(platform->m_CharacterController);
    const float before = walker.transform().Position().z;
    // The limit itself counts as a jump: a move of exactly 1 is dropped, while 0.5 is passed on in
    // full.
    platform->MoveCharacterController({0, 0, 1});
    EXPECT_FLOAT_EQ(walker.transform().Position().z, before);
    platform->MoveCharacterController({0, 0, 0.5f});
    EXPECT_FLOAT_EQ(walker.transform().Position().z, before + 0.5f);
}

TEST(HealthSystem, DeathIsRaisedBeforeTheChangeToZero) {
    HealthSystem hp(3);
    std::vector<std::string> seen;
    static const int tag = 0;
    hp.OnDead.Add(engine::Callback<>::Free(&tag, [&] { seen.push_back("dead " + std::to_string(hp.health)); }));
    hp.OnHealthChanged.Add(engine::Callback<const HealthSystem::OnHealthEventArgs&>::Free(
        &seen,
        [&](const HealthSystem::OnHealthEventArgs& e) { seen.push_back("hp " + std::to_string(e.healthEnemy)); }));
    hp.Damage(5);
    // 3 - 5 leaves -2, which OnDead listeners still see; only afterwards is the health set to 0
    // and reported as a change. A listener for death must therefore not expect exactly 0.
    EXPECT_EQ(seen, (std::vector<std::string>{"dead -2", "hp 0"}));
}

}  // namespace
}  // namespace runtest
