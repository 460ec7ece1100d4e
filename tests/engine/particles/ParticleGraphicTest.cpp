/*
 * Checks how ParticleGraphic turns live particles into quads in the UI draw list. Each test builds
 * a canvas with a card, runs Frame so the layout places everything, emits particles and then reads
 * the vertices from BuildDrawList. The expected numbers are canvas units on a 1080 by 1920 screen
 * whose centre is (540, 960). Frame has to come before the emission, because world-space particles
 * keep the place where they were born.
 */
#include <gtest/gtest.h>

#include "../ui/UiTest.h"
#include "engine/particles/ParticleGraphic.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/DrawList.h"

namespace engine {
namespace {

/// A panel card with a particle effect drawn on it, as a reward panel holds one.
struct Card {
    // Both pointers refer to objects in the scene and do not own them; they dangle once the screen
    // is destroyed.
    GameObject* card;
    ParticleSystem* ps;
};

class ParticleGraphicTest : public ui::testing::UiTest {
protected:
    static Card MakeCard(GameObject& screen, SimulationSpace space);
};

// Builds a 400 by 300 card in the middle of the screen with the effect offset by (100, 50). The
// system does not play by itself and has no rate, so the particles a test sees are those it emits.
Card ParticleGraphicTest::MakeCard(GameObject& screen, SimulationSpace space) {
    GameObject& card = Child(screen, "Card", {0.5f, 0.5f}, {0, 0}, {400, 300});
    card.Add<ui::Image>().color = {1, 1, 1, 1};
    GameObject& fx = Child(card, "Fx", {0.5f, 0.5f}, {100, 50}, {10, 10});
    ParticleSystem& ps = fx.Add<ParticleSystem>();
    ps.main.startLifetime = 100;
    ps.main.startSpeed = 0;
    ps.main.startSize = 20;
    ps.main.startColor = MinMaxGradient(Color{1, 0.8f, 0, 1});
    ps.main.simulationSpace = space;
    ps.main.playOnAwake = false;
    ps.emission.rateOverTime = 0;
    ps.shape.enabled = false;
    fx.Add<ParticleGraphic>().color = {1, 1, 1, 0.5f};
    return {&card, &ps};
}

// Sums over all batches, so the count does not depend on how the quads are split into batches.
size_t Vertices(const ui::CanvasDraw& c) {
    size_t n = 0;
    for (const ui::DrawBatch& b : c.batches) n += b.vertices.size();
    return n;
}

TEST_F(ParticleGraphicTest, ParticlesDrawAsQuadsAboveTheirCardAtTheirPlaceInTheCanvas) {
    // Both spaces must give the same picture, since the effect does not move after emitting.
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        GameObject& screen = Screen();
        Card c = MakeCard(screen, space);
        Frame();  // lays the canvas out, so the effect's transform stands where its rect does
        c.ps->Emit(3);
        const auto list = ui::BuildDrawList();
        ASSERT_EQ(list.size(), 1u);
        ASSERT_EQ(Vertices(list[0]), 4u + 3 * 4) << "the card and one quad per particle";
        const ui::DrawBatch& last = list[0].batches.back();
        ASSERT_GE(last.vertices.size(), 12u);
        // The particles come after the card's quad, so they draw on top of it.
        const ui::DrawVertex* quad = &last.vertices[last.vertices.size() - 4];
        // Corners 0 and 2 are opposite each other, so their midpoint is the quad's centre, here
        // (640, 1010).
        const Vec2 centre = (quad[0].position + quad[2].position) / 2.f;
        EXPECT_NEAR(centre.x, 540 + 100, 1e-3) << "at the effect's place on the screen";
        EXPECT_NEAR(centre.y, 960 + 50, 1e-3);
        EXPECT_NEAR(quad[2].position.x - quad[0].position.x, 20, 1e-3) << "sized in canvas units";
        // Alpha is the particle's 1 times the graphic's 0.5; green is 0.8 times 1.
        EXPECT_NEAR(quad[0].color.a, 0.5f, 1e-5) << "the graphic's colour tints the particle's";
        EXPECT_NEAR(quad[0].color.g, 0.8f, 1e-5);
        // Removes this canvas before the next pass, which again expects exactly one in the list.
        GameObject::Destroy(screen);
        Frame();
    }
}

TEST_F(ParticleGraphicTest, AnEmitterOutsideTheLayoutDrawsThroughAGraphicElsewhereInTheCanvas) {
    GameObject& screen = Screen();
    GameObject& card = Child(screen, "Card", {0.5f, 0.5f}, {0, 0}, {400, 300});
    card.Add<ui::Image>();
    // A plain object under the card: the layout never moves it, so it stays where it was put.
    GameObject& emitter = GameObject::Create("Emitter", &card.transform());
    emitter.transform().SetLocalPosition({-100, 0, 0});
    ParticleSystem& ps = emitter.Add<ParticleSystem>();
    ps.main.startLifetime = 100;
    ps.main.startSpeed = 0;
    ps.main.startSize = 30;
    ps.main.simulationSpace = SimulationSpace::Local;
    ps.main.playOnAwake = false;
    ps.emission.rateOverTime = 0;
    ps.shape.enabled = false;
    GameObject& overlay = Child(screen, "Overlay", {0.5f, 0.5f}, {0, 0}, {1080, 1920});
    // The system lives on another object here, so it is assigned by hand; MakeCard puts both
    // components on one object and leaves this unset.
    overlay.Add<ParticleGraphic>().system = &ps;
    Frame();
    ps.Emit(1);
    const auto list = ui::BuildDrawList();
    ASSERT_EQ(list.size(), 1u);
    // Four vertices for the card's image and four for the particle: the overlay draws no quad of
    // its own.
    ASSERT_EQ(Vertices(list[0]), 8u);
    const ui::DrawVertex* quad = &list[0].batches.back().vertices[list[0].batches.back().vertices.size() - 4];
    EXPECT_NEAR((quad[0].position.x + quad[2].position.x) / 2, 540 - 100, 1e-3);
    EXPECT_NEAR((quad[0].position.y + quad[2].position.y) / 2, 960, 1e-3);
    EXPECT_NEAR(quad[2].position.y - quad[0].position.y, 30, 1e-3);
}

TEST_F(ParticleGraphicTest, NoParticlesNoQuadsAndThePointerPassesThrough) {
    GameObject& screen = Screen();
    Card c = MakeCard(screen, SimulationSpace::World);
    Frame();
    const auto list = ui::BuildDrawList();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(Vertices(list[0]), 4u);
    // MakeCard never touches this flag, so the check covers its default.
    EXPECT_FALSE(c.ps->GetComponent<ParticleGraphic>()->raycastTarget);
}

}  // namespace
}  // namespace engine
