#pragma once
// The pilot's players. They read the game's state to decide and act only through the driver's finger.
// A level is played by a runner (how the skill steers along the track) and a finale strategy (what the
// level kind's end asks of the finger); the town has a strategy of its own.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "foundation/flow/LevelBases.h"
#include "pilot/Play.h"

namespace engine {
class Collider;
}
namespace swarmline {
class BonusGate;
class GateSide;
}  // namespace swarmline

namespace pilot {

class Driver;

/// What the players see of the run: the player's crowd and the track just ahead of it.
struct RunView {
    bool crowd = false;        ///< Whether the player's crowd is there.
    engine::Vec3 position{0};  ///< The crowd's centre.
    int figures = 0;
    float halfWidth = 0;  ///< How far its figures reach from the centre line, sideways.
    float front = 0;      ///< The z of its foremost figure.
    float back = 0;       ///< The z of its hindmost figure.
    float finishZ = 0;    ///< Where the level's finale begins.
    float clampX = 3.2f;  ///< The most the crowd may leave the centre line.
    float speedZ = 11;    ///< How fast the crowd runs on, units a second.
    /// The circles the turning bars ahead sweep: centre x, centre z, radius.
    std::vector<engine::Vec3> sweeps;

    // What lies around the crowd, gathered in one pass over the scene that skips the figures and the
    // tiles far from the crowd. Valid for the frame it was read in.
    struct Side {
        const swarmline::GateSide* side;
        engine::Vec3 at;
    };
    struct Lock {
        engine::Vec3 at;
        int health;
    };
    /// Something that hurts, with a sphere that holds it whole: only a look that comes this close asks
    /// the physics.
    struct Hazard {
        const engine::Collider* collider;
        engine::Vec3 centre;
        float radius;
    };
    std::vector<Side> sides;  ///< Open gate sides from the crowd's front on.
    std::vector<Lock> locks;  ///< Locks still shut, with the hit points their labels show.
    std::vector<Hazard> hazards;
    swarmline::BonusGate* wheel = nullptr;  ///< The bonus gate whose wheel is up, if any.

    static RunView Read();
    bool InFinale() const { return crowd && position.z >= finishZ; }
};

/// One side of the next gate row: where it is and how many figures it leaves.
struct GateOption {
    float x = 0;
    float z = 0;
    int result = 0;
};
/// The sides of the nearest gate row ahead that can still be used, left to right; empty when none lies
/// within `reach` units.
std::vector<GateOption> NextGateRow(const RunView& view, float reach);

/// The nearest distance ahead of the crowd's front (up to `reach`) at which a crowd centred on x, as
/// wide as the view's and as long, would run into something that kills, throws or drops figures,
/// spikes still hidden under the road included; reach when the way is clear.
float ClearAhead(const RunView& view, float x, float reach);
/// The same look ahead, also telling what share of the crowd's width (0 to 1) would meet such a thing.
struct Footprint {
    float clear = 0;    ///< As ClearAhead.
    float blocked = 0;  ///< The share of the width that meets something within reach.
};
Footprint Ahead(const RunView& view, float x, float reach);
/// Whether the crowd can slide from where it is to x without meeting such a thing alongside it.
bool SlideClear(const RunView& view, float x);

/// The player's finger on the run: holds the screen and slides sideways so that the crowd follows.
class Finger {
public:
    explicit Finger(Driver& driver) : _driver(driver) {}
    /// One frame sliding towards the crowd x `target` (the controller maps finger x moves to crowd x).
    void SteerTo(const RunView& view, float target);
    /// One frame with the finger moving by dx screen units.
    void Slide(float dx);
    /// One frame with the finger off the screen.
    void Lift();
    bool Held() const { return _held; }

private:
    Driver& _driver;
    bool _held = false;
    float _x = 0;
};

/// How a skill steers while running the track; one frame per call.
class Runner {
public:
    virtual ~Runner() = default;
    virtual void Frame(Finger& finger, const RunView& view) = 0;
};
std::unique_ptr<Runner> MakeRunner(Skill skill, uint64_t seed);

/// What the level kind's finale asks of the finger; one frame per call, once the crowd has reached it.
class Finale {
public:
    virtual ~Finale() = default;
    virtual void Frame(Driver& driver, Finger& finger, const RunView& view) = 0;
};
/// The strategy for the finale of a level kind; null for a kind the pilot cannot play.
std::unique_ptr<Finale> MakeFinale(swarmline::TypeLevel type);

/// When the bonus wheel is up (the game's time stands still until it is stopped), stops it with a tap as
/// the skill would and returns true after a frame; false when no wheel is up.
bool StopBonusWheel(Driver& driver, Finger& finger, const RunView& view, Skill skill);

/// A line for the logs: the captions of the buttons a player could press now.
std::string DescribeButtons(const Driver& driver);

}  // namespace pilot
