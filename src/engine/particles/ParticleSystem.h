#pragma once
// A particle effect: emits particles from a shape, moves, tints, sizes and turns them over their life and
// removes them when it ends. Designers set the modules' public fields; the simulation runs each frame in
// the presentation phase, before drawing, over a buffer sized once to maxParticles (nothing is allocated
// per frame). Game code may read and rewrite the live particles (GetParticles / SetParticles).
//
// Shapes open along the object's local +y axis; turn the object to aim them. Positions of live particles
// are in the simulation space: local to the system's transform, or world.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/particles/Gradient.h"

namespace engine {

/// A float that is a constant, random between two constants, or a curve over a 0..1 time (the system's
/// progress through its duration for start values, the particle's age for over-lifetime values).
struct MinMaxCurve {
    enum class Mode { Constant, TwoConstants, Curve };
    Mode mode = Mode::Constant;
    float constantMin = 0, constantMax = 0;  ///< Constant uses constantMax.
    Curve curve;
    float curveMultiplier = 1;

    MinMaxCurve() = default;
    MinMaxCurve(float constant) : constantMin(constant), constantMax(constant) {}
    static MinMaxCurve Between(float a, float b);
    static MinMaxCurve Over(Curve curve, float multiplier = 1);

    /// t: the 0..1 time; random: a 0..1 draw that picks between the two constants.
    float Evaluate(float t, float random) const;
};

/// A colour that is a constant, random between two colours, a gradient over the system's progress, or a
/// random point of a gradient.
struct MinMaxGradient {
    enum class Mode { Color, TwoColors, Gradient, RandomColor };
    Mode mode = Mode::Color;
    engine::Color colorMin, colorMax;  ///< Color uses colorMax.
    engine::Gradient gradient;

    MinMaxGradient() = default;
    MinMaxGradient(engine::Color c) : colorMin(c), colorMax(c) {}
    static MinMaxGradient Between(engine::Color a, engine::Color b);
    static MinMaxGradient Random(engine::Gradient g);

    engine::Color Evaluate(float t, float random) const;
};

enum class SimulationSpace { Local, World };
enum class ShapeType { Sphere, Hemisphere, Cone, Box, Circle };
enum class StopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleBurst {
    float time = 0;  ///< Seconds into each pass of the duration.
    int count = 1;
    int cycles = 1;          ///< Repeats of the burst within a pass; 0 repeats for the whole pass.
    float interval = 0.01f;  ///< Seconds between cycles.
    float probability = 1;   ///< Chance each cycle happens at all.
};

/// One live particle. Colour and size are the particle's own; the over-lifetime modules multiply them
/// when drawing.
struct Particle {
    Vec3 position{0};  ///< In the simulation space.
    Vec3 velocity{0};  ///< Units per second, in the simulation space; the velocity module adds to it.
    Color color;
    float size = 1;               ///< World units across.
    float rotation = 0;           ///< Degrees about the view axis.
    float angularVelocity = 0;    ///< Degrees per second, from the rotation module.
    float remainingLifetime = 0;  ///< Seconds; the particle is removed when it reaches 0.
    float startLifetime = 1;
    uint32_t randomSeed = 0;  ///< Picks between two constants in the over-lifetime modules.
};

class ParticleSystem final : public Component {
public:
    static constexpr const char* kTypeName = "ParticleSystem";

    struct Main {
        float duration = 5;  ///< Seconds of one pass.
        bool looping = true;
        MinMaxCurve startDelay = 0;  ///< Seconds before the first pass.
        MinMaxCurve startLifetime = 5;
        MinMaxCurve startSpeed = 5;
        MinMaxCurve startSize = 1;
        MinMaxCurve startRotation = 0;  ///< Degrees.
        MinMaxGradient startColor;
        float gravityModifier = 0;  ///< Times the world's gravity of 9.81 down.
        SimulationSpace simulationSpace = SimulationSpace::Local;
        int maxParticles = 1000;
        bool playOnAwake = true;  ///< Plays each time the system is enabled.
        bool useUnscaledTime = false;
    } main;

    struct Emission {
        bool enabled = true;
        MinMaxCurve rateOverTime = 10;  ///< Particles per second.
        std::vector<ParticleBurst> bursts;
    } emission;

    struct Shape {
        bool enabled = true;
        ShapeType type = ShapeType::Cone;
        float radius = 1;
        float angle = 25;  ///< Cone: degrees from the axis at the rim.
        Vec3 boxSize{1};   ///< Box: full size.
    } shape;

    struct VelocityOverLifetime {
        bool enabled = false;
        MinMaxCurve x = 0, y = 0, z = 0;  ///< Units per second, by age.
        SimulationSpace space = SimulationSpace::Local;
    } velocityOverLifetime;

    struct SizeOverLifetime {
        bool enabled = false;
        MinMaxCurve size = 1;  ///< Multiplier by age.
    } sizeOverLifetime;

    struct ColorOverLifetime {
        bool enabled = false;
        Gradient color;  ///< Multiplier by age.
    } colorOverLifetime;

    struct RotationOverLifetime {
        bool enabled = false;
        MinMaxCurve angularVelocity = 0;  ///< Degrees per second, by age.
    } rotationOverLifetime;

    // Playback. withChildren also acts on the systems below this object.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    /// Emits count particles at once, also while stopped.
    void Emit(int count);
    /// Advances by seconds now (the presentation phase does this each frame).
    void Simulate(float seconds);

    bool IsPlaying() const { return _playing && !_paused; }
    bool IsPaused() const { return _paused; }
    bool IsStopped() const { return !_playing; }
    /// Playing, or particles still live (here or, withChildren, below).
    bool IsAlive(bool withChildren = true) const;
    int ParticleCount() const { return static_cast<int>(_count); }
    /// Seconds into the current pass.
    float SystemTime() const { return _time; }

    /// Copies up to out.size() live particles; returns how many.
    int GetParticles(std::span<Particle> out) const;
    /// Overwrites the first in.size() live particles with these, adding any beyond the live count (up to
    /// maxParticles); live particles past them stay as they are. A particle given no remaining lifetime
    /// is removed in the next simulation step.
    void SetParticles(std::span<const Particle> in);
    /// The live particles as they are, for drawing.
    std::span<const Particle> Live() const { return {_particles.data(), _count}; }

    /// Colour and size of a live particle as drawn, with the over-lifetime modules applied.
    Color DrawnColor(const Particle& p) const;
    float DrawnSize(const Particle& p) const;

    /// Enabled systems in the order they were enabled.
    static const std::vector<ParticleSystem*>& All();

private:
    void OnEnabled() override;
    void OnDisabled() override;

    void Reserve();
    void EmitOne(const Mat4& toWorld, const Quat& worldRotation);
    void EmitOver(float from, float to);
    float Random01();

    std::vector<Particle> _particles;  ///< Sized to maxParticles; the first _count are live.
    size_t _count = 0;
    bool _playing = false, _paused = false, _emitting = false;
    float _time = 0;       ///< Seconds into the current pass.
    float _delayLeft = 0;  ///< Start delay still to wait.
    float _emitCarry = 0;  ///< Fraction of a particle owed by the rate.
    uint64_t _rng = 0;
};

}  // namespace engine
