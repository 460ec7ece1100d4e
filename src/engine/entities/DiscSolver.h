#pragma once
// The solver for the entity layer's bodies: discs pinned to the ground, found by a uniform grid. Each step
// it removes the approach velocity of pairs that would otherwise meet within the step (so fast discs do
// not sink into each other before a contact is seen), moves the discs, and then removes what overlap is
// left by moving positions only. Velocity is never derived from the position correction: a packed crowd
// stays packed instead of blowing apart. Steady stepping does not allocate once the buffers have grown.
#include <cstdint>
#include <vector>

#include "engine/entities/Components.h"

namespace engine {

/// Scratch of one world's solver, kept between steps so that stepping does not allocate.
struct DiscSolverState {
    struct Pair {
        uint32_t i, j;
        float nx, nz;        ///< Unit normal from i to j at the start of the step.
        float gap;           ///< Distance between the rims at the start of the step; negative when overlapping.
        float impulse = 0;   ///< Accumulated along the normal this step; never negative.
        uint32_t other = 0;  ///< Entity index of j, to find the pair again next step.
        float mass = 0;      ///< 1 over the pair's summed inverse masses; 0 for two immovable discs.
        float bias = 0;      ///< The closing speed the gap allows within the step, as a negative speed.
    };
    // Last step's pairs, grouped by the entity index of their first disc, for warm starting.
    std::vector<Pair> previous;
    std::vector<uint32_t> previousFirst, previousCount;  ///< By entity index.
    std::vector<Entity> entity;
    struct Body {
        float x, z, vx, vz;  ///< Position and velocity on the ground.
        float r, w;          ///< Radius and inverse mass.
        bool events;         ///< Its contacts are reported.
    };
    std::vector<Body> b;  ///< One record per disc, so a pair touches two cache lines, not twelve.
    std::vector<uint32_t> cell, cellStart, cursor, order;
    std::vector<uint32_t> ring, ringStart, radial, rank;  ///< Discs ranked from the crowd's middle outward.
    std::vector<Pair> pairs;
    std::vector<CollisionEvent> collisions;
    std::vector<TriggerEvent> triggers;
    float minX = 0, minZ = 0, cellSize = 1, margin = 0;
    float cx = 0, cz = 0;  ///< The crowd's middle, from which the discs are ranked.
    int nx = 0, nz = 0;
};

class DiscSolver {
public:
    static constexpr int kVelocityIterations = 2;
    static constexpr int kOverlapIterations = 3;
    static constexpr float kWarmStart = 0.9f;       ///< Share of last step's impulse a pair starts from.
    static constexpr float kContactMargin = 0.02f;  ///< Units: pairs this close count as touching.

    /// Moves the world's discs by one step and gathers its collision and trigger events.
    static void Step(World& world, float dt);
    /// The events of the world's last step, in a stable order.
    static const std::vector<CollisionEvent>& CollisionEvents(World& world);
    static const std::vector<TriggerEvent>& TriggerEvents(World& world);

private:
    using State = DiscSolverState;
    static State& StateOf(World& world);
    static void BuildGrid(State& s);
    static void RankFromMiddle(State& s);
    static void FindPairs(State& s);
    static void FindTriggers(World& world, State& s);
};

}  // namespace engine
